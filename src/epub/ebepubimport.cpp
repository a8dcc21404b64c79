// Importing an existing e-book into a project: an EPUB is unpacked, other
// formats go through outside converters, and the package found is taken over.
#include "epub/ebepubimport.h"

#include "epub/ebepubgenerator.h"
#include "epub/ebepubparser.h"
#include "epub/ebepubutils.h"
#include "epub/ebhtmlscan.h"
#include "epub/ebimportcontents.h"
#include "foundation/pnlauncher.h"
#include "foundation/quenlarkarchiveutilities.h"
#include "foundation/quenlarkfileutilities.h"
#include "model/ebgeneratedcontentinfo.h"

#include <wx/dir.h>
#include <wx/filefn.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/strconv.h>
#include <wx/textfile.h>
#include <wx/tokenzr.h>

#include <set>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

const wxChar* const ebIMPORT_FOLDER_NAME = wxT("tempoeb");

namespace {

wxString Join(const wxString& folder, const wxString& name)
{
    return QuenlarkFileUtilities::AppendPaths(folder, name, wxT("/"));
}

bool IsLink(const wxString& path)
{
    struct stat st;
    return lstat(path.fn_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

bool IsRealFolder(const wxString& path)
{
    struct stat st;
    return lstat(path.fn_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool IsRealFile(const wxString& path)
{
    struct stat st;
    return lstat(path.fn_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// Collects what the toolkit logs meanwhile (such as the reason an archive
// entry was refused), so it can go into the import's error list.
class ebCollectingLog : public wxLog {
public:
    ebCollectingLog() : m_previous(wxLog::SetActiveTarget(this)) {}
    ~ebCollectingLog() override { wxLog::SetActiveTarget(m_previous); }

    wxArrayString m_messages;

protected:
    void DoLogTextAtLevel(wxLogLevel level, const wxString& text) override
    {
        if (level <= wxLOG_Warning)
            m_messages.Add(text);
    }

private:
    wxLog* m_previous;
};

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

// The page's title as ebFindTitle finds it, read in the character set the
// page declares (ebFindTitle alone reads every page as UTF-8).
wxString PageTitle(const wxString& path)
{
    const wxString encoding = QuenlarkFileUtilities::FindHtmlEncoding(path);
    if (encoding.empty())
        return ebFindTitle(path);
    wxLogNull quiet;
    wxCSConv conv(encoding);
    wxTextFile page;
    if (!conv.IsOk() || !page.Open(path, conv))
        return ebFindTitle(path);
    wxString text;
    for (size_t i = 0; i < page.GetLineCount(); ++i)
        text << page[i] << wxT("\n");
    wxString title = ebFindTag(text, wxT("title"));
    for (int level = 1; level <= 4 && title.empty(); ++level)
        title = ebFindTag(text, wxString::Format(wxT("h%d"), level));
    return title;
}

// The folders that making the folder would create, outermost first
// (nothing for a folder that exists).
wxArrayString MissingFolders(const wxString& folder)
{
    wxArrayString missing;
    for (wxString f = folder; !f.empty() && !wxDirExists(f) && !IsLink(f);
         f = QuenlarkFileUtilities::GetFolderPart(f))
        missing.Insert(f, 0);
    return missing;
}

// Notes which of the folders exist now: those the step before made.
void NoteFoldersMade(const wxArrayString& missing, wxArrayString* written)
{
    if (!written)
        return;
    for (const wxString& folder : missing) {
        if (IsRealFolder(folder))
            written->Add(folder);
    }
}

void RemoveImportFolder(const wxString& folder)
{
    wxLogNull quiet;
    if (wxDirExists(folder) || IsLink(folder))
        QuenlarkFileUtilities::RemoveDirRecursively(folder);
}

} // namespace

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
        if (IsLink(path))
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
            if (IsRealFolder(path))
                folders.Add(name);
            else if (IsRealFile(path) && QuenlarkFileUtilities::GetExtension(name).Lower() == wxT("opf"))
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
        if (IsRealFolder(path))
            rmdir(path.fn_str());
        else if (IsRealFile(path) || IsLink(path))
            unlink(path.fn_str());
    }
}

namespace {

// The steps of an import, in the order ConvertFromExistingEbook runs them.
// Each adds what went wrong to errors and returns false to end the import.

// The book must exist and the project folder be a full path: the book is
// unpacked below it, and without one it would land in the root folder or
// wherever the program was started.
bool CheckImportPlaces(const wxString& ebookFile, const wxString& projectFolder, wxArrayString& errors)
{
    if (ebookFile.empty() || !wxFileExists(ebookFile)) {
        errors.Add(wxString::Format(_("Sorry, %s\ncould not be found."), ebookFile));
        return false;
    }
    if (projectFolder.empty() || !QuenlarkFileUtilities::IsAbsolutePath(projectFolder)) {
        errors.Add(wxString::Format(_("Sorry, the project folder \"%s\"\nis not a full path, so the e-book cannot be imported."),
                                    projectFolder));
        return false;
    }
    return true;
}

// An EPUB is unzipped, once every entry name has been checked.
bool UnzipEpub(const wxString& ebookFile, const wxString& importFolder, wxArrayString& errors)
{
    wxArrayString names;
    if (QuenlarkArchiveUtilities::GetZipRawEntryNames(ebookFile, names)) {
        for (const wxString& name : names) {
            wxString relative;
            if (!ebImportRelativePath(name, relative)) {
                errors.Add(_("Sorry, there was a problem unarchiving the epub file."));
                errors.Add(wxString::Format(_("The entry \"%s\" would be written outside the import folder."),
                                            name));
                return false;
            }
        }
    }
    ebCollectingLog log;
    if (!QuenlarkArchiveUtilities::UnzipTo(ebookFile, importFolder)) {
        errors.Add(_("Sorry, there was a problem unarchiving the epub file."));
        for (const wxString& message : log.m_messages)
            errors.Add(message);
        return false;
    }
    return true;
}

// Any other book goes through the converter for its extension in the utility
// folder; what the converter says joins the errors, whatever its outcome.
bool ConvertEbook(const wxString& ebookFile, const wxString& extension, const wxString& utilityFolder,
                  const wxString& importFolder, wxArrayString& errors)
{
    if (utilityFolder.empty() || !wxDirExists(utilityFolder)) {
        errors.Add(wxString::Format(_("Sorry, the utility directory %s\ncould not be found."), utilityFolder));
        return false;
    }
    wxString converter;
    if (extension == wxT("lit"))
        converter = wxT("lit2oeb");
    else if (extension == wxT("mobi") || extension == wxT("prc"))
        converter = wxT("mobi2oeb");
    else if (extension == wxT("htm") || extension == wxT("html") || extension == wxT("xhtml"))
        converter = wxT("html2oeb");
    if (converter.empty()) {
        errors.Add(wxString::Format(_("Sorry, %s\nhas an extension of unknown type."), ebookFile));
        return false;
    }
    // An argument array: the paths reach the converter as they are, whatever
    // blanks or quotes they hold.
    wxArrayString argv;
    argv.Add(Join(utilityFolder, converter));
    argv.Add(wxT("-o"));
    argv.Add(importFolder);
    argv.Add(ebookFile);
    wxArrayString output;
    const int status = pnRunProgram(argv, true, &output);
    if (status == -1)
        output.Add(wxString::Format(_("Sorry, %s could not be started."), argv[0]));
    for (const wxString& line : output)
        errors.Add(line);
    return true;
}

// What the package of an imported book names, read into copies of the
// generator's data so that the generator only changes once all is checked.
struct ImportedPackage {
    wxString file;
    wxString folder;
    ebBasicInfo info;
    ebFileLocations locations;
    wxString coverImage;
    wxString coverPage;
    ebPackageNavigation navigation;
    // The folder the book was unpacked or converted into.
    wxString root;
    // The folder of the package inside the unpacked book ("" for its root).
    wxString packageDir;
    // Each content file's path inside the unpacked book, and inside the
    // project folder, in list order.
    std::vector<wxString> inBook;
    std::vector<wxString> relatives;
    wxString coverRelative;
    wxString coverPageRelative;
};

bool ReadImportedPackage(const wxString& ebookFile, const wxString& importFolder, ImportedPackage& package,
                         wxArrayString& errors)
{
    package.file = ebFindPackageFile(importFolder);
    if (package.file.empty()) {
        errors.Add(wxString::Format(_("Sorry, no e-book package (OPF file) was found in %s."), ebookFile));
        return false;
    }
    ebEpubParser parser;
    bool packageRead;
    wxArrayString problems;
    {
        ebCollectingLog log;
        packageRead = parser.ReadOPF(package.file, package.info, package.locations, package.coverImage,
                                     package.coverPage, &package.navigation);
        problems = log.m_messages;
    }
    if (!packageRead) {
        errors.Add(wxString::Format(_("Sorry, the e-book package %s\ncould not be read."),
                                    package.file.Mid(importFolder.length() + 1)));
        for (const wxString& problem : problems)
            errors.Add(problem);
        return false;
    }
    package.folder = QuenlarkFileUtilities::GetFolderPart(package.file);
    package.root = importFolder;
    package.packageDir = package.folder.Mid(package.root.length() + 1);
    return true;
}

// Every href is resolved against the package's folder into a path inside
// the unpacked book (items may live in folders beside the package's, as
// "../Text/ch1.xhtml"); nothing may lead out of the book, and no path may pass
// through a symbolic link, there or in the project folder.  A file the
// manifest lists more than once (under other ids or other spellings) is
// handled once, as its first entry, and the EPUB 3 navigation document is no
// chapter (the build makes its own contents).  The project takes
// the book's layout from the deepest folder that holds the package and every
// item, so the pages' relative links still hold.  Nothing may go into the
// import folder (which goes at the end), and the import never replaces a
// file of the project folder (the wizard imports into a new folder, so a
// clash means the folder is not new).
bool CheckImportedPaths(ImportedPackage& package, const wxString& projectFolder, wxArrayString& errors)
{
    const auto refuse = [&errors](const wxString& href) {
        errors.Add(wxString::Format(_("Sorry, the e-book refers to \"%s\",\nwhich lies outside its own folder."),
                                    href));
        return false;
    };
    const wxString& packageDir = package.packageDir;
    wxString navInBook;
    if (!package.navigation.m_navHref.empty())
        ebResolveBookPath(packageDir, package.navigation.m_navHref, navInBook);
    ebHtmlFileArray& listed = package.locations.m_htmlFiles;
    ebHtmlFileArray files;
    std::set<wxString> seen;
    for (size_t i = 0; i < listed.GetCount(); ++i) {
        const wxString& href = listed[i].m_location;
        wxString path;
        if (!ebResolveBookPath(packageDir, href, path))
            return refuse(href);
        if (!seen.insert(path).second)
            continue;
        if (ebImportPathHasLink(package.root, path))
            return refuse(href);
        if (path == navInBook)
            continue;
        package.inBook.push_back(path);
        files.Add(listed[i]);
    }
    listed = files;
    wxString coverInBook, coverPageInBook;
    if (!package.coverImage.empty() && !ebResolveBookPath(packageDir, package.coverImage, coverInBook))
        return refuse(package.coverImage);
    if (!package.coverPage.empty())
        ebResolveBookPath(packageDir, package.coverPage, coverPageInBook);

    wxString base = packageDir;
    for (const wxString& path : package.inBook)
        base = ebCommonFolder(base, QuenlarkFileUtilities::GetFolderPart(path));
    const auto inProject = [&base](const wxString& path) {
        if (base.empty())
            return path;
        return path.StartsWith(base + wxT("/")) ? path.Mid(base.length() + 1) : wxString();
    };
    for (size_t i = 0; i < package.inBook.size(); ++i) {
        const wxString relative = inProject(package.inBook[i]);
        if (ebImportPathHasLink(projectFolder, relative))
            return refuse(relative);
        if (relative.BeforeFirst(wxT('/')) == ebIMPORT_FOLDER_NAME) {
            errors.Add(wxString::Format(_("Sorry, the e-book refers to \"%s\",\nwhich would be copied into the import folder \"%s\"."),
                                        files[i].m_location, ebIMPORT_FOLDER_NAME));
            return false;
        }
        package.relatives.push_back(relative);
    }
    for (size_t i = 0; i < package.relatives.size(); ++i) {
        const wxString& relative = package.relatives[i];
        struct stat st;
        if (QuenlarkFileUtilities::GetExtension(relative).Lower() == wxT("ncx") ||
            !IsRealFile(Join(package.root, package.inBook[i])) ||
            lstat(Join(projectFolder, relative).fn_str(), &st) != 0)
            continue;
        errors.Add(wxString::Format(_("Sorry, %s\nis already in the project folder, and the import never replaces a file."),
                                    Join(projectFolder, relative)));
        return false;
    }
    package.coverRelative = inProject(coverInBook);
    package.coverPageRelative = inProject(coverPageInBook);
    return true;
}

// The book's own table of contents: its NCX, else (an EPUB 3 book without
// one) its navigation document.  Empty when neither can be read.
ebContentsEntries ReadBookContents(const ImportedPackage& package)
{
    const auto readTable = [&package](const wxString& href, bool ncx, ebContentsEntries& entries) {
        wxString inBook;
        if (href.empty() || !ebResolveBookPath(package.packageDir, href, inBook) ||
            ebImportPathHasLink(package.root, inBook) || !IsRealFile(Join(package.root, inBook)))
            return;
        const wxString path = Join(package.root, inBook);
        if (ncx)
            ebReadNcxContents(path, inBook, entries);
        else
            ebReadNavContents(path, inBook, entries);
    };
    ebContentsEntries entries;
    readTable(package.navigation.m_ncxHref, true, entries);
    if (entries.empty())
        readTable(package.navigation.m_navHref, false, entries);
    return entries;
}

// Copies one file of the book into the project folder, noting in written
// the folders the copy made and the file.
bool CopyIntoProject(const wxString& source, const wxString& destination, wxArrayString* written)
{
    const wxArrayString missing = MissingFolders(QuenlarkFileUtilities::GetFolderPart(destination));
    const bool copied = ebEpubGenerator::CopyFileWithDirCreation(source, destination);
    NoteFoldersMade(missing, written);
    if (copied && written)
        written->Add(destination);
    return copied;
}

// Copies the files the book has into the project folder.  The pages become
// the chapters, except the pages a build makes itself and a page that only
// shows the cover image (the build makes them again); a chapter takes its
// contents title and level from the book's contents where they name it, else
// the page's own title.  The last style sheet copied becomes the project's.
// A file the book lacks, or that cannot be copied, is left out.
void CopyImportedFiles(const ImportedPackage& package, const ebContentsEntries& contents,
                       const wxString& projectFolder, ebHtmlFileArray& pages, wxString& styleSheet,
                       bool& coverCopied, wxArrayString* written)
{
    const ebGeneratedContentInfo generated;
    const ebHtmlFileArray& files = package.locations.m_htmlFiles;
    for (size_t i = 0; i < files.GetCount(); ++i) {
        ebHtmlFile file(files[i]);
        const wxString& relative = package.relatives[i];
        file.m_location = relative;
        const wxString extensionOf = QuenlarkFileUtilities::GetExtension(relative).Lower();
        const wxString source = Join(package.root, package.inBook[i]);
        const wxString destination = Join(projectFolder, relative);
        if (extensionOf == wxT("ncx"))
            continue;
        const bool isPage = extensionOf == wxT("htm") || extensionOf == wxT("html") || extensionOf == wxT("xhtml");
        if (isPage) {
            const auto named = contents.find(package.inBook[i]);
            if (named != contents.end()) {
                file.m_tocTitle = named->second.m_label;
                file.m_level = named->second.m_depth;
            } else {
                const wxString title = ebPlainTitle(PageTitle(source));
                if (!title.empty())
                    file.m_tocTitle = title;
            }
            file.m_showInToc = true;
        }
        if (!IsRealFile(source) || !CopyIntoProject(source, destination, written))
            continue;
        if (relative == package.coverRelative)
            coverCopied = true;
        if (extensionOf == wxT("css"))
            styleSheet = relative;
        if (!isPage)
            continue;
        ebPrepareImportedPage(destination);
        const bool generatedPage = relative == generated.m_coverPageFile ||
                                   relative == generated.m_titlePageFile ||
                                   relative == generated.m_contentsPageFile;
        if (generatedPage || (!package.coverRelative.empty() && relative == package.coverPageRelative))
            continue;
        pages.Add(file);
    }
    // A chapter lies at most one level below the one before it (the first at
    // the top), or the contents could not be built: chapters the book nests
    // below an entry whose page is no chapter here move up.
    int previous = 0;
    for (size_t i = 0; i < pages.GetCount(); ++i) {
        if (pages[i].m_level > previous + 1)
            pages[i].m_level = previous + 1;
        previous = pages[i].m_level;
    }
}

} // namespace

bool ebEpubGenerator::ConvertFromExistingEbook(const wxString& ebookFile, const wxString& utilityFolder,
                                               wxArrayString& errors, wxArrayString* written)
{
    const wxString projectFolder = m_locations.m_projectFolder;
    if (!CheckImportPlaces(ebookFile, projectFolder, errors))
        return false;

    const wxString importFolder = Join(projectFolder, ebIMPORT_FOLDER_NAME);
    RemoveImportFolder(importFolder);
    {
        // The import folder itself goes at the end; the project folder and
        // its parents, when this makes them, are the import's.
        const wxArrayString missing = MissingFolders(projectFolder);
        wxLogNull quiet;
        QuenlarkFileUtilities::MkDirRecursively(importFolder);
        NoteFoldersMade(missing, written);
    }
    // However the import ends, the import folder goes with it.
    struct FolderRemover {
        wxString folder;
        ~FolderRemover() { RemoveImportFolder(folder); }
    } removeImportFolder{importFolder};

    const wxString extension = QuenlarkFileUtilities::GetExtension(ebookFile).Lower();
    const bool unpacked = extension == wxT("epub")
                              ? UnzipEpub(ebookFile, importFolder, errors)
                              : ConvertEbook(ebookFile, extension, utilityFolder, importFolder, errors);
    if (!unpacked)
        return false;

    ImportedPackage package;
    package.info = m_basicInfo;
    package.locations = m_locations;
    if (!ReadImportedPackage(ebookFile, importFolder, package, errors) ||
        !CheckImportedPaths(package, projectFolder, errors))
        return false;

    ebHtmlFileArray pages;
    wxString styleSheet = m_locations.m_styleSheetFile;
    bool coverCopied = false;
    CopyImportedFiles(package, ReadBookContents(package), projectFolder, pages, styleSheet, coverCopied, written);

    m_basicInfo = package.info;
    m_locations.m_htmlFiles = pages;
    m_locations.m_styleSheetFile = styleSheet;
    if (coverCopied)
        m_locations.m_coverImageFile = package.coverRelative;
    // Its pages are copied as they are, in the markup of a later EPUB than
    // the one this program makes.
    if (package.navigation.m_version.StartsWith(wxT("3")))
        Log(_("This book is EPUB 3: its pages are kept as they are and may need changes to pass an EPUB 2 check."), 1);
    return true;
}
