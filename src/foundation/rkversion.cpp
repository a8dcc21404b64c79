/*
 * Turns dotted version texts into three numbers and compares them part by part; the text overloads
 * parse both sides and pass the numbers to the integer overloads.
 */
#include "foundation/rkversion.h"

#include "foundation/pnnumbertext.h"

namespace {

long VersionPart(const wxString& part)
{
    if (part == wxT("x"))
        return 0;
    return pnAtoi(part);
}

} // namespace

void rkParseVersion(const wxString& version, long& major, long& minor, long& release)
{
    wxString rest;
    // Without a dot, BeforeFirst returns the whole text and empties the rest, so "7" gives 7, 0,
    // 0.
    const wxString majorText = version.BeforeFirst(wxT('.'), &rest);
    wxString releaseText;
    const wxString minorText = rest.BeforeFirst(wxT('.'), &releaseText);
    major = VersionPart(majorText);
    minor = VersionPart(minorText);
    release = VersionPart(releaseText);
}

bool rkVersionGt(int major1, int minor1, int release1, int major2, int minor2, int release2)
{
    // The first differing part decides, as a number and not as text: 1.10 is above 1.9, and 2.0.0
    // above 1.9.9.
    if (major1 != major2)
        return major1 > major2;
    if (minor1 != minor2)
        return minor1 > minor2;
    return release1 > release2;
}

bool rkVersionEq(int major1, int minor1, int release1, int major2, int minor2, int release2)
{
    return major1 == major2 && minor1 == minor2 && release1 == release2;
}

bool rkVersionGe(int major1, int minor1, int release1, int major2, int minor2, int release2)
{
    return rkVersionGt(major1, minor1, release1, major2, minor2, release2)
        || rkVersionEq(major1, minor1, release1, major2, minor2, release2);
}

namespace {

struct ParsedVersion {
    long major = 0, minor = 0, release = 0;
    explicit ParsedVersion(const wxString& text) { rkParseVersion(text, major, minor, release); }
};

} // namespace

bool rkVersionGt(const wxString& version1, const wxString& version2)
{
    ParsedVersion a(version1), b(version2);
    return rkVersionGt(a.major, a.minor, a.release, b.major, b.minor, b.release);
}

bool rkVersionEq(const wxString& version1, const wxString& version2)
{
    // An "x" is zero here, not a wildcard: "2.x.3" equals "2.0.3" but not "2.1.3".
    ParsedVersion a(version1), b(version2);
    return rkVersionEq(a.major, a.minor, a.release, b.major, b.minor, b.release);
}

bool rkVersionGe(const wxString& version1, const wxString& version2)
{
    ParsedVersion a(version1), b(version2);
    return rkVersionGe(a.major, a.minor, a.release, b.major, b.minor, b.release);
}

bool rkVersionAny(const wxString& version)
{
    // The comparisons above make no such exception: they parse an empty text as 0.0.0, so a caller
    // wanting "any version" has to ask here first.
    return version.empty() || version == wxT("<Any>");
}
