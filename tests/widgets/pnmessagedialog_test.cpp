// Both kinds of message box the program shows (the extended box and its own
// stand-in for the toolkit's box): Escape and the close box, the window icon
// of their kind, room for their caption, and the stand-in taking the native
// box's place with its texts, style and labels.
#include "widgets/pnmessagedialog.h"
#include "widgets/wxmessagedialogex.h"

#include "guiactions.h"
#include "guitestutil.h"
#include "modalanswerer.h"
#include "testutil.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/dcscreen.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/settings.h>
#include <wx/uiaction.h>

#include <chrono>
#include <functional>

namespace {

using testutil::Utf8;

enum Kind { kExtended, kStandard };

const char* Name(Kind kind)
{
    return kind == kExtended ? "extended box" : "standard box";
}

// Shows a box of the kind the way the program does (wxMessageBoxEx, or
// wxMessageBox with the stand-in installed) and runs the action inside it;
// returns what the caller gets.
int ShowBox(Kind kind, const wxString& caption, long style, const std::function<void(wxDialog*)>& action)
{
    ModalAnswerer answers;
    testutil::RunNext(answers, action);
    if (kind == kExtended)
        return wxMessageBoxEx(wxT("Delete the object?"), caption, style, nullptr);
    pnMessageBoxHook hook;
    hook.Register();
    const int result = wxMessageBox(wxT("Delete the object?"), caption, style, nullptr);
    hook.Unregister();
    return result;
}

// Escape as the keyboard gives it to the box that has the focus. A key goes
// to the window the X server has focused: a window manager focuses a new box
// some time after it shows (on a loaded machine, long after), and without one
// the box must ask for the focus once it is mapped. So the key is sent only
// once the box has been told it is the active window.
void PressEscape(wxDialog* box)
{
    auto last = std::chrono::steady_clock::now() - std::chrono::seconds(1);
    const bool active = testutil::PumpUntil([box, &last] {
        if (box->IsActive())
            return true;
        // Asked again now and then: a request made before the box was mapped
        // is lost.
        const auto now = std::chrono::steady_clock::now();
        if (now - last >= std::chrono::milliseconds(250)) {
            box->Raise();
            box->SetFocus();
            last = now;
        }
        return false;
    });
    EXPECT_TRUE(active) << "the box never got the keyboard focus";
    wxUIActionSimulator().Char(WXK_ESCAPE);
}

bool SamePicture(const wxIcon& a, const wxIcon& b)
{
    if (!a.IsOk() || !b.IsOk() || a.GetWidth() != b.GetWidth() || a.GetHeight() != b.GetHeight())
        return false;
    wxBitmap x, y;
    x.CopyFromIcon(a);
    y.CopyFromIcon(b);
    const wxImage i = x.ConvertToImage(), j = y.ConvertToImage();
    return memcmp(i.GetData(), j.GetData(), size_t(i.GetWidth()) * i.GetHeight() * 3) == 0;
}

} // namespace

TEST(MessageBoxes, EscapeAndTheCloseBoxDismissEveryKind)
{
    // Escape and the close box answer Cancel, except on the stand-in's Yes/No
    // question without Cancel: there the answer is No, since callers that
    // test for No alone would act on anything else as on Yes.
    const struct {
        Kind kind;
        long style;
        int answer;
    } rows[] = {
        {kExtended, wxOK, wxCANCEL},
        {kExtended, wxYES | wxNO | wxICON_QUESTION, wxCANCEL},
        {kExtended, wxOK | wxCANCEL | wxICON_HAND, wxCANCEL},
        {kStandard, wxOK | wxICON_INFORMATION, wxCANCEL},
        {kStandard, wxYES_NO | wxICON_QUESTION, wxNO},
        {kStandard, wxYES_NO | wxCANCEL | wxICON_WARNING, wxCANCEL},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << Name(row.kind) << " style " << row.style);
        EXPECT_EQ(row.answer, ShowBox(row.kind, wxT("Delete"), row.style, PressEscape));
        EXPECT_EQ(row.answer, ShowBox(row.kind, wxT("Delete"), row.style, [](wxDialog* box) { box->Close(); }));
    }
}

