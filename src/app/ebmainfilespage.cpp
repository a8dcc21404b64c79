// The main panel's Files page: the content-file list with the selected
// entry's contents fields, and the chapter editor beneath them.
#include "app/ebmainfilespage.h"

#include "app/ebapp.h"
#include "app/ebmainframe.h"
#include "app/ebmainpanel.h"
#include "app/ebpictures.h"
#include "epub/ebepubgenerator.h"
#include "epub/ebhtmlscan.h"
#include "foundation/pntextutilities.h"
#include "foundation/quenlarkfileutilities.h"
#include "project/ebdocument.h"
#include "widgets/gvhelpers.h"
#include "widgets/pnexcerptfield.h"
#include "widgets/pnwindowhelpers.h"

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/file.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/listbox.h>
#include <wx/log.h>
#include <wx/msgdlg.h>
#include <wx/scrolwin.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/valgen.h>

#include <algorithm>
#include <memory>
#include <set>

// Lets the user order, add, import, remove and edit the content files of the open project, with
// list line i standing for entry i of the document's file array. ShowHtmlFile is the hub: it
// commits the fields, saves modified chapter text, then ties the fields and the editor to another
// entry, whose index is kept in m_currentFile (-1 for none). The fields' validators are given
// pointers into the array, so code here that adds, removes or swaps entries first calls
// ShowHtmlFile(-1, false) and afterwards shows an entry again. While m_updating is set, the change
// handlers ignore events that the page causes itself.
wxIMPLEMENT_DYNAMIC_CLASS(ebMainFilesPage, wxScrolledWindow);

// The level and the guide type can each be picked or typed, so each has two change events. The
// file name has only an enabling handler, since its field is read-only.
wxBEGIN_EVENT_TABLE(ebMainFilesPage, wxScrolledWindow)
    EVT_LISTBOX(ID_FILES_LIST, ebMainFilesPage::OnFilesPageHtmlFilesSelected)
    EVT_BUTTON(ID_FILES_MOVE_UP, ebMainFilesPage::OnFilesPageHtmlFilesMoveUpClick)
    EVT_UPDATE_UI(ID_FILES_MOVE_UP, ebMainFilesPage::OnFilesPageHtmlFilesMoveUpUpdate)
    EVT_BUTTON(ID_FILES_MOVE_DOWN, ebMainFilesPage::OnFilesPageHtmlFilesMoveDownClick)
    EVT_UPDATE_UI(ID_FILES_MOVE_DOWN, ebMainFilesPage::OnFilesPageHtmlFilesMoveDownUpdate)
    EVT_BUTTON(ID_FILES_ADD, ebMainFilesPage::OnFilesPageHtmlFilesAddClick)
    EVT_UPDATE_UI(ID_FILES_ADD, ebMainFilesPage::OnFilesPageHtmlFilesAddUpdate)
    EVT_BUTTON(ID_FILES_DELETE, ebMainFilesPage::OnFilesPageHtmlFilesDeleteClick)
    EVT_UPDATE_UI(ID_FILES_DELETE, ebMainFilesPage::OnFilesPageHtmlFilesDeleteUpdate)
    EVT_BUTTON(ID_FILES_RELOAD_FROM_LIST, ebMainFilesPage::OnFilesPageHtmlFilesReloadClick)
    EVT_UPDATE_UI(ID_FILES_RELOAD_FROM_LIST, ebMainFilesPage::OnFilesPageHtmlFilesReloadUpdate)
    EVT_BUTTON(ID_FILES_VIEW, ebMainFilesPage::OnFilesPageHtmlFilesViewClick)
    EVT_UPDATE_UI(ID_FILES_VIEW, ebMainFilesPage::OnFilesPageHtmlFilesViewUpdate)
    EVT_BUTTON(ID_FILES_EDIT, ebMainFilesPage::OnFilesPageHtmlFilesEditClick)
    EVT_UPDATE_UI(ID_FILES_EDIT, ebMainFilesPage::OnFilesPageHtmlFilesEditUpdate)
    EVT_BUTTON(ID_FILES_IMPORT, ebMainFilesPage::OnFilesPageHtmlFilesImportClick)
    EVT_UPDATE_UI(ID_FILES_IMPORT, ebMainFilesPage::OnFilesPageHtmlFilesImportUpdate)
    EVT_TEXT(ID_FILES_TOC_TITLE, ebMainFilesPage::OnFilesPageTocTitleTextUpdated)
    EVT_UPDATE_UI(ID_FILES_TOC_TITLE, ebMainFilesPage::OnFilesPageTocTitleUpdate)
    EVT_UPDATE_UI(ID_FILES_FILE_NAME, ebMainFilesPage::OnFilesPageTocFilenameUpdate)
    EVT_COMBOBOX(ID_FILES_GUIDE_TYPE, ebMainFilesPage::OnFilesPageGuideTypeSelected)
    EVT_TEXT(ID_FILES_GUIDE_TYPE, ebMainFilesPage::OnFilesPageGuideTypeTextUpdated)
    EVT_UPDATE_UI(ID_FILES_GUIDE_TYPE, ebMainFilesPage::OnFilesPageGuideTypeUpdate)
    EVT_SPINCTRL(ID_FILES_LEVEL, ebMainFilesPage::OnFilesPageLevelUpdated)
    EVT_TEXT(ID_FILES_LEVEL, ebMainFilesPage::OnFilesPageLevelTextUpdated)
    EVT_UPDATE_UI(ID_FILES_LEVEL, ebMainFilesPage::OnFilesPageLevelUpdate)
    EVT_CHECKBOX(ID_FILES_SHOW_IN_CONTENTS, ebMainFilesPage::OnFilesPageShowInTitlePageClick)
    EVT_UPDATE_UI(ID_FILES_SHOW_IN_CONTENTS, ebMainFilesPage::OnFilesPageShowInTitlePageUpdate)
wxEND_EVENT_TABLE()

