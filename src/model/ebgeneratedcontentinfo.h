// File names and titles of the pages the compiler generates.
#pragma once

#include <wx/object.h>
#include <wx/string.h>

class ebGeneratedContentInfo : public wxObject {
public:
    ebGeneratedContentInfo();
    ebGeneratedContentInfo(const ebGeneratedContentInfo& other);
    ebGeneratedContentInfo& operator=(const ebGeneratedContentInfo& other);
    virtual ~ebGeneratedContentInfo();

    void Init();
    void Copy(const ebGeneratedContentInfo& other);

    wxString m_contentsPageFile;   // "TableOfContents.html"
    wxString m_contentsPageTitle;  // "Table of Contents"
    wxString m_coverPageFile;      // "CoverPage.html"
    wxString m_coverPageTitle;     // "Cover Page"
    wxString m_titlePageFile;      // "TitlePage.html"
    wxString m_titlePageTitle;     // empty
};
