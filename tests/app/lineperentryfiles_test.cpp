// The files the program keeps one entry a line, each with a value from a
// one-line field: a value holding a line break at any place never spills into
// another line.  The pronunciation file keeps the value without its end breaks
// (one inside becomes a blank; its editor refuses that); the others write the
// break escaped, or count the bytes, and read it back whole.  A value that
// reads like a reference to an environment variable reads back as written.
#include "app/ebfilehistory.h"
#include "app/wxportability.h"
#include "foundation/wxeditorcommandmanager.h"
#include "foundation/wxstringtable.h"
#include "preferences/ebsafefileconfig.h"
#include "preferences/ebsettings.h"
#include "speech/wxttspronunciationtable.h"
#include "testutil.h"

#include <gtest/gtest.h>
#include <wx/ffile.h>
#include <wx/filehistory.h>

#include <functional>

namespace {

using testutil::Utf8;

wxString Text(const std::string& utf8)
{
    return wxString::FromUTF8(utf8);
}

// The configuration file at the path as the program opens it.
std::unique_ptr<ebSafeFileConfig> Configuration(const wxString& path)
{
    return std::make_unique<ebSafeFileConfig>(wxT("Pimbrel"), wxEmptyString, path, wxEmptyString,
                                              wxCONFIG_USE_LOCAL_FILE);
}

// A pronunciation table of the entry and a neighbour, saved into the folder
// and loaded back; the neighbour is checked.
wxTTSPronunciationTable PronunciationsBack(const wxString& folder, const std::string& word,
                                           const std::string& replacement)
{
    wxTTSPronunciationTable table;
    table.AddString(Text(word), Text(replacement));
    table.AddString(wxT("omega"), wxT("oh-mega"));
    EXPECT_TRUE(table.SaveFile(folder + wxT("/pronunciation.txt")));
    wxTTSPronunciationTable loaded;
    EXPECT_TRUE(loaded.LoadFile(folder + wxT("/pronunciation.txt")));
    EXPECT_EQ(2u, loaded.GetCount());
    EXPECT_EQ("oh-mega", Utf8(loaded.GetString(wxT("omega"))));
    return loaded;
}

struct Row {
    const char* file;
    // Writes the value into the file in the folder with the program's
    // writer, together with a neighbour where the file takes several
    // entries, and reads it back with the program's reader (the
    // neighbour checked too); what was read.
    std::function<std::string(const wxString& folder, const std::string& value)> roundTrip;
    bool whole;  // else kept as the pronunciation file keeps it
    bool lowerCase = false;  // kept in lower case, as the pronunciation file keeps a word
};

// Every file, with its writer and reader.
std::vector<Row> Files()
{
    return {
        {"pronunciation.txt, word",
         [](const wxString& folder, const std::string& value) {
             const wxTTSPronunciationTable loaded = PronunciationsBack(folder, value, "said");
             return loaded.GetCount() > 0 ? Utf8(loaded.m_words[0]) : std::string();
         },
         false, true},
        {"pronunciation.txt, replacement",
         [](const wxString& folder, const std::string& value) {
             return Utf8(PronunciationsBack(folder, "alpha", value).GetString(wxT("alpha")));
         },
         false},
        {"strings.dat, name and value",
         [](const wxString& folder, const std::string& value) {
             wxStringTable table;
             table.AddString(Text(value), Text(value));
             table.AddString(wxT("Cover Page"), wxT("Umschlag"));
             EXPECT_TRUE(table.SaveFile(folder + wxT("/strings.dat")));
             wxStringTable loaded;
             EXPECT_TRUE(loaded.LoadFile(folder + wxT("/strings.dat")));
             EXPECT_EQ(2u, loaded.GetCount());
             EXPECT_EQ("Umschlag", Utf8(loaded.GetString(wxT("Cover Page"))));
             EXPECT_EQ(value, Utf8(loaded.GetName(0)));
             return Utf8(loaded.GetStringRaw(0));
         },
         true},
        {"configuration file, a setting",
         [](const wxString& folder, const std::string& value) {
             const wxString path = folder + wxT("/Pimbrel.conf");
             ebSettings settings;
             settings.m_epubCheckCommand = Text(value);
             settings.m_calibreDir = wxT("/opt/calibre");
             {
                 auto config = Configuration(path);
                 settings.SaveConfig(*config, gvPortableState());
                 EXPECT_TRUE(config->Flush());
             }
             ebSettings loaded;
             loaded.LoadConfig(*Configuration(path), gvPortableState());
             EXPECT_EQ("/opt/calibre", Utf8(loaded.m_calibreDir));
             return Utf8(loaded.m_epubCheckCommand);
         },
         true},
        {"configuration file, the recent files",
         [](const wxString& folder, const std::string& value) {
             const wxString path = folder + wxT("/Pimbrel.conf");
             const wxString project = folder + wxT("/") + Text(value) + wxT(".ebkproj");
             const wxString neighbour = folder + wxT("/neighbour.ebkproj");
             EXPECT_TRUE(testutil::WriteBytes(project, "project"));
             EXPECT_TRUE(testutil::WriteBytes(neighbour, "project"));
             {
                 wxFileHistory history;
                 history.AddFileToHistory(neighbour);
                 history.AddFileToHistory(project);
                 auto config = Configuration(path);
                 config->SetPath(wxT("/FileHistory"));
                 history.Save(*config);
                 EXPECT_TRUE(config->Flush());
             }
             wxFileHistory loaded;
             auto config = Configuration(path);
             config->SetPath(wxT("/FileHistory"));
             gvLoadFileHistory(loaded, *config);
             EXPECT_EQ(2u, loaded.GetCount());
             if (loaded.GetCount() < 2)
                 return std::string();
             EXPECT_EQ(Utf8(neighbour), Utf8(loaded.GetHistoryFile(1)));
             return Utf8(loaded.GetHistoryFile(0).Mid(folder.length() + 1).BeforeLast(wxT('.')));
         },
         true},
        {"startup.cnf",
         [](const wxString& folder, const std::string& value) {
             const wxString path = folder + wxT("/startup.cnf");
             EXPECT_TRUE(wxPortability::WriteStartupSettingsFile(path, Text(value), wxT("%APPDIR%"), true,
                                                                 Text(value)));
             // Read as the start-up reads it.
             wxFileConfig config(wxEmptyString, wxEmptyString, path, wxEmptyString, wxCONFIG_USE_LOCAL_FILE,
                                 wxConvAuto());
             EXPECT_EQ("%APPDIR%", Utf8(config.Read(wxT("Settings/AppSupportFilesDir"), wxString())));
             EXPECT_TRUE(config.ReadBool(wxT("Settings/RunningFromExternalDrive"), false));
             EXPECT_EQ(value, Utf8(config.Read(wxT("Settings/ExternalDrive"), wxString())));
             return Utf8(config.Read(wxT("Settings/ConfigLocation"), wxString()));
         },
         true},
        {"commands.dat, a command's title and command line",
         [](const wxString& folder, const std::string& value) {
             wxEditorCommandManager commands;
             wxEditorCommands type(wxT("HTML"), wxT("Web page"), wxT("html;htm"), wxEDITOR_MEDIA_DOCUMENT);
             wxEditorCommand command;
             command.m_title = Text(value);
             command.m_command = Text(value);
             type.m_viewerCommands.Add(command);
             commands.AddFileType(type);
             commands.AddFileType(wxEditorCommands(wxT("Text"), wxT("Plain text"), wxT("txt"),
                                                   wxEDITOR_MEDIA_DOCUMENT));
             EXPECT_TRUE(commands.Save(folder + wxT("/commands.dat")));
             wxEditorCommandManager loaded;
             EXPECT_TRUE(loaded.Load(folder + wxT("/commands.dat")));
             EXPECT_EQ(2u, loaded.m_fileTypes.GetCount());
             if (loaded.m_fileTypes.GetCount() < 2 || loaded.m_fileTypes[0].m_viewerCommands.GetCount() < 1)
                 return std::string();
             EXPECT_EQ("txt", Utf8(loaded.m_fileTypes[1].m_extensions));
             EXPECT_EQ(value, Utf8(loaded.m_fileTypes[0].m_viewerCommands[0].m_command));
             return Utf8(loaded.m_fileTypes[0].m_viewerCommands[0].m_title);
         },
         true},
    };
}

} // namespace

