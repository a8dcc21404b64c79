// The standalone preferences host and the helpers the pages share.
#include "preferences/ebpreferenceshost.h"

#include "foundation/wxeditorcommandmanager.h"
#include "foundation/wxstringtable.h"
#include "preferences/ebsettings.h"
#include "widgets/pnwindowvariant.h"

#include <wx/font.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/window.h>

ebStandalonePreferencesHost::ebStandalonePreferencesHost()
{
    m_languageNames.Add(wxT("English (U.K.)"));
}

// Defined here, where the held types are complete. The header only declares them, and unique_ptr
// needs the full type to delete its object.
ebStandalonePreferencesHost::~ebStandalonePreferencesHost() = default;

ebSettings& ebStandalonePreferencesHost::GetSettings()
{
    // Later calls return the same object, so pages may bind validators to its members. Replacing
    // it while a page is open would leave them pointing at freed memory.
    if (!m_settings)
        m_settings.reset(new ebSettings);
    return *m_settings;
}

wxEditorCommandManager& ebStandalonePreferencesHost::GetCommandManager()
{
    if (!m_commands)
        m_commands.reset(new wxEditorCommandManager);
    return *m_commands;
}

wxStringTable& ebStandalonePreferencesHost::GetStringTable()
{
    if (!m_strings)
        m_strings.reset(new wxStringTable);
    return *m_strings;
}

void ebSetHelpAndToolTip(wxWindow* window, const wxString& text, bool showToolTips)
{
    if (!window)
        return;
    // The help text is set even when tool tips are off, so context help still works then.
    window->SetHelpText(text);
    if (showToolTips)
        window->SetToolTip(text);
}

wxFont ebHeadingFont()
{
    wxFont font = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
    font.SetWeight(wxFONTWEIGHT_BOLD);
    return font;
}

// The page must already exist as a window and takes ownership of the sizers; the returned column
// is only borrowed for adding controls. The column's margin and the heading's own margin add up,
// so the heading starts 5 + 5 = 10 pixels from the page's edge.
wxBoxSizer* ebCreateSettingsPageColumn(wxWindow* page, const wxString& heading, const wxString& introduction)
{
    pnApplyWindowVariant(page);
    auto* outer = new wxBoxSizer(wxVERTICAL);
    page->SetSizer(outer);
    auto* column = new wxBoxSizer(wxVERTICAL);
    outer->Add(column, 1, wxEXPAND | wxALL, 5);

    auto* title = new wxStaticText(page, wxID_STATIC, heading);
    title->SetFont(ebHeadingFont());
    column->Add(title, 0, wxALL, 5);
    auto* intro = new wxStaticText(page, wxID_STATIC, introduction);
    // Without wrapping, the introduction's lines would set the page's minimum width at their full
    // length.
    intro->Wrap(400);
    column->Add(intro, 0, wxALL, 5);
    return column;
}
