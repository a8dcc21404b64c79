// The new-project wizard driven page by page as the user would: the roads of
// the three import methods, the checks of the book details and locations,
// the e-book import, the folder scan with its options and encoding, the
// content and cover pages, help, Finish and Cancel.
#include "cover/cdcoverdesign.h"
#include "cover/cdcoverdesignerpanel.h"
#include "cover/cddesignerservices.h"
#include "cover/ebcoverdesigndialog.h"
#include "project/ebcontentwizardpage.h"
#include "project/ebcoverwizardpage.h"
#include "project/ebdoctemplate.h"
#include "project/ebdocument.h"
#include "project/ebimportchoicewizardpage.h"
#include "project/ebimportwizardpage.h"
#include "project/ebinitialwizardpage.h"
#include "project/eblocationswizardpage.h"
#include "project/ebnewprojectwizard.h"
#include "project/ebview.h"
#include "project/wxencodingenumerator.h"
#include "foundation/pntextutilities.h"
#include "foundation/quenlarkfileutilities.h"
#include "widgets/pnexcerptfield.h"

#include "guiactions.h"
#include "guitestutil.h"
#include "covertestutil.h"
#include "templatenotescheck.h"
#include "layoutchecks.h"
#include "jpegfixtures.h"
#include "modalanswerer.h"
#include "picturefixtures.h"
#include "recordbytes.h"
#include "recordingprojecthost.h"
#include "testutil.h"

#include "foundation/pnscopedinstall.h"
#include "widgets/pnmessagedialog.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/clipbrd.h>
#include <wx/combobox.h>
#include <wx/dirdlg.h>
#include <wx/docview.h>
#include <wx/dir.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/wfstream.h>
#include <wx/zipstrm.h>
#include <wx/image.h>
#include <wx/listbox.h>
#include <wx/radiobut.h>
#include <wx/scrolwin.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <sys/stat.h>

namespace {

using testutil::Utf8;

bool WritePicture(const wxString& path, int width, int height)
{
    wxImage image(width, height);
    image.SetRGB(wxRect(0, 0, width, height), 40, 90, 160);
    return image.SaveFile(path, wxBITMAP_TYPE_PNG);
}

// A small EPUB made by the program's own build: two chapters, a picture at
// the top of the book and the cover picture in a folder below it.
wxString MakeSmallEpub(const testutil::TempDir& dir, const wxString& name)
{
    const wxString source = dir.File(wxT("source"));
    wxMkdir(source);
    testutil::WriteBytes(source + wxT("/one.html"),
                         "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                         "<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.1//EN\" \"http://www.w3.org/TR/xhtml11/DTD/xhtml11.dtd\">\n"
                         "<html xmlns=\"http://www.w3.org/1999/xhtml\"><head><title>One</title></head>\n"
                         "<body><h1>One</h1><p>Text.</p></body></html>\n");
    testutil::WriteBytes(source + wxT("/two.txt"), "Two\n\nThe second chapter.\n");
    wxMkdir(source + wxT("/images"));
    WritePicture(source + wxT("/logo.png"), 20, 10);
    WritePicture(source + wxT("/images/cover.png"), 60, 80);

    RecordingProjectHost host;
    ebDocument doc(host.Host());
    ebFileLocations& loc = doc.m_fileLocations;
    loc.m_projectFolder = source;
    loc.m_workingFolder = wxT("build");
    loc.m_destinationFile = name;
    loc.m_coverImageFile = wxT("images/cover.png");
    loc.m_styleSheetFile = wxT("style.css");
    doc.m_epubOptions.m_generateStyleSheet = true;
    ebHtmlFile one(wxT("one.html"));
    one.m_tocTitle = wxT("One");
    ebHtmlFile two(wxT("two.txt"));
    two.m_tocTitle = wxT("Two");
    loc.m_htmlFiles.Add(one);
    loc.m_htmlFiles.Add(two);
    doc.m_basicInfo.SetTitle(wxT("Imported Book"));
    doc.m_basicInfo.SetAuthor(wxT("A. Writer"));
    doc.m_basicInfo.SetLanguage(wxT("en"));
    doc.m_basicInfo.SetId(wxT("urn:uuid:1b6c5d2e-2222-4a4a-8b8b-123456789abc"));
    wxString log;
    EXPECT_TRUE(doc.Build(log)) << Utf8(log);
    return source + wxT("/") + name;
}

// The fixture folder of the folder scan: pages with and without titles, a
// text file, pages in a subfolder and in the working folder, a style sheet
// and a picture.
void MakeScanFolder(const wxString& folder)
{
    const char* untitled = "<html><head></head><body><p>Text.</p></body></html>\n";
    wxMkdir(folder);
    for (const char* sub : {"sub", "build", "css", "img"})
        wxMkdir(folder + wxT("/") + sub);
    testutil::WriteBytes(folder + wxT("/Chapter10.html"), untitled);
    testutil::WriteBytes(folder + wxT("/Chapter2.html"), untitled);
    testutil::WriteBytes(folder + wxT("/titled.html"),
                         "<html><head><title>Tom &amp; Jerry</title></head><body><h1>Other</h1></body></html>\n");
    testutil::WriteBytes(folder + wxT("/heading.xhtml"), "<html><body><h2>Second heading</h2><p>x</p></body></html>\n");
    testutil::WriteBytes(folder + wxT("/notes.txt"), "Notes\n\nSome notes.\n");
    testutil::WriteBytes(folder + wxT("/sub/x.html"), untitled);
    testutil::WriteBytes(folder + wxT("/build/skip.html"), untitled);
    testutil::WriteBytes(folder + wxT("/css/main.css"), "p { margin: 0; }\n");
    WritePicture(folder + wxT("/img/c.png"), 30, 40);
}

// A new document with the wizard made for it, shown without its modal loop
// so that a test clicks through the pages; message boxes go to the answers.
struct Driver {
    explicit Driver(const wxString& importEncoding = wxT("UTF-8"))
    {
        doc.m_coverDesign.Copy(ebDocument::MakeDefaultCoverDesign());
        doc.m_epubOptions.m_importEncoding = importEncoding;
        wizard = new ebNewProjectWizard(&doc, nullptr);
        wizard->Show();
        wizard->ShowPage(First());
    }
    ~Driver()
    {
        wizard->Destroy();
        testutil::Pump(1);
    }

    wxWizardPage* First() const
    {
        for (wxWindow* child : wizard->GetChildren()) {
            if (auto* page = wxDynamicCast(child, wxWizardPage))
                return page;
        }
        return nullptr;
    }
    // The current page's short name ("Initial", "Locations", ...).
    std::string Page() const
    {
        wxString name = wizard->GetCurrentPage()->GetClassInfo()->GetClassName();
        name.Replace(wxT("WizardPage"), wxEmptyString);
        return Utf8(name.Mid(2));
    }
    void Next() { testutil::Click(wizard, wxID_FORWARD); }
    void Back() { testutil::Click(wizard, wxID_BACKWARD); }
    template <class T>
    T* Find(int id) const
    {
        T* window = wxDynamicCast(wizard->FindWindow(id), T);
        EXPECT_TRUE(window) << "no window " << id;
        return window;
    }
    void Type(int id, const wxString& text) { Find<wxTextCtrl>(id)->SetValue(text); }
    void Tick(int id, bool on) { Find<wxCheckBox>(id)->SetValue(on); }
    void Choose(int radio) { testutil::Click(wizard, radio); }

    void FillDetails(const wxString& title = wxT("Tom & Jerry <1>"))
    {
        Type(ID_INITIALPAGE_TITLE, title);
        Type(ID_INITIALPAGE_IDENTIFIER, wxT("urn:isbn:9780000000001"));
        Type(ID_INITIALPAGE_AUTHOR, wxT("O'Brien \"Bo\""));
    }
    // Details and locations filled in, then on to the import choice.
    void ToImportChoice(const wxString& folder, const wxString& name = wxT("book"))
    {
        FillDetails();
        Next();
        Type(ID_LOCATIONSPAGE_FILENAME, name);
        Type(ID_LOCATIONSPAGE_PROJECTFOLDER, folder);
        Next();
        EXPECT_EQ("ImportChoice", Page());
    }
    // From the first page to the import of an existing e-book, one Next
    // after the book is named.
    void ImportBook(const wxString& folder, const wxString& book)
    {
        ToImportChoice(folder);
        Choose(ID_IMPORTCHOICE_EXISTINGEBOOK);
        Type(ID_IMPORTCHOICE_EBOOKLOCATION, book);
        Next();
    }

    // The content files, relative to the folder, with their titles.
    std::vector<std::string> Content(const wxString& folder) const
    {
        std::vector<std::string> rows;
        const ebHtmlFileArray& files = doc.m_fileLocations.m_htmlFiles;
        for (size_t i = 0; i < files.GetCount(); ++i) {
            wxString location = files[i].m_location;
            location.Replace(folder + wxT("/"), wxEmptyString);
            rows.push_back(Utf8(location + wxT(" = ") + files[i].m_tocTitle));
        }
        return rows;
    }

    RecordingProjectHost host;
    ebDocument doc{host.Host()};
    ModalAnswerer answers;
    ebNewProjectWizard* wizard;
};

// A new document with the wizard made for it, run for real (Run) with the
// test's steps queued to run inside its modal loop.
struct ModalRun {
    ModalRun() : wizard(WithDefaultCover(doc), nullptr) { answers.PassThrough(); }

    static ebDocument* WithDefaultCover(ebDocument& document)
    {
        document.m_coverDesign.Copy(ebDocument::MakeDefaultCoverDesign());
        return &document;
    }

    RecordingProjectHost host;
    ebDocument doc{host.Host()};
    ebNewProjectWizard wizard;
    ModalAnswerer answers;
};

std::vector<std::string> Relative(const wxArrayString& paths, const wxString& folder)
{
    std::vector<std::string> rows;
    for (wxString path : paths) {
        path.Replace(folder + wxT("/"), wxEmptyString);
        rows.push_back(Utf8(path));
    }
    return rows;
}

bool Enabled(Driver& d, int id)
{
    wxWindow* window = d.wizard->FindWindow(id);
    window->UpdateWindowUI();
    return window->IsEnabled();
}

// The template browser of the designer services, choosing the path and
// folder given (refusing when the path is empty) and counting its calls.
struct TemplateChooser : cdDesignerServices {
    wxString path, folder;
    int calls = 0;
    wxString ChooseImage(wxWindow*, wxImageBrowserSettings&, const wxString&) override { return wxString(); }
    bool ChooseTemplate(wxWindow*, cdKeywordProvider* provider, wxString& shownFolder, wxString& selection) override
    {
        ++calls;
        EXPECT_NE(nullptr, provider);
        if (path.empty())
            return false;
        shownFolder = folder;
        selection = path;
        return true;
    }
};

} // namespace

