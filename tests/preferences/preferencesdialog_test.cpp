// The Preferences dialog with its General, Viewers, Helpers and Strings pages:
// values through the dialog untouched, OK and Cancel, the language message,
// the portable-mode marker, the page order and selection, and Help.
#include "foundation/wxstringtable.h"
#include "guiactions.h"
#include "guitestutil.h"
#include "layoutchecks.h"
#include "preferences/ebapplicationpreferencesdialog.h"
#include "preferences/ebapplicationsettingsgeneralpage.h"
#include "preferences/ebapplicationsettingshelperspage.h"
#include "preferences/ebapplicationsettingsstringpage.h"
#include "preferences/ebsettings.h"
#include "preferences/wxcommandeditorpanel.h"
#include "widgets/pnexcerptfield.h"
#include "widgets/pnfontselectorcontrol.h"
#include "preferencestestsupport.h"
#include "testutil.h"

#include <gtest/gtest.h>
#include <wx/bookctrl.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/hyperlink.h>
#include <wx/msgdlg.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/valgen.h>

#include <functional>

using testutil::Utf8;

namespace {

// Adds one page with a field bound to a string, as the speech library's
// provider adds its two, and records the host it was given.
class RecordingPages : public ebPreferencesPageProvider {
public:
    // The validator holds the address of m_value, so the dialog's transfer fills the field from it
    // and OK writes the field back. The provider must therefore outlive the dialog.
    void AddPages(wxBookCtrlBase* book, ebPreferencesHost& host) override
    {
        auto* page = new wxPanel(book, wxID_ANY);
        new wxTextCtrl(page, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, 0,
                       wxGenericValidator(&m_value));
        book->AddPage(page, wxT("Extra"), false);
        ++m_calls;
        m_host = &host;
    }

    wxString m_value = wxT("extra value");
    int m_calls = 0;
    // Kept as an address, so that a test can check which host arrived and not merely an equal one.
    ebPreferencesHost* m_host = nullptr;
};

// Fixture with one host, one page provider and one queue of modal answers, built afresh for each
// test. The host starts with values that a page could easily lose: paths and commands with blanks,
// quotes, an empty translation and a file type with a named default viewer.
class PreferencesDialog : public testing::Test {
protected:
    PreferencesDialog()
    {
        // French has to be among the offered languages, because it is the stored display language
        // below. A language that is not offered shows as no selection.
        m_host.m_languageNames.Add(wxT("French"));
        ebSettings& s = m_host.GetSettings();
        // Values other than the defaults on every page.
        s.m_showToolTips = false;
        s.m_loadLastDocument = false;
        s.m_showWelcomeDialog = false;
        s.m_verbosity = 2;
        s.m_templateDir = wxT("/srv/cover designs");
        // The face, weight and size come back in the font sample test as "DejaVu Sans Mono Bold,
        // 13 pt".
        s.m_editorFont = wxFont(wxFontInfo(13).Family(wxFONTFAMILY_TELETYPE).Bold().FaceName(wxT("DejaVu Sans Mono")));
        s.m_displayLanguage = wxT("French");
        s.m_epubCheckCommand = wxT("java -jar /usr/share/java/epubcheck.jar");
        s.m_epubPreflightCheckCommand = wxT("preflight --strict");
        s.m_useEpubPreflightCheck = true;
        s.m_mobigenCommand = wxT("/opt/mobi gen/mobigen");
        s.m_calibreDir = wxT("/opt/calibre");
        // Starts as requested, so an untouched OK must leave it true and one click on the check
        // box followed by OK must turn it false.
        m_host.m_portableModeRequest = true;
        m_host.GetStringTable().AddString(wxT("Table of Contents"), wxT("Inhalt"));
        // The second string has no translation. The tests address the two strings by position, 0
        // for "Inhalt" and 1 for the empty one.
        m_host.GetStringTable().AddString(wxT("Cover Page"), wxString());
        wxEditorCommands html(wxT("HTML files"), wxEmptyString, wxT("html;htm"), 1);
        html.InitializeDefaults(wxT("html"), wxT("html"));
        wxEditorCommand browser;
        browser.m_title = wxT("Browser");
        // The quotes belong to the command: they hold the program path with its blank together,
        // apart from the option after it.
        browser.m_command = wxT("\"/opt/my browser/run\" --new-window");
        html.m_viewerCommands.Add(browser);
        // The default viewer is referred to by name, so this has to equal the title of the command
        // added above.
        html.m_defaultViewerName = wxT("Browser");
        m_host.GetCommandManager().AddFileType(html);
        m_host.GetCommandManager().AddFileType(wxEditorCommands(wxT("CSS files"), wxEmptyString, wxT("css"), 5));
    }

