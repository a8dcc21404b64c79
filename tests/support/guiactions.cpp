#include "guiactions.h"

#include "modalanswerer.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/dialog.h>
#include <wx/display.h>
#include <wx/listbox.h>
#include <wx/odcombo.h>
#include <wx/radiobut.h>
#include <wx/timer.h>
#include <wx/tglbtn.h>
#include <wx/utils.h>

#include <memory>
#include <unistd.h>

namespace testutil {

int RunModal(wxDialog& dialog, const std::function<void()>& action, ModalAnswerer* answers,
             int timeoutMs)
{
    std::unique_ptr<ModalAnswerer> own;
    if (!answers) {
        own = std::make_unique<ModalAnswerer>();
        answers = own.get();
    }
    answers->Allow(&dialog);

    wxTimer limit;
    limit.Bind(wxEVT_TIMER, [&dialog, timeoutMs](wxTimerEvent&) {
        if (dialog.IsModal()) {
            ADD_FAILURE() << "the dialog \"" << dialog.GetTitle().utf8_str().data()
                          << "\" was still open after " << timeoutMs << " ms";
            dialog.EndModal(wxID_CANCEL);
        }
    });
    limit.StartOnce(timeoutMs);
    wxTheApp->CallAfter(action);
    const int result = dialog.ShowModal();
    limit.Stop();
    answers->Disallow(&dialog);
    return result;
}

void Click(wxWindow* window)
{
    ASSERT_TRUE(window);
    if (wxDynamicCast(window, wxButton)) {
        wxCommandEvent click(wxEVT_BUTTON, window->GetId());
        click.SetEventObject(window);
        window->GetEventHandler()->ProcessEvent(click);
    } else if (auto* box = wxDynamicCast(window, wxCheckBox)) {
        box->SetValue(!box->GetValue());
        wxCommandEvent click(wxEVT_CHECKBOX, window->GetId());
        click.SetEventObject(window);
        click.SetInt(box->GetValue() ? 1 : 0);
        window->GetEventHandler()->ProcessEvent(click);
    } else if (auto* radio = wxDynamicCast(window, wxRadioButton)) {
        radio->SetValue(true);
        wxCommandEvent click(wxEVT_RADIOBUTTON, window->GetId());
        click.SetEventObject(window);
        click.SetInt(1);
        window->GetEventHandler()->ProcessEvent(click);
    } else {
        FAIL() << "cannot click a " << window->GetClassInfo()->GetClassName();
    }
}

void Click(wxWindow* parent, int id)
{
    ASSERT_TRUE(parent);
    wxWindow* window = parent->FindWindow(id);
    ASSERT_TRUE(window) << "no window with the id " << id;
    Click(window);
}

void Choose(wxWindow* control, int index)
{
    ASSERT_TRUE(control);
    wxEventType type;
    if (wxDynamicCast(control, wxChoice))
        type = wxEVT_CHOICE;
    else if (wxDynamicCast(control, wxListBox))
        type = wxEVT_LISTBOX;
    else if (wxDynamicCast(control, wxComboBox) || wxDynamicCast(control, wxOwnerDrawnComboBox))
        type = wxEVT_COMBOBOX;
    else
        FAIL() << "cannot choose in a " << control->GetClassInfo()->GetClassName();
    auto* items = dynamic_cast<wxItemContainer*>(control);
    ASSERT_TRUE(items);
    ASSERT_LT(static_cast<unsigned>(index), items->GetCount()) << "no item " << index;
    items->SetSelection(index);
    wxCommandEvent picked(type, control->GetId());
    picked.SetEventObject(control);
    picked.SetInt(index);
    picked.SetString(items->GetString(index));
    control->GetEventHandler()->ProcessEvent(picked);
}

bool DisplayNarrowerThan(int width)
{
    return wxDisplay(0u).GetClientArea().GetWidth() < width;
}

int RerunOnScreen(const wxString& screen, const wxString& gtestFilter)
{
    char self[4096];
    const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    if (n <= 0) {
        ADD_FAILURE() << "cannot find the test executable";
        return -1;
    }
    self[n] = '\0';
    const wxString serverArgs = wxT("-screen 0 ") + screen;
    const wxString filter = wxT("--gtest_filter=") + gtestFilter;
    const wxCharBuffer selfArg(self);
    const wxCharBuffer serverArg = serverArgs.utf8_str();
    const wxCharBuffer filterArg = filter.utf8_str();
    const char* argv[] = {"xvfb-run", "-a", "-s", serverArg.data(), selfArg.data(), filterArg.data(),
                          nullptr};
    // Synchronous without events: nothing of this process runs meanwhile.
    return static_cast<int>(wxExecute(argv, wxEXEC_SYNC | wxEXEC_NOEVENTS));
}

} // namespace testutil
