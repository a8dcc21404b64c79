/*
 * Walks a window tree depth first, gathers the one-line fields that accept typing, and fails the
 * running test for each that pnIsEntryGuarded does not confirm. One predicate decides what counts
 * as an entry, so the list handed to callers and the check itself agree. Failures are non-fatal,
 * so one run reports every unguarded field.
 */
#include "entrychecks.h"

#include "widgets/pnentryguard.h"

#include <gtest/gtest.h>
#include <wx/combo.h>
#include <wx/combobox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace testutil {

namespace {

bool IsEditableEntry(wxWindow* window)
{
    if (auto* text = wxDynamicCast(window, wxTextCtrl)) {
        // A combo control's own text control: the combo control stands for it.
        if (auto* combo = wxDynamicCast(text->GetParent(), wxComboCtrl); combo && combo->GetTextCtrl() == text)
            return false;
        // Left out only when both hold: made with wxTE_READONLY and not editable now. A field made
        // read-only but since opened for editing still counts.
        return !text->IsMultiLine() && (text->IsEditable() || !text->HasFlag(wxTE_READONLY));
    }
    if (wxDynamicCast(window, wxComboBox))
        return !window->HasFlag(wxCB_READONLY);
    if (auto* combo = wxDynamicCast(window, wxComboCtrl))
        return combo->GetTextCtrl() && !combo->HasFlag(wxCB_READONLY);
    return false;
}

void Collect(wxWindow* window, std::vector<wxWindow*>& entries)
{
    if (IsEditableEntry(window))
        entries.push_back(window);
    // Goes below an entry too, so a combo control's inner text control is visited and turned down
    // there.
    for (wxWindow* child : window->GetChildren())
        Collect(child, entries);
}

// The entry as a person finds it: its kind, id and label (the nearest static
// text made before it in the same window).
std::string Describe(wxWindow* entry)
{
    std::string text = wxString(entry->GetClassInfo()->GetClassName()).utf8_str().data();
    text += " " + std::to_string(entry->GetId());
    wxString label;
    if (wxWindow* parent = entry->GetParent()) {
        for (wxWindow* sibling : parent->GetChildren()) {
            if (sibling == entry)
                break;
            // Each static text replaces the one before: with children "Name", field, "Size",
            // entry, the label is "Size".
            if (auto* staticText = wxDynamicCast(sibling, wxStaticText))
                label = staticText->GetLabelText();
        }
    }
    if (!label.empty())
        text += " \"" + std::string(label.utf8_str().data()) + "\"";
    return text;
}

} // namespace

std::vector<wxWindow*> EditableEntries(wxWindow* top)
{
    std::vector<wxWindow*> entries;
    // A null top gives an empty list, which fails ExpectEntriesGuarded unless EntriesMayBeNone is
    // passed.
    if (top)
        Collect(top, entries);
    return entries;
}

size_t ExpectEntriesGuarded(wxWindow* top, const std::string& where, EntriesExpected expected)
{
    const std::vector<wxWindow*> entries = EditableEntries(top);
    if (expected == EntriesMustBeThere) {
        EXPECT_FALSE(entries.empty()) << where << ": no one-line entry found";
    }
    for (wxWindow* entry : entries)
        EXPECT_TRUE(pnIsEntryGuarded(entry)) << where << ": " << Describe(entry) << " cuts what is pasted into it";
    return entries.size();
}

} // namespace testutil
