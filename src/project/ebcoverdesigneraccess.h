// Where the project's dialogs open the cover designer and the browser of
// design templates.
#pragma once

#include <wx/string.h>

class cdCoverDesign;
class cdDesignerServices;
class cdKeywordProvider;
class wxWindow;

// Edits the design in the cover designer over parent, which works with the
// services, renders with the provider (not owned) and starts its template
// browser in templateFolder.  True when the user accepted: design then holds
// the edited design and templateFolder the folder the designer ended in.
// False leaves both.
bool ebEditCoverDesign(cdDesignerServices& services, wxWindow* parent, cdCoverDesign& design,
                       cdKeywordProvider* provider, wxString& templateFolder);

// Lets the user take a design template from the services' browser over
// parent, which starts in folder and renders its previews with the provider.
// True when the user accepted: selection is the full path of the chosen
// template (empty when none was selected) and folder the last folder shown.
// False leaves both.
bool ebChooseCoverTemplate(cdDesignerServices& services, wxWindow* parent, cdKeywordProvider* provider,
                           wxString& folder, wxString& selection);
