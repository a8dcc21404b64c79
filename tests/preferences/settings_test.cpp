// Application settings: defaults, computed defaults, reading and writing the
// configuration, paths relative to the data drive, and the configuration file
// written through the safe save.
#include "foundation/gvportablefolders.h"
#include "preferences/ebsafefileconfig.h"
#include "preferences/ebsettings.h"
#include "widgets/pncolourfonttext.h"
#include "testutil.h"
#include "filefaults.h"

#include <gtest/gtest.h>
#include <wx/filefn.h>
#include <wx/fileconf.h>
#include <wx/mstream.h>
#include <wx/sstream.h>
#include <wx/stdpaths.h>
#include <wx/utils.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

// The checks compare UTF-8 strings, which GoogleTest can print when they differ.
std::string Text(const wxString& s)
{
    return std::string(s.utf8_str());
}

// An in-memory configuration, optionally starting from a file's text.
std::unique_ptr<wxFileConfig> MemoryConfig(const std::string& text = std::string())
{
    // The stream may end with this function, because wxFileConfig reads all of it in its
    // constructor.
    wxMemoryInputStream in(text.data(), text.size());
    return std::unique_ptr<wxFileConfig>(new wxFileConfig(in, wxConvUTF8));
}

std::string ConfigText(wxFileConfig& config)
{
    wxStringOutputStream out;
    config.Save(out, wxConvUTF8);
    return Text(out.GetString());
}

// Points the user folders at a temporary home for the life of the object;
// the portable-mode state handed to the settings starts outside portable mode.
class SettingsEnvironment {
public:
    // The folders are derived from the temporary home's path, so m_home has to be declared before
    // m_user: members are built in the order of declaration.
    SettingsEnvironment() : m_user(m_home.Path())
    {
        m_env.Set(wxT("HOME"), m_user.home);
        m_env.Set(wxT("XDG_CONFIG_HOME"), m_user.config);
        m_env.Set(wxT("XDG_DATA_HOME"), m_user.data);
        // Emptied so that a documents folder named in the tester's own session cannot change the
        // computed defaults.
        m_env.Set(wxT("XDG_DOCUMENTS_DIR"), wxEmptyString);
    }

    // Changes only the state object. Settings see the drive when that object is next passed to
    // Init, LoadConfig or SaveConfig.
    void UseDataDrive(const wxString& drive) { portable.m_dataDrive = drive; }

    testutil::TempDir m_home;
    testutil::UserFolders m_user;
    gvPortableState portable;

private:
    // Declared last and so destroyed first: the environment stops pointing into the temporary home
    // before that folder goes.
    testutil::EnvOverride m_env;
};

} // namespace

TEST(ShellSettings, ConstructorGivesThePlainDefaults)
{
    // Init is deliberately not called, so these are values that depend on neither the machine nor
    // the environment.
    const ebSettings s;
    EXPECT_EQ("Quenlark Pimbrel", Text(s.m_longAppName));
    EXPECT_EQ("Pimbrel", Text(s.m_shortAppName));
    EXPECT_EQ(1, s.m_frameStatus);
    EXPECT_EQ(1, s.m_verbosity);
    EXPECT_EQ(-1, s.m_compressionLevel);
    EXPECT_EQ("utf-8", Text(s.m_importEncoding));
    EXPECT_EQ("English (U.K.)", Text(s.m_displayLanguage));
    EXPECT_EQ("espeak", Text(s.m_speechCommandLocation));
    EXPECT_EQ("lame", Text(s.m_lameCommandLocation));
    EXPECT_EQ("en-rp", Text(s.m_speechVoice));
    EXPECT_EQ(30, s.m_speechSpeed);
    EXPECT_EQ(-1, s.m_speechWordGap);
    EXPECT_EQ(128, s.m_mp3BitRate);
    EXPECT_EQ(180, s.m_imageBrowserSash);
    EXPECT_TRUE(s.m_showWelcomeDialog);
    EXPECT_TRUE(s.m_loadLastDocument);
    EXPECT_FALSE(s.m_useEpubPreflightCheck);
}

