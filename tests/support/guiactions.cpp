#include "guiactions.h"

#include "guitestutil.h"
#include "modalanswerer.h"
#include "testutil.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/dialog.h>
#include <wx/dirdlg.h>
#include <wx/display.h>
#include <wx/filedlg.h>
#include <wx/listbox.h>
#include <wx/odcombo.h>
#include <wx/radiobut.h>
#include <wx/timer.h>
#include <wx/tglbtn.h>
#include <wx/textctrl.h>
#include <wx/textdlg.h>
#include <wx/utils.h>

#include <dlfcn.h>
#include <memory>
#include <string>
#include <unistd.h>

namespace testutil {

void* GtkSymbol(const char* name)
{
    void* symbol = dlsym(RTLD_DEFAULT, name);
    EXPECT_NE(nullptr, symbol) << "no " << name << " in the running toolkit";
    return symbol;
}

namespace {

struct GSListNode {
    void* data;
    GSListNode* next;
};

// GtkFileFilterInfo.
struct FilterInfo {
    int contains;
    const char* filename;
    const char* uri;
    const char* displayName;
    const char* mimeType;
};

wxString ChooserPath(void* chooser)
{
    static auto get = Gtk<char* (*)(void*)>("gtk_file_chooser_get_filename");
    static auto release = Gtk<void (*)(void*)>("g_free");
    char* name = get(chooser);
    if (!name)
        return wxString();
    const wxString path = wxString::FromUTF8(name);
    release(name);
    return path;
}

// Whether the chooser's current folder is the one that holds the path.
bool ChooserInFolderOf(void* chooser, const wxString& path)
{
    static auto getFolder = Gtk<void* (*)(void*)>("gtk_file_chooser_get_current_folder_file");
    static auto forPath = Gtk<void* (*)(const char*)>("g_file_new_for_path");
    static auto parentOf = Gtk<void* (*)(void*)>("g_file_get_parent");
    static auto equal = Gtk<int (*)(void*, void*)>("g_file_equal");
    static auto unref = Gtk<void (*)(void*)>("g_object_unref");
    void* current = getFolder(chooser);
    if (!current)
        return false;
    void* file = forPath(path.utf8_str());
    void* parent = parentOf(file);
    const bool same = parent && equal(current, parent);
    if (parent)
        unref(parent);
    unref(file);
    unref(current);
    return same;
}

ChooserSettingTiming::Timing& SettingTiming()
{
    static ChooserSettingTiming::Timing timing;
    return timing;
}

// Calls set now, or when the timing a test gave says.
void SetTimed(wxDialog* dialog, const std::function<void()>& set)
{
    if (SettingTiming())
        SettingTiming()(dialog, set);
    else
        set();
}

// Sets the file a GTK file chooser holds, and waits until it holds it.  The
// chooser reads its folder in the background and shows the list once the read
// ends (or has taken long).  A file set before the list shows makes the chooser
// read the folder again; when the first read ends in between, the file is
// selected in that read's list, the second read replaces it and selects its
// first row instead.  So the file is set again whenever the chooser shows a
// list of the file's folder without holding the file: that starts no other
// read, and selects the file at once in a list read whole, or when the read
// of the list shown ends.
bool SetChooserFile(wxDialog* dialog, const wxString& path)
{
    static auto setFile = Gtk<int (*)(void*, const char*)>("gtk_file_chooser_set_filename");
    static auto shownModel = Gtk<void* (*)(void*)>("gtk_tree_view_get_model");
    void* chooser = dialog->m_widget;
    void* list = ChooserFileList(dialog);
    EXPECT_NE(nullptr, list) << "the chooser has no file list";
    const auto set = [chooser, path] { setFile(chooser, path.utf8_str()); };
    SetTimed(dialog, set);
    return PumpUntil([&] {
        if (ChooserPath(chooser) == path)
            return true;
        if (list && shownModel(list) && ChooserInFolderOf(chooser, path))
            set();
        return ChooserPath(chooser) == path;
    });
}

// Sets the folder a GTK folder chooser holds, and waits until it holds it.
// The chooser holds its current folder, which it takes once it has looked the
// folder up in the background, whatever read of another folder ends
// meanwhile: it selects nothing in its list by itself.
bool SetChooserFolder(wxDialog* dialog, const wxString& path)
{
    static auto setFolder = Gtk<int (*)(void*, const char*)>("gtk_file_chooser_set_current_folder");
    void* chooser = dialog->m_widget;
    SetTimed(dialog, [chooser, path] { setFolder(chooser, path.utf8_str()); });
    return PumpUntil([&] { return ChooserPath(chooser) == path; });
}

} // namespace

ChooserSettingTiming::ChooserSettingTiming(Timing timing)
{
    SettingTiming() = std::move(timing);
}

ChooserSettingTiming::~ChooserSettingTiming()
{
    SettingTiming() = nullptr;
}

void* ChooserFileList(wxDialog* chooser)
{
    static auto forall = Gtk<void (*)(void*, void (*)(void*, void*), void*)>("gtk_container_forall");
    static auto isA = Gtk<int (*)(void*, unsigned long)>("g_type_check_instance_is_a");
    static auto containerType = Gtk<unsigned long (*)()>("gtk_container_get_type");
    static auto nameOf = Gtk<const char* (*)(void*)>("gtk_buildable_get_name");
    struct Search {
        void* found = nullptr;
        static void Look(void* widget, void* data)
        {
            auto* search = static_cast<Search*>(data);
            const char* name = nameOf(widget);
            if (name && std::string(name) == "browse_files_tree_view")
                search->found = widget;
            else if (!search->found && isA(widget, containerType()))
                forall(widget, &Search::Look, data);
        }
    } search;
    if (chooser && chooser->m_widget)
        forall(chooser->m_widget, &Search::Look, &search);
    return search.found;
}

WhenReady::WhenReady(std::function<bool()> ready, std::function<void()> action)
    : m_timer(std::make_unique<wxTimer>()), m_action(std::make_shared<std::function<void()>>(std::move(action)))
{
    m_timer->Bind(wxEVT_TIMER, [this, ready = std::move(ready)](wxTimerEvent&) {
        if (!ready())
            return;
        m_timer->Stop();
        wxTheApp->CallAfter([action = m_action] {
            // A copy: the action may end what holds it.
            if (const std::function<void()> run = *action)
                run();
        });
    });
    m_timer->Start(10);
}

WhenReady::~WhenReady()
{
    m_timer->Stop();
    *m_action = nullptr;
}

void WhenModal(wxDialog* dialog, const std::function<void()>& action)
{
    auto* modal = new WhenReady([dialog] { return dialog->IsModal(); }, action);
    dialog->Bind(wxEVT_DESTROY, [modal, dialog](wxWindowDestroyEvent& event) {
        if (event.GetEventObject() == dialog)
            delete modal;
        event.Skip();
    });
}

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
    int result = wxID_NONE;
    {
        const WhenReady modal([&dialog] { return dialog.IsModal(); }, action);
        result = dialog.ShowModal();
    }
    limit.Stop();
    answers->Disallow(&dialog);
    return result;
}