namespace {

// The guide types of the EPUB guide section, "<none>" first.
const wxChar* const kGuideTypes[] = {
    wxT("<none>"), wxT("cover"), wxT("title-page"), wxT("toc"), wxT("index"), wxT("glossary"),
    wxT("acknowledgements"), wxT("bibliography"), wxT("colophon"), wxT("copyright-page"), wxT("dedication"),
    wxT("epigraph"), wxT("foreword"), wxT("loi"), wxT("lot"), wxT("notes"), wxT("preface"), wxT("text")};

// Sets the flag for the life of the object.
class UpdatingGuard {
public:
    // Keeps the earlier value rather than assuming false, so guards can nest: ShowHtmlFile sets
    // the flag, BindFields sets it again, and when the inner guard ends the flag goes back to
    // true, not false, for the rest of ShowHtmlFile.
    explicit UpdatingGuard(bool& flag) : m_flag(flag), m_previous(flag) { m_flag = true; }
    ~UpdatingGuard() { m_flag = m_previous; }

private:
    // Held by reference, so the flag must outlive the guard.
    bool& m_flag;
    bool m_previous;
};

const wxChar kHtmlFileType[] = wxT("HTML files");
const wxChar kTextFileType[] = wxT("Text files");

// A converter for the project's import encoding; UTF-8 for an empty name.
std::unique_ptr<wxMBConv> MakeConverter(const wxString& encoding)
{
    // The name is compared without regard to case, so "utf-8" also takes the built-in converter.
    if (encoding.empty() || encoding.CmpNoCase(wxT("UTF-8")) == 0)
        return std::unique_ptr<wxMBConv>(new wxMBConvUTF8);
    return std::unique_ptr<wxMBConv>(new wxCSConv(encoding));
}

// The file of the book that an entry stands for: its XHTML page (for a text
// file the page made from it), any other file itself.  Two entries with one
// book file are one chapter listed twice.
wxString BookFileOf(const ebHtmlFile& entry, const ebFileLocations& locations)
{
    // The path is normalised so that results can be compared as plain strings, which is how the
    // sets built by ListedBookFiles find a file that is listed already.
    const bool page = entry.IsHtmlFile() || entry.IsTextFile();
    return QuenlarkFileUtilities::NormalisePath(page ? entry.GetAbsoluteHtmlFile(locations)
                                                     : entry.GetAbsoluteFile(locations));
}

// Entries that share a book file collapse into one element. AddFiles and ImportFiles keep
// inserting into their copy as they go, so a file that comes twice in one selection is noticed
// too.
std::set<wxString> ListedBookFiles(const ebFileLocations& locations)
{
    std::set<wxString> listed;
    for (size_t i = 0; i < locations.m_htmlFiles.GetCount(); ++i)
        listed.insert(BookFileOf(locations.m_htmlFiles[i], locations));
    return listed;
}

// "Chapter N" for the entry that will take position count + 1.
wxString DefaultTitle(size_t count)
{
    // The count takes in entries of every kind, not only chapters: with 3 entries listed the next
    // untitled one becomes "Chapter 4". The cast is needed because %d takes an int, not a size_t.
    return wxString::Format(_("Chapter %d"), static_cast<int>(count + 1));
}

} // namespace

// ---------------------------------------------------------------------------
// Construction and layout

ebMainFilesPage::ebMainFilesPage()
{
    // Two-step creation: the control pointers stay null until Create has run, so no method that
    // touches the controls may be called before it.
    Init();
}

ebMainFilesPage::ebMainFilesPage(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                                 long style)
{
    Init();
    Create(parent, id, pos, size, style);
}

void ebMainFilesPage::Init()
{
    m_fileList = nullptr;
    m_tocTitleCtrl = nullptr;
    m_fileNameCtrl = nullptr;
    m_guideTypeCtrl = nullptr;
    m_levelCtrl = nullptr;
    m_showInContentsCtrl = nullptr;
    // -1 means that no entry is bound to the fields and the editor; UnbindHtmlFile returns to this
    // state.
    m_currentFile = -1;
    m_updating = false;
}

bool ebMainFilesPage::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
{
    // The window itself must exist before CreateControls, which makes its children with this page
    // as their parent.
    wxScrolledWindow::Create(parent, id, pos, size, style);
    CreateControls();
    return true;
}

