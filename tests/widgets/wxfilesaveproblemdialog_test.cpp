// The file-saving problem dialog, driven as a user would: pick an option, press
// OK or close the window, and read what the caller gets.
#include "widgets/wxfilesaveproblemdialog.h"

#include "foundation/pnscopedinstall.h"
#include "foundation/pntextutilities.h"
#include "foundation/quenlarkfileutilities.h"
#include "widgets/pnfilequestions.h"
#include "widgets/pnwindowvariant.h"

#include "guiactions.h"
#include "layoutchecks.h"
#include "guitestutil.h"
#include "modalanswerer.h"
#include "testutil.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/display.h>
#include <wx/filedlg.h>
#include <wx/modalhook.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/wfstream.h>

#include <functional>

namespace {

// The blank in the folder name is useful: the browse test expects this to split into
// "/home/user/My Books" and "novel.ebkproj".
const wxString kFile = wxT("/home/user/My Books/novel.ebkproj");
const wxString kWildcard = wxT("Pimbrel project files (*.ebkproj)|*.ebkproj");

// Holds copies of what a caller would read, since the dialog is gone by the time RunDialog
// returns.
struct Outcome {
    int modalResult;
    int option;
    wxString newFileName;
    std::vector<wxString> messages;  // texts of the message boxes answered
};

using testutil::Click;

// Runs the dialog modally; `act` runs once the modal loop is going and must end
// it. Message boxes it raises get the queued answers.
Outcome RunDialog(const std::function<void(wxFileSaveProblemDialog&)>& act,
                  std::initializer_list<int> messageAnswers = {})
{
    // Answers are used up in order. The dialog under test is the first to go modal, so its
    // pass-through is queued first and it really runs; the message boxes it raises take the
    // answers after that.
    ModalAnswerer answers;
    answers.PassThrough();
    for (int id : messageAnswers)
        answers.AnswerMessage(id);
    wxFileSaveProblemDialog dialog(wxT("Pimbrel"), kWildcard, kFile, nullptr);
    // ShowModal blocks, so act is queued beforehand and runs from the modal loop. Capturing by
    // reference works because ShowModal does not return until act has ended the loop; an act that
    // fails to end it hangs the test.
    wxTheApp->CallAfter([&] { act(dialog); });
    Outcome out;
    out.modalResult = dialog.ShowModal();
    // The getters are read after the loop has ended but while the dialog still exists, as real
    // callers do.
    out.option = dialog.GetOption();
    out.newFileName = dialog.GetNewFileName();
    out.messages = answers.Messages();
    return out;
}

// Records the file dialog the browse button opens and cancels it.
struct ChooserRecorder {
    ChooserRecorder()
    {
        // The callback stores into this object, so the recorder must stay in scope while the
        // browse button is clicked. A dialog of another type leaves shown at 0, which the caller's
        // check then catches.
        answers.Then([this](wxDialog* dialog) {
            auto* chooser = wxDynamicCast(dialog, wxFileDialog);
            EXPECT_TRUE(chooser);
            if (chooser) {
                ++shown;
                message = chooser->GetMessage();
                directory = chooser->GetDirectory();
                filename = chooser->GetFilename();
                wildcard = chooser->GetWildcard();
                style = chooser->GetWindowStyle();
            }
            return int(wxID_CANCEL);
        });
    }

    ModalAnswerer answers;
    int shown = 0;
    wxString message, directory, filename, wildcard;
    long style = 0;
};

} // namespace

