// The cover design dialog (its callers' road: a copy in, the design back on
// OK only) and the full-size viewer.
#include "covertestutil.h"
#include "designertestutil.h"
#include "guiactions.h"
#include "guitestutil.h"
#include "modalanswerer.h"
#include "testutil.h"

#include "cover/cdcoverdesignercontrols.h"
#include "cover/cdcoverdesignviewer.h"
#include "cover/ebcoverdesigndialog.h"
#include "foundation/pntextutilities.h"
#include "foundation/quenlarkfileutilities.h"
#include "model/cdkeywordprovider.h"
#include "widgets/wximagebrowsersettings.h"
#include "widgets/wxuicustomization.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/combobox.h>
#include <wx/eventfilter.h>
#include <wx/evtloop.h>
#include <wx/filedlg.h>
#include <wx/filefn.h>
#include <wx/listbox.h>
#include <wx/notebook.h>
#include <wx/spinctrl.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>
#include <wx/timer.h>

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

using namespace covertest;

namespace {

// A design with a picture, so that a byte-for-byte comparison covers images.
cdCoverDesign SampleDesign()
{
    cdGraphicObject photo = MakeObject(wxT("Photo"), 20, 30, 120, 80);
    photo.m_style.m_backgroundStyle = cdBACKGROUND_IMAGE;
    photo.m_style.m_image = MakePictureBlock(120, 80, *wxBLUE);
    cdGraphicObject title = MakeObject(wxT("Title"), 0, 500, 600, 80);
    title.m_text = wxT("%TITLE%");
    title.m_relativeTo = wxT("");
    return DesignWith({photo, title});
}

// Records the help topics asked for while it is installed.
class RecordingHelp : public wxUICustomization {
public:
    RecordingHelp() : m_previous(wxUICustomization::Set(this)) {}
    ~RecordingHelp() override { wxUICustomization::Set(m_previous); }
    bool ShowHelp(int topic, wxWindow* parent) override
    {
        topics.push_back(topic);
        parents.push_back(parent);
        return true;
    }
    std::vector<int> topics;
    std::vector<wxWindow*> parents;

private:
    wxUICustomization* m_previous;
};

// The cover design dialog on the screen, if any.
ebCoverDesignDialog* Designer()
{
    for (wxWindow* window : wxTopLevelWindows) {
        if (auto* designer = wxDynamicCast(window, ebCoverDesignDialog))
            return designer;
    }
    return nullptr;
}

// The line of a wait ("Please wait, ...") the window holds (not counting the
// windows of its own it owns, a wait over it among them); empty when none.
std::string WaitLine(const wxWindow* window)
{
    if (!window)
        return std::string();
    if (auto* label = wxDynamicCast(window, wxStaticText)) {
        const std::string text = Utf8(label->GetLabelText());
        if (text.rfind("Please wait", 0) == 0)
            return text;
    }
    for (const wxWindow* child : window->GetChildren()) {
        if (child->IsTopLevel())
            continue;
        const std::string line = WaitLine(child);
        if (!line.empty())
            return line;
    }
    return std::string();
}

// Queues the dialog to run for real with the action run inside it.
void RunInside(ModalAnswerer& answers, std::function<void(ebCoverDesignDialog*)> action)
{
    answers.Then([action](wxDialog* dialog) {
        auto* designer = wxDynamicCast(dialog, ebCoverDesignDialog);
        EXPECT_TRUE(designer) << "expected the cover design dialog";
        if (!designer)
            return int(wxID_CANCEL);
        wxTheApp->CallAfter([designer, action] { action(designer); });
        return int(wxID_NONE);
    });
}

} // namespace

