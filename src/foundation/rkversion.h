// Application version texts ("1.05", "2.x.3", "<Any>") and their comparison.
#pragma once

#include <wx/string.h>

// Splits a version text into major, minor and release.  The release part is
// everything after the second dot (so "1.2.3.4" gives 1, 2, 3); a part that is
// "x" or has no leading digits counts as 0, as do missing parts.
void rkParseVersion(const wxString& version, long& major, long& minor, long& release);

bool rkVersionGt(int major1, int minor1, int release1, int major2, int minor2, int release2);
bool rkVersionEq(int major1, int minor1, int release1, int major2, int minor2, int release2);
bool rkVersionGe(int major1, int minor1, int release1, int major2, int minor2, int release2);

// The same tests on two version texts, each parsed with rkParseVersion.
bool rkVersionGt(const wxString& version1, const wxString& version2);
bool rkVersionEq(const wxString& version1, const wxString& version2);
bool rkVersionGe(const wxString& version1, const wxString& version2);

// True for the texts that stand for any version: "" and "<Any>" (exact case).
bool rkVersionAny(const wxString& version);
