// The main window of the running program: the sample book opened through the
// document manager, its title, summary, thumbnail and content list; Compile
// and the Log page; the commands' enabled states, keys and placeholders; the
// toolbar customisation across a restart; and the drag of the compiled book.
#include "mainwindowfixture.h"

#include "app/ebmainpanel.h"
#include "app/ebpictures.h"
#include "cover/cdcoverdesignerpanel.h"
#include "cover/ebcoverdesigndialog.h"
#include "foundation/quenlarkfileutilities.h"
#include "project/ebdocument.h"
#include "project/ebfilespage.h"
#include "project/projectpreferences.h"
#include "project/ebview.h"
#include "guiactions.h"
#include "picturefixtures.h"
#include "recordingprogram.h"
#include "shelltestsupport.h"
#include "widgets/wxcustomisabletoolbar.h"
#include "widgets/wxtoolbarcustomisationdialog.h"
#include "widgets/wxtoolchecklistbox.h"

#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/datstrm.h>
#include <wx/mstream.h>
#include <wx/spinctrl.h>
#include <wx/choice.h>
#include <wx/image.h>
#include <wx/listbox.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/notebook.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/toolbar.h>
#include <wx/uiaction.h>

#include <cerrno>
#include <functional>
#include <iterator>
#include <memory>
#include <set>

namespace {

using testutil::Utf8;

class MainWindow : public apptest::MainWindowRun {
protected:
    // The summary as it shows on screen.
    std::vector<std::string> Summary() const
    {
        return {Utf8(Panel()->m_titleLabel->GetLabelText()), Utf8(Panel()->m_authorLabel->GetLabelText()),
                Utf8(Panel()->m_publisherLabel->GetLabelText())};
    }
};

using Strings = std::vector<std::string>;

} // namespace

TEST_F(MainWindow, ShowsTheProjectAndItsSummaryAndForgetsThemOnClose)
{
    ASSERT_TRUE(Start({}));
    ASSERT_NE(nullptr, Frame());
    EXPECT_EQ(wxSize(ebMAIN_FRAME_MIN_WIDTH, ebMAIN_FRAME_MIN_HEIGHT), Frame()->GetMinSize());
    EXPECT_EQ(wxSize(400, 440), Frame()->GetMinSize());
    EXPECT_EQ(2, Frame()->GetStatusBar()->GetFieldsCount());
    EXPECT_TRUE(Frame()->GetIcon().IsOk());

    // Before any project.
    EXPECT_EQ("Quenlark Pimbrel", Utf8(Frame()->GetTitle()));
    EXPECT_EQ((Strings{"<no project>", "<no author>", "<no publisher>"}), Summary());
    EXPECT_EQ(0u, Page()->m_fileList->GetCount());

    ebDocument* doc = OpenSample();
    ASSERT_NE(nullptr, doc);
    EXPECT_EQ(doc, Frame()->GetCurrentDocument());
    EXPECT_EQ(doc->GetFirstView(), Frame()->GetCurrentView());
    EXPECT_EQ("sample - Quenlark Pimbrel", Utf8(Frame()->GetTitle()));
    EXPECT_EQ((Strings{"The Lamp on Carrick Head", "Ada Penhallow", "Pimbrel Sample Books"}), Summary());
    ASSERT_EQ(4u, Page()->m_fileList->GetCount());
    EXPECT_EQ("The Keeper's Ledger", Utf8(Page()->m_fileList->GetString(0)));

    // The book's words are shown as written: "&" is no mnemonic there.
    doc->m_basicInfo.SetTitle(wxT("R&&D & Q&A"));
    doc->m_basicInfo.SetAuthor(wxT("Ada & Co"));
    doc->m_basicInfo.SetPublisher(wxT("Simon & Schuster"));
    Frame()->UpdateMainPanel(ebPanelUpdate::Summary);
    EXPECT_EQ((Strings{"R&&D & Q&A", "Ada & Co", "Simon & Schuster"}), Summary());
    doc->m_basicInfo.SetTitle(wxT("The Lamp on Carrick Head"));
    doc->m_basicInfo.SetAuthor(wxT("Ada Penhallow"));
    doc->m_basicInfo.SetPublisher(wxT("Pimbrel Sample Books"));
    Frame()->UpdateMainPanel(ebPanelUpdate::Summary);

    // The thumbnail: the cover image fitted into 100 x 100, or the blank
    // cover when there is no image (the sample's is made by a build).
    EXPECT_EQ(wxSize(70, 100), Panel()->m_coverBitmap->GetBitmap().GetSize());
    const wxString cover = m_book + wxT("/images/cover.jpg");
    const struct {
        int width, height;
        int shownWidth, shownHeight;
    } covers[] = {
        {50, 80, 50, 80},      // smaller: as it is
        {300, 150, 100, 50},   // wide
        {80, 400, 20, 100},    // tall
        {400, 300, 100, 75},
        {1000, 4, 100, 1},     // would round to nothing: one pixel
        {3, 900, 1, 100},
    };
    for (const auto& row : covers) {
        SCOPED_TRACE(testing::Message() << row.width << "x" << row.height);
        wxImage image(row.width, row.height);
        image.SetRGB(wxRect(0, 0, row.width, row.height), 200, 40, 40);
        ASSERT_TRUE(image.SaveFile(cover, wxBITMAP_TYPE_JPEG));
        Frame()->UpdateMainPanel(ebPanelUpdate::Summary);
        EXPECT_EQ(wxSize(row.shownWidth, row.shownHeight), Panel()->m_coverBitmap->GetBitmap().GetSize());
    }
    // A file that is not an image of its type gives the blank cover, and so
    // does one whose header claims more than the picture budget.
    ASSERT_TRUE(testutil::WriteBytes(cover, "not a picture"));
    Frame()->UpdateMainPanel(ebPanelUpdate::Summary);
    EXPECT_EQ(wxSize(70, 100), Panel()->m_coverBitmap->GetBitmap().GetSize());
    ASSERT_TRUE(testutil::WriteBytes(cover, testutil::ClaimingJpeg()));
    Frame()->UpdateMainPanel(ebPanelUpdate::Summary);
    EXPECT_EQ(wxSize(70, 100), Panel()->m_coverBitmap->GetBitmap().GetSize());

    // Closed: the placeholders, the program's name alone, no list, no picture.
    ASSERT_TRUE(m_app.m_docManager->CloseDocuments(false));
    testutil::Pump();
    EXPECT_EQ(nullptr, Frame()->GetCurrentDocument());
    EXPECT_EQ("Quenlark Pimbrel", Utf8(Frame()->GetTitle()));
    EXPECT_EQ((Strings{"<no title>", "<no author>", "<no publisher>"}), Summary());
    EXPECT_EQ(0u, Page()->m_fileList->GetCount());
    EXPECT_FALSE(Panel()->m_coverBitmap->GetBitmap().IsOk());
    Quit();
}

