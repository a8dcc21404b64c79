// The pronunciation editor over a table: its list, adding (sorted, lower
// case, no duplicates, no commas), removing, typing replacements, the say
// buttons, the enabled states and Help.
#include "guiactions.h"
#include "guitestutil.h"
#include "recordingprogram.h"
#include "speechgui/ebcustompronunciationdialog.h"
#include "speech/wxespeak.h"
#include "speech/wxttspronunciationtable.h"
#include "speechguitestsupport.h"
#include "testutil.h"
#include "widgets/pnexcerptfield.h"
#include "widgets/pnhtmlwindow.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/listbox.h>
#include <wx/textctrl.h>

using testutil::Utf8;

namespace {

std::vector<std::string> Pairs(const wxTTSPronunciationTable& table)
{
    std::vector<std::string> pairs;
    for (size_t i = 0; i < table.GetCount(); ++i)
        pairs.push_back(Utf8(table.m_words[i] + wxT(",") + table.m_replacements[i]));
    return pairs;
}

class PronunciationEditor : public testing::Test {
protected:
    // Runs the editor on the table with the action inside it, closed with
    // its close box afterwards when the action left it open.
    void Run(const std::function<void(ebCustomPronunciationDialog&)>& action)
    {
        ebCustomPronunciationDialog editor(m_speech, &m_table, nullptr);
        testutil::RunModal(editor, [&] {
            action(editor);
            if (editor.IsModal())
                editor.Close();
        }, &m_answers);
    }

    // Whether the control is enabled now, as its update handler says.
    static bool Enabled(wxWindow* dialog, int id)
    {
        wxWindow* window = dialog->FindWindow(id);
        window->UpdateWindowUI();
        return window->IsEnabled();
    }

    wxTTSPronunciationTable m_table;
    speechguitest::RecordingSpeechHost m_speech;
    ModalAnswerer m_answers;
};

} // namespace

TEST_F(PronunciationEditor, EmptyTableLeavesOnlyAddCloseAndHelp)
{
    Run([](ebCustomPronunciationDialog& d) {
        EXPECT_EQ(0u, d.m_wordList->GetCount());
        for (int id : {ID_CUSTOMPRONUNCIATION_REMOVE, ID_CUSTOMPRONUNCIATION_WORD, ID_CUSTOMPRONUNCIATION_SAY_WORD,
                       ID_CUSTOMPRONUNCIATION_REPLACEMENT, ID_CUSTOMPRONUNCIATION_SAY_REPLACEMENT})
            EXPECT_FALSE(Enabled(&d, id)) << id;
        for (int id : {int(ID_CUSTOMPRONUNCIATION_ADD), int(wxID_OK), int(wxID_HELP)})
            EXPECT_TRUE(Enabled(&d, id)) << id;
        // The phoneme page comes from the program's resources.
        EXPECT_NE(wxNOT_FOUND, d.m_phonemeHtmlWindow->ToText().Find(wxT("brackets")));
    });
}

TEST_F(PronunciationEditor, AddedWordsGoInOrderInLowerCase)
{
    m_table.AddString(wxT("banana"), wxT("ba-nah-na"));
    m_table.AddString(wxT("cherry"), wxT("cherri"));
    Run([this](ebCustomPronunciationDialog& d) {
        struct Row {
            const char* typed;
            const char* stored;
            int expectedIndex;
        };
        for (const Row& row : {Row{"Apple", "apple", 0}, Row{"ZEBRA", "zebra", 3}, Row{"Ca\u00C9", "ca\u00E9", 2}}) {
            preftest::AnswerText(m_answers, wxString::FromUTF8(row.typed));
            testutil::Click(&d, ID_CUSTOMPRONUNCIATION_ADD);
            EXPECT_EQ(row.expectedIndex, d.m_wordList->GetSelection()) << row.typed;
            EXPECT_EQ(row.stored, Utf8(d.m_wordCtrl->GetValue()));
            EXPECT_EQ("", Utf8(d.m_replacementCtrl->GetValue()));
        }
        // An empty answer (or Cancel) adds nothing.
        preftest::AnswerText(m_answers, wxString());
        testutil::Click(&d, ID_CUSTOMPRONUNCIATION_ADD);
    });
    EXPECT_EQ((std::vector<std::string>{"apple,", "banana,ba-nah-na", "ca\u00E9,", "cherry,cherri", "zebra,"}),
              Pairs(m_table));
}

