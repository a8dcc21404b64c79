// Helpers of the e-book import: checking the paths a book names, cleaning
// titles, preparing copied pages, finding the package and undoing an import.
#include "epub/ebebookimporthelpers.h"

#include "epub/ebhtmlscan.h"
#include "foundation/quenlarkarchiveutilities.h"
#include "foundation/quenlarkfileutilities.h"

#include <wx/dir.h>
#include <wx/log.h>
#include <wx/strconv.h>
#include <wx/textfile.h>
#include <wx/tokenzr.h>

#include <sys/stat.h>
#include <unistd.h>

const wxChar* const ebIMPORT_FOLDER_NAME = wxT("tempoeb");

namespace {

wxString Join(const wxString& folder, const wxString& name)
{
    return QuenlarkFileUtilities::AppendPaths(folder, name, wxT("/"));
}

bool DecodeEntity(const wxString& entity, wxString& out)
{
    if (entity == wxT("amp")) out = wxT("&");
    else if (entity == wxT("lt")) out = wxT("<");
    else if (entity == wxT("gt")) out = wxT(">");
    else if (entity == wxT("quot")) out = wxT("\"");
    else if (entity == wxT("apos")) out = wxT("'");
    else if (entity == wxT("nbsp")) out = wxT(" ");
    else if (entity.length() > 1 && entity[0] == wxT('#')) {
        unsigned long code = 0;
        const bool hex = entity[1] == wxT('x') || entity[1] == wxT('X');
        const wxString digits = entity.Mid(hex ? 2 : 1);
        if (digits.empty() || digits.length() > 8 || !digits.ToULong(&code, hex ? 16 : 10) ||
            code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return false;
        out = wxString(wxUniChar(static_cast<wxUint32>(code)));
    } else {
        return false;
    }
    return true;
}

} // namespace

bool ebIsLink(const wxString& path)
{
    struct stat st;
    return lstat(path.fn_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

bool ebIsRealFolder(const wxString& path)
{
    struct stat st;
    return lstat(path.fn_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool ebIsRealFile(const wxString& path)
{
    struct stat st;
    return lstat(path.fn_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool ebImportRelativePath(const wxString& path, wxString& relative)
{
    relative.clear();
    // A drive letter ("C:") or a URI scheme ("http:", "file:") before the
    // first separator names something outside the book.
    const int colon = path.Find(wxT(':'));
    if (colon != wxNOT_FOUND) {
        const wxString head = path.Left(static_cast<size_t>(colon));
        if (head.find_first_of(wxT("/\\")) == wxString::npos)
            return false;
    }
    wxArrayString parts;
    if (!QuenlarkArchiveUtilities::SplitRelativePath(path, parts))
        return false;
    relative = wxJoin(parts, wxT('/'), wxT('\0'));
    return true;
}

bool ebResolveBookPath(const wxString& packageDir, const wxString& href, wxString& inBook)
{
    inBook.clear();
    // An href that begins with a drive letter, a URI scheme or a root is no
    // path inside the book.  (The package reader has put "./" before a path
    // whose first segment holds a ":" that an escape stood for.)
    const size_t colon = href.find(wxT(':'));
    if (href.StartsWith(wxT("/")) || href.StartsWith(wxT("\\")) ||
        (colon != wxString::npos && href.find_first_of(wxT("/\\")) > colon))
        return false;
    return ebImportRelativePath(packageDir.empty() ? href : packageDir + wxT("/") + href, inBook);
}

wxString ebCommonFolder(const wxString& first, const wxString& second)
{
    const wxArrayString a = wxStringTokenize(first, wxT("/"), wxTOKEN_STRTOK);
    const wxArrayString b = wxStringTokenize(second, wxT("/"), wxTOKEN_STRTOK);
    wxArrayString common;
    for (size_t i = 0; i < a.size() && i < b.size() && a[i] == b[i]; ++i)
        common.Add(a[i]);
    return wxJoin(common, wxT('/'), wxT('\0'));
}

bool ebImportPathHasLink(const wxString& root, const wxString& relative)
{
    wxString path = root;
    wxStringTokenizer tokens(relative, wxT("/"), wxTOKEN_STRTOK);
    while (tokens.HasMoreTokens()) {
        path = Join(path, tokens.GetNextToken());
        if (ebIsLink(path))
            return true;
    }
    return false;
}

wxString ebPlainTitle(const wxString& title)
{
    wxString text;
    bool inTag = false;
    for (size_t i = 0; i < title.length(); ++i) {
        const wxUniChar c = title[i];
        if (inTag) {
            if (c == wxT('>'))
                inTag = false;
            continue;
        }
        if (c == wxT('<')) {
            inTag = true;
            text += wxT(' ');
            continue;
        }
        if (c == wxT('&')) {
            const size_t semicolon = title.find(wxT(';'), i + 1);
            wxString decoded;
            if (semicolon != wxString::npos && semicolon - i <= 10 &&
                DecodeEntity(title.substr(i + 1, semicolon - i - 1), decoded)) {
                text += decoded;
                i = semicolon;
                continue;
            }
        }
        text += c;
    }
    wxString plain;
    bool blank = false;
    for (const wxUniChar c : text) {
        if (c == wxT(' ') || c == wxT('\t') || c == wxT('\n') || c == wxT('\r')) {
            blank = true;
            continue;
        }
        if (blank && !plain.empty())
            plain += wxT(' ');
        blank = false;
        plain += c;
    }
    return plain;
}

bool ebPrepareImportedPage(const wxString& path)
{
    wxLogNull quiet;
    wxString encoding = QuenlarkFileUtilities::FindHtmlEncoding(path);
    if (encoding.empty())
        encoding = wxT("utf-8");
    wxCSConv conv(encoding);
    if (!conv.IsOk())
        return false;
    wxTextFile page;
    if (!page.Open(path, conv) || page.GetLineCount() == 0)
        return false;
    // A byte-order mark would stand behind the new declaration and spoil it.
    if (page[0].StartsWith(wxString(wxUniChar(0xFEFF))))
        page[0].erase(0, 1);
    if (page[0].Find(wxT("<?xml")) != wxNOT_FOUND)
        return false;
    // A document type declaration counts only before the root element.
    bool hasDoctype = false;
    for (size_t i = 0; i < page.GetLineCount() && !hasDoctype; ++i) {
        const int doctype = ebStringFindInsens(page[i], wxT("<!DOCTYPE"));
        const int root = ebStringFindInsens(page[i], wxT("<html"));
        hasDoctype = doctype != -1 && (root == -1 || doctype < root);
        if (root != -1)
            break;
    }
    if (!hasDoctype)
        page.InsertLine(wxT("<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.1//EN\" "
                            "\"http://www.w3.org/TR/xhtml11/DTD/xhtml11.dtd\">"),
                        0, wxTextFileType_Unix);
    page.InsertLine(wxT("<?xml version=\"1.0\" encoding=\"") + encoding + wxT("\" ?>"), 0,
                    wxTextFileType_Unix);
    return page.Write(wxTextFileType_None, conv);
}

wxString ebFindPackageFile(const wxString& folder)
{
    wxArrayString folders, files;
    {
        wxLogNull quiet;
        wxDir dir(folder);
        if (!dir.IsOpened())
            return wxString();
        wxString name;
        for (bool more = dir.GetFirst(&name, wxEmptyString, wxDIR_FILES | wxDIR_DIRS | wxDIR_HIDDEN);
             more; more = dir.GetNext(&name)) {
            const wxString path = Join(folder, name);
            if (ebIsRealFolder(path))
                folders.Add(name);
            else if (ebIsRealFile(path) && QuenlarkFileUtilities::GetExtension(name).Lower() == wxT("opf"))
                files.Add(name);
        }
    }
    folders.Sort();
    files.Sort();
    for (const wxString& name : folders) {
        const wxString found = ebFindPackageFile(Join(folder, name));
        if (!found.empty())
            return found;
    }
    return files.empty() ? wxString() : Join(folder, files[0]);
}

void ebRemoveImportedFiles(const wxArrayString& written)
{
    wxLogNull quiet;
    for (size_t i = written.size(); i-- > 0;) {
        const wxString& path = written[i];
        if (ebIsRealFolder(path))
            rmdir(path.fn_str());
        else if (ebIsRealFile(path) || ebIsLink(path))
            unlink(path.fn_str());
    }
}
