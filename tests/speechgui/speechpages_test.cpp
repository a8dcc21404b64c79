// The Speech and MP3 pages of the Preferences dialog: their transfers, the
// variant and bit-rate tables, the speech wrapper they set, the voice list,
// their program choosers, and the Test, Reset and pronunciation buttons.
#include "guiactions.h"
#include "guitestutil.h"
#include "preferences/ebsettings.h"
#include "recordingprogram.h"
#include "speechgui/ebapplicationsettingsmp3page.h"
#include "speechgui/ebapplicationsettingsspeechpage.h"
#include "speechgui/ebcustompronunciationdialog.h"
#include "speechgui/ebspeechpreferencespages.h"
#include "speech/wxespeak.h"
#include "speech/wxttspronunciationtable.h"
#include "speechguitestsupport.h"
#include "testutil.h"
#include "widgets/pnexcerptfield.h"
#include "widgets/pnhtmlwindow.h"

#include <gtest/gtest.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/filedlg.h>
#include <wx/frame.h>
#include <wx/listbox.h>
#include <wx/notebook.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <sys/stat.h>

#include <algorithm>

using testutil::Utf8;

namespace {

std::vector<std::string> Entries(const wxItemContainerImmutable* control)
{
    std::vector<std::string> entries;
    for (unsigned int i = 0; i < control->GetCount(); ++i)
        entries.push_back(Utf8(control->GetString(i)));
    return entries;
}

// Writes a script of one line and sets its execute bits, so that it can pass for a program. A
// failed write ends only this function, and the calling test goes on with its failure recorded.
void MakeProgram(const wxString& path)
{
    ASSERT_TRUE(testutil::WriteBytes(path, "#!/bin/sh\n"));
    chmod(path.fn_str(), 0755);
}

class SpeechPages : public testing::Test {
protected:
    // The frame is parent to the pages and the notebook made in the tests, so they go with it and
    // no test has to delete them.
    SpeechPages() { m_frame = new wxFrame(nullptr, wxID_ANY, wxT("pages")); }
    ~SpeechPages() override
    {
        // Destroy only schedules a top-level window for deletion, which the event loop then
        // carries out. Pumping here lets that happen while the hosts handed to the pages still
        // exist, as members are destroyed after this body.
        m_frame->Destroy();
        testutil::Pump();
    }

    // A page built as the dialog builds it, shown, with the settings in it.
    ebApplicationSettingsSpeechPage* MakeSpeechPage()
    {
        return Shown(new ebApplicationSettingsSpeechPage(m_host, m_speech, m_frame, 13020));
    }
    ebApplicationSettingsMP3Page* MakeMP3Page()
    {
        return Shown(new ebApplicationSettingsMP3Page(m_host, m_frame, 13037));
    }
    // Fills the page by an explicit call, since no dialog is run here that would do it. Settings
    // written after this are not shown until the page is filled again.
    template <class Page>
    Page* Shown(Page* page)
    {
        m_frame->SetClientSize(page->GetBestSize());
        m_frame->Show();
        page->TransferDataToWindow();
        return page;
    }

    // A reference to the host's own settings, not a copy: what is written here feeds the next
    // page, and what a page stores is seen here at once.
    ebSettings& Settings() { return m_host.GetSettings(); }

    wxFrame* m_frame;
    preftest::RecordingHost m_host;
    speechguitest::RecordingSpeechHost m_speech;
    ModalAnswerer m_answers;
};

} // namespace

