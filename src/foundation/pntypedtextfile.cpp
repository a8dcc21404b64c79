// Writing text files with a chosen line-ending convention and encoding.
#include "foundation/pntypedtextfile.h"

#include "foundation/pntextutilities.h"
#include "foundation/quenlarkfileutilities.h"

#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/strconv.h>

#include <string>

#include <sys/stat.h>

namespace {

// Turns text into bytes and saves them as a whole file. pnWriteText1 drives the rest: it refuses
// empty or read-only paths, normalises line endings on a copy, encodes the result, and hands the
// finished buffer to the safe save in one call. Each failure before that call leaves the target
// untouched. The temporary-file helper and the XML test stand apart from this path.
const wxString kSystemEncoding = wxT("<System>");

bool IsAutomaticEncoding(const wxString& encoding)
{
    return encoding.empty() || encoding == kSystemEncoding;
}

// The text in the converter's bytes, in full (zero bytes of encodings such as
// UTF-16 included). False when some character cannot be represented.
bool Encode(const wxString& text, const wxMBConv& conv, std::string& bytes)
{
    bytes.clear();
    if (text.empty())
        return true;
    size_t length = 0;
    // The length is passed both ways because the result may hold zero bytes, which a search for a
    // terminator would take for the end.
    const wxCharBuffer buffer = conv.cWC2MB(text.wc_str(), text.length(), &length);
    if (!buffer.data() || length == wxCONV_FAILED)
        return false;
    bytes.assign(buffer.data(), length);
    return true;
}

} // namespace

pnTextFileType pnResolveTextFileType(pnTextFileType type)
{
    // None passes through unchanged, so a caller must deal with it before comparing the result.
    return type == pnTextFileType_Native ? pnTextFileType_Unix : type;
}

void pnApplyTextFileType(wxString& text, pnTextFileType type)
{
    if (type == pnTextFileType_None || text.empty())
        return;
    const bool dos = pnResolveTextFileType(type) == pnTextFileType_Dos;
    wxString result;
    // Guesses one line feed per eight characters for DOS: 800 characters reserve 900. A wrong
    // guess costs only a reallocation.
    result.reserve(text.length() + (dos ? text.length() / 8 : 0));
    for (wxString::const_iterator it = text.begin(); it != text.end(); ++it) {
        const wxUniChar c = *it;
        // Dropping these first keeps existing DOS endings from doubling: "a\r\nb" stays "a\r\nb"
        // for DOS and becomes "a\nb" for Unix. A lone carriage return vanishes, so "a\rb" becomes
        // "ab".
        if (c == wxT('\r'))
            continue;
        if (c == wxT('\n') && dos)
            result += wxT('\r');
        result += c;
    }
    text.swap(result);
}

bool pnIsRichTextXML(const wxString& text)
{
    return text.StartsWith(wxT("<?xml"));
}

wxString pnCreateTempFileName(const wxString& prefix, const wxString& model)
{
    const wxString path = wxFileName::CreateTempFileName(prefix);
    if (path.empty())
        return path;
    struct stat st;
    mode_t mode;
    if (!model.empty() && stat(model.fn_str(), &st) == 0) {
        // Strips the file-type bits from the mode: 0100644 gives 0644.
        mode = st.st_mode & 07777;
    } else {
        // The mask can be read only by setting it, hence the second call to restore it. A mask of
        // 022 gives 0666 & ~022 = 0644.
        const mode_t mask = umask(0);
        umask(mask);
        mode = 0666 & ~mask;
    }
    // A failure here is only logged; the file exists, so its path is still returned.
    if (chmod(path.fn_str(), mode) != 0)
        wxLogSysError(_("Failed to set temporary file permissions"));
    return path;
}

bool pnWriteText1(const wxString& path, const wxString& text, const wxString& encoding,
                  pnTextFileType type, int flags)
{
    if (path.empty())
        return false;
    if (QuenlarkFileUtilities::IsReadOnly(path)) {
        // The finished message goes in as an argument, so a percent sign in the path is not read
        // as a format.
        wxLogError(wxT("%s"),
                   wxString::Format(wxT("%s is not writeable; not writing to this file."), pnPathExcerpt(path)));
        return false;
    }

    wxString copy = text;
    pnApplyTextFileType(copy, type);

    std::string bytes;
    if ((flags & pnTEXT_FILE_UTF8_BOM) &&
        (IsAutomaticEncoding(encoding) || encoding.Lower() == wxT("utf-8")))
        bytes = "\xEF\xBB\xBF";

    std::string body;
    bool converted;
    if (IsAutomaticEncoding(encoding)) {
        converted = Encode(copy, wxConvUTF8, body);
        if (!converted) {
            wxLogError(wxT("%s"), wxString::Format(
                _("There was a problem converting to encoding %s while writing to %s."),
                wxString(wxT("UTF-8")), pnPathExcerpt(path)));
            return false;
        }
    } else {
        wxCSConv conv(encoding);
        // An unknown character set and an unrepresentable character both end up in the fallback
        // below.
        converted = conv.IsOk() && Encode(copy, conv, body);
        if (!converted) {
            // Falling back would repeat the same conversion, so an explicit UTF-8 request fails at
            // once.
            if (encoding.Lower() == wxT("utf-8")) {
                wxLogError(wxT("%s"), wxString::Format(
                    _("There was a problem converting to encoding %s while writing to %s."),
                    pnExcerpt(encoding), pnPathExcerpt(path)));
                return false;
            }
            wxLogError(wxT("%s"), wxString::Format(
                _("There was a problem converting to encoding %s while writing to %s. Using UTF-8 instead."),
                pnExcerpt(encoding), pnPathExcerpt(path)));
            if (!Encode(copy, wxConvUTF8, body)) {
                wxLogError(wxT("%s"), wxString::Format(
                    _("There was a problem converting to encoding %s while writing to %s."),
                    wxString(wxT("UTF-8")), pnPathExcerpt(path)));
                return false;
            }
        }
    }
    // The mark, if any, is already in the buffer and must precede the text.
    bytes += body;

    // The safe save writes a temporary file beside the target, checks that
    // every byte arrived and only then puts it in the target's place; no backup
    // is kept after a successful write. It asks no questions here: asking is
    // left to pnWriteText.
    if (!QuenlarkFileUtilities::SafeSaveBytes(path, bytes.data(), bytes.size(), false, nullptr, pnASK_NOTHING)) {
        wxLogError(wxT("%s"), wxString::Format(wxT("Could not write to %s."), pnPathExcerpt(path)));
        return false;
    }
    return true;
}