    // Builds the dialog as the main window does and runs it with the action.
    int Run(const std::function<void(ebApplicationPreferencesDialog&)>& action)
    {
        // The dialog is a local, so it and its pages are gone when Run returns. An action must
        // read what it needs from the windows while it runs. The provider and the answer queue
        // belong to the fixture and outlast it.
        ebApplicationPreferencesDialog dialog(m_host, &m_pages, nullptr);
        // The result is the id that ended the dialog, so each action has to finish by clicking OK
        // or Cancel.
        return testutil::RunModal(dialog, [&] { action(dialog); }, &m_answers);
    }

    static void Click(wxWindow* dialog, int id) { testutil::Click(dialog, id); }

    preftest::RecordingHost m_host;
    RecordingPages m_pages;
    ModalAnswerer m_answers;
};

} // namespace

TEST_F(PreferencesDialog, ValuesGoThroughOkUntouched)
{
    ebSettings& settings = m_host.GetSettings();
    // Snapshots in stored form compare all the saved settings and file types at once, so the test
    // needs no list of them.
    const std::string settingsBefore = preftest::SettingsText(settings);
    const std::string commandsBefore = preftest::CommandsBytes(m_host.GetCommandManager());
    // A copy, not a reference: OK writes to the host's table, and a reference would compare the
    // table with itself.
    const wxStringTable stringsBefore = m_host.GetStringTable();

    EXPECT_EQ(wxID_OK, Run([](ebApplicationPreferencesDialog& d) { Click(&d, wxID_OK); }));

    EXPECT_EQ(settingsBefore, preftest::SettingsText(settings));
    EXPECT_EQ(commandsBefore, preftest::CommandsBytes(m_host.GetCommandManager()));
    ASSERT_EQ(stringsBefore.GetCount(), m_host.GetStringTable().GetCount());
    for (size_t i = 0; i < stringsBefore.GetCount(); ++i)
        EXPECT_EQ(Utf8(stringsBefore.GetStringRaw(i)), Utf8(m_host.GetStringTable().GetStringRaw(i)));
    EXPECT_TRUE(m_host.m_portableModeRequest);
    // The provider's page took part in the transfer, and the main window's
    // editor was told once; no language message came.
    EXPECT_EQ(1, m_pages.m_calls);
    EXPECT_EQ(1, m_host.m_editorApplied);
    EXPECT_TRUE(m_answers.Messages().empty());
}

