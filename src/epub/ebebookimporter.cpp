// Importing an existing e-book into a project: an EPUB is unpacked, other
// formats go through outside converters, and the package found is taken over.
#include "epub/ebebookimporter.h"

#include "epub/ebebookimporthelpers.h"
#include "epub/ebepubgenerator.h"
#include "epub/ebepubparser.h"
#include "epub/ebepubutils.h"
#include "epub/ebhtmlscan.h"
#include "epub/ebimportedtexts.h"
#include "foundation/pnlauncher.h"
#include "foundation/pntextutilities.h"
#include "foundation/quenlarkarchiveutilities.h"
#include "foundation/quenlarkfileutilities.h"
#include "model/ebbasicinfo.h"
#include "model/ebfilelocations.h"
#include "model/ebgeneratedcontentinfo.h"

#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/log.h>

#include <set>
#include <utility>
#include <vector>

#include <sys/stat.h>

namespace {

wxString Join(const wxString& folder, const wxString& name)
{
    return QuenlarkFileUtilities::AppendPaths(folder, name, wxT("/"));
}

// Collects what the toolkit logs meanwhile (such as the reason an archive
// entry was refused), so it can go into the import's error list: the
// messages alone, without the time stamp and level a log window shows.
class ebCollectingLog : public wxLog {
public:
    ebCollectingLog() : m_previous(wxLog::SetActiveTarget(this)) {}
    ~ebCollectingLog() override { wxLog::SetActiveTarget(m_previous); }

