// The main window's Files page in the running program: the content-file list
// and its fields following the project (add, import, move, delete, titles,
// levels, guide types, saved and read back), the built-in editor's safe save
// and what happens to unsaved text when the chapter changes, reloading, and
// reading aloud through a stand-in speech program.
#include "mainwindowfixture.h"

#include "foundation/pntextutilities.h"
#include "foundation/quenlarkfileutilities.h"
#include "epubcheck.h"
#include "guiactions.h"
#include "project/ebview.h"
#include "project/projectpreferences.h"
#include "filefaults.h"
#include "widgets/wxfilesaveproblemdialog.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/listbox.h>
#include <wx/radiobut.h>
#include <wx/msgdlg.h>
#include <wx/spinctrl.h>
#include <wx/sstream.h>
#include <wx/textctrl.h>
#include <wx/wfstream.h>
#include <wx/xml/xml.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>

#include <sys/stat.h>

namespace {

using testutil::Utf8;

class FilesPage : public apptest::SampleOpenRun {
protected:
    void TearDown() override
    {
        // Nothing to ask when the window closes.
        SampleOpenRun::TearDown();
        Page()->m_chapterEditor->DiscardEdits();
    }

    ebHtmlFileArray& Entries() { return m_doc->m_fileLocations.m_htmlFiles; }
    wxListBox* List() { return Page()->m_fileList; }
    wxTextCtrl* Editor() { return Page()->m_chapterEditor->m_editorCtrl; }

    // Picks a line of the content list as a click does.
    void Select(int line)
    {
        testutil::Choose(List(), line);
        testutil::Pump(2);
    }

    // The update the Files page gives the control now, sent to the control
    // as the toolkit sends it (it goes on to the windows that hold it).
    wxUpdateUIEvent Update(int id)
    {
        wxWindow* control = Page()->FindWindow(id);
        wxUpdateUIEvent event(id);
        EXPECT_NE(nullptr, control) << id;
        if (!control)
            return event;
        event.SetEventObject(control);
        control->GetEventHandler()->ProcessEvent(event);
        return event;
    }
    // Whether the Files page enables the control now.
    bool PanelEnabled(int id)
    {
        const wxUpdateUIEvent event = Update(id);
        return event.GetSetEnabled() && event.GetEnabled();
    }

    // Types at the end of the editor's text (a change made by the program
    // is not the user's: the editor is marked changed as typing marks it).
    void Type(const wxString& text)
    {
        Editor()->SetInsertionPointEnd();
        Editor()->WriteText(text);
        Editor()->MarkDirty();
    }

    wxString ChapterFile(int entry) { return m_doc->m_fileLocations.GetAbsoluteLocation(Entries()[entry].m_location); }

    // The next file-saving problem dialog ends with the option (one of the
    // ID_SAVEPROBLEM_ ids); before it does, the action runs.
    void AnswerSaveProblem(int option, const std::function<void(wxFileSaveProblemDialog*)>& action = {})
    {
        m_answerer.Then([option, action](wxDialog* dialog) {
            auto* problem = wxDynamicCast(dialog, wxFileSaveProblemDialog);
            EXPECT_TRUE(problem) << dialog->GetClassInfo()->GetClassName();
            if (!problem)
                return static_cast<int>(wxID_CANCEL);
            auto* choice = wxDynamicCast(problem->FindWindow(option), wxRadioButton);
            EXPECT_TRUE(choice);
            if (choice)
                choice->SetValue(true);
            if (action)
                action(problem);
            return static_cast<int>(wxID_OK);
        });
    }

    struct EntryValues {
        std::string location, title, guideType;
        bool shown;
        int level;
        bool operator==(const EntryValues& o) const
        {
            return location == o.location && title == o.title && guideType == o.guideType && shown == o.shown
                   && level == o.level;
        }
    };
    static std::vector<EntryValues> Values(const ebHtmlFileArray& entries)
    {
        std::vector<EntryValues> values;
        for (const ebHtmlFile* entry : entries)
            values.push_back({Utf8(entry->m_location), Utf8(entry->m_tocTitle), Utf8(entry->m_guideType),
                              entry->m_showInToc, entry->m_level});
        return values;
    }
};

wxArrayString Paths(std::initializer_list<wxString> paths)
{
    wxArrayString array;
    for (const wxString& path : paths)
        array.Add(path);
    return array;
}

// One entry of a zip as text; empty when it is not there.
wxString ZipEntryText(const wxString& zip, const wxString& name)
{
    std::string bytes;
    return shelltest::ReadZipEntry(zip, name, bytes) ? wxString::FromUTF8(bytes.data(), bytes.size()) : wxString();
}

std::vector<wxXmlNode*> Descendants(wxXmlNode* node, const wxString& name)
{
    std::vector<wxXmlNode*> found;
    for (wxXmlNode* child = node ? node->GetChildren() : nullptr; child; child = child->GetNext()) {
        if (child->GetType() != wxXML_ELEMENT_NODE)
            continue;
        if (child->GetName() == name)
            found.push_back(child);
        const std::vector<wxXmlNode*> deeper = Descendants(child, name);
        found.insert(found.end(), deeper.begin(), deeper.end());
    }
    return found;
}

// What a book lists of its pages: the spine's references, the manifest's
// hrefs, and the NCX's nav points as (id, play order, target).
struct BookLists {
    std::vector<std::string> spine, manifest;
    struct NavPoint {
        std::string id, playOrder, src;
    };
    std::vector<NavPoint> navPoints;
};

BookLists ReadBookLists(const wxString& epub)
{
    BookLists lists;
    wxXmlDocument opf, ncx;
    wxStringInputStream opfText(ZipEntryText(epub, wxT("OPS/content.opf")));
    wxStringInputStream ncxText(ZipEntryText(epub, wxT("OPS/toc.ncx")));
    {
        wxLogNull quiet;
        if (!opf.Load(opfText) || !ncx.Load(ncxText))
            return lists;
    }
    for (wxXmlNode* ref : Descendants(opf.GetRoot(), wxT("itemref")))
        lists.spine.push_back(Utf8(ref->GetAttribute(wxT("idref"))));
    for (wxXmlNode* item : Descendants(opf.GetRoot(), wxT("item")))
        lists.manifest.push_back(Utf8(item->GetAttribute(wxT("href"))));
    for (wxXmlNode* point : Descendants(ncx.GetRoot(), wxT("navPoint"))) {
        std::vector<wxXmlNode*> content = Descendants(point, wxT("content"));
        lists.navPoints.push_back({Utf8(point->GetAttribute(wxT("id"))), Utf8(point->GetAttribute(wxT("playOrder"))),
                                   content.empty() ? std::string() : Utf8(content[0]->GetAttribute(wxT("src")))});
    }
    return lists;
}

} // namespace