TEST(FileSaveProblemDialog, OpensWithTheFileAndTryAgainSelected)
{
    wxFileSaveProblemDialog dialog(wxT("Pimbrel"), kWildcard, kFile, nullptr);
    EXPECT_EQ(ID_SAVEPROBLEM_TRYAGAIN, dialog.GetOption());
    EXPECT_EQ(wxT("Pimbrel"), dialog.m_titleCtrl->GetLabel());
    EXPECT_TRUE(dialog.m_titleCtrl->GetFont().GetWeight() == wxFONTWEIGHT_BOLD);
    EXPECT_EQ(kFile, dialog.m_filePathCtrl->GetValue());
    EXPECT_FALSE(dialog.m_filePathCtrl->IsEditable());
    EXPECT_EQ(wxString(), dialog.m_newFileNameCtrl->GetValue());
    EXPECT_EQ(wxT("File Saving Problem"), dialog.GetTitle());
    EXPECT_EQ(ID_FILESAVEPROBLEMDIALOG, dialog.GetId());
    EXPECT_TRUE(dialog.FindWindow(wxID_OK));
    // With no Cancel button, Escape and the close box need handling of their own, which
    // ClosingTheWindowMeansCancel covers.
    EXPECT_FALSE(dialog.FindWindow(wxID_CANCEL));
    EXPECT_EQ(pnGetWindowVariant(), dialog.GetWindowVariant());
    EXPECT_TRUE(wxFileSaveProblemDialog::ShowToolTips());

    // A path too long to write shows by its excerpt.
    const wxString longPath = wxT("/b/") + wxString(wxT('p'), 2u << 20) + wxT("/novel.ebkproj");
    wxFileSaveProblemDialog tooLong(wxT("Pimbrel"), kWildcard, longPath, nullptr);
    EXPECT_EQ(pnPathExcerpt(longPath), tooLong.m_filePathCtrl->GetValue());
    EXPECT_FALSE(dialog.GetBitmapResource(wxT("x")).IsOk());

    // Creation by class name runs only the default constructor, so this dialog has no window and
    // no controls. GetOption then answers 0, which is none of the options.
    wxObject* made = wxCreateDynamicObject(wxT("wxFileSaveProblemDialog"));
    auto* empty = wxDynamicCast(made, wxFileSaveProblemDialog);
    ASSERT_TRUE(empty);
    EXPECT_EQ(0, empty->GetOption());  // no controls yet
    empty->DisableAlternateLocation();  // harmless without controls
    // No window was ever created for it, so it is deleted directly rather than through Destroy().
    delete made;

    dialog.DisableAlternateLocation();
    EXPECT_FALSE(dialog.m_newLocationCtrl->IsEnabled());
}