    wxArrayString m_messages;

protected:
    void DoLogRecord(wxLogLevel level, const wxString& message, const wxLogRecordInfo&) override
    {
        if (level <= wxLOG_Warning)
            m_messages.Add(message);
    }

private:
    wxLog* m_previous;
};

// Notes which of the folders exist now: those the step before made.
void NoteFoldersMade(const wxArrayString& missing, wxArrayString* written)
{
    if (!written)
        return;
    for (const wxString& folder : missing) {
        if (ebIsRealFolder(folder))
            written->Add(folder);
    }
}

void RemoveImportFolder(const wxString& folder)
{
    wxLogNull quiet;
    if (wxDirExists(folder) || ebIsLink(folder))
        QuenlarkFileUtilities::RemoveDirRecursively(folder);
}

// Copies one file of the book into the project folder, noting in written
// the folders the copy made and the file.
bool CopyIntoProject(const wxString& source, const wxString& destination, wxArrayString* written)
{
    const wxArrayString missing = ebMissingFolders(QuenlarkFileUtilities::GetFolderPart(destination));
    const bool copied = ebEpubGenerator::CopyFileWithDirCreation(source, destination);
    NoteFoldersMade(missing, written);
    if (copied && written)
        written->Add(destination);
    return copied;
}

bool IsPage(const wxString& path)
{
    const wxString extension = QuenlarkFileUtilities::GetExtension(path).Lower();
    return extension == wxT("htm") || extension == wxT("html") || extension == wxT("xhtml");
}

// The import reads a page, the package and a table of contents whole, and
// holds several times its size meanwhile: one above the limit is refused.
// message is the format of the refusal, filled with (an excerpt of) name
// (what the book calls the file), its size and the limit.  Anything but a
// regular file (a link, a folder) passes: the import never reads it.
bool FitsImportLimit(const wxString& path, const wxString& name, const wxString& message, wxArrayString& errors)
{
    struct stat st;
    if (lstat(path.fn_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_size <= ebIMPORT_FILE_LIMIT)
        return true;
    // A size just past the limit is told apart from it.
    wxString sizeText, limitText;
    pnSizeAndLimitTexts(static_cast<unsigned long long>(st.st_size),
                        static_cast<unsigned long long>(ebIMPORT_FILE_LIMIT), sizeText, limitText);
    errors.Add(wxString::Format(message, pnExcerpt(name), sizeText, limitText));
    return false;
}

// Each element the book gives no text for keeps the project's text, where it
// has one: the project needs its title to build, and what was typed for it
// is better than none.
void KeepUnnamedMetadata(const ebBasicInfo& project, ebBasicInfo& imported)
{
    for (size_t e = 0; e < ebBasicInfo::ElementCount; ++e) {
        ebElement& element = *imported.GetElement(e);
        const ebElement& own = *project.GetElement(e);
        if (element.GetValues().IsEmpty() && !own.GetValues().IsEmpty())
            element = own;
    }
}

} // namespace

struct ebEbookImporter::Package {
    wxString file;
    wxString folder;
    ebBasicInfo info;
    ebFileLocations locations;
    wxString coverImage;
    wxString coverPage;
    ebPackageNavigation navigation;
    // The attributes and refinements of its metadata the reader left out.
    std::vector<ebLeftOutAttribute> leftOut;
    std::vector<ebLeftOutRefinement> leftOutRefinements;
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

ebEbookImporter::ebEbookImporter(ebFileLocations& locations, ebBasicInfo& basicInfo)
    : m_logLevel(2), m_locations(locations), m_basicInfo(basicInfo)
{
}

void ebEbookImporter::Log(const wxString& message, int level)
{
    if (level <= m_logLevel)
        m_log << message << wxT("\n");
}

// The book must exist and the project folder be a full path: the book is
// unpacked below it, and without one it would land in the root folder or
// wherever the program was started.
bool ebEbookImporter::CheckImportPlaces(const wxString& ebookFile, const wxString& projectFolder, wxArrayString& errors)
{
    if (ebookFile.empty() || !wxFileExists(ebookFile)) {
        errors.Add(wxString::Format(_("Sorry, %s could not be found."), pnPathExcerpt(ebookFile)));
        return false;
    }
    if (projectFolder.empty() || !QuenlarkFileUtilities::IsAbsolutePath(projectFolder)) {
        errors.Add(wxString::Format(_("Sorry, the project folder \"%s\" is not a full path, so the e-book cannot be imported."),
                                    pnPathExcerpt(projectFolder)));
        return false;
    }
    return true;
}

// An EPUB is unzipped, once every entry name has been checked.
bool ebEbookImporter::UnzipEpub(const wxString& ebookFile, const wxString& importFolder, wxArrayString& errors)
{
    wxArrayString names;
    if (QuenlarkArchiveUtilities::GetZipRawEntryNames(ebookFile, names)) {
        for (const wxString& name : names) {
            wxString relative;
            if (!ebImportRelativePath(name, relative)) {
                errors.Add(_("Sorry, there was a problem unarchiving the epub file."));
                errors.Add(wxString::Format(_("The entry \"%s\" would be written outside the import folder."),
                                            pnExcerpt(name)));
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
bool ebEbookImporter::ConvertEbook(const wxString& ebookFile, const wxString& extension, const wxString& utilityFolder,
                  const wxString& importFolder, wxArrayString& errors)
{
    if (utilityFolder.empty() || !wxDirExists(utilityFolder)) {
        errors.Add(wxString::Format(_("Sorry, the utility directory %s could not be found."),
                                    pnPathExcerpt(utilityFolder)));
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
        errors.Add(wxString::Format(_("Sorry, %s has an extension of unknown type."), pnPathExcerpt(ebookFile)));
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
        output.Add(wxString::Format(_("Sorry, %s could not be started."), pnPathExcerpt(argv[0])));
    for (const wxString& line : output)
        errors.Add(line);
    return true;
}

bool ebEbookImporter::ReadImportedPackage(const wxString& ebookFile, const wxString& importFolder, Package& package,
                         wxArrayString& errors)
{
    package.file = ebContainerPackageFile(importFolder);
    if (package.file.empty())
        package.file = ebFindPackageFile(importFolder);
    if (package.file.empty()) {
        errors.Add(wxString::Format(_("Sorry, no e-book package (OPF file) was found in %s."),
                                    pnPathExcerpt(ebookFile)));
        return false;
    }
    const wxString packageName = package.file.Mid(importFolder.length() + 1);
    if (!FitsImportLimit(package.file, packageName,
                         _("Sorry, the e-book package %s is too large to import: it is %s, and a package may be at most %s."),
                         errors))
        return false;
    ebEpubParser parser;
    bool packageRead;
    wxArrayString problems;
    {
        ebCollectingLog log;
        packageRead = parser.ReadOPF(package.file, package.info, package.locations, package.coverImage,
                                     package.coverPage, &package.navigation);
        problems = log.m_messages;
    }
    package.leftOut = parser.GetLeftOutAttributes();
    package.leftOutRefinements = parser.GetLeftOutRefinements();
    if (!packageRead) {
        errors.Add(wxString::Format(_("Sorry, the e-book package %s could not be read."), pnExcerpt(packageName)));
        for (const wxString& problem : problems)
            errors.Add(problem);
        return false;
    }
    // What the package holds that was not read.
    for (const wxString& problem : problems)
        Log(problem, 1);
    package.folder = QuenlarkFileUtilities::GetFolderPart(package.file);
    package.root = importFolder;
    package.packageDir = package.folder.Mid(package.root.length() + 1);
    return true;
}

// Every href is resolved against the package's folder into a path inside
// the unpacked book (items may live in folders beside the package's, as
// "../Text/ch1.xhtml"); nothing may lead out of the book, and no path may pass
// through a symbolic link, there or in the project folder.  A path that no
// unpacking or converter could have made (ebResolveBookFile) names no file of
// the book and is left out at once, as a file the book lacks is in the end.
// A file the manifest lists more than once (under other ids or other
// spellings) is handled once, as its first entry, and the EPUB 3 navigation
// document is no chapter (the build makes its own contents).  The project takes
// the book's layout from the deepest folder that holds the package and every
// item, so the pages' relative links still hold.  Nothing may go into the
// import folder (which goes at the end), and the import never replaces a
// file of the project folder (the wizard imports into a new folder, so a
// clash means the folder is not new).
bool ebEbookImporter::CheckImportedPaths(Package& package, const wxString& projectFolder, wxArrayString& errors)
{
    const auto refuse = [&errors](const wxString& href) {
        // An address ("http:...") is no file of the book at all.
        const wxString message = ebEpubParser::HasUriScheme(href)
                                     ? _("Sorry, the e-book lists \"%s\" among its files, which is an address, not a file in the book.")
                                     : _("Sorry, the e-book refers to \"%s\", which lies outside its own folder.");
        errors.Add(wxString::Format(message, pnExcerpt(href)));
        return false;
    };
    const wxString& packageDir = package.packageDir;
    wxString navInBook;
    if (!package.navigation.m_navHref.empty())
        ebResolveBookFile(package.root, packageDir, package.navigation.m_navHref, navInBook);
    ebHtmlFileArray& listed = package.locations.m_htmlFiles;
    ebHtmlFileArray files;
    std::set<wxString> seen;
    for (size_t i = 0; i < listed.GetCount(); ++i) {
        const wxString& href = listed[i].m_location;
        wxString path;
        if (!ebResolveBookFile(package.root, packageDir, href, path)) {
            // An address the spine does not read (an EPUB 3 book may list a
            // font or a sound that lies on the web) is no file to import;
            // one it reads is a chapter the book does not hold.
            if (i < package.navigation.m_spineItems || !ebEpubParser::HasUriScheme(href))
                return refuse(href);
            Log(wxString::Format(_("The e-book lists \"%s\", an address, not a file in the book: it is left out."),
                                 pnExcerpt(href)),
                1);
            continue;
        }
        if (path.empty() || !seen.insert(path).second)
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
    // A cover image at an address was left out with its item.
    if (!package.coverImage.empty() && !ebResolveBookFile(package.root, packageDir, package.coverImage, coverInBook) &&
        !ebEpubParser::HasUriScheme(package.coverImage))
        return refuse(package.coverImage);
    if (!package.coverPage.empty())
        ebResolveBookFile(package.root, packageDir, package.coverPage, coverPageInBook);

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
        // Here the cause lies in the project folder, not in the book.
        ebPathLinkFinding finding;
        if (ebImportPathHasLink(projectFolder, relative, &finding)) {
            if (!finding.unreadable)
                errors.Add(wxString::Format(_("Sorry, the e-book cannot be imported into the project folder %s: \"%s\" in it is a symbolic link, and the import never writes through one."),
                                            pnPathExcerpt(projectFolder), pnExcerpt(finding.at)));
            else if (!finding.at.empty())
                errors.Add(wxString::Format(_("Sorry, the e-book cannot be imported into the project folder %s: \"%s\" in it could not be read."),
                                            pnPathExcerpt(projectFolder), pnExcerpt(finding.at)));
            else
                errors.Add(wxString::Format(_("Sorry, the e-book cannot be imported into the project folder %s, which could not be read."),
                                            pnPathExcerpt(projectFolder)));
            return false;
        }
        if (relative.BeforeFirst(wxT('/')) == ebIMPORT_FOLDER_NAME) {
            errors.Add(wxString::Format(_("Sorry, the e-book refers to \"%s\", which would be copied into the import folder \"%s\"."),
                                        pnExcerpt(files[i].m_location), ebIMPORT_FOLDER_NAME));
            return false;
        }
        package.relatives.push_back(relative);
    }
    for (size_t i = 0; i < package.relatives.size(); ++i) {
        const wxString& relative = package.relatives[i];
        struct stat st;
        if (QuenlarkFileUtilities::GetExtension(relative).Lower() == wxT("ncx") ||
            !ebIsRealFile(Join(package.root, package.inBook[i])) ||
            lstat(Join(projectFolder, relative).fn_str(), &st) != 0)
            continue;
        errors.Add(wxString::Format(_("Sorry, %s is already in the project folder, and the import never replaces a file."),
                                    Join(pnPathExcerpt(projectFolder), pnExcerpt(relative))));
        return false;
    }
    package.coverRelative = inProject(coverInBook);
    package.coverPageRelative = inProject(coverPageInBook);
    return true;
}

// The pages, the NCX and the navigation document are read whole: each must
// fit the import's limit.
bool ebEbookImporter::CheckImportedSizes(const Package& package, wxArrayString& errors)
{
    const ebHtmlFileArray& files = package.locations.m_htmlFiles;
    for (size_t i = 0; i < package.inBook.size(); ++i) {
        const wxString source = Join(package.root, package.inBook[i]);
        if (IsPage(package.inBook[i]) &&
            !FitsImportLimit(source, files[i].m_location,
                             _("Sorry, the page %s is too large to import: it is %s, and a page may be at most %s."),
                             errors))
            return false;
    }
    for (const wxString& href : {package.navigation.m_ncxHref, package.navigation.m_navHref}) {
        wxString inBook;
        if (href.empty() || !ebResolveBookFile(package.root, package.packageDir, href, inBook) || inBook.empty())
            continue;
        const wxString path = Join(package.root, inBook);
        if (!FitsImportLimit(path, href,
                             _("Sorry, the table of contents %s is too large to import: it is %s, and a table of contents may be at most %s."),
                             errors))
            return false;
    }
    return true;
}

// The book's own table of contents: its NCX, else (an EPUB 3 book without
// one) its navigation document.  Empty when neither can be read; false, the
// reason added to errors, when the one read holds more than the XML reader
// takes.
bool ebEbookImporter::ReadBookContents(const Package& package, ebContentsEntries& entries, wxArrayString& errors)
{
    const auto readTable = [this, &package, &entries, &errors](const wxString& href, bool ncx) {
        wxString inBook;
        if (href.empty() || !ebResolveBookFile(package.root, package.packageDir, href, inBook) || inBook.empty() ||
            ebImportPathHasLink(package.root, inBook) || !ebIsRealFile(Join(package.root, inBook)))
            return true;
        const wxString path = Join(package.root, inBook);
        wxString refusal;
        {
            // What the table holds that was not read goes to the log.
            ebCollectingLog log;
            if (ncx)
                ebReadNcxContents(path, inBook, entries, &refusal);
            else
                ebReadNavContents(path, inBook, entries, &refusal);
            for (const wxString& message : log.m_messages)
                Log(message, 1);
        }
        if (refusal.empty())
            return true;
        errors.Add(wxString::Format(_("Sorry, the table of contents %s could not be read."), pnExcerpt(href)));
        errors.Add(refusal);
        return false;
    };
    if (!readTable(package.navigation.m_ncxHref, true))
        return false;
    return !entries.empty() || readTable(package.navigation.m_navHref, false);
}

// A page of the book becomes a chapter, unless it is one of the pages a build
// makes itself or the page that only shows the cover image (the build makes
// them again).
bool ebEbookImporter::IsChapterPage(const Package& package, size_t i, const ebGeneratedContentInfo& generated)
{
    const wxString& relative = package.relatives[i];
    if (!IsPage(relative) || relative == generated.m_coverPageFile || relative == generated.m_titlePageFile ||
        relative == generated.m_contentsPageFile)
        return false;
    return package.coverRelative.empty() || relative != package.coverPageRelative;
}

// Copies the files the book has into the project folder.  The pages become
// the chapters as IsChapterPage says; a chapter takes its contents title and
// level from the book's contents where they name it, else the page's own
// title.  The last style sheet copied becomes the project's.  A file the book
// lacks, or that cannot be copied, is left out.  The labels the chapters take
// are moved out of contents, never copied: one may be long.
void ebEbookImporter::CopyImportedFiles(const Package& package, ebContentsEntries& contents,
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
        const bool isPage = IsPage(relative);
        wxString* label = nullptr;
        if (isPage) {
            const auto named = contents.find(package.inBook[i]);
            if (named != contents.end()) {
                label = &named->second.m_label;
                file.m_level = named->second.m_depth;
            } else {
                const wxString title = ebPlainTitle(ebImportedPageTitle(source));
                if (!title.empty())
                    file.m_tocTitle = title;
            }
            file.m_showInToc = true;
        }
        if (!ebIsRealFile(source) || !CopyIntoProject(source, destination, written))
            continue;
        if (relative == package.coverRelative)
            coverCopied = true;
        if (extensionOf == wxT("css"))
            styleSheet = relative;
        if (!isPage)
            continue;
        ebPrepareImportedPage(destination);
        if (!IsChapterPage(package, i, generated))
            continue;
        pages.Add(file);
        if (label)
            pages.Last().m_tocTitle.swap(*label);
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

bool ebEbookImporter::ConvertFromExistingEbook(const wxString& ebookFile, const wxString& utilityFolder,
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
        const wxArrayString missing = ebMissingFolders(projectFolder);
        wxLogNull quiet;
        QuenlarkFileUtilities::MkDirRecursively(importFolder);
        NoteFoldersMade(missing, written);
    }
    if (!ebIsRealFolder(importFolder)) {
        errors.Add(wxString::Format(_("Sorry, the e-book cannot be imported into the project folder %s: the folder \"%s\" could not be made in it."),
                                    pnPathExcerpt(projectFolder), ebIMPORT_FOLDER_NAME));
        return false;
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

    Package package;
    package.info = m_basicInfo;
    package.locations = m_locations;
    if (!ReadImportedPackage(ebookFile, importFolder, package, errors) ||
        !CheckImportedPaths(package, projectFolder, errors) || !CheckImportedSizes(package, errors))
        return false;
    ebImportedTexts texts;
    for (const ebLeftOutAttribute& attribute : package.leftOut)
        texts.NoteLeftOut(attribute);
    for (const ebLeftOutRefinement& refinement : package.leftOutRefinements)
        texts.NoteLeftOut(refinement);
    texts.Fit(package.info);
    // The elements of the book that the books made here do not hold: the
    // project keeps them (the cover's keywords give them), and says so once,
    // here, rather than let a rebuilt book lose them without a word.
    wxArrayString keptOnly;
    for (size_t e = 0; e < ebBasicInfo::ElementCount; ++e) {
        const ebElement& element = *package.info.GetElement(e);
        if (!element.m_xmlName.empty() && !ebEpubGenerator::IsPackageElement(element)
            && !element.GetValues().IsEmpty())
            keptOnly.Add(element.m_displayName);
    }
    KeepUnnamedMetadata(m_basicInfo, package.info);

    ebContentsEntries contents;
    if (!ReadBookContents(package, contents, errors))
        return false;
    // A book without a chapter would leave the project nothing to build: it
    // is refused before anything is copied; when no chapter could be copied,
    // what was copied is taken away again.
    const auto refuseChapterless = [&errors, &ebookFile]() {
        errors.Add(wxString::Format(_("Sorry, %s holds no chapter that could be imported."), pnPathExcerpt(ebookFile)));
        return false;
    };
    const ebGeneratedContentInfo generated;
    bool hasChapter = false;
    for (size_t i = 0; i < package.inBook.size() && !hasChapter; ++i)
        hasChapter = IsChapterPage(package, i, generated) && ebIsRealFile(Join(package.root, package.inBook[i]));
    if (!hasChapter)
        return refuseChapterless();
    ebHtmlFileArray pages;
    wxString styleSheet = m_locations.m_styleSheetFile;
    bool coverCopied = false;
    wxArrayString copied;
    CopyImportedFiles(package, contents, projectFolder, pages, styleSheet, coverCopied, &copied);
    if (pages.IsEmpty()) {
        // The book has a chapter (above), and none could be copied: the
        // cause lies in the project folder (one it may not write, say).
        ebRemoveImportedFiles(copied);
        errors.Add(wxString::Format(_("Sorry, the e-book cannot be imported into the project folder %s: its pages could not be copied there."),
                                    pnPathExcerpt(projectFolder)));
        return false;
    }
    if (written)
        WX_APPEND_ARRAY(*written, copied);
    for (size_t i = 0; i < pages.GetCount(); ++i)
        texts.Fit(pages[i]);
    for (const wxString& line : texts.GetLines())
        Log(line, 1);
    for (const wxString& element : keptOnly)
        Log(wxString::Format(_("The e-book's %s is kept in the project, but the EPUB built from it does not hold "
                               "it."),
                             wxGetTranslation(element)),
            1);

    m_basicInfo = package.info;
    m_locations.m_htmlFiles = std::move(pages);
    m_locations.m_styleSheetFile = styleSheet;
    if (coverCopied)
        m_locations.m_coverImageFile = package.coverRelative;
    // Its pages are copied as they are, in the markup of a later EPUB than
    // the one this program makes.
    if (package.navigation.m_version.StartsWith(wxT("3")))
        Log(_("This book is EPUB 3: its pages are kept as they are and may need changes to pass an EPUB 2 check."), 1);
    return true;
}
