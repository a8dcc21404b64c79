// The programs the running program starts see the user's environment: the GL
// setting it makes for itself at start-up never reaches a viewer, the
// desktop's opener, a checker, eSpeak, LAME or a converter, and a value the
// user set reaches them unchanged.
#include "mainwindowfixture.h"

#include "epub/ebebookimporter.h"
#include "guiactions.h"
#include "guitestutil.h"
#include "speech/wxmp3encoder.h"
#include "testutil.h"

#include <gtest/gtest.h>
#include <wx/filename.h>

#include <sys/stat.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using testutil::Utf8;

// A folder of stand-ins, first on PATH: each writes one line to "record.txt"
// when it runs: its own name, GDK_GL as it found it and the test's marker
// variable, which shows that the rest of the environment came through.
class StandIns {
public:
    explicit StandIns(const std::vector<wxString>& names)
    {
        m_record = m_folder.File(wxT("record.txt"));
        const std::string script =
            "#!/bin/sh\n"
            "if [ \"${GDK_GL+set}\" = set ]; then gl=\"GDK_GL=$GDK_GL\"; else gl='no GDK_GL'; fi\n"
            "printf '%s %s marker=%s\\n' \"${0##*/}\" \"$gl\" \"$PIMBREL_TEST_MARKER\" >> '" +
            Utf8(m_record) + "'\n";
        for (const wxString& name : names) {
            EXPECT_TRUE(testutil::WriteBytes(Path(name), script));
            chmod(Path(name).utf8_str(), 0755);
        }
        wxString path;
        wxGetEnv(wxT("PATH"), &path);
        m_env.Set(wxT("PATH"), m_folder.Path() + wxT(":") + path);
    }

    wxString Path(const wxString& name) const { return m_folder.File(name); }
    const wxString& Folder() const { return m_folder.Path(); }

    // The line the stand-in of that name wrote; empty until it has run.
    std::string Line(const std::string& name) const
    {
        for (const wxString& line : wxSplit(wxString::FromUTF8(testutil::ReadBytes(m_record)), '\n', 0)) {
            if (Utf8(line).rfind(name + " ", 0) == 0)
                return Utf8(line);
        }
        return std::string();
    }
    void Forget() const { wxRemoveFile(m_record); }

private:
    testutil::TempDir m_folder;
    testutil::EnvOverride m_env;
    wxString m_record;
};

class ChildEnvironment : public apptest::SampleOpenRun {};

} // namespace

TEST_F(ChildEnvironment, EveryOutsideProgramGetsTheUsersGlSetting)
{
    StandIns standIns({wxT("xdg-open"), wxT("viewer"), wxT("checker"), wxT("espeak"), wxT("lame"), wxT("mobigen"),
                       wxT("lit2oeb")});
    m_env.Set(wxT("PIMBREL_TEST_MARKER"), wxT("kept"));
    const wxString chapter = m_book + wxT("/chapter1.html");
    const wxString wav = m_home.File(wxT("speech.wav"));
    ASSERT_TRUE(testutil::WriteBytes(wav, "RIFF"));
    const wxString ebook = m_home.File(wxT("old.lit"));
    ASSERT_TRUE(testutil::WriteBytes(ebook, "lit"));
    const wxString importFolder = m_home.File(wxT("import"));
    ASSERT_TRUE(wxMkdir(importFolder));
    wxMP3Encoder encoder;
    encoder.m_program = standIns.Path(wxT("lame"));
    // The book the checker is given.
    m_doc->m_fileLocations.m_destinationFile = wxT("build/book.epub");
    ASSERT_TRUE(wxMkdir(m_book + wxT("/build")));
    ASSERT_TRUE(testutil::WriteBytes(m_book + wxT("/build/book.epub"), "book"));

    // Each road to an outside program, and the stand-in it starts.
    const struct {
        const char* program;
        std::function<void()> start;
    } roads[] = {
        {"xdg-open", [&] { Command(ID_SHOW_PROJECT_FOLDER); }},
        {"viewer",
         [&] {
             wxEditorCommand command;
             command.m_title = wxT("Mine");
             command.m_command = standIns.Path(wxT("viewer"));
             command.m_type = 2;
             EXPECT_TRUE(m_app.m_editorCommandManager.LaunchFile(chapter, command, wxT("html")));
         }},
        {"checker",
         [&] {
             m_app.m_settings.m_epubCheckCommand = standIns.Path(wxT("checker"));
             m_app.m_settings.m_useEpubPreflightCheck = false;
             Command(ID_CHECK_BOOK);
             EXPECT_TRUE(testutil::PumpUntil([this] { return !Frame()->IsChecking(); }));
         }},
        {"espeak",
         [&] {
             m_app.m_espeak.m_program = standIns.Path(wxT("espeak"));
             EXPECT_TRUE(m_app.m_espeak.SpeakFile(chapter));
             EXPECT_TRUE(testutil::PumpUntil([this] { return !m_app.m_espeak.IsSpeaking(); }));
         }},
        {"lame",
         [&] {
             EXPECT_TRUE(encoder.Encode(wav, m_home.File(wxT("speech.mp3")), 0));
             EXPECT_TRUE(testutil::PumpUntil([&] { return !encoder.IsEncoding(); }));
         }},
        {"mobigen",
         [&] {
             m_app.m_settings.m_mobigenCommand = standIns.Path(wxT("mobigen"));
             m_doc->m_epubOptions.m_generateMobipocket = true;
             wxString log;
             m_doc->Build(log);
         }},
        {"lit2oeb",
         [&] {
             ebFileLocations locations;
             locations.m_projectFolder = importFolder;
             ebBasicInfo info;
             wxArrayString errors;
             ebEbookImporter(locations, info).ConvertFromExistingEbook(ebook, standIns.Folder(), errors);
         }},
    };

    const struct {
        const char* name;
        const char* user;  // GDK_GL as the user set it; null: not set
        const char* own;   // GDK_GL in the program itself
        const char* seen;  // what every outside program sees
    } rows[] = {
        {"not set by the user", nullptr, "disable", "no GDK_GL"},
        {"set by the user", "always", "always", "GDK_GL=always"},
        {"set empty by the user", "", "", "GDK_GL="},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        testutil::EnvOverride user;
        if (row.user)
            user.Set(wxT("GDK_GL"), wxString::FromUTF8(row.user));
        else
            user.Unset(wxT("GDK_GL"));
        {
            const auto environment = ebPrepareEnvironment();
            const char* own = getenv("GDK_GL");
            EXPECT_EQ(std::string(row.own), std::string(own ? own : "<unset>"));
            for (const auto& road : roads) {
                SCOPED_TRACE(road.program);
                standIns.Forget();
                road.start();
                EXPECT_TRUE(testutil::PumpUntil([&] { return !standIns.Line(road.program).empty(); }));
                EXPECT_EQ(std::string(road.program) + " " + row.seen + " marker=kept", standIns.Line(road.program));
            }
        }
        // Once the start-up's setting has gone the program has the user's value again.
        const char* after = getenv("GDK_GL");
        EXPECT_EQ(std::string(row.user ? row.user : "<unset>"), std::string(after ? after : "<unset>"));
    }
}