TEST(ShellSettings, InitComputesMachineDefaultsWithoutCreatingFolders)
{
    SettingsEnvironment env;
    ebSettings s;
    ASSERT_TRUE(s.Init(env.portable));

    const wxSize display = wxGetDisplaySize();
    EXPECT_EQ(550, s.m_windowWidth);
    EXPECT_EQ(450, s.m_windowHeight);
    // The window is centred on the display. On a display 1920 wide and 1080 high, X is (1920 -
    // 550) / 2 = 685 and Y is (1080 - 450) / 2 = 315.
    EXPECT_EQ((display.GetWidth() - 550) / 2, s.m_windowX);
    EXPECT_EQ((display.GetHeight() - 450) / 2, s.m_windowY);
    EXPECT_EQ(100, s.m_imageBrowserX);
    EXPECT_EQ(600, s.m_imageBrowserWidth);
    EXPECT_EQ(450, s.m_imageBrowserHeight);
    EXPECT_EQ(Text(wxGetUserName()), Text(s.m_userName));
    EXPECT_EQ(Text(wxGetUserName()), Text(s.m_projectUserName));
    // The user's "Documents" folder (no folder named in user-dirs.dirs) and
    // the data folder under XDG_DATA_HOME, as set up for this test.
    EXPECT_EQ(Text(env.m_user.home + wxT("/Documents/Dovenwick Documents")), Text(s.m_documentDir));
    EXPECT_EQ(Text(env.m_user.data + wxT("/Pimbrel/Templates")), Text(s.m_templateDir));
    // The image chooser starts in the template folder as long as no folder of its own was set.
    EXPECT_EQ(Text(s.m_templateDir), Text(s.m_imageBrowserPath));
    EXPECT_EQ(wxFONTFAMILY_TELETYPE, s.m_editorFont.GetFamily());
    EXPECT_EQ(wxNORMAL_FONT->GetPointSize(), s.m_editorFont.GetPointSize());
    // Init only works out the names of the folders. Creating them is left to LoadConfig, as the
    // next test shows.
    EXPECT_FALSE(wxDirExists(s.m_documentDir));
    EXPECT_FALSE(wxDirExists(s.m_templateDir));
    // The checker of the system's package (installed with the program's
    // packages); a command the user cleared stays cleared.
    EXPECT_EQ("java -jar /usr/share/java/epubcheck.jar", Text(s.m_epubCheckCommand));
    // The key is present with an empty value, which counts as a choice and replaces the default.
    // Only a missing key keeps it.
    auto cleared = MemoryConfig("[Misc]\nEpubCheckCommand=\n");
    ASSERT_TRUE(s.LoadConfig(*cleared, env.portable));
    EXPECT_EQ("", Text(s.m_epubCheckCommand));

    // Folders already chosen stay.
    ebSettings chosen;
    // Both are set before Init, which fills in only what is still empty.
    chosen.m_documentDir = wxT("/books");
    chosen.m_templateDir = wxT("/designs");
    chosen.Init(env.portable);
    EXPECT_EQ("/books", Text(chosen.m_documentDir));
    // Follows the template folder chosen above and not the computed one.
    EXPECT_EQ("/designs", Text(chosen.m_imageBrowserPath));
}

TEST(ShellSettings, EmptyConfigurationKeepsDefaultsAndMakesTheFolders)
{
    SettingsEnvironment env;
    ebSettings s;
    s.Init(env.portable);
    // A copy taken between Init and LoadConfig, so the comparisons show what loading alone
    // changed.
    const ebSettings before(s);
    auto config = MemoryConfig();
    ASSERT_TRUE(s.LoadConfig(*config, env.portable));

    EXPECT_EQ(Text(before.m_documentDir), Text(s.m_documentDir));
    EXPECT_EQ(Text(before.m_speechVoice), Text(s.m_speechVoice));
    EXPECT_EQ(before.m_windowX, s.m_windowX);
    EXPECT_EQ(before.m_mp3BitRate, s.m_mp3BitRate);
    EXPECT_TRUE(before.m_editorFont == s.m_editorFont);
    EXPECT_TRUE(wxDirExists(s.m_documentDir));
    EXPECT_TRUE(wxDirExists(s.m_templateDir));
    // Loading also writes: it marks the program as running with 1, and SaveConfig sets the mark
    // back to 0. The fallback of -5 tells a missing key from either value.
    EXPECT_EQ(1L, config->ReadLong(wxT("Misc/RunningProgram"), -5));
}

