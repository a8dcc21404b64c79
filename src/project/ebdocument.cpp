// The project document: new projects, the project file, safe saving, the
// build and the cover image.
#include "project/ebdocument.h"

#include "epub/ebepubgenerator.h"
#include "epub/ebepubutils.h"
#include "foundation/pnimagetype.h"
#include "foundation/pntextutilities.h"
#include "foundation/quenlarkfileutilities.h"
#include "foundation/wxdatainputstreamex.h"
#include "foundation/wxvarianthandler.h"
#include "preferences/ebsettings.h"
#include "project/ebdoctemplate.h"
#include "project/ebnewprojectwizard.h"
#include "project/ebprojecthost.h"
#include "project/ebview.h"
#include "project/wxencodingenumerator.h"
#include "widgets/wxfilesaveproblemdialog.h"

#include <wx/bitmap.h>
#include <wx/dir.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/msgdlg.h>
#include <wx/mstream.h>
#include <wx/quantize.h>
#include <wx/strconv.h>
#include <wx/utils.h>
#include <wx/wfstream.h>

#include <cerrno>
#include <cstdlib>
#include <functional>
#include <memory>
#include <set>
#include <utility>

#include <sys/stat.h>

const wxChar ebPROJECT_FILE_SIGNATURE[] = wxT("ebookproject-utf8");
const wxChar ebDEFAULT_COVER_IMAGE_FILE[] = wxT("CoverDesign.jpg");
const wxChar ebDEFAULT_STYLE_SHEET_FILE[] = wxT("style.css");

wxObject* ebGetProjectLoadedHint()
{
    // The views only test the hint; it is never dereferenced.
    return reinterpret_cast<wxObject*>(static_cast<wxUIntPtr>(1));
}

wxIMPLEMENT_DYNAMIC_CLASS(ebDocument, wxDocument);

namespace {

// The buffer a project file is read through.
const size_t kReadBufferSize = 64 * 1024;

wxString ToText(const wxVariant& value)
{
    return gvVariantText(value);
}

// Gives the field the record's text.  Swapped in: the toolkit's string has
// no move, and assigning would copy a text of megabytes once more.
void SetText(wxString& field, const wxVariant& value)
{
    wxString text = gvVariantText(value);
    field.swap(text);
}

// The element's own display name, as the program shows it, whatever the file
// calls it.
wxString ElementDisplayName(const ebElementRecord& entry)
{
    static const ebBasicInfo defaults;
    return wxGetTranslation((defaults.*entry.member).m_displayName);
}

// A folder named through the links that lead to a project file, spelt the
// plain way ("/home/desk/../books" as "/home/books") so that the project
// records the same folder whichever road reached it.  Where a folder on the
// way is itself a link, ".." leads out of the folder it stands for, not out
// of the link's own: when the plain spelling names another folder than the
// kernel finds, or none, the folder's real path is taken.
wxString PlainFolder(const wxString& folder)
{
    const wxString absolute =
        QuenlarkFileUtilities::IsAbsolutePath(folder) ? folder : wxGetCwd() + wxT("/") + folder;
    const wxString plain = QuenlarkFileUtilities::NormalisePath(absolute);

    struct stat spelt, named;
    if (stat(absolute.fn_str(), &spelt) != 0)
        return plain;   // no folder there (yet): nothing tells the roads apart
    if (stat(plain.fn_str(), &named) == 0 && named.st_dev == spelt.st_dev && named.st_ino == spelt.st_ino)
        return plain;
    const std::unique_ptr<char, decltype(&free)> real(realpath(absolute.fn_str(), nullptr), &free);
    const wxString resolved = real ? wxString(real.get(), *wxConvFileName) : wxString();
    return resolved.empty() ? absolute : resolved;
}

// The folder the project file at the path lives in: the file's folder, or
// for a symbolic link (or a chain of them) the folder of the file at the end
// of the links, where the project's relative paths lead and where saving
// writes (SaveTargetOf).  A link on the desktop to a project kept elsewhere
// so opens, builds and saves that project in its own folder.  The project
// folder on opening and saving, and the folder the file's relative records
// are read and written against, are this one.  Links that never end give
// the path's own folder: reading the file then says why it cannot.
wxString FolderOf(const wxString& path)
{
    const wxString file = QuenlarkFileUtilities::SaveTargetOf(path);
    if (file.empty() || file == path)
        return wxPathOnly(path);
    return PlainFolder(wxPathOnly(file));
}

int TextFlags(const ebEpubOptions& options)
{
    int flags = 0;
    if (options.m_titleFromFirstLine)
        flags |= ebTEXT_TITLE_FROM_FIRST_LINE;
    if (options.m_allowHtmlInText)
        flags |= ebTEXT_ALLOW_HTML;
    return flags;
}

// The message for a project file that cannot be read, naming the file, with
// the reason when there is one.
wxString CannotOpenMessage(const wxString& path, const wxString& reason)
{
    wxString message = _("Sorry, cannot open this project file.") + wxT("\n\n") + pnPathExcerpt(path);
    if (!reason.empty())
        message += wxT("\n\n") + reason;
    return message;
}

wxString LongAppName(ebProjectContext& context)
{
    wxString name = context.GetSettings().m_longAppName;
    return name.empty() ? wxString(wxT("Quenlark Pimbrel")) : name;
}


} // namespace

ebDocument::ebDocument() : m_keywordProvider(&m_basicInfo), m_autoGenerateCover(false) {}

ebDocument::ebDocument(const ebProjectHost& host) : ebDocument()
{
    m_host = &host;
}

ebDocument::~ebDocument() = default;

const ebProjectHost& ebDocument::GetHost() const
{
    if (const auto* made = dynamic_cast<const ebDocTemplate*>(GetDocumentTemplate()))
        return made->GetHost();
    return m_host ? *m_host : ebMissingProjectHost("A project document");
}

