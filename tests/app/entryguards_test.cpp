// Every one-line field of every window takes a text whole or refuses it
// whole: each window that holds one-line entries, opened as the program
// opens it, has each of its editable one-line text controls, combo boxes and
// combo controls guarded.  A field added without the guard fails here.
#include "mainwindowfixture.h"

#include "app/wxdriveselectiondialog.h"
#include "app/wxportability.h"
#include "cover/cdcoverdesignerpanel.h"
#include "cover/ebcoverdesigndialog.h"
#include "entrychecks.h"
#include "filefaults.h"
#include "guiactions.h"
#include "portabletestsupport.h"
#include "preferences/ebapplicationpreferencesdialog.h"
#include "preferences/wxcommandeditordialog.h"
#include "preferences/wxcommandeditorpanel.h"
#include "preferences/wxcommandeditortypedialog.h"
#include "project/ebbasicinfopage.h"
#include "project/ebelementeditordialog.h"
#include "project/ebinitialwizardpage.h"
#include "project/eblocationswizardpage.h"
#include "project/ebnewprojectwizard.h"
#include "project/ebview.h"
#include "project/projectpreferences.h"
#include "project/wxpropertyeditorctrl.h"
#include "speechgui/ebcustompronunciationdialog.h"
#include "widgets/wxfilesaveproblemdialog.h"

#include <gtest/gtest.h>
#include <wx/bookctrl.h>
#include <wx/listbox.h>
#include <wx/propgrid/propgrid.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>
#include <wx/textdlg.h>
#include <wx/wizard.h>

#include <cctype>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

// Walks the program's windows and hands each to ExpectEntriesGuarded. The table kRoads pairs a
// name with a function, and the parameterised test runs one road per test on a freshly started
// program with the sample project open. A road queues a handler for the next dialog before the
// command or click that opens it, because that call does not return until the dialog has ended.
// Nested dialogs repeat this inside the outer handler, and each handler must end its own dialog.
// The fixture is declared ahead so that Road can name it.
class EntryGuards;

// One window or group of windows, reached by the road the user takes.  The
// road walks each window from inside its modal loop and ends it.
struct Road {
    // Becomes part of the test's name, so it must be unique and hold only letters, digits and
    // underscores.
    const char* name;
    // A plain function pointer, so the lambdas in kRoads capture nothing at their outer level:
    // what they need comes through the fixture they are handed.
    void (*walk)(EntryGuards&);
};

// The parameter is an index into kRoads, not the road itself. The using declarations make
// inherited members public, because the roads are lambdas outside the class and could not reach
// protected ones.
class EntryGuards : public apptest::MainWindowRun, public ::testing::WithParamInterface<size_t> {
public:
    // For the roads.
    using MainWindowRun::Command;
    using MainWindowRun::Page;
    using MainWindowRun::m_answerer;
    using MainWindowRun::m_app;
    using MainWindowRun::m_home;

    // A failed ASSERT here skips the road, but TearDown still runs, which is why it tests m_doc
    // for null.
    void SetUp() override
    {
        ASSERT_TRUE(Start({}));
        m_doc = OpenSample();
        ASSERT_NE(nullptr, m_doc);
    }
    void TearDown() override
    {
        // A project left modified would make closing ask a question that no answer waits for; the
        // save problem road marks it so. The pointer is compared with the current document before
        // it is used, since a document closed meanwhile must not be touched.
        if (m_doc && Frame() && Frame()->GetCurrentDocument() == m_doc)
            m_doc->Modify(false);
        // An answer left in the queue means that an expected dialog never opened. Without this
        // check such a road would pass having looked at nothing.
        EXPECT_TRUE(m_answerer.AllAnswered());
    }

    // The next dialog, of the class T, runs for real; inside its modal loop
    // the action gets it and ends it.  Another dialog fails the test and is
    // cancelled.
    template <class T>
    void Next(const std::function<void(T*)>& action)
    {
        // The action is copied into the handler: Next returns at once, and the handler runs later,
        // when the caller's own function object may be gone.
        testutil::RunNext(m_answerer, [action](wxDialog* shown) {
            auto* dialog = dynamic_cast<T*>(shown);
            if (!dialog) {
                ADD_FAILURE() << "an unexpected dialog: " << testutil::Utf8(shown->GetTitle());
                // Without this the modal loop would go on waiting, since the action that ends the
                // dialog is not run.
                shown->EndModal(wxID_CANCEL);
                return;
            }
            action(dialog);
        });
    }

