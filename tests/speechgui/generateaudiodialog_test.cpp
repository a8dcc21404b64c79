// The generate-audio dialog: its ticked titles, what OK records, and the
// Preferences dialog its settings button opens at the Speech page.
#include "guiactions.h"
#include "guitestutil.h"
#include "layoutchecks.h"
#include "preferences/ebapplicationpreferencesdialog.h"
#include "speechgui/ebapplicationsettingsspeechpage.h"
#include "speechgui/ebgenerateaudiodialog.h"
#include "speechgui/ebspeechpreferencespages.h"
#include "speechguitestsupport.h"
#include "testutil.h"

#include <gtest/gtest.h>
#include <wx/bookctrl.h>
#include <wx/checklst.h>

using testutil::Utf8;

namespace {

// Runs the generate-audio dialog modally over a recording host and compares the ticks, the
// Preferences dialog behind its settings button and the look of the Speech page with what is
// expected. The fixture's Run makes a new dialog each time, performs the test's action while it is
// modal, and copies the ticks out before the dialog is destroyed. A dialog opened from inside an
// action is handled by a second action, which has to be queued in m_answers before the click that
// opens it.
std::vector<int> Selections(const ebGenerateAudioDialog& dialog)
{
    return std::vector<int>(dialog.m_selections.begin(), dialog.m_selections.end());
}

class GenerateAudioDialog : public testing::Test {
protected:
    // Overwrites the caller's vector on every call, so a vector used for several runs holds only
    // the last run's ticks. The dialog is a local of this method: an action must not keep its
    // reference.
    int Run(const wxArrayString& titles, const std::function<void(ebGenerateAudioDialog&)>& action,
            std::vector<int>* selections)
    {
        ebGenerateAudioDialog dialog(m_host, &m_pages, titles, nullptr);
        const int id = testutil::RunModal(dialog, [&] { action(dialog); }, &m_answers);
        *selections = Selections(dialog);
        return id;
    }

    preftest::RecordingHost m_host;
    // Has to stay above m_pages, which is built from it: members are made in the order they are
    // declared.
    speechguitest::RecordingSpeechHost m_speech;
    // The Speech and MP3 pages join the Preferences dialog, as in the program.
    ebSpeechPreferencesPages m_pages{m_speech};
    ModalAnswerer m_answers;
};

} // namespace

TEST_F(GenerateAudioDialog, OkRecordsTheTicksItemByItem)
{
    wxArrayString titles;
    // The middle title is empty on purpose: it must still get an item and a tick of its own, or
    // the ticks after it would no longer line up with the titles.
    for (const wxChar* title : {wxT("Title Page"), wxT(""), wxT("Chapter 2")})
        titles.Add(title);
    std::vector<int> selections;
    EXPECT_EQ(wxID_OK, Run(titles, [](ebGenerateAudioDialog& d) {
        wxWindow* settings = d.FindWindow(ID_GENERATEAUDIO_SETTINGS);
        // A failed ASSERT leaves only this lambda; the checks after Run still take place.
        ASSERT_TRUE(settings);
        EXPECT_EQ("Speech and MP3 Settings...", Utf8(settings->GetLabel()));
        ASSERT_EQ(3u, d.m_fileList->GetCount());
        for (unsigned int i = 0; i < 3; ++i)
            EXPECT_TRUE(d.m_fileList->IsChecked(i)) << i;
        EXPECT_EQ("", Utf8(d.m_fileList->GetString(1)));
        d.m_fileList->Check(0, false);
        testutil::Click(&d, wxID_OK);
    }, &selections));
    // One number per title, 1 for ticked and 0 for not, rather than a list of ticked positions:
    // with only the first of three unticked this is 0, 1, 1.
    EXPECT_EQ((std::vector<int>{0, 1, 1}), selections);

    // Nothing listed: OK records nothing; Cancel records nothing either.
    EXPECT_EQ(wxID_OK, Run(wxArrayString(), [](ebGenerateAudioDialog& d) { testutil::Click(&d, wxID_OK); },
                           &selections));
    EXPECT_TRUE(selections.empty());
    EXPECT_EQ(wxID_CANCEL, Run(titles, [](ebGenerateAudioDialog& d) { testutil::Click(&d, wxID_CANCEL); },
                               &selections));
    // All three titles were listed this time, so an empty result shows that the ticks are recorded
    // by OK and not when the dialog is built.
    EXPECT_TRUE(selections.empty());
}

