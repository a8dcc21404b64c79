// The recent-file list read back from the configuration, its entries moved
// from the previous data drive to the current one.
#include "widgets/quenlarkfilehistory.h"
#include "testutil.h"

#include <gtest/gtest.h>
#include <wx/fileconf.h>
#include <wx/filefn.h>
#include <wx/filehistory.h>
#include <wx/sstream.h>

#include <vector>

// Builds two temporary drives and, for each row, an in-memory configuration with the paths stored
// as file1, file2 and so on under /FileHistory. The load function fills a wxFileHistory from it,
// and the test compares both the resulting list, in stored order, and what the configuration holds
// under file2 afterwards.
TEST(FileHistory, EntriesMoveToTheCurrentDrive)
{
    testutil::TempDir oldDrive, newDrive;
    for (const testutil::TempDir* drive : {&oldDrive, &newDrive})
        wxMkdir(drive->File(wxT("books")));
    // The outcome of a row depends on which files exist: here is only on the old drive, moved and
    // third only on the new one, and gone on neither.
    testutil::WriteBytes(oldDrive.File(wxT("books/here.ebkproj")), "x");
    testutil::WriteBytes(newDrive.File(wxT("books/moved.ebkproj")), "x");
    testutil::WriteBytes(newDrive.File(wxT("books/third.ebkproj")), "x");

    struct Row {
        const char* name;
        std::vector<wxString> entries;
        std::vector<wxString> history;
        wxString file2After;
    };
    const wxString here = oldDrive.File(wxT("books/here.ebkproj"));
    const wxString gone = oldDrive.File(wxT("books/gone.ebkproj"));
    const wxString moved = oldDrive.File(wxT("books/moved.ebkproj"));
    const wxString movedNow = newDrive.File(wxT("books/moved.ebkproj"));
    const wxString third = oldDrive.File(wxT("books/third.ebkproj"));
    const wxString thirdNow = newDrive.File(wxT("books/third.ebkproj"));
    // A moved entry is rewritten in the configuration too, so file2 reads movedNow. A missing one
    // leaves the list, yet file2 still reads gone.
    const Row rows[] = {
        {"existing, moved, moved", {here, moved, third}, {here, movedNow, thirdNow}, movedNow},
        {"missing entry dropped", {here, gone, third}, {here, thirdNow}, gone},
        {"empty entry ends the list", {here, wxT(""), third}, {here}, wxT("")},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        wxStringInputStream empty(wxString{});
        wxFileConfig config(empty);
        config.SetPath(wxT("/FileHistory"));
        for (size_t i = 0; i < row.entries.size(); ++i)
            config.Write(wxString::Format(wxT("file%d"), int(i + 1)), row.entries[i]);
        wxFileHistory history(9);
        // The old path goes in upper-cased while the entries keep their case, so the drive match
        // has to ignore case.
        pnFileHistoryLoadWithVolumeSubstitution(history, config, newDrive.Path(),
                                                oldDrive.Path().Upper());
        std::vector<wxString> loaded;
        for (size_t i = 0; i < history.GetCount(); ++i)
            loaded.push_back(history.GetHistoryFile(i));
        EXPECT_EQ(row.history, loaded);
        EXPECT_EQ(row.file2After, config.Read(wxT("file2"), wxString()));
    }
}