// Settings longer than a field holds (a settings file written elsewhere)
// show by their start, read-only, and go through OK whole, as do the texts
// of the string table.
TEST_F(PreferencesDialog, TextsLongerThanAFieldHoldsGoThroughOkWhole)
{
    ebSettings& settings = m_host.GetSettings();
    // At 70000 characters, each text that gets this tail is longer than a field shows and must be
    // presented as an excerpt.
    const wxString tail(wxT('x'), 70000);
    // The pointers let one loop lengthen the five settings in place. With the string added below,
    // six fields are expected to show an excerpt.
    for (wxString* text : {&settings.m_templateDir, &settings.m_epubCheckCommand,
                           &settings.m_epubPreflightCheckCommand, &settings.m_mobigenCommand, &settings.m_calibreDir})
        *text += tail;
    m_host.GetStringTable().AddString(wxT("Long"), tail);
    const std::string settingsBefore = preftest::SettingsText(settings);
    const wxStringTable stringsBefore = m_host.GetStringTable();

    int excerpts = 0;
    EXPECT_EQ(wxID_OK, Run([&excerpts](ebApplicationPreferencesDialog& d) {
        // Walks the whole window tree, since the fields sit inside pages and panels. It is a
        // std::function because a plain lambda has no name by which to call itself.
        const std::function<void(wxWindow*)> count = [&](wxWindow* window) {
            for (wxWindow* child : window->GetChildren()) {
                if (wxDynamicCast(child, wxTextCtrl) && pnExcerptedField::IsExcerpt(child)) {
                    ++excerpts;
                    // An editable excerpt could be stored on OK in place of the whole text, so it
                    // has to be read-only.
                    EXPECT_FALSE(static_cast<wxTextCtrl*>(child)->IsEditable());
                }
                count(child);
            }
        };
        count(&d);
        Click(&d, wxID_OK);
    }));
    // Five settings and one translation. A smaller count would mean that a field was shown whole
    // or not found, and the checks below would then prove less.
    EXPECT_EQ(6, excerpts);
    // Compared inside EXPECT_TRUE, so a failure prints the short message and not two texts of
    // several hundred thousand characters.
    EXPECT_TRUE(settingsBefore == preftest::SettingsText(settings)) << "a setting was cut";
    ASSERT_EQ(stringsBefore.GetCount(), m_host.GetStringTable().GetCount());
    for (size_t i = 0; i < stringsBefore.GetCount(); ++i)
        EXPECT_TRUE(stringsBefore.GetStringRaw(i) == m_host.GetStringTable().GetStringRaw(i)) << i;
}

TEST_F(PreferencesDialog, OkStoresWhatThePagesShow)
{
    ebSettings& settings = m_host.GetSettings();
    EXPECT_EQ(wxID_OK, Run([](ebApplicationPreferencesDialog& d) {
        testutil::Click(&d, ID_GENERALPAGE_TOOLTIPS);
        // The fixture stored 2, so choosing position 0 is a real change and the stored number can
        // be checked against it.
        testutil::Choose(d.FindWindow(ID_GENERALPAGE_VERBOSITY), 0);
        // Set straight in the control, without typing. The value reaches the settings only through
        // the transfer that OK performs.
        d.m_helpersPage->m_calibreFolderCtrl->SetValue(wxT("/usr/lib/calibre"));
        // The box starts ticked from the fixture's request, so this click withdraws it.
        testutil::Click(&d, ID_GENERALPAGE_PORTABLE);
        Click(&d, wxID_OK);
    }));
    EXPECT_TRUE(settings.m_showToolTips);
    // The verbosity is the entry's position, whatever its text.
    EXPECT_EQ(0, settings.m_verbosity);
    EXPECT_EQ("/usr/lib/calibre", Utf8(settings.m_calibreDir));
    EXPECT_FALSE(m_host.m_portableModeRequest);
}