// Builds the page from top to bottom in one vertical sizer: the list, its buttons, the form of
// fields, then the chapter editor. The help texts are attached last, because they find their
// controls by id.
void ebMainFilesPage::CreateControls()
{
    SetScrollRate(10, 10);
    pnKeepScrollbarsVisible(this);
    wxBoxSizer* files = new wxBoxSizer(wxVERTICAL);
    SetSizer(files);

    m_fileList = new wxListBox(this, ID_FILES_LIST, wxDefaultPosition, wxSize(280, 80), 0, nullptr,
                               wxLB_SINGLE);
    files->Add(m_fileList, 1, wxGROW | wxALL, 5);

    wxBoxSizer* listButtons = new wxBoxSizer(wxHORIZONTAL);
    files->Add(listButtons, 0, wxGROW | wxLEFT | wxRIGHT, 5);
    // The row without a picture stands for a stretch spacer, which sets the two move buttons apart
    // from those that add, delete and reload.
    const struct {
        int id;
        const wxChar* picture;
    } pictureButtons[] = {{ID_FILES_MOVE_UP, wxT("up16x16.png")},
                          {ID_FILES_MOVE_DOWN, wxT("down16x16.png")},
                          {0, nullptr},
                          {ID_FILES_ADD, wxT("addnote.png")},
                          {ID_FILES_DELETE, wxT("deletenote.png")},
                          {ID_FILES_RELOAD_FROM_LIST, wxT("reload16x16.png")}};
    // Becomes the widest margin that a picture button leaves around its picture: a button 34
    // pixels wide with a 16-pixel picture gives 18. A picture that could not be had is left out,
    // as it has no width to subtract.
    int pictureButtonPadding = 0;
    for (const auto& button : pictureButtons) {
        if (!button.picture) {
            listButtons->AddStretchSpacer(1);
            continue;
        }
        const wxBitmap picture = GetBitmapResource(button.picture);
        wxBitmapButton* pictureButton = new wxBitmapButton(this, button.id, picture);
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
            new wxButton(this, button.id, button.label, wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT);
        const wxSize fitted = textButton->GetBestSize();
        // GetLabelText drops the mnemonic marker, so "&View" is measured as "View".
        const int textWidth = textButton->GetTextExtent(textButton->GetLabelText()).x;
        // With a text 30 pixels wide and a padding of 18 the button is at least 48 wide, or its
        // own best width where that is larger. The height comes from wxGROW, which stretches the
        // button to the height of the row.
        textButton->SetMinSize(wxSize(std::max(fitted.x, textWidth + pictureButtonPadding), fitted.y));
        listButtons->Add(textButton, 0, wxGROW | wxLEFT, 4);
    }

    wxFlexGridSizer* form = new wxFlexGridSizer(0, 2, 4, 5);
    form->AddGrowableCol(1);
    files->Add(form, 0, wxGROW | wxALL, 5);
    // The grid fills its two columns in the order of adding, so each label must be added just
    // before its control. Creating it just before the control also lets the label's mnemonic lead
    // to that control.
    auto addLabel = [this, form](const wxString& text) {
        form->Add(new wxStaticText(this, wxID_STATIC, text), 0, wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL);
    };
    addLabel(_("&Title:"));
    m_tocTitleCtrl = new wxTextCtrl(this, ID_FILES_TOC_TITLE, wxEmptyString, wxDefaultPosition,
                                    wxSize(200, -1));
    form->Add(m_tocTitleCtrl, 1, wxGROW | wxALIGN_CENTER_VERTICAL);
    addLabel(_("Fi&le:"));
    // Since the user cannot type here, the field still holds the location that was last bound,
    // which RebindHtmlFile compares with the entry's present one.
    m_fileNameCtrl = new wxTextCtrl(this, ID_FILES_FILE_NAME, wxEmptyString, wxDefaultPosition,
                                    wxSize(200, -1), wxTE_READONLY);
    form->Add(m_fileNameCtrl, 1, wxGROW | wxALIGN_CENTER_VERTICAL);
    addLabel(_("&Guide type:"));
    // Without wxCB_READONLY the user may type a guide type that is not in the list, which is why
    // typed text has a handler of its own.
    m_guideTypeCtrl = new wxComboBox(this, ID_FILES_GUIDE_TYPE, wxEmptyString, wxDefaultPosition,
                                     wxDefaultSize, 0, nullptr, wxCB_DROPDOWN);
    form->Add(m_guideTypeCtrl, 1, wxGROW | wxALIGN_CENTER_VERTICAL);
    addLabel(_("&Level:"));
    // The level and, beside it to save height, the show-in-contents flag.
    wxBoxSizer* levelRow = new wxBoxSizer(wxHORIZONTAL);
    form->Add(levelRow, 0, wxGROW | wxALIGN_CENTER_VERTICAL);
    // The control keeps levels within 1 to 100 and starts at 1, the value UnbindHtmlFile also goes
    // back to.
    m_levelCtrl = new wxSpinCtrl(this, ID_FILES_LEVEL, wxT("1"), wxDefaultPosition, wxDefaultSize,
                                 wxSP_ARROW_KEYS, 1, 100, 1);
    levelRow->Add(m_levelCtrl, 0, wxALIGN_CENTER_VERTICAL);
    m_showInContentsCtrl = new wxCheckBox(this, ID_FILES_SHOW_IN_CONTENTS, _("&Show in contents"));
    m_showInContentsCtrl->SetValue(false);
    levelRow->Add(m_showInContentsCtrl, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 15);

    // The editor is given the page's own vertical sizer, so it must be made after the form to
    // stand beneath it.
    m_chapterEditor = std::make_unique<ebChapterEditor>(this, files, *this);

    for (const wxChar* guideType : kGuideTypes)
        m_guideTypeCtrl->Append(guideType);

    // wxTRANSLATE only marks these texts for the translation catalogue; the lookup is made by
    // wxGetTranslation in the loop below.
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
    };
    for (const auto& row : helpTexts) {
        wxWindow* control = FindWindow(row.id);
        if (!control)
            continue;
        const wxString text = wxGetTranslation(row.help);
        control->SetHelpText(text);
        if (ShowToolTips())
            control->SetToolTip(text);
    }

    // The toolkit lays a scrolled window out on a size change before it works
    // out the new scrolling area, so the first layout would squeeze the
    // controls into a page smaller than they need (the editor to a few
    // pixels, narrower than its own scroll bar): the area is the whole page
    // from the start.
    FitInside();
}

bool ebMainFilesPage::ShowToolTips()
{
    return gvToolTipsShown();
}

// Only the names listed here are looked up, and without their extension: "up16x16.png" asks for
// "up16x16". Another name yields the null bitmap, so a new picture button needs its name both here
// and in the table in CreateControls.
wxBitmap ebMainFilesPage::GetBitmapResource(const wxString& name)
{
    static const wxChar* const kButtonPictures[] = {wxT("up16x16.png"), wxT("down16x16.png"), wxT("addnote.png"),
                                                    wxT("deletenote.png"), wxT("reload16x16.png")};
    for (const wxChar* picture : kButtonPictures) {
        if (name == picture)
            return ebGetPicture(name.BeforeLast(wxT('.')));
    }
    return wxNullBitmap;
}

// ---------------------------------------------------------------------------
// What the main window asks through the main panel

ebDocument* ebMainFilesPage::GetDocument() const
{
    // Null when there is no main frame or it has no current document; the page's methods treat
    // both cases as having no project.
    ebMainFrame* frame = GetMainFrame();
    return frame ? frame->GetCurrentDocument() : nullptr;
}

// Writes the fields into their entry and the editor's text to its file. Gives false only when
// there is modified text that could not be saved.
bool ebMainFilesPage::CommitEdits()
{
    TransferDataFromWindow();
    // The save is tried only for unsaved text, because SaveCurrentTextFile also gives false when
    // no entry is shown, which would look like a failure here.
    return !HasUnsavedText() || SaveCurrentTextFile();
}

void ebMainFilesPage::ClearProject()
{
    // The save must come before the unbinding, which clears the editor and sets m_currentFile to
    // -1, and while the document can still be reached, since the file's path is worked out from
    // its entry.
    SaveCurrentTextFile();
    // The project is going: its entries are let go whatever the save gave.
    UnbindHtmlFile();
    m_fileList->Clear();
}

void ebMainFilesPage::RefreshProject()
{
    // Rebinding comes first because it sets m_currentFile to -1 when the entry is gone, and
    // PopulateHtmlFiles selects the line that m_currentFile names.
    RebindHtmlFile();
    PopulateHtmlFiles();
}

void ebMainFilesPage::SetEditorFont(const wxFont& font)
{
    m_chapterEditor->SetEditorFont(font);
}