ebProjectWindow& ebDocument::GetWindow() const
{
    if (ebView* view = wxDynamicCast(GetFirstView(), ebView))
        return view->GetWindow();
    return GetHost().Window();
}

void ebDocument::Copy(const ebDocument& other, bool skipContentFiles)
{
    if (&other == this)
        return;
    m_basicInfo.Copy(other.m_basicInfo);
    m_fileLocations.Copy(other.m_fileLocations, skipContentFiles);
    m_epubOptions.Copy(other.m_epubOptions);
    m_coverDesign.Copy(other.m_coverDesign);
    m_autoGenerateCover = other.m_autoGenerateCover;
}

bool ebDocument::OnCreate(const wxString& path, long flags)
{
    const bool ok = wxDocument::OnCreate(path, flags);
    // A new document reaches its views once the wizard has filled it.
    if (ok && flags != wxDOC_NEW)
        UpdateAllViews(nullptr, nullptr);
    return ok;
}

cdCoverDesign ebDocument::MakeDefaultCoverDesign()
{
    cdGraphicObject background;
    background.Init();
    background.m_name = cdBACKGROUND_OBJECT_NAME;
    background.m_x = 0;
    background.m_y = 0;
    background.m_width = 600;
    background.m_height = 800;
    background.m_locked = true;
    background.m_style.m_backgroundStyle = cdBACKGROUND_COLOUR;
    background.m_style.m_borderMode = cdBORDER_SINGLE;
    background.m_style.m_firstBorder.m_width = 2;

    cdCoverDesign design;
    design.m_objects.Add(background);
    return design;
}

bool ebDocument::OnNewDocument()
{
    if (!wxDocument::OnNewDocument())
        return false;
    m_coverDesign.Copy(MakeDefaultCoverDesign());

    ebNewProjectWizard wizard(this, GetHost().Dialogue().GetParentWindow(), ID_NEWPROJECTWIZARD,
                              wxDefaultPosition);
    if (!wizard.Run())
        return false;
    FinishNewProject(wizard.IsNewCoverDesignChosen(), wizard.m_importExistingEbook);
    return true;
}

void ebDocument::FinishNewProject(bool newCoverDesign, bool importedFromEbook)
{
    m_loaded = true;
    ebFileLocations& loc = m_fileLocations;
    // A project from scratch names a folder nothing has made yet; the cover
    // image and the project file are written into it below.
    if (!loc.m_projectFolder.empty() && !wxDirExists(loc.m_projectFolder)) {
        wxLogNull quiet;
        QuenlarkFileUtilities::MkDirRecursively(loc.m_projectFolder);
    }
    gvEnsureExtension(loc.m_destinationFile, wxT("epub"));
    loc.m_destinationFile = QuenlarkFileUtilities::MakeRelative(loc.m_destinationFile, loc.m_projectFolder);
    loc.m_styleSheetFile = QuenlarkFileUtilities::MakeRelative(loc.m_styleSheetFile, loc.m_projectFolder);

    // The project file is named after the e-book; a destination outside the
    // project folder is absolute, so the project then lies beside the e-book.
    wxString projectFile = loc.m_destinationFile;
    QuenlarkFileUtilities::EnsureExtension(projectFile, wxT("ebkproj"));
    if (!QuenlarkFileUtilities::IsAbsolutePath(projectFile))
        projectFile = loc.m_projectFolder + wxT("/") + projectFile;
    // Named before the cover is rendered, so that an image that is the
    // project file through a link is not written over it.
    SetFilename(projectFile, false);

    if (newCoverDesign) {
        loc.m_coverImageFile = ebDEFAULT_COVER_IMAGE_FILE;
        m_autoGenerateCover = true;
        RegenerateCoverDesign();
    }
    loc.m_coverImageFile = QuenlarkFileUtilities::MakeRelative(loc.m_coverImageFile, loc.m_projectFolder);

    if (loc.m_styleSheetFile.empty() && !importedFromEbook) {
        loc.m_styleSheetFile = ebDEFAULT_STYLE_SHEET_FILE;
        m_epubOptions.m_generateStyleSheet = true;
    }

    // The content files and the project itself are named as they are once
    // the project is opened again: the files relative to the project folder,
    // the project by its file's name.  A project file outside the project
    // folder (beside an e-book elsewhere) makes its own folder the project
    // folder when it is saved: its files then keep their whole paths.
    if (QuenlarkFileUtilities::NormalisePath(FolderOf(projectFile))
        == QuenlarkFileUtilities::NormalisePath(loc.m_projectFolder)) {
        for (size_t i = 0; i < loc.m_htmlFiles.GetCount(); ++i) {
            wxString& location = loc.m_htmlFiles[i].m_location;
            location = QuenlarkFileUtilities::MakeRelative(location, loc.m_projectFolder);
        }
    }
    SetTitle(wxEmptyString);
    // A project file of that name may hold another project: it is replaced
    // only when the user says so.  Otherwise the new project stays unsaved,
    // and its first Save asks where to put it.
    const bool replaceAllowed =
        !wxFileExists(projectFile) ||
        GetHost().Dialogue().Ask(wxString::Format(_("The project file %s already exists.\nDo you want to replace it?"),
                                                  pnPathExcerpt(projectFile)),
                                 _("New Project"), wxYES_NO | wxNO_DEFAULT | wxICON_QUESTION);
    // Until the project is on disk it exists only here: closing must then
    // ask to save it, as for any other unsaved change.
    if (!replaceAllowed || !OnSaveDocument(projectFile))
        Modify(true);
    UpdateAllViews(nullptr, ebGetProjectLoadedHint());
}

// ---------------------------------------------------------------------------
// Build, cover image and text conversion