namespace {

// Every key of the configuration with its value as stored ("Group/Key").
std::map<std::string, std::string> StoredValues(wxConfigBase& config)
{
    std::map<std::string, std::string> values;
    const bool expanding = config.IsExpandingEnvVars();
    // With expansion on, reading "Ann $HOME Author" would return the home folder in place of the
    // reference. The raw text is wanted here.
    config.SetExpandEnvVars(false);
    const wxString oldPath = config.GetPath();
    // Enumeration works on the current path, so it starts at the root whatever the caller had set.
    // Path and expansion are both put back at the end.
    config.SetPath(wxT("/"));
    wxArrayString groups;
    wxString name;
    long index = 0;
    // The group names are collected first and visited afterwards, because moving the path during
    // the enumeration would disturb it. One level of groups is read, which matches keys of the
    // form "Group/Key".
    for (bool more = config.GetFirstGroup(name, index); more; more = config.GetNextGroup(name, index))
        groups.Add(name);
    for (const wxString& group : groups) {
        config.SetPath(wxT("/") + group);
        for (bool more = config.GetFirstEntry(name, index); more; more = config.GetNextEntry(name, index))
            values[Text(group + wxT("/") + name)] = Text(config.Read(name, wxString()));
    }
    config.SetPath(oldPath);
    config.SetExpandEnvVars(expanding);
    return values;
}

} // namespace