// Goes by the entry bound to the editor, while GetChosenChapter goes by the selected line. Both
// leave the argument untouched when they give false.
bool ebMainFilesPage::GetEditedChapter(wxString& file) const
{
    const ebHtmlFile* entry = GetEntry(m_currentFile);
    if (!entry)
        return false;
    // The document needs no check of its own: GetEntry gives an entry only when there is one.
    file = GetDocument()->m_fileLocations.GetAbsoluteLocation(entry->m_location);
    return true;
}

bool ebMainFilesPage::GetChosenChapter(wxString& file) const
{
    const ebHtmlFile* entry = GetEntry(m_fileList->GetSelection());
    if (!entry)
        return false;
    file = entry->GetAbsoluteFile(GetDocument()->m_fileLocations);
    return true;
}

// ---------------------------------------------------------------------------
// The content-file list

void ebMainFilesPage::PopulateHtmlFiles()
{
    UpdatingGuard guard(m_updating);
    // Cleared before the document is looked for, so that without a document the list ends up empty
    // instead of keeping old lines.
    m_fileList->Clear();
    ebDocument* doc = GetDocument();
    if (!doc)
        return;
    const ebHtmlFileArray& entries = doc->m_fileLocations.m_htmlFiles;
    for (size_t i = 0; i < entries.GetCount(); ++i)
        m_fileList->Append(MakeEntryLine(entries[i]));
    // The entry the fields and the editor show keeps its line selected, so
    // that they stay enabled.
    if (m_currentFile >= 0 && static_cast<size_t>(m_currentFile) < m_fileList->GetCount())
        m_fileList->SetSelection(m_currentFile);
}

// The title is cut before the indent is added, so a deep level does not use up the length allowed
// to the title.
wxString ebMainFilesPage::MakeLine(const wxString& title, int level)
{
    // A line shows no more of a title than a list is wide.
    return ebEpubGenerator::IndentString(pnExcerpt(title, pnSHOWN_LINE_LENGTH), level, 4);
}

// For the title "text/Intro." the slash is at 4, so the start is 5; the length of 11 loses its
// final dot and the end becomes 10; the line shows "Intro".
wxString ebMainFilesPage::MakeEntryLine(const ebHtmlFile& entry)
{
    // A title shows its part after the last "/", without a dot at the very
    // end; no more of it is copied than a line shows.
    const wxString& title = entry.m_tocTitle;
    const size_t slash = title.rfind(wxT('/'));
    const size_t start = slash == wxString::npos ? 0 : slash + 1;
    // The test against the start keeps an empty title, or one that ends in "/", from having a last
    // character looked at: there the start already equals the length and the line stays empty.
    size_t end = title.length();
    if (end > start && title[end - 1] == wxT('.'))
        --end;
    // One character more than a line shows is copied, so that pnExcerpt is still given too long a
    // text when the title is too long.
    return MakeLine(title.substr(start, std::min(end - start, pnSHOWN_LINE_LENGTH + 1)), entry.m_level);
}

// The one bounds check for list selections and stored indexes: wxNOT_FOUND, -1 and an index past
// the end all give null. The pointer leads into the document's array, so it must not be kept
// across a change to the number or order of entries.
ebHtmlFile* ebMainFilesPage::GetEntry(int index) const
{
    ebDocument* doc = GetDocument();
    if (!doc || index < 0 || static_cast<size_t>(index) >= doc->m_fileLocations.m_htmlFiles.GetCount())
        return nullptr;
    return &doc->m_fileLocations.m_htmlFiles[index];
}

// The controls that carry a validator while an entry is bound. BindFields uses the validator of
// each one without testing for null, so a control added here must also get its validator there,
// and its empty value in UnbindHtmlFile.
std::vector<wxWindow*> ebMainFilesPage::FieldControls() const
{
    return {m_guideTypeCtrl, m_tocTitleCtrl, m_showInContentsCtrl, m_levelCtrl, m_fileNameCtrl};
}

void ebMainFilesPage::CommitFields()
{
    for (wxWindow* control : FieldControls()) {
        // With no entry bound the controls have no validator, because setting wxDefaultValidator
        // leaves GetValidator null, and nothing is written. The document is not marked as modified
        // here; the change handlers do that.
        if (wxValidator* validator = control->GetValidator())
            validator->TransferFromWindow();
    }
}

// Moves the fields and the editor to the entry at index, or to none when there is no such entry,
// as with -1. Gives false only when the edited text could not be saved, and then the former entry
// stays bound, so callers must give up what they were about to do. With select false the list's
// selection is left alone.
bool ebMainFilesPage::ShowHtmlFile(int index, bool select)
{
    UpdatingGuard guard(m_updating);
    CommitFields();
    // Edits that could not be saved and that the user kept stop the move:
    // the editor must never show another file while holding them.
    if (HasUnsavedText() && !SaveTextFile(m_currentFile)) {
        // The user's click may already have moved the selection, so it goes back to the entry
        // still being edited. Only the upper bound is tested, since HasUnsavedText has made sure
        // that m_currentFile names an entry.
        if (m_currentFile < static_cast<int>(m_fileList->GetCount()))
            m_fileList->SetSelection(m_currentFile);
        return false;
    }

    ebHtmlFile* entry = GetEntry(index);
    if (!entry) {
        UnbindHtmlFile();
        if (select && index >= 0 && index < static_cast<int>(m_fileList->GetCount()))
            m_fileList->SetSelection(index);
        return true;
    }
    // An entry without a guide type gets the text of the combo box's first item, so that the field
    // shows a choice. The project does not count as modified by this.
    if (entry->m_guideType.empty())
        entry->m_guideType = wxT("<none>");
    // The former entry's fields were committed above; from here on the validators write to the new
    // one.
    BindFields(entry);
    m_currentFile = index;
    // The result is not used: an entry whose file cannot be loaded is still shown, so that its
    // fields can be edited.
    LoadTextFile(index);
    if (select)
        m_fileList->SetSelection(index);
    return true;
}

