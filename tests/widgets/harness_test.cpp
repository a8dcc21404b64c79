// The GUI harness itself: queued answers reach message boxes and choosers.
#include "foundation/pnlauncher.h"
#include "guiactions.h"
#include "guitestutil.h"
#include "modalanswerer.h"
#include "testutil.h"

#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <wx/dialog.h>
#include <wx/dirdlg.h>
#include <wx/evtloop.h>
#include <wx/filedlg.h>
#include <wx/filefn.h>
#include <wx/frame.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/timer.h>

#include <functional>
#include <string>

namespace {

using testutil::Utf8;

// Sets the path (through set) just as the chooser ends a read of its folder
// begun anew, before it shows the list, as a busy machine can have it; then
// holds the step until the chooser, which that setting sends to the folder
// again, has read it and shows it.  Returns whether it met that moment.
bool SetAsTheFolderReadEnds(wxDialog* dialog, const wxString& folder, const std::function<void()>& set)
{
    auto* chooser = GTK_FILE_CHOOSER(dialog->m_widget);
    auto* list = static_cast<GtkTreeView*>(testutil::ChooserFileList(dialog));
    // Once the chooser showed a list, the type of its lists is known.
    if (!list || !testutil::PumpUntil([list] { return gtk_tree_view_get_model(list) != nullptr; })) {
        ADD_FAILURE() << "the chooser showed no list";
        set();
        return false;
    }
    // A list tells that its read ended with this signal.
    const guint finished = g_signal_lookup("finished-loading", g_type_from_name("GtkFileSystemModel"));
    struct Moment {
        GtkTreeView* list;
        const std::function<void()>& set;
        bool met = false;
        int otherReads = 0;   // the reads that ended otherwise
        int readsBefore = 0;  // those that had ended when it was met
    } moment{list, set};
    // Runs as a read ends, before the chooser hears of it.
    const auto atReadEnd = [](GSignalInvocationHint*, guint, const GValue*, gpointer data) -> gboolean {
        auto* at = static_cast<Moment*>(data);
        if (!at->met && !gtk_tree_view_get_model(at->list)) {
            at->set();
            at->met = true;
            at->readsBefore = at->otherReads;
        } else {
            ++at->otherReads;
        }
        return TRUE;
    };
    const gulong hook = finished ? g_signal_add_emission_hook(finished, 0, atReadEnd, &moment, nullptr) : 0;
    EXPECT_NE(0u, hook) << "no read of the chooser can be told";
    // A read that takes so long that the chooser shows the list before it
    // ends is begun once more.
    for (int attempt = 0; hook && !moment.met && attempt < 20; ++attempt) {
        const int before = moment.otherReads;
        gtk_file_chooser_set_current_folder(chooser, folder.utf8_str());
        testutil::PumpUntil([&] { return moment.met || moment.otherReads > before; });
    }
    if (moment.met)
        testutil::PumpUntil([&] { return moment.otherReads > moment.readsBefore && gtk_tree_view_get_model(list); });
    else
        set();
    if (hook)
        g_signal_remove_emission_hook(finished, hook);
    return moment.met;
}

} // namespace

TEST(GuiHarness, AnswersMessageBoxesAndChoosersFromTheQueue)
{
    ModalAnswerer answers;
    answers.AnswerMessage(wxID_NO);
    answers.CancelChooser();
    EXPECT_EQ(wxID_NO, wxMessageDialog(nullptr, wxT("Save?"), wxT("t"), wxYES_NO).ShowModal());
    wxFileDialog chooser(nullptr, wxT("Open"));
    EXPECT_EQ(wxID_CANCEL, chooser.ShowModal());
    ASSERT_EQ(1u, answers.Messages().size());
    EXPECT_EQ(wxT("Save?"), answers.Messages()[0]);
}

TEST(GuiHarness, ShowsARealFrame)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, wxT("Pimbrel test"));
    frame->Show();
    EXPECT_TRUE(testutil::PumpUntil([&] { return frame->IsShownOnScreen(); }));
    frame->Destroy();
    testutil::Pump();
}

// A step meant for a dialog runs inside its modal loop, also when the
// program runs a loop of its own before the dialog turns modal (as a dialog
// at start-up waits there for the main window to be placed).  That loop
// must end: a step that looked for the modal loop by posting itself again
// kept the loop from ever ending.
TEST(GuiHarness, AStepRunsInsideTheModalLoopWhenALoopRunsBeforeIt)
{
    class LoopBeforeModal : public wxModalDialogHook {
    public:
        LoopBeforeModal() { Register(); }
        ~LoopBeforeModal() override { Unregister(); }
        bool m_ended = false;

    protected:
        int Enter(wxDialog*) override
        {
            wxGUIEventLoop loop;
            wxTimer end;
            end.Bind(wxEVT_TIMER, [&loop](wxTimerEvent&) { loop.ScheduleExit(); });
            end.StartOnce(200);
            loop.Run();
            m_ended = true;
            return wxID_NONE;
        }
        void Exit(wxDialog*) override {}
    };
    enum Road { RunModal, RunNext, WhenModal };
    for (const Road road : {RunModal, RunNext, WhenModal}) {
        LoopBeforeModal loopFirst;
        ModalAnswerer answers;
        wxDialog dialog(nullptr, wxID_ANY, wxT("Step probe"));
        std::string seen = "no step";
        const auto step = [&] {
            seen = std::string(loopFirst.m_ended ? "after the loop" : "inside the loop")
                   + (dialog.IsModal() ? ", modal" : ", not modal");
            dialog.EndModal(wxID_OK);
        };
        int result = wxID_NONE;
        switch (road) {
        case RunModal:
            result = testutil::RunModal(dialog, step, &answers);
            break;
        case RunNext:
            testutil::RunNext(answers, [&step](wxDialog*) { step(); });
            result = dialog.ShowModal();
            break;
        case WhenModal:
            answers.Then([&step](wxDialog* shown) {
                testutil::WhenModal(shown, step);
                return int(wxID_NONE);
            });
            result = dialog.ShowModal();
            break;
        }
        EXPECT_EQ(wxID_OK, result) << "road " << road;
        EXPECT_EQ("after the loop, modal", seen) << "road " << road;
    }
}