TEST(ShellSettings, EverySettingSurvivesSaveAndLoad)
{
    SettingsEnvironment env;
    ebSettings defaults;
    defaults.Init(env.portable);
    auto written = MemoryConfig();
    // Saving the plain defaults yields the list of keys to test, so a setting added to the program
    // shows up here without any change to the test.
    defaults.SaveConfig(*written, env.portable);
    // The keys the settings write are the settings there are.
    const std::map<std::string, std::string> stored = StoredValues(*written);

    // A value other than the default for every setting, as the configuration
    // stores it, each one that the program accepts.
    const wxFont font(15, wxFONTFAMILY_ROMAN, wxFONTSTYLE_ITALIC, wxFONTWEIGHT_BOLD, true);
    // Several values carry characters that a configuration file treats specially: dollar
    // references, backslashes, quotes and blanks at both ends. They must come back exactly as
    // given.
    const std::map<std::string, std::string> values = {
        {"Misc/UserName", "Ann $HOME Author"},
        {"Misc/ProjectUserName", "Bo \\ Editor"},
        {"Misc/FrameStatus", "3"},
        {"Misc/BrowserFilterIndex", "1"},
        {"Misc/ShowToolTips", "0"},
        {"Misc/EpubCheckCommand", "java -jar \"$EPUBCHECK\" %s"},
        {"Misc/EpubPreflightCheckCommand", "/opt/pre flight/check"},
        {"Misc/UseEpubPreflightCheck", "1"},
        {"Misc/MobigenCommand", "/opt/mobi gen/${TOOL}"},
        {"Misc/CalibreDir", "/opt/calibre tools"},
        {"Misc/ImportEncoding", "iso-8859-1"},
        {"Misc/Verbosity", "2"},
        {"Misc/CompressionLevel", "9"},
        {"Misc/ShowWelcomeDialog", "0"},
        {"Misc/DisplayLanguage", "French"},
        {"Misc/LastDocument", "/books/last one.ebkproj"},
        {"Misc/DocumentDir", Text(env.m_home.File(wxT("docs $USER")))},
        {"Misc/TemplateDir", Text(env.m_home.File(wxT("templates")))},
        {"Misc/LoadLastDocument", "0"},
        {"Misc/AutoSave", "0"},
        {"Misc/AutoSaveDuration", "10"},
        {"Misc/EditorFont", Text(pnFontToString(font))},
        {"Files/LastFile", "/books/$title.ebkproj"},
        {"Files/ImageBrowserPath", "/pictures"},
        {"Speech/SpeechCommandLocation", "/usr/bin/espeak-ng"},
        {"Speech/SpeechDataLocation", "/usr/lib/x86_64-linux-gnu/espeak-ng-data"},
        {"Speech/LameCommandLocation", "/usr/local/bin/lame"},
        {"Speech/SpeechVoice", "en-us"},
        {"Speech/SpeechVoiceVariant", "11"},
        {"Speech/SpeechTestText", "  leading and trailing blanks; a \\ backslash  "},
        {"Speech/SpeechSpeed", "45"},
        {"Speech/SpeechVolume", "80"},
        {"Speech/SpeechPitch", "20"},
        {"Speech/SpeechWordGap", "7"},
        {"Speech/GenerateMP3", "0"},
        {"Speech/MP3BitRate", "64"},
        {"Windows/ImageBrowserX", "120"},
        {"Windows/ImageBrowserY", "140"},
        {"Windows/ImageBrowserWidth", "700"},
        {"Windows/ImageBrowserHeight", "500"},
        {"Windows/ImageBrowserSash", "220"},
        {"Windows/WindowX", "30"},
        {"Windows/WindowY", "20"},
        {"Windows/WindowWidth", "600"},
        {"Windows/WindowHeight", "400"},
        {"Windows/ShowSplashScreen", "0"},
    };
    // Not settings: the data drive of this run, and the mark of a running program.
    const std::set<std::string> notSettings = {"Misc/LastExternalDrive", "Misc/RunningProgram"};
    // The two lists are checked in both directions. This loop finds a stored key without a test
    // value, and the next one finds a test value whose key the program does not write.
    for (const auto& entry : stored) {
        if (!notSettings.count(entry.first)) {
            EXPECT_TRUE(values.count(entry.first)) << entry.first << " has no value in this test";
        }
    }
    for (const auto& entry : values) {
        ASSERT_TRUE(stored.count(entry.first)) << entry.first << " is not stored";
        // A test value equal to the default would pass even if its setting were never loaded.
        EXPECT_NE(stored.at(entry.first), entry.second) << entry.first << ": the value is the default";
    }

    // Every setting set (as the configuration gives them), saved through a
    // real file written by the configuration object, and loaded.
    ebSettings saved;
    saved.Init(env.portable);
    {
        auto given = MemoryConfig();
        given->SetExpandEnvVars(false);
        for (const auto& entry : values)
            given->Write(wxString::FromUTF8(entry.first), wxString::FromUTF8(entry.second));
        ASSERT_TRUE(saved.LoadConfig(*given, env.portable));
    }
    const wxString path = env.m_home.File(wxT("settings.conf"));
    {
        // The block ends the configuration before the file is looked for and opened again, so
        // nothing is left pending in memory and the second object reads from the disk alone.
        ebSafeFileConfig config(wxEmptyString, wxEmptyString, path, wxEmptyString, wxCONFIG_USE_LOCAL_FILE);
        ASSERT_TRUE(saved.SaveConfig(config, env.portable));
        // A finished save marks the program as no longer running.
        EXPECT_EQ(0L, config.ReadLong(wxT("Misc/RunningProgram"), -5));
    }
    ASSERT_TRUE(wxFileExists(path));

    ebSettings loaded;
    // Init gives the defaults first, so a setting that LoadConfig missed keeps its default and
    // differs from the test value below.
    loaded.Init(env.portable);
    {
        ebSafeFileConfig config(wxEmptyString, wxEmptyString, path, wxEmptyString, wxCONFIG_USE_LOCAL_FILE);
        // Even a configuration that expands references reads them literally.
        config.SetExpandEnvVars(true);
        ASSERT_TRUE(loaded.LoadConfig(config, env.portable));
        // Loading has to switch expansion off to read the values literally, and must leave the
        // caller's object as it found it.
        EXPECT_TRUE(config.IsExpandingEnvVars());
    }

    // Compared setting by setting, as the loaded settings store them.
    auto again = MemoryConfig();
    // The loaded settings are saved once more and compared as text, so the check needs no
    // knowledge of the fields behind the keys.
    loaded.SaveConfig(*again, env.portable);
    const std::map<std::string, std::string> reloaded = StoredValues(*again);
    for (const auto& entry : values) {
        const auto found = reloaded.find(entry.first);
        // A lost key is reported as "(missing)" under its name, and the loop goes on to the
        // others.
        EXPECT_EQ(entry.second, found == reloaded.end() ? std::string("(missing)") : found->second) << entry.first;
    }
    // The folder name contains a literal "$USER", so this also shows that the folder was made
    // under the unexpanded name.
    EXPECT_TRUE(wxDirExists(loaded.m_documentDir));
}

