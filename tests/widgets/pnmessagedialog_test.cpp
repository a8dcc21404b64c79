// Both kinds of message box the program shows (the extended box and its own
// stand-in for the toolkit's box): Escape and the close box, the window icon
// of their kind, room for their caption, long lines wrapped to fit the
// screen, and the stand-in taking the native box's place with its texts,
// style and labels.
#include "widgets/pnmessagedialog.h"
#include "widgets/wxmessagedialogex.h"

#include "guiactions.h"
#include "guitestutil.h"
#include "modalanswerer.h"
#include "testutil.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/dcscreen.h>
#include <wx/display.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/settings.h>
#include <wx/stattext.h>
#include <wx/uiaction.h>

#include <chrono>
#include <functional>
#include <string>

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
int ShowBox(Kind kind, const wxString& caption, long style, const std::function<void(wxDialog*)>& action,
            const wxString& message = wxT("Delete the object?"))
{
    ModalAnswerer answers;
    testutil::RunNext(answers, action);
    if (kind == kExtended)
        return wxMessageBoxEx(message, caption, style, nullptr);
    pnMessageBoxHook hook;
    hook.Register();
    const int result = wxMessageBox(message, caption, style, nullptr);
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
            // Measured once a window manager has given it its size.
            EXPECT_TRUE(testutil::PumpUntilDrawn(box));
            EXPECT_GE(box->GetClientSize().x, text.x + 3 * text.y);
            box->Close();
        });
    }
}

TEST(MessageBoxes, LongLinesWrapToFitTheScreen)
{
    // A refusal quoting a long name (one unbroken word), a long sentence
    // and a deep path: the box stays on the screen, every label shows
    // whole inside it, and the wrapped labels hold every character.  Run
    // on a screen 800 pixels wide too: a name of 60 characters in a
    // refusal was once a line of 1,190 pixels.
    const wxString name(wxT('W'), 300);
    wxString sentence;
    for (int i = 0; i < 60; ++i)
        sentence += wxString::Format(wxT("word%d "), i);
    wxString lines;
    for (int i = 0; i < 40; ++i)
        lines += wxString::Format(wxT("Line %d.\n"), i);
    wxString path = wxT("/home");
    for (int i = 0; i < 30; ++i)
        path += wxT("/folder-name");
    const wxString messages[] = {
        wxT("Sorry, could not import from this book.\n\nThe e-book package OEBPS/content.opf could not be read.\n"
            "The XML's document type names \"") + wxString(wxT('n'), 60) + wxString(wxUniChar(0x2026)) +
            wxT("\", a name of more than 1,024 bytes."),
        wxT("Sorry, the e-book refers to \"") + name + wxT("\", which lies outside its own folder."),
        sentence.Trim(),
        lines.Trim(),
        wxT("Sorry, the folder ") + path + wxT(" could not be opened."),
    };
    const auto significant = [](wxString text) {
        text.Replace(wxT("\n"), wxString());
        text.Replace(wxT(" "), wxString());
        return text;
    };
    for (Kind kind : {kExtended, kStandard}) {
        for (const wxString& message : messages) {
            SCOPED_TRACE(testing::Message() << Name(kind) << ": " << Utf8(message.Left(70)));
            ShowBox(kind, wxT("Import Ebook"), wxOK | wxICON_EXCLAMATION, [&](wxDialog* box) {
                // Until a window manager has framed the box and given it its
                // size, its client area can read as a sliver.
                EXPECT_TRUE(testutil::PumpUntilDrawn(box));
                int index = wxDisplay::GetFromWindow(box);
                const wxRect area = wxDisplay(index == wxNOT_FOUND ? 0u : unsigned(index)).GetClientArea();
                EXPECT_LE(box->GetSize().x, area.width) << "on a screen " << area.width << " pixels wide";
                // A box too tall for the screen scrolls: its labels are
                // then inside the scrolled panel.  Measured from the box's
                // own client area, not the screen: the window manager may
                // move the box between two looks at the screen.
                const int inside = box->GetClientSize().x;
                const auto right = [box](wxWindow* window) {
                    int x = window->GetSize().x - 1;
                    for (wxWindow* at = window; at && at != box; at = at->GetParent())
                        x += at->GetPosition().x;
                    return x;
                };
                wxString shown;
                std::function<void(wxWindow*)> visit = [&](wxWindow* parent) {
                    for (wxWindow* child : parent->GetChildren()) {
                        visit(child);
                        auto* label = wxDynamicCast(child, wxStaticText);
                        if (!label)
                            continue;
                        EXPECT_LE(right(label), inside) << Utf8(label->GetLabelText());
                        EXPECT_LE(label->GetBestSize().x, label->GetSize().x) << Utf8(label->GetLabelText());
                        shown += label->GetLabelText();
                    }
                };
                visit(box);
                EXPECT_EQ(Utf8(significant(message)), Utf8(significant(shown)));
                box->Close();
            }, message);
        }
    }
}

TEST(MessageBoxes, WrappingBreaksBetweenWordsElseInsideALongName)
{
    const wxFont font = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
    wxScreenDC dc;
    dc.SetFont(font);
    const int width = dc.GetTextExtent(wxString(wxT('x'), 20)).x;
    const wxString longName(wxT('x'), 70);
    const struct {
        const char* what;
        wxString text;
        bool atBlanks;   // every break replaces a blank, else none does
        bool unchanged;
    } rows[] = {
        {"short", wxT("Delete it?"), true, true},
        {"its own line feeds", wxT("One.\n\nTwo."), true, true},
        {"words", wxT("one two three four five six seven eight nine ten eleven twelve"), true, false},
        {"blanks at a break", wxT("aaaaaaaaaa bbbbbbbbbb     cccccccccc dddddddddd"), false, false},
        {"one long name", longName, false, false},
        {"a long name among words", wxT("Sorry, ") + longName + wxT(" could not be found."), false, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        const wxString wrapped = pnWrapMessageText(row.text, font, width);
        if (row.unchanged) {
            EXPECT_EQ(Utf8(row.text), Utf8(wrapped));
            continue;
        }
        EXPECT_NE(Utf8(row.text), Utf8(wrapped));
        for (const wxString& line : wxSplit(wrapped, wxT('\n'), wxT('\0'))) {
            EXPECT_LE(dc.GetTextExtent(line).x, width) << Utf8(line);
            EXPECT_FALSE(line.StartsWith(wxT(" ")) || line.EndsWith(wxT(" "))) << Utf8(line);
        }
        wxString joined = wrapped;
        joined.Replace(wxT("\n"), row.atBlanks ? wxT(" ") : wxT(""));
        if (row.atBlanks) {
            EXPECT_EQ(Utf8(row.text), Utf8(joined));
        } else {
            wxString letters = row.text, wrappedLetters = joined;
            letters.Replace(wxT(" "), wxString());
            wrappedLetters.Replace(wxT(" "), wxString());
            EXPECT_EQ(Utf8(letters), Utf8(wrappedLetters));
        }
    }
    // A long name is broken where the line is full, not word by word; a
    // path after a slash.
    const wxString name = pnWrapMessageText(longName, font, width);
    EXPECT_EQ(size_t(4), wxSplit(name, wxT('\n'), wxT('\0')).GetCount()) << Utf8(name);
    EXPECT_EQ("/home/folder/\nfolder/folder/\nfolder/folder/\nfolder",
              Utf8(pnWrapMessageText(wxT("/home/folder/folder/folder/folder/folder/folder"), font,
                                     dc.GetTextExtent(wxT("/home/folder/fo")).x)));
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