TEST_F(FilesPage, AChapterListedTwiceStillBuildsAValidBook)
{
    // Add and Import ask before listing a file again (No, the default, skips
    // it); a project that lists one file twice anyway, as an older or
    // hand-edited project may, builds a book that lists the page once in its
    // spine and manifest, whose contents entries for it share one play order.
    const ebHtmlFileArray opened = Entries();
    const wxString storm = m_book + wxT("/storm.txt");
    ASSERT_TRUE(testutil::WriteBytes(storm, "The Storm\n\nRain came in sideways.\n"));

    // The next question is the one about a listed file, answered No.
    const auto skipListed = [this](const std::string& message, const std::string& caption) {
        m_answerer.Then([message, caption](wxDialog* dialog) {
            auto* box = wxDynamicCast(dialog, wxMessageDialogBase);
            EXPECT_TRUE(box);
            if (!box)
                return static_cast<int>(wxID_CANCEL);
            EXPECT_EQ(message, Utf8(box->GetMessage()));
            EXPECT_EQ(caption, Utf8(box->GetTitle()));
            EXPECT_EQ(wxNO_DEFAULT, box->GetMessageDialogStyle() & (wxNO_DEFAULT | wxYES_DEFAULT));
            return static_cast<int>(wxID_NO);
        });
    };
    const struct Row {
        const char* what;
        std::function<void()> list;
        const char* twice;   // the page the contents lead to twice
        size_t added;
    } rows[] = {
        {"listed twice",
         [this] {
             Entries()[1].m_guideType = wxT("text");
             Entries().Add(Entries()[1]);
         },
         "chapter2.html", 1},
        {"listed twice with different levels and titles",
         [this] {
             ebHtmlFile again(Entries()[2]);
             again.m_tocTitle = wxT("The Harbour Master Again");
             again.m_level = Entries().Last().m_level + 1;
             Entries().Add(again);
         },
         "text/chapter3.html", 1},
        {"Add of a listed file",
         [&] {
             skipListed("chapter2.html is already in the content list.\n\nDo you want to list it again?", "Add File");
             ASSERT_TRUE(Page()->AddFiles(Paths({m_book + wxT("/chapter2.html")})));
             ASSERT_EQ(opened.GetCount(), Entries().GetCount());
             m_answerer.AnswerMessage(wxID_YES);
             ASSERT_TRUE(Page()->AddFiles(Paths({m_book + wxT("/chapter2.html")})));
         },
         "chapter2.html", 1},
        {"Import of the same text file twice",
         [&] {
             ASSERT_TRUE(Page()->ImportFiles(Paths({storm})));
             const std::string page = testutil::ReadBytes(m_book + wxT("/storm.html"));
             ASSERT_TRUE(testutil::WriteBytes(storm, "The Storm\n\nChanged.\n"));
             skipListed("storm.html is already in the content list.\n\nDo you want to list it again?", "Import File");
             ASSERT_TRUE(Page()->ImportFiles(Paths({storm})));
             ASSERT_EQ(opened.GetCount() + 1, Entries().GetCount());
             EXPECT_EQ(page, testutil::ReadBytes(m_book + wxT("/storm.html"))) << "a skipped file is not converted";
             // Listed again on Yes; the page already made is kept.
             m_answerer.AnswerMessage(wxID_YES);
             m_answerer.AnswerMessage(wxID_NO);
             ASSERT_TRUE(Page()->ImportFiles(Paths({storm})));
         },
         "storm.html", 2},
    };
    const wxString epub = m_book + wxT("/build/sample.epub");
    testutil::EpubcheckBatch books;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        ASSERT_TRUE(Page()->ShowHtmlFile(-1, false));
        Entries() = opened;
        row.list();
        ASSERT_EQ(opened.GetCount() + row.added, Entries().GetCount());
        if (wxFileExists(epub))
            wxRemoveFile(epub);
        Panel()->m_logCtrl->Clear();
        Command(ID_COMPILE);
        const std::string log = Utf8(Panel()->m_logCtrl->GetValue());
        ASSERT_NE(std::string::npos, log.find("Created " + Utf8(epub))) << log;

        const BookLists lists = ReadBookLists(epub);
        EXPECT_EQ(lists.spine.size(), std::set<std::string>(lists.spine.begin(), lists.spine.end()).size());
        EXPECT_EQ(lists.manifest.size(), std::set<std::string>(lists.manifest.begin(), lists.manifest.end()).size());
        // One play order per page, one page per play order, an id per nav point.
        std::map<std::string, std::set<std::string>> ordersOfPage, pagesOfOrder;
        std::set<std::string> ids;
        for (const BookLists::NavPoint& point : lists.navPoints) {
            ordersOfPage[point.src].insert(point.playOrder);
            pagesOfOrder[point.playOrder].insert(point.src);
            ids.insert(point.id);
        }
        EXPECT_EQ(lists.navPoints.size(), ids.size());
        for (const auto& page : ordersOfPage)
            EXPECT_EQ(1u, page.second.size()) << page.first;
        for (const auto& order : pagesOfOrder)
            EXPECT_EQ(1u, order.second.size()) << order.first;
        EXPECT_EQ(2, std::count_if(lists.navPoints.begin(), lists.navPoints.end(),
                                   [&row](const BookLists::NavPoint& point) { return point.src == row.twice; }));

        books.Add(epub, testutil::EpubcheckBatch::Clean, row.what);
    }
    books.Check();
}