TEST_F(MainWindow, CompileWritesTheLogAndAFailureBringsTheLogForward)
{
    ASSERT_TRUE(Start({}));
    ASSERT_NE(nullptr, OpenSample());
    wxTextCtrl* log = Panel()->m_logCtrl;
    log->AppendText(wxT("an earlier line\n"));
    Panel()->ShowPage(ebFILES_PAGE);

    Command(ID_COMPILE);
    const std::string first = Utf8(log->GetValue());
    EXPECT_EQ(0u, first.rfind("an earlier line\n", 0)) << first;
    EXPECT_NE(std::string::npos, first.find("Created " + Utf8(m_book) + "/build/sample.epub.")) << first;
    EXPECT_TRUE(wxFileExists(m_book + wxT("/build/sample.epub")));
    EXPECT_EQ(ebFILES_PAGE, Panel()->m_notebook->GetSelection()) << "success leaves the page in front";

    // A chapter goes missing: the build fails; nothing written before is
    // lost, even with part of it selected, and the Log page comes forward.
    ASSERT_TRUE(wxRemoveFile(m_book + wxT("/chapter2.html")));
    log->SetSelection(0, 8);
    Command(ID_COMPILE);
    const std::string second = Utf8(log->GetValue());
    EXPECT_EQ(0u, second.rfind(first, 0)) << second;
    EXPECT_NE(std::string::npos, second.find("*** Compilation failed.\n", first.size())) << second;
    EXPECT_EQ(ebLOG_PAGE, Panel()->m_notebook->GetSelection());

    Command(ID_CLEAR_LOG);
    EXPECT_TRUE(log->IsEmpty());
    Quit();
}

