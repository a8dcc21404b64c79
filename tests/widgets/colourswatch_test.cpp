// The colour swatch: mode names, the click in colour and bitmap mode (the
// colour dialog and the picture chooser answered by the test), the folder
// menu, loading pictures, and the two validators.
#include "widgets/pncolourswatch.h"

#include "foundation/pnscopedinstall.h"
#include "guiactions.h"
#include "guitestutil.h"
#include "modalanswerer.h"
#include "picturefixtures.h"
#include "testutil.h"

#include <gtest/gtest.h>
#include <wx/choice.h>
#include <wx/colordlg.h>
#include <wx/dialog.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/panel.h>
#include <wx/textctrl.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using testutil::Utf8;

// Writes one flat colour as an encoded picture, so a test can tell pictures apart by size or
// pixel. PNG gives the colour back exactly; JPEG is lossy, so only a PNG's pixels are worth
// comparing. A failed ASSERT here leaves this helper only: the calling test runs on with the
// failure recorded.
void WritePicture(const wxString& path, wxBitmapType type, const wxColour& colour = wxColour(40, 90, 160),
                  const wxSize& size = wxSize(12, 8))
{
    wxImage picture(size);
    picture.SetRGB(wxRect(size), colour.Red(), colour.Green(), colour.Blue());
    ASSERT_TRUE(picture.SaveFile(path, type)) << path;
}

// A swatch whose colour dialog and folder menu are answered by the test.
class TestSwatch : public pnColourSwatch {
public:
    using pnColourSwatch::pnColourSwatch;

    // Stands in for the modal dialog. What the swatch offers is recorded before the answer is
    // written into the same wxColourData, so `offered` holds the old colour and not the chosen
    // one. With no answer set the data is left alone and the result is a cancel.
    int RunColourDialog(wxWindow* parent, wxColourData& data) override
    {
        dialogParents.push_back(parent);
        offered.push_back(data.GetColour());
        chooseFull.push_back(data.GetChooseFull());
        if (!answer)
            return wxID_CANCEL;
        data.SetColour(*answer);
        return wxID_OK;
    }
    // Records the menu and then plays the user's choice. Entries are appended and `pick` counts
    // from the start of the vector, so a test that opens the menu again must clear `entries`
    // first, or `pick` would name an item of the earlier menu. `pick` must be below the number of
    // entries; only a negative one is checked for.
    void PopupFolderMenu(wxMenu* menu, const wxPoint& pos) override
    {
        popups.push_back(pos);
        // GetItemLabelText() drops mnemonic markers and turns a doubled "&&" back into "&", so the
        // labels recorded are what a user reads.
        for (wxMenuItem* item : menu->GetMenuItems())
            entries.push_back({item->GetId(), Utf8(item->GetItemLabelText())});
        // The command event is handled before SendEvent() returns, so the picture picked is
        // already loaded, or not, when the click that opened the menu comes back to the test.
        if (pick >= 0)
            menu->SendEvent(entries[size_t(pick)].id);
    }

    // Empty means the user cancels the colour dialog.
    std::optional<wxColour> answer;
    std::vector<wxWindow*> dialogParents;
    std::vector<wxColour> offered;
    std::vector<bool> chooseFull;
    struct Entry {
        int id;
        std::string label;
    };
    std::vector<Entry> entries;
    std::vector<wxPoint> popups;
    // Index into `entries` of the item to choose; -1 closes the menu without a choice.
    int pick = -1;
};

class RecordingChooser : public pnBitmapChooser {
public:
    // Keeps each question with its arguments and hands back `answer`, where an empty string plays
    // the cancelled chooser.
    wxString ChooseBitmap(wxWindow* parent, const wxString& currentFile, const wxString& folder) override
    {
        asked.push_back({parent, currentFile, folder});
        return answer;
    }
    struct Question {
        wxWindow* parent;
        wxString currentFile;
        wxString folder;
    };
    std::vector<Question> asked;
    wxString answer;
};