TEST_F(FilesPage, AddedFilesAreTitledFromWhatTheyHold)
{
    testutil::TempDir outside;
    const struct {
        const char* name;     // under the project folder, or "/" + name outside it
        const char* content;  // nullptr: the file does not exist
        int answer;           // to the question about a missing file
    } files[] = {
        {"page.html", "<html><head><title>New Page</title></head><body/></html>", 0},
        {"notes.txt", "\n\nNotes Title\n\nThe notes.\n", 0},
        {"oneline.txt", "Only line\n", 0},
        {"images/lighthouse.png", "", 0},
        {"/outside.xhtml", "<html><body><h2>Far Away</h2></body></html>", 0},
        {"new.html", nullptr, wxID_YES},
        {"skipped.html", nullptr, wxID_NO},
    };
    wxArrayString paths;
    for (const auto& file : files) {
        const wxString name = wxString::FromUTF8(file.name);
        const wxString path = name.StartsWith(wxT("/")) ? outside.Path() + name : m_book + wxT("/") + name;
        if (file.content && !wxFileExists(path)) {
            ASSERT_TRUE(testutil::WriteBytes(path, file.content));
        }
        if (file.answer)
            m_answerer.AnswerMessage(file.answer);
        paths.Add(path);
    }
    EXPECT_FALSE(m_doc->IsModified());
    ASSERT_TRUE(Page()->AddFiles(paths));

    const std::string far = Utf8(outside.Path()) + "/outside.xhtml";
    const std::vector<EntryValues> all = Values(Entries());
    const std::vector<EntryValues> added(all.begin() + 4, all.end());
    EXPECT_EQ((std::vector<EntryValues>{
                  {"page.html", "New Page", "<none>", true, 1},
                  {"notes.txt", "Notes Title", "<none>", true, 1},
                  {"oneline.txt", "Chapter 7", "<none>", true, 1},  // the first line is the last
                  {"images/lighthouse.png", "lighthouse.png", "<none>", false, 1},
                  {far, "Far Away", "<none>", true, 1},
                  {"new.html", "Chapter 10", "<none>", true, 1},
              }),
              added);
    EXPECT_TRUE(wxFileExists(m_book + wxT("/new.html")));
    EXPECT_FALSE(wxFileExists(m_book + wxT("/skipped.html")));
    ASSERT_EQ(2u, m_answerer.Messages().size());
    EXPECT_EQ("new.html does not exist. Do you wish to create it?", Utf8(m_answerer.Messages()[0]));
    EXPECT_TRUE(m_doc->IsModified());
    // The list follows, and the last entry is shown and selected.
    EXPECT_EQ(10u, List()->GetCount());
    EXPECT_EQ(9, List()->GetSelection());
    EXPECT_EQ("Chapter 10", Utf8(Page()->m_tocTitleCtrl->GetValue()));
    EXPECT_EQ("new.html", Utf8(Page()->m_fileNameCtrl->GetValue()));

    // Cancel in the question keeps what was added before it.
    m_doc->Modify(false);
    ASSERT_TRUE(testutil::WriteBytes(m_book + wxT("/before.htm"), "<title>Before</title>"));
    m_answerer.AnswerMessage(wxID_CANCEL);
    Page()->AddFiles(Paths({m_book + wxT("/before.htm"), m_book + wxT("/gone.html"), m_book + wxT("/page.html")}));
    ASSERT_EQ(11u, Entries().GetCount());
    EXPECT_EQ("Before", Utf8(Entries().Last().m_tocTitle));
    EXPECT_EQ(10, List()->GetSelection());
    EXPECT_TRUE(m_doc->IsModified());

    // The Add button with its chooser cancelled changes nothing.
    m_doc->Modify(false);
    m_answerer.CancelChooser();
    testutil::Click(Panel(), ID_FILES_ADD);
    EXPECT_EQ(11u, Entries().GetCount());
    EXPECT_FALSE(m_doc->IsModified());
}

// Add and Import that end up adding nothing (every file skipped) leave the
// project unmodified and the page on the entry it showed.
TEST_F(FilesPage, SkippingEveryFileChangesNothing)
{
    const struct {
        const char* what;
        std::vector<int> answers;
        std::function<bool()> run;
    } rows[] = {
        {"Add of listed files, each answered No",
         {wxID_NO, wxID_NO},
         [this] { return Page()->AddFiles(Paths({m_book + wxT("/chapter1.html"), m_book + wxT("/chapter4.html")})); }},
        {"Import of a text file whose page is listed, answered No",
         {wxID_NO},
         [this] { return Page()->ImportFiles(Paths({m_book + wxT("/text/chapter3.txt")})); }},
        {"Add of a missing file, not created",
         {wxID_NO},
         [this] { return Page()->AddFiles(Paths({m_book + wxT("/gone.html")})); }},
        {"Add of a missing file, cancelled",
         {wxID_CANCEL},
         [this] { return Page()->AddFiles(Paths({m_book + wxT("/gone.html")})); }},
    };
    const ebHtmlFileArray openedEntries = Entries();
    const std::vector<EntryValues> opened = Values(openedEntries);
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        ASSERT_TRUE(Page()->ShowHtmlFile(-1, false));
        Entries() = openedEntries;
        Select(1);
        m_doc->Modify(false);
        const wxString text = Editor()->GetValue();
        for (int answer : row.answers)
            m_answerer.AnswerMessage(answer);
        EXPECT_TRUE(row.run());
        EXPECT_TRUE(m_answerer.AllAnswered());
        EXPECT_EQ(opened, Values(Entries()));
        EXPECT_FALSE(m_doc->IsModified());
        EXPECT_EQ(1, List()->GetSelection());
        EXPECT_EQ(1, Page()->m_currentFile);
        EXPECT_EQ(opened[1].title, Utf8(Page()->m_tocTitleCtrl->GetValue()));
        EXPECT_EQ(opened[1].location, Utf8(Page()->m_fileNameCtrl->GetValue()));
        EXPECT_EQ(Utf8(text), Utf8(Editor()->GetValue()));
        EXPECT_TRUE(PanelEnabled(ID_MAINPANEL_EDITOR));
    }
    EXPECT_FALSE(wxFileExists(m_book + wxT("/gone.html")));
}

TEST_F(FilesPage, ImportWritesPagesBesideTheTextFilesAndAppendsThem)
{
    ASSERT_TRUE(testutil::WriteBytes(m_book + wxT("/storm.txt"), "The Storm\n\nRain came in sideways.\n"));
    ASSERT_TRUE(testutil::WriteBytes(m_book + wxT("/calm.txt"), "The Calm\n\nThe sea lay flat.\n"));
    ASSERT_TRUE(Page()->ImportFiles(Paths({m_book + wxT("/storm.txt"), m_book + wxT("/calm.txt")})));
    ASSERT_EQ(6u, Entries().GetCount());
    EXPECT_EQ("storm.html", Utf8(Entries()[4].m_location));
    EXPECT_EQ("The Storm", Utf8(Entries()[4].m_tocTitle));
    EXPECT_EQ("calm.html", Utf8(Entries()[5].m_location));
    EXPECT_EQ("The Calm", Utf8(Entries()[5].m_tocTitle));
    EXPECT_NE(std::string::npos, testutil::ReadBytes(m_book + wxT("/calm.html")).find("The sea lay flat."));
    EXPECT_EQ(5, List()->GetSelection());
    EXPECT_NE(std::string::npos, Utf8(Editor()->GetValue()).find("The sea lay flat."));
    EXPECT_TRUE(m_doc->IsModified());

    // A page of the author's own beside its text is never replaced: it
    // stands for the text.
    const std::string own = "<html><head><title>My Own</title></head><body><p>My own page.</p></body></html>";
    ASSERT_TRUE(testutil::WriteBytes(m_book + wxT("/own.html"), own));
    ASSERT_TRUE(testutil::WriteBytes(m_book + wxT("/own.txt"), "Own\n\nText.\n"));
    ASSERT_TRUE(Page()->ImportFiles(wxArrayString(1, m_book + wxT("/own.txt"))));
    EXPECT_EQ(own, testutil::ReadBytes(m_book + wxT("/own.html")));
    ASSERT_EQ(7u, Entries().GetCount());
    EXPECT_EQ("own.html", Utf8(Entries()[6].m_location));
    EXPECT_EQ("My Own", Utf8(Entries()[6].m_tocTitle));

    // A page that cannot be written: the import says so and adds nothing.
    m_doc->Modify(false);
    ASSERT_TRUE(wxMkdir(m_book + wxT("/blocked.html")));
    ASSERT_TRUE(testutil::WriteBytes(m_book + wxT("/blocked.txt"), "Blocked\n\nText.\n"));
    m_answerer.AnswerMessage(wxID_OK);
    EXPECT_FALSE(Page()->ImportFiles(wxArrayString(1, m_book + wxT("/blocked.txt"))));
    ASSERT_EQ(1u, m_answerer.Messages().size());
    EXPECT_NE(std::string::npos, Utf8(m_answerer.Messages()[0]).find("blocked.txt")) << Utf8(m_answerer.Messages()[0]);
    EXPECT_EQ(7u, Entries().GetCount());
    EXPECT_FALSE(m_doc->IsModified());
    EXPECT_EQ(-1, Page()->m_currentFile);

    m_answerer.CancelChooser();
    testutil::Click(Panel(), ID_FILES_IMPORT);
    EXPECT_EQ(7u, Entries().GetCount());
}

