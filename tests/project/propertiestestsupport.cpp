#include "propertiestestsupport.h"

#include "guitestutil.h"
#include "modalanswerer.h"
#include "project/ebdocument.h"
#include "project/ebview.h"
#include "project/projectpreferences.h"

#include <gtest/gtest.h>
#include <wx/dirdlg.h>
#include <wx/filedlg.h>
#include <wx/timer.h>

#include <dlfcn.h>

namespace proptest {

namespace {

// GTK is reached through the symbols the toolkit already loaded, so the tests
// need no GTK headers.
template <typename F>
F Gtk(const char* name)
{
    auto function = reinterpret_cast<F>(dlsym(RTLD_DEFAULT, name));
    if (!function)
        ADD_FAILURE() << "no " << name << " in the running toolkit";
    return function;
}

wxString ChooserPath(void* chooser)
{
    static auto get = Gtk<char* (*)(void*)>("gtk_file_chooser_get_filename");
    static auto release = Gtk<void (*)(void*)>("g_free");
    char* text = get(chooser);
    const wxString path = text ? wxString::FromUTF8(text) : wxString();
    if (text)
        release(text);
    return path;
}

struct GSListNode {
    void* data;
    GSListNode* next;
};

struct FilterInfo {
    int contains;
    const char* filename;
    const char* uri;
    const char* displayName;
    const char* mimeType;
};

} // namespace

OpenProject::OpenProject(const std::function<void(ebDocument&, const wxString&)>& fill)
{
    {
        ebDocument doc;
        doc.m_fileLocations.m_projectFolder = m_dir.Path();
        doc.m_fileLocations.m_destinationFile = wxT("book.epub");
        fill(doc, m_dir.Path());
        EXPECT_TRUE(doc.DoSaveDocument(ProjectFile(), false));
    }
    m_manager.reset(new wxDocManager);
    new wxDocTemplate(m_manager.get(), wxT("Pimbrel project"), wxT("*.ebkproj"), wxEmptyString, wxT("ebkproj"),
                      wxT("ebDocument"), wxT("ebView"), CLASSINFO(ebDocument), CLASSINFO(ebView));
    m_frame = new wxDocParentFrame(m_manager.get(), nullptr, wxID_ANY, wxT("Pimbrel"));
    m_doc = wxDynamicCast(m_manager->CreateDocument(ProjectFile(), wxDOC_SILENT), ebDocument);
    EXPECT_TRUE(m_doc) << "the project did not open";
}

OpenProject::~OpenProject()
{
    if (m_doc)
        m_doc->Modify(false);
    m_manager->CloseDocuments(true);
    m_frame->Destroy();
    testutil::Pump();
    m_manager.reset();
}

void OpenProject::RunProperties(const std::function<void(ProjectPreferences&)>& actions, ModalAnswerer& answers)
{
    ProjectPreferences* shown = nullptr;
    wxTimer limit;
    answers.Then([&](wxDialog* dialog) {
        shown = wxDynamicCast(dialog, ProjectPreferences);
        if (!shown) {
            ADD_FAILURE() << "expected the Project Properties dialog";
            return int(wxID_CANCEL);
        }
        limit.Bind(wxEVT_TIMER, [shown](wxTimerEvent&) {
            if (shown->IsModal()) {
                ADD_FAILURE() << "Project Properties was still open after the time limit";
                shown->EndModal(wxID_CANCEL);
            }
        });
        limit.StartOnce(10000);
        shown->CallAfter([shown, actions] { actions(*shown); });
        return int(wxID_NONE);
    });
    wxCommandEvent command(wxEVT_MENU, 2000);
    m_frame->GetEventHandler()->ProcessEvent(command);
    limit.Stop();
    EXPECT_TRUE(shown) << "Project Properties did not open";
}

void PickInChooser(ModalAnswerer& answers, const wxString& path, const std::function<void(wxDialog*)>& seen)
{
    answers.Then([path, seen](wxDialog* dialog) {
        const bool folder = wxDynamicCast(dialog, wxDirDialog) != nullptr;
        if (!folder && !wxDynamicCast(dialog, wxFileDialog)) {
            ADD_FAILURE() << "expected a file or folder chooser";
            return int(wxID_CANCEL);
        }
        dialog->CallAfter([dialog, path, folder, seen] {
            static auto setFile = Gtk<int (*)(void*, const char*)>("gtk_file_chooser_set_filename");
            static auto setFolder = Gtk<int (*)(void*, const char*)>("gtk_file_chooser_set_current_folder");
            static auto respond = Gtk<void (*)(void*, int)>("gtk_dialog_response");
            void* chooser = dialog->m_widget;
            (folder ? setFolder : setFile)(chooser, path.utf8_str());
            // The chooser reads its folder in the background.
            EXPECT_TRUE(testutil::PumpUntil([&] { return ChooserPath(chooser) == path; }))
                << "the chooser did not take " << path.utf8_str().data();
            if (seen)
                seen(dialog);
            const int accept = -3;
            respond(chooser, accept);
        });
        return int(wxID_NONE);
    });
}

bool FilterShows(wxDialog* chooser, int filterIndex, const wxString& fileName)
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

} // namespace proptest
