// The program's art provider: the help window's pictures and, for the help
// browser, the application icon.  Every other request falls through to the
// toolkit's providers.
#pragma once

#include <wx/artprov.h>

class ebArtProvider : public wxArtProvider {
protected:
    // The art id is compared exactly; the requested size is ignored.
    wxBitmap CreateBitmap(const wxArtID& id, const wxArtClient& client, const wxSize& size) override;
    // The help window takes its title-bar icons as a bundle, asked for in the
    // frame-icon client: the application icon, as for the help browser's
    // single picture.
    wxIconBundle CreateIconBundle(const wxArtID& id, const wxArtClient& client) override;
};