TEST_F(FilesPage, MovingDeletingAndFieldEditsReachTheSavedProject)
{
    const std::vector<EntryValues> opened = Values(Entries());
    // Going through the entries changes nothing.
    for (int line = 0; line < 4; ++line)
        Select(line);
    EXPECT_FALSE(m_doc->IsModified());
    EXPECT_FALSE(PanelEnabled(ID_FILES_MOVE_DOWN));
    EXPECT_TRUE(PanelEnabled(ID_FILES_MOVE_UP));

    // The first entry moves down one place; its fields go with it.
    Select(0);
    EXPECT_FALSE(PanelEnabled(ID_FILES_MOVE_UP));
    testutil::Click(Panel(), ID_FILES_MOVE_DOWN);
    EXPECT_EQ(opened[1], Values(Entries())[0]);
    EXPECT_EQ(opened[0], Values(Entries())[1]);
    EXPECT_EQ(1, List()->GetSelection());
    EXPECT_EQ(opened[0].title, Utf8(Page()->m_tocTitleCtrl->GetValue()));
    EXPECT_TRUE(m_doc->IsModified());
    testutil::Click(Panel(), ID_FILES_MOVE_UP);
    EXPECT_EQ(opened, Values(Entries()));
    EXPECT_EQ(0, List()->GetSelection());

    // A typed title shows whole while typed, goes to the entry at once, and
    // the refilled list shows the part after the last "/" without a final dot.
    m_doc->Modify(false);
    Page()->m_tocTitleCtrl->SetValue(wxT("Log/The Ledger."));
    EXPECT_EQ("Log/The Ledger.", Utf8(List()->GetString(0)));
    EXPECT_EQ("Log/The Ledger.", Utf8(Entries()[0].m_tocTitle));
    EXPECT_TRUE(m_doc->IsModified());

    // A new level indents the line at once and reaches the entry when
    // another is selected; a guide type typed, not chosen, arrives too.
    Page()->m_levelCtrl->SetValue(3);
    wxSpinEvent spin(wxEVT_SPINCTRL, ID_FILES_LEVEL);
    spin.SetEventObject(Page()->m_levelCtrl);
    spin.SetPosition(3);
    Page()->m_levelCtrl->GetEventHandler()->ProcessEvent(spin);
    EXPECT_EQ("            Log/The Ledger.", Utf8(List()->GetString(0)));
    EXPECT_EQ(1, Entries()[0].m_level);
    Page()->m_guideTypeCtrl->SetValue(wxT("my-own-type"));
    Page()->m_showInContentsCtrl->SetValue(false);
    Select(2);
    EXPECT_EQ(3, Entries()[0].m_level);
    EXPECT_EQ("my-own-type", Utf8(Entries()[0].m_guideType));
    EXPECT_FALSE(Entries()[0].m_showInToc);
    // A chosen guide type and a level stay on the entry selected now.
    testutil::Choose(Page()->m_guideTypeCtrl, 16);
    testutil::Click(Page()->m_showInContentsCtrl);

    // Delete asks; No keeps the entry, Yes removes it from the list only.
    m_answerer.AnswerMessage(wxID_NO);
    testutil::Click(Panel(), ID_FILES_DELETE);
    EXPECT_EQ(4u, Entries().GetCount());
    const wxString deletedFile = ChapterFile(2);
    m_answerer.AnswerMessage(wxID_YES);
    testutil::Click(Panel(), ID_FILES_DELETE);
    ASSERT_EQ(2u, m_answerer.Messages().size());
    EXPECT_EQ("Delete " + opened[2].title + "?\n\nThis operation does not delete the file from disk.",
              Utf8(m_answerer.Messages()[0]));
    ASSERT_EQ(3u, Entries().GetCount());
    EXPECT_EQ(opened[3].location, Utf8(Entries()[2].m_location));
    EXPECT_TRUE(wxFileExists(deletedFile));
    EXPECT_EQ(0, List()->GetSelection());
    // Refilled: the title's part after the last "/", without the final dot.
    EXPECT_EQ("            The Ledger", Utf8(List()->GetString(0)));
    EXPECT_EQ(3u, List()->GetCount());

    // What the list shows is what Save writes: read back, the same entries.
    Command(wxID_SAVE);
    EXPECT_FALSE(m_doc->IsModified());
    const std::vector<EntryValues> saved = Values(Entries());
    EXPECT_EQ((EntryValues{opened[0].location, "Log/The Ledger.", "my-own-type", false, 3}), saved[0]);
    ebDocument reread;
    {
        wxFileInputStream in(m_book + wxT("/sample.ebkproj"));
        ASSERT_TRUE(in.IsOk());
        reread.Read(in);
    }
    EXPECT_EQ(saved, Values(reread.m_fileLocations.m_htmlFiles));
    EXPECT_EQ(Utf8(m_doc->m_basicInfo.GetTitle()), Utf8(reread.m_basicInfo.GetTitle()));
}