TEST_F(PreferencesDialog, CancelChangesNothing)
{
    ebSettings& settings = m_host.GetSettings();
    const std::string settingsBefore = preftest::SettingsText(settings);
    const std::string commandsBefore = preftest::CommandsBytes(m_host.GetCommandManager());

    // Queued before the dialog runs, since the question opens while the delete click is still
    // being handled. With Yes the deletion goes ahead, so Cancel has a real change to discard.
    m_answers.AnswerMessage(wxID_YES);  // "Delete file type HTML files?"
    EXPECT_EQ(wxID_CANCEL, Run([&](ebApplicationPreferencesDialog& d) {
        testutil::Click(&d, ID_GENERALPAGE_TOOLTIPS);
        testutil::Choose(d.FindWindow(ID_GENERALPAGE_LANGUAGE), 0);
        d.m_helpersPage->m_calibreFolderCtrl->SetValue(wxT("/elsewhere"));
        testutil::Click(&d, ID_GENERALPAGE_PORTABLE);
        // Page 3 is the Strings page, counted from 0 in the order General, Viewers, Helpers,
        // Strings.
        wxWindow* table = d.GetBookCtrl()->GetPage(3)->FindWindow(ID_STRINGPAGE_TABLE);
        ASSERT_TRUE(table);
        // Each translation field is overwritten, the empty one too, so that both stored strings
        // can show whether an edit leaked through.
        for (wxWindow* w : table->GetChildren()) {
            if (auto* field = wxDynamicCast(w, wxTextCtrl))
                field->SetValue(wxT("changed"));
        }
        testutil::Click(&d, ID_COMMANDEDITORPANEL_DELETE_TYPE);
        Click(&d, wxID_CANCEL);
    }));

    EXPECT_EQ(settingsBefore, preftest::SettingsText(settings));
    EXPECT_EQ(commandsBefore, preftest::CommandsBytes(m_host.GetCommandManager()));
    EXPECT_EQ("Inhalt", Utf8(m_host.GetStringTable().GetStringRaw(0)));
    EXPECT_EQ("", Utf8(m_host.GetStringTable().GetStringRaw(1)));
    EXPECT_TRUE(m_host.m_portableModeRequest);
    // The provider's field belongs to the same dialog, so its bound string must also be left
    // alone.
    EXPECT_EQ("extra value", Utf8(m_pages.m_value));
    // Cancel must not ask the main window to apply the editor properties either; OK asks once.
    EXPECT_EQ(0, m_host.m_editorApplied);
}

TEST_F(PreferencesDialog, ANewLanguageBringsTheRestartMessageOnce)
{
    // The message is modal, so its answer has to be waiting before OK is clicked.
    m_answers.AnswerMessage(wxID_OK);
    EXPECT_EQ(wxID_OK, Run([](ebApplicationPreferencesDialog& d) {
        auto* choice = wxDynamicCast(d.FindWindow(ID_GENERALPAGE_LANGUAGE), wxChoice);
        ASSERT_TRUE(choice);
        // The fixture stored French, so this choice differs from the stored language. It is found
        // by its text, so the test does not depend on its position in the list.
        testutil::Choose(choice, choice->FindString(wxT("English (U.K.)")));
        Click(&d, wxID_OK);
    }));
    ASSERT_EQ(1u, m_answers.Messages().size());
    EXPECT_EQ("The application will need to be restarted to reflect the new language choice.",
              Utf8(m_answers.Messages()[0]));
    EXPECT_EQ("English (U.K.)", Utf8(m_host.GetSettings().m_displayLanguage));
}

TEST_F(PreferencesDialog, ALanguageNotOfferedKeepsItsStoredValue)
{
    // Its catalogue was removed, or the configuration was edited by hand.
    m_host.GetSettings().m_displayLanguage = wxT("Klingon");
    EXPECT_EQ(wxID_OK, Run([](ebApplicationPreferencesDialog& d) {
        auto* choice = wxDynamicCast(d.FindWindow(ID_GENERALPAGE_LANGUAGE), wxChoice);
        ASSERT_TRUE(choice);
        // The control cannot show a name it lacks, so nothing is selected.
        EXPECT_EQ(wxNOT_FOUND, choice->GetSelection());
        Click(&d, wxID_OK);
    }));
    // Having no selection must not be taken for a choice: OK leaves the stored name as it was, and
    // since nothing changed no restart message comes.
    EXPECT_EQ("Klingon", Utf8(m_host.GetSettings().m_displayLanguage));
    EXPECT_TRUE(m_answers.Messages().empty());
}