TEST(MessageBoxes, CarryTheWindowIconOfTheirKind)
{
    const struct {
        Kind kind;
        long style;
        wxArtID art;
    } rows[] = {
        {kExtended, wxOK, wxART_INFORMATION},
        {kExtended, wxYES | wxNO | wxICON_QUESTION, wxART_QUESTION},
        {kExtended, wxOK | wxICON_EXCLAMATION, wxART_WARNING},
        {kExtended, wxOK | wxICON_HAND, wxART_ERROR},
        {kStandard, wxOK, wxART_INFORMATION},
        {kStandard, wxYES_NO, wxART_QUESTION},
        {kStandard, wxOK | wxICON_WARNING, wxART_WARNING},
        {kStandard, wxOK | wxCANCEL | wxICON_ERROR, wxART_ERROR},
    };
    EXPECT_FALSE(SamePicture(wxArtProvider::GetIconBundle(wxART_ERROR, wxART_FRAME_ICON).GetIconByIndex(0),
                             wxArtProvider::GetIconBundle(wxART_QUESTION, wxART_FRAME_ICON).GetIconByIndex(0)))
        << "the kinds have pictures of their own";
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << Name(row.kind) << " style " << row.style);
        const wxArtID art = row.art;
        ShowBox(row.kind, wxT("Question"), row.style, [art](wxDialog* box) {
            const wxIconBundle icons = box->GetIcons();
            EXPECT_FALSE(icons.IsEmpty());
            if (!icons.IsEmpty()) {
                EXPECT_TRUE(SamePicture(wxArtProvider::GetIconBundle(art, wxART_FRAME_ICON).GetIconByIndex(0),
                                        icons.GetIconByIndex(0)));
            }
            box->Close();
        });
    }
}

TEST(MessageBoxes, AreWideEnoughForTheirCaption)
{
    // The caption in the bold interface font, and room for three title-bar
    // buttons about as wide as a line is high.
    const wxString caption = wxT("Delete Graphic Object From The Cover Design");
    wxScreenDC dc;
    dc.SetFont(wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT).Bold());
    const wxSize text = dc.GetTextExtent(caption);
    for (Kind kind : {kExtended, kStandard}) {
        SCOPED_TRACE(Name(kind));
        ShowBox(kind, caption, wxYES_NO, [&](wxDialog* box) {
            EXPECT_GE(box->GetClientSize().x, text.x + 3 * text.y);
            box->Close();
        });
    }
}

TEST(MessageBoxes, TheStandInTakesTheNativeBoxsTextsStyleAndLabels)
{
    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, wxT("Owner"));
    frame->Show();
    pnMessageBoxHook hook;
    hook.Register();
    {
        wxMessageDialog native(frame, wxT("Replace chapter1.html?"), wxT("Replace File"),
                               wxYES_NO | wxCANCEL | wxICON_QUESTION);
        native.SetExtendedMessage(wxT("The old file is kept as a backup."));
        native.SetYesNoLabels(wxT("&Replace"), wxT("&Keep a_copy && go"));
        ModalAnswerer answers;
        testutil::RunNext(answers, [frame](wxDialog* dialog) {
            auto* box = dynamic_cast<pnMessageDialog*>(dialog);
            EXPECT_TRUE(box) << "the program's own box stands in";
            if (!box) {
                dialog->EndModal(wxID_CANCEL);
                return;
            }
            EXPECT_EQ(frame, box->GetParent());
            EXPECT_EQ("Replace chapter1.html?", Utf8(box->GetMessage()));
            EXPECT_EQ("The old file is kept as a backup.", Utf8(box->GetExtendedMessage()));
            EXPECT_EQ("Replace File", Utf8(box->GetTitle()));
            EXPECT_EQ(wxYES_NO | wxCANCEL | wxICON_QUESTION, box->GetMessageDialogStyle() & ~wxCENTRE);
            wxWindow* yes = box->FindWindow(wxID_YES);
            wxWindow* no = box->FindWindow(wxID_NO);
            EXPECT_TRUE(yes && no && box->FindWindow(wxID_CANCEL));
            if (yes && no) {
                EXPECT_EQ("&Replace", Utf8(yes->GetLabel()));
                EXPECT_EQ("&Keep a_copy && go", Utf8(no->GetLabel()));
            }
            testutil::Click(box, wxID_NO);
        });
        EXPECT_EQ(wxID_NO, native.ShowModal());
    }
    hook.Unregister();
    frame->Destroy();
    testutil::Pump(2);
}