    // The next dialog is a one-line prompt: walked, then cancelled.
    void WalkNextPrompt(const std::string& where)
    {
        // Only queues the walk, so it must be called before the click that opens the prompt. The
        // label is captured by value because it is used after this method has returned.
        Next<wxTextEntryDialog>([where](wxTextEntryDialog* prompt) {
            testutil::ExpectEntriesGuarded(prompt, where);
            prompt->EndModal(wxID_CANCEL);
        });
    }

    // Project Properties, from the main window, with the action inside it.
    void InProperties(const std::function<void(ProjectPreferences*)>& action)
    {
        // Queue first, command second: Command stays inside the dialog's modal loop until the
        // action has ended it.
        Next<ProjectPreferences>(action);
        Command(ID_PROJECT_PREFERENCES);
    }

    // The element editor of the Basics page's publisher, with the action
    // inside it.
    void InElementEditor(const std::function<void(ebElementEditorDialog*)>& action)
    {
        // Two levels deep: the click blocks until the action has ended the element editor, and
        // only then is Project Properties cancelled.
        InProperties([this, action](ProjectPreferences* properties) {
            Next<ebElementEditorDialog>(action);
            testutil::Click(properties, ID_BASICS_PUBLISHER_DETAILS);
            properties->EndModal(wxID_CANCEL);
        });
    }

    // Preferences, from the main window, with the action inside it.
    void InPreferences(const std::function<void(ebApplicationPreferencesDialog*)>& action)
    {
        Next<ebApplicationPreferencesDialog>(action);
        Command(ID_SETTINGS);
    }

    // The open sample project, set by SetUp; null when the start failed.
    ebDocument* m_doc = nullptr;
};