TEST_F(PreferencesDialog, PortableModeMarkerShowsARequestDifferentFromThisRun)
{
    struct Row {
        bool requested, running;
        const char* label;
    };
    // The label depends on whether the two flags differ, not on either one alone. Requested but
    // not running, and running but no longer requested, both show "(requested)"; the two equal
    // pairs show an empty label.
    for (const Row& row : {Row{false, false, ""}, Row{true, false, "(requested)"}, Row{false, true, "(requested)"},
                           Row{true, true, ""}}) {
        m_host.m_portableModeRequest = row.requested;
        m_host.m_runningPortable = row.running;
        // Built after the host's flags are set and never shown, so the label has to be right as
        // soon as the constructor is done.
        ebApplicationPreferencesDialog dialog(m_host, &m_pages, nullptr);
        EXPECT_EQ(row.label, Utf8(dialog.m_generalPage->m_portableModeLabel->GetLabel()))
            << row.requested << " " << row.running;
    }
}

TEST_F(PreferencesDialog, PagesComeInTheirOrderAndSetSelectionFindsALabel)
{
    ebApplicationPreferencesDialog dialog(m_host, &m_pages, nullptr);
    wxBookCtrlBase* book = dialog.GetBookCtrl();
    // The ids are written as numbers, so a change to the constants behind them fails here.
    const std::vector<std::pair<std::string, int>> expected = {
        {"General", 13001}, {"Viewers", 13002}, {"Helpers", 13009}, {"Strings", 13016}};
    // Four pages of the dialog's own and the provider's one, which comes last at position 4.
    ASSERT_EQ(5u, book->GetPageCount());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(expected[i].first, Utf8(book->GetPageText(i)));
        EXPECT_EQ(expected[i].second, book->GetPage(i)->GetId());
    }
    EXPECT_EQ("Extra", Utf8(book->GetPageText(4)));
    EXPECT_EQ(0, book->GetSelection());

    dialog.SetSelection(wxT("Extra"));
    EXPECT_EQ(4, book->GetSelection());
    // The label must match exactly: "extra" differs from "Extra" only in its letter case and is
    // not found. An unknown label leaves the selection at 4 and does not fall back to the first
    // page.
    for (const wxChar* missing : {wxT("Nothing"), wxT("extra"), wxT("")}) {
        dialog.SetSelection(missing);
        EXPECT_EQ(4, book->GetSelection()) << Utf8(missing);
    }
}

TEST_F(PreferencesDialog, WithoutAProviderOnlyItsOwnFourPagesShow)
{
    // A null provider is allowed and simply adds no page.
    ebApplicationPreferencesDialog dialog(m_host, nullptr, nullptr);
    EXPECT_EQ(4u, dialog.GetBookCtrl()->GetPageCount());
    EXPECT_EQ(0, m_pages.m_calls);
}