TEST(CoverDesignDialog, OkGivesTheEditedDesignAndFolderBackAndCancelChangesNothing)
{
    testutil::TempDir dir;
    const wxString elsewhere = dir.File(wxT("elsewhere"));
    ASSERT_TRUE(wxMkdir(elsewhere));
    ASSERT_TRUE(DesignWith({MakeObject(wxT("Band"), 0, 0, 600, 90)}).Write(elsewhere + wxT("/band.dtempl"), true,
                                                                            nullptr));
    RecordingServices services;
    wxString title = wxT("The Lamp");
    cdKeywordProvider provider;
    provider.AddKeyword(wxT("%TITLE%"), &title);

    // Cancel after a reset and an edit: the caller's design and folder stay.
    cdCoverDesign design = SampleDesign();
    const std::string before = RecordBytes(design, true);
    wxString folder = dir.Path();
    {
        ModalAnswerer answers;
        RunInside(answers, [](ebCoverDesignDialog* dialog) {
            cdCoverDesignerPanel* panel = dialog->GetDesignerPanel();
            EXPECT_EQ(3u, panel->GetObjectList()->GetCount()) << "the dialog shows the caller's design";
            EXPECT_EQ(0, panel->GetObjectList()->GetSelection());
            testutil::Choose(panel->GetObjectList(), 1);
            wxDynamicCast(panel->FindWindow(ID_COVERDESIGNERPANEL_X_POS), wxSpinCtrl)->SetValue(444);
            panel->TransferDataFromWindow();
            panel->m_coverDesign.m_objects.RemoveAt(2);
            testutil::Click(dialog, wxID_CANCEL);
        });
        EXPECT_FALSE(ebCoverDesignDialog::EditDesign(services, nullptr, design, &provider, folder));
    }
    EXPECT_EQ(before, RecordBytes(design, true));
    EXPECT_EQ(Utf8(dir.Path()), Utf8(folder));

    // OK with an edit in the controls and a template opened from another folder.
    {
        ModalAnswerer answers;
        RunInside(answers, [&](ebCoverDesignDialog* dialog) {
            EXPECT_EQ(&provider, dialog->GetKeywordProvider());
            EXPECT_EQ(Utf8(dir.Path()), Utf8(dialog->GetTemplateFolder()));
            services.m_templateAnswers.push_back({true, elsewhere + wxT("/band.dtempl"), elsewhere});
            testutil::Click(dialog->GetDesignerPanel(), ID_COVERDESIGNERPANEL_TEMPLATES);
            cdCoverDesignerPanel* panel = dialog->GetDesignerPanel();
            testutil::Choose(panel->GetObjectList(), 1);
            wxDynamicCast(panel->FindWindow(ID_COVERDESIGNERPANEL_Y_POS), wxSpinCtrl)->SetValue(250);
            testutil::Click(dialog, wxID_OK);
        });
        EXPECT_TRUE(ebCoverDesignDialog::EditDesign(services, nullptr, design, &provider, folder));
    }
    ASSERT_EQ(2u, design.m_objects.GetCount());
    EXPECT_EQ("Band", Utf8(design.m_objects[1].m_name));
    EXPECT_EQ(250, design.m_objects[1].m_y) << "the last edit in the controls is taken";
    EXPECT_EQ(Utf8(elsewhere), Utf8(folder));
}