TEST_F(SpeechPages, VariantNumbersMapToTheirEntries)
{
    struct Row {
        int stored;
        const char* shown;
        int storedAfter;
    };
    // A number the table lacks leaves "None" shown, which OK then stores.
    for (const Row& row : {Row{11, "Female 2", 11}, Row{21, "Croak", 21}, Row{6, "Male 6", 6}, Row{7, "None", 0},
                           Row{0, "None", 0}}) {
        Settings().m_speechVoiceVariant = row.stored;
        auto* page = MakeSpeechPage();
        EXPECT_EQ(row.shown, Utf8(page->m_variantCtrl->GetStringSelection())) << row.stored;
        // Taken without a change, so a number from the table must survive the round trip. The
        // stored number is not the entry's position: 11 is "Female 2", which is entry 8 of the
        // list.
        page->TransferDataFromWindow();
        EXPECT_EQ(row.storedAfter, Settings().m_speechVoiceVariant) << row.stored;
        // Removes the page before the next row builds another in the same frame.
        page->Destroy();
    }
}

TEST_F(SpeechPages, TakingThePageSetsTheSpeechWrapper)
{
    auto* page = MakeSpeechPage();
    page->m_espeakProgramCtrl->SetValue(wxT("/usr/bin/espeak-ng"));
    page->m_voicesFolderCtrl->SetValue(wxT("/srv/voices"));
    page->m_voiceCtrl->SetValue(wxT("de"));
    // Entry 8 stands for variant 11, the number expected below in both the settings and the
    // wrapper.
    testutil::Choose(page->m_variantCtrl, 8);
    page->m_speedCtrl->SetValue(0);
    page->m_volumeCtrl->SetValue(100);
    // A value below zero, which must reach the wrapper as pitch 0.
    page->m_pitchCtrl->SetValue(-1);
    ASSERT_TRUE(page->TransferDataFromWindow());

    EXPECT_EQ("/srv/voices", Utf8(Settings().m_speechDataLocation));
    EXPECT_EQ(11, Settings().m_speechVoiceVariant);
    // Taking the page does two things: it stores the settings and it sets the host's wrapper, so
    // both are compared.
    const wxEspeak& speech = m_speech.GetSpeech();
    EXPECT_EQ("/usr/bin/espeak-ng", Utf8(speech.m_program));
    EXPECT_EQ("de", Utf8(speech.m_voice));
    EXPECT_EQ(11, speech.m_variant);
    // The wrapper works in the program's units, not in the page's percentages: 0 percent speed
    // becomes 80 and 100 percent volume becomes an amplitude of 200.
    EXPECT_EQ(80, speech.m_speed);
    EXPECT_EQ(200, speech.m_amplitude);
    EXPECT_EQ(0, speech.m_pitch);
    EXPECT_EQ(-1, speech.m_wordGap);
}

TEST_F(SpeechPages, ResetStoresTheDefaultsButKeepsTheProgramAndVoicesFolder)
{
    Settings().m_speechCommandLocation = wxT("/opt/espeak/espeak");
    Settings().m_speechDataLocation = wxT("/opt/espeak/voices");
    // Any value other than the default of -1 will do: it makes the reset of the word gap visible.
    Settings().m_speechWordGap = 4;
    auto* page = MakeSpeechPage();
    page->m_voiceCtrl->SetValue(wxT("fr"));
    page->m_speedCtrl->SetValue(70);
    page->m_testTextCtrl->SetValue(wxT("Bonjour"));
    testutil::Choose(page->m_variantCtrl, 11);
    // The edits above are deliberately not taken by the test, so whatever reaches the settings or
    // the wrapper comes from this click.
    testutil::Click(page, ID_SPEECHPAGE_RESET);

    EXPECT_EQ("en-rp", Utf8(Settings().m_speechVoice));
    EXPECT_EQ("Testing the text to speech settings.", Utf8(Settings().m_speechTestText));
    EXPECT_EQ(0, Settings().m_speechVoiceVariant);
    // The defaults are in the settings without the page being taken again: the button stores them
    // itself.
    EXPECT_EQ(30, Settings().m_speechSpeed);
    EXPECT_EQ(50, Settings().m_speechVolume);
    EXPECT_EQ(50, Settings().m_speechPitch);
    EXPECT_EQ(-1, Settings().m_speechWordGap);
    EXPECT_EQ("/opt/espeak/espeak", Utf8(Settings().m_speechCommandLocation));
    EXPECT_EQ("/opt/espeak/voices", Utf8(Settings().m_speechDataLocation));
    // The page shows the defaults; the wrapper keeps what the page held
    // before the reset until the page is taken again.
    EXPECT_EQ("en-rp", Utf8(page->m_voiceCtrl->GetValue()));
    EXPECT_EQ(30, page->m_speedCtrl->GetValue());
    EXPECT_EQ("None", Utf8(page->m_variantCtrl->GetStringSelection()));
    // "fr" was only typed into the page, so the click must have taken the page into the wrapper
    // before it put the defaults in place. Doing it the other way round would leave "en-rp" here.
    EXPECT_EQ("fr", Utf8(m_speech.GetSpeech().m_voice));
    EXPECT_EQ(wxEspeak::GetSpeedFromPercent(70), m_speech.GetSpeech().m_speed);
}

