// Create Audio Files from the main window: its prerequisite messages, the
// "audiofiles" folder (emptied only after OK, never through a link), a whole
// run with stand-ins for eSpeak and LAME, stopping a run, and one real run
// with eSpeak NG and LAME.
#include "mainwindowfixture.h"

#include "app/ebaudiofiles.h"
#include "guiactions.h"
#include "project/ebview.h"
#include "speechgui/ebgenerateaudiodialog.h"
#include "speech/wxbatchtexttomp3encoder.h"
#include "speechtestsupport.h"

#include <gtest/gtest.h>
#include <wx/checklst.h>
#include <wx/dir.h>
#include <wx/msgdlg.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>

#include <sys/stat.h>
#include <unistd.h>

namespace {

using testutil::Utf8;

const char kCaption[] = "Text to Audio Conversion";

std::string After(const speechtest::Call& call, const std::string& option)
{
    for (size_t i = 0; i + 1 < call.args.size(); ++i) {
        if (call.args[i] == option)
            return call.args[i + 1];
    }
    return std::string();
}

std::vector<std::string> FolderContents(const wxString& folder)
{
    std::vector<std::string> names;
    wxDir dir(folder);
    wxString name;
    for (bool more = dir.IsOpened() && dir.GetFirst(&name); more; more = dir.GetNext(&name))
        names.push_back(Utf8(name));
    std::sort(names.begin(), names.end());
    return names;
}

class AudioFiles : public apptest::MainWindowRun {
protected:
    AudioFiles()
    {
        m_audio = m_book + wxT("/audiofiles");
        m_log = m_home.File(wxT("calls.log"));
        wxMkdir(m_home.File(wxT("bin")));
    }

    wxString LogText() const { return Frame()->m_mainPanel->m_logCtrl->GetValue(); }

    // The sample compiled and an audio run started on it, with a speech
    // stand-in that hangs until it is stopped.
    void StartHangingRunOnTheSample()
    {
        ASSERT_TRUE(Start({}));
        ASSERT_TRUE(OpenSample());
        Command(ID_COMPILE);
        UseStandIns(true);
        AnswerGenerateDialog(nullptr);
        Command(ID_TEXT_TO_MP3);
        ASSERT_TRUE(m_app.m_batchEncoder.IsBusy());
    }

    // Stand-ins for both programs, named in the settings.  The speech
    // stand-in may hang until it is killed, or take a while over each file.
    void UseStandIns(bool hangingSpeech = false, const char* speechDelay = nullptr)
    {
        speechtest::FakeOptions speech;
        speech.hang = hangingSpeech;
        speech.delay = speechDelay;
        UseStandIns(speech, speechtest::FakeOptions());
    }
    void UseStandIns(speechtest::FakeOptions speech, speechtest::FakeOptions lame)
    {
        speech.log = m_log;
        m_app.m_settings.m_speechCommandLocation =
            speechtest::WriteFake(m_home.File(wxT("bin")), wxT("espeak"), speechtest::Fake::Espeak, speech);
        lame.log = m_log;
        m_app.m_settings.m_lameCommandLocation =
            speechtest::WriteFake(m_home.File(wxT("bin")), wxT("lame"), speechtest::Fake::Lame, lame);
    }

    // The next generate-audio dialog runs for real; the titles it lists are
    // kept, the items at the positions in clear are unticked, then OK (or
    // Cancel without ok).
    void AnswerGenerateDialog(std::vector<std::string>* titles, std::vector<unsigned> clear = {}, bool ok = true)
    {
        m_answerer.Then([titles, clear, ok](wxDialog* dialog) {
            auto* generate = wxDynamicCast(dialog, ebGenerateAudioDialog);
            if (!generate) {
                ADD_FAILURE() << "expected the generate-audio dialog";
                return int(wxID_CANCEL);
            }
            testutil::WhenModal(generate, [generate, titles, clear, ok] {
                EXPECT_EQ("Generate Audio Files", Utf8(generate->GetTitle()));
                if (titles) {
                    for (unsigned i = 0; i < generate->m_fileList->GetCount(); ++i)
                        titles->push_back(Utf8(generate->m_fileList->GetString(i)));
                }
                for (unsigned i : clear)
                    generate->m_fileList->Check(i, false);
                testutil::Click(generate, ok ? wxID_OK : wxID_CANCEL);
            });
            return int(wxID_NONE);
        });
    }