// Hands the chooser to the swatch class through its static setter, so it serves every swatch and
// not just one. The object must not outlive the chooser given to it.
class ChooserInstalled : public pnScopedInstall<pnBitmapChooser*> {
public:
    explicit ChooserInstalled(pnBitmapChooser* chooser)
        : pnScopedInstall<pnBitmapChooser*>(pnColourSwatch::SetBitmapChooser, chooser)
    {
    }
};

// A dialog holding one swatch (the swatch's dialog parent) that counts the
// notifications reaching it.
struct SwatchDialog {
    // The swatch sits on a panel and not straight on the dialog, so that its direct parent and its
    // nearest dialog differ and a test can tell which one it used. The handler is bound on the
    // dialog, so a notification counts only if it travels up from the swatch through the panel. It
    // captures `this`, so the struct must stay where it was built.
    explicit SwatchDialog(long style = 0)
    {
        dialog = new wxDialog(nullptr, wxID_ANY, wxT("Swatch"), wxDefaultPosition, wxSize(200, 120));
        auto* panel = new wxPanel(dialog);
        swatch = new TestSwatch(panel, 7001, wxPoint(10, 10), wxSize(50, 30), style);
        dialog->Bind(wxEVT_COMMAND_SWATCH_CHANGED, [this](pnColourSwatchEvent& event) {
            changed.push_back(event.GetId());
            EXPECT_TRUE(event.IsAllowed());
        });
    }
    // Destroy() on a top-level window puts the deletion off until the event loop is idle, hence
    // the pump after it.
    ~SwatchDialog()
    {
        dialog->Destroy();
        testutil::Pump(1);
    }
    // Gives the event straight to the swatch's handler, with no real pointer and no need to show
    // the dialog. It is handled before this returns, so results can be checked on the next line.
    void Mouse(wxEventType type)
    {
        wxMouseEvent event(type);
        event.SetPosition(wxPoint(5, 5));
        event.SetEventObject(swatch);
        swatch->GetEventHandler()->ProcessEvent(event);
    }

    wxDialog* dialog;
    TestSwatch* swatch;
    // The id carried by each notification, in order of arrival; its size is the number of
    // notifications so far.
    std::vector<int> changed;
};

} // namespace

// The lookup is exact and case-sensitive: "Bitmap" alone gives bitmap mode, while "bitmap", the
// empty string and the rest fall back to colour.
TEST(ColourSwatch, ModesHaveNames)
{
    const struct {
        const wxChar* name;
        int mode;
    } names[] = {
        {wxT("Colour"), pnSWATCH_MODE_COLOUR}, {wxT("Color"), pnSWATCH_MODE_COLOUR},
        {wxT("Bitmap"), pnSWATCH_MODE_BITMAP}, {wxT("bitmap"), pnSWATCH_MODE_COLOUR},
        {wxT("colour"), pnSWATCH_MODE_COLOUR}, {wxT(""), pnSWATCH_MODE_COLOUR},
    };
    for (const auto& row : names)
        EXPECT_EQ(row.mode, pnColourSwatch::SwatchNameToMode(row.name)) << Utf8(row.name);
    // The way back has the same fallback: 2 is "Bitmap", and the numbers on either side of the
    // valid modes, 0 and 3, read as "Colour".
    const struct {
        int mode;
        const wxChar* name;
    } modes[] = {{0, wxT("Colour")}, {1, wxT("Colour")}, {2, wxT("Bitmap")}, {3, wxT("Colour")}};
    for (const auto& row : modes)
        EXPECT_EQ(row.name, pnColourSwatch::SwatchModeToName(row.mode)) << row.mode;
}