void ebDocument::SetUpGenerator(ebEpubGenerator& generator)
{
    ebProjectContext& context = GetHost().Context();
    const ebSettings& settings = context.GetSettings();
    m_epubOptions.m_compressionLevel = settings.m_compressionLevel;
    generator.Init();
    generator.m_basicInfo = m_basicInfo;
    generator.m_locations = m_fileLocations;
    generator.m_options = m_epubOptions;
    generator.m_mobigenCommand = settings.m_mobigenCommand;
    generator.m_logLevel = settings.m_verbosity;
    generator.m_stringTable = context.GetStringTable();
    generator.m_projectFile = GetFilename();
}

bool ebDocument::CheckBuildOutputs(wxString& log, bool rendersCover)
{
    ebEpubGenerator generator;
    SetUpGenerator(generator);
    // The image is rendered where RegenerateCoverDesign puts it.
    if (rendersCover && generator.m_locations.m_coverImageFile.empty())
        generator.m_locations.m_coverImageFile = ebDEFAULT_COVER_IMAGE_FILE;
    if (generator.CheckOutputsSpareInputs(rendersCover))
        return true;
    log += generator.m_log;
    if (!log.empty())
        log += wxT("\n");
    log += _("*** Compilation failed.");
    return false;
}

bool ebDocument::Build(wxString& log)
{
    ebEpubGenerator generator;
    SetUpGenerator(generator);
    std::unique_ptr<wxMBConv> conv = wxEncodingEnumerator::CreateConverter(m_epubOptions.m_importEncoding);
    const int flags = TextFlags(m_epubOptions);

    if (!generator.ConvertTextFilesToHTML(flags, *conv)) {
        log += generator.m_log;
        if (!log.empty())
            log += wxT("\n");
        log += _("*** Compilation failed.");
        return false;
    }

    const bool ok = generator.GenerateEpub();
    if (!generator.m_log.empty())
        log += generator.m_log + wxT("\n");
    if (!ok)
        log += _("*** Compilation failed.");
    return ok;
}

bool ebDocument::RegenerateCoverDesign()
{
    if (m_fileLocations.m_coverImageFile.empty())
        m_fileLocations.m_coverImageFile = ebDEFAULT_COVER_IMAGE_FILE;
    // Written plainly ("images/../cover.jpg" is "cover.jpg"), so that only
    // folders on the way are made and the messages name the file the user
    // will find.
    const wxString path = QuenlarkFileUtilities::NormalisePath(
        QuenlarkFileUtilities::MakeAbsolute(m_fileLocations.m_coverImageFile, m_fileLocations.m_projectFolder));

    const int type = pnDetermineImageType(path);
    if (type == pnIMAGE_TYPE_NONE) {
        // Whatever follows the last "." of a path may be no extension at all
        // (a folder's dots, a long name cut anywhere): the file is named.
        GetHost().Dialogue().Report(
            wxString::Format(_("Sorry, cannot save the cover image to %s: the name has no picture extension.\n"
                               "Specify a PNG, JPEG, or GIF file."),
                             pnPathExcerpt(path)),
            _("Cover Design Generation"), wxOK | wxICON_INFORMATION);
        return false;
    }

    // Through a link the image may be a chapter, the style sheet or the
    // project file: the build's own comparison, with the rendered image as
    // the one file written, keeps it from replacing one of them.
    {
        ebEpubGenerator generator;
        generator.Init();
        generator.m_locations = m_fileLocations;
        generator.m_locations.m_coverImageFile = path;
        generator.m_projectFile = GetFilename();
        if (!generator.CheckOutputsSpareInputs(true, true)) {
            GetHost().Dialogue().Report(generator.m_log.Strip(wxString::trailing), _("Cover Design Generation"),
                                        wxOK | wxICON_INFORMATION);
            return false;
        }
    }

    const bool showOutlines = m_coverDesign.m_showOutlines;
    m_coverDesign.m_showOutlines = false;
    wxBitmap bitmap = m_coverDesign.CreateDesign(&m_keywordProvider, m_coverDesign.GetBackgroundSize());
    m_coverDesign.m_showOutlines = showOutlines;

    // No picture: the image file on disk (if any) is not the current design.
    if (!bitmap.IsOk())
        return false;

    wxImage image = bitmap.ConvertToImage();
    // A GIF holds at most 256 colours, in a palette the toolkit's writer
    // does not make itself.
    if (type == pnIMAGE_TYPE_GIF && image.IsOk()) {
        wxImage reduced;
        if (wxQuantize::Quantize(image, reduced, 256, nullptr, wxQUANTIZE_FILL_DESTINATION_IMAGE))
            image = reduced;
    }
    image.SetOption(wxIMAGE_OPTION_QUALITY, 90);
    wxMemoryOutputStream encoded;
    bool saved;
    int error = 0;
    {
        wxLogNull quiet;   // the message below says it for the user
        saved = image.IsOk() && image.SaveFile(encoded, static_cast<wxBitmapType>(type));
        // The user named the image's place: a folder it needs inside the
        // project folder is made.  One outside it is left to the user.
        const wxString folder = QuenlarkFileUtilities::GetFolderPart(path);
        if (saved && !wxDirExists(folder) && IsInsideProjectFolder(folder))
            QuenlarkFileUtilities::MkDirRecursively(folder);
        // The image is replaced whole or not at all; an unchanged one is
        // left as it is.  Through a symbolic link the file it leads to is
        // the image, and the link stays.
        errno = 0;
        saved = saved && QuenlarkFileUtilities::WriteFileIfChanged(
                             path, encoded.GetOutputStreamBuffer()->GetBufferStart(), encoded.GetLength());
        error = errno;
    }
    if (!saved) {
        wxString message = wxString::Format(_("Sorry, cannot save the cover image to %s."), pnPathExcerpt(path));
        if (encoded.GetLength() > 0)
            message = wxString::Format(_("Sorry, cannot save the cover image to %s: %s."), pnPathExcerpt(path),
                                       QuenlarkFileUtilities::DescribeWriteProblem(path, error));
        GetHost().Dialogue().Report(message, _("Cover Design Generation"), wxOK | wxICON_INFORMATION);
        return false;
    }
    return true;
}