TEST_F(GenerateAudioDialog, SettingsOpenThePreferencesAtTheSpeechPage)
{
    preftest::RecordingHelp help;
    wxArrayString titles;
    titles.Add(wxT("Chapter 1"));
    std::vector<int> selections;
    EXPECT_EQ(wxID_CANCEL, Run(titles, [this](ebGenerateAudioDialog& d) {
        // Queued before the settings button is clicked, since the Preferences dialog is modal and
        // this action is what closes it.
        testutil::RunNext(m_answers, [&d](wxDialog* dialog) {
            auto* preferences = wxDynamicCast(dialog, ebApplicationPreferencesDialog);
            ASSERT_TRUE(preferences);
            EXPECT_EQ(&d, preferences->GetParent());
            wxBookCtrlBase* book = preferences->GetBookCtrl();
            // The two speech pages come last: Speech is page 4 and MP3 page 5, counted from 0.
            ASSERT_EQ(6u, book->GetPageCount());
            EXPECT_EQ("Speech", Utf8(book->GetPageText(size_t(book->GetSelection()))));
            EXPECT_EQ("MP3", Utf8(book->GetPageText(5)));
            testutil::Click(preferences, wxID_OK);
        });
        testutil::Click(&d, ID_GENERATEAUDIO_SETTINGS);
        // OK in the Preferences dialog must end that dialog only and leave this one running.
        EXPECT_TRUE(d.IsModal());
        testutil::Click(&d, wxID_HELP);
        testutil::Click(&d, wxID_CANCEL);
    }, &selections));
    // The preferences were applied once, although the generate-audio dialog itself was cancelled.
    EXPECT_EQ(1, m_host.m_editorApplied);
    ASSERT_EQ(1u, help.m_requests.size());
    EXPECT_EQ(1008, help.m_requests[0].first);
}

TEST_F(GenerateAudioDialog, ThePreferencesLookTheSameFromTheSettingsButtonAsOnTheirOwn)
{
    // What a look at the Speech page shows: the dialog's size and the height
    // of each control on the page, text smaller than the desktop's, buttons
    // lower than they need.
    struct Look {
        wxSize size;
        std::vector<int> heights;
        std::vector<std::string> small, squashed;
    };
    // Waits until the page is drawn before measuring, so that the sizes are those of a finished
    // layout. The heights are gathered in a fixed order of ids, which lets two looks be compared
    // as whole vectors.
    const auto lookAtSpeech = [](ebApplicationPreferencesDialog* preferences) {
        wxBookCtrlBase* book = preferences->GetBookCtrl();
        book->SetSelection(4);
        wxWindow* page = book->GetPage(4);
        EXPECT_TRUE(testutil::PumpUntilDrawn(page));
        Look look;
        look.size = preferences->GetSize();
        for (int id : {ID_SPEECHPAGE_PROGRAM, ID_SPEECHPAGE_VOICES_FOLDER, ID_SPEECHPAGE_TEST_TEXT, ID_SPEECHPAGE_TEST,
                       ID_SPEECHPAGE_PRONUNCIATIONS, ID_SPEECHPAGE_RESET})
            look.heights.push_back(preferences->FindWindow(id)->GetSize().y);
        look.small = testutil::WindowsBelowDesktopFont(preferences);
        look.squashed = testutil::SquashedButtons(page);
        return look;
    };
    // Looked at twice, with a visit to another page between.
    const auto lookTwice = [&lookAtSpeech](ebApplicationPreferencesDialog* preferences, Look& first, Look& again) {
        first = lookAtSpeech(preferences);
        preferences->GetBookCtrl()->SetSelection(0);
        testutil::Pump(20);
        again = lookAtSpeech(preferences);
        // Ends the modal run of whichever dialog was handed in, without taking its pages.
        testutil::Click(preferences, wxID_CANCEL);
    };
    // Declared outside both runs, because the looks are compared after the dialogs they came from
    // are gone.
    Look alone, aloneAgain, fromButton, fromButtonAgain;
    {
        ebApplicationPreferencesDialog preferences(m_host, &m_pages, nullptr, ID_APPLICATIONPREFERENCESDIALOG,
                                                   wxT("Preferences"), wxDefaultPosition, wxSize(400, 300),
                                                   ebPREFERENCES_DIALOG_STYLE);
        testutil::RunModal(preferences, [&] { lookTwice(&preferences, alone, aloneAgain); });
    }
    wxArrayString titles;
    titles.Add(wxT("Chapter 1"));
    std::vector<int> selections;
    Run(titles, [&](ebGenerateAudioDialog& d) {
        testutil::RunNext(m_answers, [&](wxDialog* dialog) {
            lookTwice(wxDynamicCast(dialog, ebApplicationPreferencesDialog), fromButton, fromButtonAgain);
        });
        testutil::Click(&d, ID_GENERATEAUDIO_SETTINGS);
        testutil::Click(&d, wxID_CANCEL);
    }, &selections);

    // The first look is the yardstick for size and heights, so its own pass through those two
    // checks cannot fail; the font and button checks count for all four.
    for (const Look* look : {&alone, &aloneAgain, &fromButton, &fromButtonAgain}) {
        EXPECT_EQ(std::vector<std::string>(), look->small);
        EXPECT_EQ(std::vector<std::string>(), look->squashed);
        EXPECT_EQ(alone.size, look->size);
        EXPECT_EQ(alone.heights, look->heights);
    }
}
