// Lookups over the toolkit's XML tree, and the two roads by which XML from
// outside is read within limits: the check (the walker in pnxmllimitcheck.*)
// and the loader (the walker in pnxmltreebuilder.*).
#include "foundation/wxxmlparser.h"

#include "foundation/pnxmllimitcheck.h"
#include "foundation/pnxmlreasons.h"
#include "foundation/pnxmltreebuilder.h"

#include <wx/stream.h>
#include <wx/xml/xml.h>

#include <string>

namespace {

// Reads the rest of the stream; false when it breaks off with an error.
bool ReadAll(wxInputStream& stream, std::string& bytes)
{
    // The length only sizes the buffer up front. A stream that cannot tell its length gives
    // wxInvalidOffset, and the loop reads on until no more bytes come either way.
    const wxFileOffset length = stream.GetLength();
    if (length != wxInvalidOffset && length > 0)
        bytes.reserve(static_cast<size_t>(length));
    char buffer[64 * 1024];
    for (;;) {
        const size_t got = stream.Read(buffer, sizeof buffer).LastRead();
        bytes.append(buffer, got);
        // A read of no bytes ends the loop. Only the end of the input counts as success, so a
        // stream that fails part-way gives false although bytes already holds what came before.
        if (got == 0)
            return stream.Eof() || stream.GetLastError() == wxSTREAM_EOF;
    }
}

} // namespace

bool wxXMLParser::CheckLimits(const char* data, size_t size, wxString* error, pnXmlFault* fault)
{
    pnXmlLimitCheck check;
    const pnXmlFault found = check.Check(data, size);
    // A passing check empties the caller's string, so that no reason from an earlier call is left
    // in it.
    if (error)
        *error = found == pnXmlFault::None ? wxString() : check.Reason();
    if (fault)
        *fault = found;
    return found == pnXmlFault::None;
}

bool wxXMLParser::LoadDocument(wxXmlDocument& doc, wxInputStream& stream, wxString* error, pnXmlFault* fault)
{
    // Starting from failure covers the paths on which the builder never runs: a stream that is not
    // OK, or one that breaks off in ReadAll, is reported as NotWellFormed with that fault's
    // standard reason.
    pnXmlFault found = pnXmlFault::NotWellFormed;
    wxString reason = pnXmlLimitReason(found);
    std::string bytes;
    if (stream.IsOk() && ReadAll(stream, bytes)) {
        pnXmlTreeBuilder builder;
        if (builder.Build(bytes.data(), bytes.size())) {
            // Without a version from the builder, the document keeps the one it already has.
            if (!builder.Version().empty())
                doc.SetVersion(builder.Version());
            doc.SetFileEncoding(builder.Encoding());
            doc.SetDoctype(builder.Doctype());
            // The document takes ownership of the tree and deletes the one it held before.
            doc.SetDocumentNode(builder.TakeDocument());
            found = pnXmlFault::None;
            reason.clear();
        } else {
            found = builder.Fault();
            reason = builder.Reason();
        }
    }
    // Deletes any tree left from an earlier load, so that a caller who ignores the result cannot
    // go on reading the old one.
    if (found != pnXmlFault::None)
        doc.SetDocumentNode(nullptr);
    if (error)
        *error = reason;
    if (fault)
        *fault = found;
    return found == pnXmlFault::None;
}

wxXmlNode* wxXMLParser::GetParamNode(wxXmlNode* node, const wxString& name)
{
    if (!node)
        return nullptr;
    // Looks at direct children only; a match deeper in the tree is not found.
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

const wxString& wxXMLParser::GetNodeContent(const wxXmlNode* node)
{
    // A reference is returned, so the empty result has to outlive the call. A text that is found
    // belongs to its node and is valid only as long as that node.
    static const wxString none;
    // Later pieces are not joined on: for <a>one<b/>two</a> the result is "one".
    for (const wxXmlNode* child = node ? node->GetChildren() : nullptr; child; child = child->GetNext()) {
        if (child->GetType() == wxXML_TEXT_NODE || child->GetType() == wxXML_CDATA_SECTION_NODE)
            return child->GetContent();
    }
    return none;
}

wxString wxXMLParser::GetParamValue(wxXmlNode* node, const wxString& name)
{
    if (name.empty())
        return GetNodeContent(node);
    // A missing child gives a null node and so an empty string, the same as a child without text;
    // HasParam tells the two apart.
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
        // The empty name makes GetText take the child's own content.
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
        // A backslash at the very end has no partner to look at; it is kept, and this break leaves
        // the loop, while those in the switch leave only the switch.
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
        // Steps over the second character of the pair, which has been dealt with. Two backslashes
        // followed by n therefore stay as written: the first two form a pair that is kept, and the
        // n is then an ordinary letter.
        it = next;
    }
    return result;
}
