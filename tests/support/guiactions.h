// Driving real windows from GUI tests: running a modal dialog with an action inside
// its modal loop, clicking controls as the user would, answering the system's GTK
// file and folder choosers, reaching GTK's own functions, and running tests again
// on a private X server with a screen of another size.
#pragma once

#include "testutil.h"

#include <wx/string.h>

#include <functional>
#include <memory>

class ModalAnswerer;
class wxDialog;
class wxTimer;
class wxWindow;

namespace testutil {

// The time limit of a dialog run for real: its action may wait for the X
// server more than once.
const int kDialogLimitMs = 2 * kWaitLimitMs;

// Calls action from the event loop once ready() holds, looking again every
// few milliseconds while this lives.  It looks on a timer: a call that posted
// itself again instead would keep the toolkit's queue of pending calls from
// ever emptying, so that a loop run meanwhile could never end.
class WhenReady {
public:
    WhenReady(std::function<bool()> ready, std::function<void()> action);
    ~WhenReady();
    WhenReady(const WhenReady&) = delete;
    WhenReady& operator=(const WhenReady&) = delete;

private:
    std::unique_ptr<wxTimer> m_timer;
    std::shared_ptr<std::function<void()>> m_action;
};

// Calls action from the event loop once the dialog runs modally, for a step
// queued on a ModalAnswerer (it runs as the dialog comes up, before its
// modal loop).  A call posted then would run in any loop the program runs
// before the dialog turns modal, as it does for a dialog at start-up until
// the main window is placed.  Looking ends with the dialog.
void WhenModal(wxDialog* dialog, const std::function<void()>& action);

// Runs dialog.ShowModal() and calls action from inside its modal loop; the action
// ends the dialog (EndModal, a click on a closing button, Close()...). When the
// dialog still runs after timeoutMs the test fails and the dialog ends with
// wxID_CANCEL. Other modal dialogs shown meanwhile go to answers (queue their
// answers there), or fail the test when none is given. Returns ShowModal's result.
int RunModal(wxDialog& dialog, const std::function<void()>& action, ModalAnswerer* answers = nullptr,
             int timeoutMs = kDialogLimitMs);

// Queues the next modal dialog to run for real; the action runs inside its modal
// loop and must end it. A dialog still open after the time limit fails the test
// and is cancelled.
void RunNext(ModalAnswerer& answers, const std::function<void(wxDialog*)>& action, int timeoutMs = kDialogLimitMs);

// Queues the next dialog, a one-line prompt (wxTextEntryDialog), to be
// answered as the user does: the text goes into its field as a paste puts
// it there, and OK takes what the field then holds.  Another kind of dialog
// fails the test and is cancelled.
void AnswerPromptAsPasted(ModalAnswerer& answers, const wxString& text);

// Queues the next dialog, a real GTK file or folder chooser, to choose the path as
// the user would (the chooser shows, takes the path and is accepted). Before
// accepting, seen (when given) gets the chooser. Another kind of dialog fails the
// test and is cancelled.
void ChooseInChooser(ModalAnswerer& answers, const wxString& path,
                     const std::function<void(wxDialog*)>& seen = {});
// For the harness's own tests: while one lives, ChooseInChooser hands its first
// setting of the path to it (the chooser, and the call that sets the path)
// instead of setting the path at once, and goes on when it returns.  A test can
// so make the setting meet the chooser's background work in an order that a
// busy machine brings about only by chance.
class ChooserSettingTiming {
public:
    using Timing = std::function<void(wxDialog* chooser, const std::function<void()>& set)>;
    explicit ChooserSettingTiming(Timing timing);
    ~ChooserSettingTiming();
    ChooserSettingTiming(const ChooserSettingTiming&) = delete;
    ChooserSettingTiming& operator=(const ChooserSettingTiming&) = delete;
};
// The GtkTreeView that lists a GTK file or folder chooser's folder; null when
// the chooser has none.  It holds no model while the chooser reads a folder it
// does not show yet.
void* ChooserFileList(wxDialog* chooser);
// The folder a GTK file or folder chooser shows, or starts in when it is not
// shown yet (a folder chooser's GetPath is empty until it is accepted), once
// the chooser has read it in the background; empty when it reads none
// within the waiting limit.
wxString ChooserFolder(wxDialog* chooser);
// Whether the chooser's filter at the index lets a file of that name show.
bool ChooserFilterShows(wxDialog* chooser, int filterIndex, const wxString& fileName);

// Sends what a user's click sends: a button's click event, a check box toggled (its
// value changes first), a radio button chosen. Fails the test for another kind of
// window, or when parent has no window with the id.
void Click(wxWindow* window);
void Click(wxWindow* parent, int id);

// Picks the item at the index in a choice, combo box or list box as the user's
// pick would: the selection changes, then the control sends its event.  Fails
// the test for another kind of window or an index past the items.
void Choose(wxWindow* control, int index);

// GTK is reached through the symbols the toolkit already loaded, so the tests
// need no GTK headers.  A function the running toolkit lacks fails the test,
// naming it, and comes back null.
void* GtkSymbol(const char* name);
template <class F>
F Gtk(const char* name)
{
    return reinterpret_cast<F>(GtkSymbol(name));
}

// Whether the display is narrower than width (client area).
bool DisplayNarrowerThan(int width);

// Runs this test executable again under its own X server with the given screen
// ("600x400x24"), limited to the tests matching the gtest filter; the child's output
// joins this one's. Returns the child's exit code (0 when its tests passed).
int RerunOnScreen(const wxString& screen, const wxString& gtestFilter);

} // namespace testutil
