// The tool list of the toolbar customisation dialog: an HTML list with one row per
// item of a toolbar description (a check picture, the item's picture and its
// translated name; a rule for a separator). A click on the check picture switches
// the item on or off. Its pictures live in the toolkit's memory file system, whose
// handler the application installs at start-up.
#pragma once

#include <wx/htmllbox.h>

class wxToolBarCustomisationInfo;

class wxToolCheckListBox : public wxHtmlListBox {
    wxDECLARE_CLASS(wxToolCheckListBox);
    wxDECLARE_EVENT_TABLE();

public:
    // Without a border in style the sunken border is added.
    wxToolCheckListBox(wxWindow* parent, wxWindowID id = wxID_ANY,
                       const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                       long style = 0);
    ~wxToolCheckListBox() override;

    // Shows a description (not owned; null shows nothing), registering its pictures.
    void UseCustomisation(wxToolBarCustomisationInfo* info);
    wxToolBarCustomisationInfo* GetCustomisation() const { return m_info; }
    // One row per item of the description; every row redrawn.
    void UpdateList();

    // Registers every valid item picture as a PNG under the item's untranslated name
    // and sizes the picture column to the largest picture, at least 32 x 32.
    void AddMemoryBitmaps();
    void ClearMemoryBitmaps();

    int GetImageWidth() const { return m_imageWidth; }
    int GetImageHeight() const { return m_imageHeight; }

    // Clicks at most this far from the left edge hit the check picture.
    static const int CheckColumnWidth = 24;

    void OnLeftDown(wxMouseEvent& event);

protected:
    wxString OnGetItem(size_t n) const override;
    // A selected row looks like any other.
    wxColour GetSelectedTextColour(const wxColour& colour) const override;
    wxColour GetSelectedTextBgColour(const wxColour& colour) const override;

private:
    wxToolBarCustomisationInfo* m_info = nullptr;
    wxArrayString m_imageNames;
    int m_imageWidth = 0;
    int m_imageHeight = 0;
};