    bool RunUntilFinished(int timeoutMs)
    {
        return testutil::PumpUntil([this] { return !m_app.m_batchEncoder.IsBusy(); }, timeoutMs);
    }

    wxString m_audio;
    wxString m_log;
};

} // namespace

TEST_F(AudioFiles, MissingPrerequisitesAreSaidAndTouchNothing)
{
    ASSERT_TRUE(Start({}));
    ebDocument* doc = OpenSample();
    ASSERT_TRUE(doc);
    wxMkdir(m_audio);
    ASSERT_TRUE(testutil::WriteBytes(m_audio + wxT("/earlier.mp3"), "ID3"));

    struct Row {
        const char* speech;
        bool mp3;
        const char* lame;
        bool contentFiles;
        const char* message;
    };
    const Row rows[] = {
        {"", true, "lame", true, "Please install eSpeak and set the executable path in Speech preferences."},
        {"espeak", true, "", true,
         "To generate MP3, please install LAME and set the executable path in MP3 preferences."},
        {"espeak", false, "", false, "Cannot generate audio if there are no HTML files in this project."},
        {"espeak", false, "", true, "Please compile the ePub file first."},
    };
    const ebHtmlFileArray files = doc->m_fileLocations.m_htmlFiles;
    for (const Row& row : rows) {
        m_app.m_settings.m_speechCommandLocation = wxString::FromUTF8(row.speech);
        m_app.m_settings.m_generateMP3 = row.mp3;
        m_app.m_settings.m_lameCommandLocation = wxString::FromUTF8(row.lame);
        doc->m_fileLocations.m_htmlFiles = files;
        if (!row.contentFiles)
            doc->m_fileLocations.m_htmlFiles.Clear();
        m_answerer.AnswerMessage(wxID_OK);
        Command(ID_TEXT_TO_MP3);
        ASSERT_FALSE(m_answerer.Messages().empty());
        EXPECT_EQ(row.message, Utf8(m_answerer.Messages().back()));
        EXPECT_EQ((std::vector<std::string>{"earlier.mp3"}), FolderContents(m_audio)) << row.message;
    }
    EXPECT_FALSE(m_app.m_batchEncoder.IsBusy());
}

TEST_F(AudioFiles, CancelInTheDialogLeavesTheEarlierFiles)
{
    ASSERT_TRUE(Start({}));
    ASSERT_TRUE(OpenSample());
    Command(ID_COMPILE);
    UseStandIns();
    wxMkdir(m_audio);
    ASSERT_TRUE(testutil::WriteBytes(m_audio + wxT("/earlier.mp3"), "ID3"));
    AnswerGenerateDialog(nullptr, {}, false);
    Command(ID_TEXT_TO_MP3);
    EXPECT_EQ((std::vector<std::string>{"earlier.mp3"}), FolderContents(m_audio));
    EXPECT_FALSE(m_app.m_batchEncoder.IsBusy());
    EXPECT_TRUE(speechtest::ReadCalls(m_log).empty());
}