bool ebDocument::IsInsideProjectFolder(const wxString& path) const
{
    const wxString& projectFolder = m_fileLocations.m_projectFolder;
    if (projectFolder.empty() || !wxDirExists(projectFolder))
        return false;
    const wxString folder = QuenlarkFileUtilities::NormalisePath(projectFolder);
    const wxString normal = QuenlarkFileUtilities::NormalisePath(path);
    return normal.length() > folder.length() && normal.StartsWith(folder) &&
           (folder.EndsWith(wxT("/")) || normal[folder.length()] == '/');
}

namespace {

wxString PageBeside(const wxString& textFile)
{
    wxString htmlFile = textFile;
    QuenlarkFileUtilities::StripExtension(htmlFile);
    return htmlFile + wxT(".html");
}

// Whether the pages that earlier conversions left where converted text would
// go may be replaced: the user is asked once for all of them.
bool MayReplacePages(pnDialogueHost& dialogue, const wxArrayString& textFiles, const wxArrayString& pages)
{
    if (pages.IsEmpty())
        return true;
    wxString question;
    if (pages.GetCount() == 1)
        question = wxString::Format(_("%s already exists.\nDo you want to replace it with a new conversion of %s?"),
                                    pnPathExcerpt(pages[0]), pnPathExcerpt(textFiles[0]));
    else
        question = wxString::Format(_("%lu HTML files already exist beside the text files to convert, such as %s.\nDo you want to replace them with new conversions of their text files?"),
                                    static_cast<unsigned long>(pages.GetCount()), pnPathExcerpt(pages[0]));
    return dialogue.Ask(question, _("Text File Conversion"), wxYES_NO | wxICON_QUESTION);
}

} // namespace

bool ebDocument::ConvertTextFilesToHTML(const wxArrayString& textFiles, wxArrayString& htmlFiles)
{
    wxLogNull quiet;
    // A page already beside its text file stands for the text as it is,
    // unless an earlier conversion made it and the user agrees to replace it
    // (one question for all such pages).  A page of the author's own is
    // never replaced.
    std::set<wxString> kept;
    wxArrayString convertedTexts, convertedPages;
    for (const wxString& textFile : textFiles) {
        const wxString htmlFile = PageBeside(textFile);
        if (!wxFileExists(textFile) || !wxFileExists(htmlFile))
            continue;
        if (ebEpubGenerator::IsReplaceableTextPage(htmlFile)) {
            convertedTexts.Add(textFile);
            convertedPages.Add(htmlFile);
        } else {
            kept.insert(htmlFile);
        }
    }
    if (!MayReplacePages(GetHost().Dialogue(), convertedTexts, convertedPages))
        kept.insert(convertedPages.begin(), convertedPages.end());

    // One converter for every file, as the build uses.
    std::unique_ptr<wxMBConv> conv = wxEncodingEnumerator::CreateConverter(m_epubOptions.m_importEncoding);
    for (const wxString& textFile : textFiles) {
        if (!wxFileExists(textFile))
            continue;
        const wxString htmlFile = PageBeside(textFile);
        if (kept.count(htmlFile)) {
            htmlFiles.Add(htmlFile);
            continue;
        }

        wxString title, reason;
        if (!ebEpubGenerator::ConvertFromTextToHTML(textFile, htmlFile, title, m_fileLocations.m_styleSheetFile,
                                                    TextFlags(m_epubOptions), *conv, &reason)) {
            GetHost().Dialogue().Report(
                wxString::Format(_("Sorry, could not convert %s."), pnPathExcerpt(textFile)) + wxT("\n\n") + reason,
                wxMessageBoxCaptionStr, wxOK | wxCENTRE);
            return false;
        }
        htmlFiles.Add(htmlFile);
    }
    return true;
}

bool ebDocument::ConvertTextFilesToHTML(const wxString& folder, wxArrayString& files, bool listOnly)
{
    wxArrayString found;
    {
        wxLogNull quiet;
        wxDir dir;
        if (!wxDirExists(folder) || !dir.Open(folder)) {
            GetHost().Dialogue().Report(wxString::Format(_("Sorry, could not open %s."), pnPathExcerpt(folder)),
                                      _("Text File Conversion"), wxOK | wxICON_INFORMATION);
            return false;
        }
        wxString name;
        for (bool more = dir.GetFirst(&name, wxT("*.txt"), wxDIR_FILES); more; more = dir.GetNext(&name))
            found.Add(folder + wxT("/") + name);
    }
    if (listOnly) {
        WX_APPEND_ARRAY(files, found);
        return true;
    }
    return ConvertTextFilesToHTML(found, files);
}

// ---------------------------------------------------------------------------
// Opening and saving

