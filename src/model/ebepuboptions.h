// Generation options of a project.
#pragma once

#include <wx/object.h>
#include <wx/string.h>

class ebEpubOptions : public wxObject {
public:
    ebEpubOptions();
    ebEpubOptions(const ebEpubOptions& other) = default;
    ebEpubOptions& operator=(const ebEpubOptions& other) = default;
    virtual ~ebEpubOptions();

    void Init();
    // Every field, as assignment does.
    void Copy(const ebEpubOptions& other) { *this = other; }

    bool m_generateEpub;            // true
    bool m_generateMobipocket;      // false
    bool m_generateTitlePage;       // false
    bool m_generateContentsPage;    // true
    bool m_generateGuide;           // true
    bool m_generateCoverPage;       // true
    bool m_generateStyleSheet;      // false
    bool m_expandCoverImage;        // true
    bool m_allowHtmlInText;         // false
    bool m_titleFromFirstLine;      // true
    wxString m_importEncoding;      // "UTF-8"
    int m_firstLineIndent;          // millimetres, 10
    int m_paragraphSpacing;         // points, 10
    int m_compressionLevel;         // -1: the compressor's default; not stored in the project
};