TEST_F(AudioFiles, AWholeRunWithStandInsMakesOneMp3PerSection)
{
    ASSERT_TRUE(Start({}));
    ebDocument* doc = OpenSample();
    ASSERT_TRUE(doc);
    // A style sheet among the content files has nothing to say.
    doc->m_fileLocations.m_htmlFiles.Insert(ebHtmlFile(wxT("style.css")), 2);
    Command(ID_COMPILE);
    ASSERT_TRUE(wxFileExists(m_book + wxT("/build/OPS/TitlePage.html"))) << Utf8(LogText());
    UseStandIns();
    m_app.m_settings.m_mp3BitRate = 48;

    // "audiofiles" is a link to a folder elsewhere: the link goes, what it
    // points to stays.
    const wxString elsewhere = m_home.File(wxT("elsewhere"));
    wxMkdir(elsewhere);
    ASSERT_TRUE(testutil::WriteBytes(elsewhere + wxT("/keep.txt"), "keep"));
    ASSERT_EQ(0, symlink(elsewhere.fn_str(), m_audio.fn_str()));

    std::vector<std::string> titles;
    AnswerGenerateDialog(&titles);
    Command(ID_TEXT_TO_MP3);
    ASSERT_TRUE(RunUntilFinished(30000));
    testutil::Pump();

    EXPECT_EQ((std::vector<std::string>{"Title Page", "The Keeper's Ledger", "A Light Where None Should Be",
                                        "The Harbour Master", "What the Water Kept"}),
              titles);
    EXPECT_EQ((std::vector<std::string>{"keep.txt"}), FolderContents(elsewhere));
    struct stat info;
    ASSERT_EQ(0, lstat(m_audio.fn_str(), &info));
    EXPECT_TRUE(S_ISDIR(info.st_mode));
    // Each WAV file went once its MP3 file was there.
    EXPECT_EQ((std::vector<std::string>{"TitlePage.mp3", "chapter1.mp3", "chapter2.mp3", "chapter3.mp3",
                                        "chapter4.mp3"}),
              FolderContents(m_audio));

    const auto calls = speechtest::ReadCalls(m_log);
    ASSERT_EQ(10u, calls.size());
    const char* const names[] = {"TitlePage", "chapter1", "chapter2", "chapter3", "chapter4"};
    const char* const tagTitles[] = {"The Lamp on Carrick Head", "The Keeper's Ledger",
                                     "A Light Where None Should Be", "The Harbour Master", "What the Water Kept"};
    for (size_t job = 0; job < 5; ++job) {
        const speechtest::Call& speak = calls[2 * job];
        const speechtest::Call& encode = calls[2 * job + 1];
        const std::string wav = Utf8(m_audio) + "/" + names[job] + ".wav";
        ASSERT_EQ("espeak", speak.program);
        EXPECT_EQ(wav, After(speak, "-w"));
        ASSERT_EQ("lame", encode.program);
        EXPECT_EQ("48", After(encode, "-b"));
        EXPECT_EQ(tagTitles[job], After(encode, "--tt"));
        EXPECT_EQ("Ada Penhallow", After(encode, "--ta"));
        EXPECT_EQ("Speech", After(encode, "--tg"));
        EXPECT_EQ(std::to_string(job + 1) + "/5", After(encode, "--tn"));
        ASSERT_GE(encode.args.size(), 2u);
        EXPECT_EQ(wav, encode.args[encode.args.size() - 2]);
        EXPECT_EQ(Utf8(m_audio) + "/" + names[job] + ".mp3", encode.args.back());
    }
    // Only the title page carries the book's description.
    EXPECT_NE("", After(calls[1], "--tc"));
    EXPECT_EQ("", After(calls[3], "--tc"));

    const std::string log = Utf8(LogText());
    EXPECT_NE(std::string::npos, log.find("Finished encoding files.")) << log;
    EXPECT_NE(std::string::npos, log.find("Audio generation has completed successfully.")) << log;
    // The last file's progress gives way to the outcome.
    EXPECT_EQ("Audio generation has completed successfully.", Utf8(Frame()->GetStatusBar()->GetStatusText(1)));
}

TEST_F(AudioFiles, SectionsLeftUntickedAreNotMadeAndMissingFilesAreListed)
{
    ASSERT_TRUE(Start({}));
    ASSERT_TRUE(OpenSample());
    Command(ID_COMPILE);
    UseStandIns();
    m_app.m_settings.m_generateMP3 = false;
    // This LAME is never needed: WAV files only.
    m_app.m_settings.m_lameCommandLocation.clear();
    AnswerGenerateDialog(nullptr, {0, 2, 3});
    Command(ID_TEXT_TO_MP3);
    ASSERT_TRUE(RunUntilFinished(30000));
    testutil::Pump();
    EXPECT_EQ((std::vector<std::string>{"chapter1.wav", "chapter4.wav"}), FolderContents(m_audio));
    EXPECT_NE(std::string::npos, Utf8(LogText()).find("Audio generation has completed successfully."));

    // A WAV file that does not appear is named in the report.
    m_app.m_settings.m_speechCommandLocation = wxT("/bin/true");
    AnswerGenerateDialog(nullptr, {1, 2, 3, 4});
    Command(ID_TEXT_TO_MP3);
    ASSERT_TRUE(RunUntilFinished(30000));
    testutil::Pump();
    EXPECT_NE(std::string::npos,
              Utf8(LogText()).find("The following files were not generated:\nTitlePage.wav\nPerhaps an application "
                                   "was using one of the files, or there was a problem with your LAME installation."))
        << Utf8(LogText());
    EXPECT_EQ("The following files were not generated: TitlePage.wav",
              Utf8(Frame()->GetStatusBar()->GetStatusText(1)));
}