// Why the write failed shows between the file's path and the fixed
// explanation, whole: a long path in it is broken across lines within the
// dialog's width rather than cut off or widening the dialog past the screen.
TEST(FileSaveProblemDialog, TheProblemShowsWholeUnderTheFile)
{
    {
        wxFileSaveProblemDialog plain(wxT("Pimbrel"), kWildcard, kFile, nullptr);
        EXPECT_FALSE(plain.m_problemCtrl->IsShown());
        // Setting an empty problem must keep the field hidden, just as if none had been set.
        plain.SetProblem(wxString());
        EXPECT_FALSE(plain.m_problemCtrl->IsShown());
    }
    wxString deep = wxT("/home/user/Synced Books");
    // Each step adds 27 or 28 characters, so the path grows to about 350. The second problem
    // contains it twice and needs many lines.
    for (int i = 0; i < 12; ++i)
        deep += wxString::Format(wxT("/folder number %d of the way"), i);
    const wxString problems[] = {
        wxT("Could not write /home/user/Synced/novel.ebkproj: Read-only file system."),
        wxT("Could not write ") + deep + wxT("/novel.ebkproj: ") + deep + wxT(" is a file, not a folder."),
        // One name longer than a line, with no slash or blank to break at.
        wxT("Could not write /b/") + wxString(wxT('n'), 300) +
            wxT(".ebkproj: it is a named pipe (FIFO), not a regular file."),
    };
    // Wrapping may turn a blank into a line break or put a break inside a name. Removing both from
    // the two texts leaves a comparison that fails only if other characters were lost, added or
    // moved.
    const auto unwrapped = [](wxString text) {
        for (const wxChar* blank : {wxT("\n"), wxT(" ")})
            text.Replace(blank, wxEmptyString);
        return testutil::Utf8(text);
    };
    for (const wxString& problem : problems) {
        SCOPED_TRACE(testutil::Utf8(problem.Left(60)));
        RunDialog([&](wxFileSaveProblemDialog& dialog) {
            dialog.SetProblem(problem);
            std::vector<wxWindow*> shown{dialog.m_problemCtrl, dialog.m_filePathCtrl, dialog.m_newFileNameCtrl,
                                         dialog.FindWindow(wxID_OK)};
            // The layout settles only as events are processed, so this waits for it. The same list
            // is then compared with an empty one, so that a failure prints what could not be
            // reached.
            testutil::PumpUntil([&shown] { return testutil::OutOfReach(shown).empty(); });
            EXPECT_EQ(std::vector<std::string>(), testutil::OutOfReach(shown));
            EXPECT_TRUE(dialog.m_problemCtrl->IsShown());
            // The getter returns the text as it was set; the line breaks exist only in the label.
            EXPECT_EQ(problem, dialog.GetProblem());
            EXPECT_EQ(unwrapped(problem), unwrapped(dialog.m_problemCtrl->GetLabel()));
            // No wider than the path it sits under, give or take its borders.
            EXPECT_LE(dialog.m_problemCtrl->GetSize().x, dialog.m_filePathCtrl->GetSize().x + 10);
            const wxRect screen = wxDisplay(0u).GetClientArea();
            EXPECT_LE(dialog.GetSize().x, screen.width);
            // Ends the loop directly, since this test is about the layout and not about the OK
            // button.
            dialog.EndModal(wxID_OK);
        });
    }
}

TEST(FileSaveProblemDialog, OkReturnsTheChosenOption)
{
    struct Row {
        int option;
    };
    // The 0 row clicks no option and so expects the preselected "try again". Choosing the cancel
    // option and pressing OK still returns wxID_OK; wxID_CANCEL is kept for closing the window.
    const Row rows[] = {{0}, {ID_SAVEPROBLEM_TRYAGAIN}, {ID_SAVEPROBLEM_CONTINUE},
                        {ID_SAVEPROBLEM_CANCEL}};
    for (const Row& r : rows) {
        Outcome out = RunDialog([&](wxFileSaveProblemDialog& d) {
            if (r.option)
                Click(&d, r.option);
            Click(&d, wxID_OK);
        });
        EXPECT_EQ(wxID_OK, out.modalResult);
        EXPECT_EQ(r.option ? r.option : ID_SAVEPROBLEM_TRYAGAIN, out.option);
        EXPECT_EQ(wxString(), out.newFileName);
    }
}

TEST(FileSaveProblemDialog, DifferentLocationNeedsAPath)
{
    // Blanks and both kinds of quote are included to show that the typed path comes back
    // unchanged.
    const wxString newPath = wxT("/media/usb/it's \"my\" book.ebkproj");
    bool stillOpenAfterMessage = false;
    Outcome out = RunDialog(
        [&](wxFileSaveProblemDialog& d) {
            Click(&d, ID_SAVEPROBLEM_NEWLOCATION);
            Click(&d, wxID_OK);  // empty path: the message, and the dialog stays
            // The click has raised the message box and had it answered by the time it returns, so
            // the dialog's state can be read at once.
            stillOpenAfterMessage = d.IsModal() && d.IsShown();
            d.m_newFileNameCtrl->SetValue(newPath);
            Click(&d, wxID_OK);
        },
        {wxID_OK});
    EXPECT_TRUE(stillOpenAfterMessage);
    // Exactly one message means that the second OK, with a path filled in, was accepted without
    // complaint.
    ASSERT_EQ(1u, out.messages.size());
    EXPECT_EQ(wxT("Please specify an alternative location."), out.messages[0]);
    EXPECT_EQ(wxID_OK, out.modalResult);
    EXPECT_EQ(ID_SAVEPROBLEM_NEWLOCATION, out.option);
    EXPECT_EQ(newPath, out.newFileName);
}