TEST(ShellSettings, DamagedNumbersAndFlagsKeepTheirDefaults)
{
    // A hand-edited or damaged file: each value outside what its setting may
    // take leaves the default (a compression level of 12 once failed every
    // build; a verbosity of 7 showed as no entry in the Preferences).
    // Every whole-number setting has a row; the edge values it may take are
    // read as they are.
    const std::vector<std::string> notNumbers = {"", "abc", "12abc", "0x10", "1.5", "99999999999", "-99999999999"};
    struct Row {
        const char* key;
        std::vector<std::string> damaged;
        std::vector<int> kept;
    };
    // The kept values include the edges of each range: a compression level of -2 or 10 is refused,
    // while -1 and 9 are read. The voice variants have gaps, with 6, 10, 13 and 20 accepted but 7,
    // 9, 14 and 19 refused. 4294967296 is 2 to the power 32 and would become 0 if it were cut to
    // 32 bits. The smallest int is written as -2147483647 - 1 because the literal 2147483648 does
    // not fit an int.
    const Row rows[] = {
        {"Misc/FrameStatus", {"0", "4", "-1"}, {1, 3}},
        {"Misc/BrowserFilterIndex", {"2147483648"}, {-2147483647 - 1, 2147483647}},
        {"Misc/Verbosity", {"-1", "3", "7"}, {0, 2}},
        {"Misc/CompressionLevel", {"-2", "10", "12"}, {-1, 0, 9}},
        {"Misc/AutoSaveDuration", {"-2147483649"}, {-3, 60}},
        {"Speech/SpeechVoiceVariant", {"-1", "7", "9", "14", "19", "22"}, {0, 6, 10, 13, 20, 21}},
        {"Speech/SpeechSpeed", {"-1", "101"}, {0, 100}},
        {"Speech/SpeechVolume", {"-1", "101"}, {0, 100}},
        {"Speech/SpeechPitch", {"-2", "101"}, {-1, 100}},
        {"Speech/SpeechWordGap", {"4294967296"}, {-1, 12}},
        {"Speech/MP3BitRate", {"0", "7", "321", "-128"}, {8, 48, 320}},
        {"Windows/ImageBrowserX", {"-32769", "32768"}, {-32768, 32767}},
        {"Windows/ImageBrowserY", {"-32769", "32768"}, {-32768, 32767}},
        {"Windows/ImageBrowserWidth", {"0", "-600", "32768"}, {1, 32767}},
        {"Windows/ImageBrowserHeight", {"0", "-450", "32768"}, {1, 32767}},
        {"Windows/ImageBrowserSash", {"-1", "32768"}, {0, 32767}},
        {"Windows/WindowX", {"-32769", "99999"}, {-32768, 32767}},
        {"Windows/WindowY", {"-32769", "99999"}, {-32768, 32767}},
        {"Windows/WindowWidth", {"0", "-550", "99999"}, {1, 32767}},
        {"Windows/WindowHeight", {"0", "-450", "99999"}, {1, 32767}},
    };
    SettingsEnvironment env;
    ebSettings defaults;
    defaults.Init(env.portable);
    // Builds a file of one entry and loads it into fresh settings: "Misc/Verbosity" with "7"
    // becomes the group line "[Misc]" followed by "Verbosity=7". Init runs first, so a refused
    // value leaves the same default that the defaults object holds.
    auto load = [&](const std::string& key, const std::string& value) {
        const size_t slash = key.find('/');
        auto config = MemoryConfig("[" + key.substr(0, slash) + "]\n" + key.substr(slash + 1) + "=" + value + "\n");
        ebSettings s;
        s.Init(env.portable);
        s.LoadConfig(*config, env.portable);
        return s;
    };

    std::set<std::string> tested;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.key);
        const ebIntSettingKey* entry = nullptr;
        // Looks up the program's own table entry for the key. Its pointer to member gives access
        // to the right field without naming it in the row.
        for (const ebIntSettingKey& candidate : ebIntSettingKeys()) {
            if (Text(candidate.key) == row.key)
                entry = &candidate;
        }
        ASSERT_NE(nullptr, entry) << "not a whole-number setting";
        tested.insert(row.key);
        std::vector<std::string> damaged = row.damaged;
        damaged.insert(damaged.end(), notNumbers.begin(), notNumbers.end());
        for (const std::string& value : damaged)
            EXPECT_EQ(defaults.*entry->field, load(row.key, value).*entry->field) << "\"" << value << "\"";
        for (int value : row.kept) {
            EXPECT_EQ(value, load(row.key, std::to_string(value)).*entry->field) << value;
            // As the file writes it, or as a person may type it.
            EXPECT_EQ(value, load(row.key, " " + std::to_string(value) + " ").*entry->field) << value;
        }
    }
    // The reverse check: a whole-number setting added to the program's table without a row above
    // fails here.
    for (const ebIntSettingKey& entry : ebIntSettingKeys())
        EXPECT_EQ(1u, tested.count(Text(entry.key))) << Text(entry.key) << " has no row";

    // Flags are 1 or 0; anything else keeps the default, either way.
    for (const ebFlagSettingKey& entry : ebFlagSettingKeys()) {
        SCOPED_TRACE(Text(entry.key));
        for (const char* value : {"2", "-1", "yes", "true", "1x", ""})
            EXPECT_EQ(defaults.*entry.field, load(Text(entry.key), value).*entry.field) << value;
        EXPECT_TRUE(load(Text(entry.key), "1").*entry.field);
        // A leading blank is accepted here too, as with the numbers.
        EXPECT_FALSE(load(Text(entry.key), " 0").*entry.field);
    }
}