TEST_F(SpeechPages, TestSpeaksTheTextThroughThePronunciationsWithThePageValues)
{
    testutil::RecordingProgram espeak(wxT("espeak"));
    // Only the word of the table is replaced and the rest of the text is kept: "NASA flies" has to
    // arrive at the program as "nassa flies".
    m_speech.GetPronunciationTable().AddString(wxT("NASA"), wxT("nassa"));
    Settings().m_speechCommandLocation = wxT("espeak");
    auto* page = MakeSpeechPage();
    page->m_testTextCtrl->SetValue(wxT("NASA flies"));
    page->m_speedCtrl->SetValue(50);
    testutil::Click(page, ID_SPEECHPAGE_TEST);

    // The program runs as a child process, so its call may be recorded some time after the click
    // returns. Without this wait the first element read below might not exist yet.
    ASSERT_TRUE(espeak.WaitForCalls(1));
    const wxArrayString args = espeak.Calls()[0];
    EXPECT_EQ("nassa flies", Utf8(args.Last()));
    const int speed = args.Index(wxT("-s"));
    // Guards the next line: the speed is the argument after "-s", and wxNOT_FOUND is -1, so a
    // missing option would make that line read the first argument instead.
    ASSERT_NE(wxNOT_FOUND, speed);
    // 50 percent on the page becomes 235 for the program.
    EXPECT_EQ("235", Utf8(args[speed + 1]));
    // The page's values were stored before speaking.
    EXPECT_EQ("NASA flies", Utf8(Settings().m_speechTestText));
    testutil::PumpUntil([this] { return !m_speech.GetSpeech().IsSpeaking(); });
}

TEST_F(SpeechPages, VoiceListComesFromAFolderNamedVoices)
{
    testutil::TempDir data;
    const wxString voices = data.File(wxT("voices"));
    // Parents come before their subfolders, because wxMkdir makes one level at a time.
    for (const wxChar* folder : {wxT("voices"), wxT("voices/europe"), wxT("voices/mb"), wxT("voices/!v")})
        wxMkdir(data.File(folder));
    // One voice directly in the folder, one in a language folder, and one each under "mb" and
    // "!v". Only the first two may be listed.
    for (const wxChar* file : {wxT("voices/en"), wxT("voices/europe/de"), wxT("voices/mb/mb-de1"), wxT("voices/!v/f1")})
        testutil::WriteBytes(data.File(file), "name x\n");
    // Holds a voice file just like the one in "voices", so an empty list for this folder can only
    // come from its name.
    const wxString other = data.File(wxT("others"));
    wxMkdir(other);
    testutil::WriteBytes(other + wxT("/en"), "name x\n");

    struct Row {
        wxString folder;
        std::vector<std::string> voices;
    };
    // The good folder gives "de" before "en": voices are listed by file name alone, without their
    // subfolder, and in sorted order. The other three rows must leave the list empty.
    for (const Row& row : {Row{voices, {"de", "en"}}, Row{voices + wxT("/"), {}}, Row{other, {}}, Row{wxString(), {}}}) {
        Settings().m_speechDataLocation = row.folder;
        auto* page = MakeSpeechPage();
        EXPECT_EQ(row.voices, Entries(page->m_voiceCtrl)) << Utf8(row.folder);
        // The stored voice is shown whether or not the list has it.
        EXPECT_EQ("en-rp", Utf8(page->m_voiceCtrl->GetValue()));
        page->Destroy();
    }
}

