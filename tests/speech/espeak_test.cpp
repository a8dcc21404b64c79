// The eSpeak wrapper: its command line, the arguments the program receives,
// starting and stopping the child, and the voice list.
#include "speech/wxespeak.h"
#include "speech/wxttspronunciationtable.h"
#include "speechtestsupport.h"
#include "testutil.h"

#include <gtest/gtest.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/utils.h>

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <memory>

using speechtest::Fake;
using testutil::Utf8;

namespace {

typedef std::vector<std::string> Args;

// Converts the names to UTF-8 without sorting them, so the expected lists in the voice tests also
// check the order in which GetAvailableVoices returns its names.
Args Names(const wxArrayString& names)
{
    Args out;
    for (const wxString& name : names)
        out.push_back(Utf8(name));
    return out;
}

// Handles events until the wrapper no longer counts its child as running. Since the wrapper turns
// idle only once the child's end has been handled, callers assert the result before they look at
// files or recorded calls.
bool WaitForSilence(wxEspeak& espeak)
{
    return speechtest::PumpUntil([&] { return !espeak.IsSpeaking(); });
}

} // namespace

// Starts no child: each row builds a command on a fresh wxEspeak, so whatever its setup leaves
// alone shows the wrapper's defaults. The rows pin the order of the options as well as their
// presence.
TEST(Espeak, CommandLineShowsEveryOptionInOrder)
{
    struct Row {
        const char* what;
        std::function<void(wxEspeak&)> setup;
        bool isFile;
        int flags;
        const char* wav;
        const char* input;
        const char* expected;
    };
    // A number of -1 drops its option: speed -1 leaves out "-s", pitch -1 leaves out "-p", while a
    // word gap of 5 adds "-g 5". The variant is a suffix of the voice, so with an empty voice
    // variant 13 disappears together with "-v". In the last row the WAV path is ignored because
    // isFile is false, and the inner quotes are shown unescaped: the display is for reading, not
    // for a shell to parse.
    const std::vector<Row> rows = {
        {"defaults", [](wxEspeak&) {}, false, 0, "", "Hello world",
         "\"speak\" -v en-rp -s 170 -a 100 -p 50 \"Hello world\""},
        {"no voice, no variant", [](wxEspeak& e) { e.m_voice.clear(); e.m_variant = 13; }, false, 0, "", "Hi",
         "\"speak\" -s 170 -a 100 -p 50 \"Hi\""},
        {"variant and omitted numbers",
         [](wxEspeak& e) { e.m_variant = 13; e.m_speed = -1; e.m_pitch = -1; e.m_wordGap = 5; }, false, 0, "", "x",
         "\"speak\" -v en-rp+f4 -a 100 -g 5 \"x\""},
        {"every flag, file into a WAV",
         [](wxEspeak& e) { e.m_program = wxT("/opt/e speak/espeak"); e.m_voice = wxT("de"); e.m_amplitude = -1; },
         true, 0x3F, "/t/out put.wav", "/t/in.html",
         "\"/opt/e speak/espeak\" -v de -s 170 -p 50 -b 2 -m -q -z -w \"/t/out put.wav\" -f \"/t/in.html\""},
        {"file without WAV", [](wxEspeak&) {}, true, 0, "", "/t/in.txt",
         "\"speak\" -v en-rp -s 170 -a 100 -p 50 -f \"/t/in.txt\""},
        {"text never goes into a WAV", [](wxEspeak&) {}, false, 0, "/t/x.wav", "a \"b\" c:\\d",
         "\"speak\" -v en-rp -s 170 -a 100 -p 50 \"a \"b\" c:\\d\""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        wxEspeak espeak;
        row.setup(espeak);
        const pnChildCommand command = espeak.BuildCommand(wxString::FromUTF8(row.input), row.isFile, row.flags,
                                                           wxString::FromUTF8(row.wav), wxString());
        EXPECT_EQ(row.expected, Utf8(command.GetDisplay()));
        // "-b" never stands alone: eSpeak would take the next option as its value.
        for (size_t i = 0; i < command.Args().size(); ++i) {
            if (command.Args()[i] == "-b") {
                // at() throws when "-b" is the last argument, so a missing value fails the test
                // instead of reading past the end.
                EXPECT_EQ("2", command.Args().at(i + 1));
            }
        }
    }
}

TEST(Espeak, ConvertsPercentagesAndVariants)
{
    struct Percent {
        int percent, speed, volume, pitch;
    };
    // The speeds fit 80 + 3.1 * percent with the fraction cut off: 30 gives 80 + 93 = 173. The
    // volume is twice the percentage, and the pitch fits 99 * percent / 100, so 50 gives 49.5 and
    // then 49. The -1 row shows that input below the range is not clamped for speed (76.9 becomes
    // 76) or volume (-2), and that pitch is cut towards zero (-0.99 becomes 0).
    for (const Percent& p : std::vector<Percent>{{0, 80, 0, 0}, {30, 173, 60, 29}, {50, 235, 100, 49},
                                                 {100, 390, 200, 99}, {-1, 76, -2, 0}}) {
        SCOPED_TRACE(p.percent);
        EXPECT_EQ(p.speed, wxEspeak::GetSpeedFromPercent(p.percent));
        EXPECT_EQ(p.volume, wxEspeak::GetVolumeFromPercent(p.percent));
        EXPECT_EQ(p.pitch, wxEspeak::GetPitchFromPercent(p.percent));
    }
    // The rows test the edges of each run of codes: 1 to 6 are "+m1" to "+m6", 10 to 13 are "+f1"
    // to "+f4", and 20 and 21 stand for named variants. Codes in the gaps, past the end or
    // negative give an empty suffix, which leaves the plain voice.
    const std::vector<std::pair<int, const char*>> variants = {
        {0, ""}, {1, "+m1"}, {6, "+m6"}, {7, ""}, {9, ""}, {10, "+f1"}, {13, "+f4"},
        {14, ""}, {20, "+whisper"}, {21, "+croak"}, {22, ""}, {-1, ""}};
    for (const auto& v : variants)
        EXPECT_EQ(v.second, Utf8(wxEspeak::GetVariantSuffix(v.first))) << v.first;
}

TEST(Espeak, ChildReceivesEachValueAsOneArgumentUnderAUtf8Locale)
{
    testutil::TempDir dir;
    const wxString program = speechtest::WriteFake(dir.Path(), wxT("espeak"), Fake::Espeak);
    wxEspeak espeak;
    espeak.m_program = program;
    espeak.m_variant = 10;

    // Text: quotes, backslashes, a leading "-" and a non-ASCII letter arrive
    // whole, after "--".
    const wxString text = wxString::FromUTF8("-v \"caf\xC3\xA9\" C:\\dir $HOME");
    // (The stand-in may be done before Speak returns: whether it still runs
    // right now is not asked.)
    ASSERT_TRUE(espeak.Speak(text, 0));
    // The wait has to come before the next request, because a new request stops a child that is
    // still running, perhaps before it has recorded its call.
    ASSERT_TRUE(WaitForSilence(espeak));

    // A file with blanks in its path into a WAV with blanks in its path; no
    // table attached, so the file itself is spoken.
    const wxString input = dir.File(wxString::FromUTF8("my caf\xC3\xA9 chapter.html"));
    // The quotes in the WAV name would split or change the argument if the command went through a
    // shell or were parsed again from its displayed form.
    const wxString wav = dir.File(wxT("out dir \"1\".wav"));
    ASSERT_TRUE(testutil::WriteBytes(input, "<p>Hi</p>"));
    ASSERT_TRUE(espeak.SpeakFile(input, wxESPEAK_MARKUP | wxESPEAK_EIGHT_BIT, wav));
    ASSERT_TRUE(WaitForSilence(espeak));
    EXPECT_EQ("RIFF", testutil::ReadBytes(wav));

    const auto calls = speechtest::ReadCalls(program);
    // An assertion, not an expectation, because calls[0] and calls[1] are indexed below.
    ASSERT_EQ(2u, calls.size());
    // The stored voice "en-rp" is run as eSpeak NG's own name for it.
    EXPECT_EQ((Args{"-v", "en-gb-x-rp+f1", "-s", "170", "-a", "100", "-p", "50", "--",
                    "-v \"caf\xC3\xA9\" C:\\dir $HOME"}),
              calls[0].args);
    // The two flags appear as "-b 2" and "-m". No "--" is needed here, since the input path is the
    // value of "-f" and cannot be taken for an option.
    EXPECT_EQ((Args{"-v", "en-gb-x-rp+f1", "-s", "170", "-a", "100", "-p", "50", "-b", "2", "-m", "-w",
                    Utf8(wav), "-f", Utf8(input)}),
              calls[1].args);
    // The shown command keeps the stored voice.
    EXPECT_EQ("\"" + Utf8(program) + "\" -v en-rp+f1 -s 170 -a 100 -p 50 -b 2 -m -w \"" + Utf8(wav) + "\" -f \""
                  + Utf8(input) + "\"",
              Utf8(espeak.m_commandLine));

    // Output lines are captured; error lines marked, blank ones kept as they are.
    EXPECT_NE(wxNOT_FOUND, espeak.m_output.Index(wxT("working")));
    EXPECT_NE(wxNOT_FOUND, espeak.m_output.Index(wxT("*** something went wrong")));
    EXPECT_NE(wxNOT_FOUND, espeak.m_output.Index(wxT("   ")));
}

TEST(Espeak, ChildGetsAUtf8LocaleWhenTheEnvironmentLacksOne)
{
    struct Row {
        const char* lcAll;  // null: unset
        const char* lang;
        const char* childLcAll;
    };
    const std::vector<Row> rows = {
        {"C", "C.UTF-8", "C.UTF-8"},
        {nullptr, "POSIX", "C.UTF-8"},
        {nullptr, "xx_YY.UTF-8", "C.UTF-8"},  // not installed
        {nullptr, "C.UTF-8", "unset"},        // inherited as it is
        {"C.utf8", "C", "C.utf8"},
    };
    testutil::TempDir dir;
    const wxString program = speechtest::WriteFake(dir.Path(), wxT("espeak"), Fake::Espeak);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.lang);
        speechtest::EnvOverride env;
        // LC_CTYPE outranks LANG too. Left over from the environment of the test run, it would
        // decide the rows that unset LC_ALL.
        env.Unset(wxT("LC_CTYPE"));
        if (row.lcAll)
            env.Set(wxT("LC_ALL"), row.lcAll);
        else
            env.Unset(wxT("LC_ALL"));
        env.Set(wxT("LANG"), row.lang);
        wxEspeak espeak;
        espeak.m_program = program;
        ASSERT_TRUE(espeak.Speak(wxT("x")));
        ASSERT_TRUE(WaitForSilence(espeak));
        EXPECT_EQ(std::string("LC_ALL=") + row.childLcAll, speechtest::ReadCalls(program).back().lcAll);
    }
}

