/*
 * Answers the toolkit's requests for art by looking the id up in a fixed table and loading the
 * picture of that name from the program's own set; the general help id is answered only for
 * particular clients. For a request that neither method covers, the null bitmap or null bundle
 * goes back, and that makes wxArtProvider ask the next provider.
 */
#include "app/ebartprovider.h"

#include "app/ebpictures.h"

wxBitmap ebArtProvider::CreateBitmap(const wxArtID& id, const wxArtClient& client, const wxSize&)
{
    static const struct {
        const char* id;
        const wxChar* picture;
    } kPictures[] = {
        {"wxART_HELP_SIDE_PANEL", wxT("helpsidepanel")}, {"wxART_HELP_SETTINGS", wxT("spanner_small")},
        {"wxART_HELP_BOOK", wxT("helpbook")},             {"wxART_HELP_FOLDER", wxT("helpbook")},
        {"wxART_HELP_PAGE", wxT("helppage")},             {"wxART_PRINT", wxT("print16x16")},
        {"wxART_FILE_OPEN", wxT("open16x16")},            {"wxART_GO_BACK", wxT("helpback")},
        {"wxART_GO_FORWARD", wxT("helpforward")},         {"wxART_GO_UP", wxT("helpup")},
        {"wxART_GO_DOWN", wxT("helpdown")},               {"wxART_GO_TO_PARENT", wxT("helpuplevel")},
    };
    for (const auto& row : kPictures) {
        if (id == row.id)
            return ebGetPicture(row.picture);
    }
    // The ids in the table match whatever the client is, but this one is also requested outside
    // the help browser, so the client has to agree too.
    if (id == wxART_HELP && client == wxART_HELP_BROWSER)
        return ebGetPicture(wxT("pimbrel32x32"));
    return wxNullBitmap;
}

wxIconBundle ebArtProvider::CreateIconBundle(const wxArtID& id, const wxArtClient& client)
{
    if (id == wxART_HELP && (client == wxART_HELP_BROWSER || client == wxART_FRAME_ICON))
        return wxIconBundle(ebGetAppIcon());
    return wxNullIconBundle;
}