// Opening the designer on a design of thousands of objects takes a while
// (the combo box of the objects' names takes long to fill): the wait is
// shown by the busy cursor and a line saying what is being done, with the
// count grouped.  Both are on the screen before the lists start to fill,
// over the designer drawn first (not a blank frame), and go once the
// designer is filled.  A small design shows no wait.
TEST(CoverDesignDialog, AWaitForManyObjectsIsDrawnBeforeTheDesignerFills)
{
    // What the screen showed as a window holding a wait's line was drawn,
    // the first time: the designer's lists then, whether the program showed
    // itself busy and whether the designer had been drawn before.
    struct Drawn {
        std::string line;
        unsigned listed = 0;
        unsigned named = 0;
        bool busy = false;
        bool designerDrawn = false;
    };
    class WaitWatch : public wxEventFilter {
    public:
        WaitWatch() { wxEvtHandler::AddFilter(this); }
        ~WaitWatch() override { wxEvtHandler::RemoveFilter(this); }
        int FilterEvent(wxEvent& event) override
        {
            auto* window = wxDynamicCast(event.GetEventObject(), wxWindow);
            if (event.GetEventType() != wxEVT_PAINT || !window)
                return Event_Skip;
            wxWindow* top = wxGetTopLevelParent(window);
            ebCoverDesignDialog* designer = Designer();
            if (top && top == designer) {
                m_designerDrawn = true;
            } else if (const std::string line = WaitLine(top); !line.empty() && !m_drawn) {
                m_drawn = Drawn{line, 0, 0, wxIsBusy(), m_designerDrawn};
                if (designer) {
                    m_drawn->listed = designer->GetDesignerPanel()->GetObjectList()->GetCount();
                    auto* names = wxDynamicCast(designer->FindWindow(ID_COVERDESIGNERPANEL_RELATIVE_TO), wxComboBox);
                    m_drawn->named = names ? names->GetCount() : 0;
                }
            }
            return Event_Skip;
        }
        const std::optional<Drawn>& First() const { return m_drawn; }

    private:
        std::optional<Drawn> m_drawn;
        bool m_designerDrawn = false;
    };

    const struct {
        size_t objects;
        const char* line;   // the wait's line; empty: none
    } rows[] = {
        {100, ""},
        {5000, "Please wait, showing 5,000 objects..."},
        {size_t(cdMAX_DESIGN_OBJECTS), "Please wait, showing 10,000 objects..."},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.objects);
        std::vector<cdGraphicObject> objects;
        while (objects.size() + 1 < row.objects)
            objects.push_back(MakeObject(wxString::Format(wxT("Box %zu"), objects.size()), 0, 0, 10, 10));
        cdCoverDesign design = DesignWith(objects);
        ASSERT_EQ(row.objects, design.m_objects.GetCount());
        RecordingServices services;
        wxString folder;
        size_t listed = 0;
        bool busyInside = true;
        std::string shownInside;
        std::optional<Drawn> drawn;
        {
            const WaitWatch watch;
            ModalAnswerer answers;
            RunInside(answers, [&](ebCoverDesignDialog* dialog) {
                listed = dialog->GetDesignerPanel()->GetObjectList()->GetCount();
                busyInside = wxIsBusy();
                for (wxWindow* window : wxTopLevelWindows) {
                    if (window->IsShown() && !WaitLine(window).empty())
                        shownInside = WaitLine(window);
                }
                testutil::Click(dialog, wxID_CANCEL);
            });
            EXPECT_FALSE(ebCoverDesignDialog::EditDesign(services, nullptr, design, nullptr, folder));
            drawn = watch.First();
        }
        EXPECT_EQ(row.objects, listed);
        EXPECT_FALSE(busyInside) << "the wait is over once the designer is filled";
        EXPECT_EQ("", shownInside) << "the wait's line is gone once the designer is filled";
        if (!*row.line) {
            EXPECT_FALSE(drawn) << "a wait for a small design: " << drawn->line;
            continue;
        }
        ASSERT_TRUE(drawn) << "no line of a wait was drawn";
        EXPECT_EQ(row.line, drawn->line);
        EXPECT_TRUE(drawn->busy) << "the busy cursor is shown with the line";
        EXPECT_TRUE(drawn->designerDrawn) << "the line was drawn over a designer not drawn yet";
        EXPECT_EQ(0u, drawn->listed) << "the line was drawn after the objects were listed";
        EXPECT_EQ(0u, drawn->named) << "the line was drawn after the names were listed";
    }
}