// The refusal has to show in the return value of Speak and SpeakFile themselves, with the wrapper
// idle straight afterwards and no event handled in between.
TEST(Espeak, RefusesToStartWhatCannotRun)
{
    testutil::TempDir dir;
    const wxString notExecutable = dir.File(wxT("espeak"));
    ASSERT_TRUE(testutil::WriteBytes(notExecutable, "#!/bin/sh\nexit 0\n"));
    const wxString input = dir.File(wxT("in.txt"));
    ASSERT_TRUE(testutil::WriteBytes(input, "text"));

    // Four ways to be no program: a file without execute permission, a folder, a path that does
    // not exist, and a bare name that the search path does not hold.
    for (const wxString& program : {notExecutable, dir.Path(), dir.File(wxT("missing")),
                                    wxString(wxT("pimbrel-no-such-speech-program"))}) {
        SCOPED_TRACE(Utf8(program));
        wxEspeak espeak;
        espeak.m_program = program;
        EXPECT_FALSE(espeak.Speak(wxT("Hello")));
        EXPECT_FALSE(espeak.IsSpeaking());
        // The command line is kept although nothing started, so a caller can still show what was
        // tried.
        EXPECT_EQ("\"" + Utf8(program) + "\" -v en-rp -s 170 -a 100 -p 50 \"Hello\"", Utf8(espeak.m_commandLine));
        EXPECT_FALSE(espeak.SpeakFile(input, 0, dir.File(wxT("out.wav"))));
        EXPECT_FALSE(wxFileExists(dir.File(wxT("out.wav"))));
    }
}

