// The browser of cover design templates: which files it lists and in which
// order, the folder it makes, the thumbnails taken from the templates, the
// preview, and the way it hands the choice back.
#include "imaging/cdbrowserdesignerservices.h"
#include "imaging/cddesignthumbnaildialog.h"

#include "cover/cdcoverdesign.h"
#include "guiactions.h"
#include "guitestutil.h"
#include "modalanswerer.h"
#include "model/cdkeywordprovider.h"
#include "testutil.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/dcmemory.h>
#include <wx/filefn.h>
#include <wx/statbmp.h>
#include <wx/textctrl.h>

namespace {

using testutil::Utf8;

// A template of a 600 x 800 white canvas with one black text, saved with or
// without a stored thumbnail of the given box.
void WriteTemplate(const wxString& path, bool thumbnail, const wxSize& thumbnailBox = wxSize(100, 100),
                   const wxString& text = wxT("Cover"))
{
    cdCoverDesign design;
    cdGraphicObject background;
    background.Init();
    background.m_name = wxT("Background");
    background.m_width = 600;
    // Both objects span the full 600 x 800, so a picture of the design is three parts wide to four
    // high: 60 x 80 in a box of 80 x 80, which the size checks below rely on.
    background.m_height = 800;
    design.m_objects.Add(background);
    cdGraphicObject words;
    words.Init();
    words.m_name = wxT("Words");
    words.m_width = 600;
    words.m_height = 800;
    words.m_text = text;
    // Transparent, so that the words, which lie over the whole canvas, do not cover it with a
    // background of their own.
    words.m_style.m_backgroundStyle = cdBACKGROUND_TRANSPARENT;
    // Large and bold, so that the strokes stay dark enough for HasInk when 600 x 800 is shrunk to
    // 60 x 80.
    words.m_style.m_font = wxFont(wxFontInfo(120).Family(wxFONTFAMILY_SWISS).Bold());
    design.m_objects.Add(words);
    design.m_thumbnailSize = thumbnailBox;
    // A failed ASSERT in a helper returns from the helper alone; the calling test records the
    // failure and goes on.
    ASSERT_TRUE(design.Write(path, thumbnail, nullptr));
}

// Gives the bare file names in the order of the grid, so that one comparison checks both which
// files are listed and how they are sorted.
std::vector<std::string> Listed(cdDesignThumbnailDialog& browser)
{
    std::vector<std::string> names;
    wxThumbnailCtrl* grid = browser.GetThumbnailCtrl();
    for (int i = 0; i < grid->GetCount(); ++i)
        names.push_back(Utf8(wxFileNameFromPath(grid->GetItem(i)->GetFilename())));
    return names;
}

// The cast is unchecked: the index must be below the grid's count and the item must be a
// cdImageThumbnailItem. It reads the bitmap already held and asks for no loading.
const wxBitmap& Picture(cdDesignThumbnailDialog& browser, int index)
{
    return static_cast<cdImageThumbnailItem*>(browser.GetThumbnailCtrl()->GetItem(index))->GetCachedBitmap();
}

// Whether any pixel of the bitmap is dark.
bool HasInk(const wxBitmap& bitmap)
{
    // The bitmap has to be valid, so callers check IsOk first. Red alone is enough here, since the
    // designs are drawn in black and white, where the three channels are equal.
    const wxImage image = bitmap.ConvertToImage();
    for (int y = 0; y < image.GetHeight(); ++y)
        for (int x = 0; x < image.GetWidth(); ++x)
            if (image.GetRed(x, y) < 100)
                return true;
    return false;
}

} // namespace