TEST_F(AudioFiles, StopAsksFirstThenEndsTheRun)
{
    ASSERT_NO_FATAL_FAILURE(StartHangingRunOnTheSample());

    m_answerer.AnswerMessage(wxID_NO);
    Command(ID_TEXT_TO_MP3);
    EXPECT_TRUE(m_app.m_batchEncoder.IsBusy());
    m_answerer.AnswerMessage(wxID_YES);
    Command(ID_TEXT_TO_MP3);
    ASSERT_EQ(2u, m_answerer.Messages().size());
    EXPECT_EQ("Really stop encoding?", Utf8(m_answerer.Messages()[0]));
    ASSERT_TRUE(RunUntilFinished(10000));
    testutil::Pump();
    EXPECT_EQ("Encoding stopped manually.", Utf8(Frame()->GetStatusBar()->GetStatusText(1)));
    const std::string log = Utf8(LogText());
    EXPECT_NE(std::string::npos, log.find("Encoding stopped manually.")) << log;
    EXPECT_EQ(std::string::npos, log.find("Audio generation has completed successfully.")) << log;
    (void)kCaption;
}

// Closing the window while a batch runs asks first, with the project still
// open: No leaves project, window and batch as they were, and the batch's
// lines and final report still reach the Log page.
TEST_F(AudioFiles, ClosingWhileEncodingAsksBeforeTheProjectCloses)
{
    ASSERT_TRUE(Start({}));
    ebDocument* doc = OpenSample();
    ASSERT_TRUE(doc);
    Command(ID_COMPILE);
    UseStandIns(false, "1");
    m_app.m_settings.m_generateMP3 = false;
    AnswerGenerateDialog(nullptr, {0, 2, 3, 4});
    Command(ID_TEXT_TO_MP3);
    ASSERT_TRUE(m_app.m_batchEncoder.IsBusy());
    const wxString title = Frame()->GetTitle();
    const wxString log = LogText();

    m_answerer.AnswerMessage(wxID_NO);
    Frame()->Close();
    testutil::Pump();
    ASSERT_EQ(1u, m_answerer.Messages().size());
    EXPECT_EQ("Still encoding - really quit?", Utf8(m_answerer.Messages()[0]));
    ASSERT_NE(nullptr, GetMainFrame());
    EXPECT_EQ(doc, Frame()->GetCurrentDocument());
    EXPECT_NE(nullptr, Frame()->GetCurrentView());
    EXPECT_EQ(Utf8(title), Utf8(Frame()->GetTitle()));
    EXPECT_EQ(0u, LogText().find(log));
    EXPECT_TRUE(m_app.m_batchEncoder.IsBusy());

    ASSERT_TRUE(RunUntilFinished(30000));
    testutil::Pump();
    EXPECT_EQ((std::vector<std::string>{"chapter1.wav"}), FolderContents(m_audio));
    EXPECT_NE(std::string::npos, Utf8(LogText()).find("Audio generation has completed successfully."))
        << Utf8(LogText());
}

// The batch goes on while "Really stop encoding?" is open and may finish
// meanwhile: Yes then has nothing to stop and says nothing of a stop.
TEST_F(AudioFiles, AStopAgreedToAfterTheBatchFinishedSaysNothing)
{
    ASSERT_TRUE(Start({}));
    ASSERT_TRUE(OpenSample());
    Command(ID_COMPILE);
    UseStandIns(false, "1");
    m_app.m_settings.m_generateMP3 = false;
    AnswerGenerateDialog(nullptr, {0, 2, 3, 4});
    Command(ID_TEXT_TO_MP3);
    ASSERT_TRUE(m_app.m_batchEncoder.IsBusy());

    m_answerer.Then([this](wxDialog* dialog) {
        auto* box = wxDynamicCast(dialog, wxMessageDialogBase);
        EXPECT_TRUE(box && box->GetMessage() == wxT("Really stop encoding?"));
        // The user takes a while to answer.
        EXPECT_TRUE(RunUntilFinished(30000));
        return static_cast<int>(wxID_YES);
    });
    Command(ID_TEXT_TO_MP3);
    testutil::Pump();
    EXPECT_TRUE(m_answerer.AllAnswered());
    const std::string log = Utf8(LogText());
    EXPECT_NE(std::string::npos, log.find("Audio generation has completed successfully.")) << log;
    EXPECT_EQ(std::string::npos, log.find("Encoding stopped manually.")) << log;
    EXPECT_NE("Encoding stopped manually.", Utf8(Frame()->GetStatusBar()->GetStatusText(1)));
    EXPECT_EQ((std::vector<std::string>{"chapter1.wav"}), FolderContents(m_audio));
}

