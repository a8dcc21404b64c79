// The Project Properties dialog reached as the main window reaches it: the
// command goes to the view, the dialog edits a working copy, OK copies it back
// (all but the content files), Cancel changes nothing.
#include "documenttestutil.h"
#include "guiactions.h"
#include "guitestutil.h"
#include "layoutchecks.h"
#include "modalanswerer.h"
#include "propertiestestsupport.h"
#include "testutil.h"

#include "cover/cdcoverdesigncommands.h"
#include "cover/cdcoverdesignerpanel.h"
#include "cover/ebcoverdesigndialog.h"
#include "project/ebbasicinfopage.h"
#include "project/ebdocument.h"
#include "project/ebelementeditordialog.h"
#include "project/ebfilespage.h"
#include "project/eboptionspage.h"
#include "project/projectpreferences.h"
#include "project/wxencodingenumerator.h"
#include "project/wxpropertyeditorctrl.h"
#include "widgets/pnexcerptfield.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/image.h>
#include <wx/bookctrl.h>
#include <wx/checkbox.h>
#include <wx/display.h>
#include <wx/choice.h>
#include <wx/filefn.h>
#include <wx/listbox.h>
#include <wx/propgrid/propgrid.h>
#include <wx/spinctrl.h>
#include <wx/textctrl.h>

#include <unistd.h>

using proptest::OpenProject;

namespace {

using testutil::Utf8;

// Looks a control up by its window id anywhere below the dialog and casts it to T. The result is
// null both when the id is absent and when the control has another class. EXPECT_TRUE only records
// that and the function still returns, so the message with the id stands in the log ahead of
// whatever the caller then does with the pointer.
template <typename T>
T* Find(wxWindow& dialog, int id)
{
    T* window = wxDynamicCast(dialog.FindWindow(id), T);
    EXPECT_TRUE(window) << "no control " << id;
    return window;
}

// Leaves the project just as OpenProject sets it up. OkNeedsEpubOrMobipocket builds on the
// defaults this keeps, such as the EPUB box being ticked.
void NoFill(ebDocument&, const wxString&) {}

// Every stored field off its default; its automatic cover is rendered into
// the folder "images".
void FullProject(ebDocument& doc, const wxString& folder)
{
    doctest::FillFullProject(doc, folder);
    wxMkdir(folder + wxT("/images"));
}

} // namespace

TEST(ProjectProperties, OkCopiesEverythingButTheContentFilesBackAndMarksTheProjectModified)
{
    OpenProject project(FullProject);
    ebDocument& doc = project.Doc();
    // Filling the project must not leave it marked as modified, otherwise the EXPECT_TRUE after
    // the dialog would hold without OK having done anything.
    ASSERT_FALSE(doc.IsModified());
    ModalAnswerer answers;
    // The lambda works on the dialog while it is open and has to end by closing it, here with OK.
    // The checks on doc come after the call because OK is what copies the working copy back.
    project.RunProperties(
        [](ProjectPreferences& dialog) {
            // The Basics page is shown first.
            EXPECT_EQ(0, dialog.GetBookCtrl()->GetSelection());
            // The stored title ends in two characters outside ASCII, so a conversion that loses
            // them on the way into the control fails here.
            EXPECT_EQ(wxT("Value 0 \u00e9\u4e2d"), Find<wxTextCtrl>(dialog, ID_BASICS_TITLE)->GetValue());
            Find<wxTextCtrl>(dialog, ID_BASICS_TITLE)->SetValue(wxT("New title"));
            Find<wxTextCtrl>(dialog, ID_BASICS_URL)->SetValue(wxT("https://example.org/"));
            Find<wxTextCtrl>(dialog, ID_FILES_WORKING_FOLDER)->SetValue(wxT("build"));
            // Click turns the box over instead of setting it. The full project starts with EPUB
            // off, which is why m_generateEpub is expected to be true afterwards; a changed
            // default in the fill would reverse the outcome.
            testutil::Click(Find<wxCheckBox>(dialog, ID_OPTIONS_GENERATE_EPUB));
            Find<wxSpinCtrl>(dialog, ID_OPTIONS_FIRST_LINE_INDENT)->SetValue(25);
            // Whatever happens to the working copy's content files stays there.
            dialog.m_workingDocument->m_fileLocations.m_htmlFiles.Clear();
            testutil::Click(&dialog, wxID_OK);
        },
        answers);

    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ("New title", Utf8(doc.m_basicInfo.m_title.GetDefaultValue()));
    // The Basics field edits the default value alone. A title can hold further instances, and the
    // one at index 1 has to survive the trip through the working copy although the user never saw
    // it change.
    EXPECT_EQ("Second title", Utf8(doc.m_basicInfo.m_title.m_instances[1].GetAttributeValue(wxT("Value"))));
    EXPECT_EQ("https://example.org/", Utf8(doc.m_basicInfo.GetUrl()));
    EXPECT_EQ("build", Utf8(doc.m_fileLocations.m_workingFolder));
    EXPECT_TRUE(doc.m_epubOptions.m_generateEpub);
    EXPECT_EQ(25, doc.m_epubOptions.m_firstLineIndent);
    // The lambda emptied the list in the working copy, so a copy back that took in the content
    // files would give 0 here instead of 3.
    EXPECT_EQ(3u, doc.m_fileLocations.m_htmlFiles.GetCount());
    // The main window shows the modified project.
    ASSERT_FALSE(project.m_host.m_titleUpdates.empty());
    // Only the last update is compared, since there may be several. The ASSERT above keeps back()
    // from being called on an empty vector.
    EXPECT_EQ(ebTitleFor::Project, project.m_host.m_titleUpdates.back()) << "the title and summary are shown anew for the project";
    EXPECT_EQ(1, project.m_host.m_commits) << "the main window's edits are committed first";
}

