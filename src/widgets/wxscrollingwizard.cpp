// The scrolling wizard: the toolkit's generic wizard with the application's button
// row, quiet refusals where the toolkit would assert, and a side picture that is
// never made without height.
#include "widgets/wxscrollingwizard.h"

#include "widgets/pnwindowvariant.h"

#include <wx/button.h>
#include <wx/dcmemory.h>
#include <wx/scrolwin.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>

#include <algorithm>

wxIMPLEMENT_DYNAMIC_CLASS(wxScrollingWizard, wxWizard);

namespace {

bool OnSmallScreen()
{
    return wxSystemSettings::GetScreenType() <= wxSYS_SCREEN_PDA;
}

} // namespace

void wxScrollingWizard::Init()
{
    wxWizard::Init();
    SetDialog(this);
}

bool wxScrollingWizard::Create(wxWindow* parent, int id, const wxString& title,
                               const wxBitmap& bitmap, const wxPoint& pos, long style)
{
    return wxWizard::Create(parent, id, title, bitmap, pos, style);
}

bool wxScrollingWizard::RunWizard(wxWizardPage* firstPage)
{
    if (!firstPage)
        return false;
    return wxWizard::RunWizard(firstPage);
}

void wxScrollingWizard::SetPageSize(const wxSize& size)
{
    if (!m_started)
        wxWizard::SetPageSize(size);
}

void wxScrollingWizard::FitToPage(const wxWizardPage* firstPage)
{
    if (!m_started)
        wxWizard::FitToPage(firstPage);
}

void wxScrollingWizard::SetBorder(int border)
{
    if (!m_started)
        wxWizard::SetBorder(border);
}

void wxScrollingWizard::DoCreateControls()
{
    if (WasCreated())
        return;
    // The pages, made later as children, inherit the variant's font too.
    pnApplyWindowVariant(this);
    const bool small = OnSmallScreen();
    auto* windowSizer = new wxBoxSizer(wxVERTICAL);
    auto* mainColumn = new wxBoxSizer(wxVERTICAL);
    windowSizer->Add(mainColumn, 1, small ? wxEXPAND : wxEXPAND | wxALL, 5);
    AddBitmapRow(mainColumn);
    if (!small)
        AddStaticLine(mainColumn);
    AddButtonRow(mainColumn);
    SetSizer(windowSizer);
}

void wxScrollingWizard::AddButtonRow(wxBoxSizer* mainColumn)
{
    const long buttonStyle = OnSmallScreen() ? wxBU_EXACTFIT : 0;
    const bool withHelp = (GetExtraStyle() & wxWIZARD_EX_HELPBUTTON) != 0;

    auto* buttonRow = new wxBoxSizer(wxHORIZONTAL);
    // With Help the row spans the wizard, Help on the left and the others on the
    // right; without it the row sits on the right. (Centring an expanded row would
    // mean nothing, and the toolkit refuses the combination.)
    mainColumn->Add(buttonRow, 0, withHelp ? int(wxEXPAND) : int(wxALIGN_RIGHT));

    m_nextLabel = _("&Next >");
    m_finishLabel = _("&Finish");
    // Created in keyboard order: Next is reached before Back.
    wxButton* help = nullptr;
    if (withHelp)
        help = new wxButton(this, wxID_HELP, _("&Help"), wxDefaultPosition, wxDefaultSize,
                            buttonStyle, wxDefaultValidator, wxASCII_STR(wxButtonNameStr));
    m_btnNext = new wxButton(this, wxID_FORWARD, m_nextLabel, wxDefaultPosition, wxDefaultSize, 0,
                             wxDefaultValidator, wxASCII_STR(wxButtonNameStr));
    auto* cancel = new wxButton(this, wxID_CANCEL, _("&Cancel"), wxDefaultPosition, wxDefaultSize,
                                buttonStyle, wxDefaultValidator, wxASCII_STR(wxButtonNameStr));
    m_btnPrev = new wxButton(this, wxID_BACKWARD, _("< &Back"), wxDefaultPosition, wxDefaultSize,
                             buttonStyle, wxDefaultValidator, wxASCII_STR(wxButtonNameStr));

    if (help) {
        buttonRow->Add(help, 0, wxALL, 5);
        buttonRow->Add(0, 0, 1, wxALIGN_CENTRE);
    }
    AddBackNextPair(buttonRow);
    buttonRow->Add(cancel, 0, wxALL, 5);
}

