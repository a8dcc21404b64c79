// The batch text-to-audio encoder driven as the main window's idle handler
// drives it, with recording stand-ins for eSpeak and LAME.
#include "speech/wxbatchtexttomp3encoder.h"
#include "foundation/pntextutilities.h"
#include "speechtestsupport.h"
#include "testutil.h"

#include <gtest/gtest.h>
#include <wx/filefn.h>

#include <algorithm>

using speechtest::Fake;
using testutil::Utf8;

namespace {

typedef std::vector<std::string> Lines;

class StatusRecorder : public wxBatchStatusDisplay {
public:
    void SetStatusText(const wxString& text, int field) override
    {
        texts.push_back(Utf8(text) + " @" + std::to_string(field));
    }
    Lines texts;
};

// A book folder with chapters and an audio folder, the stand-ins recording
// into one shared log, and a batch encoder set up as the Create Audio Files
// command sets it up.
class BatchEncoder : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_log = m_dir.File(wxT("calls.log"));
        wxMkdir(m_dir.File(wxT("audio files")));
        m_encoder.m_statusFrame = &m_status;
        m_encoder.m_statusField = 1;
        m_encoder.m_speakFlags = 34;
        UseEspeak(speechtest::FakeOptions());
        UseLame(speechtest::FakeOptions());
    }

    void UseEspeak(speechtest::FakeOptions options)
    {
        options.log = m_log;
        m_encoder.m_espeak.m_program = speechtest::WriteFake(m_dir.Path(), wxT("espeak"), Fake::Espeak, options);
    }
    void UseLame(speechtest::FakeOptions options)
    {
        options.log = m_log;
        m_encoder.m_mp3Encoder.m_program = speechtest::WriteFake(m_dir.Path(), wxT("lame"), Fake::Lame, options);
    }

    // Jobs for the chapters "chapter 1.html" ... in the audio folder.
    void SetJobs(int count)
    {
        wxArrayString inputs, outputs;
        wxID3InfoArray tags;
        for (int i = 1; i <= count; ++i) {
            const wxString chapter = m_dir.File(wxString::Format(wxT("chapter %d.html"), i));
            testutil::WriteBytes(chapter, "<html><head><title>T</title></head><body><p>Hi</p></body></html>");
            inputs.Add(chapter);
            outputs.Add(Audio(wxString::Format(wxT("chapter %d.mp3"), i)));
            wxID3Info info;
            info.m_title = wxString::Format(wxT("Chapter %d"), i);
            info.m_artist = wxT("Ann Author");
            info.m_genre = wxT("Speech");
            info.m_track = i;
            info.m_trackCount = count;
            tags.Add(info);
        }
        ASSERT_TRUE(m_encoder.SetData(inputs, outputs, tags));
    }

    wxString Audio(const wxString& name) const { return m_dir.File(wxT("audio files/") + name); }

    // "name=contents" of each file in the audio folder, sorted.
    Lines AudioFolder() const
    {
        Lines files;
        for (const std::string& name : testutil::FolderEntries(Audio(wxString())))
            files.push_back(name + "=" + testutil::ReadBytes(Audio(wxString::FromUTF8(name.c_str()))));
        return files;
    }
    void ClearAudioFolder() const
    {
        for (const std::string& name : testutil::FolderEntries(Audio(wxString())))
            wxRemoveFile(Audio(wxString::FromUTF8(name.c_str())));
    }

    // "program file" for each recorded call: the WAV of an eSpeak call,
    // the MP3 of a LAME call.
    Lines Steps() const
    {
        Lines steps;
        for (const speechtest::Call& call : speechtest::ReadCalls(m_log)) {
            const std::string& last = call.args.back();
            if (call.program == "espeak") {
                const auto w = std::find(call.args.begin(), call.args.end(), "-w");
                steps.push_back("espeak " + (w == call.args.end() ? std::string("-") : Base(*(w + 1))));
            } else {
                steps.push_back("lame " + Base(last));
            }
        }
        return steps;
    }
    static std::string Base(const std::string& path) { return path.substr(path.rfind('/') + 1); }

    testutil::TempDir m_dir;
    wxString m_log;
    StatusRecorder m_status;
    wxBatchTextToMP3Encoder m_encoder;
};

} // namespace