TEST_F(PreferencesDialog, ThePagesAndOkWorkWithTheHostTheDialogWasHanded)
{
    // A second host beside the fixture's: everything goes to the one handed
    // to the dialog, and the provider's pages are given that one too.
    preftest::RecordingHost other;
    // Differs from the fixture's "/opt/calibre", so the value shown tells which host the page
    // reads.
    other.GetSettings().m_calibreDir = wxT("/other/calibre");
    other.GetStringTable().AddString(wxT("Cover Page"), wxT("Umschlag"));
    const std::string fixtureBefore = preftest::SettingsText(m_host.GetSettings());
    ebApplicationPreferencesDialog dialog(other, &m_pages, nullptr);
    // Holds before the dialog is run, so the provider is called during construction.
    EXPECT_EQ(&other, m_pages.m_host);
    // Run is not used here because it always builds its dialog on the fixture's host.
    EXPECT_EQ(wxID_OK, testutil::RunModal(dialog, [&dialog] {
        auto* language = wxDynamicCast(dialog.FindWindow(ID_GENERALPAGE_LANGUAGE), wxChoice);
        ASSERT_TRUE(language);
        // The fixture's host has French added to its names and this one has not, so a second entry
        // would mean the wrong host was asked.
        EXPECT_EQ(1u, language->GetCount()) << "the languages of the handed host";
        EXPECT_EQ("/other/calibre", Utf8(dialog.m_helpersPage->m_calibreFolderCtrl->GetValue()));
        std::vector<std::string> words;
        wxWindow* table = dialog.GetBookCtrl()->GetPage(3)->FindWindow(ID_STRINGPAGE_TABLE);
        ASSERT_TRUE(table);
        for (wxWindow* w : table->GetChildren()) {
            if (auto* field = wxDynamicCast(w, wxTextCtrl))
                words.push_back(Utf8(field->GetValue()));
        }
        // One string gives one text field, holding its translation. The fixture's table would have
        // given two.
        EXPECT_EQ((std::vector<std::string>{"Umschlag"}), words) << "the Strings page shows the handed table";
        dialog.m_helpersPage->m_calibreFolderCtrl->SetValue(wxT("/usr/lib/calibre"));
        testutil::Click(&dialog, ID_GENERALPAGE_TOOLTIPS);
        testutil::Click(&dialog, wxID_OK);
    }, &m_answers));
    EXPECT_EQ("/usr/lib/calibre", Utf8(other.GetSettings().m_calibreDir));
    EXPECT_FALSE(other.GetSettings().m_showToolTips);
    // The request to apply the editor properties goes to the handed host alone; the fixture's
    // counter is checked to be still 0 below.
    EXPECT_EQ(1, other.m_editorApplied);
    EXPECT_EQ(fixtureBefore, preftest::SettingsText(m_host.GetSettings()));
    EXPECT_EQ(0, m_host.m_editorApplied);
}

TEST_F(PreferencesDialog, HelpShowsTheTopicInTheHelpWindowAndKeepsTheDialogOpen)
{
    // Has to exist before the click, because the hook is installed by its constructor.
    preftest::RecordingHelp help;
    EXPECT_EQ(wxID_CANCEL, Run([&](ebApplicationPreferencesDialog& d) {
        Click(&d, wxID_HELP);
        // Still modal after the click: asking for help must not end the dialog as OK or Cancel
        // does.
        EXPECT_TRUE(d.IsModal());
        Click(&d, wxID_CANCEL);
    }));
    ASSERT_EQ(1u, help.m_requests.size());
    EXPECT_EQ(1002, help.m_requests[0].first);
    // The request from the Preferences dialog itself names no parent window, unlike that of the
    // command editor in the next test.
    EXPECT_EQ(nullptr, help.m_requests[0].second);
}

TEST_F(PreferencesDialog, TheCommandEditorsHelpShowsItsTopicOverIt)
{
    preftest::RecordingHelp help;
    // Kept only to compare its address after the run. The window is closed by then and must not be
    // used.
    wxWindow* list = nullptr;
    EXPECT_EQ(wxID_CANCEL, Run([&](ebApplicationPreferencesDialog& d) {
        // Queued before the click below, because that click opens a modal dialog and does not
        // return until it closes.
        testutil::RunNext(m_answers, [&](wxDialog* dialog) {
            list = dialog;
            testutil::Click(dialog, wxID_HELP);
            testutil::Click(dialog, wxID_CANCEL);
        });
        Click(&d, ID_COMMANDEDITORPANEL_CONFIGURE_VIEWERS);
        Click(&d, wxID_CANCEL);
    }));
    ASSERT_EQ(1u, help.m_requests.size());
    EXPECT_EQ(1004, help.m_requests[0].first);
    // The topic must be shown over the command editor and not over the Preferences dialog behind
    // it.
    EXPECT_EQ(list, help.m_requests[0].second);
}

