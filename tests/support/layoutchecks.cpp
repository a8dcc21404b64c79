// Checks of how a real window lays out what it shows.
#include "layoutchecks.h"

#include "testutil.h"

#include <wx/bookctrl.h>
#include <wx/button.h>
#include <wx/scrolwin.h>
#include <wx/settings.h>
#include <wx/stattext.h>
#include <wx/window.h>

#include <functional>

namespace testutil {

namespace {

// Measures live windows against what the toolkit says they need and returns one string per
// finding, so an empty vector means nothing was found. The checks that take a top window go
// through Walk, which visits a window before its children, depth first, and does nothing for a
// null one. The checks that take a list report a null entry as a finding instead of skipping it.
// Sizes and positions are read as they stand at the call, so the layout must have settled first.
void Walk(wxWindow* window, const std::function<void(wxWindow*)>& visit)
{
    if (!window)
        return;
    visit(window);
    for (wxWindow* child : window->GetChildren())
        Walk(child, visit);
}

std::string Describe(wxWindow* window)
{
    return Utf8(wxString(window->GetClassInfo()->GetClassName()) + wxT(" '") + window->GetLabel() + wxT("'"));
}

} // namespace

std::vector<std::string> WindowsBelowDesktopFont(wxWindow* top)
{
    const double desktop = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT).GetFractionalPointSize();
    std::vector<std::string> small;
    Walk(top, [&](wxWindow* window) {
        const double size = window->GetFont().GetFractionalPointSize();
        // The margin absorbs rounding in fractional point sizes: with a desktop font of 11, a font
        // of 10.995 passes and one of 10.5 is listed.
        if (size < desktop - 0.01)
            small.push_back(Describe(window) + " " + std::to_string(size));
    });
    return small;
}

std::vector<std::string> SquashedButtons(wxWindow* top)
{
    std::vector<std::string> squashed;
    Walk(top, [&](wxWindow* window) {
        // IsShownOnScreen also looks at the ancestors, so a button on a hidden page is passed
        // over.
        if (!wxDynamicCast(window, wxButton) || !window->IsShownOnScreen())
            return;
        const int height = window->GetSize().y;
        const int best = window->GetBestSize().y;
        if (height < best)
            squashed.push_back(Describe(window) + " " + std::to_string(height) + "/" + std::to_string(best));
    });
    return squashed;
}

std::vector<std::string> ClippedLabels(wxWindow* top)
{
    std::vector<std::string> clipped;
    Walk(top, [&](wxWindow* window) {
        auto* label = wxDynamicCast(window, wxStaticText);
        // The width check below measures the text as a single line, so labels holding a line break
        // are left out. GetLabelText drops the mnemonic marks, which take no width on screen.
        if (!label || label->GetLabelText().empty() || label->GetLabelText().Contains(wxT("\n")))
            return;
        const int width = label->GetSize().x;
        const int text = label->GetTextExtent(label->GetLabelText()).x;
        if (width < text)
            clipped.push_back("'" + Utf8(label->GetLabelText()) + "' " + std::to_string(width) + "/" +
                              std::to_string(text));
    });
    return clipped;
}

std::vector<std::string> OutOfReach(const std::vector<wxWindow*>& windows)
{
    std::vector<std::string> out;
    for (wxWindow* window : windows) {
        if (!window) {
            out.push_back("a window that is not there");
            continue;
        }
        const auto report = [&](const std::string& why) { out.push_back(Describe(window) + " " + why); };
        if (!window->IsShownOnScreen()) {
            report("hidden");
            continue;
        }
        const wxSize size = window->GetSize();
        wxSize need = window->GetMinSize();
        const wxSize best = window->GetBestSize();
        // Each axis falls back by itself: a minimum of 200 by -1 with a best size of 120 by 30
        // asks for 200 by 30.
        if (need.x <= 0)
            need.x = best.x;
        if (need.y <= 0)
            need.y = best.y;
        if (size.x < need.x || size.y < need.y)
            report(std::to_string(size.x) + "x" + std::to_string(size.y) + " of " + std::to_string(need.x) + "x" +
                   std::to_string(need.y));
        // Up to the window's frame, each window lies within its parent's
        // client area or, in a scrolled window, within what it scrolls over.
        // A book control lays out its shown page itself.
        for (wxWindow* child = window; !child->IsTopLevel() && child->GetParent(); child = child->GetParent()) {
            wxWindow* parent = child->GetParent();
            // The loop still steps up from here, so the book control itself is next checked
            // against its own parent.
            if (wxDynamicCast(parent, wxBookCtrlBase))
                continue;
            wxRect rect(child->GetPosition(), child->GetSize());
            wxSize area = parent->GetClientSize();
            if (auto* scrolled = dynamic_cast<wxScrollHelper*>(parent)) {
                // A child's position moves with the scrolling: scrolled down by 100 pixels, a
                // child at y -40 really lies at 60 in the virtual area.
                rect.SetPosition(scrolled->CalcUnscrolledPosition(rect.GetPosition()));
                area = parent->GetVirtualSize();
            }
            // GetRight and GetBottom name the last pixel inside the rectangle, so a child at x 0
            // and 100 wide ends at 99 and just fits an area of 100.
            if (rect.x < 0 || rect.y < 0 || rect.GetRight() >= area.x || rect.GetBottom() >= area.y) {
                report("beyond " + Describe(parent));
                // One ancestor that cuts the window off is enough; going on would repeat the
                // finding further up.
                break;
            }
        }
    }
    return out;
}

std::vector<std::string> LabelsOffTheirFields(const std::vector<wxWindow*>& fields)
{
    std::vector<std::string> off;
    for (wxWindow* field : fields) {
        // A null field gives a null label, so both cases end in the "no label" report below.
        wxWindow* label = field ? field->GetPrevSibling() : nullptr;
        while (label && !wxDynamicCast(label, wxStaticText))
            label = label->GetPrevSibling();
        if (!label) {
            off.push_back((field ? Describe(field) : std::string("a window that is not there")) + " no label");
            continue;
        }
        const wxRect l = label->GetScreenRect();
        const wxRect f = field->GetScreenRect();
        // Positive when the label sits too low. A label at y 10, 17 high, has its centre at 18; a
        // field at y 5, 28 high, has it at 19; the result of -1 is tolerated.
        const int by = (l.y + l.height / 2) - (f.y + f.height / 2);
        // Halves round either way.
        if (by < -1 || by > 1)
            off.push_back("'" + Utf8(wxStaticText::GetLabelText(label->GetLabel())) + "' off by " + std::to_string(by));
    }
    return off;
}

} // namespace testutil