TEST_F(MainWindow, CompileRendersAMissingCoverThatTheDesignMakes)
{
    // As a batch build does, Compile renders the cover from the design when
    // the project generates it and its image file is missing; an image that
    // is there is packaged as last written.
    ASSERT_TRUE(Start({}));
    ebDocument* doc = OpenSample();
    ASSERT_NE(nullptr, doc);
    ASSERT_TRUE(doc->m_autoGenerateCover);
    ASSERT_EQ("images/cover.jpg", Utf8(doc->m_fileLocations.m_coverImageFile));
    const wxString cover = m_book + wxT("/images/cover.jpg");
    const wxString epub = m_book + wxT("/build/sample.epub");
    wxImage drawn(40, 60);
    drawn.SetRGB(wxRect(0, 0, 40, 60), 30, 90, 200);

    enum Cover { Missing, Drawn, Blocked };
    const struct Row {
        const char* what;
        bool generated;
        Cover before;
        wxSize after;     // the image's size after the compile; 0 x 0 for none
        bool built;
        wxSize thumbnail;  // the summary's picture after the compile; 0 x 0: not looked at
    } rows[] = {
        {"generated, missing", true, Missing, wxSize(600, 800), true, wxSize(75, 100)},
        {"generated, present", true, Drawn, wxSize(40, 60), true, wxSize()},
        {"not generated, missing", false, Missing, wxSize(), true, wxSize()},
        {"generated, cannot be written", true, Blocked, wxSize(), false, wxSize()},
    };
    const auto inBook = [&epub](const wxString& name) {
        std::string bytes;
        return shelltest::ReadZipEntry(epub, name, bytes);
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        doc->m_autoGenerateCover = row.generated;
        for (const wxString& earlier : {cover, epub}) {
            if (wxFileExists(earlier)) {
                ASSERT_TRUE(wxRemoveFile(earlier));
            }
        }
        if (row.before == Drawn) {
            ASSERT_TRUE(drawn.SaveFile(cover, wxBITMAP_TYPE_JPEG));
        }
        if (row.before == Blocked) {
            ASSERT_TRUE(wxMkdir(cover));
            m_answerer.AnswerMessage(wxID_OK);
        }
        doc->Modify(false);
        Panel()->m_logCtrl->Clear();
        Panel()->ShowPage(ebFILES_PAGE);

        Command(ID_COMPILE);
        const std::string log = Utf8(Panel()->m_logCtrl->GetValue());
        wxImage image;
        if (wxFileExists(cover)) {
            ASSERT_TRUE(image.LoadFile(cover));
        }
        EXPECT_EQ(row.after, image.IsOk() ? image.GetSize() : wxSize()) << log;
        EXPECT_EQ(row.built, wxFileExists(epub)) << log;
        EXPECT_FALSE(doc->IsModified());
        if (row.built) {
            // The cover is in the book whenever its image is there.
            EXPECT_EQ(row.after != wxSize(), inBook(wxT("OPS/images/cover.jpg")));
            EXPECT_EQ(row.after != wxSize(), inBook(wxT("OPS/CoverPage.html")));
            // A rendered image shows in the summary at once.
            if (row.thumbnail != wxSize()) {
                EXPECT_EQ(row.thumbnail, Panel()->m_coverBitmap->GetBitmap().GetSize());
            }
        } else {
            ASSERT_EQ(1u, m_answerer.Messages().size());
            EXPECT_EQ("Sorry, cannot save the cover image to " + Utf8(cover) + ": it is a folder, not a file.",
                      Utf8(m_answerer.Messages()[0]));
            EXPECT_NE(std::string::npos,
                      log.find("The cover image could not be made from the cover design.\n*** Compilation failed.\n"))
                << log;
            EXPECT_EQ(ebLOG_PAGE, Panel()->m_notebook->GetSelection());
            wxRmdir(cover);
        }
    }
    Quit();
}

namespace {

// The main window's menu commands and their keys.
struct MenuKey {
    int id;
    const char* accelerator;
};
const MenuKey kMenuKeys[] = {
    {wxID_NEW, "Ctrl+N"},
    {wxID_OPEN, "Ctrl+O"},
    {wxID_CLOSE, "Ctrl+W"},
    {wxID_SAVE, "Ctrl+S"},
    {wxID_SAVEAS, "F12"},
    {ID_COMPILE, "F5"},
    {ID_CHECK_BOOK, "F6"},
    {ID_TEXT_TO_MP3, "Shift+Ctrl+M"},
    {ID_PROJECT_PREFERENCES, "Ctrl+K"},
    {ID_DESIGN_COVER, "Ctrl+D"},
    {ID_SETTINGS, "Ctrl+T"},
    {ID_SHOW_PRONUNCIATIONS, "Shift+Ctrl+P"},
    {ID_LAUNCH_BOOK, "F10"},
    {ID_SHOW_PROJECT_FOLDER, "Shift+Ctrl+F"},
};

// A menu key that text fields keep for editing and that the content list
// and the notebook have bindings of their own for: given to a menu item
// made for the test, it must reach the menu from any other control.
const MenuKey kTextFieldKey = {wxID_HIGHEST + 900, "Ctrl+Down"};

} // namespace