TEST_F(SpeechPages, ChoosingTheProgramFindsTheVoicesBesideIt)
{
    // Builds an installation with bin/espeak and espeak-data/voices under one root, so the voices
    // are found from the program's path by going up one level from "bin".
    testutil::TempDir install;
    wxMkdir(install.File(wxT("bin")));
    for (const wxChar* folder : {wxT("espeak-data"), wxT("espeak-data/voices")})
        wxMkdir(install.File(folder));
    testutil::WriteBytes(install.File(wxT("espeak-data/voices/af")), "name af\n");
    const wxString program = install.File(wxT("bin/espeak"));
    MakeProgram(program);

    // The voices folder has to be empty for the search to fill it in; the end of this test covers
    // a folder that is already given.
    Settings().m_speechDataLocation.clear();
    auto* page = MakeSpeechPage();
    // A voice no list offers: filling the list after the program is chosen must not replace the
    // typed text.
    page->m_voiceCtrl->SetValue(wxT("typed"));
    testutil::ChooseInChooser(m_answers, program, [](wxDialog* chooser) {
        EXPECT_TRUE(testutil::ChooserFilterShows(chooser, 0, wxT("espeak")));
        EXPECT_EQ("Choose a command", Utf8(wxDynamicCast(chooser, wxFileDialog)->GetMessage()));
    });
    testutil::Click(page, ID_SPEECHPAGE_BROWSE_PROGRAM);
    EXPECT_EQ(Utf8(program), Utf8(page->m_espeakProgramCtrl->GetValue()));
    EXPECT_EQ(Utf8(install.File(wxT("espeak-data/voices"))), Utf8(page->m_voicesFolderCtrl->GetValue()));
    EXPECT_EQ((std::vector<std::string>{"af"}), Entries(page->m_voiceCtrl));
    EXPECT_EQ("typed", Utf8(page->m_voiceCtrl->GetValue()));
    // Nothing reaches the settings before the page is taken.
    EXPECT_EQ("", Utf8(Settings().m_speechDataLocation));

    // A voices folder already given stays.
    const wxString other = install.File(wxT("bin/espeak2"));
    // The second program lies in the same "bin", so the same voices could be found from it. That
    // the field keeps its text therefore shows that a given folder is respected, not that the
    // search came up empty.
    MakeProgram(other);
    page->m_voicesFolderCtrl->SetValue(wxT("/kept/voices"));
    testutil::ChooseInChooser(m_answers, other);
    testutil::Click(page, ID_SPEECHPAGE_BROWSE_PROGRAM);
    EXPECT_EQ("/kept/voices", Utf8(page->m_voicesFolderCtrl->GetValue()));
}

TEST_F(SpeechPages, ChoosingEspeakNgAsksItForItsVoices)
{
    const wxString program = wxT("/usr/bin/espeak-ng");
    // Fails rather than skips where eSpeak NG is not installed, since the rest of the test depends
    // on its real voices.
    ASSERT_TRUE(wxFileExists(program)) << "espeak-ng is installed by scripts/setup.sh";
    // A folder already given would be kept, and the program's own would never appear in the field.
    Settings().m_speechDataLocation.clear();
    auto* page = MakeSpeechPage();
    testutil::ChooseInChooser(m_answers, program);
    testutil::Click(page, ID_SPEECHPAGE_BROWSE_PROGRAM);

    const wxString voices = page->m_voicesFolderCtrl->GetValue();
    EXPECT_TRUE(voices.EndsWith(wxT("/voices"))) << Utf8(voices);
    EXPECT_TRUE(wxDirExists(voices)) << Utf8(voices);
    // eSpeak NG keeps its languages under "lang": English is among them.
    const std::vector<std::string> entries = Entries(page->m_voiceCtrl);
    // A failure prints how many voices were listed, which tells an empty list from one that only
    // lacks English.
    EXPECT_NE(entries.end(), std::find(entries.begin(), entries.end(), "en")) << entries.size();
}