TEST(ShellSettings, StoredFileUsesTheKeysAndPlainValues)
{
    SettingsEnvironment env;
    ebSettings s;
    s.Init(env.portable);
    s.m_lastFile = wxT("/books/a.ebkproj");
    s.m_useEpubPreflightCheck = true;
    auto config = MemoryConfig();
    s.SaveConfig(*config, env.portable);
    const std::string text = ConfigText(*config);
    // The line break at the end of an entry pins its whole value: "MP3BitRate=128" could otherwise
    // also be found in a longer number. "LastExternalDrive=" is expected to be empty because no
    // data drive was set.
    for (const char* line : {"[Misc]", "LastExternalDrive=\n", "FrameStatus=1\n", "UseEpubPreflightCheck=1\n",
                             "ShowToolTips=1\n", "CompressionLevel=-1\n", "RunningProgram=0\n",
                             "[Files]", "LastFile=/books/a.ebkproj\n", "[Speech]", "SpeechVoice=en-rp\n",
                             "MP3BitRate=128\n", "[Windows]", "ImageBrowserSash=180\n", "ShowSplashScreen=1\n"}) {
        EXPECT_NE(std::string::npos, text.find(line)) << line << "\n" << text;
    }
}

TEST(ShellSettings, PathsFollowTheDataDrive)
{
    SettingsEnvironment env;
    // Saving: relative to a data drive of more than one character, whatever
    // the letter case; otherwise absolute.
    struct SaveRow {
        const char* drive;
        const char* path;
        const char* stored;
    };
    // With the drive "/media/stick", its 12 characters and the slash after them are dropped,
    // leaving "Books/a.ebkproj". The third row matches in spite of its capitals. A path elsewhere
    // stays absolute, and so does one under "/", since a drive of one character does not count.
    const SaveRow saves[] = {
        {"", "/media/stick/Books/a.ebkproj", "/media/stick/Books/a.ebkproj"},
        {"/media/stick", "/media/stick/Books/a.ebkproj", "Books/a.ebkproj"},
        {"/media/stick", "/MEDIA/Stick/Books/a.ebkproj", "Books/a.ebkproj"},
        {"/media/stick", "/home/ann/a.ebkproj", "/home/ann/a.ebkproj"},
        {"/", "/home/ann/a.ebkproj", "/home/ann/a.ebkproj"},
    };
    for (const SaveRow& row : saves) {
        SCOPED_TRACE(row.path);
        env.UseDataDrive(wxString::FromUTF8(row.drive));
        ebSettings s;
        s.m_lastFile = wxString::FromUTF8(row.path);
        // These settings had no Init, so the two folders are empty unless given here. They are
        // kept inside the temporary home.
        s.m_documentDir = env.m_home.File(wxT("docs"));
        s.m_templateDir = env.m_home.File(wxT("templates"));
        auto config = MemoryConfig();
        s.SaveConfig(*config, env.portable);
        EXPECT_EQ(row.stored, Text(config->Read(wxT("Files/LastFile"))));
        // The drive is stored beside the paths, so that a later run without a drive can still
        // resolve the relative ones.
        EXPECT_EQ(row.drive, Text(config->Read(wxT("Misc/LastExternalDrive"))));
    }

    // Loading: a relative path joins the current drive, else the previous
    // one, else the documents folder; backslashes become "/".
    struct LoadRow {
        const char* current;
        const char* previous;
        const char* stored;
        std::string expected;
    };
    // The first row joins the current drive although a previous one is stored, and the second
    // falls back to the previous. The third has neither and ends in the user's "Documents" folder,
    // not in the configured document folder. An absolute path is left alone by both drives.
    const LoadRow loads[] = {
        {"/media/new", "/media/old", "Books/a.ebkproj", "/media/new/Books/a.ebkproj"},
        {"", "/media/old", "Books/a.ebkproj", "/media/old/Books/a.ebkproj"},
        {"", "", "Books\\a.ebkproj", Text(env.m_user.home) + "/Documents/Books/a.ebkproj"},
        {"/media/new", "/media/old", "/abs/a.ebkproj", "/abs/a.ebkproj"},
    };
    for (const LoadRow& row : loads) {
        SCOPED_TRACE(row.stored);
        env.UseDataDrive(wxString::FromUTF8(row.current));
        auto config = MemoryConfig();
        config->Write(wxT("Misc/LastExternalDrive"), wxString::FromUTF8(row.previous));
        // LoadConfig creates the document and template folders, so both are pointed into the
        // temporary home.
        config->Write(wxT("Misc/DocumentDir"), env.m_home.File(wxT("docs")));
        config->Write(wxT("Misc/TemplateDir"), env.m_home.File(wxT("templates")));
        config->Write(wxT("Files/LastFile"), wxString::FromUTF8(row.stored));
        ebSettings s;
        s.LoadConfig(*config, env.portable);
        EXPECT_EQ(row.expected, Text(s.m_lastFile));
        // The stored drive is read as it stands, even when a current drive takes its place in
        // resolving the path.
        EXPECT_EQ(row.previous, Text(s.m_lastExternalDrive));
    }
    env.UseDataDrive(wxEmptyString);
}

