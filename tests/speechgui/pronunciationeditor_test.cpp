// The pronunciation editor over a table: its list, adding (sorted, lower
// case, no duplicates, no commas, no line breaks), removing, typing and
// pasting replacements, the say buttons, the enabled states and Help.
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

// A word or a replacement pasted with a line break (as a triple-click copies
// a line with its end): a break at either end goes, one inside is refused
// with a message and changes nothing.  A replacement longer than the field
// holds stays whole after Replace until a text comes without a break inside;
// the field, given nothing else, waits again for one with its note.
TEST_F(PronunciationEditor, LineBreaksLeaveTheEndsOfAnEntryAndOneInsideIsRefused)
{
    enum Kind { Word, Replacement, LongReplacement };
    const char* const kinds[] = {"word", "replacement", "long replacement"};
    const wxString whole = wxT("al-fa ") + wxString(wxT('r'), 70000);
    struct Row {
        Kind kind;
        std::string word;  // whose replacement the row pastes over
        testutil::LineBreakCase c;
    };
    // Every case of a break, with text around it and, where it is not
    // inside, with none.
    std::vector<Row> rows;
    const std::vector<testutil::LineBreakCase> bare = testutil::LineBreakCases("", "");
    for (const Kind kind : {Word, Replacement, LongReplacement}) {
        for (size_t i = 0; i < bare.size(); ++i) {
            for (const bool text : {true, false}) {
                if (!text && bare[i].inside)
                    continue;
                // Each row with a word of its own.
                const std::string word =
                    std::string(1, "wrl"[kind]) + char('a' + rows.size() / 26) + char('a' + rows.size() % 26);
                testutil::LineBreakCase c = bare[i];
                if (text)
                    c = testutil::LineBreakCases(kind == Word ? word : "al", "fa")[i];
                else
                    c.what += ", with no text";
                if (kind != Word)
                    m_table.AddString(wxString::FromUTF8(word), kind == Replacement ? wxString(wxT("before")) : whole);
                rows.push_back({kind, word, c});
            }
        }
    }
    Run([&](ebCustomPronunciationDialog& d) {
        wxTextCtrl* field = d.m_replacementCtrl;
        for (const Row& row : rows) {
            const testutil::LineBreakCase& c = row.c;
            SCOPED_TRACE(std::string(kinds[row.kind]) + ", " + c.what);
            const size_t told = m_answers.Messages().size();
            const unsigned words = d.m_wordList->GetCount();
            if (row.kind == Word)
                testutil::AnswerPromptAsPasted(m_answers, wxString::FromUTF8(c.text));
            if (c.inside)
                m_answers.AnswerMessage(wxID_OK);
            wxString before;
            if (row.kind == Word) {
                testutil::Click(&d, ID_CUSTOMPRONUNCIATION_ADD);
            } else {
                testutil::Choose(d.m_wordList, d.m_wordList->FindString(wxString::FromUTF8(row.word)));
                if (row.kind == LongReplacement) {
                    pnLongTextNote* note = pnExcerptedField::NoteOf(field);
                    ASSERT_TRUE(note && note->IsShown());
                    testutil::Click(note->GetReplaceButton());
                }
                // Into the field as a paste puts it there.
                before = field->GetValue();
                field->SelectAll();
                field->WriteText(wxString::FromUTF8(c.text));
            }
            // The replacement's refusal comes once the paste is done; a text
            // taken (the list or the field shows it) gets none.
            if (c.inside) {
                testutil::PumpUntil([&] {
                    const bool taken = row.kind == Word ? d.m_wordList->GetCount() != words : field->GetValue() != before;
                    return m_answers.Messages().size() > told || taken || ::testing::Test::HasFailure();
                });
            }
            // Any other message comes by now, and fails the test.
            testutil::Pump();
            const std::vector<wxString>& said = m_answers.Messages();
            EXPECT_EQ(told + (c.inside ? 1 : 0), said.size());
            if (c.inside && said.size() > told) {
                EXPECT_EQ(row.kind == Word ? "Sorry, a word cannot contain a line break."
                                           : "Sorry, a replacement cannot contain a line break.",
                          Utf8(said[told]));
            }
            const wxString word = wxString::FromUTF8(row.word);
            switch (row.kind) {
            case Word: {
                const bool added = !c.inside && !c.kept.empty();
                EXPECT_EQ(words + (added ? 1 : 0), d.m_wordList->GetCount());
                EXPECT_EQ(added, m_table.HasString(wxString::FromUTF8(c.kept)));
                break;
            }
            case Replacement: {
                const std::string expected = c.inside ? "before" : c.kept;
                EXPECT_EQ(expected, Utf8(field->GetValue()));
                EXPECT_EQ(expected, Utf8(m_table.GetString(word)));
                break;
            }
            case LongReplacement: {
                const bool waits = c.inside || c.kept.empty();
                pnLongTextNote* note = pnExcerptedField::NoteOf(field);
                EXPECT_EQ(waits ? "" : c.kept, Utf8(field->GetValue()));
                EXPECT_EQ(waits, pnExcerptedField::IsReplacing(field));
                EXPECT_EQ(waits, note && note->IsShown());
                EXPECT_TRUE(field->IsEditable());
                if (waits) {
                    const wxString kept = m_table.GetString(word);
                    EXPECT_TRUE(kept == whole) << kept.length() << " characters";
                    field->WriteText(wxT("alf"));
                }
                EXPECT_EQ(waits ? "alf" : c.kept, Utf8(m_table.GetString(word)));
                break;
            }
            }
            // The first row that fails ends the test: the rows after it
            // could each wait out the limit for a message.
            if (HasFailure())
                return;
        }
    });
    EXPECT_TRUE(m_answers.AllAnswered());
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