TEST_F(BatchEncoder, MakesWavThenMp3PerJobAndDeletesEachWav)
{
    SetJobs(3);
    wxString log = wxT("old");
    ASSERT_TRUE(m_encoder.Start(wxBATCH_ENCODE_MP3, &log));
    EXPECT_EQ("", Utf8(log));
    EXPECT_TRUE(m_encoder.IsBusy());

    const speechtest::BatchRun run = speechtest::PumpBatch(m_encoder);
    ASSERT_TRUE(run.finished);
    EXPECT_EQ((Lines{"Finished encoding files."}), run.log);
    EXPECT_FALSE(m_encoder.IsBusy());

    EXPECT_EQ((Lines{"espeak chapter 1.wav", "lame chapter 1.mp3", "espeak chapter 2.wav", "lame chapter 2.mp3",
                     "espeak chapter 3.wav", "lame chapter 3.mp3"}),
              Steps());
    for (int i = 1; i <= 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ("ID3", testutil::ReadBytes(Audio(wxString::Format(wxT("chapter %d.mp3"), i))));
        EXPECT_FALSE(wxFileExists(Audio(wxString::Format(wxT("chapter %d.wav"), i))));
    }
    EXPECT_EQ((Lines{"Creating WAV file chapter 1.wav (1 of 3) @1", "Creating MP3 file chapter 1.mp3 (1 of 3) @1",
                     "Creating WAV file chapter 2.wav (2 of 3) @1", "Creating MP3 file chapter 2.mp3 (2 of 3) @1",
                     "Creating WAV file chapter 3.wav (3 of 3) @1", "Creating MP3 file chapter 3.mp3 (3 of 3) @1"}),
              m_status.texts);

    // Each MP3 step carries its own job's tags.
    const auto calls = speechtest::ReadCalls(m_log);
    const Lines second = calls[3].args;
    EXPECT_EQ((Lines{"--quiet", "--tt", "Chapter 2", "--ta", "Ann Author", "--tg", "Speech", "--tn", "2/3",
                     Utf8(Audio(wxT("chapter 2.wav"))), Utf8(Audio(wxT("chapter 2.mp3")))}),
              second);
    EXPECT_EQ(wxMP3ENCODER_ID3_TAGS | wxMP3ENCODER_QUIET, m_encoder.m_encoderFlags);

    // A finished batch stays idle.
    wxString after;
    bool finished = true;
    EXPECT_FALSE(m_encoder.Process(&after, &finished));
    EXPECT_FALSE(finished);
    EXPECT_EQ("", Utf8(after));
}

TEST_F(BatchEncoder, WavModeKeepsTheWavFilesAndLogsCommandsWhenVerbose)
{
    SetJobs(2);
    m_encoder.m_verbosity = 2;
    wxString log;
    ASSERT_TRUE(m_encoder.Start(0, &log));
    // Exactly the command line, without a line end.
    EXPECT_EQ(Utf8(m_encoder.m_espeak.m_commandLine), Utf8(log));
    EXPECT_EQ("\"" + Utf8(m_encoder.m_espeak.m_program) + "\" -v en-rp -s 170 -a 100 -p 50 -m -w \""
                  + Utf8(Audio(wxT("chapter 1.wav"))) + "\" -f \"" + Utf8(m_dir.File(wxT("chapter 1.html"))) + "\"",
              Utf8(log));

    const speechtest::BatchRun run = speechtest::PumpBatch(m_encoder);
    ASSERT_TRUE(run.finished);
    ASSERT_EQ(2u, run.log.size());
    EXPECT_EQ(std::string::npos, run.log[0].find('\n'));
    EXPECT_NE(std::string::npos, run.log[0].find("chapter 2.wav"));
    EXPECT_EQ("Finished encoding files.", run.log[1]);
    EXPECT_EQ((Lines{"espeak chapter 1.wav", "espeak chapter 2.wav"}), Steps());
    EXPECT_EQ("RIFF", testutil::ReadBytes(Audio(wxT("chapter 1.wav"))));
    EXPECT_EQ("RIFF", testutil::ReadBytes(Audio(wxT("chapter 2.wav"))));
}

TEST_F(BatchEncoder, StartRefusesBadJobListsAndABusyEncoder)
{
    EXPECT_FALSE(m_encoder.Start(0));  // no jobs
    wxArrayString one;
    one.Add(m_dir.File(wxT("a.html")));
    wxArrayString two = one;
    two.Add(m_dir.File(wxT("b.html")));
    wxID3InfoArray tags;
    tags.Add(wxID3Info());
    m_encoder.SetData(one, two, tags);
    EXPECT_FALSE(m_encoder.Start(0));
    m_encoder.SetData(one, one, wxID3InfoArray());
    EXPECT_FALSE(m_encoder.Start(0));
    EXPECT_FALSE(m_encoder.IsBusy());
    EXPECT_TRUE(m_status.texts.empty());

    speechtest::FakeOptions hang;
    hang.hang = true;
    UseEspeak(hang);
    SetJobs(2);
    ASSERT_TRUE(m_encoder.Start(wxBATCH_ENCODE_MP3));
    EXPECT_FALSE(m_encoder.Start(0));
    EXPECT_EQ(0, m_encoder.m_currentIndex);
    EXPECT_EQ(wxBATCH_ENCODE_MP3, m_encoder.m_mode);
    EXPECT_TRUE(m_encoder.Stop());
    const speechtest::BatchRun run = speechtest::PumpBatch(m_encoder);
    EXPECT_FALSE(run.finished);
    EXPECT_FALSE(run.timedOut);
}