// A request to close the designer that comes while its wait is being drawn
// (the designer is shown then, but not modal yet: it fills from ShowModal)
// ends the designer as Cancel does once it is filled; it must not leave
// ShowModal running for a designer it hid.  The request is made as the
// window manager's close box makes it: the toolkit's delete event for the
// designer's window, queued at the first paint of the wait's line.
TEST(CoverDesignDialog, ACloseRequestDuringTheWaitEndsTheDesignerOnceFilled)
{
    class CloseAtTheLine : public wxEventFilter {
    public:
        CloseAtTheLine() { wxEvtHandler::AddFilter(this); }
        ~CloseAtTheLine() override { wxEvtHandler::RemoveFilter(this); }
        int FilterEvent(wxEvent& event) override
        {
            auto* window = wxDynamicCast(event.GetEventObject(), wxWindow);
            if (m_sent || event.GetEventType() != wxEVT_PAINT || !window || !Designer())
                return Event_Skip;
            if (!WaitLine(wxGetTopLevelParent(window)).empty()) {
                m_sent = true;
                PutDeleteEvent(Designer());
            }
            return Event_Skip;
        }
        bool Sent() const { return m_sent; }

    private:
        // The start of GdkEventAny, which every GDK event begins with.
        struct EventAny {
            int type;
            void* window;
            signed char sendEvent;
        };
        static void PutDeleteEvent(wxWindow* window)
        {
            const int gdkDelete = 0;
            void* event = testutil::Gtk<void* (*)(int)>("gdk_event_new")(gdkDelete);
            void* gdkWindow = testutil::Gtk<void* (*)(void*)>("gtk_widget_get_window")(window->GetHandle());
            // The event lets go of its window when it is freed.
            static_cast<EventAny*>(event)->window = testutil::Gtk<void* (*)(void*)>("g_object_ref")(gdkWindow);
            static_cast<EventAny*>(event)->sendEvent = 1;
            testutil::Gtk<void (*)(void*)>("gdk_event_put")(event);
            testutil::Gtk<void (*)(void*)>("gdk_event_free")(event);
        }
        bool m_sent = false;
    };

    std::vector<cdGraphicObject> objects;
    while (objects.size() + 1 < 5000)
        objects.push_back(MakeObject(wxString::Format(wxT("Box %zu"), objects.size()), 0, 0, 10, 10));
    cdCoverDesign design = DesignWith(objects);
    const std::string before = RecordBytes(design, true);
    RecordingServices services;
    wxString folder;
    ModalAnswerer answers;
    answers.PassThrough();
    // Nothing ends the designer but the close request.  One still running
    // at the limit fails the test and its loop is ended: a designer the
    // request hid no longer counts itself modal, so EndModal cannot.
    wxTimer limit;
    limit.Bind(wxEVT_TIMER, [](wxTimerEvent&) {
        ADD_FAILURE() << "the designer still ran after the close request";
        ebCoverDesignDialog* designer = Designer();
        if (designer && designer->IsModal())
            designer->EndModal(wxID_CANCEL);
        else if (wxEventLoopBase* loop = wxEventLoopBase::GetActive())
            loop->Exit(wxID_CANCEL);
    });
    limit.StartOnce(testutil::kWaitLimitMs);
    const CloseAtTheLine closer;
    EXPECT_FALSE(ebCoverDesignDialog::EditDesign(services, nullptr, design, nullptr, folder));
    limit.Stop();
    EXPECT_TRUE(closer.Sent()) << "no line of a wait was drawn";
    EXPECT_EQ(before, RecordBytes(design, true)) << "a closed designer changes nothing";
}

