// The Speech and MP3 pages added to the Preferences dialog.
#include "speechgui/ebspeechpreferencespages.h"

#include "preferences/ebapplicationpreferencesdialog.h"
#include "speechgui/ebapplicationsettingsmp3page.h"
#include "speechgui/ebapplicationsettingsspeechpage.h"

#include <wx/bookctrl.h>

// The book is the parent of both pages and so deletes them with itself; nothing is freed here.
void ebSpeechPreferencesPages::AddPages(wxBookCtrlBase* book, ebPreferencesHost& host)
{
    const long style = wxNO_BORDER | wxTAB_TRAVERSAL;
    // The last argument, false, adds the page without asking for it to be selected. Only this page
    // gets the speech host; the MP3 page needs just the dialog's host.
    book->AddPage(new ebApplicationSettingsSpeechPage(host, m_speech, book, ID_APPLICATIONSETTINGSSPEECHPAGE,
                                                      wxDefaultPosition, wxDefaultSize, style),
                  _("Speech"), false);
    book->AddPage(new ebApplicationSettingsMP3Page(host, book, ID_APPLICATIONSETTINGSMP3PAGE, wxDefaultPosition,
                                                   wxDefaultSize, style),
                  _("MP3"), false);
}