TEST(ColourSwatch, StartsWhiteInColourModeWithASunkenBorder)
{
    SwatchDialog d;
    EXPECT_EQ(pnSWATCH_MODE_COLOUR, d.swatch->GetSwatchMode());
    EXPECT_EQ(wxT("FFFFFF"), d.swatch->GetColourString());
    EXPECT_EQ(*wxWHITE, d.swatch->GetBackgroundColour());
    EXPECT_EQ(wxBORDER_SUNKEN, d.swatch->GetBorder());
    // The size given to the constructor is also the best size, so a sizer asks for 50 x 30.
    EXPECT_EQ(wxSize(50, 30), d.swatch->GetBestSize());
    // Six hex digits, red first: 1A, 2B and 3C become the three channels. The window background
    // must follow the colour, since both are checked after the one call.
    d.swatch->SetColourString(wxT("1A2B3C"));
    EXPECT_EQ(wxColour(0x1A, 0x2B, 0x3C), d.swatch->GetColour());
    EXPECT_EQ(wxColour(0x1A, 0x2B, 0x3C), d.swatch->GetBackgroundColour());
    EXPECT_EQ(wxT("1A2B3C"), d.swatch->GetColourString());
}

TEST(ColourSwatch, AClickChangesTheColourAndAlwaysNotifies)
{
    SwatchDialog d;
    d.swatch->SetColourString(wxT("102030"));
    d.swatch->answer = wxColour(200, 100, 50);
    d.Mouse(wxEVT_LEFT_DOWN);
    EXPECT_EQ(wxColour(200, 100, 50), d.swatch->GetColour());
    EXPECT_EQ(wxColour(200, 100, 50), d.swatch->GetBackgroundColour());
    ASSERT_EQ(1u, d.swatch->offered.size());
    // The dialog opens on the swatch's current colour: "102030" is hexadecimal, so it is offered
    // as (16, 32, 48) in decimal.
    EXPECT_EQ(wxColour(0x10, 0x20, 0x30), d.swatch->offered[0]);
    EXPECT_TRUE(d.swatch->chooseFull[0]);
    EXPECT_EQ(d.dialog, d.swatch->dialogParents[0]) << "the nearest dialog, not the panel";

    // Cancel leaves the colour, but the owner still hears of the click.
    d.swatch->answer.reset();
    d.Mouse(wxEVT_LEFT_DOWN);
    EXPECT_EQ(wxColour(200, 100, 50), d.swatch->GetColour());
    // One notification for the accepted dialog and one for the cancelled one, both with the
    // swatch's own id.
    EXPECT_EQ((std::vector<int>{7001, 7001}), d.changed);

    // Other mouse events do nothing.
    for (wxEventType type : {wxEVT_LEFT_UP, wxEVT_RIGHT_DOWN, wxEVT_LEFT_DCLICK, wxEVT_MOTION})
        d.Mouse(type);
    EXPECT_EQ(2u, d.swatch->offered.size());
    EXPECT_EQ(2u, d.changed.size());
}

TEST(ColourSwatch, ABitmapModeClickAsksTheChooserForAPicture)
{
    testutil::TempDir dir;
    const wxString cover = dir.File(wxT("Cover.JPG"));
    WritePicture(cover, wxBITMAP_TYPE_JPEG);
    SwatchDialog d;
    d.swatch->SetSwatchMode(pnSWATCH_MODE_BITMAP);
    d.swatch->SetImageFolder(dir.Path());

    // Without a chooser nothing is asked, but the click is still announced.
    d.Mouse(wxEVT_LEFT_DOWN);
    EXPECT_EQ(1u, d.changed.size());
    EXPECT_FALSE(d.swatch->GetBitmap().IsOk());

    RecordingChooser chooser;
    // Declared after the chooser, so it is destroyed first, while the chooser still exists.
    ChooserInstalled installed(&chooser);
    chooser.answer = cover;
    d.Mouse(wxEVT_LEFT_DOWN);
    ASSERT_EQ(1u, chooser.asked.size());
    EXPECT_EQ(d.dialog, chooser.asked[0].parent);
    // The click made without a chooser loaded nothing, so there is no current file to start from
    // and only the folder guides the question.
    EXPECT_EQ(wxString(), chooser.asked[0].currentFile);
    EXPECT_EQ(dir.Path(), chooser.asked[0].folder);
    EXPECT_TRUE(d.swatch->GetBitmap().IsOk());
    EXPECT_EQ(cover, d.swatch->GetFilename());
    EXPECT_FALSE(d.swatch->GetImageBlock().IsOk()) << "no record without pnSWATCH_KEEP_IMAGE_BLOCK";

    // The next question starts at the picture chosen; a cancel changes nothing.
    chooser.answer.clear();
    d.Mouse(wxEVT_LEFT_DOWN);
    EXPECT_EQ(cover, chooser.asked[1].currentFile);
    EXPECT_EQ(cover, d.swatch->GetFilename());
    // Three clicks, three notifications: without a chooser, with a picture chosen, and cancelled.
    EXPECT_EQ(3u, d.changed.size());
    EXPECT_TRUE(d.swatch->offered.empty()) << "no colour dialog in bitmap mode";
}

