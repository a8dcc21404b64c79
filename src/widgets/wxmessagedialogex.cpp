// The extended message box.
#include "widgets/wxmessagedialogex.h"

#include "widgets/pnmessagedialog.h"
#include "widgets/pnwidgetpictures.h"
#include "widgets/pnwindowvariant.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>
#include <wx/valgen.h>

#include <algorithm>

// Dynamic creation uses the default constructor, which builds no window; Create has to follow
// before the box can be shown.
wxIMPLEMENT_DYNAMIC_CLASS(wxMessageDialogEx, wxDialog);

wxBEGIN_EVENT_TABLE(wxMessageDialogEx, wxDialog)
    EVT_BUTTON(wxID_YES, wxMessageDialogEx::OnYesClick)
    EVT_BUTTON(wxID_YESTOALL, wxMessageDialogEx::OnYestoallClick)
    EVT_BUTTON(wxID_NO, wxMessageDialogEx::OnNoClick)
    EVT_BUTTON(wxID_NOTOALL, wxMessageDialogEx::OnNotoallClick)
    EVT_BUTTON(wxID_OK, wxMessageDialogEx::OnOkClick)
    EVT_BUTTON(wxID_CANCEL, wxMessageDialogEx::OnCancelClick)
    EVT_CLOSE(wxMessageDialogEx::OnCloseWindow)
    EVT_CHAR_HOOK(wxMessageDialogEx::OnCharHook)
wxEND_EVENT_TABLE()

wxMessageDialogEx::wxMessageDialogEx()
{
    Init();
}

wxMessageDialogEx::wxMessageDialogEx(wxWindow* parent, const wxString& message,
                                     const wxString& caption, int style, const wxPoint& pos)
{
    // Must precede Create, which stores the style and builds the controls: called later, it would
    // reset the style to wxOK and lose the icon control.
    Init();
    Create(parent, message, caption, style, pos);
}

void wxMessageDialogEx::Init()
{
    m_iconCtrl = nullptr;
    m_style = wxOK;
    // The check box starts ticked, since its validator reads this value.
    m_displayNextTime = true;
}

bool wxMessageDialogEx::Create(wxWindow* parent, const wxString& message, const wxString& caption,
                               int style, const wxPoint& pos)
{
    // Style and message are stored before CreateControls, which takes both from the members.
    m_style = style;
    m_message = message;
    // Keeps command events that the box does not handle from travelling on to its parent window.
    SetExtraStyle(GetExtraStyle() | wxWS_EX_BLOCK_EVENTS);
    wxDialog::Create(parent, wxID_ANY, caption, pos, wxDefaultSize,
                     wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX, wxASCII_STR(wxDialogNameStr));
    // The window icon follows the picture shown beside the message, except
    // that an error is told apart from a warning.
    long kind = wxICON_INFORMATION;
    // The first match wins, so a style with both the question and the exclamation flag gets the
    // question icon. CreateControls tests the question flag first as well, which keeps icon and
    // picture in step.
    if (m_style & wxICON_QUESTION)
        kind = wxICON_QUESTION;
    else if (m_style & wxICON_HAND)
        kind = wxICON_ERROR;
    else if (m_style & wxICON_EXCLAMATION)
        kind = wxICON_WARNING;
    pnSetMessageBoxIcon(this, pnMessageBoxArtId(kind));
    CreateControls();
    // Fits the window to its controls, so the client size read below is the one the layout asks
    // for.
    if (GetSizer())
        GetSizer()->SetSizeHints(this);
    // Never narrower than the title bar needs to show the caption whole, as
    // far as the screen allows.
    const int limit = pnMessageBoxWidthLimit(this);
    const wxSize fitted = GetClientSize();
    // With a fitted width of 300, a caption needing 520 and a limit of 1200, the box becomes 520
    // wide; a caption needing 1500 is held to 1200. The height does not change.
    const int captionWidth = std::min(pnCaptionWidth(caption), limit);
    if (fitted.x < captionWidth) {
        SetMinClientSize(wxSize(captionWidth, fitted.y));
        SetClientSize(captionWidth, fitted.y);
    }
    // Done after the last change of size, and it replaces the position passed in.
    Centre(wxBOTH);
    return true;
}

