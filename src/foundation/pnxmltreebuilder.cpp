// The walker of the XML loader: the toolkit's tree, built within the limits
// as the loader counts them.
#include "foundation/pnxmltreebuilder.h"

#include "foundation/pnhtmlentities.h"
#include "foundation/pntextutilities.h"
#include "foundation/pnxmlreasons.h"

#include <wx/strconv.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <vector>

namespace {

// Expat hands over UTF-8 (length bytes, or up to a zero byte).  A long
// text, value or name is decoded block by block straight into the string,
// which then holds the only copy of it.
wxString FromUtf8(const char* text, size_t length = std::string::npos)
{
    const size_t kBlock = 4096;
    if (length == std::string::npos)
        length = std::strlen(text);
    // One string for every way out, so that it is never copied on return.
    wxString result;
    if (length <= kBlock) {
        result = wxString(text, wxConvUTF8, length);
        return result;
    }
    size_t characters = 0;
    for (size_t i = 0; i < length; ++i)
        characters += (text[i] & 0xC0) != 0x80;
    result.reserve(characters);
    wchar_t block[kBlock];
    for (size_t at = 0; at < length;) {
        size_t end = length - at > kBlock ? at + kBlock : length;
        // A block never ends inside a character.
        while (end < length && end > at && (text[end] & 0xC0) == 0x80)
            --end;
        const size_t made = wxConvUTF8.ToWChar(block, kBlock, text + at, end - at);
        if (made == wxCONV_FAILED) {
            result = wxString(text, wxConvUTF8, length);
            break;
        }
        result.append(block, made);
        at = end;
    }
    return result;
}

// Only these four count as white space where the toolkit drops a
// white-space-only text.
bool IsWhiteOnly(const char* text, size_t length)
{
    for (size_t i = 0; i < length; ++i) {
        if (text[i] != ' ' && text[i] != '\t' && text[i] != '\n' && text[i] != '\r')
            return false;
    }
    return true;
}

// The parts a node is, by the loader's count: itself and its attributes.
size_t PartsOf(const wxXmlNode* node)
{
    size_t parts = 1;
    for (const wxXmlAttribute* attr = node->GetAttributes(); attr; attr = attr->GetNext())
        ++parts;
    return parts;
}

} // namespace

pnXmlTreeBuilder::pnXmlTreeBuilder()
    : m_document(new wxXmlNode(wxXML_DOCUMENT_NODE, wxEmptyString)), m_node(m_document.get())
{
    if (!HasParser())
        return;
    XML_Parser parser = Parser();
    XML_SetElementHandler(parser, OnStartElement, OnEndElement);
    XML_SetCharacterDataHandler(parser, OnText);
    XML_SetCdataSectionHandler(parser, OnStartCdata, OnEndCdata);
    XML_SetCommentHandler(parser, OnComment);
    XML_SetProcessingInstructionHandler(parser, OnProcessingInstruction);
    // Without a default handler expat expands references to the document's
    // own entities in text too; those it cannot expand, for their
    // declaration was not read, come here.
    XML_SetSkippedEntityHandler(parser, OnSkippedEntity);
}

bool pnXmlTreeBuilder::Build(const char* data, size_t size)
{
    if (!Parse(data, size))
        return false;
    EndText();
    if (!m_document->GetChildren())
        Refuse(pnXmlFault::NotWellFormed, pnXmlLimitReason(pnXmlFault::NotWellFormed));
    return !Stopped();
}

bool pnXmlTreeBuilder::Count(size_t parts, size_t textBytes, const XML_Char* element)
{
    m_parts += parts;
    m_textKept += textBytes;
    if (m_parts <= pnXML_MAX_PARTS && m_textKept <= pnXML_MAX_TEXT)
        return true;
    // What passed the limit is not in the tree: the reason counts it, under
    // no more of its name than the reason can quote.
    const wxString owner = element ? pnExcerptUtf8(element) : pnExcerpt(m_node->GetName());
    if (m_parts > pnXML_MAX_PARTS) {
        Refuse(pnXmlFault::TooManyParts, pnXmlLoadedPartsReason(Busiest(PartsOf, owner, parts)));
        return false;
    }
    const auto textOf = [this](const wxXmlNode* node) {
        size_t length = node->GetContent().length();
        if (node->GetType() == wxXML_ELEMENT_NODE || node->GetType() == wxXML_PI_NODE)
            length += node->GetName().length();
        for (const wxXmlAttribute* attr = node->GetAttributes(); attr; attr = attr->GetNext())
            length += attr->GetName().length() + attr->GetValue().length();
        // The text being read when the limit passed is not converted yet.
        return node == m_text ? length + m_textBytes.size() : length;
    };
    Refuse(pnXmlFault::TooMuchText, pnXmlLoadedTextReason(Busiest(textOf, owner, textBytes)));
    return false;
}