TEST_F(SpeechPages, EditingPronunciationsStoresThePageAndSavesTheTable)
{
    auto* page = MakeSpeechPage();
    page->m_voiceCtrl->SetValue(wxT("en-us"));
    // Two dialogs are nested here: this action runs in the editor, and the answer it queues is for
    // the prompt opened by the editor's Add button. Each has to be queued before its own click.
    testutil::RunNext(m_answers, [this](wxDialog* dialog) {
        auto* editor = wxDynamicCast(dialog, ebCustomPronunciationDialog);
        ASSERT_TRUE(editor);
        EXPECT_EQ("Custom Pronunciations", Utf8(editor->GetTitle()));
        // The editor is given the host's table itself, so added words are in it at once and need
        // no copying back.
        EXPECT_EQ(&m_speech.GetPronunciationTable(), editor->m_table);
        preftest::AnswerText(m_answers, wxT("Pimbrel"));
        testutil::Click(editor, ID_CUSTOMPRONUNCIATION_ADD);
        editor->Close();
    });
    testutil::Click(page, ID_SPEECHPAGE_PRONUNCIATIONS);
    // The voice was only typed, so opening the editor must have stored the page.
    EXPECT_EQ("en-us", Utf8(Settings().m_speechVoice));
    EXPECT_TRUE(m_speech.GetPronunciationTable().HasString(wxT("pimbrel")));
    // One save for the visit to the editor, even though it was left by its close box rather than
    // by a button.
    EXPECT_EQ(1, m_speech.m_saves);
}

TEST_F(SpeechPages, ThePagesWorkWithTheHostsTheyWereHanded)
{
    // Hosts beside the fixture's, handed through the provider as the
    // Preferences dialog hands them: the fixture's are never reached.
    preftest::RecordingHost settingsHost;
    speechguitest::RecordingSpeechHost speechHost;
    // The voice and the bit rate differ from the defaults, so a page that read the fixture's host
    // would show another value and fail.
    settingsHost.GetSettings().m_speechVoice = wxT("fr");
    settingsHost.GetSettings().m_mp3BitRate = 256;
    speechHost.m_phonemePage = wxT("<html><body><p>Handed phonemes.</p></body></html>");
    ebSpeechPreferencesPages provider(speechHost);
    auto* book = new wxNotebook(m_frame, wxID_ANY);
    // The two hosts arrive by different ways: the speech host through the provider's constructor,
    // the settings host through this call.
    provider.AddPages(book, settingsHost);
    ASSERT_EQ(2u, book->GetPageCount());
    auto* speech = wxDynamicCast(book->GetPage(0), ebApplicationSettingsSpeechPage);
    auto* mp3 = wxDynamicCast(book->GetPage(1), ebApplicationSettingsMP3Page);
    ASSERT_TRUE(speech && mp3);
    m_frame->Show();
    // One call on the book has to fill both pages; no page is filled by itself here.
    book->TransferDataToWindow();
    EXPECT_EQ("fr", Utf8(speech->m_voiceCtrl->GetValue()));
    EXPECT_EQ("256", Utf8(mp3->m_bitRateChoice->GetStringSelection()));

    testutil::RunNext(m_answers, [&speechHost](wxDialog* dialog) {
        auto* editor = wxDynamicCast(dialog, ebCustomPronunciationDialog);
        ASSERT_TRUE(editor);
        EXPECT_EQ(&speechHost.GetPronunciationTable(), editor->m_table);
        // Stripped at both ends so that white space added around the paragraph by the conversion
        // to text does not matter.
        EXPECT_EQ("Handed phonemes.", Utf8(editor->m_phonemeHtmlWindow->ToText().Strip(wxString::both)));
        editor->Close();
    });
    testutil::Click(speech, ID_SPEECHPAGE_PRONUNCIATIONS);
    EXPECT_EQ("fr", Utf8(speechHost.GetSpeech().m_voice)) << "the page was taken into the handed wrapper";
    EXPECT_EQ(1, speechHost.m_saves);
    // The fixture's own hosts must be untouched: no voice taken over, no save, and the settings
    // still at their default.
    EXPECT_NE("fr", Utf8(m_speech.GetSpeech().m_voice));
    EXPECT_EQ(0, m_speech.m_saves);
    EXPECT_EQ("en-rp", Utf8(Settings().m_speechVoice));
}

