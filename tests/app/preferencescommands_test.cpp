// The Preferences and Manage Pronunciations commands of the main window: the
// dialogs they open over the application's own settings, commands, string
// table, speech wrapper and pronunciation table, and what they keep.
#include "apprunfixture.h"

#include "app/ebmainpanel.h"
#include "guiactions.h"
#include "preferencestestsupport.h"
#include "preferences/ebapplicationpreferencesdialog.h"
#include "speechgui/ebapplicationsettingsspeechpage.h"
#include "speechgui/ebcustompronunciationdialog.h"
#include "speech/wxttspronunciationtable.h"
#include "widgets/pnhtmlwindow.h"

#include <gtest/gtest.h>
#include <wx/bookctrl.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/listbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/textdlg.h>

#include <functional>
#include <map>

namespace {

using testutil::Utf8;

std::vector<std::string> SpeechWrapper(const wxEspeak& speech)
{
    return {Utf8(speech.m_program), Utf8(speech.m_voice), std::to_string(speech.m_variant),
            std::to_string(speech.m_speed), std::to_string(speech.m_amplitude), std::to_string(speech.m_pitch)};
}

class PreferencesCommands : public apptest::AppRun {
protected:
    PreferencesCommands()
    {
        UseBuiltAppFolder();
        SkipWelcomeDialog();
    }
    ~PreferencesCommands() override
    {
        // A portable-mode request left on would make the closing main window
        // write "startup.cnf" into the built program's folder.
        m_app.m_portableModeRequested = m_app.m_portability.m_runningFromExternalDrive;
    }

    ebMainFrame* Frame() const { return GetMainFrame(); }

    // Values other than the defaults for every page of the dialog.
    void SetUnusualValues()
    {
        ebSettings& s = m_app.m_settings;
        s.m_showToolTips = false;
        s.m_loadLastDocument = false;
        s.m_verbosity = 0;
        s.m_templateDir = m_home.File(wxT("my designs"));
        s.m_editorFont = wxFont(wxFontInfo(15).Family(wxFONTFAMILY_TELETYPE).Italic());
        s.m_epubCheckCommand = wxT("java -jar /usr/share/java/epubcheck.jar");
        s.m_useEpubPreflightCheck = true;
        s.m_calibreDir = wxT("/opt/calibre");
        s.m_speechCommandLocation = wxT("/opt/espeak ng/espeak-ng");
        s.m_speechDataLocation = wxT("/opt/espeak ng/voices");
        s.m_speechVoice = wxT("de");
        s.m_speechVoiceVariant = 12;
        s.m_speechSpeed = 77;
        s.m_speechVolume = 13;
        s.m_speechPitch = -1;
        s.m_speechWordGap = 3;
        s.m_speechTestText = wxT("Guten Tag");
        s.m_generateMP3 = false;
        s.m_lameCommandLocation = wxT("/opt/lame/lame");
        s.m_mp3BitRate = 96;
        m_app.m_portableModeRequested = true;
        m_app.m_stringTable.SetString(size_t(0), wxT("Inhalt"));
        wxEditorCommand reader;
        reader.m_title = wxT("Reader");
        reader.m_command = wxT("\"/opt/My Reader/reader\" --fresh");
        m_app.m_editorCommandManager.m_fileTypes[0].m_viewerCommands.Add(reader);
        m_app.m_editorCommandManager.m_fileTypes[0].m_defaultViewerName = wxT("Reader");
    }

    // Command 2002 with the action inside the dialog it opens.
    void RunPreferences(const std::function<void(ebApplicationPreferencesDialog&)>& action)
    {
        bool shown = false;
        testutil::RunNext(m_answerer, [&shown, action](wxDialog* dialog) {
            auto* preferences = wxDynamicCast(dialog, ebApplicationPreferencesDialog);
            if (!preferences) {
                ADD_FAILURE() << "expected the Preferences dialog";
                dialog->EndModal(wxID_CANCEL);
                return;
            }
            shown = true;
            action(*preferences);
        });
        wxCommandEvent command(wxEVT_MENU, ID_SETTINGS);
        Frame()->ProcessWindowEvent(command);
        EXPECT_TRUE(shown);
    }