TEST(Espeak, AFileThatCannotBeReadIsNotSpoken)
{
    // The superuser reads any file: as root the test runs again as an
    // ordinary user, for whom a file without permissions is unreadable.
    if (testutil::RanAgainUnprivileged())
        return;
    testutil::TempDir dir;
    const wxString program = speechtest::WriteFake(dir.Path(), wxT("espeak"), Fake::Espeak);
    wxTTSPronunciationTable table;
    const wxString locked = dir.File(wxT("locked.html"));
    testutil::WriteBytes(locked, "<p>secret</p>");
    chmod(locked.utf8_str(), 0);
    // A folder belongs in the list because on Linux it can be opened for reading and only the read
    // itself fails; a check that merely opens the file would let it through.
    const std::vector<wxString> unreadable = {dir.File(wxT("missing.html")), dir.Path(), locked};
    for (const wxString& file : unreadable) {
        // Both routes are tried: without a table the file itself would go to the program, with one
        // a copy is made from it first. The cast gives both list elements the same type, which the
        // braced list needs.
        for (wxTTSPronunciationTable* attached : {static_cast<wxTTSPronunciationTable*>(nullptr), &table}) {
            SCOPED_TRACE(Utf8(file));
            wxEspeak espeak;
            espeak.m_program = program;
            espeak.m_pronunciationTable = attached;
            EXPECT_FALSE(espeak.SpeakFile(file, 34, dir.File(wxT("out.wav"))));
            EXPECT_FALSE(espeak.IsSpeaking());
            // The read failed before a copy was recorded, so there is no temporary file to clean
            // up.
            EXPECT_TRUE(espeak.m_tempFile.empty());
        }
    }
    EXPECT_TRUE(speechtest::ReadCalls(program).empty());
}