bool ebDocument::OnOpenDocument(const wxString& path)
{
    const wxString caption = LongAppName(GetHost().Context());
    // Opening a pipe would leave the program waiting for a writer, and a
    // folder has no project in it: whatever road names the path, the reason
    // is given before anything is read.
    const wxString problem = ebDescribeReadProblem(path);
    if (!problem.empty()) {
        GetHost().Dialogue().Report(CannotOpenMessage(path, problem), caption, wxOK | wxICON_EXCLAMATION);
        return false;
    }
    {
        wxLogNull quiet;
        wxFileInputStream file(path);
        if (!file.IsOk()) {
            GetHost().Dialogue().Report(CannotOpenMessage(path, wxString()), caption, wxOK | wxICON_EXCLAMATION);
            return false;
        }
        wxDataInputStreamEx data(file, wxConvAuto());
        wxString signature;
        double version = 0;
        if (!pnReadString(data, signature) || signature != ebPROJECT_FILE_SIGNATURE
            || !pnReadExtended(data, version)) {
            GetHost().Dialogue().Report(
                _("Sorry, this is not a valid Pimbrel project file.") + wxT("\n\n") + pnPathExcerpt(path), caption,
                wxOK | wxICON_EXCLAMATION);
            return false;
        }
        if (version > ebPROJECT_FILE_VERSION) {
            const wxString question = wxString::Format(
                _("The project file %s was created in a more recent version of the program and may not load correctly.\n\nContinue anyway?"),
                pnPathExcerpt(path));
            if (!GetHost().Dialogue().Ask(question, caption, wxYES_NO | wxICON_EXCLAMATION))
                return false;
        }
    }

    {
        wxLogNull quiet;
        wxFileInputStream file(path);
        // A buffer of the toolkit's default size (1 KiB) would read a text
        // of megabytes in thousands of calls.
        wxBufferedInputStream buffered(file, kReadBufferSize);
        if (!Read(buffered)) {
            // What could be read is not the project: opened, and saved
            // later, it would take the place of the whole one.
            const wxString reason =
                m_designOverBound
                    ? wxString::Format(_("The file is damaged: its cover design has more than %s objects, the most "
                                         "a cover design may hold."),
                                       pnGroupedCount(cdMAX_DESIGN_OBJECTS))
                    : _("The file is damaged: part of it is missing or cannot be read.");
            GetHost().Dialogue().Report(CannotOpenMessage(path, reason), caption, wxOK | wxICON_EXCLAMATION);
            return false;
        }
    }
    for (const wxString& place : m_mendedTexts)
        GetWindow().AppendToLog(wxString::Format(
            _("Mended %s in the project file %s: each byte that is not UTF-8 now reads as the replacement "
              "character (U+FFFD)."),
            place, pnPathExcerpt(path)));
    for (const wxString& line : ebDescribeRecordTally(m_tally, ebRecordSource::ProjectFile, path))
        GetWindow().AppendToLog(line);

    m_fileLocations.m_projectFolder = FolderOf(path);
    SetDocumentSaved(true);
    m_loaded = true;
    UpdateAllViews(nullptr, ebGetProjectLoadedHint());
    return true;
}

bool ebDocument::OnSaveDocument(const wxString& path)
{
    GetWindow().CommitPendingEdits();
    m_fileLocations.m_projectFolder = FolderOf(path);

    // Where the project was last written, if anywhere: a save that writes it
    // somewhere new puts that file in the recent files, as Save As does.
    const wxString savedAt = GetDocumentSaved() ? GetFilename() : wxString();
    wxString working = path;
    bool written = false;
    for (;;) {
        bool saved;
        int error;
        {
            wxBusyCursor busy;
            errno = 0;
            saved = DoSaveDocument(working, true);
            error = errno;
        }
        if (saved) {
            written = true;
            break;
        }

        wxFileSaveProblemDialog dialog(_("Pimbrel"), _("Pimbrel project files (*.ebkproj)|*.ebkproj"), working,
                                       GetHost().Dialogue().GetParentWindow(), ID_FILESAVEPROBLEMDIALOG,
                                       _("File Saving Problem"),
                                       wxDefaultPosition, wxSize(400, 300),
                                       wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER | wxTAB_TRAVERSAL);
        // The file written (through links, the one they lead to) and why.
        dialog.SetProblem(QuenlarkFileUtilities::DescribeSaveFailure(working, error));
        dialog.ShowModal();
        const int option = dialog.GetOption();
        const wxString newFileName = dialog.GetNewFileName();
        dialog.Destroy();

        if (option == ID_SAVEPROBLEM_CONTINUE)
            break;
        if (option == ID_SAVEPROBLEM_CANCEL)
            return false;
        if (option == ID_SAVEPROBLEM_NEWLOCATION) {
            working = newFileName;
            SetFilename(working, false);
        }
        // Try again, and anything else, repeats the attempt.
    }

    if (written && working != savedAt) {
        if (wxDocManager* manager = GetDocumentManager())
            manager->AddFileToHistory(working);
    }
    SetDocumentSaved(true);
    Modify(false);
    // Desktops recognise project files by their name and content (see the
    // shared-mime-info description shipped with the program), so the file
    // needs no type stamp of its own here.
    return true;
}

bool ebDocument::OnSaveModified()
{
    if (!GetWindow().CommitPendingEditsBeforeClose())
        return false;
    return wxDocument::OnSaveModified();
}

bool ebDocument::DoSaveDocument(const wxString& path, bool keepBackup)
{
    // The toolkit's Save As gives the document its new name only once the
    // file is written: meanwhile Write takes the file's folder from here.
    struct Writing {
        wxString& held;
        Writing(wxString& field, const wxString& file) : held(field) { held = file; }
        ~Writing() { held.clear(); }
    } writing(m_fileBeingWritten, path);
    // The file-saving problem dialog of OnSaveDocument is the one question a
    // failed save asks, naming the project file.
    return QuenlarkFileUtilities::SafeSave(
        path, [this](wxOutputStream& out) { return Write(out) && out.IsOk(); }, keepBackup,
        GetHost().Dialogue().GetParentWindow(), pnASK_NOTHING);
}

// ---------------------------------------------------------------------------
// The project file

bool ebDocument::WriteAttributeValue(const wxVariant& variant, wxOutputStream& stream, wxDataOutputStream& data)
{
    return gvWriteAttributeValue(variant, stream, data);
}

bool ebDocument::WriteAttributeEnd(wxOutputStream& stream, wxDataOutputStream& data)
{
    return gvWriteAttributeEnd(stream, data);
}