TEST_F(PreferencesDialog, TranslationLinkOpensTheGuidesPageOnTranslating)
{
    preftest::RecordingHelp help;
    EXPECT_EQ(wxID_CANCEL, Run([&](ebApplicationPreferencesDialog& d) {
        auto* link = wxDynamicCast(d.FindWindow(ID_GENERALPAGE_TRANSLATE_LINK), wxHyperlinkCtrl);
        ASSERT_NE(nullptr, link);
        // The event is made and sent by hand, which runs the link's handler without needing a
        // mouse position over the text.
        wxHyperlinkEvent click(link, link->GetId(), link->GetURL());
        link->GetEventHandler()->ProcessEvent(click);
        Click(&d, wxID_CANCEL);
    }));
    ASSERT_EQ(1u, help.m_requests.size());
    EXPECT_EQ(1009, help.m_requests[0].first);
}

TEST_F(PreferencesDialog, EveryPageAndTheDialogsItsPagesOpenUseTheDesktopFont)
{
    std::vector<std::string> small;
    // Puts the name of the dialog before each window found, so that one list can serve all three
    // dialogs.
    const auto collect = [&small](const std::string& where, wxWindow* window) {
        for (const std::string& found : testutil::WindowsBelowDesktopFont(window))
            small.push_back(where + ": " + found);
    };
    EXPECT_EQ(wxID_CANCEL, Run([&](ebApplicationPreferencesDialog& d) {
        collect("Preferences", &d);
        testutil::RunNext(m_answers, [&collect](wxDialog* dialog) {
            collect("file type", dialog);
            testutil::Click(dialog, wxID_CANCEL);
        });
        Click(&d, ID_COMMANDEDITORPANEL_ADD_TYPE);
        // Each queued action serves one dialog, so another is needed before the next button is
        // clicked.
        testutil::RunNext(m_answers, [&collect](wxDialog* dialog) {
            collect("commands", dialog);
            testutil::Click(dialog, wxID_CANCEL);
        });
        Click(&d, ID_COMMANDEDITORPANEL_CONFIGURE_VIEWERS);
        Click(&d, wxID_CANCEL);
    }));
    // Comparing with an empty list, and not just its size, makes a failure print the offending
    // windows.
    EXPECT_EQ(std::vector<std::string>(), small);
}

TEST_F(PreferencesDialog, EveryPageShowsItsLabelsWhole)
{
    std::vector<std::string> clipped;
    EXPECT_EQ(wxID_CANCEL, Run([&clipped](ebApplicationPreferencesDialog& d) {
        wxBookCtrlBase* book = d.GetBookCtrl();
        for (size_t i = 0; i < book->GetPageCount(); ++i) {
            // A page that is not selected is hidden, so each one is brought to the front and given
            // time to draw before its labels are measured.
            book->SetSelection(i);
            EXPECT_TRUE(testutil::PumpUntilDrawn(book->GetPage(i)));
            for (const std::string& label : testutil::ClippedLabels(book->GetPage(i)))
                clipped.push_back(Utf8(book->GetPageText(i)) + ": " + label);
        }
        Click(&d, wxID_CANCEL);
    }));
    EXPECT_EQ(std::vector<std::string>(), clipped);
}

TEST_F(PreferencesDialog, TheEditorFontSampleNamesTheFontAndItsSize)
{
    EXPECT_EQ(wxID_CANCEL, Run([](ebApplicationPreferencesDialog& d) {
        // The sample layout depends on the control's width, so this waits for the dialog to have
        // given it a usable size.
        testutil::PumpUntil([&d] { return d.m_generalPage->m_editorFontCtrl->GetClientSize().x > 200; });
        const pnFontSelectorControl::SampleLayout layout = d.m_generalPage->m_editorFontCtrl->ComputeSampleLayout();
        EXPECT_EQ("DejaVu Sans Mono Bold, 13 pt", Utf8(layout.description));
        const wxRect client(d.m_generalPage->m_editorFontCtrl->GetClientSize());
        // Both parts must lie inside the control and must not cover each other, whatever width the
        // layout ended up with.
        EXPECT_TRUE(client.Contains(layout.descriptionRect));
        EXPECT_TRUE(client.Contains(layout.sampleRect));
        EXPECT_FALSE(layout.sampleRect.Intersects(layout.descriptionRect));
        Click(&d, wxID_CANCEL);
    }));
}