TEST(FileSaveProblemDialog, ClosingTheWindowMeansCancel)
{
    const int selected[] = {ID_SAVEPROBLEM_TRYAGAIN, ID_SAVEPROBLEM_CONTINUE,
                            ID_SAVEPROBLEM_NEWLOCATION};
    // The close box closes the window; Escape must do the same, not press OK.
    const std::function<void(wxFileSaveProblemDialog&)> closers[] = {
        [](wxFileSaveProblemDialog& d) { d.Close(); },
        [](wxFileSaveProblemDialog& d) {
            // A char hook event starts at a child control and travels up to the dialog, as a real
            // key press would. wxDialog by default falls back to the OK button on Escape when
            // there is no Cancel button, which would return the selected option.
            wxKeyEvent escape(wxEVT_CHAR_HOOK);
            escape.m_keyCode = WXK_ESCAPE;
            escape.SetEventObject(d.m_tryAgainCtrl);
            d.m_tryAgainCtrl->GetEventHandler()->ProcessEvent(escape);
        },
    };
    for (const auto& close : closers) {
        for (int option : selected) {
            Outcome out = RunDialog([&](wxFileSaveProblemDialog& d) {
                Click(&d, option);
                // Closing must override the selected option and drop the typed path too, even when
                // "different location" was selected.
                d.m_newFileNameCtrl->SetValue(wxT("/typed/but/not/confirmed"));
                close(d);
            });
            EXPECT_EQ(wxID_CANCEL, out.modalResult) << option;
            EXPECT_EQ(ID_SAVEPROBLEM_CANCEL, out.option) << option;
            EXPECT_EQ(wxString(), out.newFileName) << option;
        }
    }
}

TEST(FileSaveProblemDialog, PathFieldAndBrowseFollowTheDifferentLocationOption)
{
    wxFileSaveProblemDialog dialog(wxT("Pimbrel"), kWildcard, kFile, nullptr);
    wxWindow* browse = dialog.FindWindow(ID_SAVEPROBLEM_BROWSE);
    ASSERT_TRUE(browse);
    // Shown without a modal loop, so the test pumps events itself. The field and the button follow
    // the option as events are processed and not within the click, hence the waiting after each
    // change.
    dialog.Show();
    EXPECT_TRUE(testutil::PumpUntil([&] {
        return !dialog.m_newFileNameCtrl->IsEnabled() && !browse->IsEnabled();
    }));
    Click(&dialog, ID_SAVEPROBLEM_NEWLOCATION);
    EXPECT_TRUE(testutil::PumpUntil([&] {
        return dialog.m_newFileNameCtrl->IsEnabled() && browse->IsEnabled();
    }));
    Click(&dialog, ID_SAVEPROBLEM_CONTINUE);
    EXPECT_TRUE(testutil::PumpUntil([&] {
        return !dialog.m_newFileNameCtrl->IsEnabled() && !browse->IsEnabled();
    }));
    // Hidden and pumped before the dialog is destroyed at the end of the scope, so that pending
    // events are handled while it still exists.
    dialog.Hide();
    testutil::Pump();
}

