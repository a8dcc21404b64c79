// The floor of the start-up benchmark: the least a program on this toolkit does
// before its main window is on screen (the toolkit started, one empty frame
// shown).  bench/startup.sh builds and times it beside the program.
#include <wx/app.h>
#include <wx/frame.h>

class MinimalApp : public wxApp {
public:
    bool OnInit() override
    {
        wxFrame* frame = new wxFrame(nullptr, wxID_ANY, wxT("Minimal wx frame"), wxDefaultPosition, wxSize(800, 600));
        frame->Show();
        SetTopWindow(frame);
        return true;
    }
};

wxIMPLEMENT_APP(MinimalApp);
