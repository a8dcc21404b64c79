// The main panel: layout, the book summary, the Log page, the drag of the
// compiled book and the routing of the viewer and editor pop-up menu.  The
// Files page is its own class (ebmainfilespage.cpp).
#include "app/ebmainpanel.h"

#include "app/ebapp.h"
#include "app/ebmainframe.h"
#include "foundation/pntextutilities.h"
#include "foundation/quenlarkfileutilities.h"
#include "project/ebdocument.h"
#include "widgets/gvhelpers.h"
#include "widgets/pnwindowvariant.h"

#include <wx/dnd.h>
#include <wx/notebook.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

wxIMPLEMENT_CLASS(ebStaticBitmap, wxStaticBitmap);

wxBEGIN_EVENT_TABLE(ebStaticBitmap, wxStaticBitmap)
    EVT_LEFT_DOWN(ebStaticBitmap::OnLeftDown)
wxEND_EVENT_TABLE()

wxIMPLEMENT_DYNAMIC_CLASS(ebMainPanel, wxPanel);

wxBEGIN_EVENT_TABLE(ebMainPanel, wxPanel)
    EVT_MENU_RANGE(ID_COMMAND_MENU_FIRST, ID_COMMAND_MENU_LAST, ebMainPanel::OnCommandMenu)
    EVT_LEFT_DOWN(ebMainPanel::OnLeftDown)
wxEND_EVENT_TABLE()

// ---------------------------------------------------------------------------
// The cover thumbnail

ebStaticBitmap::ebStaticBitmap(wxWindow* parent, wxWindowID id, const wxBitmap& bitmap, const wxPoint& pos,
                               const wxSize& size, long style)
    : wxStaticBitmap(parent, id, bitmap, pos, size, style)
{
}

void ebStaticBitmap::OnLeftDown(wxMouseEvent& event)
{
    ebMainPanel* panel = wxDynamicCast(GetParent() ? GetParent()->GetParent() : nullptr, ebMainPanel);
    if (!panel || !panel->GetDocument()) {
        event.Skip();
        return;
    }
    panel->DragBook(GetParent());
}

// ---------------------------------------------------------------------------
// Construction and layout

ebMainPanel::ebMainPanel()
{
    Init();
}

