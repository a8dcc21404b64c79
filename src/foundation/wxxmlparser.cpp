#include "foundation/wxxmlparser.h"

#include <wx/xml/xml.h>

wxXmlNode* wxXMLParser::GetParamNode(wxXmlNode* node, const wxString& name)
{
    if (!node)
        return nullptr;
    for (wxXmlNode* child = node->GetChildren(); child; child = child->GetNext()) {
        if (child->GetType() == wxXML_ELEMENT_NODE && child->GetName() == name)
            return child;
    }
    return nullptr;
}

bool wxXMLParser::HasParam(wxXmlNode* node, const wxString& name)
{
    return GetParamNode(node, name) != nullptr;
}

wxString wxXMLParser::GetNodeContent(wxXmlNode* node)
{
    if (!node)
        return wxString();
    for (wxXmlNode* child = node->GetChildren(); child; child = child->GetNext()) {
        if (child->GetType() == wxXML_TEXT_NODE || child->GetType() == wxXML_CDATA_SECTION_NODE)
            return child->GetContent();
    }
    return wxString();
}

wxString wxXMLParser::GetParamValue(wxXmlNode* node, const wxString& name)
{
    if (name.empty())
        return GetNodeContent(node);
    return GetNodeContent(GetParamNode(node, name));
}

wxString wxXMLParser::GetText(wxXmlNode* node, const wxString& name)
{
    return UnescapeText(GetParamValue(node, name));
}

wxArrayString wxXMLParser::FindValues(wxXmlNode* node, const wxString& name)
{
    wxArrayString values;
    if (!node)
        return values;
    for (wxXmlNode* child = node->GetChildren(); child; child = child->GetNext()) {
        if (child->GetName() != name)
            continue;
        const wxString text = GetText(child, wxString());
        if (!text.empty())
            values.Add(text);
    }
    return values;
}

wxString wxXMLParser::UnescapeText(const wxString& text)
{
    wxString result;
    result.reserve(text.length());
    for (wxString::const_iterator it = text.begin(); it != text.end(); ++it) {
        if (*it != '\\') {
            result += *it;
            continue;
        }
        wxString::const_iterator next = it + 1;
        if (next == text.end()) {
            result += *it;
            break;
        }
        switch (wxChar(*next)) {
        case 'r': result += wxT('\r'); break;
        case 't': result += wxT('\t'); break;
        case 'n': result += wxT('\n'); break;
        default:
            result += *it;
            result += *next;
            break;
        }
        it = next;
    }
    return result;
}