// Saves nothing itself; ShowHtmlFile and ClearProject save the text before they call it.
void ebMainFilesPage::UnbindHtmlFile()
{
    UpdatingGuard guard(m_updating);
    // The validators go first, so that the empty values set below can no longer be written into
    // the entry that was shown.
    for (wxWindow* control : FieldControls())
        control->SetValidator(wxDefaultValidator);
    // Emptied as the fields show texts, so that one left showing part of a
    // long text takes edits again.
    pnExcerptedField::Show(m_guideTypeCtrl, wxEmptyString);
    m_guideTypeCtrl->SetSelection(0);
    pnExcerptedField::Show(m_tocTitleCtrl, wxEmptyString);
    m_showInContentsCtrl->SetValue(true);
    m_levelCtrl->SetValue(1);
    pnExcerptedField::Show(m_fileNameCtrl, wxEmptyString);
    m_chapterEditor->Clear();
    m_currentFile = -1;
}

// The validators are given the addresses of the entry's members, so the entry must stay where it
// is until the fields are bound anew or unbound.
void ebMainFilesPage::BindFields(ebHtmlFile* entry)
{
    // Needed here as well as in ShowHtmlFile, because RebindHtmlFile calls this without a guard of
    // its own, and filling the fields would otherwise look like the user's typing.
    UpdatingGuard guard(m_updating);
    m_guideTypeCtrl->SetValidator(pnExcerptValidator(&entry->m_guideType));
    m_tocTitleCtrl->SetValidator(pnExcerptValidator(&entry->m_tocTitle));
    m_showInContentsCtrl->SetValidator(wxGenericValidator(&entry->m_showInToc));
    m_levelCtrl->SetValidator(wxGenericValidator(&entry->m_level));
    m_fileNameCtrl->SetValidator(pnExcerptValidator(&entry->m_location));
    for (wxWindow* control : FieldControls())
        control->GetValidator()->TransferToWindow();
}

// Brings the page up to date after the document's entries may have changed beneath it. The fields
// are not committed first: the project's values win over what the fields hold.
void ebMainFilesPage::RebindHtmlFile()
{
    if (m_currentFile == -1)
        return;
    ebHtmlFile* entry = GetEntry(m_currentFile);
    if (!entry) {
        UnbindHtmlFile();
        return;
    }
    // The fields show what the project holds now; the editor keeps unsaved
    // text only while the entry at this place still names the same file.
    const wxString shownLocation = pnExcerptedField::WholeText(m_fileNameCtrl);
    // Overwrites the file field, so the location it showed has to be read before this call.
    BindFields(entry);
    if (!m_chapterEditor->IsModified() || entry->m_location != shownLocation)
        LoadTextFile(m_currentFile);
}

// An empty result means that no title was found, and AddFiles then uses a numbered one. A text
// file comes out empty when titles are not taken from first lines. The flag is written only for
// files that are neither HTML nor text; otherwise it keeps the caller's value.
wxString ebMainFilesPage::FindEntryTitle(const wxString& path, const ebDocument& doc, bool& showInContents)
{
    wxString title;
    // A temporary entry, made only to ask what kind of file the path names.
    const ebHtmlFile file(path);
    if (file.IsHtmlFile()) {
        title = ebFindTitle(path);
    } else if (!file.IsTextFile()) {
        // A picture or other file: named by its file name, not in the contents.
        title = wxFileName(path).GetFullName();
        showInContents = false;
    } else if (doc.m_epubOptions.m_titleFromFirstLine) {
        std::unique_ptr<wxMBConv> conv = MakeConverter(doc.m_epubOptions.m_importEncoding);
        // Keeps log messages of a failed read or conversion from the user, as a missing title is
        // made up for by the caller.
        wxLogNull quiet;
        if (!ebEpubGenerator::GetTextFileTitle(path, title, *conv))
            title.clear();
    }
    return title;
}

// Appends an entry for each path the user agrees to and shows the last one. Gives false only
// without a document or when the edited text could not be saved first; skipped files do not count
// as a failure.
bool ebMainFilesPage::AddFiles(const wxArrayString& paths)
{
    ebDocument* doc = GetDocument();
    const int shown = m_currentFile;
    // Unbinds the fields before the array grows, since adding to it may move what the validators
    // point to.
    if (!doc || !ShowHtmlFile(-1, false))
        return false;
    ebFileLocations& locations = doc->m_fileLocations;
    const size_t before = locations.m_htmlFiles.GetCount();
    std::set<wxString> listed = ListedBookFiles(locations);
    for (const wxString& path : paths) {
        ebHtmlFile entry;
        entry.m_location = QuenlarkFileUtilities::MakeRelative(path, locations.m_projectFolder);
        const wxString bookFile = BookFileOf(entry, locations);
        if (listed.count(bookFile) && !AskToListAgain(entry.m_location, _("Add File")))
            continue;
        if (!wxFileExists(path)) {
            // Cancel ends the loop but keeps the entries added so far, No skips this one file, and
            // Yes creates it empty.
            const int answer = wxMessageBox(
                wxString::Format(_("%s does not exist. Do you wish to create it?"),
                                 pnPathExcerpt(wxFileName(path).GetFullName())),
                _("Add File"), wxYES_NO | wxCANCEL | wxICON_QUESTION, wxGetTopLevelParent(this));
            if (answer == wxCANCEL)
                break;
            if (answer == wxNO)
                continue;
            // A file that cannot be created still becomes an entry.
            wxLogNull quiet;
            wxFile created;
            // With false as its second argument, Create does not overwrite a file that has come
            // into being meanwhile.
            created.Create(path, false);
        }
        entry.m_tocTitle = FindEntryTitle(path, *doc, entry.m_showInToc);
        // The count grows with each entry added, so two untitled files added to 3 entries become
        // "Chapter 4" and "Chapter 5".
        if (entry.m_tocTitle.empty())
            entry.m_tocTitle = DefaultTitle(locations.m_htmlFiles.GetCount());
        locations.m_htmlFiles.Add(entry);
        listed.insert(bookFile);
    }
    // Every file skipped: the project and the page stay as they were.
    if (locations.m_htmlFiles.GetCount() == before) {
        // No entry was added, so the index remembered at the start still names the same entry,
        // which is bound and selected again.
        ShowHtmlFile(shown, true);
        return true;
    }
    doc->Modify(true);
    PopulateHtmlFiles();
    ShowHtmlFile(static_cast<int>(locations.m_htmlFiles.GetCount()) - 1, true);
    return true;
}

