// The build pipeline of the EPUB compiler: set-up, initial checks, the build
// log, the file search and the steps that copy project files into the book.
#include "epub/ebepubgenerator.h"

#include "epub/ebepubutils.h"
#include "model/ebgeneratedcontentinfo.h"

#include "foundation/pntextutilities.h"
#include "foundation/pnxmltext.h"
#include "foundation/quenlarkarchiveutilities.h"
#include "foundation/quenlarkfileutilities.h"
#include "foundation/wxstringtable.h"

#include <cerrno>

#include <wx/dir.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/tokenzr.h>

#include <map>
#include <set>
#include <vector>

#include <sys/stat.h>

ebEpubGenerator::ebEpubGenerator()
    : m_logLevel(2), m_stringTable(nullptr)
{
}

ebEpubGenerator::~ebEpubGenerator() = default;

void ebEpubGenerator::Init()
{
    m_logLevel = 2;
    m_stringTable = nullptr;
}

void ebEpubGenerator::Copy(const ebEpubGenerator& other)
{
    m_locations.Copy(other.m_locations, false);
    m_basicInfo.Copy(other.m_basicInfo);
    m_options.Copy(other.m_options);
    m_log = other.m_log;
    m_logLevel = other.m_logLevel;
    m_entryNames = other.m_entryNames;
    m_entrySet.clear();
    m_sourcePaths = other.m_sourcePaths;
    m_imageFiles = other.m_imageFiles;
    m_mobigenCommand = other.m_mobigenCommand;
    m_projectFile = other.m_projectFile;
}

void ebEpubGenerator::Clear()
{
    m_log.clear();
    m_entryNames.Clear();
    m_sourcePaths.Clear();
    m_imageFiles.Clear();
    m_entrySet.clear();
    m_pageLinks.clear();
}

void ebEpubGenerator::Log(const wxString& message, int level)
{
    if (level <= m_logLevel)
        m_log << message << wxT("\n");
}

bool ebEpubGenerator::GenerateEpub()
{
    return DoGenerate();
}

bool ebEpubGenerator::DoGenerate()
{
    Clear();
    return CheckOutputsSpareInputs() && InitialChecks() && GetImageFiles() && CreateMimeTypeFile() &&
           CreateContainerFile() && CreateNCXFile() && CreateCoverPageFile() && CreateTitlePageFile() &&
           CreateHTMLTOCFile() && CopyImageFiles() && CreateCSSFile() && CreateHtmlFiles() &&
           CopyOtherFiles() && CreateContentFile() && CreateEpubFile() &&
           CreateMobiPocketFile();
}

wxString ebEpubGenerator::AppendPaths(const wxString& folder, const wxString& name) const
{
    return QuenlarkFileUtilities::AppendPaths(folder, name, wxT("/"));
}

wxString ebEpubGenerator::GetContentFolder() const
{
    return AppendPaths(m_locations.m_workingFolder, wxT("OPS"));
}

wxString ebEpubGenerator::GetCoverPageFilename() const
{
    ebGeneratedContentInfo info;
    return info.m_coverPageFile;
}

wxString ebEpubGenerator::GetMobiPocketFile() const
{
    wxString mobiFile = m_locations.GetAbsoluteLocation(m_locations.m_destinationFile);
    if (QuenlarkFileUtilities::GetNameExtension(mobiFile).Lower() != wxT("mobi"))
        mobiFile = QuenlarkFileUtilities::WithoutNameExtension(mobiFile) + wxT(".mobi");
    return mobiFile;
}

bool ebEpubGenerator::CanGenerateCoverPage() const
{
    return m_options.m_generateCoverPage && !m_locations.m_coverImageFile.empty() &&
           wxFileExists(m_locations.m_coverImageFile);
}

wxString ebEpubGenerator::GetStringFromTable(const wxString& name) const
{
    if (m_stringTable)
        return m_stringTable->GetString(name);
    return name;
}

wxString ebEpubGenerator::MakeRelativeToProject(const wxString& path) const
{
    return ebMakeRelative(path, m_locations.m_projectFolder);
}

