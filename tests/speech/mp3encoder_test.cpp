// The LAME wrapper: its command line with ID3 tags and the arguments LAME
// receives.
#include "speech/wxmp3encoder.h"
#include "speechtestsupport.h"
#include "testutil.h"

#include <gtest/gtest.h>
#include <wx/filefn.h>

using speechtest::Fake;
using testutil::Utf8;

namespace {

typedef std::vector<std::string> Args;

// Works in the folder while it lives and goes back to the previous working
// folder however the test ends (a failed ASSERT returns at once).
class WorkingFolder {
public:
    // Reads the old folder first and then changes it; whether the change worked is kept for
    // Entered, since a constructor can't return it.
    explicit WorkingFolder(const wxString& folder) : m_previous(wxGetCwd()), m_entered(wxSetWorkingDirectory(folder)) {}
    ~WorkingFolder() { wxSetWorkingDirectory(m_previous); }
    // A copy would switch the folder back when it ends, while the first object still counts on
    // being inside.
    WorkingFolder(const WorkingFolder&) = delete;
    WorkingFolder& operator=(const WorkingFolder&) = delete;

    bool Entered() const { return m_entered; }

private:
    // Must stay declared before m_entered: members are initialised in order of declaration, and
    // wxGetCwd has to run before the folder changes.
    wxString m_previous;
    bool m_entered;
};

} // namespace