TEST_F(MainWindow, CommandsFollowTheProjectAndHaveTheirKeys)
{
    ASSERT_TRUE(Start({}));

    // Menu items with their accelerators.
    for (const MenuKey& key : kMenuKeys) {
        wxMenuItem* item = Frame()->GetMenuBar()->FindItem(key.id);
        ASSERT_NE(nullptr, item) << key.id;
        std::unique_ptr<wxAcceleratorEntry> entry(item->GetAccel());
        ASSERT_TRUE(entry) << key.id;
        wxAcceleratorEntry expected;
        ASSERT_TRUE(expected.FromString(wxString::FromUTF8(key.accelerator)));
        EXPECT_EQ(expected.GetKeyCode(), entry->GetKeyCode()) << key.accelerator;
        EXPECT_EQ(expected.GetFlags(), entry->GetFlags()) << key.accelerator;
    }

    // Which commands need a project, a compiled book's name, a checker.
    const int needProject[] = {ID_COMPILE, ID_PROJECT_PREFERENCES, ID_DESIGN_COVER, ID_SHOW_PROJECT_FOLDER,
                               ID_LAUNCH_BOOK, ID_CHECK_BOOK, ID_TEXT_TO_MP3};
    for (int id : needProject)
        EXPECT_FALSE(Enabled(id)) << id;
    ebDocument* doc = OpenSample();
    ASSERT_NE(nullptr, doc);
    m_app.m_settings.m_epubCheckCommand.clear();
    for (int id : needProject)
        EXPECT_EQ(id != ID_CHECK_BOOK, Enabled(id)) << id;
    m_app.m_settings.m_epubCheckCommand = wxT("epubcheck");
    EXPECT_TRUE(Enabled(ID_CHECK_BOOK));
    doc->m_fileLocations.m_destinationFile.clear();
    EXPECT_FALSE(Enabled(ID_LAUNCH_BOOK));
    EXPECT_FALSE(Enabled(ID_CHECK_BOOK));
    EXPECT_TRUE(Enabled(ID_COMPILE));

    EXPECT_FALSE(doc->IsModified());
    doc->Modify(false);
    Quit();
}

namespace {

// Keeps the menu commands that reach the main window, in order, instead of
// running them.
class CommandRecorder : public wxEvtHandler {
public:
    bool ProcessEvent(wxEvent& event) override
    {
        if (event.GetEventType() == wxEVT_MENU) {
            m_ids.push_back(event.GetId());
            return true;
        }
        return wxEvtHandler::ProcessEvent(event);
    }
    std::vector<int> m_ids;
};

// One control of each kind in the main window that the keyboard can be in
// (a multi-line or a read-only text field counts as a kind of its own), in
// window order; windows that hand the focus on to a child are left out.
std::vector<wxWindow*> OneControlOfEachKind(wxWindow* top)
{
    std::vector<wxWindow*> controls;
    std::set<std::string> kinds;
    std::function<bool(wxWindow*)> visit = [&](wxWindow* window) {
        bool childTakesFocus = false;
        for (wxWindow* child : window->GetChildren())
            childTakesFocus = visit(child) || childTakesFocus;
        window->UpdateWindowUI();
        const bool takesFocus = window->IsEnabled() && window->AcceptsFocus();
        if (window != top && takesFocus && (!childTakesFocus || wxDynamicCast(window, wxNotebook))) {
            std::string kind = Utf8(window->GetClassInfo()->GetClassName());
            if (auto* text = wxDynamicCast(window, wxTextCtrl))
                kind += std::string(text->IsMultiLine() ? " multi-line" : "") + (text->IsEditable() ? "" : " read-only");
            if (kinds.insert(kind).second)
                controls.push_back(window);
        }
        return takesFocus || childTakesFocus;
    };
    visit(top);
    return controls;
}

} // namespace

TEST_F(MainWindow, EveryMenuKeyWorksWhicheverControlHasTheKeyboard)
{
    ASSERT_TRUE(Start({}));
    ebDocument* doc = OpenSample();
    ASSERT_NE(nullptr, doc);
    // Every command enabled: a changed project and a checker to run.
    doc->Modify(true);
    m_app.m_settings.m_epubCheckCommand = wxT("epubcheck");
    testutil::Choose(Page()->m_fileList, 1);
    Frame()->Raise();
    ASSERT_TRUE(testutil::PumpUntil([this] { return Frame()->IsActive(); })) << "the window never had the keyboard";

    wxMenu* testMenu = new wxMenu;
    testMenu->Append(kTextFieldKey.id, wxString::Format(wxT("Test\t%s"), kTextFieldKey.accelerator));
    Frame()->GetMenuBar()->Append(testMenu, wxT("Test"));

    CommandRecorder commands;
    Frame()->PushEventHandler(&commands);
    wxUIActionSimulator keyboard;
    Strings lost;
    std::set<wxWindow*> tried;
    std::set<std::string> withoutText;
    for (int page : {ebLOG_PAGE, ebFILES_PAGE}) {
        Panel()->ShowPage(page);
        testutil::Pump();
        for (wxWindow* control : OneControlOfEachKind(Frame())) {
            if (!control->IsShownOnScreen() || !tried.insert(control).second)
                continue;
            const std::string kind = Utf8(control->GetClassInfo()->GetClassName()) + " "
                                     + std::to_string(control->GetId());
            control->SetFocus();
            if (!testutil::PumpUntil([control] { return wxWindow::FindFocus() == control; })) {
                lost.push_back(kind + ": never had the keyboard");
                continue;
            }
            // Text fields (also those of spin controls and combo boxes) keep
            // their editing keys; every other control hands them on.
            const bool editsText = dynamic_cast<wxTextEntry*>(control) || dynamic_cast<wxSpinCtrl*>(control);
            std::vector<MenuKey> keys(std::begin(kMenuKeys), std::end(kMenuKeys));
            if (!editsText) {
                keys.push_back(kTextFieldKey);
                withoutText.insert(Utf8(control->GetClassInfo()->GetClassName()));
            }
            for (const MenuKey& key : keys) {
                // Accelerator flags and key modifiers have the same values.
                wxAcceleratorEntry entry;
                entry.FromString(wxString::FromUTF8(key.accelerator));
                commands.m_ids.clear();
                keyboard.Char(entry.GetKeyCode(), entry.GetFlags());
                testutil::PumpUntil([&commands] { return !commands.m_ids.empty(); });
                if (commands.m_ids != std::vector<int>{key.id})
                    lost.push_back(kind + ": " + key.accelerator);
            }
        }
    }
    Frame()->PopEventHandler();
    delete Frame()->GetMenuBar()->Remove(Frame()->GetMenuBar()->GetMenuCount() - 1);
    EXPECT_EQ(Strings{}, lost);
    // The controls the test must have met without a text field.
    for (const char* kind : {"wxListBox", "wxNotebook", "wxCheckBox"})
        EXPECT_EQ(1u, withoutText.count(kind)) << kind;
    doc->Modify(false);
}