bool ebEpubGenerator::HasEntry(const wxString& entryName) const
{
    // The set follows the list; entries put in the list directly are taken
    // over on the next look-up.
    if (m_entrySet.size() != m_entryNames.GetCount()) {
        m_entrySet.clear();
        m_entrySet.insert(m_entryNames.begin(), m_entryNames.end());
    }
    return m_entrySet.count(entryName) != 0;
}

void ebEpubGenerator::AddEntry(const wxString& entryName, const wxString& sourcePath)
{
    if (HasEntry(entryName))
        return;
    m_entryNames.Add(entryName);
    m_sourcePaths.Add(sourcePath);
    m_entrySet.insert(entryName);
}

bool ebEpubGenerator::WriteGeneratedFile(const wxString& path, const wxString& text)
{
    wxLogNull quiet;
    const wxString folder = QuenlarkFileUtilities::GetFolderPart(path);
    if (!folder.empty() && !wxDirExists(folder))
        wxFileName::Mkdir(folder, 0777, wxPATH_MKDIR_FULL);
    const wxScopedCharBuffer bytes = text.utf8_str();
    errno = 0;
    // The working folder is the build's own: a link in it is replaced.
    if (!QuenlarkFileUtilities::WriteFileIfChanged(path, bytes.data(), bytes.length(), -1, pnREPLACE_LINKS)) {
        const int error = errno;
        Log(wxString::Format(_("Could not create %s."), pnPathExcerpt(path)) + wxT(" ") +
                QuenlarkFileUtilities::DescribeWriteFailure(path, error),
            0);
        return false;
    }
    return true;
}

namespace {

// A file by its identity on disk, however it is named: the device and inode
// of the file at the end of its links, or for a file not there yet, those of
// the folder it would be made in and its name there.
struct FileIdentity {
    dev_t device;
    ino_t inode;
    wxString name;   // empty for a file that is there
    bool operator<(const FileIdentity& other) const
    {
        if (device != other.device)
            return device < other.device;
        if (inode != other.inode)
            return inode < other.inode;
        return name < other.name;
    }
};

// False when the path names nothing that can be told apart (links that
// never end, a folder on the way missing): no file could be written there.
bool IdentifyFile(const wxString& path, FileIdentity& id)
{
    struct stat st;
    if (stat(path.fn_str(), &st) == 0) {
        id = FileIdentity{st.st_dev, st.st_ino, wxString()};
        return true;
    }
    const wxString end = QuenlarkFileUtilities::LinkEndOf(path);
    if (end.empty())
        return false;
    wxString folder = QuenlarkFileUtilities::GetFolderPart(end);
    if (folder.empty())
        folder = end.StartsWith(wxT("/")) ? wxT("/") : wxT(".");
    if (stat(folder.fn_str(), &st) != 0 || !S_ISDIR(st.st_mode))
        return false;
    id = FileIdentity{st.st_dev, st.st_ino, QuenlarkFileUtilities::GetNamePart(end)};
    return true;
}

// One file a build reads or writes, named for a message.
struct BuildFile {
    wxString path;
    wxString described;   // "the content file X"
    int own;              // for a file written: the file read it may replace (its own earlier product), or -1
    wxString from;        // for a page made from a text chapter: that chapter
};

// Whether two files the build writes in one place are one page made twice
// from one text chapter listed twice: the second makes what the first made.
bool OnePageMadeTwice(const BuildFile& first, const BuildFile& second)
{
    FileIdentity one, other;
    return !first.from.empty() && !second.from.empty() && IdentifyFile(first.from, one) &&
           IdentifyFile(second.from, other) && !(one < other) && !(other < one);
}

} // namespace

