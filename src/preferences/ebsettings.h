// Every application preference with its default: read from the configuration
// at start-up and written back at exit.  Other parts read and write the fields
// directly; the configuration key of each field is given beside it.  The
// folders and stored paths follow the portable-mode state the caller passes.
#pragma once

#include "foundation/gvportablefolders.h"

#include <wx/font.h>
#include <wx/object.h>
#include <wx/string.h>

#include <climits>
#include <cstddef>
#include <vector>

class wxConfigBase;

class ebSettings : public wxObject {
public:
    ebSettings();
    ebSettings(const ebSettings& other) = default;
    ebSettings& operator=(const ebSettings& other) = default;
    // Every field, as assignment does.
    void Copy(const ebSettings& other) { *this = other; }

    // Computes the defaults that depend on the machine (window placement,
    // user name, folders, editor font); fills only empty folder fields and
    // creates no folder.  Always true.
    bool Init(const gvPortableState& portable);
    // The EPUB checker command where the system's package is installed
    // ("java -jar /usr/share/java/epubcheck.jar"); empty otherwise.  Init
    // gives it to "Misc/EpubCheckCommand" when that is empty.
    static wxString DefaultEpubCheckCommand();
    // Reads every key; an absent key keeps the field's value, and so does a
    // damaged one: a number that is not a whole number or lies outside the
    // values its setting may take (ebIntSettingKey), a flag that is neither
    // 0 nor 1.  Stored texts are taken literally ("$" is never expanded),
    // relative stored paths are resolved against the data drive, and the
    // documents and template folders are created when missing.  Writes 1 to
    // "Misc/RunningProgram".  True.
    bool LoadConfig(wxConfigBase& config, const gvPortableState& portable);
    // Writes every key (paths relative to the data drive in portable mode) and
    // 0 to "Misc/RunningProgram"; does not flush.  The recent-file list is the
    // document manager's to write.  True.
    bool SaveConfig(wxConfigBase& config, const gvPortableState& portable);
    // Whether the configuration holds the main window's size
    // ("Windows/WindowWidth" and "Windows/WindowHeight"), or its place
    // ("Windows/WindowX" and "Windows/WindowY"): on a first start it holds
    // neither, and the defaults stand in.
    static bool HasStoredWindowSize(const wxConfigBase& config);
    static bool HasStoredWindowPosition(const wxConfigBase& config);

    // Never stored.
    wxString m_longAppName;  // "Quenlark Pimbrel"
    wxString m_shortAppName; // "Pimbrel"

    // Misc
    wxString m_lastExternalDrive;            // "Misc/LastExternalDrive"
    wxString m_userName;                     // "Misc/UserName"
    wxString m_projectUserName;              // "Misc/ProjectUserName"
    int m_frameStatus = 1;                   // "Misc/FrameStatus"
    int m_browserFilterIndex = 0;            // "Misc/BrowserFilterIndex"
    bool m_showToolTips = true;              // "Misc/ShowToolTips"
    wxString m_epubCheckCommand;             // "Misc/EpubCheckCommand"
    wxString m_epubPreflightCheckCommand;    // "Misc/EpubPreflightCheckCommand"
    bool m_useEpubPreflightCheck = false;    // "Misc/UseEpubPreflightCheck"
    wxString m_mobigenCommand;               // "Misc/MobigenCommand"
    wxString m_calibreDir;                   // "Misc/CalibreDir"
    wxString m_importEncoding;               // "Misc/ImportEncoding"
    int m_verbosity = 1;                     // "Misc/Verbosity"
    int m_compressionLevel = -1;             // "Misc/CompressionLevel"
    bool m_showWelcomeDialog = true;         // "Misc/ShowWelcomeDialog"
    wxString m_displayLanguage;              // "Misc/DisplayLanguage"
    wxString m_lastDocument;                 // "Misc/LastDocument" (path)
    wxString m_documentDir;                  // "Misc/DocumentDir" (path)
    wxString m_templateDir;                  // "Misc/TemplateDir" (path)
    bool m_loadLastDocument = true;          // "Misc/LoadLastDocument"
    bool m_autoSave = true;                  // "Misc/AutoSave"
    int m_autoSaveDuration = 5;              // "Misc/AutoSaveDuration"
    wxFont m_editorFont;                     // "Misc/EditorFont"

    // Files
    wxString m_lastFile;                     // "Files/LastFile" (path)
    wxString m_imageBrowserPath;             // "Files/ImageBrowserPath" (path)

    // Speech
    wxString m_speechCommandLocation;        // "Speech/SpeechCommandLocation"
    wxString m_speechDataLocation;           // "Speech/SpeechDataLocation"
    wxString m_lameCommandLocation;          // "Speech/LameCommandLocation"
    wxString m_speechVoice;                  // "Speech/SpeechVoice"
    int m_speechVoiceVariant = 0;            // "Speech/SpeechVoiceVariant"
    wxString m_speechTestText;               // "Speech/SpeechTestText"
    int m_speechSpeed = 30;                  // "Speech/SpeechSpeed"
    int m_speechVolume = 50;                 // "Speech/SpeechVolume"
    int m_speechPitch = 50;                  // "Speech/SpeechPitch"
    int m_speechWordGap = -1;                // "Speech/SpeechWordGap"
    bool m_generateMP3 = true;               // "Speech/GenerateMP3"
    int m_mp3BitRate = 128;                  // "Speech/MP3BitRate"

    // Windows
    int m_imageBrowserX = 0;                 // "Windows/ImageBrowserX"
    int m_imageBrowserY = 0;                 // "Windows/ImageBrowserY"
    int m_imageBrowserWidth = 0;             // "Windows/ImageBrowserWidth"
    int m_imageBrowserHeight = 0;            // "Windows/ImageBrowserHeight"
    int m_imageBrowserSash = 180;            // "Windows/ImageBrowserSash"
    int m_windowX = 0;                       // "Windows/WindowX"
    int m_windowY = 0;                       // "Windows/WindowY"
    int m_windowWidth = 0;                   // "Windows/WindowWidth"
    int m_windowHeight = 0;                  // "Windows/WindowHeight"
    bool m_showSplashScreen = true;          // "Windows/ShowSplashScreen"

private:
    wxDECLARE_DYNAMIC_CLASS(ebSettings);
};

// The configuration keys of the whole-number and flag settings that LoadConfig
// reads and SaveConfig writes, each with the field it fills (the text settings
// have tables of their own in ebsettings.cpp).  "Misc/LastExternalDrive",
// "Misc/EditorFont" and "Misc/RunningProgram" are read and written on their own.
struct ebFlagSettingKey {
    const wxChar* key;
    bool ebSettings::*field;
};
// A whole-number setting and the values it may take: minimum to maximum, and
// when choices is given only the choiceCount values listed there.
struct ebIntSettingKey {
    const wxChar* key;
    int ebSettings::*field;
    int minimum = INT_MIN;
    int maximum = INT_MAX;
    const int* choices = nullptr;
    size_t choiceCount = 0;

    bool Allows(long value) const;
};

const std::vector<ebIntSettingKey>& ebIntSettingKeys();
const std::vector<ebFlagSettingKey>& ebFlagSettingKeys();