// The order is by character code, not alphabetical: "Z" (0x5A) sorts before "a" (0x61), and
// "a&b.xpm" before "a.jpg" because "&" (0x26) is below "." (0x2E). The extensions jpg, png and xpm
// are matched in either case.
TEST(ColourSwatch, TheFolderMenuListsPicturesInNameOrder)
{
    testutil::TempDir dir;
    const wxColour red(200, 30, 30);
    WritePicture(dir.File(wxT("a.jpg")), wxBITMAP_TYPE_JPEG);
    WritePicture(dir.File(wxT("b.PNG")), wxBITMAP_TYPE_PNG, red);
    WritePicture(dir.File(wxT("Z.png")), wxBITMAP_TYPE_PNG);
    WritePicture(dir.File(wxT("a&b.xpm")), wxBITMAP_TYPE_XPM);
    // None of these may be listed: "jpeg" and "bmp" are picture extensions the menu does not
    // offer, and the others are no pictures at all.
    for (const wxChar* other : {wxT("c.jpeg"), wxT("d.bmp"), wxT("notes.txt"), wxT("README")})
        ASSERT_TRUE(testutil::WriteBytes(dir.File(other), "x"));
    // A directory with a picture's name must be left out too. It serves again below as a folder
    // that exists but holds no pictures.
    ASSERT_TRUE(wxMkdir(dir.File(wxT("folder.png"))));

    SwatchDialog d(pnSWATCH_FOLDER_MENU);
    d.swatch->SetSwatchMode(pnSWATCH_MODE_BITMAP);
    d.swatch->SetImageFolder(dir.Path());
    // The fourth entry, id 3003, is "b.PNG", the only red picture, so the pixel check below proves
    // that the right file was loaded.
    d.swatch->pick = 3;
    d.Mouse(wxEVT_LEFT_DOWN);
    // Stops the test on a wrong count, so the loop below cannot index past the entries.
    ASSERT_EQ(4u, d.swatch->entries.size());
    const std::vector<std::pair<int, std::string>> expected = {
        {3000, "Z.png"}, {3001, "a&b.xpm"}, {3002, "a.jpg"}, {3003, "b.PNG"}};
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(expected[i].first, d.swatch->entries[i].id);
        EXPECT_EQ(expected[i].second, d.swatch->entries[i].label);
    }
    EXPECT_EQ(wxPoint(25, 15), d.swatch->popups[0]) << "the centre of the swatch";
    EXPECT_EQ(dir.File(wxT("b.PNG")), d.swatch->GetFilename());
    EXPECT_EQ(red, wxColour(d.swatch->GetBitmap().ConvertToImage().GetRed(0, 0),
                            d.swatch->GetBitmap().ConvertToImage().GetGreen(0, 0),
                            d.swatch->GetBitmap().ConvertToImage().GetBlue(0, 0)));
    EXPECT_EQ(1u, d.changed.size()) << "only the click notifies";

    // A name with "&" is found as it is written.
    d.swatch->entries.clear();
    d.swatch->pick = 1;
    d.Mouse(wxEVT_LEFT_DOWN);
    EXPECT_EQ(dir.File(wxT("a&b.xpm")), d.swatch->GetFilename());

    // Without pictures, or without the folder, no menu comes up.
    d.swatch->popups.clear();
    // The folder is there but empty; the next one, an empty path, is no folder at all. Both clicks
    // still notify, which makes four with the two before.
    d.swatch->SetImageFolder(dir.File(wxT("folder.png")));
    d.Mouse(wxEVT_LEFT_DOWN);
    d.swatch->SetImageFolder(wxString());
    d.Mouse(wxEVT_LEFT_DOWN);
    EXPECT_TRUE(d.swatch->popups.empty());
    EXPECT_EQ(4u, d.changed.size());
}