bool ebEpubGenerator::CheckOutputsSpareInputs(bool coverRendered, bool coverOnly)
{
    const ebFileLocations& loc = m_locations;
    // Without a project folder there are no places to compare: the initial
    // checks say why nothing is built.
    if (loc.m_projectFolder.empty() || !wxIsAbsolutePath(loc.m_projectFolder))
        return true;
    std::vector<BuildFile> inputs, outputs;
    // described: the file's role with a "%s" for its path.
    const auto add = [](std::vector<BuildFile>& files, const wxString& path, const wxString& described,
                        int own = -1) {
        if (path.empty())
            return -1;
        files.push_back(BuildFile{path, wxString::Format(described, pnPathExcerpt(path)), own, wxString()});
        return static_cast<int>(files.size()) - 1;
    };

    // What the book is made from.
    add(inputs, m_projectFile, _("the project file %s"));
    for (size_t i = 0; i < loc.m_htmlFiles.GetCount(); ++i)
        add(inputs, loc.m_htmlFiles[i].GetAbsoluteFile(loc), _("the content file %s"));
    const int sheet = add(inputs, loc.GetAbsoluteLocation(loc.m_styleSheetFile), _("the style sheet %s"));
    const int cover = add(inputs, loc.GetAbsoluteLocation(loc.m_coverImageFile), _("the cover image %s"));

    // What the build writes.
    if (coverOnly) {
        // A render outside a build writes the cover image alone.
        if (cover >= 0)
            outputs.push_back(BuildFile{inputs[cover].path, pnPathExcerpt(inputs[cover].path), cover, wxString()});
    } else {
        if (m_options.m_generateEpub)
            add(outputs, loc.GetAbsoluteLocation(loc.m_destinationFile), _("the EPUB file %s"));
        if (m_options.m_generateMobipocket && !loc.m_destinationFile.empty())
            add(outputs, GetMobiPocketFile(), _("the Mobipocket file %s"));
        if (m_options.m_generateStyleSheet && sheet >= 0)
            add(outputs, inputs[sheet].path, _("the style sheet %s that the build generates"), sheet);
        for (size_t i = 0; i < loc.m_htmlFiles.GetCount(); ++i) {
            const ebHtmlFile& file = loc.m_htmlFiles[i];
            if (file.IsHtmlFile() || !file.IsTextFile())
                continue;
            // The page's own earlier conversion is no input: it is replaced.
            const wxString page = file.GetAbsoluteHtmlFile(loc);
            const wxString text = file.GetAbsoluteFile(loc);
            outputs.push_back(BuildFile{page,
                                        wxString::Format(_("the page %s that the build makes from %s"),
                                                         pnPathExcerpt(page), pnPathExcerpt(text)),
                                        -1, text});
        }
        if (coverRendered && cover >= 0)
            add(outputs, inputs[cover].path, _("the cover image %s that the build renders from the cover design"),
                cover);
    }

    std::multimap<FileIdentity, size_t> read;
    FileIdentity id;
    for (size_t i = 0; i < inputs.size(); ++i) {
        if (IdentifyFile(inputs[i].path, id))
            read.emplace(id, i);
    }
    // Two files the build writes in one place would leave only the last:
    // the book would lack the other, and the log say both were made.
    std::map<FileIdentity, size_t> written;
    for (size_t o = 0; o < outputs.size(); ++o) {
        const BuildFile& output = outputs[o];
        if (!IdentifyFile(output.path, id))
            continue;
        const auto same = read.equal_range(id);
        for (auto it = same.first; it != same.second; ++it) {
            if (static_cast<int>(it->second) == output.own)
                continue;
            if (coverOnly) {
                Log(wxString::Format(_("Sorry, cannot save the cover image to %s: it is the same file as %s, which "
                                       "must not be replaced. Nothing was written."),
                                     output.described, inputs[it->second].described),
                    0);
                return false;
            }
            Log(wxString::Format(_("Could not build the book: %s is the same file as %s, which the build must not "
                                   "replace. Nothing was written."),
                                 output.described, inputs[it->second].described),
                0);
            return false;
        }
        const auto earlier = written.emplace(id, o);
        if (!earlier.second && !OnePageMadeTwice(outputs[earlier.first->second], output)) {
            Log(wxString::Format(_("Could not build the book: %s is the same file as %s, which the build writes "
                                   "as well. Nothing was written."),
                                 output.described, outputs[earlier.first->second].described),
                0);
            return false;
        }
    }
    return true;
}

static bool MakeFolder(const wxString& folder)
{
    wxLogNull quiet;
    if (!wxDirExists(folder))
        wxMkdir(folder, 0777);
    return wxDirExists(folder);
}

