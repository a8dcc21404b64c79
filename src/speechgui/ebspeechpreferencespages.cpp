// The Speech and MP3 pages added to the Preferences dialog.
#include "speechgui/ebspeechpreferencespages.h"

#include "preferences/ebapplicationpreferencesdialog.h"
#include "speechgui/ebapplicationsettingsmp3page.h"
#include "speechgui/ebapplicationsettingsspeechpage.h"

#include <wx/bookctrl.h>

void ebSpeechPreferencesPages::AddPages(wxBookCtrlBase* book)
{
    const long style = wxNO_BORDER | wxTAB_TRAVERSAL;
    book->AddPage(new ebApplicationSettingsSpeechPage(book, ID_APPLICATIONSETTINGSSPEECHPAGE, wxDefaultPosition,
                                                      wxDefaultSize, style),
                  _("Speech"), false);
    book->AddPage(new ebApplicationSettingsMP3Page(book, ID_APPLICATIONSETTINGSMP3PAGE, wxDefaultPosition,
                                                   wxDefaultSize, style),
                  _("MP3"), false);
}
