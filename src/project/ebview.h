// The view of the project document: the main window shows the project, so the
// view only keeps the window's title in step with the document, through the
// project host.
#pragma once

#include <wx/docview.h>

class ebView : public wxView {
public:
    ebView() = default;

    void OnDraw(wxDC* dc) override;
    // Refreshes the main window's title; the hint is ignored.
    void OnUpdate(wxView* sender, wxObject* hint = nullptr) override;
    void OnChangeFilename() override;

    // The title the main window shows for the view's document.
    wxString MakeTitle() const;

private:
    void RefreshTitle();

    wxDECLARE_DYNAMIC_CLASS(ebView);
};