// A move changes the two lines it swaps and nothing else of the list: the
// list stays where the user scrolled it, and the moved line stays selected
// and in view, the list scrolling only as far as that needs.
TEST_F(FilesPage, MovingAnEntryKeepsTheListWhereItIs)
{
    // A list many pages long.
    const int count = 300;
    const ebHtmlFile model = Entries()[0];
    Entries().Clear();
    for (int i = 0; i < count; ++i) {
        ebHtmlFile entry = model;
        entry.m_tocTitle = wxString::Format(wxT("Section %d"), i);
        entry.m_level = 1 + i % 3;
        Entries().Add(entry);
    }
    Frame()->UpdateMainPanel(ebPanelUpdate::SummaryAndFiles);
    Panel()->ShowPage(ebFILES_PAGE);
    ASSERT_TRUE(testutil::PumpUntil([this] { return List()->GetCountPerPage() > 0; }));
    const int perPage = List()->GetCountPerPage();
    ASSERT_GE(perPage, 3) << "the list shows too few lines to tell";

    // The lines shown at the list's top and bottom edges, a few pixels in
    // (either may be partly shown).
    const auto lineAtTop = [this] { return List()->HitTest(wxPoint(5, 4)); };
    const auto lineAtBottom = [this] { return List()->HitTest(wxPoint(5, List()->GetClientSize().y - 5)); };

    // Where the list stands after the move: as it stood, or scrolled just so
    // far that the moved line shows whole at its top or its bottom edge.
    enum Scroll { Kept, MovedLineAtTop, MovedLineAtBottom };
    const struct Row {
        const char* name;
        int top;     // the line shown first before the move (at the end: the last line shown last)
        int line;    // the line moved
        int step;    // -1 up, 1 down
        Scroll scroll;
        bool justChanged;  // another line changed since the list was last drawn
    } rows[] = {
        {"down, within the view", 100, 100, 1, Kept, false},
        {"up, within the view", 100, 100 + perPage - 1, -1, Kept, false},
        {"up, out over the top", 100, 100, -1, MovedLineAtTop, false},
        {"down, out under the bottom", 100, 100 + perPage - 1, 1, MovedLineAtBottom, false},
        {"up, out over the top, the list just changed", 100, 100, -1, MovedLineAtTop, true},
        {"down, out under the bottom, the list just changed", 100, 100 + perPage - 1, 1, MovedLineAtBottom, true},
        {"down, within the view, the list just changed", 100, 101, 1, Kept, true},
        {"the first line down", 0, 0, 1, Kept, false},
        {"onto the first line", 0, 1, -1, Kept, false},
        {"the last line up", count - perPage, count - 1, -1, Kept, false},
        {"onto the last line", count - perPage, count - 2, 1, Kept, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        m_doc->Modify(false);
        const int target = row.line + row.step;
        // A line the move has no business with, marked: a refill would
        // write it anew.
        const unsigned untouched = static_cast<unsigned>(target > count / 2 ? 10 : count - 10);
        if (!row.justChanged)
            List()->SetString(untouched, wxT("untouched"));
        Select(row.line);
        List()->SetFirstItem(row.top);
        // The list lays its lines out and scrolls as the page is next drawn
        // (the list itself draws without the toolkit's paint events); it
        // stands still once drawn again.
        const bool atEnd = row.top + perPage >= count;
        ASSERT_TRUE(testutil::PumpUntil([&] {
            return testutil::PumpUntilDrawn(Page())
                   && (atEnd ? lineAtBottom() == count - 1 : lineAtTop() == row.top);
        }));
        ASSERT_TRUE(testutil::PumpUntilDrawn(Page()));
        const int top = List()->GetTopItem();
        const int shownFirst = lineAtTop(), shownLast = lineAtBottom();
        ASSERT_LE(shownFirst, row.line);
        ASSERT_GE(shownLast, row.line);
        if (row.justChanged)
            List()->SetString(untouched, wxT("untouched"));
        const std::vector<EntryValues> before = Values(Entries());
        const std::string movedLine = Utf8(List()->GetString(row.line));
        const std::string otherLine = Utf8(List()->GetString(target));

        testutil::Click(Panel(), row.step < 0 ? ID_FILES_MOVE_UP : ID_FILES_MOVE_DOWN);
        ASSERT_TRUE(testutil::PumpUntilDrawn(Page()));
        ASSERT_TRUE(testutil::PumpUntilDrawn(Page()));

        const std::vector<EntryValues> after = Values(Entries());
        EXPECT_EQ(before[row.line], after[target]);
        EXPECT_EQ(before[target], after[row.line]);
        EXPECT_TRUE(m_doc->IsModified());
        EXPECT_EQ(movedLine, Utf8(List()->GetString(target)));
        EXPECT_EQ(otherLine, Utf8(List()->GetString(row.line)));
        EXPECT_EQ("untouched", Utf8(List()->GetString(untouched)));
        EXPECT_EQ(static_cast<unsigned>(count), List()->GetCount());
        EXPECT_EQ(target, List()->GetSelection());
        EXPECT_EQ(target, Page()->m_currentFile);
        EXPECT_EQ(before[row.line].title, Utf8(Page()->m_tocTitleCtrl->GetValue()));
        switch (row.scroll) {
        case Kept:
            // A list that was changed just before scrolls by a pixel or
            // so, which the toolkit counts as a line partly shown.
            if (!row.justChanged) {
                EXPECT_EQ(top, List()->GetTopItem());
            }
            EXPECT_EQ(shownFirst, lineAtTop());
            EXPECT_EQ(shownLast, lineAtBottom());
            break;
        case MovedLineAtTop:
            EXPECT_EQ(target, lineAtTop());
            break;
        case MovedLineAtBottom:
            // One line further down (a line the list showed in part may
            // now show whole, or one more in part).
            EXPECT_EQ(shownFirst + 1, lineAtTop());
            EXPECT_GE(lineAtBottom(), target);
            break;
        }
        EXPECT_LE(lineAtTop(), target);
        EXPECT_GE(lineAtBottom(), target);
        // Put back for the next row.
        Frame()->UpdateMainPanel(ebPanelUpdate::SummaryAndFiles);
    }
}

TEST_F(FilesPage, EditorSavesSafelyAndNeverLosesUnsavedText)
{
    Select(0);
    const wxString first = ChapterFile(0);
    const std::string original = testutil::ReadBytes(first);
    EXPECT_EQ(original, std::string(Editor()->GetValue().utf8_str()));
    EXPECT_FALSE(PanelEnabled(ID_FILES_SAVE_FILE));

    // Save: the old text kept as ".bak", nothing else left, written as UTF-8.
    std::vector<std::string> folder = testutil::FolderEntries(wxPathOnly(first));
    folder.push_back(Utf8(wxFileNameFromPath(first)) + ".bak");
    std::sort(folder.begin(), folder.end());
    Type(wxT("<!-- caf\u00e9 -->"));
    EXPECT_TRUE(PanelEnabled(ID_FILES_SAVE_FILE));
    testutil::Click(Panel(), ID_FILES_SAVE_FILE);
    EXPECT_EQ(original + "<!-- caf\xc3\xa9 -->", testutil::ReadBytes(first));
    EXPECT_EQ(original, testutil::ReadBytes(first + wxT(".bak")));
    EXPECT_EQ(folder, testutil::FolderEntries(wxPathOnly(first)));
    EXPECT_FALSE(Editor()->IsModified());
    EXPECT_FALSE(PanelEnabled(ID_FILES_SAVE_FILE));
    EXPECT_FALSE(m_doc->IsModified());

    // Switching away saves the changes on the way.
    Type(wxT("<!-- switched -->"));
    Select(1);
    EXPECT_NE(std::string::npos, testutil::ReadBytes(first).find("<!-- switched -->"));
    EXPECT_EQ(testutil::ReadBytes(ChapterFile(1)), std::string(Editor()->GetValue().utf8_str()));

    // When the save fails, the file-saving problem dialog decides.  A full
    // disk makes every attempt fail.
    const wxString second = ChapterFile(1);
    const std::string secondText = testutil::ReadBytes(second);
    auto full = std::make_unique<filefaults::FileSizeLimit>(0);
    Type(wxT("<!-- kept -->"));
    const wxString kept = Editor()->GetValue();

    // Cancel: the switch does not happen, the text stays, still unsaved.
    AnswerSaveProblem(ID_SAVEPROBLEM_CANCEL);
    Select(2);
    EXPECT_EQ(1, List()->GetSelection());
    EXPECT_EQ(1, Page()->m_currentFile);
    EXPECT_EQ(Utf8(kept), Utf8(Editor()->GetValue()));
    EXPECT_TRUE(Editor()->IsModified());
    EXPECT_EQ(secondText, testutil::ReadBytes(second));
    // The Save button says so too and keeps the text.
    AnswerSaveProblem(ID_SAVEPROBLEM_CANCEL);
    testutil::Click(Panel(), ID_FILES_SAVE_FILE);
    EXPECT_TRUE(Editor()->IsModified());
    EXPECT_EQ(Utf8(kept), Utf8(Editor()->GetValue()));

    // Try again, once the way is clear: saved, then switched.
    AnswerSaveProblem(ID_SAVEPROBLEM_TRYAGAIN, [&](wxFileSaveProblemDialog* dialog) {
        EXPECT_EQ(Utf8(second), Utf8(dialog->GetFilePath()));
        full.reset();
    });
    Select(2);
    EXPECT_EQ(2, Page()->m_currentFile);
    EXPECT_EQ(std::string(kept.utf8_str()), testutil::ReadBytes(second));

    // Continue anyway: switched, the changes dropped by the user's choice.
    Select(1);
    Type(wxT("<!-- dropped -->"));
    full = std::make_unique<filefaults::FileSizeLimit>(0);
    AnswerSaveProblem(ID_SAVEPROBLEM_CONTINUE);
    Select(0);
    EXPECT_EQ(0, Page()->m_currentFile);
    EXPECT_EQ(std::string(kept.utf8_str()), testutil::ReadBytes(second));

    // A different location gets the text; the entry keeps its own file.
    Select(1);
    Type(wxT("<!-- elsewhere -->"));
    const wxString elsewhere = m_home.File(wxT("elsewhere.html"));
    AnswerSaveProblem(ID_SAVEPROBLEM_NEWLOCATION, [&](wxFileSaveProblemDialog* dialog) {
        dialog->SetNewFileName(elsewhere);
        full.reset();
    });
    testutil::Click(Panel(), ID_FILES_SAVE_FILE);
    EXPECT_NE(std::string::npos, testutil::ReadBytes(elsewhere).find("<!-- elsewhere -->"));
    EXPECT_EQ(std::string(kept.utf8_str()), testutil::ReadBytes(second));
    EXPECT_FALSE(Editor()->IsModified());
    EXPECT_TRUE(m_answerer.AllAnswered());
}

// The file-saving problem dialog is the one question a failed save of the
// editor's text or of the project asks: the save itself puts no question of
// its own (the program's message box) to the user first.
TEST_F(FilesPage, FailedSavesAskNoQuestionOfTheirOwn)
{
    Select(0);
    Type(wxT("<!-- new -->"));
    // Tests run as root, where permission bits stop nothing: a folder in the
    // file's place can be neither renamed over nor copied onto.
    const wxString chapter = m_home.File(wxT("chapter.html"));
    const wxString project = m_home.File(wxT("project.ebkproj"));
    for (const wxString& folder : {chapter, project}) {
        ASSERT_TRUE(wxMkdir(folder));
        ASSERT_TRUE(testutil::WriteBytes(folder + wxT("/inside.txt"), "precious"));
    }
    wxLogNull quiet;
    EXPECT_FALSE(Page()->m_chapterEditor->DoSaveTextFile(chapter, true));
    EXPECT_FALSE(m_doc->DoSaveDocument(project, true));
    for (const wxString& folder : {chapter, project})
        EXPECT_EQ("precious", testutil::ReadBytes(folder + wxT("/inside.txt")));
    EXPECT_TRUE(m_answerer.Seen().empty());
}

// A chapter whose file is gone (moved, or left behind when the project was
// saved into another folder) says so where its text would be, and writing
// there creates the file only when the user agrees.
TEST_F(FilesPage, AMissingChapterSaysSoAndIsCreatedOnlyWhenAsked)
{
    const wxString missing = ChapterFile(3);
    ASSERT_TRUE(wxRemoveFile(missing));
    const std::string notice = Utf8(missing) + " could not be found.";
    auto focus = [&](wxEventType type) {
        wxFocusEvent event(type, Editor()->GetId());
        event.SetEventObject(Editor());
        Editor()->ProcessWindowEvent(event);
    };

    // The previous chapter's text is not carried over, and the notice itself
    // can neither be edited nor saved.
    Select(0);
    Select(3);
    EXPECT_EQ(3, Page()->m_currentFile);
    EXPECT_EQ(notice, Utf8(Editor()->GetValue()));
    EXPECT_FALSE(Editor()->IsEditable());
    EXPECT_FALSE(PanelEnabled(ID_FILES_SAVE_FILE));
    Select(0);
    EXPECT_FALSE(wxFileExists(missing));

    // Going into the editor gives an empty page; leaving it unwritten brings
    // the notice back.
    Select(3);
    focus(wxEVT_SET_FOCUS);
    EXPECT_TRUE(Editor()->IsEmpty());
    EXPECT_TRUE(Editor()->IsEditable());
    focus(wxEVT_KILL_FOCUS);
    EXPECT_EQ(notice, Utf8(Editor()->GetValue()));

    const struct {
        int answer;
        int shownAfter;     // the entry the page shows after choosing another
        bool created;
    } rows[] = {
        {wxID_CANCEL, 3, false},
        {wxID_NO, 0, false},
        {wxID_YES, 0, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.answer);
        Select(3);
        focus(wxEVT_SET_FOCUS);
        Type(wxT("<p>Written anew.</p>"));
        m_answerer.AnswerMessage(row.answer);
        Select(0);
        EXPECT_EQ(row.shownAfter, Page()->m_currentFile);
        EXPECT_EQ(row.created, wxFileExists(missing));
        if (row.answer == wxID_CANCEL) {
            EXPECT_EQ("<p>Written anew.</p>", Utf8(Editor()->GetValue()));
            EXPECT_TRUE(Editor()->IsModified());
            Editor()->DiscardEdits();
        }
    }
    EXPECT_EQ("<p>Written anew.</p>", testutil::ReadBytes(missing));
    ASSERT_EQ(3u, m_answerer.Messages().size());
    EXPECT_EQ(Utf8(missing) + " could not be found.\n\nPress Yes to create it with the editor's text, No to drop "
                              "your changes, or Cancel to keep them without saving.",
              Utf8(m_answerer.Messages()[0]));
    Select(3);
    EXPECT_EQ("<p>Written anew.</p>", Utf8(Editor()->GetValue()));
    EXPECT_TRUE(Editor()->IsEditable());
}

// A chapter whose path is a megabyte long (a project from elsewhere) is
// quoted by the path's excerpt in the notice the editor shows and in each
// question about it: a message box or the editor lays out all it is given.
TEST_F(FilesPage, ALongChapterPathIsQuotedByItsExcerpt)
{
    const wxString mb(wxT('p'), 1u << 20);
    Entries()[3].m_location = mb + wxT(".html");
    Frame()->UpdateMainPanel(ebPanelUpdate::SummaryAndFiles);
    const wxString path = ChapterFile(3);
    Select(3);
    const wxString notice = Editor()->GetValue();
    // A change, then another chapter (its text is dropped); then a change
    // and Reload (kept).
    Editor()->ChangeValue(wxString());
    Editor()->SetEditable(true);
    Type(wxT("<p>Written anew.</p>"));
    m_answerer.AnswerMessage(wxID_NO);
    Select(0);
    Select(3);
    Editor()->ChangeValue(wxString());
    Editor()->SetEditable(true);
    Type(wxT("<p>Written anew.</p>"));
    m_answerer.AnswerMessage(wxID_NO);
    testutil::Click(Panel(), ID_FILES_RELOAD_FROM_LIST);
    Editor()->DiscardEdits();
    ASSERT_EQ(2u, m_answerer.Messages().size());
    const struct {
        const char* where;
        wxString text;
        wxString holds;
    } rows[] = {
        {"the editor's notice", notice, pnPathExcerpt(path) + wxT(" could not be found.")},
        {"the question before the text is dropped", m_answerer.Messages()[0],
         pnPathExcerpt(path) + wxT(" could not be found.\n\nPress Yes to create it")},
        {"the question before a reload", m_answerer.Messages()[1],
         wxT("Reload ") + pnPathExcerpt(mb + wxT(".html")) + wxT(" and overwrite local edits?")},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.where);
        EXPECT_NE(wxNOT_FOUND, row.text.Find(row.holds)) << Utf8(row.text.Left(300));
        EXPECT_LT(row.text.length(), 2 * pnPATH_EXCERPT_LENGTH);
    }
}