void wxScrollingWizard::DoWizardLayout()
{
    if (CanDoLayoutAdaptation()) {
        DoLayoutAdaptation();
    } else {
        // The page area is fixed from now on, yet a page may come to need more
        // room than it had (a long text shown in part gains a note under its
        // field): the page then scrolls rather than squeezing its fields, and
        // sideways too when a note made under a wide field leaves the page
        // wider than its area.  Each page keeps the size it had, and the
        // width of the scrollbar besides.
        const int scrollbar = wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, this);
        for (wxWindow* window : WrapPages()) {
            auto* scrolled = static_cast<wxScrolledWindow*>(window);
            const wxSize content = scrolled->GetSizer()->CalcMin();
            scrolled->SetMinSize(wxSize(content.x + std::max(scrollbar, 0), content.y));
            scrolled->SetScrollRate(10, 10);
        }
        GetSizer()->SetSizeHints(this);
    }
    if (m_posWizard == wxDefaultPosition)
        CentreOnScreen();
    SetLayoutAdaptationDone(true);
}

wxWindowList wxScrollingWizard::WrapPages()
{
    wxWindowList windows;
    wxWindowList pages;
    for (wxSizerItem* item : GetPageAreaSizer()->GetChildren()) {
        if (!item->IsWindow())
            continue;
        // Chains must end: no page leads back to itself through GetNext.
        for (wxWizardPage* page = wxDynamicCast(item->GetWindow(), wxWizardPage); page;
             page = page->GetNext()) {
            if (pages.Find(page) || !page->GetSizer())
                continue;
            pages.Append(page);
            windows.Append(pnDialogLayoutAdapter::WrapPage(page));
        }
    }
    return windows;
}

bool wxScrollingWizard::DoLayoutAdaptation()
{
    wxWindowList windows = WrapPages();
    wxStandardDialogLayoutAdapter::DoFitWithScrolling(this, windows);
    DoLayout();
    SetLayoutAdaptationDone(true);
    return true;
}

bool wxScrollingWizard::ResizeBitmap(wxBitmap& bmp)
{
    const int placement = GetBitmapPlacement();
    if (!placement)
        return false;
    if (!bmp.IsOk())
        return true;

    int height = GetPageAreaSizer()->GetSize().GetHeight();
    if (height <= 0)
        height = GetPageSize().GetHeight();
    const int width = wxMax(bmp.GetWidth(), GetMinimumBitmapWidth());
    if (width <= 0 || height <= 0)
        return true;

    if (m_statbmp) {
        const wxBitmap shown = m_statbmp->GetBitmap();
        if (shown.IsOk() && shown.GetHeight() == height)
            return true;
    }

    wxBitmap fitted(width, height);
    {
        wxMemoryDC dc(fitted);
        dc.SetBackground(wxBrush(GetBitmapBackgroundColour()));
        dc.Clear();
        if (placement & wxWIZARD_TILE) {
            TileBitmap(wxRect(0, 0, width, height), dc, bmp);
        } else {
            int x;
            if (placement & wxWIZARD_HALIGN_LEFT)
                x = 0;
            else if (placement & wxWIZARD_HALIGN_RIGHT)
                x = width - bmp.GetWidth();
            else
                x = (width - bmp.GetWidth()) / 2;
            int y;
            if (placement & wxWIZARD_VALIGN_TOP)
                y = 0;
            else if (placement & wxWIZARD_VALIGN_BOTTOM)
                y = height - bmp.GetHeight();
            else
                y = (height - bmp.GetHeight()) / 2;
            dc.DrawBitmap(bmp, x, y, true);
        }
    }
    bmp = fitted;
    return true;
}