TEST(Espeak, SpeaksTheRewrittenCopyThroughTheTable)
{
    testutil::TempDir dir;
    speechtest::FakeOptions keep;
    keep.keepInput = true;
    const wxString program = speechtest::WriteFake(dir.Path(), wxT("espeak"), Fake::Espeak, keep);
    wxTTSPronunciationTable table;
    table.AddString(wxT("NASA"), wxT("nassa"));
    table.Index();
    wxEspeak espeak;
    espeak.m_program = program;
    espeak.m_pronunciationTable = &table;

    const wxString input = dir.File(wxT("in.html"));
    // The word stands in three places that must be treated differently: the title is emptied, the
    // class attribute is markup and stays, and only the text between the tags is replaced. The
    // rewritten copy also gains a line end.
    ASSERT_TRUE(testutil::WriteBytes(input, "<title>NASA</title><p class=\"nasa\">NASA</p>"));
    ASSERT_TRUE(espeak.SpeakFile(input, wxESPEAK_MARKUP | wxESPEAK_BLANK_TITLE_LINES, wxString()));
    ASSERT_TRUE(WaitForSilence(espeak));
    const wxString copy = espeak.m_tempFile;
    ASSERT_FALSE(copy.empty());
    EXPECT_EQ("<title></title><p class=\"nasa\">nassa</p>\n", testutil::ReadBytes(program + wxT(".input")));
    EXPECT_EQ(Utf8(copy), speechtest::ReadCalls(program).back().args.back());

    // Without pronunciations the file itself goes to eSpeak.
    ASSERT_TRUE(espeak.SpeakFile(input, wxESPEAK_NO_PRONUNCIATIONS, wxString()));
    ASSERT_TRUE(WaitForSilence(espeak));
    EXPECT_FALSE(wxFileExists(copy));
    // With this flag no copy is made even though a table is attached: the argument is the
    // chapter's own path and the bytes read are its own.
    EXPECT_EQ(Utf8(input), speechtest::ReadCalls(program).back().args.back());
    EXPECT_EQ(testutil::ReadBytes(input), testutil::ReadBytes(program + wxT(".input")));

    // A text is rewritten too, unless told otherwise.
    ASSERT_TRUE(espeak.Speak(wxT("NASA")));
    ASSERT_TRUE(WaitForSilence(espeak));
    EXPECT_EQ("nassa", speechtest::ReadCalls(program).back().args.back());
    ASSERT_TRUE(espeak.Speak(wxT("NASA"), wxESPEAK_NO_PRONUNCIATIONS));
    ASSERT_TRUE(WaitForSilence(espeak));
    EXPECT_EQ("NASA", speechtest::ReadCalls(program).back().args.back());
}

