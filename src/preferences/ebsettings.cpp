// The application settings: defaults, and reading and writing the configuration.
#include "preferences/ebsettings.h"

#include "foundation/pnlauncher.h"
#include "foundation/quenlarkfileutilities.h"
#include "widgets/pncolourfonttext.h"

#include <wx/config.h>
#include <wx/filefn.h>
#include <wx/gdicmn.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/settings.h>
#include <wx/utils.h>

namespace {

// Moves the application's preferences between ebSettings fields and the configuration. Tables pair
// a key with a pointer to the field it fills, and LoadConfig and SaveConfig walk the same tables,
// so a new row is both read and written. Init works out the defaults that depend on the machine
// and has to run before LoadConfig: loading leaves a field alone when its key is absent or
// unusable, while Init sets window places and the editor font again on each call. SaveConfig also
// stores the data drive, which the next LoadConfig needs to resolve stored paths.
const wxChar kWindowXKey[] = wxT("Windows/WindowX");
const wxChar kWindowYKey[] = wxT("Windows/WindowY");
const wxChar kWindowWidthKey[] = wxT("Windows/WindowWidth");
const wxChar kWindowHeightKey[] = wxT("Windows/WindowHeight");

// Window places and sizes as the window system takes them: its coordinates
// are 16-bit, and a window is at least one pixel wide and high.
const int kCoordinateMin = -32768;
const int kCoordinateMax = 32767;
const int kSizeMin = 1;

// The eSpeak voice variants the Speech preferences offer: none, male 1-6,
// female 1-4, whisper and croak.
const int kVoiceVariants[] = {0, 1, 2, 3, 4, 5, 6, 10, 11, 12, 13, 20, 21};

// The configuration keys of text settings, each with the field it fills.
struct TextSettingKey {
    const wxChar* key;
    // A pointer to member names the field but no object, so one static table serves any ebSettings
    // through this->*entry.field.
    wxString ebSettings::*field;
};

const std::vector<TextSettingKey>& TextSettingKeys()
{
    // Built on the first call, so code that runs during static initialisation can use the table
    // too.
    static const std::vector<TextSettingKey> keys = {
        {wxT("Misc/UserName"), &ebSettings::m_userName},
        {wxT("Misc/ProjectUserName"), &ebSettings::m_projectUserName},
        {wxT("Misc/EpubCheckCommand"), &ebSettings::m_epubCheckCommand},
        {wxT("Misc/EpubPreflightCheckCommand"), &ebSettings::m_epubPreflightCheckCommand},
        {wxT("Misc/MobigenCommand"), &ebSettings::m_mobigenCommand},
        {wxT("Misc/CalibreDir"), &ebSettings::m_calibreDir},
        {wxT("Misc/ImportEncoding"), &ebSettings::m_importEncoding},
        {wxT("Misc/DisplayLanguage"), &ebSettings::m_displayLanguage},
        {wxT("Speech/SpeechCommandLocation"), &ebSettings::m_speechCommandLocation},
        {wxT("Speech/SpeechDataLocation"), &ebSettings::m_speechDataLocation},
        {wxT("Speech/LameCommandLocation"), &ebSettings::m_lameCommandLocation},
        {wxT("Speech/SpeechVoice"), &ebSettings::m_speechVoice},
        {wxT("Speech/SpeechTestText"), &ebSettings::m_speechTestText},
    };
    return keys;
}

// Stored relative to the data drive in portable mode.
const std::vector<TextSettingKey>& PathSettingKeys()
{
    // Kept apart from the other texts because these values pass through gvMakeFilenameAbsolute on
    // loading and gvMakeFilenameRelative on saving. A path added to the plain table would miss
    // both.
    static const std::vector<TextSettingKey> keys = {
        {wxT("Misc/LastDocument"), &ebSettings::m_lastDocument},
        {wxT("Misc/DocumentDir"), &ebSettings::m_documentDir},
        {wxT("Misc/TemplateDir"), &ebSettings::m_templateDir},
        {wxT("Files/LastFile"), &ebSettings::m_lastFile},
        {wxT("Files/ImageBrowserPath"), &ebSettings::m_imageBrowserPath},
    };
    return keys;
}

} // namespace