TEST(ProjectProperties, CancelLeavesTheProjectAsItWasSaved)
{
    OpenProject project(FullProject);
    ebDocument& doc = project.Doc();
    // The written form of the whole project is kept, not just the three settings edited below, so
    // a change to any field that gets written shows up as a difference.
    const std::string before = doctest::WriteBytes(doc);
    // The file is compared apart from the document in memory: Cancel must neither alter doc nor
    // save anything over the project on disk.
    const std::string onDisk = testutil::ReadBytes(project.ProjectFile());
    ModalAnswerer answers;
    project.RunProperties(
        [&project](ProjectPreferences& dialog) {
            Find<wxTextCtrl>(dialog, ID_BASICS_AUTHOR)->SetValue(wxT("Somebody Else"));
            testutil::Click(Find<wxCheckBox>(dialog, ID_OPTIONS_GENERATE_GUIDE));
            Find<wxTextCtrl>(dialog, ID_FILES_CSS_LOCATION)->SetValue(wxT("other.css"));
            // The changes reach the working copy, which Cancel drops.
            dialog.TransferDataFromWindow();
            // Help shows the dialog's topic in the help window.
            testutil::Click(&dialog, wxID_HELP);
            // The braces make a vector with one element of value 1001, not 1001 elements.
            // Comparing whole vectors therefore also proves that Help was asked for exactly once;
            // the next line does the same for the parent flag.
            EXPECT_EQ(std::vector<int>{1001}, project.m_host.m_helpTopics);
            EXPECT_EQ(std::vector<bool>{false}, project.m_host.m_helpHadParent);
            testutil::Click(&dialog, wxID_CANCEL);
        },
        answers);

    EXPECT_FALSE(doc.IsModified());
    EXPECT_TRUE(before == doctest::WriteBytes(doc)) << "the project changed";
    EXPECT_TRUE(onDisk == testutil::ReadBytes(project.ProjectFile()));
    EXPECT_FALSE(wxFileExists(project.Folder() + wxT("/CoverDesign.jpg")));
}

TEST(ProjectProperties, OkNeedsEpubOrMobipocket)
{
    OpenProject project(NoFill);
    ebDocument& doc = project.Doc();
    ModalAnswerer answers;
    project.RunProperties(
        [&answers](ProjectPreferences& dialog) {
            Find<wxTextCtrl>(dialog, ID_BASICS_TITLE)->SetValue(wxT("Kept"));
            wxCheckBox* epub = Find<wxCheckBox>(dialog, ID_OPTIONS_GENERATE_EPUB);
            // The click below is meant to switch EPUB off. Were the box clear at the start, the
            // click would tick it, OK would be accepted and the message under test would not
            // appear.
            ASSERT_TRUE(epub->GetValue());
            testutil::Click(epub);
            // The answer has to be queued before OK is clicked, because the message comes up while
            // Click is still running and needs its reply there. That is also why Messages() can be
            // read straight after the click.
            answers.AnswerMessage(wxID_OK);
            testutil::Click(&dialog, wxID_OK);
            ASSERT_EQ(1u, answers.Messages().size());
            EXPECT_EQ(wxT("Please select at least one format out of Epub and MobiPocket."), answers.Messages()[0]);
            EXPECT_TRUE(dialog.IsModal()) << "the dialog stays open";
            // A refused OK must not fill the controls from the document again, or the user would
            // lose what was typed. The same title is then expected in the project after the second
            // OK.
            EXPECT_EQ(wxT("Kept"), Find<wxTextCtrl>(dialog, ID_BASICS_TITLE)->GetValue());
            // Mobipocket alone is enough.
            testutil::Click(Find<wxCheckBox>(dialog, ID_OPTIONS_GENERATE_MOBIPOCKET));
            testutil::Click(&dialog, wxID_OK);
        },
        answers);
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ("Kept", Utf8(doc.m_basicInfo.GetTitle()));
    EXPECT_FALSE(doc.m_epubOptions.m_generateEpub);
    EXPECT_TRUE(doc.m_epubOptions.m_generateMobipocket);
}