TEST_F(PronunciationEditor, RefusesADuplicateAndAWordWithAComma)
{
    m_table.AddString(wxT("nasa"), wxT("nassa"));
    Run([this](ebCustomPronunciationDialog& d) {
        // The last, pasted past the most the prompt's field holds, is
        // refused whole rather than added cut.
        for (const wxString& word : {wxString(wxT("NASA")), wxString(wxT("one,two")), wxString(wxT('n'), 70000)}) {
            const size_t messages = m_answers.Messages().size();
            testutil::AnswerPromptAsPasted(m_answers, word);
            m_answers.AnswerMessage(wxID_OK);
            testutil::Click(&d, ID_CUSTOMPRONUNCIATION_ADD);
            testutil::PumpUntil([&] { return m_answers.Messages().size() > messages; });
            EXPECT_EQ(0, d.m_wordList->GetSelection());
        }
    });
    ASSERT_EQ(3u, m_answers.Messages().size());
    EXPECT_EQ("Sorry, this word has already been aded.", Utf8(m_answers.Messages()[0]));
    EXPECT_EQ("Sorry, a word cannot contain a comma.", Utf8(m_answers.Messages()[1]));
    EXPECT_NE(std::string::npos, Utf8(m_answers.Messages()[2]).find("None of them was put in"));
    EXPECT_EQ((std::vector<std::string>{"nasa,nassa"}), Pairs(m_table));

    // What the editor lets in always loads back as it was saved.
    testutil::TempDir folder;
    ASSERT_TRUE(m_table.SaveFile(folder.File(wxT("pronunciation.txt"))));
    wxTTSPronunciationTable loaded;
    ASSERT_TRUE(loaded.LoadFile(folder.File(wxT("pronunciation.txt"))));
    EXPECT_EQ(Pairs(m_table), Pairs(loaded));
}

TEST_F(PronunciationEditor, RemovingKeepsEveryWordWithItsOwnReplacement)
{
    m_table.AddString(wxT("alpha"), wxT("al-fa"));
    m_table.AddString(wxT("beta"), wxT("bay-ta"));
    m_table.AddString(wxT("gamma"), wxT("gam-ma"));
    Run([](ebCustomPronunciationDialog& d) {
        testutil::Choose(d.m_wordList, 1);
        EXPECT_EQ("bay-ta", Utf8(d.m_replacementCtrl->GetValue()));
        testutil::Click(&d, ID_CUSTOMPRONUNCIATION_REMOVE);
        EXPECT_EQ(0, d.m_wordList->GetSelection());
        EXPECT_EQ("alpha", Utf8(d.m_wordCtrl->GetValue()));
        testutil::Choose(d.m_wordList, 1);
        EXPECT_EQ("gam-ma", Utf8(d.m_replacementCtrl->GetValue()));
    });
    EXPECT_EQ((std::vector<std::string>{"alpha,al-fa", "gamma,gam-ma"}), Pairs(m_table));

    m_table.Clear();
    m_table.AddString(wxT("only"), wxT("own-lee"));
    Run([](ebCustomPronunciationDialog& d) {
        testutil::Click(&d, ID_CUSTOMPRONUNCIATION_REMOVE);
        EXPECT_EQ("", Utf8(d.m_wordCtrl->GetValue()));
        EXPECT_EQ("", Utf8(d.m_replacementCtrl->GetValue()));
        EXPECT_FALSE(Enabled(&d, ID_CUSTOMPRONUNCIATION_REPLACEMENT));
    });
    EXPECT_EQ(0u, m_table.GetCount());
}

TEST_F(PronunciationEditor, TypedReplacementsStayWithTheirWordAndTheCloseBoxKeepsThem)
{
    m_table.AddString(wxT("alpha"), wxT("al-fa"));
    m_table.AddString(wxT("beta"), wxT("bay-ta"));
    m_table.Index();
    Run([](ebCustomPronunciationDialog& d) {
        d.m_replacementCtrl->SetValue(wxT("[['alf@]]"));
        testutil::Choose(d.m_wordList, 1);
        EXPECT_EQ("bay-ta", Utf8(d.m_replacementCtrl->GetValue()));
        d.m_replacementCtrl->SetValue(wxString());
    });
    EXPECT_EQ((std::vector<std::string>{"alpha,[['alf@]]", "beta,"}), Pairs(m_table));
    // The index is rebuilt before the next lookup through it.
    EXPECT_TRUE(m_table.m_modified);
    EXPECT_EQ("[['alf@]]", Utf8(m_table.GetString(wxT("ALPHA"))));
}

