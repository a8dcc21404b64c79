// The pronunciation editor.
#include "speechgui/ebcustompronunciationdialog.h"

#include "foundation/pntextutilities.h"
#include "preferences/ebpreferenceshost.h"
#include "speechgui/ebspeechhost.h"
#include "speech/wxespeak.h"
#include "speech/wxttspronunciationtable.h"
#include "widgets/gvhelpers.h"
#include "widgets/pnentryguard.h"
#include "widgets/pnexcerptfield.h"
#include "widgets/pnhtmlwindow.h"
#include "widgets/pnwindowvariant.h"
#include "widgets/pnwindowhelpers.h"
#include "widgets/wxuicustomization.h"

#include <wx/button.h>
#include <wx/listbox.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/textdlg.h>

#include <algorithm>

// Edits a pronunciation table straight in its parallel arrays of words and replacements, with a
// list box whose rows stand at the same indices. Selecting a row leads to ShowWord, which fills
// the two fields; typing in the replacement field writes back to whichever row is selected at that
// moment. The list, the table and the selection therefore have to change together, and
// m_updatingControls is raised meanwhile so that the handlers do not take the dialog's own changes
// for the user's. The say buttons leave the table out and send a field's text to the host's speech
// wrapper.
wxIMPLEMENT_CLASS(ebCustomPronunciationDialog, wxScrollingDialog);

// The update-UI entries are run repeatedly by the toolkit, so adding and removing words never has
// to enable or disable a control: the selection alone decides.
wxBEGIN_EVENT_TABLE(ebCustomPronunciationDialog, wxScrollingDialog)
    EVT_LISTBOX(ID_CUSTOMPRONUNCIATION_WORDS, ebCustomPronunciationDialog::OnCustomWordListboxSelected)
    EVT_BUTTON(ID_CUSTOMPRONUNCIATION_ADD, ebCustomPronunciationDialog::OnAddCustomWordClick)
    EVT_BUTTON(ID_CUSTOMPRONUNCIATION_REMOVE, ebCustomPronunciationDialog::OnRemoveCustomWordClick)
    EVT_UPDATE_UI(ID_CUSTOMPRONUNCIATION_REMOVE, ebCustomPronunciationDialog::OnRemoveCustomWordUpdate)
    EVT_UPDATE_UI(ID_CUSTOMPRONUNCIATION_WORD, ebCustomPronunciationDialog::OnCustomWordUpdate)
    EVT_BUTTON(ID_CUSTOMPRONUNCIATION_SAY_WORD, ebCustomPronunciationDialog::OnCustomWordSayClick)
    EVT_UPDATE_UI(ID_CUSTOMPRONUNCIATION_SAY_WORD, ebCustomPronunciationDialog::OnCustomWordSayUpdate)
    EVT_TEXT(ID_CUSTOMPRONUNCIATION_REPLACEMENT, ebCustomPronunciationDialog::OnCustomReplacementTextUpdated)
    EVT_UPDATE_UI(ID_CUSTOMPRONUNCIATION_REPLACEMENT, ebCustomPronunciationDialog::OnCustomReplacementUpdate)
    EVT_BUTTON(ID_CUSTOMPRONUNCIATION_SAY_REPLACEMENT, ebCustomPronunciationDialog::OnCustomReplacementSayClick)
    EVT_UPDATE_UI(ID_CUSTOMPRONUNCIATION_SAY_REPLACEMENT, ebCustomPronunciationDialog::OnCustomReplacementSayUpdate)
    EVT_BUTTON(wxID_HELP, ebCustomPronunciationDialog::OnHelpClick)
wxEND_EVENT_TABLE()

ebCustomPronunciationDialog::ebCustomPronunciationDialog(ebSpeechHost& host, wxTTSPronunciationTable* table,
                                                         wxWindow* parent, wxWindowID id, const wxString& caption,
                                                         const wxPoint& pos, const wxSize& size, long style)
    : m_host(host)
{
    // Init has to come first. It nulls the table and the control pointers, so running it after
    // Create would wipe what Create has just set.
    Init();
    Create(table, parent, id, caption, pos, size, style);
}