// Takes a long so that a stored number too big for an int is turned down before LoadConfig narrows
// it. Both bounds are included: with -1 to 9, the values -1 and 9 pass and 10 fails.
bool ebIntSettingKey::Allows(long value) const
{
    if (value < minimum || value > maximum)
        return false;
    if (!choices)
        return true;
    // The list narrows the range further. For the voice variants 7 lies within INT_MIN to INT_MAX
    // but is not listed, so it is refused; 10 is found at index 7.
    for (size_t i = 0; i < choiceCount; ++i) {
        if (choices[i] == value)
            return true;
    }
    return false;
}

// A row that gives only key and field gets the struct's default limits, the whole int range. The
// limits are applied by LoadConfig; SaveConfig writes the fields as they stand.
const std::vector<ebIntSettingKey>& ebIntSettingKeys()
{
    // The settings that nothing but the file reads ("Misc/BrowserFilterIndex",
    // "Misc/AutoSaveDuration", "Speech/SpeechWordGap") take any whole number.
    static const std::vector<ebIntSettingKey> keys = {
        {wxT("Misc/FrameStatus"), &ebSettings::m_frameStatus, 1, 3},
        {wxT("Misc/BrowserFilterIndex"), &ebSettings::m_browserFilterIndex},
        {wxT("Misc/Verbosity"), &ebSettings::m_verbosity, 0, 2},
        // The zip library's levels, -1 for its default.
        {wxT("Misc/CompressionLevel"), &ebSettings::m_compressionLevel, -1, 9},
        {wxT("Misc/AutoSaveDuration"), &ebSettings::m_autoSaveDuration},
        {wxT("Speech/SpeechVoiceVariant"), &ebSettings::m_speechVoiceVariant, INT_MIN, INT_MAX, kVoiceVariants,
         WXSIZEOF(kVoiceVariants)},
        // Percentages, as the Speech preferences' controls take them.
        {wxT("Speech/SpeechSpeed"), &ebSettings::m_speechSpeed, 0, 100},
        {wxT("Speech/SpeechVolume"), &ebSettings::m_speechVolume, 0, 100},
        {wxT("Speech/SpeechPitch"), &ebSettings::m_speechPitch, -1, 100},
        {wxT("Speech/SpeechWordGap"), &ebSettings::m_speechWordGap},
        // LAME's bit rates in kbit/s.
        {wxT("Speech/MP3BitRate"), &ebSettings::m_mp3BitRate, 8, 320},
        {wxT("Windows/ImageBrowserX"), &ebSettings::m_imageBrowserX, kCoordinateMin, kCoordinateMax},
        {wxT("Windows/ImageBrowserY"), &ebSettings::m_imageBrowserY, kCoordinateMin, kCoordinateMax},
        {wxT("Windows/ImageBrowserWidth"), &ebSettings::m_imageBrowserWidth, kSizeMin, kCoordinateMax},
        {wxT("Windows/ImageBrowserHeight"), &ebSettings::m_imageBrowserHeight, kSizeMin, kCoordinateMax},
        {wxT("Windows/ImageBrowserSash"), &ebSettings::m_imageBrowserSash, 0, kCoordinateMax},
        {kWindowXKey, &ebSettings::m_windowX, kCoordinateMin, kCoordinateMax},
        {kWindowYKey, &ebSettings::m_windowY, kCoordinateMin, kCoordinateMax},
        {kWindowWidthKey, &ebSettings::m_windowWidth, kSizeMin, kCoordinateMax},
        {kWindowHeightKey, &ebSettings::m_windowHeight, kSizeMin, kCoordinateMax},
    };
    return keys;
}

const std::vector<ebFlagSettingKey>& ebFlagSettingKeys()
{
    static const std::vector<ebFlagSettingKey> keys = {
        {wxT("Misc/ShowToolTips"), &ebSettings::m_showToolTips},
        {wxT("Misc/UseEpubPreflightCheck"), &ebSettings::m_useEpubPreflightCheck},
        {wxT("Misc/ShowWelcomeDialog"), &ebSettings::m_showWelcomeDialog},
        {wxT("Misc/LoadLastDocument"), &ebSettings::m_loadLastDocument},
        {wxT("Misc/AutoSave"), &ebSettings::m_autoSave},
        {wxT("Speech/GenerateMP3"), &ebSettings::m_generateMP3},
        {wxT("Windows/ShowSplashScreen"), &ebSettings::m_showSplashScreen},
    };
    return keys;
}