TEST_F(SpeechPages, BitRateEntriesMatchTheStoredRate)
{
    struct Row {
        int stored;
        const char* shown;
        int chosen;  // entry picked before OK, or -1
        int storedAfter;
    };
    // A rate none of the entries has leaves the first entry shown.
    for (const Row& row : {Row{128, "128", -1, 128}, Row{128, "128", 2, 48}, Row{64, "16", -1, 16},
                           Row{256, "256", -1, 256}}) {
        Settings().m_mp3BitRate = row.stored;
        auto* page = MakeMP3Page();
        EXPECT_EQ(row.shown, Utf8(page->m_bitRateChoice->GetStringSelection())) << row.stored;
        if (row.chosen >= 0)
            testutil::Choose(page->m_bitRateChoice, row.chosen);
        page->TransferDataFromWindow();
        EXPECT_EQ(row.storedAfter, Settings().m_mp3BitRate) << row.stored;
        page->Destroy();
    }
}

TEST_F(SpeechPages, TheMp3PageGivesBitRatesInKbps)
{
    auto* page = MakeMP3Page();
    std::vector<std::string> texts;
    // Looks at the direct children of the page only, so a text inside a nested panel would not be
    // found.
    for (wxWindow* child : page->GetChildren()) {
        if (auto* text = wxDynamicCast(child, wxStaticText)) {
            // Wrapped texts have line breaks where spaces were.
            wxString shown = text->GetLabelText();
            // Where a text wraps depends on fonts and widths. Putting the spaces back lets the
            // sentence be compared whole wherever it was broken.
            shown.Replace(wxT("\n"), wxT(" "));
            texts.push_back(Utf8(shown));
        }
    }
    const auto has = [&](const std::string& wanted) {
        // Compares whole texts, so "kbps" has to be a label of its own and is not satisfied by the
        // longer sentence that contains it.
        return std::find(texts.begin(), texts.end(), wanted) != texts.end();
    };
    EXPECT_TRUE(has("kbps"));
    EXPECT_TRUE(has("128kbps is the default bit rate, but you can reduce it to 48kbps without significant loss of "
                    "quality and your files will be smaller."));
}

