// The main panel: layout, the book summary, the Log page, the drag of the
// compiled book and the routing of the viewer and editor pop-up menu.  The
// Files page's operations are in ebmainpanelfiles.cpp.
#include "app/ebmainpanel.h"

#include "app/ebapp.h"
#include "app/ebmainframe.h"
#include "app/ebpictures.h"
#include "foundation/quenlarkfileutilities.h"
#include "project/ebdocument.h"
#include "widgets/gvhelpers.h"
#include "widgets/pnwindowhelpers.h"
#include "widgets/pnwindowvariant.h"

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/dnd.h>
#include <wx/listbox.h>
#include <wx/notebook.h>
#include <wx/scrolwin.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>

wxIMPLEMENT_CLASS(ebStaticBitmap, wxStaticBitmap);

wxBEGIN_EVENT_TABLE(ebStaticBitmap, wxStaticBitmap)
    EVT_LEFT_DOWN(ebStaticBitmap::OnLeftDown)
wxEND_EVENT_TABLE()

wxIMPLEMENT_DYNAMIC_CLASS(ebMainPanel, wxPanel);

wxBEGIN_EVENT_TABLE(ebMainPanel, wxPanel)
    EVT_MENU_RANGE(ID_COMMAND_MENU_FIRST, ID_COMMAND_MENU_LAST, ebMainPanel::OnCommandMenu)
    EVT_LEFT_DOWN(ebMainPanel::OnLeftDown)
    EVT_LISTBOX(ID_FILES_LIST, ebMainPanel::OnFilesPageHtmlFilesSelected)
    EVT_BUTTON(ID_FILES_MOVE_UP, ebMainPanel::OnFilesPageHtmlFilesMoveUpClick)
    EVT_UPDATE_UI(ID_FILES_MOVE_UP, ebMainPanel::OnFilesPageHtmlFilesMoveUpUpdate)
    EVT_BUTTON(ID_FILES_MOVE_DOWN, ebMainPanel::OnFilesPageHtmlFilesMoveDownClick)
    EVT_UPDATE_UI(ID_FILES_MOVE_DOWN, ebMainPanel::OnFilesPageHtmlFilesMoveDownUpdate)
    EVT_BUTTON(ID_FILES_ADD, ebMainPanel::OnFilesPageHtmlFilesAddClick)
    EVT_UPDATE_UI(ID_FILES_ADD, ebMainPanel::OnFilesPageHtmlFilesAddUpdate)
    EVT_BUTTON(ID_FILES_DELETE, ebMainPanel::OnFilesPageHtmlFilesDeleteClick)
    EVT_UPDATE_UI(ID_FILES_DELETE, ebMainPanel::OnFilesPageHtmlFilesDeleteUpdate)
    EVT_BUTTON(ID_FILES_RELOAD_FROM_LIST, ebMainPanel::OnFilesPageHtmlFilesReloadClick)
    EVT_UPDATE_UI(ID_FILES_RELOAD_FROM_LIST, ebMainPanel::OnFilesPageHtmlFilesReloadUpdate)
    EVT_BUTTON(ID_FILES_VIEW, ebMainPanel::OnFilesPageHtmlFilesViewClick)
    EVT_UPDATE_UI(ID_FILES_VIEW, ebMainPanel::OnFilesPageHtmlFilesViewUpdate)
    EVT_BUTTON(ID_FILES_EDIT, ebMainPanel::OnFilesPageHtmlFilesEditClick)
    EVT_UPDATE_UI(ID_FILES_EDIT, ebMainPanel::OnFilesPageHtmlFilesEditUpdate)
    EVT_BUTTON(ID_FILES_IMPORT, ebMainPanel::OnFilesPageHtmlFilesImportClick)
    EVT_UPDATE_UI(ID_FILES_IMPORT, ebMainPanel::OnFilesPageHtmlFilesImportUpdate)
    EVT_TEXT(ID_FILES_TOC_TITLE, ebMainPanel::OnFilesPageTocTitleTextUpdated)
    EVT_UPDATE_UI(ID_FILES_TOC_TITLE, ebMainPanel::OnFilesPageTocTitleUpdate)
    EVT_UPDATE_UI(ID_FILES_FILE_NAME, ebMainPanel::OnFilesPageTocFilenameUpdate)
    EVT_COMBOBOX(ID_FILES_GUIDE_TYPE, ebMainPanel::OnFilesPageGuideTypeSelected)
    EVT_UPDATE_UI(ID_FILES_GUIDE_TYPE, ebMainPanel::OnFilesPageGuideTypeUpdate)
    EVT_SPINCTRL(ID_FILES_LEVEL, ebMainPanel::OnFilesPageLevelUpdated)
    EVT_TEXT(ID_FILES_LEVEL, ebMainPanel::OnFilesPageLevelTextUpdated)
    EVT_UPDATE_UI(ID_FILES_LEVEL, ebMainPanel::OnFilesPageLevelUpdate)
    EVT_CHECKBOX(ID_FILES_SHOW_IN_CONTENTS, ebMainPanel::OnFilesPageShowInTitlePageClick)
    EVT_UPDATE_UI(ID_FILES_SHOW_IN_CONTENTS, ebMainPanel::OnFilesPageShowInTitlePageUpdate)
    EVT_UPDATE_UI(ID_MAINPANEL_EDITOR, ebMainPanel::OnFilesTextctrlUpdate)
    EVT_BUTTON(ID_FILES_SAVE_FILE, ebMainPanel::OnFilesSaveFileClick)
    EVT_UPDATE_UI(ID_FILES_SAVE_FILE, ebMainPanel::OnFilesSaveFileUpdate)
    EVT_BUTTON(ID_FILES_RELOAD_FILE, ebMainPanel::OnFilesReloadClick)
    EVT_UPDATE_UI(ID_FILES_RELOAD_FILE, ebMainPanel::OnFilesReloadUpdate)
    EVT_BUTTON(ID_FILES_READ, ebMainPanel::OnFilesReadClick)
    EVT_UPDATE_UI(ID_FILES_READ, ebMainPanel::OnFilesReadUpdate)