namespace {

const wxChar kLastExternalDriveKey[] = wxT("Misc/LastExternalDrive");
const wxChar kEditorFontKey[] = wxT("Misc/EditorFont");
const wxChar kRunningProgramKey[] = wxT("Misc/RunningProgram");

// Turns the configuration's expansion of "$NAME" references off for the
// settings' reads and writes: a title or path holding "$" must come back as
// it was stored.
class LiteralValues {
public:
    // m_was takes the old state before the body switches expansion off. The object keeps a
    // reference, so the configuration must outlive it.
    explicit LiteralValues(wxConfigBase& config) : m_config(config), m_was(config.IsExpandingEnvVars())
    {
        m_config.SetExpandEnvVars(false);
    }
    // Runs however the scope is left, so a caller that had expansion on gets it back.
    ~LiteralValues() { m_config.SetExpandEnvVars(m_was); }

private:
    wxConfigBase& m_config;
    bool m_was;
};

} // namespace

wxIMPLEMENT_DYNAMIC_CLASS(ebSettings, wxObject);

// Sets only the texts that need no look at the machine; the numbers and flags have their defaults
// in the class. The two names are translated here, with the language in force when the object is
// made, and do not follow a later change.
ebSettings::ebSettings()
    : m_longAppName(_("Quenlark Pimbrel")),
      m_shortAppName(_("Pimbrel")),
      m_importEncoding(wxT("utf-8")),
      m_displayLanguage(wxT("English (U.K.)")),
      m_speechCommandLocation(wxT("espeak")),
      m_lameCommandLocation(wxT("lame")),
      m_speechVoice(wxT("en-rp")),
      m_speechTestText(wxT("Testing the text to speech settings."))
{
}

// Needs the toolkit's display and standard fonts, so the GUI must be up.
bool ebSettings::Init(const gvPortableState& portable)
{
    const wxSize display = wxGetDisplaySize();
    m_windowWidth = 550;
    m_windowHeight = 450;
    // Centres the window: a 1920 by 1080 display gives x = (1920 - 550) / 2 = 685 and y = (1080 -
    // 450) / 2 = 315. The 550 and 450 must match the width and height set above.
    m_windowX = (display.GetWidth() - 550) / 2;
    m_windowY = (display.GetHeight() - 450) / 2;

    m_imageBrowserX = 100;
    m_imageBrowserY = 100;
    m_imageBrowserWidth = 600;
    m_imageBrowserHeight = 450;

    if (m_userName.empty())
        m_userName = wxGetUserName();
    if (m_projectUserName.empty())
        m_projectUserName = wxGetUserName();
    if (m_documentDir.empty())
        m_documentDir = QuenlarkFileUtilities::AppendPaths(gvGetDocumentDirectory(portable),
                                                           wxT("Dovenwick Documents"), wxT("/"));
    if (m_templateDir.empty())
        m_templateDir = QuenlarkFileUtilities::AppendPaths(gvGetUserAppDataDirectory(portable, m_longAppName),
                                                           wxT("Templates"), wxT("/"));
    // Has to follow the template folder's own default, or an empty path would be copied.
    if (m_imageBrowserPath.empty())
        m_imageBrowserPath = m_templateDir;

    // With no face name the toolkit picks a font of the fixed-width family, at the size of its
    // normal font.
    m_editorFont = wxFont(wxNORMAL_FONT->GetPointSize(), wxFONTFAMILY_TELETYPE, wxFONTSTYLE_NORMAL,
                          wxFONTWEIGHT_NORMAL, false, wxEmptyString);
    if (m_epubCheckCommand.empty())
        m_epubCheckCommand = DefaultEpubCheckCommand();
    return true;
}

wxString ebSettings::DefaultEpubCheckCommand()
{
    // Debian's "epubcheck" package puts the checker here; its own launcher
    // needs the kernel to run jar files directly, which is not always set up.
    const wxString jar = wxT("/usr/share/java/epubcheck.jar");
    // Both the jar and a Java launcher are needed; without either the result is empty and the
    // field stays empty.
    if (!wxFileExists(jar) || pnFindProgram(wxT("java")).empty())
        return wxString();
    return wxT("java -jar ") + jar;
}

