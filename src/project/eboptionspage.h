// The Options page of the Project Properties dialog: the generation options
// and the automatic-cover flag of the dialog's working copy, and the import
// encoding chosen from the encoding list.
#pragma once

#include <wx/panel.h>

class ebDocument;
class wxChoice;

enum {
    ID_OPTIONS_GENERATE_MOBIPOCKET = 10018,
    ID_OPTIONS_GENERATE_EPUB = 10024,
    ID_OPTIONS_FIRST_LINE_INDENT = 10025,
    ID_OPTIONS_GENERATE_COVER_PAGE = 10049,
    ID_OPTIONS_GENERATE_TOC = 10050,
    ID_OPTIONS_GENERATE_TITLE_PAGE = 10051,
    ID_OPTIONS_GENERATE_GUIDE = 10052,
    ID_OPTIONS_GENERATE_CSS = 10055,
    // Both indented cover check boxes carry this id.
    ID_OPTIONS_COVER_DETAIL = 10056,
    ID_OPTIONS_ALLOW_HTML = 10058,
    ID_OPTIONS_IMPORT_ENCODING = 10059,
    ID_OPTIONS_PARAGRAPH_SPACING = 10060
};

class ebOptionsPage : public wxPanel {
    wxDECLARE_DYNAMIC_CLASS(ebOptionsPage);
    wxDECLARE_EVENT_TABLE();

public:
    ebOptionsPage() { Init(); }
    ebOptionsPage(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                  const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL | wxNO_BORDER);

    bool Create(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL | wxNO_BORDER);
    void Init();
    void CreateControls();

    // The controls' values into the working copy, then the name of the chosen
    // encoding (the stored name kept while an unknown stored encoding is
    // still chosen).  Always true.
    bool TransferDataFromWindow() override;

    // The working copy of the enclosing Project Properties dialog, or null.
    ebDocument* GetDocument() const;

    static bool ShowToolTips();

    wxChoice* m_encodingChoice;
    int m_encodingIndex;
    // Position of the extra entry that stands for a stored encoding the list
    // does not know; -1 when the stored encoding is in the list.
    int m_unknownEncodingIndex;
};
