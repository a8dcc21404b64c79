// Fixtures shared by the cover design tests: pictures made in memory, the
// default design of a new project, field-by-field design comparison and
// pixel reads.
#pragma once

#include "cover/cdcoverdesign.h"
#include "recordbytes.h"

#include <wx/bitmap.h>
#include <wx/colour.h>
#include <wx/image.h>
#include <wx/stream.h>

#include <ostream>
#include <string>

// Colours in test messages as their digits.
inline void PrintTo(const wxColour& colour, std::ostream* os)
{
    if (colour.IsOk())
        *os << colour.GetAsString(wxC2S_HTML_SYNTAX).utf8_str().data();
    else
        *os << "(no colour)";
}

namespace covertest {

// Gathers what is written in a string, which grows by doubling: the
// toolkit's memory stream grows by exactly what each write needs, so a large
// design or project is copied over again for each of its records, which under
// the address sanitizer takes many minutes.
class StringOutputStream : public wxOutputStream {
public:
    std::string m_bytes;

protected:
    size_t OnSysWrite(const void* buffer, size_t size) override
    {
        m_bytes.append(static_cast<const char*>(buffer), size);
        return size;
    }
    wxFileOffset OnSysTell() const override { return static_cast<wxFileOffset>(m_bytes.size()); }
};

// A picture of the given size in one colour, encoded as an image block of the
// given type (PNG by default).
wxImageBlock MakePictureBlock(int width, int height, const wxColour& colour,
                              wxBitmapType type = wxBITMAP_TYPE_PNG);

// An initialised object with a name, position and size in pixels.
cdGraphicObject MakeObject(const wxString& name, int x, int y, int width, int height);

// The design a new project starts with: a locked 600 x 800 "Background"
// object with a colour fill and a single border 2 pixels wide.
cdCoverDesign MakeDefaultDesign();

// Compares every stored field of two designs (not rectangles, cached pictures
// or bitmaps); reports each difference as a test failure.
void ExpectStoredFieldsEqual(const cdCoverDesign& expected, const cdCoverDesign& actual);

// The colour of one pixel of a rendered bitmap.
wxColour PixelAt(const wxImage& image, int x, int y);

// Whether two colours differ by at most a few steps in every channel (edges
// drawn with antialiasing may be off by one).
bool ColoursNear(const wxColour& a, const wxColour& b);

// Bytes of the design record as written for the project file or a template.
std::string RecordBytes(cdCoverDesign& design, bool thumbnail);

// A template holding as much as its reader can find to say: more records
// of another version than the notes name, with names of hundreds of
// characters, and values not taken and taken without fractions in every
// field of an object that can hold a number.
std::string TemplateFullOfNotes();

// Bytes of one record of the variant record stream, built by hand.
using recordbytes::LongRecord;
using recordbytes::StringRecord;

} // namespace covertest