TEST_F(FilesPage, ReloadAsksBeforeDroppingEdits)
{
    Select(1);
    const std::string onDisk = testutil::ReadBytes(ChapterFile(1));
    const struct {
        int button;
        int answer;
        bool reloaded;
    } rows[] = {
        {ID_FILES_RELOAD_FILE, wxID_NO, false},
        {ID_FILES_RELOAD_FILE, wxID_YES, true},
        {ID_FILES_RELOAD_FROM_LIST, wxID_NO, false},
        {ID_FILES_RELOAD_FROM_LIST, wxID_YES, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << row.button << " " << row.answer);
        Type(wxT("<!-- local edit -->"));
        m_answerer.AnswerMessage(row.answer);
        testutil::Click(Panel(), row.button);
        EXPECT_EQ(row.reloaded, onDisk == std::string(Editor()->GetValue().utf8_str()));
        EXPECT_EQ(!row.reloaded, Editor()->IsModified());
        Editor()->DiscardEdits();
        Editor()->ChangeValue(wxString::FromUTF8(onDisk.c_str()));
    }
    ASSERT_EQ(4u, m_answerer.Messages().size());
    EXPECT_EQ("Discard changes to this file?\n\nPress Yes to discard changes, No to cancel this operation.",
              Utf8(m_answerer.Messages()[0]));
    EXPECT_EQ("This file has been modified within Pimbrel. Reload chapter2.html and overwrite local edits?",
              Utf8(m_answerer.Messages()[2]));
    // Without changes both reload at once, without a question.
    ASSERT_TRUE(testutil::WriteBytes(ChapterFile(1), "<p>changed on disk</p>"));
    testutil::Click(Panel(), ID_FILES_RELOAD_FILE);
    EXPECT_EQ("<p>changed on disk</p>", Utf8(Editor()->GetValue()));
}

