// The page provider that adds the Speech and MP3 pages to the Preferences
// dialog; the application hands it to the dialogs that open the preferences.
#pragma once

#include "preferences/ebpreferenceshost.h"

class ebSpeechHost;

class ebSpeechPreferencesPages : public ebPreferencesPageProvider {
public:
    // The Speech page speaks through the host, which is not owned and must
    // outlive the provider.
    explicit ebSpeechPreferencesPages(ebSpeechHost& speech) : m_speech(speech) {}

    // The Speech page (id 13020) and the MP3 page (id 13037), each appended
    // with its translated tab label and working with the dialog's host.
    void AddPages(wxBookCtrlBase* book, ebPreferencesHost& host) override;

private:
    ebSpeechHost& m_speech;
};