// Works in two passes: it first settles with the user which files to take, then converts them
// together and lists the resulting pages. Nothing has been converted or listed while questions are
// still being asked.
bool ebMainFilesPage::ImportFiles(const wxArrayString& paths)
{
    ebDocument* doc = GetDocument();
    const int shown = m_currentFile;
    if (!doc || !ShowHtmlFile(-1, false))
        return false;
    ebFileLocations& locations = doc->m_fileLocations;
    // A text file whose page is listed already is imported again only when
    // the user says so; otherwise it is neither converted nor listed.
    wxArrayString chosen;
    std::set<wxString> listed = ListedBookFiles(locations);
    for (const wxString& path : paths) {
        // The page is foretold from the text file's name, "notes.txt" giving "notes.html", so that
        // the question can come before the conversion.
        wxString page = path;
        QuenlarkFileUtilities::StripExtension(page);
        const ebHtmlFile entry(QuenlarkFileUtilities::MakeRelative(page + wxT(".html"), locations.m_projectFolder));
        const wxString bookFile = BookFileOf(entry, locations);
        // The user is asked only about files that exist; a missing one goes on to the conversion
        // without a question.
        if (wxFileExists(path) && listed.count(bookFile) && !AskToListAgain(entry.m_location, _("Import File")))
            continue;
        // Noted before the conversion, so that two chosen files that would make the same page,
        // such as "a.txt" and "a.text", lead to the question as well.
        listed.insert(bookFile);
        chosen.Add(path);
    }
    wxArrayString pages;
    // A failed conversion has shown its own message.
    if (!doc->ConvertTextFilesToHTML(chosen, pages))
        return false;
    // Every file skipped (or none there to convert): nothing changes.
    if (pages.IsEmpty()) {
        ShowHtmlFile(shown, true);
        return true;
    }
    // Entries are made from the pages the conversion reports, not from the chosen files, since the
    // two lists need not match.
    for (const wxString& page : pages) {
        ebHtmlFile entry;
        entry.m_location = QuenlarkFileUtilities::MakeRelative(page, locations.m_projectFolder);
        entry.m_tocTitle = ebFindTitle(page);
        if (entry.m_tocTitle.empty())
            entry.m_tocTitle = DefaultTitle(locations.m_htmlFiles.GetCount());
        locations.m_htmlFiles.Add(entry);
    }
    PopulateHtmlFiles();
    ShowHtmlFile(static_cast<int>(locations.m_htmlFiles.GetCount()) - 1, true);
    doc->Modify(true);
    return true;
}

// No is the default button, so pressing Enter does not list a chapter twice by accident.
bool ebMainFilesPage::AskToListAgain(const wxString& location, const wxString& caption)
{
    return wxMessageBox(wxString::Format(_("%s is already in the content list.\n\nDo you want to list it again?"),
                                         pnPathExcerpt(location)),
                        caption, wxYES_NO | wxNO_DEFAULT | wxICON_QUESTION, wxGetTopLevelParent(this)) == wxYES;
}

// ---------------------------------------------------------------------------
// The entries' files in the chapter editor

bool ebMainFilesPage::LoadTextFile(int index)
{
    const ebHtmlFile* entry = GetEntry(index);
    return entry && m_chapterEditor->LoadFile(GetDocument()->m_fileLocations.GetAbsoluteLocation(entry->m_location));
}

bool ebMainFilesPage::LoadCurrentTextFile()
{
    return m_currentFile != -1 && LoadTextFile(m_currentFile);
}

// Writes whatever the editor holds to the file of the entry at index, so the index must be that of
// the entry being edited; callers pass m_currentFile.
bool ebMainFilesPage::SaveTextFile(int index)
{
    const ebHtmlFile* entry = GetEntry(index);
    return entry && m_chapterEditor->SaveFile(GetDocument()->m_fileLocations.GetAbsoluteLocation(entry->m_location));
}

bool ebMainFilesPage::SaveCurrentTextFile()
{
    return m_currentFile != -1 && SaveTextFile(m_currentFile);
}

// Text counts as unsaved only when there is an entry to save it to.
bool ebMainFilesPage::HasUnsavedText() const
{
    return GetEntry(m_currentFile) && m_chapterEditor->IsModified();
}

bool ebMainFilesPage::HasSelectedEntry() const
{
    return GetDocument() && m_fileList->GetSelection() != wxNOT_FOUND;
}

// ---------------------------------------------------------------------------
// Enabled states

void ebMainFilesPage::OnFilesPageHtmlFilesMoveUpUpdate(wxUpdateUIEvent& event)
{
    // Testing for at least 1 rules out both the first line, which cannot go higher, and
    // wxNOT_FOUND, which is -1.
    event.Enable(GetDocument() && m_fileList->GetSelection() >= 1);
}

void ebMainFilesPage::OnFilesPageHtmlFilesMoveDownUpdate(wxUpdateUIEvent& event)
{
    const int selection = m_fileList->GetSelection();
    // The last line cannot go lower: of 3 lines, 0 and 1 can be moved down and 2 cannot.
    event.Enable(GetDocument() && selection != wxNOT_FOUND
                 && selection < static_cast<int>(m_fileList->GetCount()) - 1);
}

void ebMainFilesPage::OnFilesPageHtmlFilesAddUpdate(wxUpdateUIEvent& event)
{
    // Adding and importing need an open project but no selected line, so an empty list can be
    // filled.
    event.Enable(GetDocument() != nullptr);
}

void ebMainFilesPage::OnFilesPageHtmlFilesImportUpdate(wxUpdateUIEvent& event)
{
    event.Enable(GetDocument() != nullptr);
}

void ebMainFilesPage::OnFilesPageHtmlFilesDeleteUpdate(wxUpdateUIEvent& event)
{
    event.Enable(HasSelectedEntry());
}

void ebMainFilesPage::OnFilesPageHtmlFilesReloadUpdate(wxUpdateUIEvent& event)
{
    event.Enable(HasSelectedEntry());
}

void ebMainFilesPage::OnFilesPageHtmlFilesViewUpdate(wxUpdateUIEvent& event)
{
    event.Enable(HasSelectedEntry());
}

void ebMainFilesPage::OnFilesPageHtmlFilesEditUpdate(wxUpdateUIEvent& event)
{
    event.Enable(HasSelectedEntry());
}

void ebMainFilesPage::OnFilesPageTocTitleUpdate(wxUpdateUIEvent& event)
{
    // The fields follow the list's selection like the buttons: without a selected line they are
    // disabled, so nothing can be typed that no entry would receive.
    event.Enable(HasSelectedEntry());
}

