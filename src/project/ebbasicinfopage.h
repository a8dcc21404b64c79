// The Basics page of the Project Properties dialog: the sixteen metadata
// elements as text fields bound to the first value of each element of the
// dialog's working copy, with details buttons that open the element editor.
#pragma once

#include <wx/dynarray.h>
#include <wx/panel.h>

#include <vector>

class ebDocument;
class ebElement;

enum {
    ID_BASICS_TITLE = 10002,
    ID_BASICS_LANGUAGE = 10003,
    ID_BASICS_IDENTIFIER = 10004,
    ID_BASICS_AUTHOR = 10005,
    ID_BASICS_DATE = 10006,
    ID_BASICS_CONTRIBUTORS = 10007,
    ID_BASICS_PUBLISHER = 10008,
    ID_BASICS_SUBJECT = 10009,
    ID_BASICS_URL = 10010,
    ID_BASICS_DESCRIPTION = 10011,
    ID_BASICS_RIGHTS = 10012,
    ID_BASICS_COVERAGE = 10013,
    ID_BASICS_TYPE = 10014,
    ID_BASICS_FORMAT = 10015,
    ID_BASICS_SOURCE = 10016,
    ID_BASICS_RELATION = 10017,
    ID_BASICS_DATE_DETAILS = 10037,
    ID_BASICS_TITLE_DETAILS = 10038,
    ID_BASICS_LANGUAGE_DETAILS = 10039,
    ID_BASICS_IDENTIFIER_DETAILS = 10040,
    ID_BASICS_CONTRIBUTORS_DETAILS = 10041,
    ID_BASICS_PUBLISHER_DETAILS = 10042,
    ID_BASICS_SUBJECT_DETAILS = 10043,
    ID_BASICS_DESCRIPTION_DETAILS = 10044,
    ID_BASICS_RIGHTS_DETAILS = 10045,
    ID_BASICS_COVERAGE_DETAILS = 10046,
    ID_BASICS_TYPE_DETAILS = 10047,
    ID_BASICS_FORMAT_DETAILS = 10053,
    ID_BASICS_SOURCE_DETAILS = 10054,
    ID_BASICS_AUTHOR_DETAILS = 10061,
    ID_BASICS_RELATION_DETAILS = 10062
};

class ebBasicInfoPage : public wxPanel {
    wxDECLARE_DYNAMIC_CLASS(ebBasicInfoPage);
    wxDECLARE_EVENT_TABLE();

public:
    ebBasicInfoPage() { Init(); }
    ebBasicInfoPage(wxWindow* parent, wxWindowID id = wxID_ANY,
                    const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                    long style = wxTAB_TRAVERSAL);

    bool Create(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);
    void Init() {}
    void CreateControls();

    void AddButtonMapping(int ctrlId, int buttonId, ebElement* element);
    // The field id or element stored for a details button; -1 or null for
    // an id that is not in the table.
    int GetElementCtrlForDetailsButton(int buttonId) const;
    ebElement* GetElementForDetailsButton(int buttonId) const;

    // The working copy of the enclosing Project Properties dialog, or null.
    ebDocument* GetDocument() const;

    // Opens the element editor on the button's element, with the text typed
    // so far as its first value; on OK the element is replaced by the edited
    // one and the field shows its first value.
    void OnBasicsDetailsClick(wxCommandEvent& event);

    static bool ShowToolTips();

    wxArrayInt m_elementCtrlIds;
    wxArrayInt m_detailsButtonIds;
    std::vector<ebElement*> m_detailsElements;
};