// Ids run from 3000 to 3200, which is 201 entries. The numbers in the names are padded to three
// digits, so name order is number order and entry i is file i.
TEST(ColourSwatch, OnlyTheFirst201MenuEntriesLoadAPicture)
{
    testutil::TempDir dir;
    for (int i = 0; i < 203; ++i) {
        const wxString path = dir.File(wxString::Format(wxT("p%03d.png"), i));
        // The files on either side of the limit are real pictures. If entry 201 loads nothing,
        // that is because of its place in the menu and not because its file is unreadable.
        if (i == 200 || i == 201)
            WritePicture(path, wxBITMAP_TYPE_PNG);
        else
            ASSERT_TRUE(testutil::WriteBytes(path, "x"));
    }
    SwatchDialog d(pnSWATCH_FOLDER_MENU);
    d.swatch->SetSwatchMode(pnSWATCH_MODE_BITMAP);
    d.swatch->SetImageFolder(dir.Path());
    d.swatch->pick = 201;
    d.Mouse(wxEVT_LEFT_DOWN);
    ASSERT_EQ(203u, d.swatch->entries.size());
    EXPECT_EQ(3200, d.swatch->entries[200].id);
    // Entries past the range keep ids of their own, clear of every fixed id.
    for (size_t i = 201; i < 203; ++i)
        EXPECT_LT(d.swatch->entries[i].id, wxID_LOWEST) << i;
    EXPECT_EQ(wxString(), d.swatch->GetFilename());
    d.swatch->entries.clear();
    // The last entry inside the range, id 3200, still loads its picture.
    d.swatch->pick = 200;
    d.Mouse(wxEVT_LEFT_DOWN);
    EXPECT_EQ(dir.File(wxT("p200.png")), d.swatch->GetFilename());
}