// A program, folder or voice longer than a field holds (a settings file
// written elsewhere) shows by its start and is taken back whole, the voice
// also after another voices folder filled its list.
TEST_F(SpeechPages, PathsAndVoicesLongerThanAFieldHoldsAreKeptWhole)
{
    const wxString tail(wxT('x'), 70000);
    Settings().m_speechCommandLocation = wxT("/opt/") + tail;
    Settings().m_speechDataLocation = wxT("/srv/") + tail;
    Settings().m_speechVoice = wxT("en-") + tail;
    Settings().m_lameCommandLocation = wxT("/usr/") + tail;
    // A copy, not a reference: taking the pages writes into the host's settings, and a reference
    // would compare them with themselves.
    const ebSettings before = Settings();
    auto* speech = MakeSpeechPage();
    auto* mp3 = MakeMP3Page();
    // The casts give the list one element type, as the fields are not all of the same class.
    for (wxWindow* field : {static_cast<wxWindow*>(speech->m_espeakProgramCtrl),
                            static_cast<wxWindow*>(speech->m_voicesFolderCtrl),
                            static_cast<wxWindow*>(speech->m_voiceCtrl),
                            static_cast<wxWindow*>(mp3->m_lameProgramCtrl)})
        EXPECT_TRUE(pnExcerptedField::IsExcerpt(field)) << field->GetId();
    ASSERT_TRUE(speech->TransferDataFromWindow());
    ASSERT_TRUE(mp3->TransferDataFromWindow());
    // Compared inside EXPECT_TRUE so that a failure does not print two texts of 70000 characters
    // each.
    EXPECT_TRUE(Settings().m_speechCommandLocation == before.m_speechCommandLocation);
    EXPECT_TRUE(Settings().m_speechDataLocation == before.m_speechDataLocation);
    EXPECT_TRUE(Settings().m_speechVoice == before.m_speechVoice);
    EXPECT_TRUE(Settings().m_lameCommandLocation == before.m_lameCommandLocation);
    // The wrapper must get the whole text too, not the excerpt the field shows.
    EXPECT_TRUE(m_speech.GetSpeech().m_program == before.m_speechCommandLocation);
    EXPECT_TRUE(m_speech.GetSpeech().m_voice == before.m_speechVoice);

    testutil::TempDir data;
    const wxString voices = data.File(wxT("voices"));
    ASSERT_TRUE(wxMkdir(voices));
    testutil::WriteBytes(voices + wxT("/de"), "name x\n");
    testutil::ChooseInChooser(m_answers, voices);
    testutil::Click(speech, ID_SPEECHPAGE_BROWSE_VOICES);
    // The list now holds only "de", which is not the stored voice, so nothing in the list could
    // supply the long text again.
    EXPECT_EQ((std::vector<std::string>{"de"}), Entries(speech->m_voiceCtrl));
    EXPECT_TRUE(pnExcerptedField::IsExcerpt(speech->m_voiceCtrl));
    ASSERT_TRUE(speech->TransferDataFromWindow());
    // The long voice is still stored in full, so it is kept apart from both the shown excerpt and
    // the refilled list.
    EXPECT_TRUE(Settings().m_speechVoice == before.m_speechVoice);
}

TEST_F(SpeechPages, MP3PageStoresItsValuesAndChoosesPrograms)
{
    testutil::TempDir folder;
    const wxString program = folder.File(wxT("lame"));
    MakeProgram(program);
    // Starts ticked, so the single click on the box further down has to turn it off.
    Settings().m_generateMP3 = true;
    auto* page = MakeMP3Page();
    EXPECT_EQ("lame", Utf8(page->m_lameProgramCtrl->GetValue()));
    testutil::ChooseInChooser(m_answers, program, [](wxDialog* chooser) {
        EXPECT_TRUE(testutil::ChooserFilterShows(chooser, 0, wxT("lame")));
    });
    testutil::Click(page, ID_MP3PAGE_BROWSE_PROGRAM);
    EXPECT_EQ(Utf8(program), Utf8(page->m_lameProgramCtrl->GetValue()));
    // The chooser fills only the field; the setting keeps "lame" until the page is taken.
    EXPECT_EQ("lame", Utf8(Settings().m_lameCommandLocation));

    testutil::Click(page, ID_MP3PAGE_GENERATE);
    // Both changes reach the settings in this one step: the cleared box and the chosen program.
    page->TransferDataFromWindow();
    EXPECT_FALSE(Settings().m_generateMP3);
    EXPECT_EQ(Utf8(program), Utf8(Settings().m_lameCommandLocation));
    // Nothing on the page reaches an encoder.
    EXPECT_EQ("espeak", Utf8(Settings().m_speechCommandLocation));
}