// A replacement longer than the field holds (a table written elsewhere) is
// shown by its start, read-only, and kept whole; only Replace and a new text
// put another in its place.  A paste past what the field holds is refused
// whole and changes no replacement.
TEST_F(PronunciationEditor, AReplacementLongerThanTheFieldHoldsIsKeptWhole)
{
    const wxString tail(wxT('r'), 70000);
    m_table.AddString(wxT("alpha"), wxT("al-fa ") + tail);
    m_table.AddString(wxT("beta"), wxT("bay-ta"));
    m_table.AddString(wxT("gamma"), wxT("gam-ma ") + tail);
    m_table.m_modified = false;
    const std::vector<std::string> stored = Pairs(m_table);
    Run([&](ebCustomPronunciationDialog& d) {
        wxTextCtrl* field = d.m_replacementCtrl;
        EXPECT_TRUE(pnExcerptedField::IsExcerpt(field));
        EXPECT_FALSE(field->IsEditable());
        EXPECT_TRUE(field->GetValue() == pnFieldExcerpt(m_table.m_replacements[0]));
        // Another word's short replacement is edited whole, and a paste past
        // the field is refused whole.
        testutil::Choose(d.m_wordList, 1);
        EXPECT_FALSE(pnExcerptedField::IsExcerpt(field));
        EXPECT_TRUE(field->IsEditable());
        m_answers.AnswerMessage(wxID_OK);
        field->SetInsertionPointEnd();
        field->WriteText(tail);
        testutil::PumpUntil([&] { return !m_answers.Messages().empty() || field->GetValue() != wxT("bay-ta"); });
        EXPECT_EQ("bay-ta", Utf8(field->GetValue()));
        testutil::Choose(d.m_wordList, 0);
        EXPECT_TRUE(pnExcerptedField::IsExcerpt(field));
        EXPECT_FALSE(m_table.m_modified) << "looking at the words changed the table";
        // Replace empties the field, and the replacement stays whole until
        // a new one is typed.
        pnLongTextNote* note = pnExcerptedField::NoteOf(field);
        ASSERT_TRUE(note && note->IsShown());
        testutil::Click(note->GetReplaceButton());
        EXPECT_EQ("", Utf8(field->GetValue()));
        EXPECT_EQ(stored, Pairs(m_table));
        field->WriteText(wxT("alf"));
    });
    ASSERT_EQ(1u, m_answers.Messages().size());
    EXPECT_NE(std::string::npos, Utf8(m_answers.Messages()[0]).find("None of them was put in"));
    std::vector<std::string> expected = stored;
    expected[0] = "alpha,alf";
    EXPECT_EQ(expected, Pairs(m_table));
    EXPECT_TRUE(m_table.m_modified);
}

TEST_F(PronunciationEditor, SayButtonsSpeakTheTextUnchanged)
{
    testutil::RecordingProgram espeak(wxT("espeak"));
    m_speech.GetSpeech().m_program = wxT("espeak");
    m_table.AddString(wxT("nasa"), wxT("nassa"));
    m_speech.GetPronunciationTable().AddString(wxT("nasa"), wxT("rewritten"));
    Run([this](ebCustomPronunciationDialog& d) {
        testutil::Click(&d, ID_CUSTOMPRONUNCIATION_SAY_WORD);
        testutil::PumpUntil([this] { return !m_speech.GetSpeech().IsSpeaking(); });
        testutil::Click(&d, ID_CUSTOMPRONUNCIATION_SAY_REPLACEMENT);
        testutil::PumpUntil([this] { return !m_speech.GetSpeech().IsSpeaking(); });
        // An empty field says nothing.
        d.m_replacementCtrl->SetValue(wxString());
        testutil::Click(&d, ID_CUSTOMPRONUNCIATION_SAY_REPLACEMENT);
    });
    ASSERT_TRUE(espeak.WaitForCalls(2));
    const std::vector<wxArrayString> calls = espeak.Calls();
    ASSERT_EQ(2u, calls.size());
    EXPECT_EQ("nasa", Utf8(calls[0].Last()));
    EXPECT_EQ("nassa", Utf8(calls[1].Last()));
}

TEST_F(PronunciationEditor, HelpOpensItsTopicOverTheEditor)
{
    preftest::RecordingHelp help;
    wxWindow* shown = nullptr;
    Run([&](ebCustomPronunciationDialog& d) {
        shown = &d;
        testutil::Click(&d, wxID_HELP);
    });
    ASSERT_EQ(1u, help.m_requests.size());
    EXPECT_EQ(1007, help.m_requests[0].first);
    EXPECT_EQ(shown, help.m_requests[0].second);
}