// Starts no program: BuildCommand is asked for the command and its display text is compared whole,
// so the order of the options is checked too.
TEST(MP3Encoder, CommandLineShowsTagsOnlyWhenAsked)
{
    struct Row {
        const char* what;
        std::function<void(wxMP3Encoder&)> setup;
        int flags;
        const char* expected;
    };
    const std::vector<Row> rows = {
        {"every option",
         [](wxMP3Encoder& e) {
             e.m_bitRate = 128;
             e.m_id3Info.m_title = wxT("Chapter 1");
             e.m_id3Info.m_artist = wxT("Author Name");
             e.m_id3Info.m_genre = wxT("Speech");
             // Number and count are joined to "2/9"; with a count of 0, as in a later row, the
             // number stands alone as "1".
             e.m_id3Info.m_track = 2;
             e.m_id3Info.m_trackCount = 9;
         },
         wxMP3ENCODER_ID3_TAGS | wxMP3ENCODER_QUIET,
         "\"lame\" --quiet -b 128 --tt \"Chapter 1\" --ta \"Author Name\" --tg \"Speech\" --tn \"2/9\" "
         "\"/a/in.wav\" \"/a/out.mp3\""},
        {"tags asked for but all empty", [](wxMP3Encoder&) {}, wxMP3ENCODER_ID3_TAGS,
         "\"lame\" \"/a/in.wav\" \"/a/out.mp3\""},
        {"tags not asked for",
         [](wxMP3Encoder& e) { e.m_id3Info.m_title = wxT("T"); e.m_id3Info.m_track = 1; }, wxMP3ENCODER_QUIET,
         "\"lame\" --quiet \"/a/in.wav\" \"/a/out.mp3\""},
        {"track without count, options, every tag",
         [](wxMP3Encoder& e) {
             // Free options go in as typed, without quotes, ahead of the tags.
             e.m_options = wxT("--preset voice");
             // The display text puts quotes around a value without escaping those inside, giving
             // "Say "hi"". It is for reading; the next test checks what the program really
             // receives.
             e.m_id3Info.m_title = wxT("Say \"hi\"");
             e.m_id3Info.m_album = wxT("Al");
             e.m_id3Info.m_year = wxT("2009");
             e.m_id3Info.m_comment = wxT("C");
             e.m_id3Info.m_track = 1;
             e.m_id3Info.m_trackCount = 0;
         },
         wxMP3ENCODER_ID3_TAGS,
         "\"lame\" --preset voice --tt \"Say \"hi\"\" --tl \"Al\" --ty \"2009\" --tc \"C\" --tn \"1\" "
         "\"/a/in.wav\" \"/a/out.mp3\""},
        {"track with count", [](wxMP3Encoder& e) { e.m_id3Info.m_track = 1; e.m_id3Info.m_trackCount = 5; },
         wxMP3ENCODER_ID3_TAGS, "\"lame\" --tn \"1/5\" \"/a/in.wav\" \"/a/out.mp3\""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // A new encoder for each row, so tags set by one row can't show up in the next.
        wxMP3Encoder encoder;
        row.setup(encoder);
        EXPECT_EQ(row.expected,
                  Utf8(encoder.BuildCommand(wxT("/a/in.wav"), wxT("/a/out.mp3"), row.flags, wxString()).GetDisplay()));
    }
}

// Runs a shell script in place of LAME that logs its arguments one per line, so a value split in
// two would show as two entries.
TEST(MP3Encoder, LameReceivesEachTagAndPathAsOneArgument)
{
    testutil::TempDir dir;
    const wxString program = speechtest::WriteFake(dir.Path(), wxT("lame"), Fake::Lame);
    // Under a "C" locale LAME would cut the tags at the first non-ASCII letter.
    speechtest::EnvOverride env;
    env.Set(wxT("LC_ALL"), wxT("C"));
    wxMP3Encoder encoder;
    EXPECT_TRUE(encoder.Stop());  // nothing runs
    encoder.m_program = program;
    encoder.m_bitRate = 64;
    // A crafted title must not become options that name another output file.
    encoder.m_id3Info.m_title = wxT("x\" \"/tmp/evil.mp3");
    encoder.m_id3Info.m_artist = wxString::FromUTF8("Zo\xC3\xAB \\ Bront\xC3\xAB");
    // Looks like an option, but must arrive as the value that follows --tc.
    encoder.m_id3Info.m_comment = wxT("--help");
    encoder.m_id3Info.m_genre = wxT("Speech");
    encoder.m_id3Info.m_track = 3;
    encoder.m_id3Info.m_trackCount = 4;

    const wxString wav = dir.File(wxT("my book/chapter 1.wav"));
    const wxString mp3 = dir.File(wxT("my book/chapter 1.mp3"));
    // The folder has to exist before the WAV file is written into it; its blank tests the quoting
    // of paths.
    wxMkdir(dir.File(wxT("my book")));
    ASSERT_TRUE(testutil::WriteBytes(wav, "RIFF"));
    // (The stand-in may be done before Encode returns: whether it still runs
    // right now is not asked.)
    ASSERT_TRUE(encoder.Encode(wav, mp3, wxMP3ENCODER_ID3_TAGS | wxMP3ENCODER_QUIET));
    // The end of the process is noticed while events are pumped, so waiting without pumping could
    // go on for ever.
    ASSERT_TRUE(speechtest::PumpUntil([&] { return !encoder.IsEncoding(); }));
    // The script writes these three bytes to its last argument, so finding them here shows that
    // the output path arrived last and whole.
    EXPECT_EQ("ID3", testutil::ReadBytes(mp3));

    const auto calls = speechtest::ReadCalls(program);
    ASSERT_EQ(1u, calls.size());
    // The test itself runs under "C", so this value was set for the child.
    EXPECT_EQ("LC_ALL=C.UTF-8", calls[0].lcAll);
    EXPECT_EQ((Args{"--quiet", "-b", "64", "--tt", "x\" \"/tmp/evil.mp3", "--ta",
                    "Zo\xC3\xAB \\ Bront\xC3\xAB", "--tc", "--help", "--tg", "Speech", "--tn", "3/4", Utf8(wav),
                    Utf8(mp3)}),
              calls[0].args);
    // The script prints this text on its error stream; the encoder marks such lines with "*** ".
    EXPECT_NE(wxNOT_FOUND, encoder.m_output.Index(wxT("*** something went wrong")));

    // A relative file name beginning with "-" is not taken for an option.
    const WorkingFolder inDir(dir.Path());
    // The relative names below would otherwise point into some other folder. Declared after dir,
    // inDir is destroyed first, so the working folder is left before the temporary one goes.
    ASSERT_TRUE(inDir.Entered());
    testutil::WriteBytes(dir.File(wxT("-x.wav")), "RIFF");
    ASSERT_TRUE(encoder.Encode(wxT("-x.wav"), wxT("-x.mp3"), 0));
    ASSERT_TRUE(speechtest::PumpUntil([&] { return !encoder.IsEncoding(); }));
    // The log grows with each run, so the newest call is the last one. The tags are still set in
    // the encoder, but flags of 0 leave them and --quiet out.
    EXPECT_EQ((Args{"-b", "64", "./-x.wav", "./-x.mp3"}), speechtest::ReadCalls(program).back().args);
    EXPECT_TRUE(wxFileExists(dir.File(wxT("-x.mp3"))));
}

TEST(MP3Encoder, RefusesAMissingProgram)
{
    wxMP3Encoder encoder;
    encoder.m_program = wxT("pimbrel-no-such-encoder");
    EXPECT_FALSE(encoder.Encode(wxT("/a/in.wav"), wxT("/a/out.mp3"), wxMP3ENCODER_QUIET));
    EXPECT_FALSE(encoder.IsEncoding());
    // The command line is kept even though the start failed, so a caller can still show what was
    // tried.
    EXPECT_EQ("\"pimbrel-no-such-encoder\" --quiet \"/a/in.wav\" \"/a/out.mp3\"", Utf8(encoder.m_commandLine));
}