TEST(Espeak, TheCopyOfASpokenFileIsItsOwnersAloneAndGoesWithTheSpeech)
{
    // A chapter that every user may read is still copied for its owner only,
    // whether the copy is rewritten or its bytes copied unchanged; the copy
    // is gone once the speech has ended, however it ended.
    testutil::TempDir dir;
    speechtest::FakeOptions keep;
    keep.keepInput = true;
    const wxString program = speechtest::WriteFake(dir.Path(), wxT("espeak"), Fake::Espeak, keep);
    speechtest::FakeOptions hang = keep;
    hang.hang = true;
    const wxString hanging = speechtest::WriteFake(dir.Path(), wxT("hanging"), Fake::Espeak, hang);
    wxTTSPronunciationTable table;
    table.AddString(wxT("NASA"), wxT("nassa"));
    table.Index();

    // The three ways a speech can end: the child finishes by itself, Stop kills it, or the
    // wxEspeak object is destroyed while the child still runs.
    enum class End { Finishes, Stopped, WrapperGoes };
    const struct {
        const char* what;
        const char* content;
        int flags;
        End end;
        const char* spoken;
    } rows[] = {
        {"a word replaced", "<p>NASA</p>", wxESPEAK_MARKUP, End::Finishes, "<p>nassa</p>\n"},
        {"the title blanked", "<title>T</title>", wxESPEAK_MARKUP | wxESPEAK_BLANK_TITLE_LINES, End::Finishes,
         "<title></title>\n"},
        {"nothing to change", "plain words", 0, End::Finishes, "plain words"},
        {"stopped", "plain words", 0, End::Stopped, "plain words"},
        {"the wrapper goes", "plain words", 0, End::WrapperGoes, "plain words"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        const wxString chapter = dir.File(wxT("chapter.html"));
        ASSERT_TRUE(testutil::WriteBytes(chapter, row.content));
        // Set explicitly so that the mode does not depend on the umask. A copy that took over the
        // chapter's mode would then show 644 instead of 600.
        ASSERT_EQ(0, chmod(chapter.utf8_str(), 0644));
        const wxString used = row.end == End::Finishes ? program : hanging;
        // The mode file is the signal that the child has read its copy. One left by an earlier row
        // would end the wait below at once, with that row's data.
        if (wxFileExists(used + wxT(".input-mode")))
            wxRemoveFile(used + wxT(".input-mode"));
        // Held by pointer so that a row can destroy the wrapper in the middle of a speech.
        auto espeak = std::make_unique<wxEspeak>();
        espeak->m_program = used;
        espeak->m_pronunciationTable = &table;
        ASSERT_TRUE(espeak->SpeakFile(chapter, row.flags, wxString()));
        // The name is taken now because the wrapper may be gone by the time the copy is checked.
        const wxString copy = espeak->m_tempFile;
        // The stand-in has read the copy once it has written its mode.
        ASSERT_TRUE(speechtest::PumpUntil([&] { return !testutil::ReadBytes(used + wxT(".input-mode")).empty(); }));
        EXPECT_EQ("600\n", testutil::ReadBytes(used + wxT(".input-mode")));
        EXPECT_EQ(row.spoken, testutil::ReadBytes(used + wxT(".input")));
        if (row.end != End::Finishes) {
            EXPECT_TRUE(wxFileExists(copy)) << "kept while the child runs";
        }
        if (row.end == End::Stopped) {
            EXPECT_TRUE(espeak->Stop());
        }
        if (row.end == End::WrapperGoes) {
            // Read before reset(), which destroys the object that holds it.
            const long pid = espeak->m_pid;
            espeak.reset();
            EXPECT_FALSE(wxFileExists(copy));
            // The child outlives its wrapper: ended here, and its end handled.
            wxKill(pid, wxSIGKILL);
            // Signal 0 only asks whether the process exists. A killed child still answers until it
            // has been reaped, so this waits for its end to be handled and not just for the kill.
            EXPECT_TRUE(speechtest::PumpUntil([pid] { return kill(static_cast<pid_t>(pid), 0) != 0; }));
        } else {
            ASSERT_TRUE(WaitForSilence(*espeak));
            EXPECT_EQ(copy, espeak->m_tempFile) << "the name stays";
        }
        EXPECT_FALSE(wxFileExists(copy));
    }

    // A copy made for a child that cannot be started goes at once.
    wxEspeak espeak;
    espeak.m_program = dir.File(wxT("no-such-espeak"));
    espeak.m_pronunciationTable = &table;
    EXPECT_FALSE(espeak.SpeakFile(dir.File(wxT("chapter.html")), 0, wxString()));
    // The name shows that a copy really was made; without this check the next line would also hold
    // if none had ever existed.
    EXPECT_FALSE(espeak.m_tempFile.empty());
    EXPECT_FALSE(wxFileExists(espeak.m_tempFile));
}

TEST(Espeak, ANewRequestStopsTheRunningChildAndKeepsTheNewOne)
{
    testutil::TempDir dir;
    speechtest::FakeOptions hang;
    hang.hang = true;
    const wxString hanging = speechtest::WriteFake(dir.Path(), wxT("hanging"), Fake::Espeak, hang);
    speechtest::FakeOptions slow;
    // The delay keeps the second child running while the end of the first one is handled, which is
    // the moment when the two could be confused.
    slow.delay = "0.5";
    const wxString finishing = speechtest::WriteFake(dir.Path(), wxT("finishing"), Fake::Espeak, slow);

    wxEspeak espeak;
    EXPECT_TRUE(espeak.Stop());  // nothing runs
    espeak.m_program = hanging;
    const wxString input = dir.File(wxT("in.txt"));
    ASSERT_TRUE(testutil::WriteBytes(input, "text"));
    ASSERT_TRUE(espeak.SpeakFile(input, 0, dir.File(wxT("first.wav"))));
    // Waits until the first child has recorded its call, so that the second request meets a child
    // that is really running.
    ASSERT_TRUE(speechtest::PumpUntil([&] { return !speechtest::ReadCalls(hanging).empty(); }));

    // The second request kills the first child and starts at once; the first
    // child's late end does not end the second.
    espeak.m_program = finishing;
    ASSERT_TRUE(espeak.SpeakFile(input, 0, dir.File(wxT("second.wav"))));
    ASSERT_TRUE(WaitForSilence(espeak));
    EXPECT_TRUE(wxFileExists(dir.File(wxT("second.wav"))));
    EXPECT_FALSE(wxFileExists(dir.File(wxT("first.wav"))));

    // Stop kills a running child; the wrapper is idle once its end is handled.
    espeak.m_program = hanging;
    ASSERT_TRUE(espeak.Speak(wxT("long")));
    ASSERT_TRUE(speechtest::PumpUntil([&] { return speechtest::ReadCalls(hanging).size() == 2; }));
    EXPECT_TRUE(espeak.Stop());
    // Stop only sends the kill. No event has been handled since, so the wrapper still counts as
    // speaking, and a caller must not take a true result from Stop to mean idle.
    EXPECT_TRUE(espeak.IsSpeaking());
    EXPECT_TRUE(WaitForSilence(espeak));
}

TEST(Espeak, ListsVoicesOfClassicAndNgDataFolders)
{
    testutil::TempDir dir;
    // Creates a small voice file together with the folders above it, so each path below describes
    // a piece of the layout by itself.
    auto touch = [&](const wxString& relative) {
        const wxString path = dir.File(relative);
        wxFileName::Mkdir(wxFileName(path).GetPath(), 0777, wxPATH_MKDIR_FULL);
        testutil::WriteBytes(path, "name x\n");
    };
    // The classic layout: voice files in "voices" and one level below it.
    touch(wxT("classic/voices/en"));
    touch(wxT("classic/voices/mb/mb-de1"));
    touch(wxT("classic/voices/!v/f1"));
    touch(wxT("classic/voices/europe/de"));
    touch(wxT("classic/voices/test/zz"));
    touch(wxT("classic/voices/europe/deeper/nested"));
    // The folders "mb", "!v" and "test" are skipped, and "nested" lies two levels down, too deep
    // to be found. Of the rest only the file name is kept, sorted: "de" comes first although "en"
    // was created earlier.
    EXPECT_EQ((Args{"de", "en"}), Names(wxEspeak::GetAvailableVoices(dir.File(wxT("classic/voices")))));

    // eSpeak NG: "voices" holds variants only, the voices are in "lang".
    touch(wxT("ng/voices/!v/f1"));
    touch(wxT("ng/voices/mb/mb-de1"));
    touch(wxT("ng/lang/gmw/en-GB-x-rp"));
    touch(wxT("ng/lang/gmw/en"));
    touch(wxT("ng/lang/zle/ru"));
    touch(wxT("ng/lang/art/eo"));
    touch(wxT("ng/lang/roa/it"));
    // The caller still passes the "voices" folder, here with a trailing slash; the voices come
    // from the "lang" folder beside it. Neither the variant nor the "mb" voice may appear in the
    // list.
    EXPECT_EQ((Args{"en", "en-GB-x-rp", "eo", "it", "ru"}),
              Names(wxEspeak::GetAvailableVoices(dir.File(wxT("ng/voices/")))));

    // An empty path and a folder that does not exist both give an empty list, so callers need no
    // check of their own before asking.
    EXPECT_TRUE(wxEspeak::GetAvailableVoices(wxString()).IsEmpty());
    EXPECT_TRUE(wxEspeak::GetAvailableVoices(dir.File(wxT("none"))).IsEmpty());
}

// Unlike the other tests this one runs the real espeak-ng, and it fails rather than skips where
// that is not installed.
TEST(Espeak, FindsTheVoicesOfTheInstalledEspeakNg)
{
    const wxString voices = wxEspeak::GetVoicesFolder(wxT("espeak-ng"));
    ASSERT_FALSE(voices.empty()) << "espeak-ng reports no data folder";
    const wxArrayString names = wxEspeak::GetAvailableVoices(voices);
    EXPECT_NE(wxNOT_FOUND, names.Index(wxT("en-GB-x-rp")));
    EXPECT_TRUE(wxEspeak::GetVoicesFolder(wxT("pimbrel-no-such-speech-program")).empty());
}
