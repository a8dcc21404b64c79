// Filling a combo box with many items at once.
#include "widgets/pncomboboxitems.h"

#include <wx/arrstr.h>
#include <wx/combobox.h>

#ifdef __WXGTK3__

#include <gtk/gtk.h>

namespace {

// The combo box's pop-up made a list (true) or a menu again (false).
void ShowAsList(GtkWidget* widget, GtkStyleProvider* asList, bool list)
{
    GtkStyleContext* context = gtk_widget_get_style_context(widget);
    if (list)
        gtk_style_context_add_provider(context, asList, GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
    else
        gtk_style_context_remove_provider(context, asList);
    // The combo box looks at its style, and makes its pop-up anew, when its
    // style is updated.
    g_signal_emit_by_name(widget, "style-updated");
}

} // namespace

void pnSetComboBoxItems(wxComboBox* combo, const wxArrayString& items)
{
    GtkWidget* widget = combo->GetHandle();
    GtkCssProvider* asList = gtk_css_provider_new();
    gtk_css_provider_load_from_data(asList, "combobox { -GtkComboBox-appears-as-list: true; }", -1, nullptr);
    ShowAsList(widget, GTK_STYLE_PROVIDER(asList), true);
    combo->Clear();
    combo->Append(items);
    ShowAsList(widget, GTK_STYLE_PROVIDER(asList), false);
    g_object_unref(asList);
}

#else

// Other toolkits' combo boxes: the plain way.
void pnSetComboBoxItems(wxComboBox* combo, const wxArrayString& items)
{
    combo->Clear();
    combo->Append(items);
}

#endif