TEST_F(MainWindow, ProjectPropertiesWorksWithTheApplicationsSettingsCommandsAndDesigner)
{
    // The dialog edits a working copy of the project; its Files page opens
    // files with the program's viewers and editors, the designer with the
    // program's choosers, and remembers folders in the program's settings.
    ASSERT_TRUE(Start({}));
    ebDocument* doc = OpenSample();
    ASSERT_NE(nullptr, doc);
    m_answerer.Then([this](wxDialog* dialog) {
        auto* properties = wxDynamicCast(dialog, ProjectPreferences);
        EXPECT_TRUE(properties) << dialog->GetClassInfo()->GetClassName();
        ebDocument* copy = properties ? properties->m_filesPage->GetDocument() : nullptr;
        if (properties) {
            EXPECT_EQ(properties->m_workingDocument.get(), copy);
        }
        if (copy) {
            ebProjectContext& context = copy->GetHost().Context();
            EXPECT_EQ(&m_app.m_editorCommandManager, context.GetEditorCommandManager());
            EXPECT_EQ(&m_app.GetDesignerServices(), &context.GetDesignerServices());
            EXPECT_EQ(&m_app.m_settings, &context.GetEditableSettings());
        }
        return static_cast<int>(wxID_CANCEL);
    });
    Command(ID_PROJECT_PREFERENCES);
    EXPECT_TRUE(m_answerer.AllAnswered());
    EXPECT_FALSE(doc->IsModified());
    Quit();
}

// Show on the Files page of Project Properties: when no program can open the
// folder, the message says so over the dialog, not over the main window,
// which would leave the dialog hidden behind it without a window manager.
TEST_F(MainWindow, ProjectPropertiesSayOverThemselvesWhenAFolderCannotBeShown)
{
    testutil::RecordingProgram opener(wxT("xdg-open"), 3);
    ASSERT_TRUE(Start({}));
    ebDocument* doc = OpenSample();
    ASSERT_NE(nullptr, doc);

    std::string messageParent = "no message";
    wxString message;
    m_answerer.Then([&](wxDialog* dialog) {
        auto* properties = wxDynamicCast(dialog, ProjectPreferences);
        EXPECT_TRUE(properties);
        if (!properties)
            return int(wxID_CANCEL);
        testutil::WhenModal(properties, [&, properties] {
            testutil::Click(properties, ID_FILES_PROJECT_FOLDER_SHOW);
            testutil::PumpUntil([&] { return !message.empty(); });
            testutil::Click(properties, wxID_CANCEL);
        });
        return int(wxID_NONE);
    });
    m_answerer.Then([&](wxDialog* box) {
        wxWindow* parent = box->GetParent();
        messageParent = parent ? Utf8(parent->GetClassInfo()->GetClassName()) : "no parent";
        auto* messageBox = dynamic_cast<wxMessageDialogBase*>(box);
        message = messageBox ? messageBox->GetMessage() : wxString(wxT("not a message box"));
        return int(wxID_OK);
    });
    Command(ID_PROJECT_PREFERENCES);
    EXPECT_TRUE(m_answerer.AllAnswered());
    EXPECT_EQ("ProjectPreferences", messageParent);
    EXPECT_TRUE(message.StartsWith(wxT("Sorry, the folder ") + m_book + wxT(" could not be opened:"))) << Utf8(message);
    EXPECT_FALSE(doc->IsModified());
    Quit();
}