TEST(ColourSwatch, LoadingAPictureKeepsTheModeAndTheRecord)
{
    testutil::TempDir dir;
    const wxString cover = dir.File(wxT("cover.png"));
    WritePicture(cover, wxBITMAP_TYPE_PNG);
    const wxString broken = dir.File(wxT("broken.png"));
    // The extension is a picture's but the contents are not, so this file gets past the silent
    // checks on the name and fails in the decoding, which does tell the user.
    ASSERT_TRUE(testutil::WriteBytes(broken, "not a picture"));
    ASSERT_TRUE(testutil::WriteBytes(dir.File(wxT("notes.txt")), "x"));

    SwatchDialog d(pnSWATCH_KEEP_IMAGE_BLOCK);
    EXPECT_TRUE(d.swatch->LoadImage(cover));
    EXPECT_EQ(pnSWATCH_MODE_COLOUR, d.swatch->GetSwatchMode()) << "a colour swatch keeps showing its colour";
    EXPECT_TRUE(d.swatch->GetBitmap().IsOk());
    EXPECT_EQ(cover, d.swatch->GetFilename());
    EXPECT_EQ(wxBITMAP_TYPE_PNG, d.swatch->GetImageBlock().GetImageType());
    // The record holds the file's own encoded bytes, not the decoded pixels, so it matches the
    // file byte for byte.
    EXPECT_EQ(testutil::ReadBytes(cover),
              std::string(reinterpret_cast<const char*>(d.swatch->GetImageBlock().GetData()),
                          d.swatch->GetImageBlock().GetDataSize()));

    // An empty name, a missing file and a file without a picture's extension are refused with the
    // return value alone; no answer for a message box is prepared here.
    for (const wxString& quiet : {wxString(), dir.File(wxT("gone.png")), dir.File(wxT("notes.txt"))})
        EXPECT_FALSE(d.swatch->LoadImage(quiet)) << Utf8(quiet);

    ModalAnswerer answers;
    answers.Then([&broken](wxDialog* dialog) {
        auto* box = wxDynamicCast(dialog, wxMessageDialog);
        EXPECT_TRUE(box);
        // EXPECT_TRUE does not stop the lambda, so the pointer is tested again before it is used.
        if (box) {
            EXPECT_EQ(wxT("Sorry, could not load background image ") + broken + wxT("."), box->GetMessage());
            EXPECT_EQ(wxString(wxMessageBoxCaptionStr), box->GetTitle());
        }
        return int(wxID_OK);
    });
    EXPECT_FALSE(d.swatch->LoadImage(broken));
    EXPECT_EQ(cover, d.swatch->GetFilename()) << "the swatch keeps its picture";

    // A picture beyond the picture budget is refused from its header, and the
    // message says which and how large.
    const wxString claims = dir.File(wxT("claims.jpg"));
    ASSERT_TRUE(testutil::WriteBytes(claims, testutil::ClaimingJpeg()));
    ModalAnswerer refusal;
    refusal.AnswerMessage(wxID_OK);
    EXPECT_FALSE(d.swatch->LoadImage(claims));
    ASSERT_EQ(1u, refusal.Messages().size());
    // 12000 x 9000 is 108 million pixels, just over the limit of 100 million.
    EXPECT_EQ(wxT("Sorry, the picture ") + claims +
                  wxT(" is too large to open: it is 12000 x 9000 pixels, and at most 100 megapixels can be opened."),
              refusal.Messages().back());
    EXPECT_EQ(cover, d.swatch->GetFilename());
}

TEST(ColourSwatchValidator, MovesColourBitmapFileAndRecord)
{
    testutil::TempDir dir;
    const wxString cover = dir.File(wxT("cover.png"));
    WritePicture(cover, wxBITMAP_TYPE_PNG, wxColour(10, 200, 10), wxSize(7, 5));
    SwatchDialog d;

    wxColour colour(1, 2, 3);
    wxBitmap bitmap(wxImage(4, 4));
    wxString file = cover;
    // SetValidator() keeps a clone, so the test always goes through GetValidator(). The clone
    // still points at these locals, which both transfers read or write.
    d.swatch->SetValidator(pnColourSwatchValidator(&colour, &bitmap, &file));
    ASSERT_TRUE(d.swatch->GetValidator()->TransferToWindow());
    EXPECT_EQ(wxColour(1, 2, 3), d.swatch->GetColour());
    // The bitmap stays the bound 4 x 4 one although the file named is 7 x 5: binding a file name
    // sets the name without loading that picture over the bitmap.
    EXPECT_EQ(wxSize(4, 4), d.swatch->GetBitmap().GetSize());
    EXPECT_EQ(cover, d.swatch->GetFilename());
    EXPECT_EQ(pnSWATCH_MODE_COLOUR, d.swatch->GetSwatchMode());
    EXPECT_TRUE(d.swatch->GetValidator()->Validate(d.dialog));

    d.swatch->SetColour(wxColour(9, 8, 7));
    // Loading replaces the bitmap with the file's 7 x 5 picture, which is what the transfer back
    // must then deliver.
    d.swatch->LoadImage(cover);
    ASSERT_TRUE(d.swatch->GetValidator()->TransferFromWindow());
    EXPECT_EQ(wxColour(9, 8, 7), colour);
    EXPECT_EQ(wxSize(7, 5), bitmap.GetSize());

    // Bound to a record: the record's picture becomes the bitmap.
    wxImageBlock record;
    wxImage picture;
    ASSERT_TRUE(picture.LoadFile(cover));
    ASSERT_TRUE(record.MakeImageBlock(cover, wxBITMAP_TYPE_PNG, picture, false));
    SwatchDialog e;
    wxColour other(4, 5, 6);
    e.swatch->SetValidator(pnColourSwatchValidator(&other, &record));
    ASSERT_TRUE(e.swatch->GetValidator()->TransferToWindow());
    EXPECT_EQ(wxSize(7, 5), e.swatch->GetBitmap().GetSize());
    // This swatch was made without pnSWATCH_KEEP_IMAGE_BLOCK, yet it holds the record: the style
    // matters for loading a file, not for a record set through the validator.
    EXPECT_EQ(record.GetDataSize(), e.swatch->GetImageBlock().GetDataSize());
    wxImageBlock back;
    // A second validator with an empty record, so that whatever `back` holds afterwards can only
    // have come from the swatch.
    e.swatch->SetValidator(pnColourSwatchValidator(&other, &back));
    ASSERT_TRUE(e.swatch->GetValidator()->TransferFromWindow());
    EXPECT_EQ(record.GetDataSize(), back.GetDataSize());
    EXPECT_NE(record.GetData(), back.GetData()) << "a copy of the bytes";

    // Nothing bound, or another kind of window: every operation fails.
    e.swatch->SetValidator(pnColourSwatchValidator(nullptr, nullptr));
    EXPECT_FALSE(e.swatch->GetValidator()->Validate(e.dialog));
    EXPECT_FALSE(e.swatch->GetValidator()->TransferToWindow());
    auto* text = new wxTextCtrl(e.dialog, wxID_ANY);
    // The variables are bound this time, so the failures below come from the window not being a
    // swatch.
    text->SetValidator(pnColourSwatchValidator(&other, &back));
    EXPECT_FALSE(text->GetValidator()->Validate(e.dialog));
    EXPECT_FALSE(text->GetValidator()->TransferFromWindow());
}