void RunNext(ModalAnswerer& answers, const std::function<void(wxDialog*)>& action, int timeoutMs)
{
    answers.Then([action, timeoutMs](wxDialog* dialog) {
        // Ends a dialog the action left open, so that a failing test does
        // not hang; the timer goes with the dialog.
        auto* limit = new wxTimer;
        limit->Bind(wxEVT_TIMER, [dialog, limit](wxTimerEvent&) {
            if (dialog->IsModal()) {
                ADD_FAILURE() << "the dialog \"" << Utf8(dialog->GetTitle()) << "\" was still open";
                dialog->EndModal(wxID_CANCEL);
            }
            limit->Stop();
        });
        dialog->Bind(wxEVT_DESTROY, [limit, dialog](wxWindowDestroyEvent& event) {
            if (event.GetEventObject() == dialog) {
                limit->Stop();
                delete limit;
            }
            event.Skip();
        });
        limit->StartOnce(timeoutMs);
        WhenModal(dialog, [dialog, action] { action(dialog); });
        return int(wxID_NONE);
    });
}

void AnswerPromptAsPasted(ModalAnswerer& answers, const wxString& text)
{
    RunNext(answers, [text](wxDialog* dialog) {
        wxTextCtrl* field = nullptr;
        if (wxDynamicCast(dialog, wxTextEntryDialog)) {
            for (wxWindow* child : dialog->GetChildren()) {
                if (auto* found = wxDynamicCast(child, wxTextCtrl))
                    field = found;
            }
        }
        if (!field) {
            ADD_FAILURE() << "expected a one-line prompt, got \"" << Utf8(dialog->GetTitle()) << "\"";
            dialog->EndModal(wxID_CANCEL);
            return;
        }
        field->SelectAll();
        field->WriteText(text);
        Click(dialog, wxID_OK);
    });
}