void ebMainFilesPage::OnFilesPageTocFilenameUpdate(wxUpdateUIEvent& event)
{
    event.Enable(HasSelectedEntry());
}

void ebMainFilesPage::OnFilesPageGuideTypeUpdate(wxUpdateUIEvent& event)
{
    event.Enable(HasSelectedEntry());
}

void ebMainFilesPage::OnFilesPageLevelUpdate(wxUpdateUIEvent& event)
{
    event.Enable(HasSelectedEntry());
}

void ebMainFilesPage::OnFilesPageShowInTitlePageUpdate(wxUpdateUIEvent& event)
{
    event.Enable(HasSelectedEntry());
}

// ---------------------------------------------------------------------------
// The list's buttons

void ebMainFilesPage::OnFilesPageHtmlFilesSelected(wxCommandEvent&)
{
    // Selections that the page makes itself while it refills the list or moves between entries
    // must not start another move.
    if (m_updating)
        return;
    // The selection is already where the user put it, so ShowHtmlFile need not set it. If it
    // refuses the move, it puts the selection back itself.
    ShowHtmlFile(m_fileList->GetSelection(), false);
}

void ebMainFilesPage::OnFilesPageHtmlFilesAddClick(wxCommandEvent&)
{
    ebDocument* doc = GetDocument();
    if (!doc)
        return;
    // wxFD_FILE_MUST_EXIST is left out on purpose of the flow in AddFiles, which offers to create
    // a file whose typed name does not exist; the import dialog does ask for existing files.
    wxFileDialog dialog(wxGetTopLevelParent(this), _("Choose HTML, text or other files"),
                        pnChooserStart(doc->m_fileLocations.m_projectFolder, wxString()), wxEmptyString,
                        _("HTML files (*.html;*.htm;*.xml;*.xhtml)|*.html;*.htm;*.xml;*.xhtml|Text files "
                          "(*.txt)|*.txt|All files (*.*)|*.*"),
                        wxFD_OPEN | wxFD_MULTIPLE);
    if (dialog.ShowModal() != wxID_OK)
        return;
    wxArrayString paths;
    dialog.GetPaths(paths);
    AddFiles(paths);
}

void ebMainFilesPage::OnFilesPageHtmlFilesImportClick(wxCommandEvent&)
{
    ebDocument* doc = GetDocument();
    if (!doc)
        return;
    wxFileDialog dialog(wxGetTopLevelParent(this), _("Choose text files to import"),
                        pnChooserStart(doc->m_fileLocations.m_projectFolder, wxString()), wxEmptyString,
                        _("Text files (*.txt)|*.txt|All files (*.*)|*.*"),
                        wxFD_OPEN | wxFD_MULTIPLE | wxFD_FILE_MUST_EXIST);
    if (dialog.ShowModal() != wxID_OK)
        return;
    wxArrayString paths;
    dialog.GetPaths(paths);
    ImportFiles(paths);
}

void ebMainFilesPage::OnFilesPageHtmlFilesDeleteClick(wxCommandEvent&)
{
    ebDocument* doc = GetDocument();
    const int selection = m_fileList->GetSelection();
    ebHtmlFile* entry = GetEntry(selection);
    if (!doc || !entry)
        return;
    if (wxMessageBox(wxString::Format(_("Delete %s?\n\nThis operation does not delete the file from disk."),
                                      pnExcerpt(entry->m_tocTitle, pnSHOWN_LINE_LENGTH)),
                     _("Delete File"), wxYES_NO | wxICON_QUESTION, wxGetTopLevelParent(this))
        != wxYES)
        return;
    // Releases the validators from the entry about to be removed, and saves modified text to its
    // file, which stays on disk. If that save fails the entry is kept.
    if (!ShowHtmlFile(-1, false))
        return;
    ebHtmlFileArray& entries = doc->m_fileLocations.m_htmlFiles;
    // The index is still right, because neither the question nor the unbinding changes the order
    // of the entries.
    entries.RemoveAt(static_cast<size_t>(selection));
    PopulateHtmlFiles();
    if (!entries.IsEmpty())
        ShowHtmlFile(0, true);
    doc->Modify(true);
}

void ebMainFilesPage::OnFilesPageHtmlFilesMoveUpClick(wxCommandEvent&)
{
    MoveSelectedEntry(-1);
}

void ebMainFilesPage::OnFilesPageHtmlFilesMoveDownClick(wxCommandEvent&)
{
    MoveSelectedEntry(1);
}

// Swaps the selected entry with its neighbour; step is -1 for up and 1 for down.
void ebMainFilesPage::MoveSelectedEntry(int step)
{
    ebDocument* doc = GetDocument();
    const int selection = m_fileList->GetSelection();
    const int target = selection + step;
    // GetEntry refuses a target beyond either end, such as -1 from the first line. ShowHtmlFile
    // comes last in the test, so that an impossible move does not unbind the entry shown.
    if (!doc || !GetEntry(selection) || !GetEntry(target) || !ShowHtmlFile(-1, false))
        return;
    ebHtmlFileArray& entries = doc->m_fileLocations.m_htmlFiles;
    // The entries swap their contents and keep their places in the array. Validators still bound
    // would now point at the other entry's values, which is why the fields were released first.
    const ebHtmlFile moving(entries[selection]);
    entries[selection] = entries[target];
    entries[target] = moving;
    // Only the two lines change, each shown as a refilled list shows it,
    // and the list keeps its place.  The moved line is selected first, while
    // the list's lines are all laid out: the list then scrolls only as far as
    // the line needs to stay in view.  A list changed since it was last
    // drawn scrolls later, and would bring a line it has to scroll to to the
    // top: it is told where to stand.
    const int top = m_fileList->GetTopItem();
    const int perPage = m_fileList->GetCountPerPage();
    ShowHtmlFile(target, true);
    if (top != wxNOT_FOUND && perPage > 0 && m_fileList->GetTopItem() == top) {
        if (target < top)
            m_fileList->SetFirstItem(target);
        else if (target >= top + perPage)
            m_fileList->SetFirstItem(target - perPage + 1);
    }
    {
        // Rewriting the selected line may make the list report a selection, which must not lead
        // back into ShowHtmlFile.
        UpdatingGuard guard(m_updating);
        m_fileList->SetString(static_cast<unsigned>(selection), MakeEntryLine(entries[selection]));
        m_fileList->SetString(static_cast<unsigned>(target), MakeEntryLine(entries[target]));
    }
    doc->Modify(true);
}