TEST(ColourSwatchTypeValidator, TheChoiceSwitchesTheMode)
{
    SwatchDialog d;
    // Translated labels: the items stand for the modes by their place.
    auto* choice = new wxChoice(d.dialog, wxID_ANY);
    choice->Append(wxT("Farbe"));
    choice->Append(wxT("Bild"));
    wxString mode = wxT("Bitmap");
    choice->SetValidator(pnColourSwatchTypeValidator(&mode, d.swatch));
    // The choice's own clone, owned by the choice; the pointer is good only until another
    // validator is set on it.
    wxValidator* validator = choice->GetValidator();
    EXPECT_TRUE(validator->Validate(d.dialog));
    // One transfer does two things: it selects the item for the mode's name, "Bitmap" at index 1,
    // and puts the swatch itself into that mode.
    ASSERT_TRUE(validator->TransferToWindow());
    EXPECT_EQ(1, choice->GetSelection());
    EXPECT_EQ(pnSWATCH_MODE_BITMAP, d.swatch->GetSwatchMode());

    // Made as a user's choice, because SetSelection() sends no event and the swatch switches in
    // answer to one.
    testutil::Choose(choice, 0);
    EXPECT_EQ(pnSWATCH_MODE_COLOUR, d.swatch->GetSwatchMode());
    EXPECT_EQ(wxT("Bitmap"), mode) << "the variable changes only on transfer";
    ASSERT_TRUE(validator->TransferFromWindow());
    EXPECT_EQ(wxT("Colour"), mode);

    // With nothing selected the transfer still succeeds and stores an empty name, which
    // SwatchNameToMode() reads as colour mode.
    choice->SetSelection(wxNOT_FOUND);
    ASSERT_TRUE(validator->TransferFromWindow());
    EXPECT_EQ(wxString(), mode);

    auto* text = new wxTextCtrl(d.dialog, wxID_ANY);
    // Both the variable and the swatch are bound, so it is the text control, not being a choice,
    // that makes these calls fail.
    text->SetValidator(pnColourSwatchTypeValidator(&mode, d.swatch));
    EXPECT_FALSE(text->GetValidator()->Validate(d.dialog));
    EXPECT_FALSE(text->GetValidator()->TransferToWindow());
}
