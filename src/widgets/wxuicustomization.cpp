// The interface customisation hook and the one installed for the run.
#include "widgets/wxuicustomization.h"

namespace {

// Holds the one hook that Get returns and ShowHelpTopic calls. As it is not owned, whoever
// installed it must Set another or null before deleting it.
wxUICustomization* g_customization = nullptr;

} // namespace

bool wxUICustomization::ShowHelp(int, wxWindow*)
{
    return false;
}

bool wxUICustomization::UseToolTips() const
{
    return true;
}

wxUICustomization* wxUICustomization::Get()
{
    return g_customization;
}

wxUICustomization* wxUICustomization::Set(wxUICustomization* customization)
{
    wxUICustomization* previous = g_customization;
    g_customization = customization;
    return previous;
}

bool wxUICustomization::ShowHelpTopic(int topic, wxWindow* parent)
{
    return g_customization ? g_customization->ShowHelp(topic, parent) : false;
}
