// Folders and stored paths that follow portable mode, with the portable-mode
// state given explicitly.
#include "foundation/gvportablefolders.h"
#include "foundation/pnscopedinstall.h"
#include "foundation/quenlarkfileutilities.h"

#include <gtest/gtest.h>

// Checks each function first with an explicit state and then through the installed query, so that
// both routes are seen to agree.
TEST(PortableFolders, UserDataAndDocumentsFollowTheGivenState)
{
    // A default-constructed state is outside portable mode, so both calls must match the plain pn
    // functions.
    gvPortableState state;
    EXPECT_EQ(pnGetUserAppDataDirectory(), gvGetUserAppDataDirectory(state, wxT("Quenlark Pimbrel")));
    EXPECT_EQ(pnGetDocumentDirectory(), gvGetDocumentDirectory(state));

    // User data is the folder holding the settings file, and documents go into "Documents" on the
    // data drive.
    state.m_dataDriveInUse = true;
    state.m_settingsFile = wxT("/media/Stick/Pimbrel/settings.cnf");
    state.m_dataDrive = wxT("/media/Stick/");
    state.m_appDir = wxT("/opt/pimbrel");
    EXPECT_EQ(wxT("/media/Stick/Pimbrel"), gvGetUserAppDataDirectory(state));
    EXPECT_EQ(wxT("/media/Stick/Documents"), gvGetDocumentDirectory(state));
    // With no data drive named, the application's folder takes its place as the base for
    // documents.
    state.m_dataDrive.clear();
    EXPECT_EQ(wxT("/opt/pimbrel/Documents"), gvGetDocumentDirectory(state));
    // The path is rewritten in place. Both base folders are empty, so it falls back to the
    // portable documents folder.
    wxString path = wxT("Books/a.ebkproj");
    EXPECT_TRUE(gvMakeFilenameAbsolute(path, wxString(), wxString(), state));
    EXPECT_EQ(wxT("/opt/pimbrel/Documents/Books/a.ebkproj"), path);

    // Without a query installed the run is outside portable mode.
    EXPECT_EQ(pnGetDocumentDirectory(), gvGetDocumentDirectory());
    {
        // The query returns the state as it stands at the time of the call, and it lasts only for
        // this block. The check after the block shows that the folder reverts.
        pnScopedInstall<gvPortableStateQuery> query(gvSetPortableStateQuery, [&state] { return state; });
        EXPECT_EQ(wxT("/opt/pimbrel/Documents"), gvGetDocumentDirectory());
    }
    EXPECT_EQ(pnGetDocumentDirectory(), gvGetDocumentDirectory());
}

TEST(PortableFolders, PathsRelativeToTheDataDrive)
{
    struct Row {
        const wxChar* path;
        const wxChar* root;
        const wxChar* expected;
    };
    // The root matches without regard to case, with or without a final slash, but only up to a
    // separator: "/Volumes/Ext" is no root of "/Volumes/Ext 2/a.txt". A root of "/" and a path
    // outside the root leave the path whole.
    const Row rows[] = {
        {wxT("/Volumes/Ext/Work/a.txt"), wxT("/volumes/ext"), wxT("Work/a.txt")},
        {wxT("/Volumes/Ext/Work/a.txt"), wxT("/Volumes/Ext/"), wxT("Work/a.txt")},
        {wxT("/Volumes/Ext/Work/a.txt"), wxT("/"), wxT("/Volumes/Ext/Work/a.txt")},
        {wxT("/Volumes/Ext"), wxT("/Volumes/Ext"), wxT("")},
        {wxT("/Volumes/Ext 2/a.txt"), wxT("/Volumes/Ext"), wxT("/Volumes/Ext 2/a.txt")},
        {wxT("/Volumes/Ext\\Work\\a.txt"), wxT("/Volumes/Ext"), wxT("Work\\a.txt")},
        {wxT("Work/a.txt"), wxT("/Volumes/Ext"), wxT("Work/a.txt")},
        {wxT(""), wxT("/Volumes/Ext"), wxT("")},
    };
    for (const Row& row : rows)
        EXPECT_EQ(wxString(row.expected), gvMakeFilenameRelative(row.path, row.root)) << row.path;

    const gvPortableState notPortable;
    struct AbsRow {
        const wxChar* path;
        const wxChar* first;
        const wxChar* second;
        // A wxString rather than a pointer, because one row builds its expected path at run time.
        wxString expected;
    };
    // The first base is used if it isn't empty, then the second, then the documents folder.
    // Backslashes become slashes even in a path that is already absolute, and an empty path stays
    // empty.
    const AbsRow absRows[] = {
        {wxT("Work\\a.txt"), wxT("/Volumes/Ext"), wxT("/Old"), wxT("/Volumes/Ext/Work/a.txt")},
        {wxT("Work/a.txt"), wxT(""), wxT("/Old/"), wxT("/Old/Work/a.txt")},
        {wxT("Work/a.txt"), wxT(""), wxT(""), pnGetDocumentDirectory() + wxT("/Work/a.txt")},
        {wxT("/abs\\x.txt"), wxT("/Volumes/Ext"), wxT(""), wxT("/abs/x.txt")},
        {wxT(""), wxT("/Volumes/Ext"), wxT(""), wxT("")},
    };
    for (const AbsRow& row : absRows) {
        wxString path = row.path;
        EXPECT_TRUE(gvMakeFilenameAbsolute(path, row.first, row.second, notPortable));
        EXPECT_EQ(row.expected, path) << row.path;
    }
}

TEST(PortableFolders, FindCommandForUnknownExtensionGivesTheDefault)
{
    wxString command;
    // Falling back to the given default still counts as success.
    EXPECT_TRUE(gvFindCommandForExt(wxT("no-such-extension-xyz"), command, wxT("fallback")));
    EXPECT_EQ(wxT("fallback"), command);
}