bool ebDocument::ReadAttributeValue(wxVariant& variant, wxInputStream& stream, wxDataInputStreamEx& data)
{
    variant = wxVariant();
    variant.SetName(wxEmptyString);
    switch (gvReadRecord(variant, stream, data)) {
    case gvRecordRead::Record:
        return true;
    case gvRecordRead::End:
        return false;
    case gvRecordRead::Failed:
        break;
    }
    return Refuse();
}

bool ebDocument::DoWriteElement(ebElement& element, const wxString& flatName, wxOutputStream& stream,
                                wxDataOutputStream& data)
{
    const ebRecordRule* rule = ebFindRecordRule(flatName);
    if (!rule || rule->record != ebRecord::ElementFlat)
        return false;
    gvWriteAttributeValue(wxString(), ebElementRecordName(rule->element, true), stream, data);
    return WriteElement(element, stream, data);
}

bool ebDocument::WriteElement(ebElement& element, wxOutputStream& stream, wxDataOutputStream& data)
{
    auto put = [&stream, &data](const auto& value, ebRecord record) {
        gvWriteAttributeValue(value, ebRecordName(record), stream, data);
    };
    put(element.m_xmlName, ebRecord::ElementName);
    put(element.m_displayName, ebRecord::ElementDisplayName);
    put(static_cast<long>(element.m_instances.GetCount()), ebRecord::ElementInstanceCount);
    WriteAttributeEnd(stream, data);

    for (size_t i = 0; i < element.m_instances.GetCount(); ++i) {
        const rkProperties& attributes = element.m_instances[i].m_attributes;
        put(static_cast<long>(attributes.GetCount()), ebRecord::InstanceAttributeCount);
        WriteAttributeEnd(stream, data);
        for (const rkProperty* attribute : attributes) {
            // The count above promises one record per attribute: a value of a
            // type the record stream cannot carry goes as its text, which is
            // how every attribute is read back anyway.
            if (!WriteAttributeValue(attribute->m_value, stream, data))
                gvWriteAttributeValue(ToText(attribute->m_value), attribute->GetName(), stream, data);
        }
    }
    return true;
}

bool ebDocument::Write(wxOutputStream& stream)
{
    wxDataOutputStream data(stream, wxConvUTF8);
    pnWriteString(data, ebPROJECT_FILE_SIGNATURE);
    pnWriteExtended(data, ebPROJECT_FILE_VERSION);
    // Each record under its name in the file's grammar.
    auto put = [&stream, &data](const auto& value, ebRecord record) {
        gvWriteAttributeValue(value, ebRecordName(record), stream, data);
    };

    put(ebPROJECT_APPLICATION_VERSION, ebRecord::ApplicationVersion);
    for (int i = 0; i < ebPROJECT_FILE_ELEMENTS; ++i)
        DoWriteElement(m_basicInfo.*ebElementRecordAt(i).member, ebElementRecordName(i, false), stream, data);

    const ebEpubOptions& o = m_epubOptions;
    put(o.m_generateTitlePage, ebRecord::GenerateTitlePage);
    put(o.m_generateGuide, ebRecord::GenerateGuide);
    put(o.m_generateContentsPage, ebRecord::GenerateToc);
    put(o.m_generateCoverPage, ebRecord::GenerateCoverPage);
    put(o.m_generateStyleSheet, ebRecord::GenerateCss);
    put(o.m_expandCoverImage, ebRecord::ExpandCoverImage);
    put(o.m_allowHtmlInText, ebRecord::AllowHtmlInText);
    put(o.m_titleFromFirstLine, ebRecord::TitleFromFirstLine);
    put(o.m_importEncoding, ebRecord::ImportEncoding);
    put(o.m_generateEpub, ebRecord::GenerateEpub);
    put(o.m_generateMobipocket, ebRecord::GenerateMobipocket);
    put(static_cast<long>(o.m_firstLineIndent), ebRecord::FirstLineIndent);
    put(static_cast<long>(o.m_paragraphSpacing), ebRecord::ParagraphSpacing);

    const ebFileLocations& loc = m_fileLocations;
    const wxString fileFolder = FolderOf(m_fileBeingWritten.empty() ? GetFilename() : m_fileBeingWritten);
    put(QuenlarkFileUtilities::MakeRelative(loc.m_projectFolder, fileFolder), ebRecord::ProjectFolder);
    put(QuenlarkFileUtilities::MakeRelative(loc.m_workingFolder, loc.m_projectFolder), ebRecord::WorkingFolder);
    put(QuenlarkFileUtilities::MakeRelative(loc.m_destinationFile, loc.m_projectFolder), ebRecord::DestinationFile);
    put(QuenlarkFileUtilities::MakeRelative(loc.m_styleSheetFile, loc.m_projectFolder), ebRecord::CssFile);
    put(QuenlarkFileUtilities::MakeRelative(loc.m_coverImageFile, loc.m_projectFolder), ebRecord::CoverImageFile);
    put(m_autoGenerateCover, ebRecord::AutoGenerateCover);

    put(static_cast<long>(loc.m_htmlFiles.GetCount()), ebRecord::ContentFileCount);
    for (size_t i = 0; i < loc.m_htmlFiles.GetCount(); ++i) {
        const ebHtmlFile& file = loc.m_htmlFiles[i];
        put(QuenlarkFileUtilities::MakeRelative(file.m_location, fileFolder), ebRecord::ContentLocation);
        put(file.m_guideType, ebRecord::ContentGuideType);
        put(file.m_tocTitle, ebRecord::ContentTocTitle);
        put(file.m_showInToc, ebRecord::ContentShowInToc);
        put(static_cast<long>(file.m_level), ebRecord::ContentLevel);
        WriteAttributeEnd(stream, data);
    }

    WriteAttributeEnd(stream, data);
    m_coverDesign.Write(stream, data, false);
    return true;
}