TEST_F(MainWindow, TheCoverGoesIntoAFolderItsLocationNames)
{
    // Compile and OK in the cover designer render the cover to where the
    // project names it, making the folder it names inside the project first.
    ASSERT_TRUE(Start({}));
    ebDocument* doc = OpenSample();
    ASSERT_NE(nullptr, doc);
    ASSERT_TRUE(doc->m_autoGenerateCover);
    const wxString epub = m_book + wxT("/build/sample.epub");
    const wxString folder = m_book + wxT("/covers/front");
    const wxString cover = folder + wxT("/cover.jpg");
    doc->m_fileLocations.m_coverImageFile = wxT("covers/front/cover.jpg");
    const struct Road {
        const char* what;
        std::function<void()> take;
    } roads[] = {
        {"Compile", [&] { Command(ID_COMPILE); }},
        {"OK in the cover designer",
         [&] {
             testutil::RunNext(m_answerer, [](wxDialog* dialog) {
                 EXPECT_TRUE(wxDynamicCast(dialog, ebCoverDesignDialog));
                 testutil::Click(dialog, wxID_OK);
             });
             Command(ID_DESIGN_COVER);
         }},
    };
    for (const Road& road : roads) {
        SCOPED_TRACE(road.what);
        if (wxDirExists(m_book + wxT("/covers"))) {
            ASSERT_TRUE(QuenlarkFileUtilities::RemoveDirRecursively(m_book + wxT("/covers")));
        }
        if (wxFileExists(epub)) {
            ASSERT_TRUE(wxRemoveFile(epub));
        }
        road.take();
        EXPECT_TRUE(m_answerer.AllAnswered());
        EXPECT_TRUE(m_answerer.Messages().empty()) << Utf8(m_answerer.Messages()[0]);
        wxImage image;
        ASSERT_TRUE(image.LoadFile(cover));
        EXPECT_EQ(doc->m_coverDesign.GetBackgroundSize(), image.GetSize());
    }
    // The compiled book holds the cover.
    std::string packed;
    Command(ID_COMPILE);
    EXPECT_TRUE(shelltest::ReadZipEntry(epub, wxT("OPS/covers/front/cover.jpg"), packed));
    EXPECT_EQ(testutil::ReadBytes(cover), packed);
    doc->Modify(false);
    Quit();
}

TEST_F(MainWindow, DesignCoverEditsTheProjectsDesignAndRendersItsCoverAfterOkOnly)
{
    ASSERT_TRUE(Start({}));
    ebDocument* doc = OpenSample();
    ASSERT_NE(nullptr, doc);
    auto designBytes = [doc] {
        wxMemoryOutputStream out;
        wxDataOutputStream data(out);
        doc->m_coverDesign.Write(out, data, true);
        std::string bytes(out.GetLength(), '\0');
        out.CopyTo(&bytes[0], bytes.size());
        return bytes;
    };
    const std::string before = designBytes();
    // The project's own dialogs (properties, wizard) open the designer with
    // the same services.
    EXPECT_EQ(&m_app.GetDesignerServices(), &doc->GetHost().Context().GetDesignerServices());
    const wxString templates = m_app.m_settings.m_templateDir;
    const wxString elsewhere = m_home.File(wxT("my templates"));
    doc->m_fileLocations.m_coverImageFile.clear();

    // The dialog shows the project's design; a changed y position, a new
    // template folder and OK, or the same with Cancel.
    for (const bool ok : {false, true}) {
        SCOPED_TRACE(ok ? "OK" : "Cancel");
        m_answerer.Then([&, ok](wxDialog* dialog) {
            auto* designer = wxDynamicCast(dialog, ebCoverDesignDialog);
            EXPECT_TRUE(designer);
            if (!designer)
                return int(wxID_CANCEL);
            EXPECT_EQ(Frame(), designer->GetParent());
            EXPECT_EQ(&doc->m_keywordProvider, designer->GetKeywordProvider());
            EXPECT_EQ(Utf8(templates), Utf8(designer->GetTemplateFolder()));
            // The application's designer services: its choosers remember
            // their place in the application's image browser settings.
            EXPECT_EQ(&m_app.m_imageBrowserSettings, designer->GetDesignerPanel()->GetImageBrowserSettings());
            testutil::WhenModal(designer, [designer, ok, elsewhere] {
                cdCoverDesignerPanel* panel = designer->GetDesignerPanel();
                ASSERT_EQ(4u, panel->GetObjectList()->GetCount());
                testutil::Choose(panel->GetObjectList(), 1);
                wxDynamicCast(panel->FindWindow(ID_COVERDESIGNERPANEL_Y_POS), wxSpinCtrl)->SetValue(123);
                designer->SetTemplateFolder(elsewhere);
                testutil::Click(designer, ok ? wxID_OK : wxID_CANCEL);
            });
            return int(wxID_NONE);
        });
        Command(ID_DESIGN_COVER);
        EXPECT_TRUE(m_answerer.AllAnswered());
        const wxString cover = doc->m_fileLocations.GetAbsoluteLocation(wxT("CoverDesign.jpg"));
        EXPECT_EQ("CoverDesign.jpg", Utf8(doc->m_fileLocations.m_coverImageFile)) << "named before the dialog";
        if (!ok) {
            EXPECT_EQ(before, designBytes());
            EXPECT_FALSE(doc->IsModified());
            EXPECT_FALSE(wxFileExists(cover));
            EXPECT_EQ(Utf8(templates), Utf8(m_app.m_settings.m_templateDir));
            continue;
        }
        EXPECT_EQ(123, doc->m_coverDesign.m_objects[1].m_y);
        EXPECT_TRUE(doc->IsModified());
        EXPECT_EQ(Utf8(elsewhere), Utf8(m_app.m_settings.m_templateDir));
        wxImage rendered;
        ASSERT_TRUE(rendered.LoadFile(cover)) << "the cover image is rendered from the new design";
        EXPECT_EQ(doc->m_coverDesign.GetBackgroundSize(), rendered.GetSize());
        EXPECT_EQ(wxSize(75, 100), Panel()->m_coverBitmap->GetBitmap().GetSize()) << "the summary shows it";
    }

    // OK without a change renders the cover again but leaves the project
    // unchanged: there is nothing to save.
    doc->Modify(false);
    const std::string unchanged = designBytes();
    const wxString cover = doc->m_fileLocations.GetAbsoluteLocation(doc->m_fileLocations.m_coverImageFile);
    ASSERT_TRUE(wxRemoveFile(cover));
    m_answerer.Then([](wxDialog* dialog) {
        testutil::WhenModal(dialog, [dialog] { testutil::Click(dialog, wxID_OK); });
        return int(wxID_NONE);
    });
    Command(ID_DESIGN_COVER);
    EXPECT_TRUE(m_answerer.AllAnswered());
    EXPECT_EQ(unchanged, designBytes());
    EXPECT_FALSE(doc->IsModified());
    EXPECT_TRUE(wxFileExists(cover));
    doc->Modify(false);
    Quit();
}

