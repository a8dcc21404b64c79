// Create Audio Files and the idle step of the audio batch.
#include "app/ebaudiofiles.h"

#include "app/ebapp.h"
#include "app/ebmainframe.h"
#include "foundation/pntextutilities.h"
#include "foundation/quenlarkfileutilities.h"
#include "model/ebgeneratedcontentinfo.h"
#include "preferences/ebsettings.h"
#include "project/ebdocument.h"
#include "project/ebview.h"
#include "speechgui/ebapplicationsettingsspeechpage.h"
#include "speechgui/ebgenerateaudiodialog.h"
#include "speech/wxbatchtexttomp3encoder.h"

#include <wx/filename.h>
#include <wx/msgdlg.h>

// Run joins this name to the project folder, and PrepareAudioFolder removes the resulting folder
// with its contents, so the name must not be one where the user keeps files.
const wxChar ebAUDIO_FOLDER_NAME[] = wxT("audiofiles");

namespace {

// The batch shows its progress in the main window's status bar, whichever
// main window there is when it does.
class MainFrameStatus : public wxBatchStatusDisplay {
public:
    void SetStatusText(const wxString& text, int field) override
    {
        // The window is looked up at each call and may be null; the text is then dropped.
        if (ebMainFrame* frame = GetMainFrame())
            frame->SetStatusText(text, field);
    }
};

// Run hands the batch this object's address, so it has to outlive the batch's work; being static,
// it does.
MainFrameStatus g_status;

wxString Caption()
{
    return _("Text to Audio Conversion");
}

// The audio file of a page: its bare name with ".mp3", in the audio folder.
wxString OutputFor(const wxString& page, const wxString& audioFolder)
{
    // Only the last extension is replaced and the page's folder is dropped: "text/part.1.html"
    // becomes "part.1.mp3" in the audio folder.
    wxFileName name(page);
    name.SetExt(wxT("mp3"));
    return QuenlarkFileUtilities::AppendPaths(audioFolder, name.GetFullName(), wxT("/"));
}

// Without a current view there is no log to write to, and the text is dropped.
void Log(ebMainFrame& frame, const wxString& text)
{
    if (ebView* view = frame.GetCurrentView())
        view->Log(text);
}

} // namespace

// The four arrays run in parallel, so a job is copied or left out in all of them together.
// Selections {1, 0, 1} over three jobs leave the first and third; a job beyond the end of the
// selections is left out. The tags are copied as they are, so those two keep tracks 1 and 3 of 3.
void ebAudioJobs::Keep(const wxArrayInt& selections)
{
    ebAudioJobs kept;
    for (size_t i = 0; i < GetCount() && i < selections.GetCount(); ++i) {
        if (selections[i] != 1)
            continue;
        kept.m_inputFiles.Add(m_inputFiles[i]);
        kept.m_outputFiles.Add(m_outputFiles[i]);
        kept.m_titles.Add(m_titles[i]);
        kept.m_tags.Add(m_tags[i]);
    }
    *this = kept;
}

// Returns the first obstacle found, ready to show to the user, or an empty string when the batch
// may go ahead. The program locations are only tested for being filled in, not for leading to a
// program, and LAME matters only when MP3 output is on.
wxString ebAudioFiles::CheckPrerequisites(const ebDocument& document, const ebSettings& settings)
{
    if (settings.m_speechCommandLocation.empty())
        return _("Please install eSpeak and set the executable path in Speech preferences.");
    if (settings.m_generateMP3 && settings.m_lameCommandLocation.empty())
        return _("To generate MP3, please install LAME and set the executable path in MP3 preferences.");
    if (document.m_fileLocations.m_htmlFiles.GetCount() == 0)
        return _("Cannot generate audio if there are no HTML files in this project.");
    const ebFileLocations& locations = document.m_fileLocations;
    // The existence of the working folder stands for an earlier compilation; what it contains is
    // not examined.
    if (!wxDirExists(locations.GetAbsoluteLocation(locations.m_workingFolder)))
        return _("Please compile the ePub file first.");
    return wxString();
}

