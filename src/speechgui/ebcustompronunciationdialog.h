// The pronunciation editor: the words of a pronunciation table with their
// replacements, edited in place (no copy, no undo).  Words are added and
// removed, replacements typed, and both can be heard through the speech
// host's wrapper.  The callers save the table once the editor has closed.
#pragma once

#include "widgets/wxscrollingdialog.h"

class ebSpeechHost;
class pnHtmlWindow;
class wxListBox;
class wxTextCtrl;
class wxTTSPronunciationTable;

enum {
    ID_CUSTOMPRONUNCIATIONDIALOG = 22700,
    ID_CUSTOMPRONUNCIATION_WORDS = 22701,
    ID_CUSTOMPRONUNCIATION_ADD = 22702,
    ID_CUSTOMPRONUNCIATION_REMOVE = 22703,
    ID_CUSTOMPRONUNCIATION_WORD = 22704,
    ID_CUSTOMPRONUNCIATION_SAY_WORD = 22705,
    ID_CUSTOMPRONUNCIATION_REPLACEMENT = 22706,
    ID_CUSTOMPRONUNCIATION_SAY_REPLACEMENT = 22707,
    ID_CUSTOMPRONUNCIATION_PHONEMES = 22708
};

// The style both callers give the editor.
const long ebPRONUNCIATION_DIALOG_STYLE = wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER | wxTAB_TRAVERSAL;

class ebCustomPronunciationDialog : public wxScrollingDialog {
public:
    // Speaks and shows the phoneme page through the host.  The host and the
    // table are not owned and must outlive the dialog.
    ebCustomPronunciationDialog(ebSpeechHost& host, wxTTSPronunciationTable* table, wxWindow* parent,
                                wxWindowID id = ID_CUSTOMPRONUNCIATIONDIALOG,
                                const wxString& caption = _("Custom Pronunciations"),
                                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(400, 300),
                                long style = ebPRONUNCIATION_DIALOG_STYLE);
    void CreateControls();

    // The table's words in table order; the first one shown.
    void FillWordList();
    // The word at the index and its replacement in the fields (the
    // replacement field takes the focus); -1 empties both.
    void ShowWord(int index);

    static bool ShowToolTips();

    // Why a new word cannot be taken, or empty when it can: one the table
    // has already, or one holding a comma or a line break (the pronunciation
    // file splits each line at its first comma, so the word would not load
    // back).  The word is compared lower-cased, as the table stores it, and
    // comes back without line breaks at its ends (wxTTSEntryText).
    static wxString CheckNewWord(const wxTTSPronunciationTable& table, wxString& word);

    void OnCustomWordListboxSelected(wxCommandEvent& event);
    void OnAddCustomWordClick(wxCommandEvent& event);
    void OnRemoveCustomWordClick(wxCommandEvent& event);
    void OnRemoveCustomWordUpdate(wxUpdateUIEvent& event);
    void OnCustomWordUpdate(wxUpdateUIEvent& event);
    void OnCustomWordSayClick(wxCommandEvent& event);
    void OnCustomWordSayUpdate(wxUpdateUIEvent& event);
    void OnCustomReplacementTextUpdated(wxCommandEvent& event);
    void OnCustomReplacementUpdate(wxUpdateUIEvent& event);
    void OnCustomReplacementSayClick(wxCommandEvent& event);
    void OnCustomReplacementSayUpdate(wxUpdateUIEvent& event);
    void OnHelpClick(wxCommandEvent& event);

    wxListBox* m_wordList;
    wxTextCtrl* m_wordCtrl;
    wxTextCtrl* m_replacementCtrl;
    pnHtmlWindow* m_phonemeHtmlWindow;
    wxTTSPronunciationTable* m_table;
    bool m_updatingControls;

private:
    void Init();
    bool Create(wxTTSPronunciationTable* table, wxWindow* parent, wxWindowID id, const wxString& caption,
                const wxPoint& pos, const wxSize& size, long style);
    // Enabled exactly while a word is selected.
    void EnableWithSelection(wxUpdateUIEvent& event);
    // Says the field's text unchanged (not rewritten through the table),
    // whole when the field shows it in part.
    void Say(wxTextCtrl* field);

    ebSpeechHost& m_host;

    wxDECLARE_CLASS(ebCustomPronunciationDialog);
    wxDECLARE_EVENT_TABLE();
};