wxEND_EVENT_TABLE()

namespace {

// The guide types of the EPUB guide section, "<none>" first.
const wxChar* const kGuideTypes[] = {
    wxT("<none>"), wxT("cover"), wxT("title-page"), wxT("toc"), wxT("index"), wxT("glossary"),
    wxT("acknowledgements"), wxT("bibliography"), wxT("colophon"), wxT("copyright-page"), wxT("dedication"),
    wxT("epigraph"), wxT("foreword"), wxT("loi"), wxT("lot"), wxT("notes"), wxT("preface"), wxT("text")};

} // namespace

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
    m_fileList = nullptr;
    m_tocTitleCtrl = nullptr;
    m_fileNameCtrl = nullptr;
    m_guideTypeCtrl = nullptr;
    m_levelCtrl = nullptr;
    m_showInContentsCtrl = nullptr;
    m_editorCtrl = nullptr;
    m_currentFile = -1;
    m_updating = false;
    m_missingFileNotice = false;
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
    m_filesPage = new wxScrolledWindow(m_notebook, ID_MAINPANEL_FILES_PAGE, wxDefaultPosition, wxDefaultSize,
                                       wxNO_BORDER | wxTAB_TRAVERSAL);
    m_filesPage->SetScrollRate(10, 10);
    pnKeepScrollbarsVisible(m_filesPage);
    wxBoxSizer* files = new wxBoxSizer(wxVERTICAL);
    m_filesPage->SetSizer(files);

    m_fileList = new wxListBox(m_filesPage, ID_FILES_LIST, wxDefaultPosition, wxSize(280, 80), 0, nullptr,
                               wxLB_SINGLE);
    files->Add(m_fileList, 1, wxGROW | wxALL, 5);

    wxBoxSizer* listButtons = new wxBoxSizer(wxHORIZONTAL);
    files->Add(listButtons, 0, wxGROW | wxLEFT | wxRIGHT, 5);
    const struct {
        int id;
        const wxChar* picture;
    } pictureButtons[] = {{ID_FILES_MOVE_UP, wxT("up16x16.png")},
                          {ID_FILES_MOVE_DOWN, wxT("down16x16.png")},
                          {0, nullptr},
                          {ID_FILES_ADD, wxT("addnote.png")},
                          {ID_FILES_DELETE, wxT("deletenote.png")},
                          {ID_FILES_RELOAD_FROM_LIST, wxT("reload16x16.png")}};
    int pictureButtonPadding = 0;
    for (const auto& button : pictureButtons) {
        if (!button.picture) {
            listButtons->AddStretchSpacer(1);
            continue;
        }
        const wxBitmap picture = GetBitmapResource(button.picture);
        wxBitmapButton* pictureButton = new wxBitmapButton(m_filesPage, button.id, picture);
        if (picture.IsOk())
            pictureButtonPadding = std::max(pictureButtonPadding, pictureButton->GetBestSize().x - picture.GetWidth());
        listButtons->Add(pictureButton, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 2);
    }
    listButtons->AddStretchSpacer(1);
    // Sized to fit their labels, which on GTK also strips the padding around
    // the text: they get back the picture buttons' padding, and their height.
    const struct {
        int id;
        wxString label;
    } textButtons[] = {{ID_FILES_VIEW, _("&View")}, {ID_FILES_EDIT, _("&Edit")}, {ID_FILES_IMPORT, _("Im&port")}};
    for (const auto& button : textButtons) {
        wxButton* textButton =
            new wxButton(m_filesPage, button.id, button.label, wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT);
        const wxSize fitted = textButton->GetBestSize();
        const int textWidth = textButton->GetTextExtent(textButton->GetLabelText()).x;
        textButton->SetMinSize(wxSize(std::max(fitted.x, textWidth + pictureButtonPadding), fitted.y));
        listButtons->Add(textButton, 0, wxGROW | wxLEFT, 4);
    }

    wxFlexGridSizer* form = new wxFlexGridSizer(0, 2, 4, 5);
    form->AddGrowableCol(1);
    files->Add(form, 0, wxGROW | wxALL, 5);
    auto addLabel = [this, form](const wxString& text) {
        form->Add(new wxStaticText(m_filesPage, wxID_STATIC, text), 0, wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL);
    };
    addLabel(_("&Title:"));
    m_tocTitleCtrl = new wxTextCtrl(m_filesPage, ID_FILES_TOC_TITLE, wxEmptyString, wxDefaultPosition,
                                    wxSize(200, -1));
    form->Add(m_tocTitleCtrl, 1, wxGROW | wxALIGN_CENTER_VERTICAL);
    addLabel(_("Fi&le:"));
    m_fileNameCtrl = new wxTextCtrl(m_filesPage, ID_FILES_FILE_NAME, wxEmptyString, wxDefaultPosition,
                                    wxSize(200, -1), wxTE_READONLY);
    form->Add(m_fileNameCtrl, 1, wxGROW | wxALIGN_CENTER_VERTICAL);
    addLabel(_("&Guide type:"));
    m_guideTypeCtrl = new wxComboBox(m_filesPage, ID_FILES_GUIDE_TYPE, wxEmptyString, wxDefaultPosition,
                                     wxDefaultSize, 0, nullptr, wxCB_DROPDOWN);
    form->Add(m_guideTypeCtrl, 1, wxGROW | wxALIGN_CENTER_VERTICAL);
    addLabel(_("&Level:"));
    // The level and, beside it to save height, the show-in-contents flag.
    wxBoxSizer* levelRow = new wxBoxSizer(wxHORIZONTAL);
    form->Add(levelRow, 0, wxGROW | wxALIGN_CENTER_VERTICAL);
    m_levelCtrl = new wxSpinCtrl(m_filesPage, ID_FILES_LEVEL, wxT("1"), wxDefaultPosition, wxDefaultSize,
                                 wxSP_ARROW_KEYS, 1, 100, 1);
    levelRow->Add(m_levelCtrl, 0, wxALIGN_CENTER_VERTICAL);
    m_showInContentsCtrl = new wxCheckBox(m_filesPage, ID_FILES_SHOW_IN_CONTENTS, _("&Show in contents"));
    m_showInContentsCtrl->SetValue(false);
    levelRow->Add(m_showInContentsCtrl, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 15);

    m_editorCtrl = new wxTextCtrl(m_filesPage, ID_MAINPANEL_EDITOR, wxEmptyString, wxDefaultPosition,
                                  wxSize(-1, 120), wxTE_MULTILINE);
    files->Add(m_editorCtrl, 1, wxGROW | wxLEFT | wxRIGHT, 5);
    // Focus events stay with the control: they never reach the panel's table.
    m_editorCtrl->Bind(wxEVT_SET_FOCUS, &ebMainPanel::OnEditorSetFocus, this);
    m_editorCtrl->Bind(wxEVT_KILL_FOCUS, &ebMainPanel::OnEditorKillFocus, this);

    wxBoxSizer* editorButtons = new wxBoxSizer(wxHORIZONTAL);
    files->Add(editorButtons, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    editorButtons->Add(new wxButton(m_filesPage, ID_FILES_SAVE_FILE, _("&Save")), 0, wxLEFT | wxRIGHT, 3);
    editorButtons->Add(new wxButton(m_filesPage, ID_FILES_RELOAD_FILE, _("&Reload")), 0, wxLEFT | wxRIGHT, 3);
    editorButtons->Add(new wxButton(m_filesPage, ID_FILES_READ, _("Rea&d")), 0, wxLEFT | wxRIGHT, 3);

    m_notebook->AddPage(m_filesPage, _("Files"));
    for (const wxChar* guideType : kGuideTypes)
        m_guideTypeCtrl->Append(guideType);

    const struct {
        int id;
        const char* help;
    } helpTexts[] = {
        {ID_FILES_LIST, wxTRANSLATE("Lists the content files that are not generated.")},
        {ID_FILES_MOVE_UP, wxTRANSLATE("Moves the selected item up.")},
        {ID_FILES_MOVE_DOWN, wxTRANSLATE("Moves the selected item down.")},
        {ID_FILES_ADD, wxTRANSLATE("Click to add HTML or plain text files.")},
        {ID_FILES_DELETE, wxTRANSLATE("Click to delete the reference to the selected file (not the actual file).")},
        {ID_FILES_RELOAD_FROM_LIST, wxTRANSLATE("Click to reload the selected file from disk.")},
        {ID_FILES_VIEW, wxTRANSLATE("Click to view the selected file.")},
        {ID_FILES_EDIT, wxTRANSLATE("Click to edit the selected file.")},
        {ID_FILES_IMPORT, wxTRANSLATE("Click to import text files and convert to HTML immediately.")},
        {ID_FILES_TOC_TITLE, wxTRANSLATE("The section title.")},
        {ID_FILES_FILE_NAME, wxTRANSLATE("The section file name.")},
        {ID_FILES_GUIDE_TYPE, wxTRANSLATE("Select <none> or a guide type to add to the epub guide section.")},
        {ID_FILES_LEVEL, wxTRANSLATE("The depth of this item in the table of contents.")},
        {ID_FILES_SHOW_IN_CONTENTS, wxTRANSLATE("Check to show in the generated table of contents.")},
        {ID_FILES_SAVE_FILE, wxTRANSLATE("Save the current file.")},
        {ID_FILES_RELOAD_FILE, wxTRANSLATE("Reload the file from disk.")},
        {ID_FILES_READ, wxTRANSLATE("Read from the cursor or selected text, using eSpeak.")},
    };
    for (const auto& row : helpTexts) {
        wxWindow* control = m_filesPage->FindWindow(row.id);
        if (!control)
            continue;
        const wxString text = wxGetTranslation(row.help);
        control->SetHelpText(text);
        if (ShowToolTips())
            control->SetToolTip(text);
    }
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

wxBitmap ebMainPanel::GetBitmapResource(const wxString& name)
{
    static const wxChar* const kButtonPictures[] = {wxT("up16x16.png"), wxT("down16x16.png"), wxT("addnote.png"),
                                                    wxT("deletenote.png"), wxT("reload16x16.png")};
    for (const wxChar* picture : kButtonPictures) {
        if (name == picture)
            return ebGetPicture(name.BeforeLast(wxT('.')));
    }
    return wxNullBitmap;
}

wxIcon ebMainPanel::GetIconResource(const wxString&)
{
    return wxNullIcon;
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
    // The book's own words: an ampersand in them is not a mnemonic.
    m_titleLabel->SetLabelText(title);
    m_authorLabel->SetLabelText(author);
    m_publisherLabel->SetLabelText(publisher);
    m_coverBitmap->SetBitmap(thumbnail);
    m_coverBitmap->InvalidateBestSize();
    m_summaryPanel->Layout();
    Layout();
    Refresh();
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
