// The HTML filter for scrambled pages.
#include "widgets/wxhtmlfilterencrypted.h"

#include <wx/filesys.h>
#include <wx/stream.h>

#include <string>

wxIMPLEMENT_DYNAMIC_CLASS(wxHtmlFilterEncrypted, wxHtmlFilter);

namespace {

// Pages scrambled with this value can only be read back with the same value.
const unsigned char kKey = 0xA5;

} // namespace

// Applying it twice restores the input: 0x41 becomes 0xE4, and 0xE4 becomes 0x41 again.
std::string wxHtmlFilterEncrypted::Scramble(const std::string& bytes)
{
    std::string out(bytes);
    for (char& c : out)
        c = char((unsigned char)c ^ kKey);
    return out;
}

bool wxHtmlFilterEncrypted::CanRead(const wxFSFile& file) const
{
    // The location may name a page inside an archive ("book.zip#zip:a.hte"):
    // only its end counts.
    const wxString& location = file.GetLocation();
    // AfterLast returns the whole string when there is no dot, so without the Find test a location
    // of just "hte" would match.
    return location.Find(wxT('.')) != wxNOT_FOUND && location.AfterLast(wxT('.')).Lower() == wxT("hte");
}

wxString wxHtmlFilterEncrypted::ReadFile(const wxFSFile& file) const
{
    wxInputStream* in = file.GetStream();
    if (!in || !in->IsOk())
        return wxEmptyString;
    std::string bytes;
    char buf[4096];
    while (true) {
        in->Read(buf, sizeof buf);
        // A read may deliver less than the buffer holds; only a read of nothing ends the loop.
        size_t n = in->LastRead();
        if (n == 0)
            break;
        bytes.append(buf, n);
    }
    std::string plain = Scramble(bytes);
    wxString html = wxString::FromUTF8(plain.data(), plain.size());
    // FromUTF8 gives an empty string for bytes that are not valid UTF-8; such a page is taken as
    // ISO 8859-1 instead.
    if (html.empty() && !plain.empty())
        html = wxString(plain.data(), wxConvISO8859_1, plain.size());
    return html;
}