TEST(NewProjectWizard, EachImportMethodFollowsItsRoadBothWays)
{
    testutil::TempDir dir;
    const wxString book = MakeSmallEpub(dir, wxT("small.epub"));
    struct Row {
        const char* method;
        int radio;
        std::vector<std::string> forward;
    };
    const Row rows[] = {
        {"existing files", ID_IMPORTCHOICE_EXISTINGFILES,
         {"Initial", "Locations", "ImportChoice", "Import", "Content", "Cover"}},
        {"e-book", ID_IMPORTCHOICE_EXISTINGEBOOK, {"Initial", "Locations", "ImportChoice", "Content", "Cover"}},
        {"from scratch", ID_IMPORTCHOICE_FROMSCRATCH, {"Initial", "Locations", "ImportChoice", "Cover"}},
    };
    int n = 0;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.method);
        const wxString folder = dir.File(wxString::Format(wxT("project%d"), ++n));
        Driver d;
        std::vector<std::string> pages{d.Page()};
        d.ToImportChoice(folder);
        pages.push_back("Locations");
        pages.push_back(d.Page());
        d.Choose(r.radio);
        d.Type(ID_IMPORTCHOICE_EBOOKLOCATION, book);
        while (d.Find<wxButton>(wxID_FORWARD)->GetLabel() != wxT("&Finish")) {
            const std::string before = d.Page();
            d.Next();
            ASSERT_NE(before, d.Page()) << "Next stayed on " << before;
            pages.push_back(d.Page());
        }
        EXPECT_EQ(r.forward, pages);

        // Back retraces the road; going back runs no page's forward work.
        const size_t files = d.doc.m_fileLocations.m_htmlFiles.GetCount();
        std::vector<std::string> back{d.Page()};
        while (d.Page() != "Initial") {
            d.Back();
            back.push_back(d.Page());
        }
        EXPECT_EQ(std::vector<std::string>(r.forward.rbegin(), r.forward.rend()), back);
        EXPECT_EQ(files, d.doc.m_fileLocations.m_htmlFiles.GetCount());
        // The details page shows the metadata as it is now (an imported
        // book's own after an import).
        EXPECT_EQ(Utf8(d.doc.m_basicInfo.m_title.GetDefaultValue()),
                  Utf8(d.Find<wxTextCtrl>(ID_INITIALPAGE_TITLE)->GetValue()));
        EXPECT_TRUE(d.answers.Messages().empty());
    }
}

namespace {

// The letter that Alt and a label's underlined letter ("&x") stands for,
// lower-cased; empty for a label without one ("&&" is a plain "&").
wxString MnemonicOf(const wxString& label)
{
    for (size_t i = 0; i + 1 < label.length(); ++i) {
        if (label[i] != wxT('&'))
            continue;
        if (label[i + 1] == wxT('&')) {
            ++i;
            continue;
        }
        return wxString(label[i + 1]).Lower();
    }
    return wxString();
}

void CollectMnemonics(wxWindow* window, std::map<wxString, std::vector<std::string>>& owners)
{
    for (wxWindow* child : window->GetChildren()) {
        if (!child->IsShownOnScreen())
            continue;
        // Disabled controls count too: the page enables them as the user
        // chooses (the e-book field and its Browse button).
        const wxString letter = MnemonicOf(child->GetLabel());
        if (!letter.empty())
            owners[letter].push_back(Utf8(child->GetLabel()));
        CollectMnemonics(child, owners);
    }
}

// "x: label | label" for each letter that more than one control of the
// current page, or one of them and a button of the wizard that works there,
// answer to.
std::vector<std::string> SharedMnemonics(wxWizard* wizard)
{
    std::map<wxString, std::vector<std::string>> owners;
    CollectMnemonics(wizard->GetCurrentPage(), owners);
    for (int id : {wxID_HELP, wxID_BACKWARD, wxID_FORWARD, wxID_CANCEL}) {
        wxWindow* button = wizard->FindWindow(id);
        if (!button || !button->IsShownOnScreen())
            continue;
        // A running wizard disables Back on the first page.
        if (id == wxID_BACKWARD && !wizard->HasPrevPage(wizard->GetCurrentPage()))
            continue;
        const wxString letter = MnemonicOf(button->GetLabel());
        if (!letter.empty())
            owners[letter].push_back(Utf8(button->GetLabel()));
    }
    std::vector<std::string> shared;
    for (const auto& owner : owners) {
        if (owner.second.size() < 2)
            continue;
        std::string line = Utf8(owner.first) + ":";
        for (const std::string& label : owner.second)
            line += " " + label + " |";
        shared.push_back(line);
    }
    return shared;
}

} // namespace

// Alt and a letter reach one control only: a label that shares its letter
// with another control or with Next, Back, Cancel or Help sends Alt+letter
// to whichever GTK picks, so the button never gets it.
TEST(NewProjectWizard, NoTwoControlsOfAPageShareTheirAltKey)
{
    testutil::TempDir dir;
    const std::vector<std::string> pages{"Initial", "Locations", "ImportChoice", "Import", "Content", "Cover"};
    Driver d;
    d.FillDetails();
    for (const std::string& page : pages) {
        ASSERT_EQ(page, d.Page());
        if (page == "Locations") {
            d.Type(ID_LOCATIONSPAGE_FILENAME, wxT("book"));
            d.Type(ID_LOCATIONSPAGE_PROJECTFOLDER, dir.File(wxT("p")));
        }
        testutil::Pump(2);
        EXPECT_EQ(std::vector<std::string>{}, SharedMnemonics(d.wizard)) << "on the page " << page;
        if (page != pages.back())
            d.Next();
    }
    EXPECT_TRUE(d.answers.Messages().empty());
}

// The key itself: Alt+N on the Locations page, pressed as the user does,
// is Next, not a move to the file name.
TEST(NewProjectWizard, AltNOnTheLocationsPageGoesToTheNextPage)
{
    testutil::TempDir dir;
    ModalRun run;
    ebNewProjectWizard& wizard = run.wizard;
    std::string after = "nothing";
    wxTheApp->CallAfter([&] {
        // Without a window manager the keyboard goes where the pointer is,
        // which the test before may have left anywhere.
        wizard.Raise();
        EXPECT_TRUE(testutil::PumpUntil([&wizard] { return wizard.IsActive(); })) << "the wizard never came up";
        const auto type = [&wizard](int id, const wxChar* text) {
            wxDynamicCast(wizard.FindWindow(id), wxTextCtrl)->SetValue(text);
        };
        type(ID_INITIALPAGE_TITLE, wxT("Title"));
        type(ID_INITIALPAGE_IDENTIFIER, wxT("urn:isbn:9780000000001"));
        type(ID_INITIALPAGE_AUTHOR, wxT("Author"));
        testutil::Click(&wizard, wxID_FORWARD);
        type(ID_LOCATIONSPAGE_FILENAME, wxT("book"));
        type(ID_LOCATIONSPAGE_PROJECTFOLDER, dir.File(wxT("p")));
        const auto pageName = [&wizard] { return Utf8(wizard.GetCurrentPage()->GetClassInfo()->GetClassName()); };
        const std::string before = pageName();
        wxUIActionSimulator keyboard;
        keyboard.Char('n', wxMOD_ALT);
        testutil::PumpUntil([&] { return pageName() != before; });
        after = pageName();
        testutil::Click(&wizard, wxID_CANCEL);
    });
    EXPECT_FALSE(wizard.Run());
    EXPECT_EQ("ebImportChoiceWizardPage", after);
}

TEST(NewProjectWizard, ChoosingAnotherMethodAfterGoingBackChangesTheRoadAtOnce)
{
    testutil::TempDir dir;
    MakeScanFolder(dir.File(wxT("p")));
    Driver d;
    d.ToImportChoice(dir.File(wxT("p")));
    d.Next();
    d.Next();
    ASSERT_EQ("Content", d.Page());
    ASSERT_FALSE(d.doc.m_fileLocations.m_htmlFiles.IsEmpty());
    d.Back();
    d.Back();
    ASSERT_EQ("ImportChoice", d.Page());
    EXPECT_FALSE(d.doc.m_fileLocations.m_htmlFiles.IsEmpty());

    d.Choose(ID_IMPORTCHOICE_FROMSCRATCH);
    d.Next();
    EXPECT_EQ("Cover", d.Page());
    EXPECT_TRUE(d.wizard->m_fromScratch);
    EXPECT_FALSE(d.wizard->m_importTextAndHtml);
    const ebFileLocations& loc = d.doc.m_fileLocations;
    EXPECT_TRUE(loc.m_htmlFiles.IsEmpty());
    EXPECT_EQ("", Utf8(loc.m_styleSheetFile));
    EXPECT_EQ("", Utf8(loc.m_coverImageFile));
    EXPECT_EQ("build", Utf8(loc.m_workingFolder));
    EXPECT_TRUE(d.wizard->m_imageFilesFound.IsEmpty());
    EXPECT_TRUE(d.wizard->m_cssFilesFound.IsEmpty());
}

