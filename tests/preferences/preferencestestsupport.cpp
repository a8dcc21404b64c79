#include "preferencestestsupport.h"

#include "preferences/ebsettings.h"
#include "guitestutil.h"

#include <gtest/gtest.h>
#include <wx/datstrm.h>
#include <wx/fileconf.h>
#include <wx/mstream.h>
#include <wx/sstream.h>
#include <wx/textdlg.h>
#include <wx/timer.h>
#include <wx/window.h>

#include <wx/dirdlg.h>
#include <wx/filedlg.h>

#include <dlfcn.h>
#include <memory>

namespace preftest {

RecordingHost::RecordingHost() : m_previous(ebSetPreferencesHost(this)) {}

RecordingHost::~RecordingHost()
{
    ebSetPreferencesHost(m_previous);
}

RecordingHelp::RecordingHelp() : m_previous(wxUICustomization::Set(this)) {}

RecordingHelp::~RecordingHelp()
{
    wxUICustomization::Set(m_previous);
}

bool RecordingHelp::ShowHelp(int topic, wxWindow* parent)
{
    m_requests.emplace_back(topic, parent);
    return true;
}

std::string SettingsText(ebSettings& settings)
{
    wxMemoryInputStream empty("", 0);
    wxFileConfig config(empty, wxConvUTF8);
    settings.SaveConfig(config, gvPortableState());
    wxStringOutputStream out;
    config.Save(out, wxConvUTF8);
    return Utf8(out.GetString());
}

std::string CommandsBytes(wxEditorCommandManager& manager)
{
    wxMemoryOutputStream out;
    wxDataOutputStream data(out);
    manager.Save(out, data);
    std::string bytes(out.GetLength(), '\0');
    out.CopyTo(&bytes[0], bytes.size());
    return bytes;
}

void RunNext(ModalAnswerer& answers, const std::function<void(wxDialog*)>& action)
{
    answers.Then([action](wxDialog* dialog) {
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
        limit->StartOnce(10000);
        dialog->CallAfter([dialog, action] { action(dialog); });
        return int(wxID_NONE);
    });
}

void AnswerText(ModalAnswerer& answers, const wxString& text)
{
    answers.Then([text](wxDialog* dialog) {
        auto* entry = wxDynamicCast(dialog, wxTextEntryDialog);
        if (!entry) {
            ADD_FAILURE() << "expected a text-entry box, got " << Utf8(dialog->GetTitle());
            return int(wxID_CANCEL);
        }
        entry->SetValue(text);
        return text.empty() ? int(wxID_CANCEL) : int(wxID_OK);
    });
}

namespace {

// The GTK functions the chooser helpers call, found in the toolkit's GTK.
template <class F>
F Gtk(const char* name)
{
    void* symbol = dlsym(RTLD_DEFAULT, name);
    EXPECT_NE(nullptr, symbol) << name;
    return reinterpret_cast<F>(symbol);
}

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

} // namespace

void ChooseInChooser(ModalAnswerer& answers, const wxString& path, const std::function<void(wxDialog*)>& seen)
{
    RunNext(answers, [path, seen](wxDialog* dialog) {
        const bool folder = wxDynamicCast(dialog, wxDirDialog) != nullptr;
        if (!folder && !wxDynamicCast(dialog, wxFileDialog)) {
            ADD_FAILURE() << "expected a file or folder chooser, got " << Utf8(dialog->GetTitle());
            dialog->EndModal(wxID_CANCEL);
            return;
        }
        static auto setFile = Gtk<int (*)(void*, const char*)>("gtk_file_chooser_set_filename");
        static auto setFolder = Gtk<int (*)(void*, const char*)>("gtk_file_chooser_set_current_folder");
        static auto respond = Gtk<void (*)(void*, int)>("gtk_dialog_response");
        void* chooser = dialog->m_widget;
        (folder ? setFolder : setFile)(chooser, path.utf8_str());
        // The chooser reads the folder in the background.
        EXPECT_TRUE(testutil::PumpUntil([&] { return ChooserPath(chooser) == path; }))
            << "the chooser did not take " << Utf8(path);
        if (seen)
            seen(dialog);
        const int accept = -3;
        respond(chooser, accept);
    });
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

std::string Utf8(const wxString& text)
{
    return std::string(text.utf8_str());
}

} // namespace preftest