void wxMessageDialogEx::CreateControls()
{
    pnApplyWindowVariant(this);
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);
    auto* inner = new wxBoxSizer(wxVERTICAL);
    top->Add(inner, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);

    auto* messageRow = new wxBoxSizer(wxHORIZONTAL);
    inner->Add(messageRow, 0, wxEXPAND, 5);
    wxString iconName = wxT("info.xpm");
    if (m_style & wxICON_QUESTION)
        iconName = wxT("question.xpm");
    else if (m_style & (wxICON_EXCLAMATION | wxICON_HAND))
        iconName = wxT("exclamation.xpm");
    m_iconCtrl = new wxStaticBitmap(this, wxID_STATIC, GetBitmapResource(iconName), wxDefaultPosition,
                                    wxSize(32, 32), 0);
    messageRow->Add(m_iconCtrl, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    messageRow->Add(10, 10, 0, 0, 5);
    // Messages quote file names and titles: an ampersand is shown as it is.
    // A long line is wrapped to fit the screen beside the picture, whose
    // borders and spacer take 5 + 5 + 10 + 5 + 5 pixels and the inner row's
    // 5 either side.
    auto* message = new wxStaticText(this, wxID_STATIC, wxString());
    // For a picture 32 pixels wide this comes to 32 + 30 + 10 = 72.
    const int otherWidth = m_iconCtrl->GetSize().x + 5 + 5 + 10 + 5 + 5 + 2 * 5;
    // The control was created without text so that its font could be asked for first: the wrapping
    // is measured in the font the message is shown in.
    const wxFont font = message->GetFont();
    message->SetLabelText(pnWrapMessageText(m_message, font, pnMessageTextWidth(this, otherWidth, font)));
    messageRow->Add(message, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);

    inner->Add(10, 10, 0, 0, 5);
    auto* buttonRow = new wxBoxSizer(wxHORIZONTAL);
    inner->Add(buttonRow, 0, wxALIGN_CENTER_HORIZONTAL, 5);

    if (m_style & wxDISPLAY_NEXT_TIME) {
        // The validator holds a pointer to the member: showing the dialog sets the box from it,
        // and EndWith writes the user's choice back.
        auto* check = new wxCheckBox(this, wxID_ANY, _("&Display next time"), wxDefaultPosition,
                                     wxDefaultSize, 0, wxGenericValidator(&m_displayNextTime));
        buttonRow->Add(check, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
        buttonRow->Add(0, 0, 1, 0, 5);
    }

    struct ButtonSpec {
        int bit;
        int id;
        wxString label;
    };
    // The order here is the order on screen: wxYES | wxNO | wxCANCEL gives Yes, No, Cancel. A
    // style with none of these bits gives no buttons, and Escape or the close box still ends the
    // dialog.
    const ButtonSpec buttons[] = {
        {wxYES, wxID_YES, _("&Yes")},
        {wxYES_TO_ALL, wxID_YESTOALL, _("Yes to &All")},
        {wxNO, wxID_NO, _("&No")},
        {wxNO_TO_ALL, wxID_NOTOALL, _("No &to All")},
        {wxOK, wxID_OK, _("&OK")},
        {wxCANCEL, wxID_CANCEL, _("&Cancel")},
    };
    for (const ButtonSpec& spec : buttons) {
        if (m_style & spec.bit)
            buttonRow->Add(new wxButton(this, spec.id, spec.label), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    }

    // Own labels take effect here only if they were set before Create. A button that the style did
    // not ask for is not found, and its label is ignored.
    if (!m_yesLabel.empty()) {
        if (wxWindow* yes = FindWindow(wxID_YES))
            yes->SetLabel(m_yesLabel);
    }
    if (!m_noLabel.empty()) {
        if (wxWindow* no = FindWindow(wxID_NO))
            no->SetLabel(m_noLabel);
    }
}

// Every way out of the box passes through here. The transfer comes first, while the check box
// still holds the user's choice.
void wxMessageDialogEx::EndWith(int id, bool transfer)
{
    if (transfer)
        TransferDataFromWindow();
    // EndModal is valid only while a modal loop runs. A modeless box keeps its answer as the
    // return code and is hidden, not destroyed, so its owner can still read it.
    if (IsModal()) {
        EndModal(id);
    } else {
        SetReturnCode(id);
        Hide();
    }
}

void wxMessageDialogEx::OnYesClick(wxCommandEvent&) { EndWith(wxID_YES, true); }
void wxMessageDialogEx::OnYestoallClick(wxCommandEvent&) { EndWith(wxID_YESTOALL, true); }
void wxMessageDialogEx::OnNoClick(wxCommandEvent&) { EndWith(wxID_NO, true); }
void wxMessageDialogEx::OnNotoallClick(wxCommandEvent&) { EndWith(wxID_NOTOALL, true); }
void wxMessageDialogEx::OnOkClick(wxCommandEvent&) { EndWith(wxID_OK, true); }
// Cancelling transfers nothing, so a changed check box is dropped and m_displayNextTime keeps its
// earlier value.
void wxMessageDialogEx::OnCancelClick(wxCommandEvent&) { EndWith(wxID_CANCEL, false); }

void wxMessageDialogEx::OnCloseWindow(wxCloseEvent&)
{
    // The event is not skipped, so closing the window gives the same result as the Cancel button.
    EndWith(wxID_CANCEL, false);
}

// The hook sees a key before the focused control does. All keys but a plain Escape are skipped
// onward, or Tab and Enter would stop working in the box.
void wxMessageDialogEx::OnCharHook(wxKeyEvent& event)
{
    // Escape is the close box's key, whatever buttons the box has.
    if (event.GetKeyCode() == WXK_ESCAPE && !event.HasAnyModifiers())
        EndWith(wxID_CANCEL, false);
    else
        event.Skip();
}

wxBitmap wxMessageDialogEx::GetBitmapResource(const wxString& name)
{
    // Both names give the same drawing; a name not listed here gives an empty bitmap.
    if (name == wxT("info.xpm") || name == wxT("exclamation.xpm"))
        return pnDrawLightBulbPicture();
    if (name == wxT("question.xpm"))
        return pnDrawQuestionPicture();
    return wxNullBitmap;
}

// Turns the button's window id into the matching style flag, so callers compare the answer with
// the flags they passed in. The box is local, and the state of its check box is lost on return.
int wxMessageBoxEx(const wxString& message, const wxString& caption, int style, wxWindow* parent)
{
    wxMessageDialogEx dialog(parent, message, caption, style, wxDefaultPosition);
    switch (dialog.ShowModal()) {
    case wxID_YES:
        return wxYES;
    case wxID_NO:
        return wxNO;
    case wxID_YESTOALL:
        return wxYES_TO_ALL;
    case wxID_NOTOALL:
        return wxNO_TO_ALL;
    case wxID_OK:
        return wxOK;
    // Covers Cancel, Escape and the close box, so wxCANCEL can come back even when the style has
    // no Cancel button.
    default:
        return wxCANCEL;
    }
}