TEST_F(FilesPage, ReadAloudSpeaksTheFileTheSelectionOrTheRestOfTheText)
{
    // A speech program that records its arguments and the text it was given
    // to read, then speaks until it is stopped.
    testutil::TempDir tools;
    const wxString speaker = tools.File(wxT("speaker"));
    const wxString record = tools.File(wxT("record"));
    ASSERT_TRUE(testutil::WriteBytes(
        speaker, "#!/bin/sh\n"
                 "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" + std::string(record.utf8_str()) + ".part'\n"
                 "while [ $# -gt 1 ]; do [ \"$1\" = -f ] && cat \"$2\" > '" + std::string(record.utf8_str()) +
                     ".text'; shift; done\n"
                 "mv '" + std::string(record.utf8_str()) + ".part' '" + std::string(record.utf8_str()) + "'\n"
                 "exec sleep 30\n"));
    chmod(speaker.utf8_str(), 0755);
    m_app.m_settings.m_speechCommandLocation = speaker;
    m_app.m_settings.m_speechVoice = wxT("en");
    m_app.m_settings.m_speechSpeed = 30;
    m_app.m_settings.m_speechVolume = 50;
    m_app.m_settings.m_speechPitch = 50;

    auto read = [&]() -> std::pair<std::string, std::string> {
        wxRemoveFile(record);
        testutil::Click(Panel(), ID_FILES_READ);
        if (!testutil::PumpUntil([&] { return wxFileExists(record); }))
            return {};
        return {testutil::ReadBytes(record), testutil::ReadBytes(record + wxT(".text"))};
    };
    auto stop = [&]() {
        EXPECT_EQ("Stop", Utf8(Update(ID_FILES_READ).GetText()));
        testutil::Click(Panel(), ID_FILES_READ);
        EXPECT_TRUE(testutil::PumpUntil([&] { return !m_app.m_espeak.IsSpeaking(); }));
    };

    // An HTML chapter with the caret at the start: the file on disk, as
    // markup, unsaved edits not included.
    Select(0);
    Editor()->SetInsertionPoint(0);
    Editor()->WriteText(wxT("UNSAVED "));
    Editor()->SetInsertionPoint(0);
    auto [arguments, text] = read();
    EXPECT_NE(std::string::npos, arguments.find("-v\nen\n-s\n173\n-a\n100\n-p\n49\n-m\n-f\n")) << arguments;
    EXPECT_NE(std::string::npos, text.find("Every evening at a quarter past six")) << text;
    EXPECT_EQ(std::string::npos, text.find("UNSAVED"));
    stop();

    // The caret further on: the editor's text from there, edits included.
    const long at = Editor()->GetValue().Find(wxT("Every evening"));
    ASSERT_NE(wxNOT_FOUND, at);
    Editor()->SetInsertionPoint(at);
    Editor()->WriteText(wxT("EDITED "));
    Editor()->SetInsertionPoint(at);
    std::tie(arguments, text) = read();
    EXPECT_EQ(0u, text.find("EDITED Every evening")) << text;
    EXPECT_NE(std::string::npos, arguments.find("\n-m\n"));
    stop();
    // The fragment was a temporary file of this run, deleted at close.
    ASSERT_FALSE(m_app.m_tempFiles.IsEmpty());
    EXPECT_NE(std::string::npos, Utf8(m_app.m_tempFiles.Last()).find("/speech")) << Utf8(m_app.m_tempFiles.Last());

    // A selection, even before the caret; a text chapter is not markup.
    Editor()->DiscardEdits();
    Select(2);
    ASSERT_TRUE(Entries()[2].IsTextFile());
    Editor()->SetSelection(0, 10);
    const std::string selected(Editor()->GetStringSelection().utf8_str());
    std::tie(arguments, text) = read();
    EXPECT_EQ(0u, text.find(selected)) << text;
    EXPECT_EQ(std::string::npos, arguments.find("\n-m\n")) << arguments;
    stop();

    // Without a speech program configured, and for a missing file, a message.
    m_app.m_settings.m_speechCommandLocation.clear();
    Editor()->SetInsertionPoint(0);
    m_answerer.AnswerMessage(wxID_OK);
    testutil::Click(Panel(), ID_FILES_READ);
    ASSERT_TRUE(wxRemoveFile(ChapterFile(2)));
    m_answerer.AnswerMessage(wxID_OK);
    testutil::Click(Panel(), ID_FILES_READ);
    ASSERT_EQ(2u, m_answerer.Messages().size());
    EXPECT_EQ("Please configure eSpeak in the Speech Preferences.", Utf8(m_answerer.Messages()[0]));
    EXPECT_EQ("Sorry, this file was not found.", Utf8(m_answerer.Messages()[1]));
    EXPECT_FALSE(m_app.m_espeak.IsSpeaking());
}