TEST(LinePerEntryFiles, AValueWithALineBreakStaysOnItsLine)
{
    for (const Row& row : Files()) {
        for (const testutil::LineBreakCase& c : testutil::LineBreakCases("left", "tenant")) {
            SCOPED_TRACE(std::string(row.file) + ", " + c.what);
            testutil::TempDir folder;
            EXPECT_EQ(row.whole ? c.text : c.kept, row.roundTrip(folder.Path(), c.text));
        }
    }
}

// A value that reads like a reference to an environment variable, as a
// folder's name may, reads back as it was written, not as the variable's
// value; so do the backslashes that would mark a "$" or "%" as itself.  The
// values: the forms of a reference, and every text of up to three of the
// characters a reading that expands references gives a meaning to.
TEST(LinePerEntryFiles, AValueWithADollarSignReadsBackAsWritten)
{
    testutil::EnvOverride environment;
    environment.Set(wxT("HOME"), wxT("/home/expanded"));
    environment.Set(wxT("X"), wxT("expanded"));
    environment.Set(wxT("x"), wxT("expanded"));
    std::vector<std::string> values = {"$HOME",   "${X}",         "$(X)",        "at$X-b", "%X%",
                                       "%APPDIR%", "\\%X\\%", "\\\\$X", "a\\"};
    const std::string meaningful = "$%\\({x";
    std::vector<std::string> shorter = {""};
    for (int length = 1; length <= 3; ++length) {
        std::vector<std::string> longer;
        for (const std::string& start : shorter) {
            for (const char c : meaningful)
                longer.push_back(start + c);
        }
        values.insert(values.end(), longer.begin(), longer.end());
        shorter = longer;
    }
    for (const Row& row : Files()) {
        for (const std::string& value : values) {
            SCOPED_TRACE(std::string(row.file) + ", " + value);
            testutil::TempDir folder;
            std::string expected = value;
            if (row.lowerCase)
                expected = Utf8(Text(value).Lower());
            EXPECT_EQ(expected, row.roundTrip(folder.Path(), value));
            if (HasFailure())
                return;
        }
    }
}
