// The worst case of a template's notes, shared by the two roads that show
// them (the cover designer's Templates button and the new-project wizard's
// Choose Template): the template full of notes at the end of a long path,
// and what the box that shows its notes must be like.
#pragma once

#include "covertestutil.h"
#include "guitestutil.h"
#include "layoutchecks.h"
#include "testutil.h"

#include <gtest/gtest.h>
#include <wx/dialog.h>
#include <wx/display.h>
#include <wx/filefn.h>
#include <wx/msgdlg.h>

#include <string>
#include <vector>

namespace covertest {

// Writes TemplateFullOfNotes() as "full.dtempl" at the end of a path of over
// a thousand characters below the folder given; returns the template's path
// and its folder in folder, or "" when the folders could not be made.
inline wxString PlaceTemplateFullOfNotes(const wxString& below, wxString& folder)
{
    folder = below;
    for (int i = 0; i < 5; ++i) {
        folder += wxT("/") + wxString(200, wxT('d'));
        if (!wxMkdir(folder))
            return wxString();
    }
    const wxString path = folder + wxT("/full.dtempl");
    return testutil::WriteBytes(path, TemplateFullOfNotes()) ? path : wxString();
}

// The box showing the notes of the template at the path is whole on the
// screen, each of its windows in reach, and the notes few and short: the
// template named once (not whole), three of each kind and the count of the
// rest.  Ends the box.
inline void ExpectNotesSeenWhole(wxDialog* shown, const wxString& path)
{
    testutil::PumpUntilDrawn(shown);
    testutil::Pump();
    std::vector<wxWindow*> windows;
    for (wxWindow* child : shown->GetChildren())
        windows.push_back(child);
    EXPECT_EQ(std::vector<std::string>(), testutil::OutOfReach(windows));
    const wxRect screen = wxDisplay(0u).GetClientArea();
    EXPECT_TRUE(screen.Contains(shown->GetRect())) << "the box reaches beyond the screen";
    auto* box = dynamic_cast<wxMessageDialogBase*>(shown);
    if (!box) {
        ADD_FAILURE() << "not a message box";
    } else {
        const wxString message = box->GetMessage();
        EXPECT_EQ(12u, message.Freq(wxT('\n'))) << testutil::Utf8(message);
        EXPECT_EQ(wxNOT_FOUND, message.Find(path)) << "the path whole";
        for (const char* rest : {"Passed over 37 more records", "Passed over the values of 2 more records",
                                 "Took the values of 2 more records"}) {
            EXPECT_NE(wxNOT_FOUND, message.Find(wxString::FromUTF8(rest))) << rest;
        }
    }
    shown->EndModal(wxID_OK);
}

} // namespace covertest