TEST(NewProjectWizard, BookDetailsAndLocationsAreCheckedBeforeGoingOn)
{
    testutil::TempDir dir;
    const char* const details = "Please fill in mandatory fields.";
    struct Row {
        const char* name;
        const char* title;
        const char* id;
        const char* author;
        const char* file;
        const char* folder;   // "$" = a folder that does not exist yet
        bool epub;
        bool mobi;
        const char* message;  // null: passes
        const char* stopsOn;
    };
    const Row rows[] = {
        {"nothing filled in", "", "", "", "", "", true, false, details, "Initial"},
        {"no identifier", "Title", "", "Author", "", "", true, false, details, "Initial"},
        {"no author", "Title", "id", "", "", "", true, false, details, "Initial"},
        {"no title", "", "id", "Author", "", "", true, false, details, "Initial"},
        {"blanks count as filled in", " ", " ", " ", "b", "$", true, false, nullptr, "ImportChoice"},
        {"no file name", "T", "i", "A", "", "$", true, false, "Please specify a file name for your e-book.",
         "Locations"},
        {"no file name and no format", "T", "i", "A", "", "", false, false,
         "Please specify a file name for your e-book.", "Locations"},
        {"no folder", "T", "i", "A", "book", "", true, false, "Please specify a project folder.", "Locations"},
        {"no format", "T", "i", "A", "book", "$", false, false,
         "Please specify either Epub or MobiPocket generation, or both.", "Locations"},
        {"MobiPocket only", "T", "i", "A", "book", "$", false, true, nullptr, "ImportChoice"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        Driver d;
        if (r.message)
            d.answers.AnswerMessage(wxID_OK);
        d.Type(ID_INITIALPAGE_TITLE, wxString::FromUTF8(r.title));
        d.Type(ID_INITIALPAGE_IDENTIFIER, wxString::FromUTF8(r.id));
        d.Type(ID_INITIALPAGE_AUTHOR, wxString::FromUTF8(r.author));
        d.Next();
        if (d.Page() == "Locations") {
            wxString folder = wxString::FromUTF8(r.folder);
            folder.Replace(wxT("$"), dir.File(wxT("not/yet")));
            d.Type(ID_LOCATIONSPAGE_FILENAME, wxString::FromUTF8(r.file));
            d.Type(ID_LOCATIONSPAGE_PROJECTFOLDER, folder);
            d.Tick(ID_LOCATIONSPAGE_EPUB, r.epub);
            d.Tick(ID_LOCATIONSPAGE_MOBIPOCKET, r.mobi);
            d.Next();
        }
        EXPECT_EQ(r.stopsOn, d.Page());
        const std::vector<wxString>& messages = d.answers.Messages();
        ASSERT_EQ(r.message ? 1u : 0u, messages.size());
        if (r.message) {
            EXPECT_EQ(r.message, Utf8(messages[0]));
        }
        // What was typed is in the document, also when the page was kept.
        EXPECT_EQ(r.title, Utf8(d.doc.m_basicInfo.m_title.GetDefaultValue()));
        EXPECT_EQ(r.author, Utf8(d.doc.m_basicInfo.m_author.GetDefaultValue()));
    }
    EXPECT_FALSE(wxDirExists(dir.File(wxT("not"))));
}

TEST(NewProjectWizard, PagesShowTheNewDocumentAndKeepWhatWasTypedOnTheWayBack)
{
    Driver d;
    for (int id = ID_INITIALPAGE_TITLE; id <= ID_INITIALPAGE_DESCRIPTION; ++id)
        EXPECT_EQ("", Utf8(d.Find<wxTextCtrl>(id)->GetValue())) << id;
    d.FillDetails();
    d.Type(ID_INITIALPAGE_DESCRIPTION, wxT("Line one\nLine two"));
    d.Type(ID_INITIALPAGE_SITE, wxT("http://example.com/?a=1&b=2"));
    d.Next();
    EXPECT_EQ("", Utf8(d.Find<wxTextCtrl>(ID_LOCATIONSPAGE_FILENAME)->GetValue()));
    EXPECT_EQ("", Utf8(d.Find<wxTextCtrl>(ID_LOCATIONSPAGE_PROJECTFOLDER)->GetValue()));
    EXPECT_TRUE(d.Find<wxCheckBox>(ID_LOCATIONSPAGE_EPUB)->GetValue());
    EXPECT_FALSE(d.Find<wxCheckBox>(ID_LOCATIONSPAGE_MOBIPOCKET)->GetValue());

    // Back with an empty folder is allowed and keeps the typed name.
    d.Type(ID_LOCATIONSPAGE_FILENAME, wxT("mybook"));
    d.Back();
    ASSERT_EQ("Initial", d.Page());
    EXPECT_EQ("mybook", Utf8(d.doc.m_fileLocations.m_destinationFile));
    EXPECT_EQ("Line one\nLine two", Utf8(d.doc.m_basicInfo.m_description.GetDefaultValue()));
    EXPECT_EQ("http://example.com/?a=1&b=2", Utf8(d.doc.m_basicInfo.m_url.GetDefaultValue()));
    EXPECT_EQ("Tom & Jerry <1>", Utf8(d.Find<wxTextCtrl>(ID_INITIALPAGE_TITLE)->GetValue()));
    d.Next();
    EXPECT_EQ("mybook", Utf8(d.Find<wxTextCtrl>(ID_LOCATIONSPAGE_FILENAME)->GetValue()));
}

TEST(NewProjectWizard, HelpTextsAndNotesAreSpelledRight)
{
    Driver d;
    EXPECT_EQ("A unique identifier for the book, such as an ISBN.",
              Utf8(d.Find<wxTextCtrl>(ID_INITIALPAGE_IDENTIFIER)->GetToolTipText()));
    testutil::TempDir dir;
    d.ToImportChoice(dir.Path());
    bool found = false;
    // The page's controls lie in its scrolled window.
    std::function<void(wxWindow*)> look = [&](wxWindow* window) {
        for (wxWindow* child : window->GetChildren())
            look(child);
        auto* text = wxDynamicCast(window, wxStaticText);
        if (!text || !text->GetLabelText().StartsWith(wxT("Converting from")))
            return;
        found = true;
        // The note is wrapped: its line breaks stand where spaces were.
        wxString note = text->GetLabelText();
        note.Replace(wxT("\n"), wxT(" "));
        EXPECT_EQ("Converting from Microsoft Reader or MobiPocket requires conversion utilities from the Calibre "
                  "software suite. You can download Calibre separately from",
                  Utf8(note));
    };
    look(d.wizard->GetCurrentPage());
    EXPECT_TRUE(found);
}

TEST(NewProjectWizard, AnEbookComesInWithItsCoverAndBackLeadsToTheImportChoice)
{
    testutil::TempDir dir;
    // An upper-case EPUB needs no Calibre folder, even with none set.
    const wxString book = MakeSmallEpub(dir, wxT("Small.EPUB"));
    const wxString folder = dir.File(wxT("new/project"));
    Driver d;
    d.host.m_settings.m_calibreDir.clear();
    d.ToImportChoice(folder);
    EXPECT_FALSE(Enabled(d, ID_IMPORTCHOICE_EBOOKLOCATION));
    EXPECT_FALSE(Enabled(d, ID_IMPORTCHOICE_EBOOKLOCATION_BROWSE));
    d.Choose(ID_IMPORTCHOICE_EXISTINGEBOOK);
    EXPECT_TRUE(Enabled(d, ID_IMPORTCHOICE_EBOOKLOCATION));
    EXPECT_TRUE(Enabled(d, ID_IMPORTCHOICE_EBOOKLOCATION_BROWSE));
    d.Type(ID_IMPORTCHOICE_EBOOKLOCATION, book);
    d.Next();
    ASSERT_EQ("Content", d.Page());

    // The book's metadata and pages; the generated pages it had are off.
    EXPECT_EQ("Imported Book", Utf8(d.doc.m_basicInfo.GetTitle()));
    const ebEpubOptions& options = d.doc.m_epubOptions;
    EXPECT_FALSE(options.m_generateTitlePage || options.m_generateCoverPage || options.m_generateStyleSheet ||
                 options.m_generateContentsPage);
    EXPECT_EQ((std::vector<std::string>{"one.html = One", "two.html = Two"}), d.Content(folder));
    auto* list = d.Find<wxListBox>(ID_CONTENTPAGE_LIST);
    ASSERT_EQ(2u, list->GetCount());
    EXPECT_EQ("one.html", Utf8(list->GetString(0)));
    EXPECT_EQ("images/cover.png", Utf8(d.doc.m_fileLocations.m_coverImageFile));
    EXPECT_EQ((std::vector<std::string>{"logo.png", "images/cover.png"}),
              Relative(d.wizard->m_imageFilesFound, folder));
    EXPECT_EQ((std::vector<std::string>{"style.css"}), Relative(d.wizard->m_cssFilesFound, folder));
    EXPECT_FALSE(wxDirExists(folder + wxT("/tempoeb")));

    // The book's own cover is offered, not the first picture found.
    d.Next();
    ASSERT_EQ("Cover", d.Page());
    auto* combo = d.Find<wxComboBox>(ID_COVERPAGE_EXISTINGFILE);
    ASSERT_EQ(2u, combo->GetCount());
    EXPECT_EQ(Utf8(folder + wxT("/images/cover.png")), Utf8(combo->GetValue()));
    EXPECT_EQ(wxSize(60, 80), d.Find<wxStaticBitmap>(ID_COVERPAGE_PREVIEWBITMAP)->GetBitmap().GetSize());

    d.Back();
    d.Back();
    EXPECT_EQ("ImportChoice", d.Page());
}

TEST(NewProjectWizard, AnEbookThatCannotBeImportedKeepsThePageAndTheOptions)
{
    testutil::TempDir dir;
    testutil::WriteBytes(dir.File(wxT("Book.LIT")), "not really a book");
    testutil::WriteBytes(dir.File(wxT("bad.epub")), "not a zip file");
    {
        // A zip with a page but no package.
        wxFFileOutputStream file(dir.File(wxT("nopackage.epub")));
        wxZipOutputStream zip(file, -1, wxConvUTF8);
        zip.PutNextEntry(wxT("mimetype"));
        zip.Write("application/epub+zip", 20);
        zip.PutNextEntry(wxT("OEBPS/page.xhtml"));
        zip.Write("<html/>", 7);
    }
    {
        // A package of one element whose name is 16 MB long: a message
        // quoting it whole would cover the screen.
        wxFFileOutputStream file(dir.File(wxT("longname.epub")));
        wxZipOutputStream zip(file, 9, wxConvUTF8);
        zip.PutNextEntry(wxT("mimetype"));
        zip.Write("application/epub+zip", 20);
        zip.PutNextEntry(wxT("OEBPS/content.opf"));
        const std::string package = "<?xml version=\"1.0\"?>\n<package><" + std::string(16 << 20, 'e') + "/></package>";
        zip.Write(package.data(), package.size());
    }
    const std::string longNameMessage =
        "Sorry, could not import from this book.\n\nThe e-book package OEBPS/content.opf could not be read.\n"
        "The XML holds more than 16.0 MB of text; \"" + std::string(60, 'e') + "\u2026\" elements hold the most of it.";
    wxMkdir(dir.File(wxT("calibre")));
    // Calibre's converter on the search path, with none of the wrappers
    // that hand it a book in the Calibre folder.
    wxMkdir(dir.File(wxT("bin")));
    testutil::WriteBytes(dir.File(wxT("bin/ebook-convert")), "#!/bin/sh\nexit 0\n");
    chmod(dir.File(wxT("bin/ebook-convert")).fn_str(), 0755);
    struct Row {
        const char* name;
        const char* book;         // "" none; relative to the folder
        const char* calibreDir;   // "$" = an existing folder
        bool calibre;             // Calibre's converter is on the search path
        bool folderDialog;        // a folder dialog comes (and is cancelled)
        const char* message;      // null: none; "$" stands for the folder
    };
    const Row rows[] = {
        {"no path", "", "", false, false, "Please enter a valid existing ebook path."},
        {"no such file", "missing.epub", "", false, false, "Please enter a valid existing ebook path."},
        {"upper-case LIT needs Calibre: folder dialog cancelled", "Book.LIT", "", false, true, nullptr},
        {"upper-case LIT with a folder but no Calibre", "Book.LIT", "$", false, false, "Please install Calibre first."},
        // The reasons are the messages alone, without a log's time stamp
        // and level, and the apology is made once.
        {"an EPUB that is not one", "bad.epub", "", false, false,
         "Sorry, could not import from this book.\n\nThere was a problem unarchiving the epub file.\n"
         "$/bad.epub is damaged or is not an archive of this kind."},
        {"an EPUB without a package", "nopackage.epub", "", false, false,
         "Sorry, could not import from this book.\n\nNo e-book package (OPF file) was found in $/nopackage.epub."},
        // A name from the book is quoted by its first characters.
        {"an EPUB whose package holds a name of 16 MB", "longname.epub", "", false, false, longNameMessage.c_str()},
        // Two reasons, the first starting with a path, which keeps its case.
        {"a wrapper that cannot start", "Book.LIT", "$", true, false,
         "Sorry, could not import from this book.\n\n$/calibre/lit2oeb could not be started.\n"
         "No e-book package (OPF file) was found in $/Book.LIT."},
    };
    // No converter on the search path, whatever is installed here, unless
    // the row puts the stand-in there.
    testutil::EnvOverride env;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        env.Set(wxT("PATH"), r.calibre ? dir.File(wxT("bin")) : dir.Path());
        Driver d;
        d.host.m_settings.m_calibreDir = wxString::FromUTF8(r.calibreDir);
        d.host.m_settings.m_calibreDir.Replace(wxT("$"), dir.File(wxT("calibre")));
        ebEpubOptions& options = d.doc.m_epubOptions;
        options.m_generateTitlePage = options.m_generateCoverPage = true;
        options.m_generateStyleSheet = options.m_generateContentsPage = true;
        d.ToImportChoice(dir.File(wxT("project")));
        d.Choose(ID_IMPORTCHOICE_EXISTINGEBOOK);
        d.Type(ID_IMPORTCHOICE_EBOOKLOCATION, *r.book ? dir.File(wxString::FromUTF8(r.book)) : wxString());
        if (r.folderDialog)
            d.answers.CancelChooser();
        if (r.message)
            d.answers.AnswerMessage(wxID_OK);
        d.Next();
        EXPECT_EQ("ImportChoice", d.Page());
        ASSERT_EQ(r.message ? 1u : 0u, d.answers.Messages().size());
        if (r.message) {
            wxString message = wxString::FromUTF8(r.message);
            message.Replace(wxT("$"), dir.Path());
            EXPECT_EQ(Utf8(message), Utf8(d.answers.Messages()[0]));
        }
        EXPECT_TRUE(options.m_generateTitlePage && options.m_generateCoverPage && options.m_generateStyleSheet &&
                    options.m_generateContentsPage);
        EXPECT_TRUE(d.doc.m_fileLocations.m_htmlFiles.IsEmpty());
    }
}