TEST(DesignThumbnailDialog, ListsTheTemplatesInCharacterOrderAndMakesAMissingFolder)
{
    testutil::TempDir dir;
    // "Z" has a lower character code than "a", so a sort that ignored case would give a, b, Z
    // instead. The files are also written in an order that matches neither.
    for (const char* name : {"b.dtempl", "a.DTEMPL", "Z.dtempl"})
        WriteTemplate(dir.File(wxString::FromUTF8(name)), true);
    // Three entries that must stay out of the list: a real template whose last extension is
    // another one, a plain text file, and a folder whose name ends like a template.
    WriteTemplate(dir.File(wxT("c.dtempl.bak")), true);
    testutil::WriteBytes(dir.File(wxT("d.txt")), "text");
    ASSERT_TRUE(wxMkdir(dir.File(wxT("folder.dtempl"))));

    cdDesignThumbnailDialog browser(nullptr);
    EXPECT_EQ(ID_DESIGN_THUMBNAIL_DIALOG, browser.GetId());
    EXPECT_EQ("Design Templates", Utf8(browser.GetTitle()));
    browser.ShowFolder(dir.Path());
    EXPECT_EQ((std::vector<std::string>{"Z.dtempl", "a.DTEMPL", "b.dtempl"}), Listed(browser));
    EXPECT_EQ(Utf8(dir.Path()), Utf8(browser.m_currentFolder));
    EXPECT_EQ(Utf8(dir.Path()),
              Utf8(wxDynamicCast(browser.FindWindow(ID_DESIGN_THUMBNAIL_FOLDER), wxTextCtrl)->GetValue()));
    // Each Freeze needs its Thaw; a count left above zero would keep the grid from repainting.
    EXPECT_EQ(0, browser.GetThumbnailCtrl()->GetFreezeCount());
    EXPECT_EQ("", Utf8(browser.GetSelection()));

    // Two levels are absent here, "new" and "Templates", so making only the last one would fail.
    const wxString missing = dir.File(wxT("new/Templates"));
    browser.ShowFolder(missing);
    EXPECT_TRUE(wxDirExists(missing));
    EXPECT_TRUE(Listed(browser).empty());
}

TEST(DesignThumbnailDialog, ThumbnailsComeFromTheTemplatesAndFitTheirCells)
{
    testutil::TempDir dir;
    // The leading digits fix the order, so that the indices 0 to 3 used below stand for these four
    // files.
    WriteTemplate(dir.File(wxT("1-large.dtempl")), true, wxSize(300, 400));
    WriteTemplate(dir.File(wxT("2-small.dtempl")), true, wxSize(30, 40));
    // With no stored thumbnail the picture has to be rendered from the design, and that is where
    // the keyword gets replaced.
    WriteTemplate(dir.File(wxT("3-none.dtempl")), false, wxSize(100, 100), wxT("%TITLE%"));
    testutil::WriteBytes(dir.File(wxT("4-broken.dtempl")), "not a template");

    // The title is empty: a rendering made with the provider shows no text.
    wxString title;
    cdKeywordProvider provider;
    provider.AddKeyword(wxT("%TITLE%"), &title);
    cdDesignThumbnailDialog browser(nullptr);
    // Set before ShowFolder, because the cells are read straight after it with no events handled
    // in between.
    browser.m_keywordProvider = &provider;
    browser.ShowFolder(dir.Path());
    ASSERT_EQ(4, browser.GetThumbnailCtrl()->GetCount());
    // The stored 300 x 400 is scaled by the smaller of 80/300 and 80/400, which is 0.2, and so
    // becomes 60 x 80.
    EXPECT_EQ(wxSize(60, 80), Picture(browser, 0).GetSize()) << "scaled down to 80 x 80, keeping its shape";
    EXPECT_EQ(wxSize(30, 40), Picture(browser, 1).GetSize()) << "never enlarged";
    ASSERT_TRUE(Picture(browser, 2).IsOk());
    EXPECT_EQ(wxSize(60, 80), Picture(browser, 2).GetSize());
    EXPECT_FALSE(HasInk(Picture(browser, 2))) << "rendered with the browser's keyword provider";
    EXPECT_FALSE(Picture(browser, 3).IsOk()) << "an unreadable template keeps an empty cell";

    // Without a provider the keyword itself is drawn.
    browser.m_keywordProvider = nullptr;
    // A new item for the same file, since the one in the grid already holds the picture rendered
    // with the provider.
    cdImageThumbnailItem plain(dir.File(wxT("3-none.dtempl")));
    ASSERT_TRUE(plain.Load(browser.GetThumbnailCtrl(), true));
    EXPECT_TRUE(HasInk(plain.GetCachedBitmap()));
}