// Builds the jobs for the whole project; the user's choice is applied afterwards by Keep, which
// relies on the order made here.
ebAudioJobs ebAudioFiles::BuildJobs(const ebDocument& document, const wxString& audioFolder)
{
    ebAudioJobs jobs;
    const ebFileLocations& locations = document.m_fileLocations;
    const wxString author = document.m_basicInfo.GetAuthor();
    // One job a page, its tracks numbered in order.
    auto addJob = [&](const wxString& page, const wxString& listTitle, const wxString& tagTitle,
                      const wxString& comment) {
        wxID3Info tags;
        tags.m_title = tagTitle;
        tags.m_artist = author;
        tags.m_comment = comment;
        tags.m_genre = wxT("Speech");
        // Taken before this job is added to the arrays: the first job sees a count of 0 and
        // becomes track 1.
        tags.m_track = static_cast<int>(jobs.GetCount()) + 1;
        jobs.m_inputFiles.Add(page);
        jobs.m_outputFiles.Add(OutputFor(page, audioFolder));
        jobs.m_titles.Add(listTitle);
        jobs.m_tags.Add(tags);
    };
    // The generated title page is not among the project's HTML files, so it gets its own job,
    // placed first so that it takes track 1. The list shows the words "Title Page" while the tag
    // carries the book's title.
    if (document.m_epubOptions.m_generateTitlePage) {
        const wxString ops = QuenlarkFileUtilities::AppendPaths(
            locations.GetAbsoluteLocation(locations.m_workingFolder), wxT("OPS"), wxT("/"));
        addJob(QuenlarkFileUtilities::AppendPaths(ops, ebGeneratedContentInfo().m_titlePageFile, wxT("/")),
               _("Title Page"), document.m_basicInfo.GetTitle(), document.m_basicInfo.GetDescription());
    }
    // Track numbers follow the jobs made, not this index, so a file of another kind that is
    // skipped leaves no gap.
    for (size_t i = 0; i < locations.m_htmlFiles.GetCount(); ++i) {
        const ebHtmlFile& file = locations.m_htmlFiles[i];
        // A text file is spoken from the HTML page the compiler made of it.
        if (file.IsHtmlFile() || file.IsTextFile())
            addJob(file.GetAbsoluteHtmlFile(locations), file.m_tocTitle, file.m_tocTitle, wxString());
    }
    // The total is known only once every job exists: a title page and three pages give all four
    // tags a track count of 4.
    for (size_t i = 0; i < jobs.m_tags.GetCount(); ++i)
        jobs.m_tags[i].m_trackCount = static_cast<int>(jobs.GetCount());
    return jobs;
}

bool ebAudioFiles::PrepareAudioFolder(const wxString& audioFolder)
{
    // MissingFiles judges by existence alone, so a file left from an earlier run would pass for a
    // new one; the old folder therefore goes before the new one is made.
    QuenlarkFileUtilities::RemoveDirRecursively(audioFolder);
    QuenlarkFileUtilities::MkDirRecursively(audioFolder);
    // The result comes from looking at the disk afterwards. DirExists follows symbolic links, so
    // the second test turns down a link that leads to a folder.
    return wxFileName::DirExists(audioFolder)
        && !wxFileName::Exists(audioFolder, wxFILE_EXISTS_SYMLINK | wxFILE_EXISTS_NO_FOLLOW);
}

void ebAudioFiles::ConfigureBatch(wxBatchTextToMP3Encoder& batch, const ebSettings& settings)
{
    ebApplicationSettingsSpeechPage::ApplySettings(settings, batch.m_espeak);
    // The batch gets a pointer to the application's table, not a copy, so the table must stay
    // alive while the batch can speak.
    batch.m_espeak.m_pronunciationTable = &wxGetApp().m_pronunciationTable;
    // Text files are spoken from their compiled HTML pages too.
    batch.m_speakFlags = wxESPEAK_MARKUP | wxESPEAK_BLANK_TITLE_LINES;
    batch.m_mp3Encoder.m_program = settings.m_lameCommandLocation;
    batch.m_mp3Encoder.m_bitRate = settings.m_mp3BitRate;
    batch.m_verbosity = settings.m_verbosity;
}

// The batch's mode decides which file each job should have left, MP3 or WAV. An existing file
// counts as generated whatever its size or content. The names come back without their folders.
wxArrayString ebAudioFiles::MissingFiles(const wxBatchTextToMP3Encoder& batch)
{
    const bool mp3 = (batch.m_mode & wxBATCH_ENCODE_MP3) != 0;
    wxArrayString missing;
    for (size_t i = 0; i < batch.GetJobCount(); ++i) {
        const wxString expected = mp3 ? batch.GetMp3File(i) : batch.GetWavFile(i);
        if (!wxFileExists(expected))
            missing.Add(pnPathExcerpt(wxFileNameFromPath(expected)));
    }
    return missing;
}

// The form for the log, with one missing file to a line and advice at the end;
// SummariseFinishedBatch gives the same result in one line.
wxString ebAudioFiles::DescribeFinishedBatch(const wxBatchTextToMP3Encoder& batch)
{
    const wxArrayString missing = MissingFiles(batch);
    if (missing.empty())
        return _("Audio generation has completed successfully.");
    wxString text = _("The following files were not generated:");
    for (const wxString& name : missing)
        text += wxT("\n") + name;
    text += wxT("\n");
    text += _("Perhaps an application was using one of the files, or there was a problem with your LAME "
              "installation.");
    return text;
}