// Ctrl+D opens the cover designer with a control holding the keyboard, as
// every dialog has, and one that takes keys (not a disabled one): Escape,
// pressed at once, cancels it.
TEST_F(MainWindow, TheCoverDesignerHasTheKeyboardSoEscapeCancelsItAtOnce)
{
    ASSERT_TRUE(Start({}));
    ebDocument* doc = OpenSample();
    ASSERT_NE(nullptr, doc);
    Frame()->Raise();
    ASSERT_TRUE(testutil::PumpUntil([this] { return Frame()->IsActive(); })) << "the window never had the keyboard";

    std::string focused = "no dialog";
    int result = wxID_NONE;
    m_answerer.Then([&](wxDialog* dialog) {
        EXPECT_TRUE(wxDynamicCast(dialog, ebCoverDesignDialog));
        testutil::WhenModal(dialog, [dialog, &focused, &result] {
            const auto inDialog = [dialog] {
                wxWindow* window = wxWindow::FindFocus();
                return window && wxGetTopLevelParent(window) == dialog;
            };
            testutil::PumpUntil(inDialog);
            wxWindow* window = wxWindow::FindFocus();
            focused = !inDialog() ? "nothing in the dialog"
                                  : Utf8(window->GetClassInfo()->GetClassName()) + " " + std::to_string(window->GetId())
                                        + (window->IsEnabled() ? "" : " (disabled)");
            wxUIActionSimulator keyboard;
            keyboard.Char(WXK_ESCAPE);
            testutil::PumpUntil([dialog] { return !dialog->IsModal(); });
            if (dialog->IsModal())
                dialog->EndModal(wxID_HELP);  // neither OK nor Cancel: Escape did nothing
            result = dialog->GetReturnCode();
        });
        return int(wxID_NONE);
    });
    Command(ID_DESIGN_COVER);
    EXPECT_TRUE(m_answerer.AllAnswered());
    EXPECT_NE("nothing in the dialog", focused);
    EXPECT_EQ(std::string::npos, focused.find("(disabled)")) << focused;
    EXPECT_EQ(wxID_CANCEL, result) << "the keyboard was with " << focused;
    doc->Modify(false);
}

