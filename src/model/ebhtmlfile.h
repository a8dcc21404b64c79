// One content file of the book (location, guide type, contents title, level).
// Also declares ebHtmlFileArray.
#pragma once

#include "foundation/pnowningarray.h"

#include <wx/object.h>
#include <wx/string.h>

class ebFileLocations;

class ebHtmlFile : public wxObject {
public:
    // Empty strings, then Init().
    ebHtmlFile();
    explicit ebHtmlFile(const wxString& location);
    // Empty strings, then Copy().
    ebHtmlFile(const ebHtmlFile& other);
    ebHtmlFile& operator=(const ebHtmlFile& other);
    virtual ~ebHtmlFile();

    // Guide type "<none>", shown in the contents, level 1; location and title stay.
    void Init();
    void Copy(const ebHtmlFile& other);

    // By the location's extension, ignoring case: html, htm, xml, xhtml / txt.
    bool IsHtmlFile() const;
    bool IsTextFile() const;

    // The location joined to the project folder unless absolute.
    wxString GetAbsoluteFile(const ebFileLocations& locations) const;
    // Relative to the project folder; a file outside it by its bare name (also
    // one whose relative location climbs out of it with "..").
    wxString GetRelativeFile(const ebFileLocations& locations) const;
    // The page that stands for the file in the book: the location itself for
    // an HTML file, else the location with ".html" in place of its extension.
    wxString GetAbsoluteHtmlFile(const ebFileLocations& locations) const;
    wxString GetRelativeHtmlFile(const ebFileLocations& locations) const;

    wxString m_location;    // normally relative to the project folder
    wxString m_guideType;   // "<none>" or an OPF guide reference type
    wxString m_tocTitle;
    bool m_showInToc;
    int m_level;            // 1 = top level
};

typedef pnOwningArray<ebHtmlFile> ebHtmlFileArray;