bool ebEpubGenerator::InitialChecks()
{
    ebFileLocations& loc = m_locations;
    if (loc.m_projectFolder.empty() || !wxDirExists(loc.m_projectFolder)) {
        Log(_("Missing project folder."), 0);
        return false;
    }
    if (!wxIsAbsolutePath(loc.m_projectFolder)) {
        Log(_("Project folder must be an absolute path."), 0);
        return false;
    }
    if (loc.m_workingFolder.empty()) {
        Log(_("Missing working folder."), 0);
        return false;
    }
    // Folders are compared as strings later on (to keep the working folder
    // out of the search), so both are brought to one plain spelling: no
    // "." or ".." segments, no trailing separator.
    loc.m_projectFolder = QuenlarkFileUtilities::NormalisePath(loc.m_projectFolder);
    if (!wxIsAbsolutePath(loc.m_workingFolder))
        loc.m_workingFolder = AppendPaths(loc.m_projectFolder, loc.m_workingFolder);
    loc.m_workingFolder = QuenlarkFileUtilities::NormalisePath(loc.m_workingFolder);
    if (!MakeFolder(loc.m_workingFolder)) {
        Log(_("Could not create working folder.") + wxT(" ") + QuenlarkFileUtilities::DescribeWriteFailure(loc.m_workingFolder, errno), 0);
        return false;
    }
    if (!wxIsAbsolutePath(loc.m_destinationFile))
        loc.m_destinationFile = AppendPaths(loc.m_projectFolder, loc.m_destinationFile);
    if (!loc.m_styleSheetFile.empty() && !wxIsAbsolutePath(loc.m_styleSheetFile))
        loc.m_styleSheetFile = AppendPaths(loc.m_projectFolder, loc.m_styleSheetFile);
    if (!MakeFolder(GetContentFolder())) {
        Log(_("Could not create content folder."), 0);
        return false;
    }
    // With no cover image set there is simply no cover: the location stays
    // empty rather than naming a page that does not exist.
    if (!loc.m_coverImageFile.empty() && !wxIsAbsolutePath(loc.m_coverImageFile))
        loc.m_coverImageFile = AppendPaths(loc.m_projectFolder, loc.m_coverImageFile);
    if (loc.m_htmlFiles.IsEmpty()) {
        Log(_("There are no content XHTML files."), 0);
        return false;
    }
    // A book without a title is no valid EPUB, and nothing sound stands in
    // for one; a text the package would write blank (white space, characters
    // XML cannot hold) is none.  The identifier and the language the package
    // needs as well are supplied where the book has none (GetUniqueId, which
    // ends with the title, and GetBookLanguage).
    if (pnIsBlankXmlText(m_basicInfo.GetTitle())) {
        Log(_("The book has no title: give it one in the project's properties."), 0);
        return false;
    }
    return true;
}

namespace {

// A folder by its identity on disk, whatever path (or symbolic link) leads
// to it.
struct FolderId {
    dev_t device;
    ino_t inode;
    bool operator<(const FolderId& other) const
    {
        return device != other.device ? device < other.device : inode < other.inode;
    }
};

bool GetFolderId(const wxString& folder, FolderId& id)
{
    struct stat st;
    if (folder.empty() || stat(folder.fn_str(), &st) != 0 || !S_ISDIR(st.st_mode))
        return false;
    id = FolderId{st.st_dev, st.st_ino};
    return true;
}

// Appends the matching files of the folder, then searches its subfolders.
// Hidden entries are skipped; a folder in excluded, or one already searched
// (a link back to a folder above, a second link to the same folder), is
// never entered.
void SearchFolder(wxArrayString& files, const wxString& folder, const std::set<FolderId>& excluded,
                  std::set<FolderId>& visited, const wxString& extensions)
{
    FolderId id;
    if (!GetFolderId(folder, id) || excluded.count(id) || !visited.insert(id).second)
        return;
    wxLogNull quiet;
    wxDir dir(folder);
    if (!dir.IsOpened())
        return;

    wxArrayString subfolders;
    wxString name;
    for (bool more = dir.GetFirst(&name, wxEmptyString, wxDIR_DIRS); more; more = dir.GetNext(&name)) {
        if (!name.StartsWith(wxT(".")))
            subfolders.Add(QuenlarkFileUtilities::AppendPaths(folder, name, wxT("/")));
    }
    for (bool more = dir.GetFirst(&name, wxEmptyString, wxDIR_FILES); more; more = dir.GetNext(&name)) {
        if (name.StartsWith(wxT(".")))
            continue;
        const wxString ext = QuenlarkFileUtilities::GetNameExtension(name).Lower();
        if (ext.empty())
            continue;
        if (extensions.Find(wxT(";") + ext + wxT(";")) != wxNOT_FOUND)
            files.Add(QuenlarkFileUtilities::AppendPaths(folder, name, wxT("/")));
    }
    for (const wxString& sub : subfolders)
        SearchFolder(files, sub, excluded, visited, extensions);
}

} // namespace