namespace {

// Every file under the folder, relative to it, sorted.
std::vector<std::string> FilesUnder(const wxString& folder)
{
    wxArrayString files;
    if (wxDirExists(folder))
        wxDir::GetAllFiles(folder, &files, wxEmptyString, wxDIR_FILES | wxDIR_DIRS | wxDIR_HIDDEN);
    std::vector<std::string> rows = Relative(files, folder);
    std::sort(rows.begin(), rows.end());
    return rows;
}

// A small EPUB 3 book as other tools write it: a navigation document beside
// the NCX, and a page in the markup of EPUB 3.
wxString MakeEpub3(const testutil::TempDir& dir)
{
    const wxString path = dir.File(wxT("three.epub"));
    wxFFileOutputStream file(path);
    wxZipOutputStream zip(file, -1, wxConvUTF8);
    const auto add = [&zip](const char* name, const std::string& text) {
        zip.PutNextEntry(wxString::FromUTF8(name));
        zip.Write(text.data(), text.size());
    };
    add("mimetype", "application/epub+zip");
    add("EPUB/content.opf",
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<package version=\"3.0\" xmlns=\"http://www.idpf.org/2007/opf\" unique-identifier=\"id\">\n"
        "<metadata xmlns:dc=\"http://purl.org/dc/elements/1.1/\"><dc:identifier id=\"id\">urn:uuid:3</dc:identifier>"
        "<dc:title>Three</dc:title><dc:language>en</dc:language></metadata>\n<manifest>\n"
        "<item id=\"nav\" href=\"nav.xhtml\" media-type=\"application/xhtml+xml\" properties=\"nav\"/>\n"
        "<item id=\"ch1\" href=\"text/ch1.xhtml\" media-type=\"application/xhtml+xml\"/>\n"
        "</manifest>\n<spine><itemref idref=\"ch1\"/></spine>\n</package>\n");
    add("EPUB/nav.xhtml",
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE html>\n"
        "<html xmlns=\"http://www.w3.org/1999/xhtml\" xmlns:epub=\"http://www.idpf.org/2007/ops\"><head><title>Three"
        "</title></head><body><nav epub:type=\"toc\"><ol><li><a href=\"text/ch1.xhtml\">The First</a></li></ol>"
        "</nav></body></html>\n");
    add("EPUB/text/ch1.xhtml",
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE html>\n"
        "<html xmlns=\"http://www.w3.org/1999/xhtml\" xmlns:epub=\"http://www.idpf.org/2007/ops\"><head><title>ch1"
        "</title></head><body><section epub:type=\"chapter\"><p>One.</p></section></body></html>\n");
    zip.Close();
    file.Close();
    return path;
}

// An EPUB 2 book of one page whose package's metadata element holds the
// given elements, with the given Dublin Core namespace.
wxString MakeEpubWithMetadata(const testutil::TempDir& dir, const wxString& name, const std::string& dublinCore,
                              const std::string& elements)
{
    const wxString path = dir.File(name);
    wxFFileOutputStream file(path);
    wxZipOutputStream zip(file, -1, wxConvUTF8);
    const auto add = [&zip](const char* entry, const std::string& text) {
        zip.PutNextEntry(wxString::FromUTF8(entry));
        zip.Write(text.data(), text.size());
    };
    add("mimetype", "application/epub+zip");
    add("OEBPS/content.opf",
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<package version=\"2.0\" xmlns=\"http://www.idpf.org/2007/opf\" unique-identifier=\"id\">\n"
        "<metadata xmlns:dc=\"" + dublinCore + "\">" + elements + "</metadata>\n<manifest>\n"
        "<item id=\"ch1\" href=\"ch1.xhtml\" media-type=\"application/xhtml+xml\"/>\n"
        "</manifest>\n<spine><itemref idref=\"ch1\"/></spine>\n</package>\n");
    add("OEBPS/ch1.xhtml",
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<html xmlns=\"http://www.w3.org/1999/xhtml\"><head><title>One</title></head><body><p>One.</p></body></html>\n");
    zip.Close();
    file.Close();
    return path;
}

} // namespace

TEST(NewProjectWizard, WhatTheBookDoesNotSayKeepsWhatWasTyped)
{
    // The first page's title, author and identifier stay where the book
    // gives none (or gives them where the program does not read them); what
    // the book does give replaces them.
    const std::string dc11 = "http://purl.org/dc/elements/1.1/";
    const std::string ownDetails = "<dc:title>Book Title</dc:title><dc:creator>Book Author</dc:creator>"
                                   "<dc:identifier id=\"id\">urn:uuid:9</dc:identifier>";
    const struct {
        const char* what;
        std::string dublinCore;
        std::string elements;
        const char* title;
        const char* author;
        const char* identifier;
    } rows[] = {
        {"Dublin Core in a namespace not read", "http://purl.org/dc/elements/1.2/", ownDetails, "Tom & Jerry <1>",
         "O'Brien \"Bo\"", "urn:isbn:9780000000001"},
        {"no title, an empty author, an identifier", dc11,
         "<dc:creator> </dc:creator><dc:identifier id=\"id\">urn:uuid:9</dc:identifier>", "Tom & Jerry <1>",
         "O'Brien \"Bo\"", "urn:uuid:9"},
        {"an empty title, an author", dc11, "<dc:title/><dc:creator>Book Author</dc:creator>", "Tom & Jerry <1>",
         "Book Author", "urn:isbn:9780000000001"},
        {"all three", dc11, ownDetails, "Book Title", "Book Author", "urn:uuid:9"},
    };
    testutil::TempDir dir;
    int n = 0;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        ++n;
        const wxString book =
            MakeEpubWithMetadata(dir, wxString::Format(wxT("book%d.epub"), n), row.dublinCore, row.elements);
        Driver d;
        d.ImportBook(dir.File(wxString::Format(wxT("project%d"), n)), book);
        ASSERT_EQ("Content", d.Page());
        EXPECT_EQ(row.title, Utf8(d.doc.m_basicInfo.GetTitle()));
        EXPECT_EQ(row.author, Utf8(d.doc.m_basicInfo.GetAuthor()));
        EXPECT_EQ(row.identifier, Utf8(d.doc.m_basicInfo.GetId()));
        // Back on the first page, the fields show what the project holds.
        d.Back();
        d.Back();
        d.Back();
        ASSERT_EQ("Initial", d.Page());
        EXPECT_EQ(row.title, Utf8(d.Find<wxTextCtrl>(ID_INITIALPAGE_TITLE)->GetValue()));
        EXPECT_EQ(row.author, Utf8(d.Find<wxTextCtrl>(ID_INITIALPAGE_AUTHOR)->GetValue()));
    }
}

TEST(NewProjectWizard, AnEbookImportCanBeRedoneAndCancelTakesBackWhatItWrote)
{
    // Back and Next again imports the book anew; another method, or Cancel,
    // removes what the import wrote.  What was in the folder before stays,
    // and a folder the import made goes when it is empty.
    testutil::TempDir dir;
    const wxString book = MakeSmallEpub(dir, wxT("small.epub"));
    struct Row {
        const char* name;
        const char* folder;
        std::vector<std::string> before;   // the user's files, relative to the folder
    };
    const Row rows[] = {
        {"a folder with the user's files", "mine", {"images/mine.png", "notes.txt"}},
        {"a folder the import makes", "new/project", {}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        const wxString folder = dir.File(wxString::FromUTF8(r.folder));
        for (const std::string& file : r.before) {
            ASSERT_TRUE(wxFileName::Mkdir(wxFileName(folder + wxT("/") + file).GetPath(), 0777, wxPATH_MKDIR_FULL));
            ASSERT_TRUE(testutil::WriteBytes(folder + wxT("/") + wxString::FromUTF8(file), "the user's"));
        }
        const std::vector<std::string> chapters = {"one.html = One", "two.html = Two"};
        Driver d;
        d.ImportBook(folder, book);
        ASSERT_EQ("Content", d.Page());
        EXPECT_EQ(chapters, d.Content(folder));
        const std::vector<std::string> imported = FilesUnder(folder);
        EXPECT_GT(imported.size(), r.before.size());

        // Again: a fresh import, no message.
        d.Back();
        d.Next();
        ASSERT_EQ("Content", d.Page());
        EXPECT_EQ(chapters, d.Content(folder));
        EXPECT_EQ(imported, FilesUnder(folder));

        // Another method discards the import.
        d.Back();
        d.Choose(ID_IMPORTCHOICE_FROMSCRATCH);
        d.Next();
        ASSERT_EQ("Cover", d.Page());
        EXPECT_EQ(r.before, FilesUnder(folder));

        // The book once more, then Cancel.
        d.Back();
        d.Choose(ID_IMPORTCHOICE_EXISTINGEBOOK);
        d.Next();
        ASSERT_EQ("Content", d.Page());
        EXPECT_EQ(imported, FilesUnder(folder));
        testutil::Click(d.wizard, wxID_CANCEL);
        EXPECT_EQ(r.before, FilesUnder(folder));
        for (const std::string& file : r.before)
            EXPECT_EQ("the user's", testutil::ReadBytes(folder + wxT("/") + wxString::FromUTF8(file)));
        EXPECT_EQ(!r.before.empty(), wxDirExists(folder));
        EXPECT_EQ(!r.before.empty(), wxDirExists(wxFileName(folder).GetPath()));
        EXPECT_TRUE(d.answers.Messages().empty());
        // An EPUB 2 book gives the Log page nothing to say.
        EXPECT_EQ("", Utf8(d.host.m_log));
    }
}

TEST(NewProjectWizard, AnEpub3BookIsSaidToBeOneOnTheLogPageOnceTheWizardFinishes)
{
    // Each pass of the import keeps what it has to say until Finish, which
    // writes it once, naming the book; going back and on again replaces it,
    // and another method or Cancel drops it.
    testutil::TempDir dir;
    const wxString book = MakeEpub3(dir);
    const std::string notice = "Imported " + Utf8(book) +
                               ":\nThis book is EPUB 3: its pages are kept as they are and may need changes to pass an "
                               "EPUB 2 check.\n";
    struct Row {
        const char* name;
        bool scratchAtLast;   // back once more, from scratch instead
        bool finish;          // else Cancel
        std::string log;
    };
    const Row rows[] = {
        {"Next, Back, Next, Finish", false, true, notice},
        {"Next, Back, Next, Cancel", false, false, ""},
        {"then from scratch and Finish", true, true, ""},
    };
    int n = 0;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        const wxString folder = dir.File(wxString::Format(wxT("project%d"), ++n));
        Driver d;
        d.ImportBook(folder, book);
        ASSERT_EQ("Content", d.Page());
        // The chapter named by the navigation document, which is no chapter itself.
        EXPECT_EQ((std::vector<std::string>{"text/ch1.xhtml = The First"}), d.Content(folder));
        EXPECT_EQ((std::vector<std::string>{"text/ch1.xhtml"}), FilesUnder(folder));
        d.Back();
        d.Next();
        ASSERT_EQ("Content", d.Page());
        if (r.scratchAtLast) {
            d.Back();
            d.Choose(ID_IMPORTCHOICE_FROMSCRATCH);
        }
        d.Next();
        ASSERT_EQ("Cover", d.Page());
        EXPECT_EQ("", Utf8(d.host.m_log)) << "nothing is written before the wizard ends";
        if (r.finish) {
            d.Next();
            EXPECT_FALSE(d.wizard->IsShown());
        } else {
            testutil::Click(d.wizard, wxID_CANCEL);
        }
        EXPECT_EQ(r.log, Utf8(d.host.m_log));
        EXPECT_TRUE(d.answers.Messages().empty());
    }
}