void ChooseInChooser(ModalAnswerer& answers, const wxString& path, const std::function<void(wxDialog*)>& seen)
{
    RunNext(answers, [path, seen](wxDialog* dialog) {
        const bool folder = wxDynamicCast(dialog, wxDirDialog) != nullptr;
        if (!folder && !wxDynamicCast(dialog, wxFileDialog)) {
            ADD_FAILURE() << "expected a file or folder chooser, got " << Utf8(dialog->GetTitle());
            dialog->EndModal(wxID_CANCEL);
            return;
        }
        static auto respond = Gtk<void (*)(void*, int)>("gtk_dialog_response");
        const bool taken = folder ? SetChooserFolder(dialog, path) : SetChooserFile(dialog, path);
        EXPECT_TRUE(taken) << "the chooser did not take " << Utf8(path);
        if (seen)
            seen(dialog);
        const int accept = -3;  // GTK_RESPONSE_ACCEPT
        respond(dialog->m_widget, accept);
    });
}

wxString ChooserFolder(wxDialog* chooser)
{
    static auto get = Gtk<char* (*)(void*)>("gtk_file_chooser_get_current_folder");
    static auto release = Gtk<void (*)(void*)>("g_free");
    wxString folder;
    PumpUntil([&] {
        char* name = chooser && chooser->m_widget ? get(chooser->m_widget) : nullptr;
        if (name) {
            folder = wxString::FromUTF8(name);
            release(name);
        }
        return !folder.empty();
    });
    return folder;
}

bool ChooserFilterShows(wxDialog* chooser, int filterIndex, const wxString& fileName)
{
    static auto list = Gtk<GSListNode* (*)(void*)>("gtk_file_chooser_list_filters");
    static auto freeList = Gtk<void (*)(GSListNode*)>("g_slist_free");
    static auto filter = Gtk<int (*)(void*, const FilterInfo*)>("gtk_file_filter_filter");
    GSListNode* filters = list(chooser->m_widget);
    GSListNode* node = filters;
    for (int i = 0; node && i < filterIndex; ++i)
        node = node->next;
    bool shown = false;
    if (node) {
        const wxScopedCharBuffer name = fileName.utf8_str();
        const int byName = 1 | 4;  // file name and display name
        const FilterInfo info{byName, name.data(), nullptr, name.data(), nullptr};
        shown = filter(node->data, &info) != 0;
    } else {
        ADD_FAILURE() << "the chooser has no filter " << filterIndex;
    }
    freeList(filters);
    return shown;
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
    // -noreset: a server that resets when its last client leaves drops a
    // client that connects meanwhile.
    const wxString serverArgs = wxT("-screen 0 ") + screen + wxT(" -noreset");
    const wxString filter = wxT("--gtest_filter=") + gtestFilter;
    const wxCharBuffer selfArg(self);
    const wxCharBuffer serverArg = serverArgs.utf8_str();
    const wxCharBuffer filterArg = filter.utf8_str();
    // xvfb-run takes the first display number from the one given up that has
    // no lock file, then starts the server there: two runs from the same
    // number at once would pick the same one, and the later would fail.  Test
    // programs run side by side, so each starts from a number of its own.
    const std::string first = std::to_string(1000 + getpid() % 20000);
    const char* argv[] = {"xvfb-run", "-a", "-n", first.c_str(), "-s", serverArg.data(), selfArg.data(),
                          filterArg.data(), nullptr};
    // Synchronous without events: nothing of this process runs meanwhile.
    return static_cast<int>(wxExecute(argv, wxEXEC_SYNC | wxEXEC_NOEVENTS));
}

} // namespace testutil