void ebEpubGenerator::FindBookFiles(wxArrayString& files, const wxString& extensions) const
{
    // The build writes into the working folder: neither it nor its content
    // folder is ever searched, also when the working folder is the project
    // folder itself (then only its content folder is left out).
    std::set<FolderId> excluded;
    FolderId project, id;
    GetFolderId(m_locations.m_projectFolder, project);
    if (GetFolderId(m_locations.m_workingFolder, id) &&
        !(id.device == project.device && id.inode == project.inode))
        excluded.insert(id);
    if (GetFolderId(GetContentFolder(), id))
        excluded.insert(id);
    std::set<FolderId> visited;
    SearchFolder(files, m_locations.m_projectFolder, excluded, visited, extensions);
}

bool ebEpubGenerator::GetImageFiles()
{
    FindBookFiles(m_imageFiles, wxT(";png;jpg;jpeg;tif;tiff;gif;svg;ico;bmp;"));
    return true;
}

bool ebEpubGenerator::GetFilesUnder(wxArrayString& files, const wxString& folder,
                                    const wxString& excludeFolder, const wxString& extensions)
{
    return GetFilesUnder(files, folder, folder, excludeFolder, extensions);
}

bool ebEpubGenerator::GetFilesUnder(wxArrayString& files, const wxString& topFolder,
                                    const wxString& folder, const wxString& excludeFolder,
                                    const wxString& extensions)
{
    wxString exclude = excludeFolder;
    if (!exclude.empty() && !wxIsAbsolutePath(exclude))
        exclude = QuenlarkFileUtilities::AppendPaths(topFolder, exclude, wxT("/"));
    std::set<FolderId> excluded;
    FolderId id;
    if (GetFolderId(exclude, id))
        excluded.insert(id);
    std::set<FolderId> visited;
    SearchFolder(files, folder, excluded, visited, extensions);
    return true;
}

namespace {

// Puts the bytes at the path with the permission bits, making its folder
// first.  A file that holds them already stays as it is: a rebuild rewrites
// only what changed.  The copies go into the build's working folder and, for
// the e-book import, into the project folder: neither ever writes through a
// symbolic link, so one at the path is replaced.
bool PutCopy(const std::string& bytes, int mode, const wxString& to)
{
    wxLogNull quiet;
    const wxString folder = QuenlarkFileUtilities::GetFolderPart(to);
    if (!folder.empty() && !wxDirExists(folder))
        wxFileName::Mkdir(folder, 0777, wxPATH_MKDIR_FULL);
    return QuenlarkFileUtilities::WriteFileIfChanged(to, bytes.data(), bytes.size(), mode, pnREPLACE_LINKS);
}

// Why a copy failed, as a sentence for the log: why the source could not be
// read, else why the copy could not be written (error: errno of the write).
wxString DescribeCopyProblem(const wxString& from, const wxString& to, bool read, int error)
{
    if (!read) {
        const wxString problem = ebDescribeReadProblem(from);
        return problem.empty() ? wxString::Format(_("Could not read %s."), pnPathExcerpt(from)) : problem;
    }
    return QuenlarkFileUtilities::DescribeWriteFailure(to, error);
}

// Copies a regular file with its permission bits (PutCopy); bytes keeps what
// was read.  False when it fails, with the reason in *problem when that is
// given.
bool CopyBytes(const wxString& from, const wxString& to, std::string& bytes, wxString* problem)
{
    int mode = 0;
    const bool read = ebReadWholeFile(from, bytes, &mode);
    errno = 0;
    if (read && PutCopy(bytes, mode, to))
        return true;
    if (problem)
        *problem = DescribeCopyProblem(from, to, read, errno);
    return false;
}

} // namespace