void ebMainFilesPage::OnFilesPageHtmlFilesViewClick(wxCommandEvent&)
{
    LaunchSelectedEntry(false);
}

void ebMainFilesPage::OnFilesPageHtmlFilesEditClick(wxCommandEvent&)
{
    LaunchSelectedEntry(true);
}

// Goes by the selected line. A file that is not on disk starts nothing and gives no message.
void ebMainFilesPage::LaunchSelectedEntry(bool edit)
{
    ebDocument* doc = GetDocument();
    const ebHtmlFile* entry = GetEntry(m_fileList->GetSelection());
    if (!doc || !entry)
        return;
    const wxString path = doc->m_fileLocations.GetAbsoluteLocation(entry->m_location);
    if (!wxFileExists(path))
        return;
    // Any entry that is not HTML, a picture included, is launched under the text type.
    const wxString type = entry->IsHtmlFile() ? kHtmlFileType : kTextFileType;
    // Where several commands apply, their pop-up menu opens over the main
    // panel, which routes the menu's commands.
    for (wxWindow* window = GetParent(); window; window = window->GetParent()) {
        // Climbs through the parent windows, because the page need not be a direct child of the
        // main panel.
        if (ebMainPanel* panel = wxDynamicCast(window, ebMainPanel)) {
            panel->LaunchFile(path, type, edit, wxEDITOR_LOOKUP_BY_NAME);
            return;
        }
    }
    // Reached only when no window above is a main panel; the application's command manager then
    // launches the file with this page as the window.
    wxGetApp().m_editorCommandManager.LaunchFile(this, path, type, edit, wxEDITOR_LOOKUP_BY_NAME);
}

void ebMainFilesPage::OnFilesPageHtmlFilesReloadClick(wxCommandEvent&)
{
    const ebHtmlFile* entry = GetEntry(m_fileList->GetSelection());
    if (!entry)
        return;
    if (m_chapterEditor->IsModified()
        && wxMessageBox(wxString::Format(
                            _("This file has been modified within Pimbrel. Reload %s and overwrite local edits?"),
                            pnPathExcerpt(entry->m_location)),
                        _("Reload File"), wxYES_NO | wxICON_QUESTION, wxGetTopLevelParent(this))
               != wxYES)
        return;
    // Reached only when there are no edits or the user has agreed to lose them, so the file can be
    // read anew into the editor.
    m_chapterEditor->DiscardEdits();
    LoadCurrentTextFile();
}

// ---------------------------------------------------------------------------
// The fields

void ebMainFilesPage::OnFilesPageTocTitleTextUpdated(wxCommandEvent&)
{
    const int selection = m_fileList->GetSelection();
    ebDocument* doc = GetDocument();
    if (m_updating || selection == wxNOT_FOUND || !doc)
        return;
    ebHtmlFile* entry = GetEntry(m_currentFile);
    // The validator is null when no entry is bound, and then there is nowhere to put the title.
    wxValidator* validator = m_tocTitleCtrl->GetValidator();
    if (!entry || !validator)
        return;
    // A field that refused a paste and put its selection back says so with a
    // change that changes nothing: the project is modified only by a change.
    const wxString before = entry->m_tocTitle;
    // Commits the title at each change instead of waiting for the move to another entry, so that
    // the list line and the modified state keep up with the typing.
    validator->TransferFromWindow();
    if (entry->m_tocTitle == before)
        return;
    {
        UpdatingGuard guard(m_updating);
        // The level is read from its control, because a changed level reaches the entry only when
        // the fields are next committed.
        m_fileList->SetString(static_cast<unsigned int>(selection),
                              MakeLine(entry->m_tocTitle, m_levelCtrl->GetValue()));
    }
    doc->Modify(true);
}

void ebMainFilesPage::OnFilesPageLevelUpdated(wxSpinEvent&)
{
    const int selection = m_fileList->GetSelection();
    ebDocument* doc = GetDocument();
    const ebHtmlFile* entry = GetEntry(selection);
    if (m_updating || !doc || !entry)
        return;
    {
        UpdatingGuard guard(m_updating);
        // The new level is shown in the line's indent at once, but the entry's own m_level is not
        // written here; CommitFields or CommitEdits does that later through the validator.
        m_fileList->SetString(static_cast<unsigned int>(selection),
                              MakeLine(entry->m_tocTitle, m_levelCtrl->GetValue()));
    }
    doc->Modify(true);
}

void ebMainFilesPage::OnFilesPageLevelTextUpdated(wxCommandEvent&)
{
    // An empty event will do, since the handler never looks at its argument; a typed level is thus
    // treated just like one set with the arrows.
    wxSpinEvent event;
    OnFilesPageLevelUpdated(event);
}

void ebMainFilesPage::OnFilesPageGuideTypeSelected(wxCommandEvent&)
{
    ebDocument* doc = GetDocument();
    if (!doc || m_updating)
        return;
    // The pick ends a guide type shown in part, and is the entry's now.
    if (wxValidator* validator = m_guideTypeCtrl->GetValidator(); validator && GetEntry(m_currentFile))
        validator->TransferFromWindow();
    doc->Modify(true);
}

void ebMainFilesPage::OnFilesPageGuideTypeTextUpdated(wxCommandEvent&)
{
    // A guide type typed is committed as it comes, as a title is: else the
    // project would not know it changed, and closing would not ask to save it.
    ebDocument* doc = GetDocument();
    ebHtmlFile* entry = GetEntry(m_currentFile);
    wxValidator* validator = m_guideTypeCtrl->GetValidator();
    if (m_updating || !doc || !entry || !validator)
        return;
    // Compared with the value before the transfer, so that an event which leaves the guide type as
    // it was does not mark the project as modified.
    const wxString before = entry->m_guideType;
    validator->TransferFromWindow();
    if (entry->m_guideType != before)
        doc->Modify(true);
}

void ebMainFilesPage::OnFilesPageShowInTitlePageClick(wxCommandEvent&)
{
    // Only marks the project as modified. The tick itself stays in the check box until the fields
    // are committed.
    if (ebDocument* doc = GetDocument(); doc && !m_updating)
        doc->Modify(true);
}