TEST(NewProjectWizard, FolderScanBuildsTheContentListAsTheOptionsSay)
{
    struct Row {
        const char* name;
        bool addHtml;
        bool convert;
        const char* encoding;   // the description chosen; null: untouched
        std::vector<std::string> content;
        std::vector<std::string> css;
        std::vector<std::string> images;
        const char* styleSheet;
        bool generateStyleSheet;
    };
    const Row rows[] = {
        {"default options", true, false, nullptr,
         {"Chapter10.html = Chapter 1", "Chapter2.html = Chapter 2", "heading.xhtml = Second heading",
          "notes.txt = Notes", "sub/x.html = Chapter 5", "titled.html = Tom & Jerry"},
         {"css/main.css"}, {"img/c.png"}, "css/main.css", false},
        {"HTML files left out", false, false, nullptr, {"notes.txt = Notes"}, {}, {}, "style.css", true},
        {"text converted from Windows-1252", true, true, "Windows Western European (CP 1252)",
         {"Chapter10.html = Chapter 1", "Chapter2.html = Chapter 2", "heading.xhtml = Second heading",
          "notes.html = Caf\xC3\xA9 notes", "sub/x.html = Chapter 5", "titled.html = Tom & Jerry"},
         {"css/main.css"}, {"img/c.png"}, "css/main.css", false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        testutil::TempDir dir;
        const wxString folder = dir.File(wxT("p"));
        MakeScanFolder(folder);
        if (r.convert)
            testutil::WriteBytes(folder + wxT("/notes.txt"), "Caf\xE9 notes\n\nCr\xE8me br\xFBl\xE9" "e.\n");
        Driver d;
        d.ToImportChoice(folder);
        d.Next();
        ASSERT_EQ("Import", d.Page());
        d.Tick(ID_IMPORTPAGE_ADDHTMLFILES, r.addHtml);
        d.Tick(ID_IMPORTPAGE_CONVERTTEXTFILES, r.convert);
        if (r.encoding) {
            auto* choice = d.Find<wxChoice>(ID_IMPORTPAGE_ENCODING);
            testutil::Choose(choice, choice->FindString(wxString::FromUTF8(r.encoding)));
        }
        d.Next();
        ASSERT_EQ("Content", d.Page());

        EXPECT_EQ(r.content, d.Content(folder));
        EXPECT_EQ(r.css, Relative(d.wizard->m_cssFilesFound, folder));
        EXPECT_EQ(r.images, Relative(d.wizard->m_imageFilesFound, folder));
        EXPECT_EQ(Utf8(folder + wxT("/") + r.styleSheet), Utf8(d.doc.m_fileLocations.m_styleSheetFile));
        EXPECT_EQ(r.generateStyleSheet, d.doc.m_epubOptions.m_generateStyleSheet);
        EXPECT_EQ("build", Utf8(d.doc.m_fileLocations.m_workingFolder));
        // The Content page shows the file names, in the list's order.
        auto* list = d.Find<wxListBox>(ID_CONTENTPAGE_LIST);
        ASSERT_EQ(r.content.size(), list->GetCount());
        for (unsigned i = 0; i < list->GetCount(); ++i) {
            const std::string row = r.content[i];
            const std::string path = row.substr(0, row.find(" = "));
            EXPECT_EQ(path.substr(path.rfind('/') + 1), Utf8(list->GetString(i)));
        }
        if (r.convert) {
            EXPECT_EQ("WINDOWS-1252", Utf8(d.doc.m_epubOptions.m_importEncoding));
            EXPECT_NE(std::string::npos, testutil::ReadBytes(folder + wxT("/notes.html")).find("Cr\xC3\xA8me br\xC3\xBBl\xC3\xA9" "e."));
        } else {
            EXPECT_EQ("UTF-8", Utf8(d.doc.m_epubOptions.m_importEncoding));
            EXPECT_FALSE(wxFileExists(folder + wxT("/notes.html")));
        }
    }
}

TEST(NewProjectWizard, ConversionAsksBeforeReplacingAPageAndListsEveryPageOnce)
{
    testutil::TempDir dir;
    const wxString folder = dir.File(wxT("p"));
    wxMkdir(folder);
    testutil::WriteBytes(folder + wxT("/a.txt"), "Alpha\n\nFirst.\n");
    testutil::WriteBytes(folder + wxT("/b.txt"), "Beta\n\nSecond.\n");
    const std::string mine = "<html><head><title>Mine</title></head><body><p>Made by hand.</p></body></html>\n";
    testutil::WriteBytes(folder + wxT("/b.html"), mine);
    Driver d;
    d.ToImportChoice(folder);
    d.Next();
    d.Tick(ID_IMPORTPAGE_CONVERTTEXTFILES, true);

    // The page made by hand stands for its text, unasked, and is listed once.
    d.Next();
    EXPECT_TRUE(d.host.Messages().empty());
    EXPECT_EQ(mine, testutil::ReadBytes(folder + wxT("/b.html")));
    EXPECT_EQ((std::vector<std::string>{"a.html = Alpha", "b.html = Mine"}), d.Content(folder));

    // A second pass finds the page the first one made: the user is asked,
    // No keeps it, Yes converts a.txt anew; nothing is listed twice.
    testutil::WriteBytes(folder + wxT("/a.txt"), "Alpha again\n\nFirst.\n");
    for (const int answer : {wxID_NO, wxID_YES}) {
        SCOPED_TRACE(answer == wxID_YES ? "yes" : "no");
        d.Back();
        d.host.AnswerMessage(answer);
        d.Next();
        ASSERT_EQ("Content", d.Page());
        EXPECT_EQ("a.html already exists", Utf8(d.host.Messages().back()).substr(Utf8(folder).size() + 1, 21));
        EXPECT_EQ((std::vector<std::string>{answer == wxID_YES ? "a.html = Alpha again" : "a.html = Alpha",
                                            "b.html = Mine"}),
                  d.Content(folder));
    }
    EXPECT_EQ(2u, d.host.Messages().size());
    EXPECT_EQ(mine, testutil::ReadBytes(folder + wxT("/b.html")));
}

TEST(NewProjectWizard, AMissingProjectFolderIsCreatedWithItsParentsAndGivesNoContent)
{
    testutil::TempDir dir;
    const wxString folder = dir.File(wxT("a/b/c"));
    Driver d;
    d.ToImportChoice(folder);
    d.Next();
    d.Next();
    EXPECT_EQ("Content", d.Page());
    EXPECT_TRUE(wxDirExists(folder));
    EXPECT_TRUE(d.doc.m_fileLocations.m_htmlFiles.IsEmpty());
    EXPECT_EQ("", Utf8(d.doc.m_fileLocations.m_styleSheetFile));
    EXPECT_EQ(0u, d.Find<wxListBox>(ID_CONTENTPAGE_LIST)->GetCount());
}

TEST(NewProjectWizard, TheImportEncodingIsTheChosenEntryOrAnUnknownOneKeptUntouched)
{
    testutil::TempDir dir;
    MakeScanFolder(dir.File(wxT("p")));
    struct Row {
        const char* stored;
        const char* chosen;     // a description; null: the choice is not touched
        const char* expected;
    };
    const Row rows[] = {
        {"UTF-8", nullptr, "UTF-8"},
        {"utf8", nullptr, "UTF-8"},
        {"UTF-8", "Windows Cyrillic (CP 1251)", "WINDOWS-1251"},
        {"x-unknown-encoding", nullptr, "x-unknown-encoding"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.stored);
        Driver d(wxString::FromUTF8(r.stored));
        d.ToImportChoice(dir.File(wxT("p")));
        d.Next();
        auto* choice = d.Find<wxChoice>(ID_IMPORTPAGE_ENCODING);
        EXPECT_EQ(wxEncodingEnumerator::GetEncodingNamesCount(), choice->GetCount());
        EXPECT_EQ(wxEncodingEnumerator::FindEncodingForName(wxString::FromUTF8(r.stored)), choice->GetSelection());
        if (r.chosen)
            testutil::Choose(choice, choice->FindString(wxString::FromUTF8(r.chosen)));
        // Back stores the options but scans nothing.
        d.Back();
        EXPECT_EQ(r.expected, Utf8(d.doc.m_epubOptions.m_importEncoding));
        EXPECT_TRUE(d.doc.m_fileLocations.m_htmlFiles.IsEmpty());
    }
}

TEST(NewProjectWizard, CoverPageOffersThePicturesFoundOrANewDesign)
{
    testutil::TempDir dir;
    const wxString folder = dir.File(wxT("p"));
    MakeScanFolder(folder);
    WritePicture(folder + wxT("/big.png"), 1200, 400);
    Driver d;
    const wxString templates = d.host.m_settings.m_templateDir;
    d.ToImportChoice(folder);
    d.Next();
    d.Next();
    d.Next();
    ASSERT_EQ("Cover", d.Page());
    EXPECT_EQ("Finish", Utf8(d.Find<wxButton>(wxID_FORWARD)->GetLabelText()));

    auto* combo = d.Find<wxComboBox>(ID_COVERPAGE_EXISTINGFILE);
    ASSERT_EQ(2u, combo->GetCount());
    EXPECT_EQ(0, combo->GetSelection());
    EXPECT_EQ(Utf8(d.wizard->m_imageFilesFound[0]), Utf8(combo->GetValue()));
    auto* preview = d.Find<wxStaticBitmap>(ID_COVERPAGE_PREVIEWBITMAP);
    const wxSize panel = d.Find<wxWindow>(ID_COVERPAGE_PREVIEWPANEL)->GetSize();
    const wxSize shown = preview->GetBitmap().GetSize();
    EXPECT_TRUE(shown.x >= 1 && shown.y >= 1 && shown.x <= panel.x && shown.y <= panel.y);
    EXPECT_TRUE(Enabled(d, ID_COVERPAGE_EXISTINGFILE));
    EXPECT_FALSE(Enabled(d, ID_COVERPAGE_CHOOSETEMPLATE));
    EXPECT_FALSE(Enabled(d, ID_COVERPAGE_EDITDESIGN));

    // The new design shows the document's design, without outlines, and the
    // design keeps its own outline setting.
    const bool outlines = d.doc.m_coverDesign.m_showOutlines;
    d.Choose(ID_COVERPAGE_NEWDESIGN);
    const wxSize designSize = preview->GetBitmap().GetSize();
    EXPECT_NEAR(600.0 / 800.0, double(designSize.x) / designSize.y, 0.02);
    EXPECT_EQ(outlines, d.doc.m_coverDesign.m_showOutlines);
    EXPECT_FALSE(Enabled(d, ID_COVERPAGE_EXISTINGFILE));
    EXPECT_TRUE(Enabled(d, ID_COVERPAGE_CHOOSETEMPLATE));
    EXPECT_TRUE(Enabled(d, ID_COVERPAGE_EDITDESIGN));

    // Choose Template goes to the template browser of the project's designer
    // services and adopts the
    // chosen template's design and folder; a refused choice changes nothing.
    TemplateChooser chooser;
    d.host.m_designerServices = &chooser;
    testutil::Click(d.wizard, ID_COVERPAGE_CHOOSETEMPLATE);
    EXPECT_EQ(1, chooser.calls);
    EXPECT_EQ(Utf8(templates), Utf8(d.host.m_settings.m_templateDir));
    EXPECT_EQ(1u, d.doc.m_coverDesign.m_objects.GetCount());
    chooser.folder = wxT(PIMBREL_SOURCE_DIR "/resources/templates");
    chooser.path = chooser.folder + wxT("/framed-panel.dtempl");
    cdCoverDesign bundled;
    ASSERT_TRUE(bundled.Read(chooser.path));
    testutil::Click(d.wizard, ID_COVERPAGE_CHOOSETEMPLATE);
    d.host.m_designerServices = nullptr;
    EXPECT_EQ(bundled.m_objects.GetCount(), d.doc.m_coverDesign.m_objects.GetCount());
    EXPECT_EQ(Utf8(chooser.folder), Utf8(d.host.m_settings.m_templateDir));

    // Design opens the cover designer on a copy: Cancel keeps the design,
    // OK takes the edited one back with the folder the designer ended in.
    const size_t objects = d.doc.m_coverDesign.m_objects.GetCount();
    for (const bool ok : {false, true}) {
        SCOPED_TRACE(ok ? "OK" : "Cancel");
        d.answers.Then([ok](wxDialog* dialog) {
            auto* designer = wxDynamicCast(dialog, ebCoverDesignDialog);
            EXPECT_TRUE(designer);
            if (!designer)
                return int(wxID_CANCEL);
            wxTheApp->CallAfter([designer, ok] {
                designer->SetTemplateFolder(wxT("/elsewhere"));
                cdCoverDesign design;
                design.Init();
                designer->GetDesignerPanel()->SetCoverDesign(design);
                testutil::Click(designer, ok ? wxID_OK : wxID_CANCEL);
            });
            return int(wxID_NONE);
        });
        testutil::Click(d.wizard, ID_COVERPAGE_EDITDESIGN);
        EXPECT_TRUE(d.answers.AllAnswered());
        EXPECT_EQ(ok ? 0u : objects, d.doc.m_coverDesign.m_objects.GetCount());
        EXPECT_EQ(ok ? "/elsewhere" : Utf8(chooser.folder), Utf8(d.host.m_settings.m_templateDir));
    }

    // The existing picture again, then Back writes the field.
    d.Choose(ID_COVERPAGE_USEEXISTING);
    combo->SetSelection(1);
    combo->SetValue(combo->GetString(1));
    d.Back();
    EXPECT_EQ(Utf8(folder + wxT("/img/c.png")), Utf8(d.doc.m_fileLocations.m_coverImageFile));
}

// A template chosen for the new design that holds an entry of another
// version and a value its entry cannot hold becomes the design as far as it
// goes, and the user is told, by name, what the design does not keep.
TEST(NewProjectWizard, ATemplateChosenNamesWhatTheDesignDoesNotKeep)
{
    testutil::TempDir dir;
    const wxString folder = dir.File(wxT("p"));
    MakeScanFolder(folder);
    const std::string end = recordbytes::EndRecord();
    const std::string header = std::string("\x18\x00\x00\x00", 4) + "quenlarkcoverdesign-utf8"
                               + std::string("\x3F\xFF\x80\x00\x00\x00\x00\x00\x00\x00", 10);
    const wxString path = dir.File(wxT("future.dtempl"));
    ASSERT_TRUE(testutil::WriteBytes(
        path, header + recordbytes::LongRecord("design-count", 2) + end
                  + recordbytes::StringRecord("object-name", "Background")
                  + recordbytes::StringRecord("x-future-effect", "glow") + end + end + end + end
                  + recordbytes::StringRecord("object-name", "Band")
                  + recordbytes::StringRecord("object-scale", "half") + end + end + end + end));

    Driver d;
    d.ToImportChoice(folder);
    for (int page = 0; page < 3 && d.Page() != "Cover"; ++page)
        d.Next();
    ASSERT_EQ("Cover", d.Page());
    d.Choose(ID_COVERPAGE_NEWDESIGN);
    TemplateChooser chooser;
    chooser.path = path;
    chooser.folder = dir.Path();
    d.host.m_designerServices = &chooser;
    d.answers.AnswerMessage(wxID_OK);
    testutil::Click(d.wizard, ID_COVERPAGE_CHOOSETEMPLATE);
    d.host.m_designerServices = nullptr;
    EXPECT_TRUE(d.answers.AllAnswered());
    ASSERT_EQ(1u, d.answers.Messages().size());
    const std::string file = Utf8(path);
    EXPECT_EQ("Read the cover design template " + file
                  + ". The design made from it does not keep what was passed over:\n"
                    "Passed over \"x-future-effect\": this version of the program does not know it.\n"
                    "Passed over the value of \"object-scale\": that record cannot hold it.",
              Utf8(d.answers.Messages()[0]));
    ASSERT_EQ(2u, d.doc.m_coverDesign.m_objects.GetCount());
    EXPECT_EQ("Band", Utf8(d.doc.m_coverDesign.m_objects[1].m_name));
    EXPECT_EQ(100, d.doc.m_coverDesign.m_objects[1].m_scale);
    EXPECT_EQ(Utf8(dir.Path()), Utf8(d.host.m_settings.m_templateDir));
}

// A template with more to say of than a box can hold says it, from the
// wizard too, in a box that fits the screen.
TEST(NewProjectWizard, NotesOnATemplateFullOfThemFitTheScreen)
{
    testutil::TempDir dir;
    wxString folder;
    const wxString path = covertest::PlaceTemplateFullOfNotes(dir.Path(), folder);
    ASSERT_FALSE(path.empty());
    // The box the program shows, not the toolkit's own.
    pnScopedInstall<bool> boxes(pnSetProgramMessageBoxes, true);
    const auto seenWhole = [&path](wxDialog* shown) { covertest::ExpectNotesSeenWhole(shown, path); };
    const wxString projectFolder = dir.File(wxT("p"));
    MakeScanFolder(projectFolder);
    Driver d;
    d.ToImportChoice(projectFolder);
    for (int page = 0; page < 3 && d.Page() != "Cover"; ++page)
        d.Next();
    ASSERT_EQ("Cover", d.Page());
    d.Choose(ID_COVERPAGE_NEWDESIGN);
    TemplateChooser chooser;
    chooser.path = path;
    chooser.folder = folder;
    d.host.m_designerServices = &chooser;
    testutil::RunNext(d.answers, seenWhole);
    testutil::Click(d.wizard, ID_COVERPAGE_CHOOSETEMPLATE);
    d.host.m_designerServices = nullptr;
    EXPECT_TRUE(d.answers.AllAnswered());
    ASSERT_EQ(2u, d.doc.m_coverDesign.m_objects.GetCount());
    EXPECT_EQ(12, d.doc.m_coverDesign.m_objects[1].m_x);
}

TEST(NewProjectWizard, APreviewIsScaledDownToItsPanelAndNeverToNothing)
{
    struct Row {
        wxSize picture, area, expected;
    };
    const Row rows[] = {
        {{100, 50}, {200, 300}, {100, 50}},     // fits: never enlarged
        {{600, 800}, {200, 300}, {200, 266}},   // one factor, truncated
        {{1000, 10}, {200, 300}, {200, 2}},
        {{5000, 1}, {200, 300}, {200, 1}},      // at least one pixel
        {{600, 800}, {0, 0}, {1, 1}},
        {{600, 800}, {-5, 300}, {1, 1}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.picture.x << "x" << r.picture.y << " in " << r.area.x << "x" << r.area.y);
        EXPECT_EQ(r.expected, ebCoverWizardPage::FitPreviewSize(r.picture, r.area));
    }

    // A panel that has no size yet shows the picture at the panel's own size.
    Driver d;
    d.wizard->m_coverPage->m_previewPanel->SetSize(0, 0);
    wxBitmap bitmap(600, 800);
    d.wizard->m_coverPage->SetCoverBitmap(bitmap);
    EXPECT_EQ(wxSize(190, 253), d.wizard->m_coverPage->m_previewBitmap->GetBitmap().GetSize())
        << "the panel's own size less the border around the picture";
}

TEST(NewProjectWizard, CoverPreviewsShowTheWholePictureUpright)
{
    testutil::TempDir dir;
    const wxString folder = dir.File(wxT("p"));
    wxMkdir(folder);
    // A photograph taken with the camera on its side, found in the folder.
    ASSERT_TRUE(testutil::WriteBytes(folder + wxT("/side.jpg"), fixtures::SidewaysPhoto(6)));
    Driver d;
    d.ToImportChoice(folder);
    d.Next();
    d.Next();
    d.Next();
    ASSERT_EQ("Cover", d.Page());
    auto* preview = d.Find<wxStaticBitmap>(ID_COVERPAGE_PREVIEWBITMAP);
    const auto shown = [preview] { return preview->GetBitmap().ConvertToImage(); };
    const auto at = [](const wxImage& image, int x, int y) {
        return fixtures::Rgb{image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y)};
    };

    wxImage photo = shown();
    ASSERT_TRUE(photo.IsOk());
    EXPECT_EQ(wxSize(20, 40), photo.GetSize()) << "upright";
    EXPECT_TRUE(fixtures::Near(fixtures::kPhotoRed, at(photo, 10, 5)));
    EXPECT_TRUE(fixtures::Near(fixtures::kPhotoBlue, at(photo, 10, 35)));

    // The default design's thin border shows on all four sides: the picture
    // fits inside its place in the panel, and the lines survive the scaling.
    d.Choose(ID_COVERPAGE_NEWDESIGN);
    // The page is laid out for the new picture once the toolkit has handled
    // the resizes under way (a window manager's among them), late on a
    // loaded display.
    testutil::PumpUntil([preview] {
        const wxSize room = preview->GetSize(), picture = preview->GetBitmap().GetSize();
        return room.x >= picture.x && room.y >= picture.y;
    });
    const wxImage cover = shown();
    ASSERT_TRUE(cover.IsOk());
    EXPECT_LE(cover.GetWidth(), preview->GetSize().x);
    EXPECT_LE(cover.GetHeight(), preview->GetSize().y) << "the picture is cut at the top and bottom";
    const int w = cover.GetWidth(), h = cover.GetHeight();
    const auto line = [&cover](int x, int y) { return cover.GetRed(x, y) < 200; };
    EXPECT_TRUE(line(w / 2, 0)) << "top";
    EXPECT_TRUE(line(w / 2, h - 1)) << "bottom";
    EXPECT_TRUE(line(0, h / 2)) << "left";
    EXPECT_TRUE(line(w - 1, h / 2)) << "right";
    EXPECT_FALSE(line(w / 2, h / 2)) << "the paper inside";
}