bool ebDocument::Read(wxInputStream& stream)
{
    // Texts are read as UTF-8, mended where they are not.
    wxDataInputStreamEx data(stream, pnMendingUTF8());
    m_readFailed = false;
    m_designOverBound = false;
    m_mendedTexts.Clear();
    m_tally.Clear();
    wxString signature;
    double version = 0;
    if (!pnReadString(data, signature) || !pnReadExtended(data, version))
        return false;

    const wxString fileFolder = FolderOf(GetFilename());
    ebEpubOptions& o = m_epubOptions;
    ebFileLocations& loc = m_fileLocations;
    // The mended bytes before the record being read: where a text was
    // mended is named for the Log, each place once.
    size_t mended = 0;
    auto noteMended = [this, &data, &mended](const wxString& place) {
        if (pnMendedBytes(data) != mended && m_mendedTexts.Index(place) == wxNOT_FOUND)
            m_mendedTexts.Add(place);
    };
    const wxString settings = _("the project's settings");

    ebRecordList body(ebRecordPlace::Body, &m_tally);
    // Until the end record, or until a record inside a group failed.
    const bool bodyRead = body.ReadRecords(
        [&](wxVariant& record) {
            mended = pnMendedBytes(data);
            return NextRecord(record, stream, data);
        },
        [&](const ebRecordRule& rule, const wxVariant& record) {
            switch (rule.record) {
            case ebRecord::ElementGroup:
            case ebRecord::ElementFlat: {
                const ebElementRecord& entry = ebElementRecordAt(rule.element);
                ebElement& element = m_basicInfo.*entry.member;
                if (!DoReadElement(element, rule, record, stream, data))
                    return ebValueRead::Damaged;
                // The group ends in its last instance's attributes, counted.
                if (rule.record == ebRecord::ElementGroup && !element.m_instances.IsEmpty())
                    body.AfterAttributes();
                noteMended(wxString::Format(_("the %s element"), ElementDisplayName(entry)));
                return ebValueRead::Taken;
            }
            case ebRecord::GenerateTitlePage:
                return ebTakeFlag(record, o.m_generateTitlePage);
            case ebRecord::GenerateGuide:
                return ebTakeFlag(record, o.m_generateGuide);
            case ebRecord::GenerateToc:
                return ebTakeFlag(record, o.m_generateContentsPage);
            case ebRecord::GenerateCoverPage:
                return ebTakeFlag(record, o.m_generateCoverPage);
            case ebRecord::GenerateCss:
                return ebTakeFlag(record, o.m_generateStyleSheet);
            case ebRecord::ExpandCoverImage:
                return ebTakeFlag(record, o.m_expandCoverImage);
            case ebRecord::AllowHtmlInText:
                return ebTakeFlag(record, o.m_allowHtmlInText);
            case ebRecord::TitleFromFirstLine:
                return ebTakeFlag(record, o.m_titleFromFirstLine);
            case ebRecord::ImportEncoding:
                SetText(o.m_importEncoding, record);
                noteMended(settings);
                return ebValueRead::Taken;
            case ebRecord::GenerateEpub:
                return ebTakeFlag(record, o.m_generateEpub);
            case ebRecord::GenerateMobipocket:
                return ebTakeFlag(record, o.m_generateMobipocket);
            case ebRecord::FirstLineIndent:
                return ebTakeNumber(record, o.m_firstLineIndent);
            case ebRecord::ParagraphSpacing:
                return ebTakeNumber(record, o.m_paragraphSpacing);
            case ebRecord::ProjectFolder:
                loc.m_projectFolder = QuenlarkFileUtilities::MakeAbsolute(ToText(record), fileFolder);
                noteMended(settings);
                return ebValueRead::Taken;
            case ebRecord::WorkingFolder:
                SetText(loc.m_workingFolder, record);
                noteMended(settings);
                return ebValueRead::Taken;
            case ebRecord::DestinationFile:
                SetText(loc.m_destinationFile, record);
                noteMended(settings);
                return ebValueRead::Taken;
            case ebRecord::CssFile:
                SetText(loc.m_styleSheetFile, record);
                noteMended(settings);
                return ebValueRead::Taken;
            case ebRecord::CoverImageFile:
                SetText(loc.m_coverImageFile, record);
                noteMended(settings);
                return ebValueRead::Taken;
            case ebRecord::AutoGenerateCover:
                return ebTakeFlag(record, m_autoGenerateCover);
            case ebRecord::ContentFileCount: {
                const ebValueRead count = ReadContentFiles(record, stream, data);
                noteMended(_("the list of content files"));
                return count;
            }
            default:
                // The application version: any version is accepted.
                return ebValueRead::Taken;
            }
        });
    if (!bodyRead)
        return Refuse();

    // The body's end record has been met: the design record follows, whole,
    // and ends the file.  Objects after it are ones its count left out.
    mended = pnMendedBytes(data);
    const cdDesignRead design = m_coverDesign.ReadRecord(stream, data, &m_tally);
    m_designOverBound = design == cdDesignRead::TooManyObjects;
    // A text stopped at a zero byte, which the writer never writes, has a
    // count that ran on over the records after it.
    if (design != cdDesignRead::Read || !gvIsStreamAtEnd(stream) || pnCutTexts(data) != 0)
        return Refuse();
    noteMended(_("the cover design"));
    return true;
}

gvRecordRead ebDocument::NextRecord(wxVariant& record, wxInputStream& stream, wxDataInputStreamEx& data)
{
    record = wxVariant();
    const gvRecordRead read = gvReadRecord(record, stream, data);
    if (read == gvRecordRead::Failed)
        Refuse();
    return read;
}