TEST(DesignThumbnailDialog, SelectingPreviewsTheTemplateInThePanel)
{
    testutil::TempDir dir;
    WriteTemplate(dir.File(wxT("a.dtempl")), true);
    testutil::WriteBytes(dir.File(wxT("b.dtempl")), "not a template");
    cdDesignThumbnailDialog browser(nullptr);
    browser.ShowFolder(dir.Path());
    browser.Show();
    // Measured as shown: once a window manager has given it its size.
    EXPECT_TRUE(testutil::PumpUntilDrawn(&browser));
    testutil::Pump();
    // Read only after the pumping above, because the fit is judged against the panel's final size.
    const wxSize area = browser.GetPreviewPanel()->GetClientSize();

    browser.GetThumbnailCtrl()->DoSelection(0, 0);
    const wxBitmap shown = browser.GetPreviewBitmap()->GetBitmap();
    ASSERT_TRUE(shown.IsOk());
    EXPECT_TRUE(shown.GetWidth() <= area.x && shown.GetHeight() <= area.y);
    // One side has to meet the panel exactly. In a panel of 300 x 300, for example, the 600 x 800
    // design would become 225 x 300.
    EXPECT_TRUE(shown.GetWidth() == area.x || shown.GetHeight() == area.y) << "fitted to the panel";
    EXPECT_EQ(Utf8(dir.File(wxT("a.dtempl"))), Utf8(browser.GetSelection()));

    browser.GetThumbnailCtrl()->DoSelection(1, 0);
    // IsSameAs compares the shared data and not the pixels, so even an equal bitmap made anew
    // would fail here.
    EXPECT_TRUE(browser.GetPreviewBitmap()->GetBitmap().IsSameAs(shown)) << "an unreadable one changes nothing";
    browser.Hide();
}

TEST(DesignThumbnailDialog, ChooseTemplateGivesBackTheChoiceAfterOkOnly)
{
    testutil::TempDir dir;
    WriteTemplate(dir.File(wxT("a.dtempl")), true);
    WriteTemplate(dir.File(wxT("b.dtempl")), true);
    cdKeywordProvider provider;
    cdBrowserDesignerServices services;
    EXPECT_EQ(nullptr, services.GetImageBrowserSettings());

    struct Row {
        const char* what;
        bool doubleClick;
        bool accepted;
    };
    const Row rows[] = {{"cancelled", false, false}, {"double-clicked", true, true}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        wxString folder = dir.Path();
        // A marker value: after a cancelled dialog it must still be there, which shows that the
        // selection was not written to.
        wxString selection = wxT("untouched");
        ModalAnswerer answers;
        answers.Then([&](wxDialog* dialog) {
            auto* browser = wxDynamicCast(dialog, cdDesignThumbnailDialog);
            // EXPECT with a return of its own, because ASSERT returns nothing and cannot be used
            // in a lambda that returns an int.
            EXPECT_TRUE(browser);
            if (!browser)
                return int(wxID_CANCEL);
            EXPECT_EQ(&provider, browser->m_keywordProvider);
            // The call is only queued here and runs later, inside the dialog's own event loop. The
            // pointer is therefore captured by value, as this lambda has returned by then, while
            // the row lives on until ChooseTemplate is done.
            wxTheApp->CallAfter([browser, &row] {
                if (!row.doubleClick) {
                    testutil::Click(browser, wxID_CANCEL);
                    return;
                }
                wxThumbnailCtrl* grid = browser->GetThumbnailCtrl();
                grid->DoSelection(1, 0);
                // The double click is sent by hand for the item just selected. No button is
                // pressed in this row, so the event alone has to accept the dialog with b.dtempl.
                wxThumbnailEvent dclick(wxEVT_COMMAND_THUMBNAIL_LEFT_DCLICK, grid->GetId());
                dclick.SetEventObject(grid);
                dclick.SetIndex(1);
                grid->GetEventHandler()->ProcessEvent(dclick);
            });
            return int(wxID_NONE);
        });
        EXPECT_EQ(row.accepted, services.ChooseTemplate(nullptr, &provider, folder, selection));
        EXPECT_EQ(row.accepted ? Utf8(dir.File(wxT("b.dtempl"))) : "untouched", Utf8(selection));
        EXPECT_EQ(Utf8(dir.Path()), Utf8(folder));
    }

    // OK in a folder whose path the field shows in part gives the folder
    // back whole.
    const wxString whole = dir.Path() + wxT("/") + wxString(wxT('f'), 70000);
    wxString folder = whole, selection;
    ModalAnswerer answers;
    answers.Then([](wxDialog* dialog) {
        wxTheApp->CallAfter([dialog] { testutil::Click(dialog, wxID_OK); });
        return int(wxID_NONE);
    });
    services.ChooseTemplate(nullptr, &provider, folder, selection);
    // Compared inside EXPECT_TRUE so that a failure prints the length and not two strings of 70000
    // letters.
    EXPECT_TRUE(folder == whole) << folder.length() << " characters";
}