// A cover picture whose header claims more than the picture budget is not
// decoded for the preview; the preview keeps what it showed.
TEST(NewProjectWizard, ACoverPictureBeyondTheBudgetIsNotPreviewed)
{
    testutil::TempDir dir;
    const wxString claims = dir.File(wxT("claims.jpg"));
    ASSERT_TRUE(testutil::WriteBytes(claims, testutil::ClaimingJpeg()));
    Driver d;
    ebCoverWizardPage* page = d.wizard->m_coverPage;
    wxBitmap shown(30, 40);
    page->SetCoverBitmap(shown);
    page->m_existingFileCombo->Append(claims);
    page->m_existingFileCombo->SetSelection(0);
    page->SetExistingCoverImage();
    EXPECT_EQ(wxSize(30, 40), page->m_previewBitmap->GetBitmap().GetSize());
}

TEST(NewProjectWizard, HelpShowsTheWizardTopicFromEveryPage)
{
    testutil::TempDir dir;
    Driver d;
    testutil::Click(d.wizard, wxID_HELP);
    d.ToImportChoice(dir.File(wxT("p")));
    testutil::Click(d.wizard, wxID_HELP);
    EXPECT_EQ((std::vector<int>{1003, 1003}), d.host.m_helpTopics);
    EXPECT_EQ((std::vector<bool>{false, false}), d.host.m_helpHadParent);
}

