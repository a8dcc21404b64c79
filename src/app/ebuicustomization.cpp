/*
 * Passes help requests on to the application object and reads the tool tip setting afresh at each
 * call.
 */
#include "app/ebuicustomization.h"

#include "app/ebapp.h"

bool ebUICustomization::ShowHelp(int topic, wxWindow* parent)
{
    wxGetApp().ShowHelp(topic, parent);
    return true;
}

bool ebUICustomization::UseToolTips() const
{
    return wxGetApp().m_settings.m_showToolTips;
}