// A stopped run keeps the sections it finished and nothing half-made: in
// MP3 mode no WAV file and no partial MP3 file stays, in WAV mode the
// finished WAV files are the product and only the one being made goes.
TEST_F(BatchEncoder, StopRemovesTheFilesOfTheSectionUnderWay)
{
    enum class StopAt { StalledSpeech, StalledEncoder, SpeechEnded, EncoderEnded };
    struct Row {
        const char* name;
        int mode;
        StopAt at;
        Lines left;  // the audio folder afterwards, "name=contents"
    };
    const Row rows[] = {
        {"MP3 mode, during the second WAV step", wxBATCH_ENCODE_MP3, StopAt::StalledSpeech,
         {"chapter 1.mp3=ID3"}},
        {"MP3 mode, during the second MP3 step", wxBATCH_ENCODE_MP3, StopAt::StalledEncoder,
         {"chapter 1.mp3=ID3"}},
        {"MP3 mode, the second WAV made, its MP3 not begun", wxBATCH_ENCODE_MP3, StopAt::SpeechEnded,
         {"chapter 1.mp3=ID3"}},
        {"MP3 mode, the second MP3 made, its WAV not yet gone", wxBATCH_ENCODE_MP3, StopAt::EncoderEnded,
         {"chapter 1.mp3=ID3", "chapter 2.mp3=ID3"}},
        {"WAV mode, during the second WAV step", 0, StopAt::StalledSpeech, {"chapter 1.wav=RIFF"}},
        {"WAV mode, the second WAV made", 0, StopAt::SpeechEnded, {"chapter 1.wav=RIFF", "chapter 2.wav=RIFF"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        if (wxFileExists(m_log))
            wxRemoveFile(m_log);
        speechtest::FakeOptions espeak, lame;
        if (row.at == StopAt::StalledSpeech)
            espeak.stallOn = "chapter 2";
        if (row.at == StopAt::StalledEncoder)
            lame.stallOn = "chapter 2";
        UseEspeak(espeak);
        UseLame(lame);
        SetJobs(3);
        ASSERT_TRUE(m_encoder.Start(row.mode));

        // Drive the batch to the second job's step; a stalled child has
        // written the start of its file by then.
        const bool encoderStep = row.at == StopAt::StalledEncoder || row.at == StopAt::EncoderEnded;
        const wxString file = Audio(encoderStep ? wxT("chapter 2.mp3") : wxT("chapter 2.wav"));
        ASSERT_TRUE(speechtest::PumpUntil([&] {
            const int state = encoderStep ? wxBATCH_STATE_MP3 : wxBATCH_STATE_WAV;
            if (m_encoder.m_currentIndex == 1 && m_encoder.m_state == state)
                return wxFileExists(file) && !testutil::ReadBytes(file).empty();
            m_encoder.Process();
            return false;
        }));
        if (row.at == StopAt::SpeechEnded || row.at == StopAt::EncoderEnded) {
            ASSERT_TRUE(speechtest::PumpUntil(
                [&] { return !m_encoder.m_espeak.IsSpeaking() && !m_encoder.m_mp3Encoder.IsEncoding(); }));
        }

        const size_t steps = Steps().size();
        EXPECT_TRUE(m_encoder.Stop());
        // Busy until a killed child's end has been handled, which changes
        // nothing on disk; no further step and no finished report.
        EXPECT_EQ(row.at == StopAt::StalledSpeech || row.at == StopAt::StalledEncoder, m_encoder.IsBusy());
        const speechtest::BatchRun run = speechtest::PumpBatch(m_encoder);
        EXPECT_FALSE(run.finished);
        EXPECT_FALSE(run.timedOut);
        EXPECT_TRUE(run.log.empty());
        EXPECT_FALSE(m_encoder.IsBusy());
        EXPECT_EQ(steps, Steps().size());
        EXPECT_EQ(row.left, AudioFolder());
        ClearAudioFolder();
    }
}

TEST_F(BatchEncoder, AMissingProgramEndsTheBatchWithItsMessage)
{
    // eSpeak missing: nothing starts, and nothing pretends to run.
    SetJobs(2);
    m_encoder.m_espeak.m_program = m_dir.File(wxT("no espeak"));
    m_encoder.m_verbosity = 2;
    wxString log;
    EXPECT_FALSE(m_encoder.Start(wxBATCH_ENCODE_MP3, &log));
    EXPECT_EQ(Utf8(m_encoder.m_espeak.m_commandLine) + "\n*** Sorry, could not create WAV file chapter 1.wav",
              Utf8(log));
    EXPECT_EQ((Lines{"Creating WAV file chapter 1.wav (1 of 2) @1", "*** Sorry, could not create WAV file chapter 1.wav @1"}),
              m_status.texts);
    EXPECT_FALSE(m_encoder.IsBusy());
    EXPECT_TRUE(Steps().empty());

    // LAME missing: the WAV is made, the MP3 step fails and the WAV stays.
    m_status.texts.clear();
    UseEspeak(speechtest::FakeOptions());
    m_encoder.m_mp3Encoder.m_program = wxT("pimbrel-no-such-encoder");
    m_encoder.m_verbosity = 0;
    ASSERT_TRUE(m_encoder.Start(wxBATCH_ENCODE_MP3, &log));
    const speechtest::BatchRun run = speechtest::PumpBatch(m_encoder);
    EXPECT_FALSE(run.finished);
    EXPECT_EQ((Lines{"*** Sorry, could not create MP3 file chapter 1.mp3"}), run.log);
    EXPECT_EQ("*** Sorry, could not create MP3 file chapter 1.mp3 @1", m_status.texts.back());
    EXPECT_EQ("RIFF", testutil::ReadBytes(Audio(wxT("chapter 1.wav"))));
    EXPECT_EQ((Lines{"espeak chapter 1.wav"}), Steps());
}

TEST_F(BatchEncoder, JobFilesReplaceTheOutputExtension)
{
    const std::vector<std::pair<const char*, const char*>> rows = {
        {"/a/b/chapter", "/a/b/chapter"},
        {"/a/b/chapter.mp3", "/a/b/chapter"},
        {"/a/b/chapter.html", "/a/b/chapter"},
        {"/a/b.d/chapter", "/a/b.d/chapter"},
    };
    wxArrayString outputs;
    for (const auto& row : rows)
        outputs.Add(row.first);
    wxID3InfoArray tags;
    tags.Add(wxID3Info(), rows.size());
    m_encoder.SetData(outputs, outputs, tags);
    for (size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(rows[i].first);
        EXPECT_EQ(std::string(rows[i].second) + ".wav", Utf8(m_encoder.GetWavFile(i)));
        EXPECT_EQ(std::string(rows[i].second) + ".mp3", Utf8(m_encoder.GetMp3File(i)));
    }
}

// A job whose file has a name of a megabyte (a chapter named so in a
// project) is quoted by the name's excerpt in the status bar, the log and
// the command line shown in it: each went there whole, and the status bar
// and the Log page lay out all they are given.
TEST_F(BatchEncoder, MessagesQuoteALongFileNameByItsExcerpt)
{
    const wxString mb(wxT('p'), 1u << 20);
    const wxString chapter = m_dir.File(wxT("chapter.html"));
    ASSERT_TRUE(testutil::WriteBytes(chapter, "<html><body><p>Hi</p></body></html>"));
    wxArrayString inputs, outputs;
    inputs.Add(chapter);
    outputs.Add(Audio(mb + wxT(".mp3")));
    wxID3InfoArray tags;
    tags.Add(wxID3Info());
    ASSERT_TRUE(m_encoder.SetData(inputs, outputs, tags));
    m_encoder.m_espeak.m_program = m_dir.File(wxT("no espeak"));
    m_encoder.m_verbosity = 2;
    wxString log;
    EXPECT_FALSE(m_encoder.Start(wxBATCH_ENCODE_MP3, &log));

    const std::string name = Utf8(pnPathExcerpt(mb + wxT(".wav")));
    const struct {
        const char* where;
        std::string text;
        std::string holds;
    } rows[] = {
        {"the status of the step", m_status.texts.at(0), "Creating WAV file " + name + " (1 of 1)"},
        {"the status of its failure", m_status.texts.at(1), "*** Sorry, could not create WAV file " + name},
        {"the log", Utf8(log), "\n*** Sorry, could not create WAV file " + name},
        {"the command line in the log", Utf8(log), " -w \"" + Utf8(pnPathExcerpt(Audio(mb + wxT(".wav")))) + "\""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.where);
        EXPECT_NE(std::string::npos, row.text.find(row.holds)) << row.text.substr(0, 300);
        EXPECT_LT(row.text.size(), 3 * pnPATH_EXCERPT_LENGTH) << row.text.substr(0, 300);
    }
}