// Runs at the test display's size, then once more on a screen of 800 x 600,
// where the pages no longer fit and turn scrollable.
TEST(NewProjectWizard, ATitleTypedAtOnceGoesIntoTheBookTitleOnEveryScreen)
{
    ModalRun run;
    ebNewProjectWizard& wizard = run.wizard;
    auto* title = wxDynamicCast(wizard.FindWindow(ID_INITIALPAGE_TITLE), wxTextCtrl);
    ASSERT_NE(nullptr, title);
    wxTheApp->CallAfter([&wizard, title] {
        // Without a window manager the keyboard goes where the pointer is,
        // which the test before may have left anywhere.
        wizard.Raise();
        EXPECT_TRUE(testutil::PumpUntil([&wizard] { return wizard.IsActive(); })) << "the wizard never came up";
        testutil::Pump();
        wxWindow* focus = wxWindow::FindFocus();
        EXPECT_EQ(ID_INITIALPAGE_TITLE, focus ? focus->GetId() : wxID_NONE)
            << (focus ? Utf8(focus->GetLabel()) : std::string("no focus"));
        // The space would press a focused button (Help) instead.
        wxUIActionSimulator keyboard;
        EXPECT_TRUE(keyboard.Text("My book"));
        EXPECT_TRUE(testutil::PumpUntil([title] { return title->GetValue() == wxT("My book"); }))
            << Utf8(title->GetValue());
        testutil::Click(&wizard, wxID_CANCEL);
    });
    EXPECT_FALSE(wizard.Run());
    EXPECT_EQ(std::vector<int>(), run.host.m_helpTopics);

    if (!testutil::DisplayNarrowerThan(1000)) {
        EXPECT_EQ(0, testutil::RerunOnScreen(wxT("800x600x24"),
                                             wxT("NewProjectWizard.ATitleTypedAtOnceGoesIntoTheBookTitle*")));
    }
}

TEST(NewProjectWizard, RunIsTrueOnlyWhenFinished)
{
    testutil::TempDir dir;
    for (const bool finish : {true, false}) {
        SCOPED_TRACE(finish ? "Finish" : "Cancel");
        RecordingProjectHost host;
        ebDocument doc(host.Host());
        doc.m_coverDesign.Copy(ebDocument::MakeDefaultCoverDesign());
        auto wizard = std::make_unique<ebNewProjectWizard>(&doc, nullptr);
        EXPECT_EQ(wizard.get(), ebNewProjectWizard::sm_wizard);
        ModalAnswerer answers;
        answers.PassThrough();
        ebNewProjectWizard* w = wizard.get();
        wxTheApp->CallAfter([w, finish, &dir] {
            if (!finish) {
                testutil::Click(w, wxID_CANCEL);
                return;
            }
            wxDynamicCast(w->FindWindow(ID_INITIALPAGE_TITLE), wxTextCtrl)->SetValue(wxT("T"));
            wxDynamicCast(w->FindWindow(ID_INITIALPAGE_IDENTIFIER), wxTextCtrl)->SetValue(wxT("I"));
            wxDynamicCast(w->FindWindow(ID_INITIALPAGE_AUTHOR), wxTextCtrl)->SetValue(wxT("A"));
            testutil::Click(w, wxID_FORWARD);
            wxDynamicCast(w->FindWindow(ID_LOCATIONSPAGE_FILENAME), wxTextCtrl)->SetValue(wxT("b"));
            wxDynamicCast(w->FindWindow(ID_LOCATIONSPAGE_PROJECTFOLDER), wxTextCtrl)->SetValue(dir.Path());
            testutil::Click(w, wxID_FORWARD);
            testutil::Click(w, ID_IMPORTCHOICE_FROMSCRATCH);
            testutil::Click(w, wxID_FORWARD);
            testutil::Click(w, ID_COVERPAGE_NEWDESIGN);
            testutil::Click(w, wxID_FORWARD);
        });
        EXPECT_EQ(finish, wizard->Run());
        // The wizard is whole after the run: the caller reads its choices.
        EXPECT_EQ(finish, wizard->IsNewCoverDesignChosen());
        EXPECT_EQ(finish, wizard->m_fromScratch);
        wizard.reset();
        EXPECT_EQ(nullptr, ebNewProjectWizard::sm_wizard);
    }
}

// The document framework runs the wizard for a new project; Finish on the
// road from scratch saves the project into a folder that did not exist.
TEST(NewProjectWizard, FinishFromScratchSavesTheProjectInANewFolder)
{
    testutil::TempDir dir;
    const wxString folder = dir.File(wxT("new/deeper/My Folder"));
    RecordingProjectHost host;
    wxDocManager manager;
    new ebDocTemplate(&manager, host.Host(), wxT("Pimbrel project"), wxT("*.ebkproj"), wxEmptyString,
                      wxT("ebkproj"), wxT("ebDocument"), wxT("ebView"), CLASSINFO(ebDocument), CLASSINFO(ebView));
    manager.SetMaxDocsOpen(1);

    ModalAnswerer answers;
    answers.Then([&folder](wxDialog* dialog) {
        auto* w = wxDynamicCast(dialog, ebNewProjectWizard);
        EXPECT_TRUE(w);
        wxTheApp->CallAfter([w, &folder] {
            const struct {
                int id;
                const char* text;
            } fields[] = {{ID_INITIALPAGE_TITLE, "Tom & Jerry <1>"},
                          {ID_INITIALPAGE_IDENTIFIER, "urn:isbn:9780000000001"},
                          {ID_INITIALPAGE_AUTHOR, "O'Brien \"Bo\""}};
            for (const auto& field : fields)
                wxDynamicCast(w->FindWindow(field.id), wxTextCtrl)->SetValue(wxString::FromUTF8(field.text));
            testutil::Click(w, wxID_FORWARD);
            wxDynamicCast(w->FindWindow(ID_LOCATIONSPAGE_FILENAME), wxTextCtrl)->SetValue(wxT("My Book"));
            wxDynamicCast(w->FindWindow(ID_LOCATIONSPAGE_PROJECTFOLDER), wxTextCtrl)->SetValue(folder);
            testutil::Click(w, wxID_FORWARD);
            testutil::Click(w, ID_IMPORTCHOICE_FROMSCRATCH);
            testutil::Click(w, wxID_FORWARD);
            testutil::Click(w, ID_COVERPAGE_NEWDESIGN);
            testutil::Click(w, wxID_FORWARD);
        });
        return wxID_NONE;
    });
    auto* doc = wxDynamicCast(manager.CreateDocument(wxEmptyString, wxDOC_NEW), ebDocument);
    ASSERT_TRUE(doc);
    EXPECT_EQ(Utf8(folder + wxT("/My Book.ebkproj")), Utf8(doc->GetFilename()));
    EXPECT_EQ("My Book.ebkproj", Utf8(doc->GetUserReadableName()));
    EXPECT_TRUE(wxFileExists(folder + wxT("/My Book.ebkproj")));
    EXPECT_TRUE(wxFileExists(folder + wxT("/CoverDesign.jpg")));
    EXPECT_FALSE(doc->IsModified());
    EXPECT_EQ(nullptr, ebNewProjectWizard::sm_wizard);

    // What the wizard wrote is what the saved project holds.
    ebDocument saved(host.Host());
    saved.SetFilename(folder + wxT("/My Book.ebkproj"), false);
    ASSERT_TRUE(saved.OnOpenDocument(saved.GetFilename()));
    EXPECT_EQ("Tom & Jerry <1>", Utf8(saved.m_basicInfo.GetTitle()));
    EXPECT_EQ("O'Brien \"Bo\"", Utf8(saved.m_basicInfo.GetAuthor()));
    const ebFileLocations& loc = saved.m_fileLocations;
    EXPECT_EQ("My Book.epub", Utf8(loc.m_destinationFile));
    EXPECT_EQ("style.css", Utf8(loc.m_styleSheetFile));
    EXPECT_EQ("CoverDesign.jpg", Utf8(loc.m_coverImageFile));
    EXPECT_EQ("build", Utf8(loc.m_workingFolder));
    EXPECT_TRUE(saved.m_epubOptions.m_generateStyleSheet);
    EXPECT_TRUE(saved.m_autoGenerateCover);
    EXPECT_TRUE(loc.m_htmlFiles.IsEmpty());
    ASSERT_TRUE(manager.CloseDocuments(false));
    testutil::Pump();
}