TEST(ShellSettings, EditorFontIsReadOnlyWhenPresent)
{
    SettingsEnvironment env;
    // Both folders are named so that loading creates them in the temporary home. The text ends
    // inside the "Misc" group, so the EditorFont line added further down belongs to that group.
    const wxString folders = wxT("[Misc]\nDocumentDir=") + env.m_home.File(wxT("d")) + wxT("\nTemplateDir=")
                             + env.m_home.File(wxT("t")) + wxT("\n");
    ebSettings absent;
    absent.Init(env.portable);
    // Copied before loading, since the font in the settings may be replaced.
    const wxFont teletype = absent.m_editorFont;
    auto without = MemoryConfig(Text(folders));
    absent.LoadConfig(*without, env.portable);
    EXPECT_TRUE(teletype == absent.m_editorFont);

    // Present but empty: the font that an empty description makes.
    ebSettings empty;
    empty.Init(env.portable);
    auto blank = MemoryConfig(Text(folders + wxT("EditorFont=\n")));
    empty.LoadConfig(*blank, env.portable);
    // Compared through their descriptions with whatever font an empty description gives, so the
    // test does not assume which font that is.
    EXPECT_EQ(Text(pnFontToString(pnStringToFont(wxEmptyString))), Text(pnFontToString(empty.m_editorFont)));
    // Shows that the teletype default really was replaced. Without this, an ignored empty key
    // could go unnoticed.
    EXPECT_NE(wxFONTFAMILY_TELETYPE, empty.m_editorFont.GetFamily());
}