bool ebDocument::ReadGroup(ebRecordList& list, wxInputStream& stream, wxDataInputStreamEx& data,
                           const std::function<ebValueRead(const ebRecordRule&, const wxVariant&)>& take)
{
    if (!list.ReadRecords([&](wxVariant& record) { return NextRecord(record, stream, data); }, take))
        return Refuse();
    return true;
}

ebValueRead ebDocument::ReadContentFiles(const wxVariant& countRecord, wxInputStream& stream,
                                         wxDataInputStreamEx& data)
{
    ebFileLocations& loc = m_fileLocations;
    loc.m_htmlFiles.Clear();
    long count = 0;
    const ebValueRead counted = ebTakeCount(countRecord, count);
    if (counted == ebValueRead::Damaged)
        return counted;
    // Each file takes at least its end record, so a count beyond the data
    // fails where the data ends.
    for (long i = 0; i < count; ++i) {
        // Read into its place in the list, not copied there.
        auto file = std::make_unique<ebHtmlFile>();
        file->Init();
        ebRecordList group(ebRecordPlace::ContentFile, &m_tally);
        const bool read = ReadGroup(group, stream, data, [&file](const ebRecordRule& rule, const wxVariant& field) {
            switch (rule.record) {
            case ebRecord::ContentLocation:
                SetText(file->m_location, field);
                return ebValueRead::Taken;
            case ebRecord::ContentGuideType:
                SetText(file->m_guideType, field);
                return ebValueRead::Taken;
            case ebRecord::ContentTocTitle:
                SetText(file->m_tocTitle, field);
                return ebValueRead::Taken;
            case ebRecord::ContentShowInToc:
                return ebTakeFlag(field, file->m_showInToc);
            case ebRecord::ContentLevel:
                return ebTakeNumber(field, file->m_level);
            default:
                // The grammar places no other record here.
                return ebValueRead::Damaged;
            }
        });
        loc.m_htmlFiles.Add(std::move(file));
        if (!read)
            return ebValueRead::Damaged;
    }
    return counted;
}

bool ebDocument::Refuse()
{
    m_readFailed = true;
    return false;
}

bool ebDocument::DoReadElement(ebElement& element, const ebRecordRule& rule, const wxVariant& value,
                               wxInputStream& stream, wxDataInputStreamEx& data)
{
    element.InitializeInstances();
    const ebElementRecord& entry = ebElementRecordAt(rule.element);
    if (rule.record == ebRecord::ElementFlat) {
        if (entry.scheme)
            entry.scheme(element, false);
        if (value.GetType() == wxT("string")) {
            // Shared, not copied, as an instance's attributes are.
            wxVariant* slot = element.GetDefaultValueVariant();
            const wxString slotName = slot->GetName();
            *slot = value;
            slot->SetName(slotName);
        } else {
            element.SetDefaultValue(ToText(value));
        }
        return true;
    }
    if (!ReadElement(element, stream, data))
        return false;
    if (entry.scheme)
        entry.scheme(element, true);
    return true;
}

bool ebDocument::ReadElement(ebElement& element, wxInputStream& stream, wxDataInputStreamEx& data)
{
    element.m_instances.Clear();

    long instanceCount = 0;
    ebRecordList head(ebRecordPlace::ElementHead, &m_tally);
    const bool headRead = ReadGroup(head, stream, data, [&element, &instanceCount](const ebRecordRule& rule,
                                                                                  const wxVariant& field) {
        switch (rule.record) {
        case ebRecord::ElementName:
            SetText(element.m_xmlName, field);
            return ebValueRead::Taken;
        case ebRecord::ElementDisplayName:
            SetText(element.m_displayName, field);
            return ebValueRead::Taken;
        case ebRecord::ElementInstanceCount:
            return ebTakeCount(field, instanceCount);
        default:
            // The grammar places no other record here.
            return ebValueRead::Damaged;
        }
    });
    if (!headRead)
        return false;

    // Every instance and attribute takes at least one record, so counts
    // beyond the data fail where the data ends.
    ebRecordList attributes(ebRecordPlace::Attributes, &m_tally);
    wxVariant record;
    for (long i = 0; i < instanceCount; ++i) {
        // Read into its place in the element, not copied there.
        auto instance = std::make_unique<ebElementInstance>();
        long attributeCount = 0;
        ebRecordList instanceHead(ebRecordPlace::InstanceHead, &m_tally);
        if (i > 0)
            instanceHead.AfterAttributes();
        const bool instanceHeadRead =
            ReadGroup(instanceHead, stream, data, [&attributeCount](const ebRecordRule& rule, const wxVariant& count) {
                return rule.record == ebRecord::InstanceAttributeCount ? ebTakeCount(count, attributeCount)
                                                                       : ebValueRead::Damaged;
            });
        if (!instanceHeadRead)
            return false;
        for (long a = 0; a < attributeCount; ++a) {
            // Counted, not closed: an end record here means the count runs on
            // past the instance's attributes.
            if (!ReadAttributeValue(record, stream, data))
                return Refuse();
            // Among attributes a record is read or shows the file damaged.
            const ebRecordRule* rule = nullptr;
            if (attributes.Meet(record.GetName(), rule) != ebRecordVerdict::Read)
                return Refuse();
            // A name met twice in one instance: the writer gives each once.
            const size_t before = instance->m_attributes.GetCount();
            // A text keeps the record's value, which it shares rather than
            // copies (a title may run to megabytes); another value is
            // stored as its text.
            wxVariant* attribute = instance->FindOrCreateAttribute(record.GetName());
            if (instance->m_attributes.GetCount() == before)
                return Refuse();
            if (record.GetType() == wxT("string"))
                *attribute = record;
            else
                *attribute = wxVariant(ToText(record), record.GetName());
        }
        element.m_instances.Add(std::move(instance));
    }
    return true;
}
