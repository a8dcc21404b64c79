// The texts an e-book import hands on to the project, made fit for it: its
// metadata's values and attributes, its chapters' contents titles and guide
// types; and what the import left out of them.
#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

class ebBasicInfo;
class ebHtmlFile;
struct ebLeftOutAttribute;
struct ebLeftOutRefinement;

// Fits the texts of one import, and keeps the lines that say what it cut or
// left out.
// Each text loses the characters XML cannot hold (pnMakeXmlSafe), and one
// longer than the limit of its kind (model/ebtextlimits.h) is cut to that
// many characters, never inside one, with one line naming it (by an excerpt,
// never more) and its length.  A line about one item of an element names
// that item, by its text or, where it has none, by its position ("the
// e-book's second contributor").  The work is linear in the texts.
class ebImportedTexts {
public:
    // The values and attribute values of every element.  (The names of the
    // attributes are the package's own, ebEpubParser::ReadElement having
    // left out any other.)
    void Fit(ebBasicInfo& info);
    // A chapter's contents title and guide type; its location names it in
    // the lines.
    void Fit(ebHtmlFile& chapter);

    // An attribute the package reader left out (ebEpubParser::ReadElement):
    // one an EPUB 2 package does not allow on its element, or one that
    // gave way to another of the same name in the package.
    void NoteLeftOut(const ebLeftOutAttribute& attribute);
    // A refinement of an EPUB 3 package that the reader left out
    // (ebEpubParser::ReadOPF).
    void NoteLeftOut(const ebLeftOutRefinement& refinement);

    // What was cut or left out, a line each, at most kMaxLines of them; past
    // those, a line for each reason says how many more it left out.
    wxArrayString GetLines() const;

    // A real book has nothing to cut; a crafted one might have thousands.
    static const size_t kMaxLines = 20;

private:
    // Cleans the text and cuts it to limit; cutFrom receives its length
    // before the cut, or 0 when nothing was cut.  True when the text changed.
    static bool FitText(wxString& text, size_t limit, size_t& cutFrom);
    // Why a line was written, which the count of those past kMaxLines says.
    enum Reason { kCut, kNotAllowed, kNameKept, kRefinement, kReasons };
    void Note(Reason reason, const wxString& line);

    wxArrayString m_lines;
    size_t m_more[kReasons] = {};
};
