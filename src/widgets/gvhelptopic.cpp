// The HTML page of one help topic.
#include "widgets/gvhelptopic.h"

#include "foundation/pntextutilities.h"
#include "widgets/pncolourfonttext.h"

#include <wx/intl.h>

// A text size of -1 is written as a relative HTML size, one step below the default.
gvHelpTopic::gvHelpTopic(const wxString& title, int flags) : m_title(title), m_flags(flags), m_textSize(-1) {}

gvHelpTopic& gvHelpTopic::TextSize(int size)
{
    m_textSize = size;
    return *this;
}

gvHelpTopic& gvHelpTopic::HelpLink(const wxString& topicName, const wxString& text)
{
    // Targets and titles are parallel arrays that GetHtml reads with one index, so every target
    // added needs its title added too.
    m_seeAlsoTargets.Add(wxT("help:") + topicName);
    m_seeAlsoTitles.Add(text.empty() ? wxString(_("More on")) + wxT(" ") + topicName : text);
    return *this;
}

gvHelpTopic& gvHelpTopic::HelpLink(int helpId, const wxString& text)
{
    m_seeAlsoTargets.Add(wxString::Format(wxT("helpid:%d"), helpId));
    // The title is copied now; a later change of m_title does not alter this link.
    m_seeAlsoTitles.Add(text.empty() ? wxString(_("More on")) + wxT(" ") + m_title : text);
    return *this;
}

wxString gvHelpTopic::GetHtml() const
{
    // pnColourToHexString writes no "#", so the literal supplies it; the colour here comes out as
    // FFFFE1.
    wxString html = wxT("<html><body bgcolor=\"#") + pnColourToHexString(wxColour(255, 255, 225))
        + wxT("\"><font size=");
    // A size of 0 becomes "+0", which leaves the default size. Negative sizes carry their own sign
    // and are relative too, while 3 is written as "3", an absolute size.
    html += m_textSize != 0 ? wxString::Format(wxT("%d"), m_textSize) : wxString(wxT("+0"));
    html += wxT(">\n");
    if (!m_title.empty()) {
        // The conversion changes its argument in place, so it gets a copy and m_title stays as
        // given.
        wxString title = m_title;
        pnConvertTextToHTML(title);
        if (m_flags & CloseLink) {
            html += wxT("<table border=0 cellpadding=0 cellspacing=0 width=100%><tr><td><b>") + title
                + wxT("</b></td><td align=right><a href=\"cancel\"><b>X</b></a></td></tr></table><p>\n");
        } else {
            html += wxT("<b>") + title + wxT("</b><p>");
        }
    }
    html += m_body;
    html += wxT("\n");
    if (!m_seeAlsoTargets.IsEmpty()) {
        html += wxT("<p><b>") + wxString(_("See also:")) + wxT("</b><p>");
        for (size_t i = 0; i < m_seeAlsoTargets.size(); ++i) {
            html += wxT("<a href=\"") + m_seeAlsoTargets[i] + wxT("\">") + m_seeAlsoTitles[i] + wxT("</a>\n");
            // The break goes between links only, not after the last one.
            if (i + 1 < m_seeAlsoTargets.size())
                html += wxT("<br>");
        }
    }
    html += wxT("</font></body></html>");
    return html;
}
