// A frame of the toolkit alone, with the kinds of bars the main window has (a
// menu bar, a toolbar with labels and a two-field status bar) and no size of
// its own: what the toolkit prints while it shows this frame is the
// toolkit's doing, not the program's.  It runs until it is killed.
#include <wx/app.h>
#include <wx/artprov.h>
#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/panel.h>
#include <wx/toolbar.h>

class BareToolkitFrameApp : public wxApp {
public:
    bool OnInit() override
    {
        auto* frame = new wxFrame(nullptr, wxID_ANY, wxT("Bare toolkit frame"));
        auto* menu = new wxMenu;
        menu->Append(wxID_NEW, wxT("&New...\tCtrl+N"));
        auto* menuBar = new wxMenuBar;
        menuBar->Append(menu, wxT("&File"));
        frame->SetMenuBar(menuBar);
        wxToolBar* toolbar = frame->CreateToolBar(wxNO_BORDER | wxTB_FLAT | wxTB_HORIZONTAL | wxTB_TEXT);
        toolbar->AddTool(wxID_NEW, wxT("New"), wxArtProvider::GetBitmap(wxART_NEW, wxART_TOOLBAR));
        toolbar->Realize();
        frame->CreateStatusBar(2);
        new wxPanel(frame);
        frame->Show();
        return true;
    }
};

wxIMPLEMENT_APP(BareToolkitFrameApp);