TEST(FileSaveProblemDialog, BrowseStartsAtTheTypedPathOrTheFailedFile)
{
    // The typed path wins over the failed one. A path ending in a slash is all folder, so
    // "/media/usb/" gives "/media/usb" and no name.
    struct Row { const char *typed, *folder, *name; };
    const Row rows[] = {
        {"", "/home/user/My Books", "novel.ebkproj"},
        {"/media/usb/copy.ebkproj", "/media/usb", "copy.ebkproj"},
        {"/media/usb/", "/media/usb", ""},
    };
    for (const Row& r : rows) {
        wxString folder, name;
        wxFileSaveProblemDialog::GetBrowseStart(wxString::FromUTF8(r.typed), kFile, &folder, &name);
        EXPECT_EQ(wxString::FromUTF8(r.folder), folder) << r.typed;
        EXPECT_EQ(wxString::FromUTF8(r.name), name) << r.typed;
    }
    // A failed path the toolkit cannot hold whole (too long to write is one
    // reason a save fails): the chooser starts in the documents folder.
    for (const wxString& failed : {wxT("/b/") + wxString(wxT('p'), 2u << 20) + wxT("/novel.ebkproj"),
                                   wxT("/b/") + wxString(wxUniChar(0xD800)) + wxT("/novel.ebkproj")}) {
        // The second failed path contains 0xD800, half of a surrogate pair, which is no character
        // by itself. In both cases the name is left empty as well, so no damaged part of the path
        // is offered.
        wxString folder, name;
        wxFileSaveProblemDialog::GetBrowseStart(wxString(), failed, &folder, &name);
        EXPECT_EQ(pnGetDocumentDirectory(), folder);
        EXPECT_EQ(wxT(""), name);
    }

    // The real button: the chooser gets those defaults and the filter; a
    // cancelled chooser changes nothing.
    wxFileSaveProblemDialog dialog(wxT("Pimbrel"), kWildcard, kFile, nullptr);
    // The browse button is enabled only with this option, so it has to be selected before the
    // clicks below.
    Click(&dialog, ID_SAVEPROBLEM_NEWLOCATION);
    for (const Row& r : rows) {
        // A new recorder for each row starts its count at 0, while the dialog is reused and gets
        // its typed path set anew each time.
        ChooserRecorder chooser;
        dialog.m_newFileNameCtrl->SetValue(wxString::FromUTF8(r.typed));
        Click(&dialog, ID_SAVEPROBLEM_BROWSE);
        // Stops here if no chooser appeared, because the recorded fields would then be empty and
        // the checks below misleading.
        ASSERT_EQ(1, chooser.shown);
        EXPECT_EQ(wxT("New Location"), chooser.message);
        EXPECT_EQ(wxString::FromUTF8(r.folder), chooser.directory);
        EXPECT_EQ(wxString::FromUTF8(r.name), chooser.filename);
        EXPECT_EQ(kWildcard, chooser.wildcard);
        EXPECT_TRUE(chooser.style & wxFD_SAVE);
        EXPECT_TRUE(chooser.style & wxFD_OVERWRITE_PROMPT);
        EXPECT_EQ(wxString::FromUTF8(r.typed), dialog.m_newFileNameCtrl->GetValue());
    }
}

TEST(FileQuestions, AskInAMessageBoxUntilNo)
{
    testutil::TempDir dir;
    // The folder "gone" is not created in the temporary directory, so each attempt to create the
    // file fails.
    const wxString missing = dir.File(wxT("gone/file.txt"));
    // The question must be installed before the write, because the file utility asks through it.
    pnScopedInstall<pnFileQuestion> question(pnSetFileQuestion, pnMessageBoxFileQuestion());
    ModalAnswerer answers;
    // Yes leads to a second attempt, which fails and asks again; No then ends it. That makes two
    // messages, a false result and a stream pointer that is still null.
    answers.AnswerMessage(wxID_YES);
    answers.AnswerMessage(wxID_NO);
    wxFileOutputStream* stream = nullptr;
    EXPECT_FALSE(QuenlarkFileUtilities::SafelyCreateFileOutputStream(&stream, missing));
    EXPECT_EQ(nullptr, stream);
    ASSERT_EQ(2u, answers.Messages().size());
    EXPECT_EQ(wxT("Sorry, could not write to ") + missing + wxT(".\nTry again?"),
              answers.Messages()[0]);
}