void pnXmlTreeBuilder::Append(wxXmlNode* node)
{
    m_node->InsertChildAfter(node, m_lastChild);
    m_lastChild = node;
}

// A text starts with its first piece that is not white space alone, as in
// the toolkit (white space before it is dropped piece by piece).
void pnXmlTreeBuilder::AddText(const char* text, size_t length)
{
    if (m_text) {
        if (Count(0, length))
            m_textBytes.append(text, length);
        return;
    }
    if (IsWhiteOnly(text, length) || !Count(1, length))
        return;
    m_text = new wxXmlNode(wxXML_TEXT_NODE, wxS("text"), wxEmptyString, Line());
    Append(m_text);
    m_textBytes.assign(text, length);
}

void pnXmlTreeBuilder::EndText()
{
    if (!m_text)
        return;
    // Swapped in: SetContent would copy it once more.
    wxString content = FromUtf8(m_textBytes.data(), m_textBytes.size());
    const_cast<wxString&>(m_text->GetContent()).swap(content);
    m_text = nullptr;
    // A long text's buffer is not kept for the rest of the document.
    if (m_textBytes.capacity() > (1u << 16))
        std::string().swap(m_textBytes);
    else
        m_textBytes.clear();
}

// Counts for each element its own measure and that of the texts, comments
// and instructions directly in it, and for the element that would have held
// what passed the limit (refusedOwner as the reason quotes it, empty outside
// the root) the share that passed; gives the name with the largest sum,
// empty when the largest share lies outside the root element.  Names are
// told apart by as much of them as the reason quotes (pnExcerpt), so that a
// name of megabytes is never copied, and tallied only up to a fixed number
// of them, so that a document of ever new names takes no more memory here.
template <class Measure>
wxString pnXmlTreeBuilder::Busiest(Measure measure, const wxString& refusedOwner, size_t refusedShare) const
{
    const size_t kNames = 1024;
    std::map<wxString, size_t> shares;
    shares[refusedOwner] = refusedShare;
    std::vector<const wxXmlNode*> pending(1, m_document.get());
    while (!pending.empty()) {
        const wxXmlNode* node = pending.back();
        pending.pop_back();
        size_t share = node == m_document.get() ? 0 : measure(node);
        for (const wxXmlNode* child = node->GetChildren(); child; child = child->GetNext()) {
            if (child->GetType() == wxXML_ELEMENT_NODE)
                pending.push_back(child);
            else
                share += measure(child);
        }
        // A short name, the usual case, is looked up as it is.
        const wxString& name = node->GetName();
        const wxString excerpt = name.length() > pnEXCERPT_LENGTH ? pnExcerpt(name) : wxString();
        const wxString& key = excerpt.empty() ? name : excerpt;
        auto found = shares.find(key);
        if (found != shares.end())
            found->second += share;
        else if (shares.size() < kNames)
            shares.insert(std::make_pair(key, share));
    }
    return std::max_element(shares.begin(), shares.end(),
                            [](const auto& a, const auto& b) { return a.second < b.second; })
        ->first;
}

pnXmlTreeBuilder* pnXmlTreeBuilder::Building(void* data)
{
    pnXmlTreeBuilder* builder = WalkerOf<pnXmlTreeBuilder>(data);
    return builder->Stopped() ? nullptr : builder;
}

void XMLCALL pnXmlTreeBuilder::OnStartElement(void* data, const XML_Char* name, const XML_Char** attributes)
{
    pnXmlTreeBuilder* b = Building(data);
    if (!b)
        return;
    b->EndText();
    if (b->m_depth + 1 > pnXML_MAX_NESTING) {
        b->Refuse(pnXmlFault::TooDeep, pnXmlLimitReason(pnXmlFault::TooDeep));
        return;
    }
    size_t count = 0;
    size_t textBytes = std::strlen(name);
    for (; attributes[2 * count]; ++count)
        textBytes += std::strlen(attributes[2 * count]) + std::strlen(attributes[2 * count + 1]);
    if (!b->Count(1 + count, textBytes, name))
        return;
    // Attributes in document order, linked as they are made: the toolkit's
    // AddAttribute walks the list for each one.
    wxXmlAttribute* first = nullptr;
    wxXmlAttribute* last = nullptr;
    for (size_t i = 0; i < count; ++i) {
        wxXmlAttribute* attr = new wxXmlAttribute(FromUtf8(attributes[2 * i]), FromUtf8(attributes[2 * i + 1]));
        if (last)
            last->SetNext(attr);
        else
            first = attr;
        last = attr;
    }
    wxXmlNode* element = new wxXmlNode(wxXML_ELEMENT_NODE, FromUtf8(name), wxEmptyString, b->Line());
    element->SetAttributes(first);
    b->Append(element);
    b->m_node = element;
    b->m_lastChild = nullptr;
    ++b->m_depth;
}