TEST_F(MainWindow, HiddenToolStaysHiddenAfterARestart)
{
    ASSERT_TRUE(Start({}));
    wxToolBar* toolbar = Frame()->GetToolBar();
    ASSERT_NE(nullptr, toolbar);
    ASSERT_TRUE(wxDynamicCast(toolbar, wxCustomisableToolBar));
    EXPECT_EQ("Main Toolbar", Utf8(static_cast<wxCustomisableToolBar*>(toolbar)->GetCustomisationName()));
    // Nine tools and three separators, with their labels on a tall screen.
    EXPECT_EQ(12u, toolbar->GetToolsCount());
    EXPECT_TRUE(toolbar->HasFlag(wxTB_TEXT));
    ASSERT_NE(nullptr, toolbar->FindById(ID_LAUNCH_BOOK));
    EXPECT_EQ("Launch book", Utf8(toolbar->GetToolShortHelp(ID_LAUNCH_BOOK)));

    // "Customise..." on the toolbar opens the dialog on the main toolbar; a
    // click on the Launch tool's check picture hides the tool.
    m_answerer.Then([](wxDialog* dialog) {
        auto* customise = wxDynamicCast(dialog, wxToolBarCustomisationDialog);
        EXPECT_TRUE(customise);
        if (!customise)
            return static_cast<int>(wxID_CANCEL);
        // Once the dialog shows, as the user would.
        testutil::WhenModal(customise, [customise] {
            EXPECT_EQ("Main Toolbar", Utf8(customise->m_toolbarChoice->GetStringSelection()));
            wxToolBarCustomisationInfo* info = customise->m_manager->Find(wxT("Main Toolbar"));
            int row = 0;
            while (row < info->GetTotalItemCount() && info->GetItem(row)->m_id != ID_LAUNCH_BOOK)
                ++row;
            customise->m_toolList->ScrollToRow(row);
            const wxRect rect = customise->m_toolList->GetItemRect(row);
            wxMouseEvent press(wxEVT_LEFT_DOWN);
            press.m_x = 8;
            press.m_y = rect.y + rect.height / 2;
            press.SetEventObject(customise->m_toolList);
            customise->m_toolList->GetEventHandler()->ProcessEvent(press);
            EXPECT_FALSE(info->GetItem(row)->m_enabled);
            customise->EndModal(wxID_OK);
        });
        return static_cast<int>(wxID_NONE);
    });
    wxCommandEvent customiseThis(wxEVT_MENU, ID_CUSTOMISE_THIS_TOOLBAR);
    customiseThis.SetString(wxT("Main Toolbar"));
    toolbar->ProcessWindowEvent(customiseThis);
    testutil::Pump(2);
    toolbar = Frame()->GetToolBar();
    EXPECT_EQ(nullptr, toolbar->FindById(ID_LAUNCH_BOOK));
    EXPECT_NE(nullptr, toolbar->FindById(ID_CHECK_BOOK));
    EXPECT_EQ(11u, toolbar->GetToolsCount());
    Quit();
    const std::string config = testutil::ReadBytes(m_user.ConfigFile());
    EXPECT_NE(std::string::npos, config.find("Launch\\ Enabled=0")) << config;

    // The next start builds the toolbar without it.
    ASSERT_TRUE(Start({}));
    EXPECT_EQ(nullptr, Frame()->GetToolBar()->FindById(ID_LAUNCH_BOOK));
    EXPECT_EQ(11u, Frame()->GetToolBar()->GetToolsCount());

    // Hiding the whole toolbar (View > Customise Toolbars, no toolbar named:
    // the first one) hides it at once and for the next start.
    m_answerer.Then([](wxDialog* dialog) {
        auto* customise = wxDynamicCast(dialog, wxToolBarCustomisationDialog);
        EXPECT_TRUE(customise);
        if (customise)
            testutil::Click(customise->m_showToolbarCtrl);
        return static_cast<int>(wxID_OK);
    });
    Command(ID_CUSTOMISE_TOOLBARS);
    EXPECT_FALSE(Frame()->GetToolBar()->IsShown());
    Quit();
    ASSERT_TRUE(Start({}));
    EXPECT_FALSE(Frame()->GetToolBar()->IsShown());
    Quit();
}

TEST(MainPanelDrag, HandsOverTheCompiledBook)
{
    testutil::TempDir dir;
    const struct {
        bool epub, mobipocket;        // the project's outputs
        bool epubOnDisk, mobiOnDisk;  // what the build left
        const char* dragged;
    } rows[] = {
        {true, false, true, false, "book.epub"},
        {true, true, true, true, "book.epub"},
        {false, true, true, true, "book.mobi"},
        {false, true, true, false, "book.epub"},
        {true, false, false, false, ""},
        {false, true, false, false, ""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << row.epub << row.mobipocket << row.epubOnDisk << row.mobiOnDisk);
        wxRemoveFile(dir.File(wxT("book.epub")));
        wxRemoveFile(dir.File(wxT("book.mobi")));
        if (row.epubOnDisk)
            testutil::WriteBytes(dir.File(wxT("book.epub")), "e");
        if (row.mobiOnDisk)
            testutil::WriteBytes(dir.File(wxT("book.mobi")), "m");
        ebDocument doc;
        doc.m_fileLocations.m_projectFolder = dir.Path();
        doc.m_fileLocations.m_destinationFile = wxT("book.epub");
        doc.m_epubOptions.m_generateEpub = row.epub;
        doc.m_epubOptions.m_generateMobipocket = row.mobipocket;
        const std::string expected = *row.dragged ? Utf8(dir.File(wxString::FromUTF8(row.dragged))) : "";
        EXPECT_EQ(expected, Utf8(ebGetBookToDrag(doc)));
    }
}
