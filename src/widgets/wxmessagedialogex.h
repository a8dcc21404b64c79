// A message box of the application's own: an icon, the message and buttons chosen
// by style bits, with Yes to All and No to All besides the usual ones, an optional
// "Display next time" check box and replaceable Yes and No labels.
#pragma once

#include <wx/dialog.h>

class wxStaticBitmap;

// Style bits beyond the toolkit's message box bits (wxYES 0x2, wxOK 0x4, wxNO 0x8,
// wxCANCEL 0x10, wxICON_EXCLAMATION 0x100, wxICON_HAND 0x200, wxICON_QUESTION 0x400).
// wxMessageBoxEx returns them for the buttons they add.
enum {
    wxYES_TO_ALL = 0x100000,
    wxNO_TO_ALL = 0x200000,
    wxDISPLAY_NEXT_TIME = 0x400000
};

// Use: construct (setting m_yesLabel and m_noLabel between a default construction and
// Create when wanted), ShowModal, then read m_displayNextTime. ShowModal returns the
// pressed button's id: wxID_YES, wxID_YESTOALL, wxID_NO, wxID_NOTOALL, wxID_OK, or
// wxID_CANCEL for Cancel, Escape and closing the window.  The window carries the
// icon of the box's kind and is at least as wide as its caption needs; the
// message is wrapped to fit the screen (pnWrapMessageText).
class wxMessageDialogEx : public wxDialog {
    wxDECLARE_DYNAMIC_CLASS(wxMessageDialogEx);
    wxDECLARE_EVENT_TABLE();

public:
    wxMessageDialogEx();
    wxMessageDialogEx(wxWindow* parent, const wxString& message, const wxString& caption,
                      int style = wxOK, const wxPoint& pos = wxDefaultPosition);
    ~wxMessageDialogEx() override = default;

    bool Create(wxWindow* parent, const wxString& message, const wxString& caption,
                int style = wxOK, const wxPoint& pos = wxDefaultPosition);

    void Init();
    void CreateControls();

    // Each but Cancel takes the check box's state into m_displayNextTime first.
    void OnYesClick(wxCommandEvent& event);
    void OnYestoallClick(wxCommandEvent& event);
    void OnNoClick(wxCommandEvent& event);
    void OnNotoallClick(wxCommandEvent& event);
    void OnOkClick(wxCommandEvent& event);
    void OnCancelClick(wxCommandEvent& event);
    // The close box and Escape mean Cancel, whatever buttons the dialog has.
    void OnCloseWindow(wxCloseEvent& event);
    void OnCharHook(wxKeyEvent& event);

    static bool ShowToolTips() { return true; }
    // "info.xpm" and "exclamation.xpm": the light bulb; "question.xpm": the question
    // balloon; any other name: an empty bitmap.
    wxBitmap GetBitmapResource(const wxString& name);

    wxStaticBitmap* m_iconCtrl;
    wxString m_message;
    int m_style;
    bool m_displayNextTime;
    wxString m_yesLabel;
    wxString m_noLabel;

private:
    void EndWith(int id, bool transfer);
};

// Shows the dialog modally and returns the pressed button as a style bit: wxYES,
// wxNO, wxYES_TO_ALL, wxNO_TO_ALL, wxOK, or wxCANCEL for Cancel and for closing the
// window.
int wxMessageBoxEx(const wxString& message, const wxString& caption, int style = wxOK,
                   wxWindow* parent = nullptr);