TEST(CoverDesignDialog, UsesTheServicesSettingsAndHelpAndFitsASmallScreen)
{
    RecordingServices services;
    RecordingHelp help;
    wxImageBrowserSettings settings;
    services.m_settings = &settings;
    {
        ebCoverDesignDialog dialog(services, nullptr);
        EXPECT_EQ(ebID_COVER_DESIGN_DIALOG, dialog.GetId());
        EXPECT_EQ("Cover Design", Utf8(dialog.GetTitle()));
        ASSERT_NE(nullptr, dialog.GetDesignerPanel());
        EXPECT_EQ(ebID_COVER_DESIGN_PANEL, dialog.GetDesignerPanel()->GetId());
        EXPECT_EQ(&settings, dialog.GetDesignerPanel()->GetImageBrowserSettings());
        // Its whole layout fits a screen of 800 x 600 without scrolling.
        EXPECT_LE(dialog.GetMinSize().x, 800);
        EXPECT_LE(dialog.GetMinSize().y, 600);
        EXPECT_EQ(dialog.GetMinSize(), dialog.GetSize()) << "opens at its natural size";

        dialog.GetDesignerPanel()->SetCoverDesign(MakeDefaultDesign());
        const int result = testutil::RunModal(dialog, [&dialog] {
            testutil::Click(&dialog, wxID_HELP);
            EXPECT_TRUE(dialog.IsModal()) << "help leaves the dialog open";
            testutil::Click(&dialog, wxID_CANCEL);
        });
        EXPECT_EQ(wxID_CANCEL, result);
        EXPECT_EQ(std::vector<int>{ebHELP_COVER_DESIGN}, help.topics);
        EXPECT_EQ(std::vector<wxWindow*>{&dialog}, help.parents);
    }
    settings.SetImageDir(wxT("/still/here"));  // the dialog did not delete them
    EXPECT_EQ("/still/here", Utf8(settings.GetImageDir()));
}

TEST(CoverDesignDialog, ThePanelAndItsSwatchesAskTheServicesTheDialogWasHanded)
{
    // Two recorders, each with settings of its own: only the handed one is
    // asked, and its settings are the ones the choosers remember.
    RecordingServices handed, other;
    wxImageBrowserSettings handedSettings, otherSettings;
    handed.m_settings = &handedSettings;
    other.m_settings = &otherSettings;
    cdGraphicObject photo = MakeObject(wxT("Photo"), 0, 0, 10, 10);
    photo.m_style.m_backgroundStyle = cdBACKGROUND_IMAGE;
    ebCoverDesignDialog dialog(handed, nullptr);
    cdCoverDesignerPanel* panel = dialog.GetDesignerPanel();
    EXPECT_EQ(&handedSettings, panel->GetImageBrowserSettings());
    panel->SetCoverDesign(DesignWith({photo}));
    const int result = testutil::RunModal(dialog, [&] {
        panel->TransferDataToWindow();
        testutil::Choose(panel->GetObjectList(), 1);
        // The texture swatch, then the template browser; both cancelled.
        auto* texture = wxDynamicCast(panel->FindWindow(ID_COVERDESIGNERPANEL_TEXTURE), cdColourSwatch);
        ASSERT_TRUE(texture);
        wxMouseEvent click(wxEVT_LEFT_DOWN);
        click.SetEventObject(texture);
        texture->GetEventHandler()->ProcessEvent(click);
        testutil::Click(panel, ID_COVERDESIGNERPANEL_TEMPLATES);
        testutil::Click(&dialog, wxID_CANCEL);
    });
    EXPECT_EQ(wxID_CANCEL, result);
    ASSERT_EQ(1u, handed.m_imageRequests.size());
    EXPECT_EQ(&handedSettings, handed.m_imageRequests[0].settings);
    EXPECT_EQ(1u, handed.m_templateRequests.size());
    EXPECT_TRUE(other.m_imageRequests.empty());
    EXPECT_TRUE(other.m_templateRequests.empty());
}

TEST(CoverDesignViewer, ShowsThePictureAtItsOwnSizeAndClosesWithClose)
{
    const struct {
        const char* what;
        wxBitmap bitmap;
    } rows[] = {
        {"a cover", wxBitmap(wxImage(300, 420))},
        {"no picture", wxNullBitmap},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        cdCoverDesignViewer viewer(row.bitmap, nullptr, cdID_DESIGN_VIEWER, wxT("Design"));
        wxStaticBitmap* picture = viewer.GetStaticBitmap();
        ASSERT_NE(nullptr, picture);
        if (row.bitmap.IsOk()) {
            EXPECT_EQ(wxSize(300, 420), picture->GetSize());
            EXPECT_GE(viewer.GetClientSize().y, 420);
        }
        EXPECT_NE(nullptr, viewer.FindWindow(wxID_CANCEL));
        EXPECT_EQ(wxID_CANCEL, testutil::RunModal(viewer, [&viewer] { testutil::Click(&viewer, wxID_CANCEL); }));
    }
}