void XMLCALL pnXmlTreeBuilder::OnEndElement(void* data, const XML_Char*)
{
    pnXmlTreeBuilder* b = Building(data);
    if (!b)
        return;
    b->EndText();
    b->m_lastChild = b->m_node;
    b->m_node = b->m_node->GetParent();
    --b->m_depth;
}

void XMLCALL pnXmlTreeBuilder::OnText(void* data, const XML_Char* text, int length)
{
    if (pnXmlTreeBuilder* b = Building(data))
        b->AddText(text, static_cast<size_t>(length));
}

// A reference in text to an entity whose declaration was not read: an XHTML
// page's "&mdash;", declared in the XHTML DTD, is HTML's character; any
// other name stays in the text as written.  (Expat drops such a reference in
// an attribute value without a word.)
void XMLCALL pnXmlTreeBuilder::OnSkippedEntity(void* data, const XML_Char* name, int parameterEntity)
{
    pnXmlTreeBuilder* b = Building(data);
    if (!b || parameterEntity)
        return;
    const size_t length = std::strlen(name);
    if (const wxUint32 character = pnHtmlEntityCharacter(name, length)) {
        // Kept while its UTF-8 form is read: the form lives in it.
        const wxString text(wxUniChar(character), 1);
        const wxScopedCharBuffer utf8 = text.utf8_str();
        b->AddText(utf8.data(), utf8.length());
        return;
    }
    // Each piece counts; none is added once one has passed a limit.
    b->AddText("&", 1);
    if (!b->Stopped())
        b->AddText(name, length);
    if (!b->Stopped())
        b->AddText(";", 1);
}

void XMLCALL pnXmlTreeBuilder::OnStartCdata(void* data)
{
    pnXmlTreeBuilder* b = Building(data);
    if (!b)
        return;
    b->EndText();
    if (!b->Count(1, 0))
        return;
    b->m_text = new wxXmlNode(wxXML_CDATA_SECTION_NODE, wxS("cdata"), wxEmptyString, b->Line());
    b->Append(b->m_text);
}

void XMLCALL pnXmlTreeBuilder::OnEndCdata(void* data)
{
    if (pnXmlTreeBuilder* b = Building(data))
        b->EndText();
}

void XMLCALL pnXmlTreeBuilder::OnComment(void* data, const XML_Char* text)
{
    pnXmlTreeBuilder* b = Building(data);
    if (!b)
        return;
    b->EndText();
    if (b->Count(1, std::strlen(text)))
        b->Append(new wxXmlNode(wxXML_COMMENT_NODE, wxS("comment"), FromUtf8(text), b->Line()));
}

void XMLCALL pnXmlTreeBuilder::OnProcessingInstruction(void* data, const XML_Char* target, const XML_Char* text)
{
    pnXmlTreeBuilder* b = Building(data);
    if (!b)
        return;
    b->EndText();
    if (b->Count(1, std::strlen(target) + std::strlen(text)))
        b->Append(new wxXmlNode(wxXML_PI_NODE, FromUtf8(target), FromUtf8(text), b->Line()));
}

// The document type's names are kept and count as text.
void pnXmlTreeBuilder::DoctypeDeclared(const XML_Char* name, const XML_Char* systemId, const XML_Char* publicId)
{
    size_t bytes = 0;
    for (const XML_Char* part : {name, systemId, publicId})
        bytes += part ? std::strlen(part) : 0;
    if (Count(0, bytes))
        m_doctype = wxXmlDoctype(FromUtf8(name), systemId ? FromUtf8(systemId) : wxString(),
                                 publicId ? FromUtf8(publicId) : wxString());
}

void pnXmlTreeBuilder::XmlDeclared(const XML_Char* version, const XML_Char* encoding)
{
    if (version)
        m_version = FromUtf8(version);
    if (encoding)
        m_encoding = FromUtf8(encoding);
}