bool ebEpubGenerator::CopyFileWithDirCreation(const wxString& from, const wxString& to, wxString* problem)
{
    std::string bytes;
    return CopyBytes(from, to, bytes, problem);
}

bool ebEpubGenerator::CheckEntryName(const wxString& entryName, const wxString& source)
{
    const wxUniChar c = ebFindForbiddenNameCharacter(entryName);
    if (c == wxUniChar(0))
        return true;
    if (c == '.' && entryName.Last() == '.')
        Log(wxString::Format(_("Could not add %s to the book: an EPUB may not hold a file name that ends with \".\"."),
                             pnPathExcerpt(source)), 0);
    else if (c.GetValue() < 0x20 || c.GetValue() == 0x7F)
        Log(wxString::Format(_("Could not add %s to the book: an EPUB may not hold a file name with a control character."),
                             pnPathExcerpt(source)), 0);
    else
        Log(wxString::Format(_("Could not add %s to the book: an EPUB may not hold a file name with \"%s\" in it."),
                             pnPathExcerpt(source), wxString(c)), 0);
    return false;
}

bool ebEpubGenerator::CopyIntoContentFolder(const wxString& source, const wxString& relative, bool page)
{
    // The copy and the entry must stay inside the content folder: a path that
    // climbs out of it would be written elsewhere and name no file of the book.
    wxArrayString parts;
    if (!QuenlarkArchiveUtilities::SplitRelativePath(relative, parts) ||
        wxStringTokenize(relative, wxT("/\\"), wxTOKEN_STRTOK).Index(wxT("..")) != wxNOT_FOUND) {
        Log(wxString::Format(_("Could not copy %s: its place in the book, %s, lies outside the content folder."),
                             pnPathExcerpt(source), pnPathExcerpt(relative)), 0);
        return false;
    }
    const wxString entryName = wxT("OPS/") + relative;
    if (!CheckEntryName(entryName, source))
        return false;
    const wxString copy = AppendPaths(m_locations.m_workingFolder, entryName);
    std::string bytes;
    wxString problem;
    if (!CopyBytes(source, copy, bytes, &problem)) {
        Log(wxString::Format(_("Could not copy %s to %s."), pnPathExcerpt(source), pnPathExcerpt(copy)) + wxT(" ") +
                problem,
            0);
        return false;
    }
    if (page)
        NoteLinks(source, bytes);
    AddEntry(entryName, copy);
    return true;
}

bool ebEpubGenerator::CopyImageFiles()
{
    for (const wxString& image : m_imageFiles) {
        // An icon has no media type the package could declare, and a file in
        // the container that the package does not declare is a fault of the
        // book: icons stay out.
        if (QuenlarkFileUtilities::GetNameExtension(image).Lower() == wxT("ico"))
            continue;
        if (!CopyIntoContentFolder(image, MakeRelativeToProject(image)))
            return false;
    }
    return true;
}

bool ebEpubGenerator::CreateHtmlFiles()
{
    for (size_t i = 0; i < m_locations.m_htmlFiles.GetCount(); ++i) {
        const ebHtmlFile& file = m_locations.m_htmlFiles[i];
        const bool page = file.IsHtmlFile() || file.IsTextFile();
        const wxString source =
            page ? file.GetAbsoluteHtmlFile(m_locations) : file.GetAbsoluteFile(m_locations);
        const wxString relative =
            page ? file.GetRelativeHtmlFile(m_locations) : file.GetRelativeFile(m_locations);
        // A text chapter holds links only when its lines may hold markup.
        const bool links = file.IsHtmlFile() || (file.IsTextFile() && m_options.m_allowHtmlInText);
        if (!CopyIntoContentFolder(source, relative, links))
            return false;
    }
    return true;
}

bool ebEpubGenerator::CopyOtherFiles()
{
    wxArrayString templates;
    FindBookFiles(templates, wxT(";xpgt;"));
    for (const wxString& file : templates) {
        if (!CopyIntoContentFolder(file, MakeRelativeToProject(file)))
            return false;
    }
    // A page may link style sheets besides the project's own (an imported
    // book often has several), and they may link fonts.
    return CopyLinkedResources();
}