TEST_F(FilesPage, FieldsFollowEntriesThatTheProjectReplaced)
{
    // Project Properties gives the project new entry objects on OK; here the
    // first entry is gone from them.
    Select(1);
    const std::vector<EntryValues> before = Values(Entries());
    ebHtmlFileArray replaced = Entries();
    replaced.RemoveAt(0);
    Entries() = replaced;
    Frame()->UpdateMainPanel(ebPanelUpdate::SummaryAndFiles);
    // The fields and the editor show what is at that place now.
    EXPECT_EQ(before[2].title, Utf8(Page()->m_tocTitleCtrl->GetValue()));
    EXPECT_EQ(testutil::ReadBytes(ChapterFile(1)), std::string(Editor()->GetValue().utf8_str()));
    // and a change reaches the entry the project holds.
    Page()->m_levelCtrl->SetValue(2);
    Select(0);
    EXPECT_EQ(2, Entries()[1].m_level);

    // An entry that is gone lets go of the fields and the editor.
    Select(2);
    replaced = Entries();
    replaced.RemoveAt(2);
    Entries() = replaced;
    Frame()->UpdateMainPanel(ebPanelUpdate::SummaryAndFiles);
    EXPECT_EQ(-1, Page()->m_currentFile);
    EXPECT_TRUE(Editor()->IsEmpty());
    EXPECT_TRUE(Page()->m_tocTitleCtrl->IsEmpty());
}

// A refilled list shows each title's part after its last "/", without a
// final dot, and no more of it than a line shows.
TEST_F(FilesPage, RefilledLinesShowTheTitlesLastPart)
{
    const wxString longPart(wxT('x'), pnSHOWN_LINE_LENGTH + 500);
    const wxString excerpt = pnExcerpt(longPart, pnSHOWN_LINE_LENGTH);
    const struct {
        wxString title;
        wxString line;
    } rows[] = {
        {wxT("The Ledger"), wxT("The Ledger")},
        {wxT("Log/The Ledger."), wxT("The Ledger")},
        {wxT("a/b/c"), wxT("c")},
        {wxT("Log/"), wxString()},
        {wxT("Log/."), wxString()},
        {wxT("."), wxString()},
        {wxT("Etc..."), wxT("Etc..")},
        {wxT("Log/") + longPart + wxT("."), excerpt},
        {wxT("Log/") + longPart, excerpt},
    };
    for (const auto& row : rows) {
        Entries()[0].m_tocTitle = row.title;
        Entries()[0].m_level = 0;
        Panel()->RefreshFiles();
        EXPECT_EQ(Utf8(row.line), Utf8(List()->GetString(0))) << Utf8(row.title.Left(20));
    }
}

TEST_F(FilesPage, NewEditorFontAndProjectPropertiesKeepTheChapterAsItWas)
{
    Select(2);
    const std::string chapter = testutil::ReadBytes(ChapterFile(2));
    ASSERT_EQ(chapter, std::string(Editor()->GetValue().utf8_str()));
    Editor()->SetInsertionPoint(5);
    ASSERT_FALSE(PanelEnabled(ID_FILES_SAVE_FILE));

    // Another editor font shows the same text, still unchanged: nothing to
    // save, the caret where it was.
    m_app.m_settings.m_editorFont = wxFont(wxFontInfo(17).Family(wxFONTFAMILY_ROMAN).Italic());
    Frame()->SetEditorProperties();
    testutil::Pump();
    EXPECT_TRUE(m_app.m_settings.m_editorFont == Editor()->GetFont());
    EXPECT_EQ(chapter, std::string(Editor()->GetValue().utf8_str()));
    EXPECT_FALSE(Editor()->IsModified());
    EXPECT_FALSE(PanelEnabled(ID_FILES_SAVE_FILE));
    EXPECT_EQ(5, Editor()->GetInsertionPoint());
    // Text the user changed stays changed.
    Type(wxT("<p>more</p>"));
    m_app.m_settings.m_editorFont = wxFont(wxFontInfo(11).Family(wxFONTFAMILY_TELETYPE));
    Frame()->SetEditorProperties();
    EXPECT_TRUE(Editor()->IsModified());
    ASSERT_TRUE(Page()->SaveCurrentTextFile());

    // OK in Project Properties keeps the chapter selected, with its fields
    // and the editor in use.
    m_answerer.Then([](wxDialog* dialog) {
        EXPECT_TRUE(wxDynamicCast(dialog, ProjectPreferences)) << dialog->GetClassInfo()->GetClassName();
        testutil::WhenModal(dialog, [dialog] { testutil::Click(dialog, wxID_OK); });
        return static_cast<int>(wxID_NONE);
    });
    Command(ID_PROJECT_PREFERENCES);
    EXPECT_TRUE(m_answerer.AllAnswered());
    EXPECT_FALSE(m_doc->IsModified()) << "OK without a change marked the project modified";
    EXPECT_EQ(2, List()->GetSelection());
    EXPECT_EQ(2, Page()->m_currentFile);
    EXPECT_EQ(Entries()[2].m_tocTitle, Page()->m_tocTitleCtrl->GetValue());
    EXPECT_EQ(testutil::ReadBytes(ChapterFile(2)), std::string(Editor()->GetValue().utf8_str()));
    EXPECT_TRUE(PanelEnabled(ID_MAINPANEL_EDITOR));
    EXPECT_TRUE(PanelEnabled(ID_FILES_TOC_TITLE));
    EXPECT_TRUE(PanelEnabled(ID_FILES_RELOAD_FILE));
}