// Every stored setting goes into the controls and back out unchanged, and OK
// then leaves the project unmodified; a transfer that loses or alters a value
// in either direction shows here.
TEST(ProjectProperties, UntouchedSettingsComeBackEqual)
{
    // The fill is a std::function so that a row can name one of the plain functions above or bring
    // its own lambda. The text in what goes into the trace and tells which row failed.
    struct Row {
        const char* what;
        std::function<void(ebDocument&, const wxString&)> fill;
    };
    const Row rows[] = {
        {"a new project", NoFill},
        {"every field off its default", FullProject},
        {"options inverted the other way",
         [](ebDocument& doc, const wxString& folder) {
             FullProject(doc, folder);
             ebEpubOptions& o = doc.m_epubOptions;
             // A check box that ignores its setting still passes when the stored value happens to
             // be the one it shows. Running flags through the opposite value closes that gap:
             // EPUB, for instance, is off in the full project and on here.
             o.m_generateEpub = true;
             o.m_generateMobipocket = true;
             o.m_generateTitlePage = false;
             o.m_generateGuide = true;
             o.m_generateContentsPage = true;
             o.m_generateCoverPage = true;
             o.m_generateStyleSheet = false;
             o.m_expandCoverImage = true;
             o.m_allowHtmlInText = false;
             o.m_titleFromFirstLine = true;
             doc.m_autoGenerateCover = false;
             o.m_importEncoding = wxT("KOI8-R");
         }},
        {"numbers beyond the spin range and an encoding the list does not know",
         [](ebDocument& doc, const wxString& folder) {
             FullProject(doc, folder);
             doc.m_autoGenerateCover = false;
             // A spin control holds only numbers within its range. If OK simply read the control,
             // 250 and the -12 below would come back as the nearest limit, so this row requires an
             // untouched field to keep the stored number.
             doc.m_epubOptions.m_paragraphSpacing = 250;
             doc.m_epubOptions.m_firstLineIndent = -12;
             doc.m_epubOptions.m_importEncoding = wxT("x-private-encoding");
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        OpenProject project(row.fill);
        ebDocument expected;
        // The copy must be taken before the dialog runs, because OK writes into project.Doc()
        // itself and would otherwise change both sides of the comparison.
        expected.Copy(project.Doc(), false);
        ModalAnswerer answers;
        project.RunProperties([](ProjectPreferences& dialog) { testutil::Click(&dialog, wxID_OK); }, answers);
        doctest::ExpectSameProject(expected, project.Doc());
        // This is separate from the comparison above: OK could write back equal values and still
        // set the modified flag, and the user would then be asked to save a project that did not
        // change.
        EXPECT_FALSE(project.Doc().IsModified()) << "OK without a change marked the project modified";
    }
}

TEST(ProjectProperties, ImportEncodingIsChosenByDescriptionAndStoredByName)
{
    const size_t count = wxEncodingEnumerator::GetEncodingNamesCount();
    // Index 1 is used both for the name below and for the pick in the last row, so the list must
    // reach that far.
    ASSERT_GT(count, 2u);
    // The last row picks entry 1 of the control and expects the enumerator's name at index 1. That
    // holds only while the control lists the encodings in the enumerator's order and an unknown
    // name does not push entry 1 along.
    const wxString second = wxEncodingEnumerator::GetEncodingName(1);
    // The value stored goes into the project, shown is the text selected when the dialog opens,
    // pick is the entry then chosen, and expected is what OK leaves behind. For example, "utf8"
    // shows the description of UTF-8 and, without a pick, is stored as "UTF-8".
    struct Row {
        wxString stored;
        int pick;  // -1: untouched
        wxString shown;
        wxString expected;
    };
    const Row rows[] = {
        {wxT("UTF-8"), -1, wxEncodingEnumerator::GetEncodingDescriptionForName(wxT("UTF-8")), wxT("UTF-8")},
        // Another spelling of a known encoding is stored as the list names it.
        {wxT("utf8"), -1, wxEncodingEnumerator::GetEncodingDescriptionForName(wxT("UTF-8")), wxT("UTF-8")},
        {wxT("iso8859-2"), -1, wxEncodingEnumerator::GetEncodingDescriptionForName(wxT("ISO-8859-2")),
         wxT("ISO-8859-2")},
        // "default" is the toolkit's default encoding, which the list holds too.
        {wxT("default"), -1, wxEncodingEnumerator::GetEncodingDescription(
                                 wxEncodingEnumerator::FindEncodingForName(wxT("default"))),
         wxT("default")},
        // An unknown name is shown as it is and kept while it stays chosen...
        {wxT("x-private-encoding"), -1, wxT("x-private-encoding"), wxT("x-private-encoding")},
        // ...and replaced once the user picks an encoding of the list.
        {wxT("x-private-encoding"), 1, wxT("x-private-encoding"), second},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(Utf8(row.stored));
        OpenProject project([&row](ebDocument& doc, const wxString&) { doc.m_epubOptions.m_importEncoding = row.stored; });
        ModalAnswerer answers;
        project.RunProperties(
            [&row](ProjectPreferences& dialog) {
                wxChoice* choice = Find<wxChoice>(dialog, ID_OPTIONS_IMPORT_ENCODING);
                // The selection is read before the pick, which would replace it. In the last row
                // this still shows "x-private-encoding", and only afterwards does entry 1 take its
                // place.
                EXPECT_EQ(Utf8(row.shown), Utf8(choice->GetStringSelection()));
                if (row.pick >= 0)
                    testutil::Choose(choice, row.pick);
                testutil::Click(&dialog, wxID_OK);
            },
            answers);
        EXPECT_EQ(Utf8(row.expected), Utf8(project.Doc().m_epubOptions.m_importEncoding));
    }
}

TEST(ProjectProperties, CoverImageIsRenderedAgainOnlyWhenAsked)
{
    // With the automatic cover on, every OK renders the design again.
    {
        OpenProject project([](ebDocument& doc, const wxString&) {
            doc.m_coverDesign.Copy(ebDocument::MakeDefaultCoverDesign());
            doc.m_autoGenerateCover = true;
        });
        ModalAnswerer answers;
        project.RunProperties([](ProjectPreferences& dialog) { testutil::Click(&dialog, wxID_OK); }, answers);
        // Two results are needed: the project has to name the image as its cover, and the file has
        // to be in the project folder under that name.
        EXPECT_EQ("CoverDesign.jpg", Utf8(project.Doc().m_fileLocations.m_coverImageFile));
        EXPECT_TRUE(wxFileExists(project.Folder() + wxT("/CoverDesign.jpg")));
    }
    // Without it, nothing is rendered unless the Design button's designer
    // was closed with OK: Cancel there counts as nothing designed.
    for (const bool designed : {false, true}) {
        SCOPED_TRACE(designed ? "designed" : "designer cancelled");
        OpenProject project([](ebDocument& doc, const wxString&) {
            doc.m_coverDesign.Copy(ebDocument::MakeDefaultCoverDesign());
        });
        // The designer is expected to start in this folder. After it closes, the setting tells the
        // two runs apart: OK stores the folder the designer was switched to, Cancel keeps this
        // one.
        project.m_host.m_settings.m_templateDir = project.Folder();
        const wxString elsewhere = project.Folder() + wxT("/designs");
        ModalAnswerer answers;
        project.RunProperties(
            [&](ProjectPreferences& dialog) {
                // The handler is queued before the Design button is clicked, since the designer is
                // modal and the click does not return until it is closed.
                answers.Then([&](wxDialog* shown) {
                    auto* designer = wxDynamicCast(shown, ebCoverDesignDialog);
                    EXPECT_TRUE(designer);
                    if (!designer)
                        return int(wxID_CANCEL);
                    EXPECT_EQ(&dialog, designer->GetParent());
                    EXPECT_NE(nullptr, designer->GetKeywordProvider()) << "the edited copy's keywords";
                    EXPECT_EQ(Utf8(project.Folder()), Utf8(designer->GetTemplateFolder()));
                    // The handler runs before the designer's own event loop starts, so the work is
                    // put off with CallAfter until the dialog is up. The values are captured by
                    // copy because the handler has returned by then.
                    wxTheApp->CallAfter([designer, designed, elsewhere] {
                        cdCoverDesignerPanel* panel = designer->GetDesignerPanel();
                        // The default design is 600 wide, so 500 shows later whether the edit
                        // reached the project or was dropped with the designer.
                        wxDynamicCast(panel->FindWindow(ID_COVERDESIGNERPANEL_WIDTH), wxSpinCtrl)->SetValue(500);
                        designer->SetTemplateFolder(elsewhere);
                        testutil::Click(designer, designed ? wxID_OK : wxID_CANCEL);
                    });
                    // Returning wxID_NONE lets the designer be shown as usual instead of ending it
                    // with an answer. The queued click then closes it; the wxID_CANCEL above is
                    // the way out when another dialog turned up.
                    return int(wxID_NONE);
                });
                testutil::Click(&dialog, ID_FILES_COVER_IMAGE_DESIGN);
                EXPECT_TRUE(answers.AllAnswered());
                // The flag is read while the properties dialog is still open. It is what lets the
                // OK below tell a finished design from one given up, with the automatic cover off.
                EXPECT_EQ(designed, dialog.m_filesPage->m_coverDesignChanged);
                testutil::Click(&dialog, wxID_OK);
            },
            answers);
        EXPECT_EQ(designed ? 500 : 600, project.Doc().m_coverDesign.GetBackgroundSize().x);
        EXPECT_EQ(Utf8(designed ? elsewhere : project.Folder()), Utf8(project.m_host.m_settings.m_templateDir));
        wxImage cover;
        EXPECT_EQ(designed, wxFileExists(project.Folder() + wxT("/CoverDesign.jpg")));
        if (designed) {
            ASSERT_TRUE(cover.LoadFile(project.Folder() + wxT("/CoverDesign.jpg")));
            // The width is the edited one and the height is that of the default design, so the
            // file was rendered from the new design and not from the one the project was opened
            // with.
            EXPECT_EQ(wxSize(500, 800), cover.GetSize());
        }
    }
}

// The cover image may be, through a link, a file the book is made from: a
// render outside a build, from Project Properties or the new-project wizard,
// then writes nothing and names both files.
TEST(ProjectCoverRender, NeverReplacesAFileTheBookIsMadeFrom)
{
    // "$" stands for the project folder.
    const struct Link {
        const char* what;
        const char* target;     // what CoverDesign.jpg becomes one with
        bool hard;              // a hard link, else a symbolic one
        const char* described;  // the file named in the message
    } links[] = {
        {"to a chapter by a symbolic link", "chapter1.html", false, "the content file $/chapter1.html"},
        {"to a chapter by a hard link", "chapter1.html", true, "the content file $/chapter1.html"},
        {"to the project file by a symbolic link", "book.ebkproj", false, "the project file $/book.ebkproj"},
    };
    // Both calls return 0 on success. The hard link needs the full path of its target, which is
    // resolved from the working directory, while a symbolic link resolves its bare name from the
    // folder it lies in.
    const auto makeLink = [](const wxString& folder, const Link& link) {
        const wxString cover = folder + wxT("/CoverDesign.jpg");
        return link.hard ? ::link((folder + wxT("/") + link.target).fn_str(), cover.fn_str()) == 0
                         : symlink(link.target, cover.fn_str()) == 0;
    };
    const auto expected = [](const wxString& folder, const Link& link) {
        wxString message = wxString::FromUTF8(std::string("Sorry, cannot save the cover image to $/CoverDesign.jpg: "
                                                          "it is the same file as ") +
                                              link.described + ", which must not be replaced. Nothing was written.");
        // Replace changes every "$", and the message has two: one before CoverDesign.jpg and one
        // in the described file. The hard link row expects the chapter's name too, so the match
        // has to rest on the files being the same, not on their paths.
        message.Replace(wxT("$"), folder);
        return Utf8(message);
    };
    const std::string chapter = "<html><body><p>The chapter</p></body></html>";
    for (const Link& link : links) {
        SCOPED_TRACE(link.what);
        {
            SCOPED_TRACE("Project Properties");
            OpenProject project([&chapter](ebDocument& doc, const wxString& folder) {
                ASSERT_TRUE(testutil::WriteBytes(folder + wxT("/chapter1.html"), chapter));
                doc.m_fileLocations.m_htmlFiles.Add(ebHtmlFile(wxT("chapter1.html")));
                doc.m_fileLocations.m_coverImageFile = wxT("CoverDesign.jpg");
                doc.m_coverDesign.Copy(ebDocument::MakeDefaultCoverDesign());
                doc.m_autoGenerateCover = true;
            });
            const wxString target = project.Folder() + wxT("/") + link.target;
            // The link is made only once the project is open, so that the chapter and the project
            // file already exist under their names. The bytes are read after it, as the state the
            // render must leave alone.
            ASSERT_TRUE(makeLink(project.Folder(), link));
            const std::string before = testutil::ReadBytes(target);
            // This message goes through the project's host and not through a dialog of the test's
            // own, so the reply is queued at m_host and the text is read from there.
            project.m_host.AnswerMessage(wxID_OK);
            ModalAnswerer answers;
            project.RunProperties([](ProjectPreferences& dialog) { testutil::Click(&dialog, wxID_OK); }, answers);
            EXPECT_TRUE(before == testutil::ReadBytes(target)) << "the image was written over it";
            const std::vector<wxString>& told = project.m_host.Messages();
            // An empty list is compared as an empty string, so a missing message fails with the
            // expected text shown instead of reading told[0] from an empty vector.
            EXPECT_EQ(expected(project.Folder(), link), told.empty() ? std::string() : Utf8(told[0]));
        }
        {
            SCOPED_TRACE("the new-project wizard");
            testutil::TempDir folder;
            const wxString target = folder.File(link.target);
            ASSERT_TRUE(testutil::WriteBytes(folder.File(wxT("chapter1.html")), chapter));
            // Only the third row links to the project file. A new project has none yet, so for
            // that row one is written first; in the other rows the wizard finds no file to ask
            // about.
            const bool projectThere = wxString(link.target) == wxT("book.ebkproj");
            if (projectThere) {
                ASSERT_TRUE(testutil::WriteBytes(target, "another project"));
            }
            ASSERT_TRUE(makeLink(folder.Path(), link));
            const std::string before = testutil::ReadBytes(target);
            RecordingProjectHost host;
            ebDocument doc(host.Host());
            doc.m_fileLocations.m_projectFolder = folder.Path();
            doc.m_fileLocations.m_destinationFile = folder.File(wxT("book"));
            doc.m_fileLocations.m_htmlFiles.Add(ebHtmlFile(folder.File(wxT("chapter1.html"))));
            doc.m_coverDesign.Copy(ebDocument::MakeDefaultCoverDesign());
            // Replies are used in the order they are queued: OK for the refused cover image, then
            // No for the existing project file. Two messages are thus expected with that file
            // present and one without, the refusal being told[0] each time.
            host.AnswerMessage(wxID_OK);
            // The project file that is there is kept: the question after.
            if (projectThere)
                host.AnswerMessage(wxID_NO);
            doc.FinishNewProject(true, false);
            EXPECT_TRUE(before == testutil::ReadBytes(target)) << "the image was written over it";
            EXPECT_EQ(projectThere ? 2u : 1u, host.Messages().size());
            const std::vector<wxString>& told = host.Messages();
            EXPECT_EQ(expected(folder.Path(), link), told.empty() ? std::string() : Utf8(told[0]));
            doc.Modify(false);
        }
    }
}

TEST(ProjectProperties, EveryPageAndTheDialogsItsPagesOpenUseTheDesktopFont)
{
    OpenProject project([](ebDocument& doc, const wxString&) {
        doc.m_coverDesign.Copy(ebDocument::MakeDefaultCoverDesign());
    });
    std::vector<std::string> small;
    // Each finding is put behind the name of the dialog it came from, since the results of three
    // dialogs end up in one list.
    const auto collect = [&small](const std::string& where, wxWindow* window) {
        for (const std::string& found : testutil::WindowsBelowDesktopFont(window))
            small.push_back(where + ": " + found);
    };
    ModalAnswerer answers;
    project.RunProperties(
        [&](ProjectPreferences& dialog) {
            collect("Project Properties", &dialog);
            // RunNext sets up what happens to the next dialog, so it comes before each click that
            // opens one. The handler has to close that dialog, or the click would not return.
            testutil::RunNext(answers, [&collect](wxDialog* shown) {
                collect("element editor", shown);
                testutil::Click(shown, wxID_CANCEL);
            });
            testutil::Click(&dialog, ID_BASICS_TITLE_DETAILS);
            testutil::RunNext(answers, [&collect](wxDialog* shown) {
                collect("cover designer", shown);
                testutil::Click(shown, wxID_CANCEL);
            });
            testutil::Click(&dialog, ID_FILES_COVER_IMAGE_DESIGN);
            testutil::Click(&dialog, wxID_CANCEL);
        },
        answers);
    // Comparing with an empty vector instead of calling empty() makes a failure print the windows
    // found.
    EXPECT_EQ(std::vector<std::string>(), small);
}

// Every text field of the Basics and Files pages showing a long text in part
// gains a note: the dialog grows within the display and then scrolls its
// pages, so that every field, note and button can be seen whole.  The same
// for the element editor's grid and preview and the cover designer's object
// text.
TEST(ProjectProperties, EveryFieldAndNoteOfLongTextsCanBeSeenWhole)
{
    wxString text;
    // The length is counted in UTF-8 bytes. One phrase is 21 characters but 24 bytes, so the loop
    // stops after 2731 rounds at 65544 bytes, while the text has only 57351 characters. Counting
    // characters would give a longer text.
    while (text.utf8_str().length() <= 65534)
        text += wxT("A blurb \u00e9\u4e2d of words. ");
    OpenProject project([&text](ebDocument& doc, const wxString&) {
        ebBasicInfo& info = doc.m_basicInfo;
        // Each element with a field on the Basics page has to be in this list. One left out would
        // keep a short text, show it in full and fail the IsExcerpt check below.
        for (ebElement* element : {&info.m_title, &info.m_language, &info.m_identifier, &info.m_author, &info.m_date,
                                   &info.m_contributors, &info.m_publisher, &info.m_subject, &info.m_url,
                                   &info.m_description, &info.m_rights, &info.m_coverage, &info.m_type,
                                   &info.m_format, &info.m_source, &info.m_relation})
            element->SetDefaultValue(text);
        ebFileLocations& files = doc.m_fileLocations;
        for (wxString* path : {&files.m_workingFolder, &files.m_destinationFile, &files.m_styleSheetFile,
                               &files.m_coverImageFile})
            *path = text;
        cdCoverDesignCommands(doc.m_coverDesign).AddText(wxT("Blurb"));
        // AddText puts the new object last, so Last() is the one just added. The designer part
        // relies on the same order when it chooses the last entry of the object list.
        doc.m_coverDesign.m_objects.Last().m_text = text;
    });
    // The client area leaves out panels and task bars, so a dialog reaching under one of them
    // counts as too large.
    const wxRect display = wxDisplay(0u).GetClientArea();
    // Takes the open dialog and its text fields, and checks that each field is cut short, that it,
    // its note and the OK and Cancel buttons can be reached, that labels line up and that the
    // dialog fits the display.
    const auto expectSeenWhole = [&display](wxWindow* dialog, const std::vector<wxWindow*>& fields) {
        std::vector<wxWindow*> shown;
        for (wxWindow* field : fields) {
            EXPECT_TRUE(pnExcerptedField::IsExcerpt(field)) << field->GetId();
            shown.push_back(field);
            shown.push_back(pnExcerptedField::NoteOf(field));
        }
        for (int id : {wxID_OK, wxID_CANCEL})
            shown.push_back(dialog->FindWindow(id));
        // The notes' layout can still be settling on a busy machine: read it
        // once it holds, or fail with what never came into reach.
        testutil::PumpUntil([&shown] { return testutil::OutOfReach(shown).empty(); });
        EXPECT_EQ(std::vector<std::string>(), testutil::OutOfReach(shown));
        EXPECT_EQ(std::vector<std::string>(), testutil::SquashedButtons(dialog));
        // Each label beside its field, not beside the field and its note; a
        // multi-line field is labelled at its top.
        std::vector<wxWindow*> singleLine;
        for (wxWindow* field : fields) {
            if (!(field->GetWindowStyle() & wxTE_MULTILINE))
                singleLine.push_back(field);
        }
        EXPECT_EQ(std::vector<std::string>(), testutil::LabelsOffTheirFields(singleLine));
        EXPECT_TRUE(display.Contains(dialog->GetRect())) << "the dialog reaches beyond the display";
    };
    ModalAnswerer answers;
    project.RunProperties(
        [&](ProjectPreferences& dialog) {
            // As the user sees it once the dialog is up: drawn, and what
            // the drawing left queued (the notes' layout) done.
            testutil::PumpUntilDrawn(dialog.GetBookCtrl()->GetCurrentPage());
            testutil::Pump();
            {
                SCOPED_TRACE("Basics");
                std::vector<wxWindow*> fields;
                // This walks the ids as numbers, so the Basics fields must have consecutive ids
                // from title to relation. A new field needs its id inside that range and its
                // element in the fill above.
                for (int id = ID_BASICS_TITLE; id <= ID_BASICS_RELATION; ++id)
                    fields.push_back(dialog.FindWindow(id));
                expectSeenWhole(&dialog, fields);
            }
            testutil::RunNext(answers, [&](wxDialog* shown) {
                SCOPED_TRACE("element editor");
                testutil::PumpUntilDrawn(shown);
                testutil::Pump();
                auto* editor = wxDynamicCast(shown, ebElementEditorDialog);
                if (editor) {
                    std::vector<wxWindow*> seen = {editor->m_attributeCtrl, editor->m_attributeCtrl->GetLongTextNote(),
                                                   editor->m_previewCtrl,
                                                   pnExcerptedField::NoteOf(editor->m_previewCtrl)};
                    EXPECT_EQ(std::vector<std::string>(), testutil::OutOfReach(seen));
                    // The note adds to the grid's place instead of taking its rows.
                    const wxPropertyGrid* grid = editor->m_attributeCtrl->GetGrid();
                    // With rows 20 pixels high, for example, the grid has to keep at least 80
                    // pixels.
                    EXPECT_GE(grid->GetSize().y, 4 * grid->GetRowHeight());
                    EXPECT_TRUE(display.Contains(shown->GetRect())) << "the editor reaches beyond the display";
                } else {
                    // ADD_FAILURE records the problem and carries on, so the Cancel click below
                    // still closes whatever dialog came up and the run can go on.
                    ADD_FAILURE() << "not the element editor";
                }
                testutil::Click(shown, wxID_CANCEL);
            });
            testutil::Click(&dialog, ID_BASICS_DESCRIPTION_DETAILS);
            {
                SCOPED_TRACE("Files");
                // The Files page is the second one. It has to be selected and drawn before the
                // check, as the fields of a hidden page are not laid out on screen for the user to
                // reach.
                dialog.GetBookCtrl()->SetSelection(1);
                testutil::PumpUntilDrawn(dialog.GetBookCtrl()->GetCurrentPage());
                testutil::Pump();
                std::vector<wxWindow*> fields;
                for (int id : {ID_FILES_WORKING_FOLDER, ID_FILES_EPUB_LOCATION, ID_FILES_CSS_LOCATION,
                               ID_FILES_COVER_IMAGE_LOCATION})
                    fields.push_back(dialog.FindWindow(id));
                expectSeenWhole(&dialog, fields);
            }
            testutil::RunNext(answers, [&](wxDialog* shown) {
                SCOPED_TRACE("cover designer");
                auto* designer = wxDynamicCast(shown, ebCoverDesignDialog);
                if (designer) {
                    // The text object chosen, and its Text page.
                    cdCoverDesignerPanel* panel = designer->GetDesignerPanel();
                    testutil::Choose(panel->GetObjectList(), int(panel->GetObjectList()->GetCount()) - 1);
                    wxWindow* objectText = panel->FindWindow(ID_COVERDESIGNERPANEL_TEXT);
                    // The text control's parent is the page and the page's parent is the book.
                    // Going up two levels finds the book without an id, and FindPage then gives
                    // the page's index; another panel between them would break this.
                    auto* pages = wxDynamicCast(objectText->GetParent()->GetParent(), wxBookCtrlBase);
                    ASSERT_TRUE(pages);
                    pages->SetSelection(size_t(pages->FindPage(objectText->GetParent())));
                    testutil::PumpUntilDrawn(objectText->GetParent());
                    testutil::Pump();
                    EXPECT_TRUE(pnExcerptedField::IsExcerpt(objectText));
                    const std::vector<wxWindow*> seen = {objectText, pnExcerptedField::NoteOf(objectText),
                                                         shown->FindWindow(wxID_OK)};
                    EXPECT_EQ(std::vector<std::string>(), testutil::OutOfReach(seen));
                    EXPECT_TRUE(display.Contains(shown->GetRect())) << "the designer reaches beyond the display";
                } else {
                    ADD_FAILURE() << "not the cover designer";
                }
                testutil::Click(shown, wxID_CANCEL);
            });
            testutil::Click(&dialog, ID_FILES_COVER_IMAGE_DESIGN);
            // Cancel ends the test because the long texts in the path fields are no usable file
            // names, and OK would go on to work with them.
            testutil::Click(&dialog, wxID_CANCEL);
        },
        answers);
}