TEST(DesignerServices, ThePlainServicesAskWithFileDialogs)
{
    cdPlainDesignerServices plain;
    EXPECT_EQ(nullptr, plain.GetImageBrowserSettings());
    testutil::TempDir dir;

    wxString folder = dir.File(wxT("made/here"));
    wxString selection = wxT("untouched");
    ModalAnswerer answers;
    answers.Then([&folder](wxDialog* dialog) {
        auto* chooser = wxDynamicCast(dialog, wxFileDialog);
        EXPECT_TRUE(chooser);
        if (chooser) {
            EXPECT_EQ(Utf8(folder), Utf8(chooser->GetDirectory()));
            EXPECT_NE(std::string::npos, Utf8(chooser->GetWildcard()).find("*.dtempl;*.DTEMPL"));
        }
        return int(wxID_CANCEL);
    });
    EXPECT_FALSE(plain.ChooseTemplate(nullptr, nullptr, folder, selection));
    EXPECT_TRUE(wxDirExists(folder)) << "the template folder is made";
    EXPECT_EQ("untouched", Utf8(selection));

    wxImageBrowserSettings settings;
    settings.SetImageDir(dir.Path());
    answers.Then([&dir](wxDialog* dialog) {
        auto* chooser = wxDynamicCast(dialog, wxFileDialog);
        EXPECT_TRUE(chooser);
        if (chooser) {
            EXPECT_EQ(Utf8(dir.Path()), Utf8(chooser->GetDirectory()));
            EXPECT_NE(std::string::npos, Utf8(chooser->GetWildcard()).find("*.png;*.PNG"));
        }
        return int(wxID_CANCEL);
    });
    EXPECT_EQ("", Utf8(plain.ChooseImage(nullptr, settings, wxString())));
}

// The designer's image chooser starts from the path it is handed only when
// the toolkit can hold it whole; else in the designer's image folder, and
// when that too is past holding, in the user's documents folder: never in
// the program's working folder.
TEST(DesignerServices, TheImageChooserStartsFromAPathOnlyWhenTheToolkitHoldsIt)
{
    testutil::TempDir dir;
    const wxString tooLong = dir.File(wxString(wxT('p'), 2u << 20));
    const wxString surrogate = dir.File(wxString(wxUniChar(0xD800)) + wxT(".png"));
    const struct {
        const char* what;
        wxString start;
        wxString imageFolder;
        wxString folder;  // where the chooser starts
        wxString name;    // the file it offers
    } rows[] = {
        {"no path", wxString(), dir.Path(), dir.Path(), wxString()},
        {"a short path", dir.File(wxT("cover.png")), dir.Path(), dir.Path(), wxT("cover.png")},
        {"2 Mi characters", tooLong, dir.Path(), dir.Path(), wxString()},
        {"a surrogate alone", surrogate, dir.Path(), dir.Path(), wxString()},
        {"2 Mi characters in an image folder of 2 Mi", tooLong, tooLong, pnGetDocumentDirectory(), wxString()},
    };
    cdPlainDesignerServices plain;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        wxImageBrowserSettings settings;
        settings.SetImageDir(row.imageFolder);
        ModalAnswerer answers;
        wxString folder, name;
        answers.Then([&](wxDialog* dialog) {
            if (auto* chooser = wxDynamicCast(dialog, wxFileDialog)) {
                folder = chooser->GetDirectory();
                name = chooser->GetFilename();
            } else {
                ADD_FAILURE() << "not a file chooser";
            }
            return int(wxID_CANCEL);
        });
        EXPECT_EQ("", Utf8(plain.ChooseImage(nullptr, settings, row.start)));
        EXPECT_EQ(Utf8(row.folder), Utf8(pnExcerpt(folder)));
        EXPECT_EQ(Utf8(row.name), Utf8(pnExcerpt(name)));
    }
}