    // Command 2011 (Manage Pronunciations) with the action inside the editor
    // it opens, once it runs modally; the action closes it.
    void RunPronunciationEditor(const std::function<void(ebCustomPronunciationDialog*)>& action)
    {
        bool shown = false;
        m_answerer.Then([&shown, action](wxDialog* dialog) {
            auto* editor = wxDynamicCast(dialog, ebCustomPronunciationDialog);
            if (!editor) {
                ADD_FAILURE() << "expected the pronunciation editor";
                return int(wxID_CANCEL);
            }
            shown = true;
            testutil::WhenModal(editor, [editor, action] { action(editor); });
            return int(wxID_NONE);
        });
        wxCommandEvent command(wxEVT_MENU, ID_SHOW_PRONUNCIATIONS);
        Frame()->ProcessWindowEvent(command);
        EXPECT_TRUE(shown);
    }
};

} // namespace

TEST_F(PreferencesCommands, ValuesGoThroughAllSixPagesUntouched)
{
    ASSERT_TRUE(Start({}));
    SetUnusualValues();
    const std::string settings = preftest::SettingsText(m_app.m_settings);
    const std::string commands = preftest::CommandsBytes(m_app.m_editorCommandManager);
    RunPreferences([this](ebApplicationPreferencesDialog& d) {
        wxBookCtrlBase* book = d.GetBookCtrl();
        std::vector<std::string> labels;
        for (size_t i = 0; i < book->GetPageCount(); ++i)
            labels.push_back(Utf8(book->GetPageText(i)));
        EXPECT_EQ((std::vector<std::string>{"General", "Viewers", "Helpers", "Strings", "Speech", "MP3"}), labels);
        EXPECT_EQ(0, book->GetSelection());
        EXPECT_EQ(Frame(), d.GetParent());
        testutil::Click(&d, wxID_OK);
    });
    EXPECT_EQ(settings, preftest::SettingsText(m_app.m_settings));
    EXPECT_EQ(commands, preftest::CommandsBytes(m_app.m_editorCommandManager));
    EXPECT_EQ("Inhalt", Utf8(m_app.m_stringTable.GetStringRaw(0)));
    EXPECT_TRUE(m_app.m_portableModeRequested);
    // The Speech page set the speech wrapper, and the built-in editor took
    // the editor font.
    EXPECT_EQ((std::vector<std::string>{"/opt/espeak ng/espeak-ng", "de", "12", "318", "26", "0"}),
              SpeechWrapper(m_app.m_espeak));
    EXPECT_TRUE(m_app.m_settings.m_editorFont == Frame()->m_mainPanel->m_filesPage->m_chapterEditor->m_editorCtrl->GetFont());
    EXPECT_TRUE(m_answerer.Messages().empty());
}

TEST_F(PreferencesCommands, EveryPageOpensWithItsHeadingAndIntroduction)
{
    // Each of the six tabs, shown in turn, starts with a bold heading over
    // its introduction, both above the page's controls.
    ASSERT_TRUE(Start({}));
    std::vector<std::string> faults;
    RunPreferences([&faults](ebApplicationPreferencesDialog& d) {
        wxBookCtrlBase* book = d.GetBookCtrl();
        for (size_t i = 0; i < book->GetPageCount(); ++i) {
            book->SetSelection(i);
            wxWindow* page = book->GetPage(i);
            testutil::PumpUntil([page] { return page->IsShownOnScreen(); });
            const std::string tab = Utf8(book->GetPageText(i));
            const wxWindowList& children = page->GetChildren();
            auto* heading = children.size() > 2 ? wxDynamicCast(children[0], wxStaticText) : nullptr;
            auto* introduction = children.size() > 2 ? wxDynamicCast(children[1], wxStaticText) : nullptr;
            if (!heading || !introduction || heading->GetLabel().empty() || introduction->GetLabel().empty()) {
                faults.push_back(tab + ": no heading and introduction");
                continue;
            }
            if (heading->GetFont().GetWeight() != wxFONTWEIGHT_BOLD
                || introduction->GetFont().GetWeight() == wxFONTWEIGHT_BOLD)
                faults.push_back(tab + ": the heading is not the only bold line");
            const int introductionBottom = introduction->GetRect().GetBottom();
            if (heading->GetRect().GetBottom() > introduction->GetRect().GetTop())
                faults.push_back(tab + ": the heading is not above the introduction");
            for (size_t c = 2; c < children.size(); ++c) {
                if (children[c]->IsShown() && children[c]->GetRect().GetTop() < introductionBottom)
                    faults.push_back(tab + ": a control beside the introduction");
            }
        }
        testutil::Click(&d, wxID_CANCEL);
    });
    EXPECT_EQ(std::vector<std::string>(), faults);
}

