// Rich-text XML as plain text, and text writing with a retry question.
#include "widgets/pntypedtextfilegui.h"

#include "foundation/pntextutilities.h"
#include "foundation/wxxmlparser.h"

#include <wx/app.h>
#include <wx/intl.h>
#include <wx/msgdlg.h>
#include <wx/richtext/richtextbuffer.h>
#include <wx/richtext/richtextxml.h>
#include <wx/sstream.h>

wxString pnRichTextXMLToPlainText(const wxString& text)
{
    if (!pnIsRichTextXML(text))
        return text;
    // XML that would exhaust the stack in the toolkit's loader (nesting too
    // deep for its recursive tree, a chain of entities too long for expat),
    // or hold it up or fill the memory (an encoding named by megabytes, for
    // which it would set up a converter; a long default value that expat
    // gives to thousands of elements; entities expanding an attribute
    // value to hundreds of megabytes), counts as XML that cannot be loaded.
    const wxScopedCharBuffer bytes = text.utf8_str();
    if (!wxXMLParser::CheckLimits(bytes.data(), bytes.length()))
        return wxString();
    wxStringInputStream stream(text);
    wxRichTextBuffer buffer;
    wxRichTextXMLHandler handler(wxT("XML"), wxT("xml"));
    if (!handler.LoadFile(&buffer, stream))
        return wxString();
    return buffer.GetTextForRange(buffer.GetOwnRange());
}

bool pnWriteText(const wxString& path, const wxString& text, wxWindow* parent,
                 const wxString& encoding, pnTextFileType type, int flags)
{
    while (!pnWriteText1(path, text, encoding, type, flags)) {
        wxWindow* owner = parent ? parent : (wxTheApp ? wxTheApp->GetTopWindow() : nullptr);
        const int answer = wxMessageBox(wxString::Format(_("Could not save %s.\nTry again?"), pnPathExcerpt(path)),
                                        _("File Save Problem"), wxYES_NO | wxICON_QUESTION, owner);
        if (answer != wxYES)
            return false;
    }
    return true;
}