// The chooser step reaches its end in whatever order the chooser's reading of
// its folder in the background meets the step's setting of the path.  Here the
// path is set just as a read of the folder ends, before the chooser shows its
// list (the order a busy machine brings about by chance): the chooser then
// reads the folder again, and a file chooser selects that read's first row.
TEST(GuiHarness, ChooserStepTakesAPathSetAsTheChoosersFolderReadEnds)
{
    testutil::TempDir folder;
    // The first rows, shown by either filter, are not the file picked.
    ASSERT_TRUE(testutil::WriteBytes(folder.File(wxT("aaa.txt")), "x"));
    ASSERT_TRUE(testutil::WriteBytes(folder.File(wxT("base.css")), "x"));
    ASSERT_TRUE(testutil::WriteBytes(folder.File(wxT("main.css")), "x"));
    ASSERT_TRUE(wxMkdir(folder.File(wxT("pictures"))));
    struct Case {
        const char* what;
        bool folder;
        wxString wildcard;
        wxString picked;
    };
    const Case cases[] = {
        {"a file the first filter hides", false, wxT("Books (*.epub)|*.epub|All files (*)|*"),
         folder.File(wxT("main.css"))},
        {"a file the first filter shows", false, wxT("Style sheets (*.css)|*.css|All files (*)|*"),
         folder.File(wxT("main.css"))},
        {"a folder", true, wxString(), folder.File(wxT("pictures"))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        bool met = false;
        const testutil::ChooserSettingTiming timing([&](wxDialog* chooser, const std::function<void()>& set) {
            met = SetAsTheFolderReadEnds(chooser, folder.Path(), set);
        });
        ModalAnswerer answers;
        testutil::ChooseInChooser(answers, c.picked);
        int result = wxID_NONE;
        wxString chosen;
        if (c.folder) {
            wxDirDialog chooser(nullptr, wxT("Choose a folder"), folder.Path());
            result = chooser.ShowModal();
            chosen = chooser.GetPath();
        } else {
            wxFileDialog chooser(nullptr, wxT("Choose a file"), folder.Path(), wxString(), c.wildcard, wxFD_OPEN);
            result = chooser.ShowModal();
            chosen = chooser.GetPath();
        }
        EXPECT_TRUE(met) << "the path was not set as a read of the folder ended";
        EXPECT_EQ(wxID_OK, result);
        EXPECT_EQ(Utf8(c.picked), Utf8(chosen));
        // A case that failed has most likely waited out the step's limit
        // (a minute): the next cases would wait as long again for the same
        // fault.
        if (HasFailure())
            break;
    }
}

// A dialog that no test answers must fail that test at once, not wait for the
// test run's time limit: the probe's two tests each raise one (a message box
// and a dialog of its own) with nothing queued.  Each fails as its dialog
// comes up, before it is shown, so the probe never waits for anyone; the
// time limit only ends a probe that does (it takes a second or two, more on a
// loaded machine).
TEST(GuiHarness, UnansweredDialogFailsTheTestWithinSeconds)
{
    wxArrayString argv;
    argv.Add(wxT("timeout"));
    argv.Add(wxT("120"));
    argv.Add(wxT(PIMBREL_MODAL_PROBE));
    wxArrayString output;
    const int status = pnRunProgram(argv, true, &output);

    std::string text;
    for (const wxString& line : output)
        text += std::string(line.utf8_str()) + "\n";
    EXPECT_EQ(1, status) << text;   // gtest's status for failed tests; 124 would be the time limit
    EXPECT_NE(std::string::npos, text.find("[  FAILED  ] UnansweredDialog.MessageBox")) << text;
    EXPECT_NE(std::string::npos, text.find("[  FAILED  ] UnansweredDialog.OwnDialog")) << text;
    // Failed by the guard as each came up, naming it.
    const std::string unanswered = "unexpected modal dialog with no answer queued: ";
    EXPECT_NE(std::string::npos, text.find(unanswered + "wxMessageDialog \"Probe\": Nobody answers this")) << text;
    EXPECT_NE(std::string::npos, text.find(unanswered + "wxDialog \"Probe dialog\"")) << text;
}