TEST_F(PreferencesCommands, CancelChangesNothing)
{
    ASSERT_TRUE(Start({}));
    SetUnusualValues();
    const std::string settings = preftest::SettingsText(m_app.m_settings);
    const std::string commands = preftest::CommandsBytes(m_app.m_editorCommandManager);
    const std::vector<std::string> speech = SpeechWrapper(m_app.m_espeak);
    RunPreferences([this](ebApplicationPreferencesDialog& d) {
        testutil::Click(&d, 13003);  // tool tips
        testutil::Click(&d, 13008);  // portable mode
        m_answerer.AnswerMessage(wxID_YES);
        testutil::Click(&d, 21003);  // delete the first file type
        wxDynamicCast(d.FindWindow(13013), wxTextCtrl)->SetValue(wxT("/elsewhere"));
        wxDynamicCast(d.FindWindow(ID_SPEECHPAGE_VOICE), wxComboBox)->SetValue(wxT("fr"));
        wxDynamicCast(d.FindWindow(ID_SPEECHPAGE_PROGRAM), wxTextCtrl)->SetValue(wxT("/other/espeak"));
        wxDynamicCast(d.FindWindow(13025), wxTextCtrl)->SetValue(wxT("/other/lame"));
        testutil::Click(&d, 13036);  // MP3 files
        testutil::Click(&d, wxID_CANCEL);
    });
    EXPECT_EQ(settings, preftest::SettingsText(m_app.m_settings));
    EXPECT_EQ(commands, preftest::CommandsBytes(m_app.m_editorCommandManager));
    EXPECT_TRUE(m_app.m_portableModeRequested);
    EXPECT_EQ(speech, SpeechWrapper(m_app.m_espeak));
}

TEST_F(PreferencesCommands, ManagePronunciationsSavesTheTableAfterwards)
{
    ASSERT_TRUE(Start({}));
    m_app.m_pronunciationTable.AddString(wxT("carrick"), wxT("karrik"));
    const wxString file = m_user.UserDataDir() + wxT("/pronunciation.txt");
    RunPronunciationEditor([this](ebCustomPronunciationDialog* editor) {
        EXPECT_EQ(&m_app.m_pronunciationTable, editor->m_table);
        EXPECT_EQ(Frame(), editor->GetParent());
        // The phoneme explanation comes from the resource archive.
        EXPECT_FALSE(editor->m_phonemeHtmlWindow->ToText().empty());
        m_answerer.Then([](wxDialog* entry) {
            wxDynamicCast(entry, wxTextEntryDialog)->SetValue(wxT("Penhallow"));
            return int(wxID_OK);
        });
        testutil::Click(editor, ID_CUSTOMPRONUNCIATION_ADD);
        editor->m_replacementCtrl->SetValue(wxT("pen-HAL-oh"));
        editor->Close();
    });
    EXPECT_EQ("carrick,karrik\npenhallow,pen-HAL-oh\n", testutil::ReadBytes(file));
}

