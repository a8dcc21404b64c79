// The program's message boxes and the hook that shows them in place of the
// toolkit's native ones.
#include "widgets/pnmessagedialog.h"

#include <wx/dcscreen.h>
#include <wx/display.h>
#include <wx/icon.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>

#include <algorithm>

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

int pnMessageBoxWidthLimit(const wxWindow* window)
{
    int index = window ? wxDisplay::GetFromWindow(window) : wxNOT_FOUND;
    if (index == wxNOT_FOUND || index >= static_cast<int>(wxDisplay::GetCount()))
        index = 0;
    // Room on either side for the window manager's frame and some screen
    // around it.
    const int margin = 24;
    return std::max(wxDisplay(static_cast<unsigned>(index)).GetClientArea().width - 2 * margin, 0);
}

int pnMessageTextWidth(const wxWindow* window, int otherWidth, const wxFont& font)
{
    wxScreenDC dc;
    dc.SetFont(font);
    const int charWidth = std::max(dc.GetCharWidth(), 1);
    const int fromScreen = pnMessageBoxWidthLimit(window) - otherWidth;
    // Never so narrow that a line holds only a few characters.
    return std::max(std::min(fromScreen, 80 * charWidth), 10 * charWidth);
}

namespace {

// One line of a message, wrapped as pnWrapMessageText says, appended to
// wrapped.
void WrapLine(wxScreenDC& dc, const wxString& line, int width, wxString& wrapped)
{
    const size_t length = line.length();
    // extents[i]: the width of the line's first i + 1 characters.
    wxArrayInt extents;
    if (length == 0 || !dc.GetPartialTextExtents(line, extents) || extents.GetCount() != length) {
        wrapped += line;
        return;
    }
    size_t start = 0;
    while (start < length) {
        const int base = start > 0 ? extents[start - 1] : 0;
        size_t end = start;
        while (end < length && extents[end] - base <= width)
            ++end;
        if (end == length) {
            wrapped += line.Mid(start);
            return;
        }
        // line[end] no longer fits: break at the last blank up to it, else
        // (one long word) before it, with at least one character on the line.
        size_t blank = end;
        while (blank > start && line[blank] != wxT(' '))
            --blank;
        size_t next;
        if (blank > start) {
            size_t last = blank;
            while (last > start && line[last - 1] == wxT(' '))
                --last;
            wrapped += line.Mid(start, last - start);
            next = blank + 1;
        } else {
            // A path is broken after one of its slashes where it has one.
            size_t slash = end;
            while (slash > start + 1 && line[slash - 1] != wxT('/'))
                --slash;
            end = slash > start + 1 ? slash : std::max(end, start + 1);
            wrapped += line.Mid(start, end - start);
            next = end;
        }
        while (next < length && line[next] == wxT(' '))
            ++next;
        if (next < length)
            wrapped += wxT('\n');
        start = next;
    }
}

} // namespace

wxString pnWrapMessageText(const wxString& text, const wxFont& font, int width)
{
    wxScreenDC dc;
    dc.SetFont(font);
    wxString wrapped;
    wrapped.reserve(text.length() + text.length() / 16);
    size_t from = 0;
    for (;;) {
        const size_t feed = text.find(wxT('\n'), from);
        WrapLine(dc, text.Mid(from, feed == wxString::npos ? wxString::npos : feed - from), width, wrapped);
        if (feed == wxString::npos)
            break;
        wrapped += wxT('\n');
        from = feed + 1;
    }
    return wrapped;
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
    // The toolkit's box puts each line of the texts on one label as it is:
    // a long line would run off the screen.  Each label is wrapped to fit
    // beside the picture, with the box's borders of 10 pixels either side
    // and 20 after the picture.
    int otherWidth = 2 * 10;
    for (wxWindow* child : GetChildren()) {
        if (auto* picture = wxDynamicCast(child, wxStaticBitmap))
            otherWidth += picture->GetBestSize().x + 20;
    }
    for (wxWindow* child : GetChildren()) {
        auto* label = wxDynamicCast(child, wxStaticText);
        if (!label)
            continue;
        const wxFont font = label->GetFont();
        const wxString text = label->GetLabelText();
        const wxString wrapped = pnWrapMessageText(text, font, pnMessageTextWidth(this, otherWidth, font));
        if (wrapped != text)
            label->SetLabelText(wrapped);
    }
    // A spacer as wide as the caption needs keeps the box from being narrower
    // than its title, as far as the screen allows; the box's own borders come
    // on top of it.
    const int limit = pnMessageBoxWidthLimit(this);
    sizer->Add(std::min(pnCaptionWidth(GetCaption()), std::max(limit - 2 * 10, 0)), 0);
    SetMaxSize(wxSize(limit, -1));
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
