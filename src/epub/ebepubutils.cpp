// Text and file helpers of the EPUB compiler.
#include "epub/ebepubutils.h"

#include "foundation/pntextutilities.h"
#include "foundation/quenlarkfileutilities.h"

#include <wx/ffile.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/tokenzr.h>

#include <sys/stat.h>

#include <cerrno>
#include <string>

wxString ebEscapeXmlText(const wxString& text)
{
    wxString result(text);
    pnConvertTextToHTML(result);
    return result;
}

wxString ebEscapeXmlAttribute(const wxString& text)
{
    wxString result = ebEscapeXmlText(text);
    result.Replace(wxT("\""), wxT("&quot;"));
    return result;
}

wxString ebMakeHref(const wxString& path)
{
    static const char* const hex = "0123456789ABCDEF";
    wxString encoded;
    for (wxString::const_iterator it = path.begin(); it != path.end(); ++it) {
        const wxUniChar c = *it;
        const wxUint32 v = c.GetValue();
        const bool unsafe = v < 0x21 || v == 0x7F || c == '%' || c == '#' || c == '?' ||
                            c == '"' || c == '<' || c == '>' || c == '\\' || c == '^' ||
                            c == '`' || c == '{' || c == '|' || c == '}' || c == '[' ||
                            c == ']';
        if (!unsafe) {
            encoded += c;
            continue;
        }
        const wxString one(c);
        const std::string utf8(one.utf8_str().data());
        for (size_t i = 0; i < utf8.length(); ++i) {
            const unsigned char b = static_cast<unsigned char>(utf8[i]);
            encoded += wxUniChar('%');
            encoded += wxUniChar(hex[b >> 4]);
            encoded += wxUniChar(hex[b & 15]);
        }
    }
    return ebEscapeXmlAttribute(encoded);
}

wxString ebJoinPath(const wxString& folder, const wxString& name)
{
    return QuenlarkFileUtilities::AppendPaths(folder, name, wxT("/"));
}

wxString ebRelativeToFolder(const wxString& path, const wxString& base)
{
    return ebMakeRelative(path, base);
}

static size_t FileNameStart(const wxString& path)
{
    size_t pos = path.find_last_of(wxT("/\\"));
    return pos == wxString::npos ? 0 : pos + 1;
}

wxString ebPathExtension(const wxString& path)
{
    const size_t start = FileNameStart(path);
    const size_t dot = path.rfind('.');
    if (dot == wxString::npos || dot < start)
        return wxString();
    return path.Mid(dot + 1);
}

wxString ebPathWithoutExtension(const wxString& path)
{
    const size_t start = FileNameStart(path);
    const size_t dot = path.rfind('.');
    if (dot == wxString::npos || dot < start)
        return path;
    return path.Left(dot);
}

wxString ebPathFileName(const wxString& path)
{
    return path.Mid(FileNameStart(path));
}

wxString ebPathFolder(const wxString& path)
{
    const size_t start = FileNameStart(path);
    if (start == 0)
        return wxString();
    return path.Left(start - 1);
}

wxString ebNormalisePath(const wxString& path)
{
    if (path.empty())
        return path;
    wxFileName fn = wxFileName::DirName(path);
    fn.Normalize(wxPATH_NORM_DOTS | wxPATH_NORM_ABSOLUTE | wxPATH_NORM_TILDE);
    wxString result = fn.GetPath(wxPATH_GET_VOLUME, wxPATH_UNIX);
    while (result.length() > 1 && result.Last() == '/')
        result.RemoveLast();
    return result.empty() ? wxString(wxT("/")) : result;
}

wxString ebRelativeLink(const wxString& fromFolder, const wxString& to)
{
    wxArrayString from = wxStringTokenize(fromFolder, wxT("/"), wxTOKEN_STRTOK);
    wxArrayString target = wxStringTokenize(to, wxT("/"), wxTOKEN_STRTOK);
    size_t common = 0;
    while (common < from.size() && common + 1 < target.size() && from[common] == target[common])
        ++common;
    wxString link;
    for (size_t i = common; i < from.size(); ++i)
        link += wxT("../");
    for (size_t i = common; i < target.size(); ++i) {
        link += target[i];
        if (i + 1 < target.size())
            link += wxT("/");
    }
    return link;
}

bool ebWriteUtf8File(const wxString& path, const wxString& text)
{
    wxLogNull quiet;
    wxFFile file;
    if (!file.Open(path, wxT("wb")))
        return false;
    const wxScopedCharBuffer utf8 = text.utf8_str();
    const bool written = file.Write(utf8.data(), utf8.length()) == utf8.length();
    const bool flushed = file.Flush();
    return file.Close() && written && flushed;
}

wxString ebWriteFailure(const wxString& path, int errorNumber)
{
    wxString reason;
    wxString missing;
    for (wxString folder = ebPathFolder(path); !folder.empty() && !wxDirExists(folder);
         folder = ebPathFolder(folder)) {
        missing = folder;
        if (folder == wxT("/"))
            break;
    }
    if (!missing.empty())
        reason = wxString::Format(_("the folder %s does not exist"), missing);
    else
        reason = wxSysErrorMsgStr(errorNumber != 0 ? errorNumber : EIO);
    return wxString::Format(_("Could not write %s: %s."), path, reason);
}

wxString ebTempFileBeside(const wxString& target)
{
    wxLogNull quiet;
    const wxString folder = ebPathFolder(target);
    const wxString prefix =
        ebJoinPath(folder.empty() ? wxString(wxT(".")) : folder, wxT(".") + ebPathFileName(target) + wxT("-"));
    return wxFileName::CreateTempFileName(prefix);
}

bool ebReplaceFile(const wxString& temp, const wxString& target, bool keepMode)
{
    wxLogNull quiet;
    // The temporary file was made private; the result gets the old file's
    // permission bits, or the usual ones for a new file.
    struct stat old;
    mode_t mode;
    if (stat(target.fn_str(), &old) == 0) {
        mode = old.st_mode & 07777;
    } else {
        const mode_t mask = umask(0);
        umask(mask);
        mode = 0666 & ~mask;
    }
    if (!keepMode)
        chmod(temp.fn_str(), mode);
    if (wxRenameFile(temp, target, true))
        return true;
    wxRemoveFile(temp);
    return false;
}