// A word or a replacement pasted with a line break, as a triple-click copies
// one with its line end: the breaks at its ends go, one inside is refused
// with a message, and the file saved afterwards loads back every entry as
// the editor showed it, each on its own line.
TEST_F(PreferencesCommands, ManagePronunciationsKeepsLineBreaksOutOfEveryEntry)
{
    ASSERT_TRUE(Start({}));
    // Each case with a word of its own: a new word, or one whose replacement
    // is pasted over.
    const size_t count = testutil::LineBreakCases("", "").size();
    const auto ownWord = [](char stem, size_t i) { return std::string(1, stem) + char('a' + i); };
    std::map<std::string, std::string> expected;
    for (size_t i = 0; i < count; ++i) {
        m_app.m_pronunciationTable.AddString(wxString::FromUTF8(ownWord('r', i)), wxT("before"));
        expected[ownWord('r', i)] = "before";
    }
    RunPronunciationEditor([&](ebCustomPronunciationDialog* editor) {
        // A refusal's message (the replacement field's comes once the paste
        // is done), waited for until it comes, or the list or the field
        // shows the text taken, or the test has failed.
        const auto refused = [this](size_t before, const std::function<bool()>& changed, const char* message) {
            testutil::PumpUntil([&] {
                return m_answerer.Messages().size() > before || changed() || ::testing::Test::HasFailure();
            });
            testutil::Pump();
            const std::string said = m_answerer.Messages().size() > before ? Utf8(m_answerer.Messages().back()) : "";
            EXPECT_EQ(message, said);
        };
        // The first case that fails ends the test: the cases after it would
        // each wait out their limit.
        const auto stop = [editor] {
            if (!HasFailure())
                return false;
            editor->Close();
            return true;
        };
        for (size_t i = 0; i < count; ++i) {
            const testutil::LineBreakCase c = testutil::LineBreakCases(ownWord('w', i), "lieu")[i];
            SCOPED_TRACE("word, " + c.what);
            const size_t messages = m_answerer.Messages().size();
            const unsigned words = editor->m_wordList->GetCount();
            testutil::AnswerPromptAsPasted(m_answerer, wxString::FromUTF8(c.text));
            if (c.inside)
                m_answerer.AnswerMessage(wxID_OK);
            testutil::Click(editor, ID_CUSTOMPRONUNCIATION_ADD);
            if (c.inside) {
                refused(messages, [&] { return editor->m_wordList->GetCount() != words; },
                        "Sorry, a word cannot contain a line break.");
                EXPECT_EQ(words, editor->m_wordList->GetCount());
            } else {
                EXPECT_EQ(c.kept, Utf8(editor->m_wordCtrl->GetValue()));
                EXPECT_EQ(c.kept, Utf8(editor->m_wordList->GetStringSelection()));
                editor->m_replacementCtrl->SetValue(wxT("said"));
                expected[c.kept] = "said";
            }
            if (stop())
                return;
        }
        for (size_t i = 0; i < count; ++i) {
            const testutil::LineBreakCase c = testutil::LineBreakCases("left", "tenant")[i];
            const std::string word = ownWord('r', i);
            SCOPED_TRACE("replacement, " + c.what);
            testutil::Choose(editor->m_wordList, editor->m_wordList->FindString(wxString::FromUTF8(word)));
            const size_t messages = m_answerer.Messages().size();
            if (c.inside)
                m_answerer.AnswerMessage(wxID_OK);
            // Into the field as a paste puts it there.
            const wxString before = editor->m_replacementCtrl->GetValue();
            editor->m_replacementCtrl->SelectAll();
            editor->m_replacementCtrl->WriteText(wxString::FromUTF8(c.text));
            if (c.inside)
                refused(messages, [&] { return editor->m_replacementCtrl->GetValue() != before; },
                        "Sorry, a replacement cannot contain a line break.");
            else
                expected[word] = c.kept;
            EXPECT_EQ(expected[word], Utf8(editor->m_replacementCtrl->GetValue()));
            EXPECT_EQ(expected[word], Utf8(m_app.m_pronunciationTable.GetString(wxString::FromUTF8(word))));
            if (stop())
                return;
        }
        editor->Close();
    });
    EXPECT_TRUE(m_answerer.AllAnswered());

    wxTTSPronunciationTable loaded;
    ASSERT_TRUE(loaded.LoadFile(m_user.UserDataDir() + wxT("/pronunciation.txt")));
    std::map<std::string, std::string> entries;
    for (size_t i = 0; i < loaded.GetCount(); ++i)
        entries[Utf8(loaded.m_words[i])] = Utf8(loaded.m_replacements[i]);
    EXPECT_EQ(expected, entries);
    EXPECT_EQ(expected.size(), loaded.GetCount());
}