// A row added here becomes a test of its own, as the suite takes its range from the size of this
// table.
const Road kRoads[] = {
    {"ProjectPropertiesPages",
     [](EntryGuards& t) {
         t.InProperties([](ProjectPreferences* properties) {
             testutil::ExpectEntriesGuarded(properties, "Project Properties");
             properties->EndModal(wxID_CANCEL);
         });
     }},
    {"ElementEditorWithARowEdited",
     [](EntryGuards& t) {
         t.InElementEditor([](ebElementEditorDialog* editor) {
             wxPropertyGrid* grid = editor->m_attributeCtrl->GetGrid();
             // The grid has a text control only for the row being edited, so the row is selected
             // with focus and events are pumped before the check; otherwise there would be no
             // entry in the grid to look at.
             wxPGProperty* row = grid->GetPropertyByName(wxT("Value"));
             // EXPECT and not ASSERT: a failed ASSERT would return from the handler before
             // EndModal and leave the dialog open.
             EXPECT_TRUE(row) << "no Value row";
             if (row)
                 grid->SelectProperty(row, true);
             testutil::Pump();
             EXPECT_TRUE(grid->GetEditorControl()) << "the row is not edited";
             testutil::ExpectEntriesGuarded(editor, "element editor");
             editor->EndModal(wxID_CANCEL);
         });
     }},
    {"ElementEditorNewAttributePrompt",
     [](EntryGuards& t) {
         t.InElementEditor([&t](ebElementEditorDialog* editor) {
             t.WalkNextPrompt("New Attribute");
             testutil::Click(editor, ID_ELEMENT_EDITOR_ADD_ATTRIBUTE);
             editor->EndModal(wxID_CANCEL);
         });
     }},
    {"NewProjectWizardPages",
     [](EntryGuards& t) {
         const wxString folder = t.m_home.File(wxT("new book"));
         t.Next<ebNewProjectWizard>([folder](ebNewProjectWizard* wizard) {
             // Each page as Next brings it up, when it puts its texts in its
             // fields; the mandatory ones filled on the way.
             const auto type = [wizard](int id, const wxString& text) {
                 if (auto* field = wxDynamicCast(wizard->FindWindow(id), wxTextCtrl))
                     field->SetValue(text);
                 else
                     ADD_FAILURE() << "no field " << id;
             };
             // Summed over the pages, because a single page is allowed to have no one-line entry.
             size_t entries = 0;
             // The bound of 10 steps ends the walk even if the pages went round in a circle;
             // IsModal ends it if the wizard has closed.
             for (int step = 0; step < 10 && wizard->IsModal(); ++step) {
                 wxWizardPage* page = wizard->GetCurrentPage();
                 // The class name, from wxWidgets' run-time class information, decides which
                 // mandatory fields are filled below.
                 const std::string name = testutil::Utf8(page->GetClassInfo()->GetClassName());
                 entries += testutil::ExpectEntriesGuarded(page, "the wizard's " + name, testutil::EntriesMayBeNone);
                 // The last page has been checked by now; leaving here avoids pressing its forward
                 // button, which would finish the wizard and create the project.
                 if (!page->GetNext())
                     break;
                 if (name == "ebInitialWizardPage") {
                     type(ID_INITIALPAGE_TITLE, wxT("A Book"));
                     type(ID_INITIALPAGE_AUTHOR, wxT("A. Writer"));
                     type(ID_INITIALPAGE_IDENTIFIER, wxT("urn:uuid:4e6f2a10-3c3c-4d4d-9e9e-0123456789ab"));
                 }
                 if (name == "ebLocationsWizardPage") {
                     type(ID_LOCATIONSPAGE_FILENAME, wxT("book"));
                     type(ID_LOCATIONSPAGE_PROJECTFOLDER, folder);
                 }
                 testutil::Click(wizard, wxID_FORWARD);
                 testutil::Pump();
                 // Still on the same page means that the wizard refused to go on, so stop instead
                 // of checking that page again until the steps run out.
                 if (wizard->GetCurrentPage() == page) {
                     ADD_FAILURE() << name << " did not go on";
                     break;
                 }
             }
             // The walk itself types into five fields, so a total of 6 or more is asked for; a
             // walk that stops early falls short.
             EXPECT_GT(entries, 5u);
             wizard->EndModal(wxID_CANCEL);
         });
         t.Command(wxID_NEW);
     }},
    {"MainFilesPage",
     [](EntryGuards& t) {
         // ASSERT is usable here: no dialog is open that an early return could leave behind.
         ASSERT_TRUE(t.Page()->ShowHtmlFile(0, true));
         testutil::Pump();
         testutil::ExpectEntriesGuarded(t.Page(), "the main window's Files page");
     }},
    {"PreferencesPages",
     [](EntryGuards& t) {
         t.InPreferences([](ebApplicationPreferencesDialog* preferences) {
             // Pins the number of pages, so that one added or dropped is noticed here.
             EXPECT_EQ(6u, preferences->GetBookCtrl()->GetPageCount());
             testutil::ExpectEntriesGuarded(preferences, "Preferences");
             preferences->EndModal(wxID_CANCEL);
         });
     }},
    {"CommandEditorAndItsPrompt",
     [](EntryGuards& t) {
         t.InPreferences([&t](ebApplicationPreferencesDialog* preferences) {
             // Three modal loops deep: preferences, command editor, prompt. Each handler is queued
             // just before the click that needs it, and the dialogs end from the innermost
             // outwards.
             t.Next<wxCommandEditorDialog>([&t](wxCommandEditorDialog* editor) {
                 testutil::ExpectEntriesGuarded(editor, "the command editor");
                 t.WalkNextPrompt("New Command");
                 testutil::Click(editor, ID_COMMANDEDITORDIALOG_ADD);
                 editor->EndModal(wxID_CANCEL);
             });
             testutil::Click(preferences, ID_COMMANDEDITORPANEL_CONFIGURE_VIEWERS);
             preferences->EndModal(wxID_CANCEL);
         });
     }},
    {"FileTypeDialog",
     [](EntryGuards& t) {
         t.InPreferences([&t](ebApplicationPreferencesDialog* preferences) {
             t.Next<wxCommandEditorTypeDialog>([](wxCommandEditorTypeDialog* type) {
                 testutil::ExpectEntriesGuarded(type, "the file type dialog");
                 type->EndModal(wxID_CANCEL);
             });
             testutil::Click(preferences, ID_COMMANDEDITORPANEL_ADD_TYPE);
             preferences->EndModal(wxID_CANCEL);
         });
     }},
    {"PronunciationEditorAndItsPrompt",
     [](EntryGuards& t) {
         // Added before the editor is opened, so that its table is not empty.
         t.m_app.m_pronunciationTable.AddString(wxT("carrick"), wxT("karrik"));
         t.Next<ebCustomPronunciationDialog>([&t](ebCustomPronunciationDialog* editor) {
             testutil::ExpectEntriesGuarded(editor, "the pronunciation editor");
             t.WalkNextPrompt("New Word");
             testutil::Click(editor, ID_CUSTOMPRONUNCIATION_ADD);
             editor->EndModal(wxID_OK);
         });
         t.Command(ID_SHOW_PRONUNCIATIONS);
     }},
    {"SaveProblemDialog",
     [](EntryGuards& t) {
         // A project that cannot be written asks what to do.
         t.m_doc->Modify(true);
         // Stays in force until the road returns, so it covers the save started by the command at
         // the end.
         auto full = std::make_unique<filefaults::FileSizeLimit>(0);
         t.Next<wxFileSaveProblemDialog>([](wxFileSaveProblemDialog* problem) {
             testutil::ExpectEntriesGuarded(problem, "the save problem dialog");
             // Choosing cancel only marks the choice; the click on OK confirms it and closes the
             // dialog, so no EndModal follows.
             testutil::Click(problem, ID_SAVEPROBLEM_CANCEL);
             testutil::Click(problem, wxID_OK);
         });
         t.Command(wxID_SAVE);
     }},
    {"SymbolPrompts",
     [](EntryGuards& t) {
         // Both dialogs come from the one command, so both handlers are queued beforehand, in the
         // order in which they are shown: first the symbol asked for, then its code.
         t.Next<wxTextEntryDialog>([](wxTextEntryDialog* prompt) {
             testutil::ExpectEntriesGuarded(prompt, "the symbol prompt");
             prompt->SetValue(wxT("\u00e9"));
             testutil::Click(prompt, wxID_OK);
         });
         t.Next<wxTextEntryDialog>([](wxTextEntryDialog* answer) {
             testutil::ExpectEntriesGuarded(answer, "the symbol's code");
             testutil::Click(answer, wxID_OK);
         });
         t.Command(ID_SHOW_SYMBOL);
     }},
    {"CoverDesignerAndItsPrompts",
     [](EntryGuards& t) {
         t.Next<ebCoverDesignDialog>([&t](ebCoverDesignDialog* designer) {
             cdCoverDesignerPanel* panel = designer->GetDesignerPanel();
             // Its own one-line fields are read-only today.
             testutil::ExpectEntriesGuarded(designer, "the cover designer", testutil::EntriesMayBeNone);
             // A text object named in the prompt, then renamed.
             t.Next<wxTextEntryDialog>([](wxTextEntryDialog* prompt) {
                 // This prompt is accepted rather than cancelled, so that there is a text object
                 // for the rename below.
                 testutil::ExpectEntriesGuarded(prompt, "Add Text");
                 prompt->SetValue(wxT("Blurb"));
                 testutil::Click(prompt, wxID_OK);
             });
             testutil::Click(panel, ID_COVERDESIGNERPANEL_ADD_TEXT);
             t.WalkNextPrompt("Rename Graphic Object");
             testutil::Click(panel, ID_COVERDESIGNERPANEL_RENAME);
             designer->EndModal(wxID_CANCEL);
         });
         t.Command(ID_DESIGN_COVER);
     }},
    {"DriveSelection",
     [](EntryGuards& t) {
         // Portable mode at start-up, with the drive it names gone.
         portabletest::FakeMountTable table("/dev/vda / ext4 rw 0 0\n");
         const wxString app = t.m_home.File(wxT("portable"));
         ASSERT_TRUE(wxMkdir(app));
         // The file says that the program runs from an external drive, /media/gone, which the
         // mount table above does not have; this leads DetectPortableMode to ask for the drive.
         ASSERT_TRUE(testutil::WriteBytes(app + wxT("/startup.cnf"),
                                          "[Settings]\nConfigLocation=%APPDIR%/settings.cnf\n"
                                          "RunningFromExternalDrive=1\nExternalDrive=/media/gone\n"));
         t.m_answerer.PassThrough();
         // This dialog is reached through the watch and not through Next. The watch is kept in a
         // variable so that it lasts until DetectPortableMode has shown the dialog.
         const auto watch = portabletest::WhenDriveDialogShown([](wxDriveSelectionDialog* dialog) {
             testutil::ExpectEntriesGuarded(dialog, "the drive selection");
             testutil::Click(dialog, wxID_CANCEL);
         });
         wxPortability portability;
         wxString folder = app;
         portability.DetectPortableMode(folder);
     }},
};

// Turns the index into the readable end of the test's name: 0 gives ProjectPropertiesPages.
std::string RoadName(const ::testing::TestParamInfo<size_t>& info)
{
    return kRoads[info.param].name;
}

} // namespace

TEST_P(EntryGuards, EveryOneLineFieldIsGuarded)
{
    kRoads[GetParam()].walk(*this);
    // Lets events still pending from the closed windows be handled before TearDown.
    testutil::Pump();
}

// The end of Range is exclusive: 13 roads give the indexes 0 to 12, so kRoads is not read past its
// end.
INSTANTIATE_TEST_SUITE_P(Windows, EntryGuards, ::testing::Range<size_t>(0, std::size(kRoads)), RoadName);
