// Lookups over the toolkit's XML tree, and loading XML with a nesting limit.
#include "foundation/wxxmlparser.h"

#include <wx/intl.h>
#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/stream.h>
#include <wx/xml/xml.h>

#include <expat.h>

#include <memory>

namespace {

struct NestingState {
    XML_Parser parser = nullptr;
    int depth = 0;
    bool tooDeep = false;
};

void XMLCALL OnStart(void* data, const XML_Char*, const XML_Char**)
{
    NestingState* state = static_cast<NestingState*>(data);
    if (++state->depth > pnXML_MAX_NESTING) {
        state->tooDeep = true;
        XML_StopParser(state->parser, XML_FALSE);
    }
}

void XMLCALL OnEnd(void* data, const XML_Char*)
{
    --static_cast<NestingState*>(data)->depth;
}

struct ParserFree {
    void operator()(XML_ParserStruct* parser) const { XML_ParserFree(parser); }
};

} // namespace

bool wxXMLParser::CheckNesting(const char* data, size_t size, wxString* error)
{
    std::unique_ptr<XML_ParserStruct, ParserFree> parser(XML_ParserCreate(nullptr));
    if (!parser)
        return false;
    NestingState state;
    state.parser = parser.get();
    XML_SetUserData(parser.get(), &state);
    XML_SetElementHandler(parser.get(), OnStart, OnEnd);
    // Fed in pieces: a length must fit expat's int.
    const size_t kPiece = 1 << 20;
    size_t done = 0;
    do {
        const size_t piece = size - done < kPiece ? size - done : kPiece;
        const bool last = done + piece == size;
        if (XML_Parse(parser.get(), data + done, static_cast<int>(piece), last) != XML_STATUS_OK)
            break;
        done += piece;
    } while (done < size);
    if (state.tooDeep && error)
        *error = wxString::Format(_("The XML nests its elements more than %d levels deep."), pnXML_MAX_NESTING);
    return !state.tooDeep;
}

bool wxXMLParser::LoadDocument(wxXmlDocument& doc, wxInputStream& stream, const wxString& encoding,
                               wxString* error)
{
    wxMemoryOutputStream bytes;
    if (!stream.IsOk())
        return false;
    stream.Read(bytes);
    const size_t size = bytes.GetSize();
    const char* data = static_cast<const char*>(bytes.GetOutputStreamBuffer()->GetBufferStart());
    if (!CheckNesting(data, size, error))
        return false;
    wxMemoryInputStream in(data, size);
    wxLogNull quiet;
    if (!doc.Load(in, encoding) || !doc.GetRoot()) {
        if (error)
            *error = _("The XML is not well-formed.");
        return false;
    }
    return true;
}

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