// The wizard's fields over project texts (after an e-book import they may be
// long): each shows a text whole up to 65,534 bytes and takes an edit whole,
// and shows a longer one in part, read-only, keeping it whole when left
// alone and taking Replace's new text.  The page is left as the user leaves
// it, and the document holds what the field gave back.
TEST(NewProjectWizard, FieldsKeepLongTextsWholeOrTakeTheEditWhole)
{
    wxString prose;
    while (prose.length() < 12627)
        prose += wxT("A blurb \u00e9\u4e2d. ");
    prose.Truncate(12627);
    wxString huge;
    while (huge.length() < (2u << 20))
        huge += wxT("Longer than any book ");
    // One byte more than the single-line entry holds: the toolkit's entry
    // would cut it, so only a field that keeps it whole gives it back.
    const wxString pastTheEntry = huge.Left(65535);
    const wxString pasted = huge.Left(70000);
    enum class Act { none, keyAtEnd, replaceAndType, replaceOnly, paste };
    struct Field {
        const char* name;
        int id;
        // Brings the field's page up showing the text; leaves it.
        std::function<void(Driver&, const wxString&)> show;
        std::function<void(Driver&)> leave;
        std::function<wxString(const ebDocument&)> get;
    };
    const Field fields[] = {
        {"book title", ID_INITIALPAGE_TITLE,
         [](Driver& d, const wxString& text) {
             d.FillDetails();
             d.Next();
             d.doc.m_basicInfo.SetTitle(text);
             d.Back();
         },
         [](Driver& d) { d.Next(); }, [](const ebDocument& doc) { return doc.m_basicInfo.m_title.GetDefaultValue(); }},
        {"project folder", ID_LOCATIONSPAGE_PROJECTFOLDER,
         [](Driver& d, const wxString& text) {
             d.FillDetails();
             d.doc.m_fileLocations.m_projectFolder = text;
             d.Next();
         },
         [](Driver& d) { d.Back(); }, [](const ebDocument& doc) { return doc.m_fileLocations.m_projectFolder; }},
        {"cover image", ID_COVERPAGE_EXISTINGFILE,
         [](Driver& d, const wxString& text) {
             d.ToImportChoice(wxT("/nonexistent/folder"));
             d.Choose(ID_IMPORTCHOICE_FROMSCRATCH);
             d.Next();
             // As an import sets it: shown when the page is shown.
             d.doc.m_fileLocations.m_coverImageFile = text;
             d.wizard->GetCurrentPage()->TransferDataToWindow();
         },
         [](Driver& d) { d.Back(); }, [](const ebDocument& doc) { return doc.m_fileLocations.m_coverImageFile; }},
    };
    struct Row {
        const char* what;
        const wxString& text;
        Act act;
        wxString expected;
    };
    const wxString none;
    const wxString title = wxT("A title \u00e9\u4e2d");
    const Row rows[] = {
        {"12,627 characters, left alone", prose, Act::none, prose},
        {"12,627 characters, key at the end", prose, Act::keyAtEnd, prose + wxT("!")},
        {"65,535 bytes, left alone", pastTheEntry, Act::none, pastTheEntry},
        {"2 Mi characters, left alone", huge, Act::none, huge},
        {"2 Mi characters, key into the part shown", huge, Act::keyAtEnd, huge},
        {"2 Mi characters, replaced and typed", huge, Act::replaceAndType, wxT("New")},
        // A Replace pressed by mistake loses nothing.
        {"2 Mi characters, replaced and left empty", huge, Act::replaceOnly, huge},
        // Refused whole, with the message; the field is as it was.
        {"70,000 characters pasted into an empty field", none, Act::paste, none},
        {"70,000 characters pasted into a field holding text", title, Act::paste, title},
    };
    for (const Field& field : fields) {
        SCOPED_TRACE(field.name);
        for (const Row& row : rows) {
            SCOPED_TRACE(row.what);
            Driver d;
            field.show(d, row.text);
            wxWindow* window = d.wizard->FindWindow(field.id);
            wxTextEntry* entry = pnExcerptedField::EntryOf(window);
            ASSERT_NE(nullptr, entry);
            // An empty field is one the user emptied (a page may offer a
            // text), a step of its own before any paste.
            if (row.text.empty()) {
                entry->SetValue(wxString());
                testutil::Pump();
            }
            EXPECT_EQ(row.text.length() > 20000, pnExcerptedField::IsExcerpt(window));
            std::vector<wxString> messages;
            switch (row.act) {
            case Act::none:
                break;
            case Act::keyAtEnd:
                entry->SetInsertionPointEnd();
                entry->WriteText(wxT("!"));
                break;
            case Act::replaceAndType:
            case Act::replaceOnly: {
                pnLongTextNote* note = pnExcerptedField::NoteOf(window);
                ASSERT_TRUE(note && note->IsShown());
                testutil::Click(note->GetReplaceButton());
                if (row.act == Act::replaceAndType)
                    entry->WriteText(wxT("New"));
                break;
            }
            case Act::paste: {
                ASSERT_TRUE(wxTheClipboard->Open());
                wxTheClipboard->SetData(new wxTextDataObject(pasted));
                wxTheClipboard->Close();
                d.answers.AnswerMessage(wxID_OK);
                entry->SetInsertionPointEnd();
                entry->Paste();
                EXPECT_TRUE(testutil::PumpUntil([&d] { return !d.answers.Messages().empty(); })) << "no message";
                EXPECT_TRUE(entry->GetValue() == row.text) << "the field changed";
                messages.push_back(pnFieldRefusal(pasted.length(),
                                                  row.text.utf8_str().length() + pasted.utf8_str().length()));
                break;
            }
            }
            // A wizard without its book's title says so as the page is left.
            if (field.id == ID_INITIALPAGE_TITLE && entry->GetValue().empty()) {
                d.answers.AnswerMessage(wxID_OK);
                messages.push_back(_("Please fill in mandatory fields."));
            }
            field.leave(d);
            const wxString result = field.get(d.doc);
            EXPECT_TRUE(result == row.expected) << result.length() << " characters";
            std::vector<std::string> told, expectedMessages;
            for (const wxString& message : d.answers.Messages())
                told.push_back(Utf8(message));
            for (const wxString& message : messages)
                expectedMessages.push_back(Utf8(message));
            EXPECT_EQ(expectedMessages, told);
            EXPECT_TRUE(d.answers.AllAnswered());
        }
    }
}

// A pick from the list of a combo box that shows part of a long text ends the
// part: the field takes the pick, editable again, and the page gives it back.
// Left alone, the long text stays whole.
TEST(NewProjectWizard, APickFromAComboBoxShowingPartOfATextIsKept)
{
    testutil::TempDir dir;
    MakeScanFolder(dir.File(wxT("p")));
    wxString huge;
    while (huge.length() < (2u << 20))
        huge += wxT("Longer than any book ");
    const struct {
        const char* name;
        int id;
        std::function<void(Driver&)> show;  // the combo's page, shown
        std::function<void(Driver&)> leave;
        wxString ebFileLocations::*text;
    } combos[] = {
        {"cover image", ID_COVERPAGE_EXISTINGFILE,
         [](Driver& d) {
             d.ToImportChoice(wxT("/nonexistent/folder"));
             d.Choose(ID_IMPORTCHOICE_FROMSCRATCH);
             d.Next();
             ASSERT_EQ("Cover", d.Page());
         },
         [](Driver& d) { d.Back(); }, &ebFileLocations::m_coverImageFile},
        {"style sheet", ID_CONTENTPAGE_CSS,
         [&dir](Driver& d) {
             d.ToImportChoice(dir.File(wxT("p")));
             d.Next();
             d.Next();
             ASSERT_EQ("Content", d.Page());
         },
         [](Driver& d) { d.Next(); }, &ebFileLocations::m_styleSheetFile},
    };
    for (const auto& combo : combos) {
        SCOPED_TRACE(combo.name);
        for (const bool pick : {true, false}) {
            SCOPED_TRACE(pick ? "picked" : "left alone");
            Driver d;
            combo.show(d);
            // As an import sets the text: shown when the page is shown.
            d.doc.m_fileLocations.*combo.text = huge;
            d.wizard->GetCurrentPage()->TransferDataToWindow();
            auto* box = d.Find<wxComboBox>(combo.id);
            ASSERT_NE(nullptr, box);
            ASSERT_TRUE(pnExcerptedField::IsExcerpt(box));
            EXPECT_FALSE(box->IsEditable());
            box->Append(wxT("picked.file"));
            if (pick) {
                testutil::Choose(box, int(box->GetCount()) - 1);
                EXPECT_FALSE(pnExcerptedField::IsExcerpt(box));
                EXPECT_TRUE(box->IsEditable());
                EXPECT_EQ(wxT("picked.file"), box->GetValue());
            }
            combo.leave(d);
            const wxString result = d.doc.m_fileLocations.*combo.text;
            EXPECT_TRUE(result == (pick ? wxString(wxT("picked.file")) : huge)) << result.length() << " characters";
        }
    }
}

// The folder chooser beside the project folder starts from the folder only
// when the toolkit can hold its path whole; else in the user's documents
// folder, where new projects go: never in the program's working folder.
// Cancel keeps the folder.
TEST(NewProjectWizard, TheFolderChooserStartsFromAPathOnlyWhenTheToolkitHoldsIt)
{
    testutil::TempDir dir;
    const struct {
        const char* what;
        wxString folder;
        wxString start;
    } rows[] = {
        {"a short path", dir.Path(), dir.Path()},
        {"2 Mi characters", dir.File(wxString(wxT('p'), 2u << 20)), pnGetDocumentDirectory()},
        {"a surrogate alone", dir.File(wxString(wxUniChar(0xD800))), pnGetDocumentDirectory()},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        Driver d;
        d.FillDetails();
        d.doc.m_fileLocations.m_projectFolder = row.folder;
        d.Next();
        ASSERT_EQ("Locations", d.Page());
        wxString start = wxT("no chooser");
        d.answers.Then([&start](wxDialog* dialog) {
            if (wxDynamicCast(dialog, wxDirDialog))
                start = testutil::ChooserFolder(dialog);
            else
                ADD_FAILURE() << "not a folder chooser";
            return int(wxID_CANCEL);
        });
        testutil::Click(d.wizard, ID_LOCATIONSPAGE_PROJECTFOLDER_CHOOSE);
        EXPECT_TRUE(d.answers.AllAnswered());
        EXPECT_EQ(Utf8(row.start), Utf8(pnExcerpt(start)));
        d.Back();
        EXPECT_TRUE(d.doc.m_fileLocations.m_projectFolder == row.folder) << "the folder was not kept";
    }
}

// A page whose every text field shows a long text in part gains a note under
// each field, yet the wizard's page area keeps the size it started with: the
// page scrolls, and every field and note keeps the room it needs.
TEST(NewProjectWizard, EveryFieldAndNoteOfAPageOfLongTextsCanBeSeenWhole)
{
    wxString text;
    while (text.utf8_str().length() <= 65534)
        text += wxT("A blurb \u00e9\u4e2d of words. ");
    const struct {
        const char* page;
        std::vector<int> fields;
        // Puts the text into the page's fields as an import would, and
        // shows the page.
        std::function<void(Driver&)> show;
    } pages[] = {
        {"book details",
         {ID_INITIALPAGE_TITLE, ID_INITIALPAGE_IDENTIFIER, ID_INITIALPAGE_AUTHOR, ID_INITIALPAGE_DATE,
          ID_INITIALPAGE_PUBLISHER, ID_INITIALPAGE_CONTRIBUTORS, ID_INITIALPAGE_SUBJECT, ID_INITIALPAGE_SITE,
          ID_INITIALPAGE_DESCRIPTION},
         [&text](Driver& d) {
             d.FillDetails();
             d.Next();
             ebBasicInfo& info = d.doc.m_basicInfo;
             for (ebElement* element : {&info.m_title, &info.m_identifier, &info.m_author, &info.m_date,
                                        &info.m_publisher, &info.m_contributors, &info.m_subject, &info.m_url,
                                        &info.m_description})
                 element->SetDefaultValue(text);
             d.Back();
         }},
        {"locations",
         {ID_LOCATIONSPAGE_FILENAME, ID_LOCATIONSPAGE_PROJECTFOLDER},
         [&text](Driver& d) {
             d.FillDetails();
             d.doc.m_fileLocations.m_destinationFile = text;
             d.doc.m_fileLocations.m_projectFolder = text;
             d.Next();
         }},
    };
    for (const auto& page : pages) {
        SCOPED_TRACE(page.page);
        Driver d;
        const wxSize size = d.wizard->GetSize();
        page.show(d);
        testutil::PumpUntilDrawn(d.wizard->GetCurrentPage());
        testutil::Pump();
        // A page wider than its area scrolls sideways too, rather than
        // cutting off the right of its fields and notes.
        if (auto* scrolled = wxDynamicCast(d.wizard->FindWindow(page.fields[0])->GetParent(), wxScrolledWindow)) {
            int across = 0, down = 0;
            scrolled->GetScrollPixelsPerUnit(&across, &down);
            if (scrolled->GetVirtualSize().x > scrolled->GetClientSize().x) {
                EXPECT_GT(across, 0) << "cut off on the right";
            }
        } else {
            ADD_FAILURE() << "the page does not scroll";
        }
        std::vector<wxWindow*> shown;
        for (int id : page.fields) {
            wxWindow* field = d.wizard->FindWindow(id);
            ASSERT_TRUE(pnExcerptedField::IsExcerpt(field)) << id;
            shown.push_back(field);
            shown.push_back(pnExcerptedField::NoteOf(field));
        }
        EXPECT_EQ(std::vector<std::string>(), testutil::OutOfReach(shown));
        EXPECT_EQ(std::vector<std::string>(), testutil::SquashedButtons(d.wizard));
        // Each label beside its field, not beside the field and its note.
        std::vector<wxWindow*> fields;
        for (int id : page.fields)
            fields.push_back(d.wizard->FindWindow(id));
        if (page.fields.back() == ID_INITIALPAGE_DESCRIPTION)
            fields.pop_back();  // labelled at its top
        EXPECT_EQ(std::vector<std::string>(), testutil::LabelsOffTheirFields(fields));
        EXPECT_EQ(size, d.wizard->GetSize()) << "the wizard keeps its size";
    }
}
