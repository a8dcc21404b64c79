// The program's message boxes and the hook that shows them in place of the
// toolkit's native ones.
#include "widgets/pnmessagedialog.h"

#include <wx/dcscreen.h>
#include <wx/icon.h>
#include <wx/settings.h>
#include <wx/sizer.h>

wxArtID pnMessageBoxArtId(long iconBits)
{
    if (iconBits & wxICON_NONE)
        return wxArtID();
    if (iconBits & wxICON_ERROR)
        return wxART_ERROR;
    if (iconBits & wxICON_WARNING)
        return wxART_WARNING;
    if (iconBits & wxICON_QUESTION)
        return wxART_QUESTION;
    return wxART_INFORMATION;
}

void pnSetMessageBoxIcon(wxTopLevelWindow* box, const wxArtID& art)
{
    if (art.empty())
        return;
    // Every size the theme has, so that the window manager need not scale.
    wxIconBundle icons = wxArtProvider::GetIconBundle(art, wxART_FRAME_ICON);
    if (icons.IsEmpty())
        icons.AddIcon(wxArtProvider::GetIcon(art, wxART_MESSAGE_BOX));
    if (!icons.IsEmpty() && icons.GetIconByIndex(0).IsOk())
        box->SetIcons(icons);
}

int pnCaptionWidth(const wxString& caption)
{
    if (caption.empty())
        return 0;
    wxScreenDC dc;
    dc.SetFont(wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT).Bold());
    wxCoord width = 0, height = 0;
    dc.GetTextExtent(caption, &width, &height);
    // The window icon and the minimise, maximise and close buttons are each
    // about as wide as the title bar is high, with some space around them.
    const int titleBarHeight = height + height / 2;
    return width + 5 * titleBarHeight;
}

namespace {

// The answer Escape and the close box give: Cancel where the box offers it;
// on a Yes/No question without Cancel, No, since callers that test for No
// alone would take any other answer as Yes.
int DismissAnswer(long style)
{
    return (style & wxYES_NO) && !(style & wxCANCEL) ? wxID_NO : wxID_CANCEL;
}

// Ends the box with the answer of its close box.
void EndAsDismissed(wxDialog* box, long style)
{
    const int answer = DismissAnswer(style);
    if (box->IsModal()) {
        box->EndModal(answer);
    } else {
        box->SetReturnCode(answer);
        box->Hide();
    }
}

} // namespace

// ---------------------------------------------------------------------------
// pnMessageDialog

pnMessageDialog::pnMessageDialog(wxWindow* parent, const wxString& message, const wxString& caption, long style)
    : wxGenericMessageDialog(parent, message, caption, style)
{
    // The toolkit's box lets neither Escape nor its close box end a Yes/No
    // question, and ends an OK box as if OK had been pressed.
    Bind(wxEVT_CHAR_HOOK, &pnMessageDialog::OnCharHook, this);
    Bind(wxEVT_CLOSE_WINDOW, &pnMessageDialog::OnClose, this);
}

void pnMessageDialog::AddMessageDialogDetails(wxSizer* sizer)
{
    if (const long icon = GetEffectiveIcon())
        pnSetMessageBoxIcon(this, pnMessageBoxArtId(icon));
    // A spacer as wide as the caption needs keeps the box from being narrower
    // than its title; the box's own borders come on top of it.
    sizer->Add(pnCaptionWidth(GetCaption()), 0);
}

void pnMessageDialog::OnCharHook(wxKeyEvent& event)
{
    if (event.GetKeyCode() == WXK_ESCAPE && !event.HasAnyModifiers())
        EndAsDismissed(this, GetMessageDialogStyle());
    else
        event.Skip();
}

void pnMessageDialog::OnClose(wxCloseEvent&)
{
    EndAsDismissed(this, GetMessageDialogStyle());
}

// ---------------------------------------------------------------------------
// The hook

namespace {

// A button label as the native box holds it, with GTK's mnemonic marks ("_",
// and "__" for a plain underscore), back in the toolkit's own form ("&",
// "&&" for a plain ampersand).  Labels the native box keeps as GTK stock
// names give an empty text: the stand-in then uses its own default.
wxString LabelFromNative(const wxString& label)
{
    if (label.StartsWith(wxT("gtk-")))
        return wxString();
    wxString converted;
    for (size_t i = 0; i < label.length(); ++i) {
        const wxUniChar c = label[i];
        if (c == wxT('_') && i + 1 < label.length() && label[i + 1] == wxT('_')) {
            converted += wxT('_');
            ++i;
        } else if (c == wxT('_')) {
            converted += wxT('&');
        } else if (c == wxT('&')) {
            converted += wxT("&&");
        } else {
            converted += c;
        }
    }
    return converted;
}

} // namespace

int pnMessageBoxHook::Enter(wxDialog* dialog)
{
    // The toolkit's own generic box, ours among them, is shown as it is.
    auto* native = wxDynamicCast(dialog, wxMessageDialog);
    if (!native)
        return wxID_NONE;
    pnMessageDialog box(native->GetParent(), native->GetMessage(), native->GetCaption(),
                        native->GetMessageDialogStyle());
    box.SetExtendedMessage(native->GetExtendedMessage());
    if (native->HasCustomLabels()) {
        const wxString yes = LabelFromNative(native->GetYesLabel()), no = LabelFromNative(native->GetNoLabel());
        const wxString ok = LabelFromNative(native->GetOKLabel());
        const wxString cancel = LabelFromNative(native->GetCancelLabel());
        const wxString help = LabelFromNative(native->GetHelpLabel());
        // An empty label would blank the button: those keep the default.
        if (!yes.empty() && !no.empty())
            box.SetYesNoLabels(yes, no);
        if (!ok.empty() && !cancel.empty())
            box.SetOKCancelLabels(ok, cancel);
        if (!help.empty())
            box.SetHelpLabel(help);
    }
    return box.ShowModal();
}

bool pnSetProgramMessageBoxes(bool shown)
{
    static pnMessageBoxHook hook;
    static bool registered = false;
    const bool previous = registered;
    if (shown && !registered)
        hook.Register();
    else if (!shown && registered)
        hook.Unregister();
    registered = shown;
    return previous;
}