TEST(CoverDesignDialog, EveryLabelIsCentredOnItsRowOnEveryPage)
{
    RecordingServices services;
    ebCoverDesignDialog dialog(services, nullptr);
    dialog.GetDesignerPanel()->SetCoverDesign(MakeDefaultDesign());
    // Each label with the control beside it; a label used twice on a page is
    // matched in the order of its rows.
    struct Row {
        size_t page;
        const char* label;
        int control;
    };
    const Row rows[] = {
        {0, "X position:", ID_COVERDESIGNERPANEL_X_POS},
        {0, "Y position:", ID_COVERDESIGNERPANEL_Y_POS},
        {0, "Width:", ID_COVERDESIGNERPANEL_WIDTH},
        {0, "Height:", ID_COVERDESIGNERPANEL_HEIGHT},
        {0, "Relative to:", ID_COVERDESIGNERPANEL_RELATIVE_TO},
        {1, "Style:", ID_COVERDESIGNERPANEL_BACKGROUND_STYLE},
        {1, "Texture:", ID_COVERDESIGNERPANEL_TEXTURE},
        {1, "Scale:", ID_COVERDESIGNERPANEL_IMAGE_SCALE},
        {1, "%", ID_COVERDESIGNERPANEL_IMAGE_SCALE},
        {1, "Border style:", ID_COVERDESIGNERPANEL_BORDER_STYLE},
        {1, "Border 1 width:", ID_COVERDESIGNERPANEL_BORDER_WIDTH1},
        {1, "Colour:", ID_COVERDESIGNERPANEL_BORDER_COLOUR1},
        {1, "Border 2 width:", ID_COVERDESIGNERPANEL_BORDER_WIDTH2},
        {1, "Colour:", ID_COVERDESIGNERPANEL_BORDER_COLOUR2},
        {2, "Font:", ID_COVERDESIGNERPANEL_TEXT_FONT},
        {2, "Colour:", ID_COVERDESIGNERPANEL_TEXT_COLOUR},
    };
    testutil::RunModal(dialog, [&dialog, &rows] {
        auto* notebook = wxDynamicCast(dialog.FindWindow(ID_COVERDESIGNERPANEL_NOTEBOOK), wxNotebook);
        ASSERT_NE(nullptr, notebook);
        std::map<std::pair<size_t, std::string>, int> used;
        for (const Row& row : rows) {
            SCOPED_TRACE(row.label);
            // Turned to as the user turns to it: the page is laid out when shown.
            notebook->SetSelection(row.page);
            wxWindow* page = notebook->GetPage(row.page);
            EXPECT_TRUE(testutil::PumpUntilDrawn(page));
            wxWindow* label = nullptr;
            int seen = 0;
            const int wanted = used[{row.page, row.label}]++;
            for (wxWindow* child : page->GetChildren()) {
                if (wxDynamicCast(child, wxStaticText) && Utf8(child->GetLabel()) == row.label && seen++ == wanted)
                    label = child;
            }
            wxWindow* control = page->FindWindow(row.control);
            ASSERT_TRUE(label && control);
            // GTK draws a label's text at the top of the label, so a label
            // measured taller than its text shows the text above the middle.
            const int textCentre = label->GetPosition().y + label->GetTextExtent(label->GetLabel()).y / 2;
            const int controlCentre = control->GetPosition().y + control->GetSize().y / 2;
            EXPECT_NEAR(controlCentre, textCentre, 1)
                << "label at " << label->GetPosition().y << "+" << label->GetSize().y << ", control at "
                << control->GetPosition().y << "+" << control->GetSize().y;
        }
        testutil::Click(&dialog, wxID_CANCEL);
    });
}
