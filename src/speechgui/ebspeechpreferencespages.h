// The page provider that adds the Speech and MP3 pages to the Preferences
// dialog; the application installs it at start-up.
#pragma once

#include "preferences/ebpreferenceshost.h"

class ebSpeechPreferencesPages : public ebPreferencesPageProvider {
public:
    // The Speech page (id 13020) and the MP3 page (id 13037), each appended
    // with its translated tab label.
    void AddPages(wxBookCtrlBase* book) override;
};
