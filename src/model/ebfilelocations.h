// The project's paths and its ordered content files.
#pragma once

#include "model/ebhtmlfile.h"

class ebFileLocations : public wxObject {
public:
    ebFileLocations();
    ebFileLocations(const ebFileLocations& other);
    ebFileLocations& operator=(const ebFileLocations& other);
    virtual ~ebFileLocations();

    // Copies the five paths, and the content files unless skipFiles is set.
    void Copy(const ebFileLocations& other, bool skipFiles = false);

    // Absolute or empty paths unchanged; others joined to the project folder.
    wxString GetAbsoluteLocation(const wxString& path) const;
    // Index of the first content file whose relative page path is the name
    // (backslashes taken as "/", case-sensitive), or -1.
    int FindHtmlFileByFilename(const wxString& name) const;

    wxString m_projectFolder;
    wxString m_workingFolder;    // relative to the project folder or absolute
    wxString m_destinationFile;  // the EPUB to create
    wxString m_styleSheetFile;   // may be empty
    wxString m_coverImageFile;   // may be empty
    ebHtmlFileArray m_htmlFiles; // reading order
};