namespace {

// Stopping a run, by the command's "Really stop encoding?" or by closing the
// window, leaves the sections made before, nothing half-made and no child.
// A close of a changed project asks to save it after the stop: Cancel keeps
// the window open, which then tells of the stop as the command does.
struct StopRoad {
    const char* name;
    bool closeWindow;  // else the command, answered Yes
    bool mp3;
    bool stallLame;    // else eSpeak stalls
    int saveAnswer = wxID_NONE;  // the answer to the save question; none: the project is unchanged
};

void PrintTo(const StopRoad& road, std::ostream* out)
{
    *out << road.name;
}

} // namespace

class StoppedAudioRun : public AudioFiles, public ::testing::WithParamInterface<StopRoad> {};

TEST_P(StoppedAudioRun, LeavesOnlyTheSectionsFinishedBeforeTheStop)
{
    const StopRoad& road = GetParam();
    ASSERT_TRUE(Start({}));
    ASSERT_TRUE(OpenSample());
    Command(ID_COMPILE);
    // The title page is made whole; the first chapter's step stalls half-way.
    speechtest::FakeOptions speech, lame;
    (road.stallLame ? lame : speech).stallOn = "chapter1";
    UseStandIns(speech, lame);
    m_app.m_settings.m_generateMP3 = road.mp3;
    AnswerGenerateDialog(nullptr);
    Command(ID_TEXT_TO_MP3);
    const wxString halfMade = m_audio + (road.stallLame ? wxT("/chapter1.mp3") : wxT("/chapter1.wav"));
    wxBatchTextToMP3Encoder& batch = m_app.m_batchEncoder;
    ASSERT_TRUE(testutil::PumpUntil(
        [&] {
            const bool stalled = road.stallLame ? batch.m_mp3Encoder.IsEncoding() : batch.m_espeak.IsSpeaking();
            return stalled && !testutil::ReadBytes(halfMade).empty();
        },
        30000));

    ebDocument* doc = Frame()->GetCurrentDocument();
    ASSERT_TRUE(doc);
    if (road.saveAnswer != wxID_NONE)
        doc->Modify(true);
    m_answerer.AnswerMessage(wxID_YES);
    if (road.saveAnswer != wxID_NONE)
        m_answerer.AnswerMessage(road.saveAnswer);
    const bool staysOpen = !road.closeWindow || road.saveAnswer == wxID_CANCEL;
    if (road.closeWindow) {
        Frame()->Close();
        if (staysOpen)
            testutil::Pump();
        else
            ASSERT_TRUE(testutil::PumpUntil([] { return GetMainFrame() == nullptr; }));
        ASSERT_EQ(road.saveAnswer != wxID_NONE ? 2u : 1u, m_answerer.Messages().size());
        EXPECT_EQ("Still encoding - really quit?", Utf8(m_answerer.Messages()[0]));
    } else {
        Command(ID_TEXT_TO_MP3);
        ASSERT_EQ(1u, m_answerer.Messages().size());
        EXPECT_EQ("Really stop encoding?", Utf8(m_answerer.Messages()[0]));
    }
    EXPECT_TRUE(m_answerer.AllAnswered());
    // The killed child is gone, its end handled, and the folder is as the
    // stop left it.
    EXPECT_FALSE(batch.m_espeak.IsSpeaking());
    EXPECT_FALSE(batch.m_mp3Encoder.IsEncoding());
    ASSERT_TRUE(RunUntilFinished(10000));
    testutil::Pump();
    // Only the title page, made before the stop, as the run makes it.
    const std::string titlePage = road.mp3 ? "TitlePage.mp3" : "TitlePage.wav";
    EXPECT_EQ(std::vector<std::string>{titlePage}, FolderContents(m_audio));
    EXPECT_EQ(road.mp3 ? "ID3" : "RIFF", testutil::ReadBytes(m_audio + wxT("/") + wxString::FromUTF8(titlePage.c_str())));

    // A window still open tells of the stop, in the status bar and on the
    // Log page, and no longer of the section that was being made.
    if (staysOpen) {
        ASSERT_NE(nullptr, GetMainFrame());
        EXPECT_EQ(doc, Frame()->GetCurrentDocument());
        EXPECT_EQ("Encoding stopped manually.", Utf8(Frame()->GetStatusBar()->GetStatusText(1)));
        const std::string log = Utf8(LogText());
        EXPECT_NE(std::string::npos, log.find("Encoding stopped manually.\n")) << log;
        EXPECT_EQ(std::string::npos, log.find("Finished encoding files.")) << log;
        doc->Modify(false);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Roads, StoppedAudioRun,
    ::testing::Values(StopRoad{"CommandDuringWav", false, true, false},
                      StopRoad{"CommandDuringMp3", false, true, true},
                      StopRoad{"CloseDuringWav", true, true, false},
                      StopRoad{"CloseDuringMp3", true, true, true},
                      StopRoad{"CommandWavOnly", false, false, false},
                      StopRoad{"CloseWavOnly", true, false, false},
                      StopRoad{"CloseDuringWavThenCancelTheSave", true, true, false, wxID_CANCEL},
                      StopRoad{"CloseDuringMp3ThenCancelTheSave", true, true, true, wxID_CANCEL},
                      StopRoad{"CloseWavOnlyThenCancelTheSave", true, false, false, wxID_CANCEL},
                      StopRoad{"CloseDuringWavThenSave", true, true, false, wxID_YES},
                      StopRoad{"CloseDuringMp3ThenDoNotSave", true, true, true, wxID_NO}),
    [](const ::testing::TestParamInfo<StopRoad>& row) { return std::string(row.param.name); });

// What the status bar said of a stopped run belongs to that project.
TEST_F(AudioFiles, TheStopMessageGoesWithTheProject)
{
    ASSERT_NO_FATAL_FAILURE(StartHangingRunOnTheSample());
    m_answerer.AnswerMessage(wxID_YES);
    Command(ID_TEXT_TO_MP3);
    ASSERT_TRUE(RunUntilFinished(10000));
    wxStatusBar* status = Frame()->GetStatusBar();
    ASSERT_EQ("Encoding stopped manually.", Utf8(status->GetStatusText(1)));

    Command(wxID_CLOSE);
    ASSERT_EQ(nullptr, Frame()->GetCurrentDocument());
    EXPECT_EQ("", Utf8(status->GetStatusText(1)));

    const wxString other = m_home.File(wxT("other"));
    ASSERT_TRUE(shelltest::CopySample(other));
    ASSERT_TRUE(m_app.m_docManager->CreateDocument(other + wxT("/sample.ebkproj"), wxDOC_SILENT));
    testutil::Pump();
    Command(ID_COMPILE);
    ASSERT_TRUE(wxFileExists(other + wxT("/build/OPS/TitlePage.html"))) << Utf8(LogText());
    EXPECT_EQ("", Utf8(status->GetStatusText(1)));
}

TEST_F(AudioFiles, RealSpeechAndLameFillTheAudioFolder)
{
    for (const wxChar* program : {wxT("/usr/bin/espeak-ng"), wxT("/usr/bin/lame")})
        ASSERT_TRUE(wxFileExists(program)) << Utf8(program) << " is installed by scripts/setup.sh";
    ASSERT_TRUE(Start({}));
    ASSERT_TRUE(OpenSample());
    Command(ID_COMPILE);
    m_app.m_settings.m_speechCommandLocation = wxT("espeak-ng");
    m_app.m_settings.m_lameCommandLocation = wxT("lame");
    m_app.m_settings.m_speechSpeed = 100;
    AnswerGenerateDialog(nullptr);
    Command(ID_TEXT_TO_MP3);
    ASSERT_TRUE(RunUntilFinished(120000));
    testutil::Pump();

    const std::string log = Utf8(LogText());
    EXPECT_NE(std::string::npos, log.find("Audio generation has completed successfully.")) << log;
    EXPECT_EQ((std::vector<std::string>{"TitlePage.mp3", "chapter1.mp3", "chapter2.mp3", "chapter3.mp3",
                                        "chapter4.mp3"}),
              FolderContents(m_audio));
    // Real MP3 files with their ID3 tag, of some length.
    for (const std::string& name : FolderContents(m_audio)) {
        const std::string bytes = testutil::ReadBytes(m_audio + wxT("/") + wxString::FromUTF8(name));
        EXPECT_EQ(0u, bytes.rfind("ID3", 0)) << name;
        EXPECT_GT(bytes.size(), 4000u) << name;
    }
}