ebMainPanel::ebMainPanel(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
{
    Init();
    Create(parent, id, pos, size, style);
}

ebMainPanel::~ebMainPanel() = default;

void ebMainPanel::Init()
{
    m_summaryPanel = nullptr;
    m_titleLabel = nullptr;
    m_authorLabel = nullptr;
    m_publisherLabel = nullptr;
    m_coverBitmap = nullptr;
    m_notebook = nullptr;
    m_logCtrl = nullptr;
    m_filesPage = nullptr;
}

bool ebMainPanel::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
{
    wxPanel::Create(parent, id, pos, size, style, wxT("panel"));
    CreateControls();
    if (GetSizer())
        GetSizer()->SetSizeHints(this);
    Centre();
    return true;
}

void ebMainPanel::CreateControls()
{
    pnApplyWindowVariant(this);
    wxBoxSizer* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);

    // The book summary on white.
    m_summaryPanel = new wxPanel(this, ID_MAINPANEL_SUMMARY, wxDefaultPosition, wxDefaultSize,
                                 wxSUNKEN_BORDER | wxTAB_TRAVERSAL);
    m_summaryPanel->SetBackgroundColour(wxColour(255, 255, 255));
    // The texts stay readable on white whatever colours the desktop theme uses.
    m_summaryPanel->SetForegroundColour(wxColour(0, 0, 0));
    top->Add(m_summaryPanel, 0, wxGROW | wxALL, 5);
    wxBoxSizer* summaryRow = new wxBoxSizer(wxHORIZONTAL);
    m_summaryPanel->SetSizer(summaryRow);
    wxBoxSizer* texts = new wxBoxSizer(wxVERTICAL);
    summaryRow->Add(texts, 1, wxGROW | wxALL, 5);
    // A long title or name is cut with an ellipsis rather than clipped, and
    // never makes the window wider.
    const long labelStyle = wxST_ELLIPSIZE_END | wxST_NO_AUTORESIZE;
    m_titleLabel = new wxStaticText(m_summaryPanel, wxID_STATIC, _("<no project>"), wxDefaultPosition,
                                    wxDefaultSize, labelStyle);
    m_titleLabel->SetFont(wxFont(16, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_BOLD));
    m_authorLabel = new wxStaticText(m_summaryPanel, wxID_STATIC, _("<no author>"), wxDefaultPosition,
                                     wxDefaultSize, labelStyle);
    m_publisherLabel = new wxStaticText(m_summaryPanel, wxID_STATIC, _("<no publisher>"), wxDefaultPosition,
                                        wxDefaultSize, labelStyle);
    for (wxStaticText* label : {m_titleLabel, m_authorLabel, m_publisherLabel})
        label->SetMinSize(wxSize(20, label->GetTextExtent(wxT("Mg")).y));
    texts->Add(m_titleLabel, 0, wxGROW | wxALL, 5);
    texts->Add(m_authorLabel, 0, wxGROW | wxLEFT | wxRIGHT | wxBOTTOM, 5);
    texts->Add(m_publisherLabel, 0, wxGROW | wxLEFT | wxRIGHT | wxBOTTOM, 5);
    texts->Add(5, 20, 0);
    summaryRow->Add(5, 5, 0);
    m_coverBitmap = new ebStaticBitmap(m_summaryPanel, wxID_STATIC, wxNullBitmap);
    summaryRow->Add(m_coverBitmap, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    summaryRow->Add(5, 5, 0);

    m_notebook = new wxNotebook(this, ID_MAINPANEL_NOTEBOOK);
    top->Add(m_notebook, 1, wxGROW | wxLEFT | wxRIGHT | wxBOTTOM, 5);

    // Page 0: the Log.
    wxPanel* logPage = new wxPanel(m_notebook, ID_MAINPANEL_LOG_PAGE, wxDefaultPosition, wxDefaultSize,
                                   wxNO_BORDER | wxTAB_TRAVERSAL);
    wxBoxSizer* logSizer = new wxBoxSizer(wxVERTICAL);
    logPage->SetSizer(logSizer);
    m_logCtrl = new wxTextCtrl(logPage, ID_MAINPANEL_LOG_TEXT, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                               wxTE_MULTILINE | wxTE_READONLY);
    logSizer->Add(m_logCtrl, 1, wxGROW | wxALL, 0);
    m_notebook->AddPage(logPage, _("Log"));

    // Page 1: the Files.
    m_filesPage = new ebMainFilesPage(m_notebook, ID_MAINPANEL_FILES_PAGE, wxDefaultPosition, wxDefaultSize,
                                      wxNO_BORDER | wxTAB_TRAVERSAL);
    m_notebook->AddPage(m_filesPage, _("Files"));
}

wxSize ebMainPanel::GetUnscrolledSize()
{
    // The Files page scrolls rather than asking for room, so the notebook's
    // own least size leaves it out: it is counted here at its whole size.
    const wxSize page = m_filesPage->GetSizer()->GetMinSize();
    const wxSize notebookMin = m_notebook->GetMinSize();
    m_notebook->SetMinSize(m_notebook->CalcSizeFromPage(page));
    const wxSize whole = GetSizer()->GetMinSize();
    m_notebook->SetMinSize(notebookMin);
    return whole;
}

bool ebMainPanel::ShowToolTips()
{
    return gvToolTipsShown();
}

// ---------------------------------------------------------------------------
// What the main window and the view use

ebDocument* ebMainPanel::GetDocument() const
{
    ebMainFrame* frame = GetMainFrame();
    return frame ? frame->GetCurrentDocument() : nullptr;
}

void ebMainPanel::ShowPage(int page)
{
    if (m_notebook && page >= 0 && page < static_cast<int>(m_notebook->GetPageCount()))
        m_notebook->SetSelection(page);
}

void ebMainPanel::AppendToLog(const wxString& text)
{
    // Appending never touches what is already there, whatever the user has
    // selected in the page.
    m_logCtrl->SetInsertionPointEnd();
    m_logCtrl->AppendText(text + wxT("\n"));
    m_logCtrl->ShowPosition(m_logCtrl->GetLastPosition());
}

bool ebMainPanel::LaunchFile(const wxString& file, const wxString& typeName, bool edit, int mode)
{
    return wxGetApp().m_editorCommandManager.LaunchFile(this, file, typeName, edit, mode);
}

void ebMainPanel::SetSummary(const wxString& title, const wxString& author, const wxString& publisher,
                             const wxBitmap& thumbnail)
{
    // The book's own words: an ampersand in them is not a mnemonic.  Only
    // as much as a line can show goes to the labels, which measure all they
    // are given (a title of megabytes would keep the window black for minutes).
    m_titleLabel->SetLabelText(pnExcerpt(title, pnSHOWN_LINE_LENGTH));
    m_authorLabel->SetLabelText(pnExcerpt(author, pnSHOWN_LINE_LENGTH));
    m_publisherLabel->SetLabelText(pnExcerpt(publisher, pnSHOWN_LINE_LENGTH));
    m_coverBitmap->SetBitmap(thumbnail);
    m_coverBitmap->InvalidateBestSize();
    m_summaryPanel->Layout();
    Layout();
    Refresh();
}

bool ebMainPanel::SaveEdits()
{
    return !m_filesPage || m_filesPage->CommitEdits();
}

void ebMainPanel::ClearFiles()
{
    if (m_filesPage)
        m_filesPage->ClearProject();
}

void ebMainPanel::RefreshFiles()
{
    if (m_filesPage)
        m_filesPage->RefreshProject();
}

void ebMainPanel::SetEditorFont(const wxFont& font)
{
    if (m_filesPage)
        m_filesPage->SetEditorFont(font);
}

void ebMainPanel::OnCommandMenu(wxCommandEvent& event)
{
    wxGetApp().m_editorCommandManager.DoMenuCommand(event);
}

// ---------------------------------------------------------------------------
// Dragging the compiled book

void ebMainPanel::OnLeftDown(wxMouseEvent& event)
{
    if (!GetDocument()) {
        event.Skip();
        return;
    }
    DragBook(this);
}

void ebMainPanel::DragBook(wxWindow* source)
{
    ebDocument* doc = GetDocument();
    if (!doc)
        return;
    const wxString book = ebGetBookToDrag(*doc);
    if (book.empty())
        return;
    wxFileDataObject data;
    data.AddFile(book);
    wxDropSource drag(data, source);
    drag.DoDragDrop(wxDrag_CopyOnly);
}

wxString ebGetBookToDrag(const ebDocument& doc)
{
    wxString book = doc.m_fileLocations.GetAbsoluteLocation(doc.m_fileLocations.m_destinationFile);
    wxString mobipocket = book;
    QuenlarkFileUtilities::EnsureExtension(mobipocket, wxT("mobi"));
    if (!mobipocket.empty() && doc.m_epubOptions.m_generateMobipocket && !doc.m_epubOptions.m_generateEpub
        && wxFileExists(mobipocket))
        book = mobipocket;
    if (book.empty() || !wxFileExists(book))
        return wxString();
    return book;
}
