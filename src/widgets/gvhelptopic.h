// The HTML page of one help topic: a title (optionally with a close link), a
// body, and a list of see-also links.
#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

class gvHelpTopic {
public:
    // Flag bit 0 asks for a close link (target "cancel") beside the title.
    enum { CloseLink = 1 };

    gvHelpTopic(const wxString& title, int flags = 0);

    // HTML font size: "+0" is written for 0.  Returns the topic for chaining.
    gvHelpTopic& TextSize(int size);
    // Adds the link "help:<topicName>"; an empty text becomes "More on <topicName>".
    gvHelpTopic& HelpLink(const wxString& topicName, const wxString& text);
    // Adds the link "helpid:<id>"; an empty text becomes "More on <this title>".
    gvHelpTopic& HelpLink(int helpId, const wxString& text);

    wxString GetHtml() const;

    wxString m_name;
    wxString m_title;
    // HTML, copied into the page unescaped.
    wxString m_body;
    wxArrayString m_seeAlsoTitles;
    wxArrayString m_seeAlsoTargets;
    int m_flags;
    int m_textSize;
};