// The templates the program ships are chosen by their names: each shows whole
// under its thumbnail, within its cell, with nothing left for a tooltip.
TEST(DesignThumbnailDialog, EveryShippedTemplateShowsItsWholeName)
{
    cdDesignThumbnailDialog browser(nullptr);
    // Read from the source tree, so a template added there is checked without a change to this
    // test.
    browser.ShowFolder(wxString::FromUTF8(PIMBREL_SOURCE_DIR) + wxT("/resources/templates"));
    browser.Show();
    testutil::Pump();
    wxThumbnailCtrl* grid = browser.GetThumbnailCtrl();
    // Keeps the loop below from passing on an empty list.
    ASSERT_GE(grid->GetCount(), 3);

    // The bitmap is never drawn on: a memory DC needs one to measure text, and the widths count
    // only with the grid's own font set.
    wxBitmap bitmap(1, 1);
    wxMemoryDC dc(bitmap);
    dc.SetFont(grid->GetFont());
    const int box = grid->GetThumbnailOverallSize().x - 2 * grid->GetThumbnailMargin();
    for (int i = 0; i < grid->GetCount(); ++i) {
        const wxString name = wxFileNameFromPath(grid->GetItem(i)->GetFilename());
        SCOPED_TRACE(Utf8(name));
        const wxArrayString lines = grid->GetItemLabelLines(i);
        wxString joined;
        int height = 0;
        for (const wxString& line : lines) {
            joined += line;
            wxCoord w = 0, h = 0;
            dc.GetTextExtent(line, &w, &h);
            EXPECT_LE(w, box - 4) << Utf8(line);
            height += h;
        }
        // The lines are joined with nothing between them, so a space lost at a break or an added
        // ellipsis would show up as a difference.
        EXPECT_EQ(Utf8(name), Utf8(joined)) << "every letter, in order";
        EXPECT_EQ("", Utf8(grid->GetFullLabelToolTip(i)));

        // The lines fit between the picture and the cell's bottom margin.
        wxRect cell, image;
        ASSERT_TRUE(grid->GetItemRect(i, cell, false));
        ASSERT_TRUE(grid->GetItemRectImage(i, image, false));
        // GetBottom is the last row inside a rectangle. With a picture ending at row 89 and two
        // lines of 15 the text ends at row 119, and that row is held against the margin.
        EXPECT_LE(image.GetBottom() + height, cell.GetBottom() - grid->GetThumbnailMargin() + 1);
    }
    browser.Hide();
}