wxString ebAudioFiles::SummariseFinishedBatch(const wxBatchTextToMP3Encoder& batch)
{
    const wxArrayString missing = MissingFiles(batch);
    if (missing.empty())
        return _("Audio generation has completed successfully.");
    // The status bar has room for a single line, so the names follow the colon, separated by
    // commas: ": one.mp3, two.mp3".
    wxString text = _("The following files were not generated:");
    for (size_t i = 0; i < missing.GetCount(); ++i)
        text += (i == 0 ? wxT(" ") : wxT(", ")) + missing[i];
    return text;
}

// One command both starts and stops the batch: while it is busy the call only offers to stop it,
// otherwise it checks, asks which pages to speak and starts. After Start returns, the work is
// carried on by Pump.
void ebAudioFiles::Run(ebMainFrame& frame)
{
    ebDocument* document = frame.GetCurrentDocument();
    if (!document)
        return;
    ebApp& app = wxGetApp();
    wxBatchTextToMP3Encoder& batch = app.m_batchEncoder;
    if (batch.IsBusy()) {
        // The batch goes on while the question is open and may finish
        // meanwhile: then there is nothing left to stop.
        if (wxMessageBox(_("Really stop encoding?"), Caption(), wxYES_NO | wxICON_QUESTION, &frame) == wxYES)
            Stop(frame);
        return;
    }

    const ebSettings& settings = app.m_settings;
    const wxString missing = CheckPrerequisites(*document, settings);
    if (!missing.empty()) {
        wxMessageBox(missing, Caption(), wxOK | wxICON_INFORMATION, &frame);
        return;
    }

    const wxString audioFolder =
        QuenlarkFileUtilities::AppendPaths(document->m_fileLocations.m_projectFolder, ebAUDIO_FOLDER_NAME, wxT("/"));
    ConfigureBatch(batch, settings);
    // The dialog lists these titles in job order, which is what lets Keep match its selections to
    // the jobs by index.
    ebAudioJobs jobs = BuildJobs(*document, audioFolder);

    ebGenerateAudioDialog dialog(app.GetPreferencesHost(), &app.GetPreferencesPages(), jobs.m_titles, &frame,
                                 ID_GENERATEAUDIODIALOG, _("Generate Audio Files"), wxDefaultPosition,
                                 wxSize(400, 300), ebGENERATE_AUDIO_DIALOG_STYLE);
    if (dialog.ShowModal() != wxID_OK)
        return;
    jobs.Keep(dialog.m_selections);

    // Only now, with the user's go-ahead, do the earlier run's files go.
    PrepareAudioFolder(audioFolder);
    batch.SetData(jobs.m_inputFiles, jobs.m_outputFiles, jobs.m_tags);
    batch.m_statusFrame = &g_status;
    // Progress goes to the same status bar field that Stop and Pump write, so their closing text
    // replaces it.
    batch.m_statusField = 1;

    wxString log;
    // Without the MP3 flag the batch is to leave WAV files, and MissingFiles then looks for those.
    // Messages from Start are logged whether or not it succeeded, ahead of the general hints
    // below.
    const bool started = batch.Start(app.m_settings.m_generateMP3 ? wxBATCH_ENCODE_MP3 : 0, &log);
    if (!log.empty())
        Log(frame, log);
    if (!started) {
        wxMessageBox(_("Sorry, could not start encoding."), Caption(), wxOK | wxICON_INFORMATION, &frame);
        if (ebView* view = frame.GetCurrentView()) {
            view->Log(_("Reasons why audio generation might have failed include:"));
            view->Log(_("    - Incorrect eSpeak and/or LAME installation. Check they are on your system."));
            view->Log(_("    - Wrong eSpeak and/or LAME program locations in the preferences. Give the full "
                        "path of each program."));
            view->Log(_("See the manual for more information on where to obtain eSpeak and LAME."));
        }
    }
}

void ebAudioFiles::Stop(ebMainFrame& frame)
{
    wxBatchTextToMP3Encoder& batch = wxGetApp().m_batchEncoder;
    // The batch may have ended by itself while the question was open; nothing is then stopped or
    // reported.
    if (!batch.IsBusy())
        return;
    batch.Stop();
    const wxString stopped = _("Encoding stopped manually.");
    frame.SetStatusText(stopped, 1);
    Log(frame, stopped);
}

// Does one step of the batch and returns, so it has to be called again and again until the batch
// is no longer busy.
void ebAudioFiles::Pump(ebMainFrame& frame)
{
    wxBatchTextToMP3Encoder& batch = wxGetApp().m_batchEncoder;
    if (!batch.IsBusy())
        return;
    wxString log;
    bool finished = false;
    batch.Process(&log, &finished);
    if (!log.empty())
        Log(frame, log);
    // The step's own messages are already logged, so the result comes last. Both reports read the
    // job list and mode from the batch, which must still hold them at this point.
    if (finished) {
        Log(frame, DescribeFinishedBatch(batch));
        // The last file's progress would otherwise stay in the status bar.
        frame.SetStatusText(SummariseFinishedBatch(batch), 1);
    }
}