void ebCustomPronunciationDialog::Init()
{
    m_wordList = nullptr;
    m_wordCtrl = nullptr;
    m_replacementCtrl = nullptr;
    m_phonemeHtmlWindow = nullptr;
    m_table = nullptr;
    m_updatingControls = false;
}

bool ebCustomPronunciationDialog::Create(wxTTSPronunciationTable* table, wxWindow* parent, wxWindowID id,
                                         const wxString& caption, const wxPoint& pos, const wxSize& size, long style)
{
    // Stored before CreateControls, which ends by filling the word list from it.
    m_table = table;
    // Keeps the command events of the controls from travelling on to the parent window's handlers.
    SetExtraStyle(wxWS_EX_BLOCK_EVENTS);
    wxScrollingDialog::Create(parent, id, caption, pos, size, style);
    CreateControls();
    if (GetSizer()) {
        // The window takes the size its controls need, which replaces the size passed in, and the
        // hints then make that the smallest size it can be dragged to.
        GetSizer()->Fit(this);
        GetSizer()->SetSizeHints(this);
    }
    Centre();
    return true;
}

void ebCustomPronunciationDialog::CreateControls()
{
    pnApplyWindowVariant(this);
    const bool tips = ShowToolTips();
    auto* outer = new wxBoxSizer(wxVERTICAL);
    SetSizer(outer);
    auto* box = new wxBoxSizer(wxVERTICAL);
    outer->Add(box, 1, wxEXPAND | wxALL, 5);

    box->Add(new wxStaticText(this, wxID_STATIC, _("&Words:")), 0, wxLEFT | wxRIGHT | wxTOP, 5);
    auto* listRow = new wxBoxSizer(wxHORIZONTAL);
    box->Add(listRow, 0, wxEXPAND | wxALL, 5);
    // Created without wxLB_SORT, because a row number is used directly as an index into the table;
    // a list that sorted itself would pair words with the wrong replacements.
    m_wordList = new wxListBox(this, ID_CUSTOMPRONUNCIATION_WORDS, wxDefaultPosition, wxSize(-1, 120), 0, nullptr,
                               wxLB_SINGLE);
    ebSetHelpAndToolTip(m_wordList, _("The replacement words."), tips);
    listRow->Add(m_wordList, 1, wxEXPAND | wxALL, 5);
    auto* listButtons = new wxBoxSizer(wxVERTICAL);
    listRow->Add(listButtons, 0, wxEXPAND | wxALL, 5);
    auto* add = new wxButton(this, ID_CUSTOMPRONUNCIATION_ADD, _("&Add"));
    ebSetHelpAndToolTip(add, _("Click to add a new word."), tips);
    listButtons->Add(add, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    auto* remove = new wxButton(this, ID_CUSTOMPRONUNCIATION_REMOVE, _("&Remove"));
    ebSetHelpAndToolTip(remove, _("Click to remove the current word."), tips);
    listButtons->Add(remove, 0, wxALIGN_CENTER_HORIZONTAL | wxLEFT | wxRIGHT | wxBOTTOM, 5);

    auto* fieldsRow = new wxBoxSizer(wxHORIZONTAL);
    box->Add(fieldsRow, 0, wxEXPAND | wxALL, 5);
    // One column: its label above a field with its say button.
    auto addColumn = [this, fieldsRow, tips](const wxString& label, int fieldId, long fieldStyle,
                                              const wxString& fieldHelp, int sayId, const wxString& sayHelp) {
        auto* column = new wxBoxSizer(wxVERTICAL);
        fieldsRow->Add(column, 1, wxALIGN_CENTER_VERTICAL | wxALL, 5);
        column->Add(new wxStaticText(this, wxID_STATIC, label), 0, wxLEFT | wxRIGHT | wxTOP, 5);
        auto* row = new wxBoxSizer(wxHORIZONTAL);
        column->Add(row, 0, wxEXPAND | wxALL, 5);
        auto* field = new wxTextCtrl(this, fieldId, wxEmptyString, wxDefaultPosition, wxSize(200, -1), fieldStyle);
        ebSetHelpAndToolTip(field, fieldHelp, tips);
        row->Add(field, 1, wxALIGN_CENTER_VERTICAL | wxALL, 5);
        auto* say = new wxButton(this, sayId, _(">"), wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT);
        ebSetHelpAndToolTip(say, sayHelp, tips);
        row->Add(say, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT | wxTOP | wxBOTTOM, 5);
        // Only the field is handed back. The say button needs no pointer, since its events are
        // matched by id.
        return field;
    };
    // Read-only because the word is what an entry is found and placed by. To change one, it is
    // removed and added again, which puts it through CheckNewWord.
    m_wordCtrl = addColumn(_("W&ord:"), ID_CUSTOMPRONUNCIATION_WORD, wxTE_READONLY,
                           _("The word to replace (not editable)."), ID_CUSTOMPRONUNCIATION_SAY_WORD,
                           _("Say the word."));
    m_replacementCtrl = addColumn(_("R&eplacement:"), ID_CUSTOMPRONUNCIATION_REPLACEMENT, 0,
                                  _("Type the replacement word or sequence of phonemes here."),
                                  ID_CUSTOMPRONUNCIATION_SAY_REPLACEMENT, _("Say the replacement word."));
    pnGuardEntry(m_replacementCtrl);

    box->Add(new wxStaticText(this, wxID_STATIC, _("Explanation of phoneme syntax:")), 0, wxLEFT | wxRIGHT | wxTOP,
             5);
    m_phonemeHtmlWindow = new pnHtmlWindow(this, ID_CUSTOMPRONUNCIATION_PHONEMES, wxDefaultPosition, wxSize(200, 150),
                                           gvGetControlBorderStyle() | wxHW_SCROLLBAR_AUTO | wxHSCROLL | wxVSCROLL);
    m_phonemeHtmlWindow->SetMinSize(wxSize(200, 150));
    pnKeepScrollbarsVisible(m_phonemeHtmlWindow);
    ebSetHelpAndToolTip(m_phonemeHtmlWindow, _("An explanation of available phonemes."), tips);
    box->Add(m_phonemeHtmlWindow, 1, wxEXPAND | wxALL, 5);

    auto* buttons = new wxStdDialogButtonSizer;
    box->Add(buttons, 0, wxEXPAND | wxALL, 5);
    // The event table has no entry for wxID_OK, so the base dialog's own handling closes the
    // window. Nothing is left to store then: each accepted edit is already in the table.
    auto* close = new wxButton(this, wxID_OK, _("&Close"));
    ebSetHelpAndToolTip(close, _("Click to close the dialog."), tips);
    buttons->AddButton(close);
    auto* help = new wxButton(this, wxID_HELP, _("&Help"));
    ebSetHelpAndToolTip(help, _("Get help on this dialog."), tips);
    buttons->AddButton(help);
    buttons->Realize();

    wxString page;
    // When the page cannot be loaded, the window just stays blank and the editor works as usual.
    if (m_host.LoadPhonemePage(page))
        m_phonemeHtmlWindow->SetPage(page);
    // Comes last because it writes to the list and, through ShowWord, to both fields, so all three
    // must exist.
    FillWordList();
}

void ebCustomPronunciationDialog::FillWordList()
{
    // Raised for the whole refill, while the rows and the table do not match.
    m_updatingControls = true;
    m_wordList->Clear();
    if (m_table)
        m_wordList->Append(m_table->m_words);
    if (m_wordList->GetCount() > 0) {
        // SetSelection sends no selection event, so the fields have to be filled by an explicit
        // call.
        m_wordList->SetSelection(0);
        ShowWord(0);
    }
    m_updatingControls = false;
}

void ebCustomPronunciationDialog::ShowWord(int index)
{
    // The earlier state is put back at the end instead of false, because FillWordList and the
    // remove handler call this with the flag already raised and still need it afterwards.
    const bool updating = m_updatingControls;
    m_updatingControls = true;
    // An index past the end is treated like -1: with three words, index 3 empties the fields. -1
    // is also what the list gives when no row is selected.
    if (index == -1 || !m_table || size_t(index) >= m_table->m_words.GetCount()) {
        m_wordCtrl->ChangeValue(wxEmptyString);
        pnExcerptedField::Show(m_replacementCtrl, wxEmptyString);
    } else {
        m_wordCtrl->ChangeValue(m_table->m_words[size_t(index)]);
        // The field may show only part of a long replacement, so its plain value must not be taken
        // for the whole text. Reading goes through WholeText or Take.
        pnExcerptedField::Show(m_replacementCtrl, m_table->m_replacements[size_t(index)]);
        m_replacementCtrl->SetFocus();
    }
    m_updatingControls = updating;
}

bool ebCustomPronunciationDialog::ShowToolTips()
{
    return gvToolTipsShown();
}

wxString ebCustomPronunciationDialog::CheckNewWord(const wxTTSPronunciationTable& table, wxString& word)
{
    bool innerBreak = false;
    // The caller's word is changed even when it is refused. Cleaning comes before the lookup, so
    // "cat" followed by a line break is found as a duplicate of "cat". An empty word gets no
    // message of its own here; OnAddCustomWordClick drops it.
    word = wxTTSEntryText(word, &innerBreak);
    if (innerBreak)
        return _("Sorry, a word cannot contain a line break.");
    if (table.HasString(word))
        return _("Sorry, this word has already been aded.");
    if (word.Find(wxT(',')) != wxNOT_FOUND)
        return _("Sorry, a word cannot contain a comma.");
    return wxString();
}

void ebCustomPronunciationDialog::OnCustomWordListboxSelected(wxCommandEvent&)
{
    if (!m_updatingControls)
        ShowWord(m_wordList->GetSelection());
}

void ebCustomPronunciationDialog::OnAddCustomWordClick(wxCommandEvent&)
{
    if (!m_table)
        return;
    // Lower-cased here because CheckNewWord does not do it: "Cat" has to be looked up and stored
    // as "cat".
    wxString word = pnGetTextFromUser(_("Enter a word"), _("New Word"), wxEmptyString, this).Lower();
    const wxString refusal = CheckNewWord(*m_table, word);
    // Tested before the refusal, so an entry with nothing left after cleaning ends quietly,
    // without a message.
    if (word.empty())
        return;
    if (!refusal.empty()) {
        wxMessageBox(refusal, _("New Word"), wxOK | wxICON_INFORMATION, this);
        return;
    }
    m_updatingControls = true;
    int index = wxNOT_FOUND;
    // Finds the first word that sorts after the new one. With apple, cat and dog, "bat" goes in at
    // index 1, before cat, while "eel" finds none and goes to the end. The table itself is not
    // sorted here, so in one that is out of order the word still lands before the first greater
    // one.
    for (size_t i = 0; i < m_table->m_words.GetCount(); ++i) {
        if (word < m_table->m_words[i]) {
            index = static_cast<int>(i);
            break;
        }
    }
    if (index == wxNOT_FOUND) {
        // The index from the table also selects the list row below, so both must hold the word at
        // the same place.
        index = m_table->AddString(word, wxEmptyString);
        m_wordList->Append(word);
    } else {
        m_table->InsertString(word, wxEmptyString, index);
        m_wordList->Insert(word, unsigned(index));
    }
    // The new row has to be selected before ShowWord puts the focus in the replacement field,
    // since what is typed there goes to the selected row.
    m_wordList->SetSelection(index);
    m_updatingControls = false;
    ShowWord(index);
}

void ebCustomPronunciationDialog::OnRemoveCustomWordClick(wxCommandEvent&)
{
    const int index = m_wordList->GetSelection();
    if (index == wxNOT_FOUND || !m_table)
        return;
    // Empties the fields first, because no other ShowWord follows when the last word is removed.
    ShowWord(-1);
    m_updatingControls = true;
    // The same index serves the list and the table. Between the two removals they are one entry
    // apart, which is why the flag is up.
    m_wordList->Delete(unsigned(index));
    // The word and its replacement go together, so every other word keeps
    // its own replacement.
    m_table->RemoveString(size_t(index));
    if (m_wordList->GetCount() > 0) {
        // The selection goes back to the first word, not to a neighbour of the removed one.
        m_wordList->SetSelection(0);
        ShowWord(0);
    }
    m_updatingControls = false;
}

void ebCustomPronunciationDialog::OnCustomReplacementTextUpdated(wxCommandEvent&)
{
    const int index = m_wordList->GetSelection();
    // Without a selected row that the table also has, there is no entry to write to.
    if (m_updatingControls || index == wxNOT_FOUND || !m_table || size_t(index) >= m_table->m_replacements.GetCount())
        return;
    // A reference into the table's array, so Take below changes the table itself.
    wxString& stored = m_table->m_replacements[size_t(index)];
    if (!pnExcerptedField::IsExcerpt(m_replacementCtrl)) {
        // Taken as the pronunciation file keeps it: a line break at an end
        // goes, and a text with one inside is refused, as a word with a comma
        // is.  What the field held before is put back.
        const wxString typed = m_replacementCtrl->GetValue();
        bool innerBreak = false;
        const wxString replacement = wxTTSEntryText(typed, &innerBreak);
        // Typing "kat" plus a trailing line break gives "kat", which differs from the typed text,
        // so the field is rewritten and the cleaned text goes on to Take. A break in the middle,
        // as in "ka", break, "t", brings the stored text back instead.
        if (innerBreak || replacement != typed) {
            if ((innerBreak || replacement.empty()) && !pnFitsField(stored)) {
                // Only a field that Replace emptied takes keys while the
                // stored replacement is too long for it, and the field took
                // this as the new text before it came here.  No text came:
                // the field waits again, and the replacement stays whole.
                pnExcerptedField::Show(m_replacementCtrl, stored);
                pnExcerptedField::AwaitNewText(m_replacementCtrl);
            } else {
                // ChangeValue sends no text event, so this handler is not entered again, but it
                // moves the caret. The old position is restored, capped at the new end: caret 4 in
                // a text cut to three characters becomes 3.
                const long caret = m_replacementCtrl->GetInsertionPoint();
                m_replacementCtrl->ChangeValue(innerBreak ? stored : replacement);
                m_replacementCtrl->SetInsertionPoint(std::min(caret, m_replacementCtrl->GetLastPosition()));
            }
        }
        if (innerBreak) {
            // Not from inside the toolkit's own handling of the paste.
            CallAfter([this] {
                wxMessageBox(_("Sorry, a replacement cannot contain a line break."), _("Replacement"),
                             wxOK | wxICON_INFORMATION, this);
            });
            // Leaves before Take, so the stored replacement and the modified mark stay as they
            // were.
            return;
        }
    }
    // A replacement shown in part stays whole until a new one is typed.
    if (pnExcerptedField::Take(m_replacementCtrl, stored))
        m_table->m_modified = true;
}

void ebCustomPronunciationDialog::Say(wxTextCtrl* field)
{
    // An empty field says nothing, as with a word that has no replacement yet.
    const wxString text = pnExcerptedField::WholeText(field);
    if (!text.empty())
        m_host.GetSpeech().Speak(text, wxESPEAK_NO_PRONUNCIATIONS);
}

void ebCustomPronunciationDialog::OnCustomWordSayClick(wxCommandEvent&)
{
    Say(m_wordCtrl);
}

void ebCustomPronunciationDialog::OnCustomReplacementSayClick(wxCommandEvent&)
{
    Say(m_replacementCtrl);
}

void ebCustomPronunciationDialog::EnableWithSelection(wxUpdateUIEvent& event)
{
    // With an empty table nothing is selected, so the fields and the remove and say buttons are
    // all disabled.
    event.Enable(m_wordList->GetSelection() != wxNOT_FOUND);
}

void ebCustomPronunciationDialog::OnRemoveCustomWordUpdate(wxUpdateUIEvent& event)
{
    EnableWithSelection(event);
}

void ebCustomPronunciationDialog::OnCustomWordUpdate(wxUpdateUIEvent& event)
{
    EnableWithSelection(event);
}

void ebCustomPronunciationDialog::OnCustomWordSayUpdate(wxUpdateUIEvent& event)
{
    EnableWithSelection(event);
}

void ebCustomPronunciationDialog::OnCustomReplacementUpdate(wxUpdateUIEvent& event)
{
    EnableWithSelection(event);
}

void ebCustomPronunciationDialog::OnCustomReplacementSayUpdate(wxUpdateUIEvent& event)
{
    EnableWithSelection(event);
}

void ebCustomPronunciationDialog::OnHelpClick(wxCommandEvent&)
{
    wxUICustomization::ShowHelpTopic(ebHELP_PRONUNCIATIONS, this);
}