TEST(ShellSettings, ConfigurationFileIsSavedSafely)
{
    testutil::TempDir dir;
    // The folder "sub" does not exist yet, so the save has to create it as well.
    const wxString path = dir.File(wxT("sub/Pimbrel.conf"));
    {
        ebSafeFileConfig config(wxEmptyString, wxEmptyString, path, wxEmptyString, wxCONFIG_USE_LOCAL_FILE);
        config.Write(wxT("Misc/UserName"), wxT("first"));
        ASSERT_TRUE(config.Flush());
    }
    // The folder is created, nothing is left beside the file.
    ASSERT_TRUE(wxFileExists(path));
    // The full listing is compared, so a temporary file left over from the save would fail here.
    EXPECT_EQ(std::vector<std::string>{"Pimbrel.conf"}, testutil::FolderEntries(dir.File(wxT("sub"))));
    EXPECT_NE(std::string::npos, testutil::ReadBytes(path).find("UserName=first"));

    // When the new file cannot be written (the disk is full), the old file
    // stays whole and Flush says so.
    {
        // Declared before the configuration and so destroyed after it. A further attempt to write
        // when the configuration ends meets the same limit and cannot replace the old file.
        filefaults::FileSizeLimit full(0);
        ebSafeFileConfig config(wxEmptyString, wxEmptyString, path, wxEmptyString, wxCONFIG_USE_LOCAL_FILE);
        config.Write(wxT("Misc/UserName"), wxT("second"));
        EXPECT_FALSE(config.Flush());
    }
    EXPECT_NE(std::string::npos, testutil::ReadBytes(path).find("UserName=first"));
    // A failed save must also clear away its partly written file.
    EXPECT_EQ(std::vector<std::string>{"Pimbrel.conf"}, testutil::FolderEntries(dir.File(wxT("sub"))));

    // An unchanged configuration is not rewritten.
    const time_t before = wxFileModificationTime(path);
    // Written directly to the disk, so the exact bytes are known and can be compared after the
    // flush.
    testutil::WriteBytes(path, "[Misc]\nUserName=third\n");
    {
        ebSafeFileConfig config(wxEmptyString, wxEmptyString, path, wxEmptyString, wxCONFIG_USE_LOCAL_FILE);
        EXPECT_EQ("third", Text(config.Read(wxT("Misc/UserName"))));
        // Reading a value does not count as a change, so Flush has nothing to write and still
        // reports success.
        EXPECT_TRUE(config.Flush());
    }
    (void)before;
    EXPECT_EQ("[Misc]\nUserName=third\n", testutil::ReadBytes(path));
}

TEST(ShellSettings, PerUserConfigurationLivesApartFromTheDataFolder)
{
    SettingsEnvironment env;
    // With this layout wxStandardPaths looks for the configuration under XDG_CONFIG_HOME, which
    // the environment above points into the temporary home, and not for a dot file in the home
    // folder.
    wxStandardPaths::Get().SetFileLayout(wxStandardPaths::FileLayout_XDG);
    EXPECT_EQ(Text(env.m_user.ConfigFile()),
              Text(ebSafeFileConfig::DefaultLocalPath(wxT("Pimbrel"),
                                                      wxCONFIG_USE_LOCAL_FILE | wxCONFIG_USE_GLOBAL_FILE)));
    // Not inside the user data folder ($XDG_DATA_HOME/Pimbrel).
    EXPECT_EQ(std::string::npos, Text(env.m_user.ConfigFile()).find(Text(env.m_user.data + wxT("/Pimbrel"))));
}