bool ebSettings::LoadConfig(wxConfigBase& config, const gvPortableState& portable)
{
    // Must come before the first Read, and lasts until the function returns.
    LiteralValues literal(config);

    // The drive of the session that last saved. It is read ahead of the paths because their
    // conversion takes it together with the present drive.
    config.Read(kLastExternalDriveKey, &m_lastExternalDrive);
    const wxString& dataDrive = portable.m_dataDrive;

    for (const TextSettingKey& entry : TextSettingKeys())
        config.Read(entry.key, &(this->*entry.field));
    for (const TextSettingKey& entry : PathSettingKeys()) {
        // A reference, so reading and conversion work on the field itself. A default kept because
        // the key is absent is converted as well.
        wxString& path = this->*entry.field;
        config.Read(entry.key, &path);
        gvMakeFilenameAbsolute(path, dataDrive, m_lastExternalDrive, portable);
    }
    // A damaged number or flag keeps the default: a compression level the
    // zip library refuses would fail every build, and a verbosity beyond the
    // Preferences' choice would show as no entry there and come back from
    // OK as -1.
    long number = 0;
    for (const ebIntSettingKey& entry : ebIntSettingKeys()) {
        // The number left from an earlier row is never used, since a failed Read ends the test. A
        // stored verbosity of 7 is outside 0 to 2, so the field keeps its value. The cast loses
        // nothing, as the limits are ints.
        if (config.Read(entry.key, &number) && entry.Allows(number))
            this->*entry.field = static_cast<int>(number);
    }
    for (const ebFlagSettingKey& entry : ebFlagSettingKeys()) {
        // Read as a number and not as a bool, so that a stored 2 is refused instead of counting as
        // true.
        if (config.Read(entry.key, &number) && (number == 0 || number == 1))
            this->*entry.field = number == 1;
    }

    wxString fontText;
    if (config.Read(kEditorFontKey, &fontText))
        m_editorFont = pnStringToFont(fontText);

    long running = 0;
    config.Read(kRunningProgramKey, &running);
    // Set back to 0 by SaveConfig, so a configuration flushed in between and never saved again
    // still holds 1. Loading therefore changes the configuration too.
    config.Write(kRunningProgramKey, 1L);

    {
        // Silences the toolkit's messages for this block only: a folder that cannot be created
        // does not stop the loading. The block follows the path conversion so that the folders are
        // made at their resolved places.
        wxLogNull quiet;
        if (!m_documentDir.empty() && !wxDirExists(m_documentDir))
            QuenlarkFileUtilities::MkDirRecursively(m_documentDir);
        if (!m_templateDir.empty() && !wxDirExists(m_templateDir))
            QuenlarkFileUtilities::MkDirRecursively(m_templateDir);
    }
    return true;
}

// One entry without the other counts as no size. Only presence is tested: an out-of-range number
// still gives true, although LoadConfig keeps the default for it.
bool ebSettings::HasStoredWindowSize(const wxConfigBase& config)
{
    return config.HasEntry(kWindowWidthKey) && config.HasEntry(kWindowHeightKey);
}

bool ebSettings::HasStoredWindowPosition(const wxConfigBase& config)
{
    return config.HasEntry(kWindowXKey) && config.HasEntry(kWindowYKey);
}

bool ebSettings::SaveConfig(wxConfigBase& config, const gvPortableState& portable)
{
    LiteralValues literal(config);

    const wxString& dataDrive = portable.m_dataDrive;
    // Stores the present drive and not m_lastExternalDrive, which still holds the one read at
    // loading. The paths below are made relative to this same drive.
    config.Write(kLastExternalDriveKey, dataDrive);

    for (const TextSettingKey& entry : TextSettingKeys())
        config.Write(entry.key, this->*entry.field);
    for (const TextSettingKey& entry : PathSettingKeys())
        config.Write(entry.key, gvMakeFilenameRelative(this->*entry.field, dataDrive));
    for (const ebIntSettingKey& entry : ebIntSettingKeys())
        config.Write(entry.key, static_cast<long>(this->*entry.field));
    for (const ebFlagSettingKey& entry : ebFlagSettingKeys())
        config.Write(entry.key, this->*entry.field);

    // The text form that pnStringToFont reads back in LoadConfig.
    config.Write(kEditorFontKey, pnFontToString(m_editorFont));
    config.Write(kRunningProgramKey, 0L);
    return true;
}
