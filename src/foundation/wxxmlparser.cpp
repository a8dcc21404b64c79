// Lookups over the toolkit's XML tree, and loading XML into that tree within
// limits on its nesting, its parts, its text and the entities it declares.
#include "foundation/wxxmlparser.h"

#include "foundation/pnhtmlentities.h"
#include "foundation/pntextutilities.h"

#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/stream.h>
#include <wx/strconv.h>
#include <wx/xml/xml.h>

// Debian's expat is built with DTD support; the define declares its
// settings for entity expansion.
#ifndef XML_DTD
#define XML_DTD 1
#endif
#include <expat.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

wxString TooDeepReason()
{
    return wxString::Format(_("The XML nests its elements more than %d levels deep."), pnXML_MAX_NESTING);
}

// The reason when not even expat's words for the fault are at hand.
wxString NotWellFormedReason()
{
    return _("The XML is not well-formed.");
}

wxString TooManyEntitiesReason()
{
    return wxString::Format(_("The XML declares more than %zu entities."), pnXML_MAX_ENTITIES);
}

// pnXML_MAX_TEXT as the reasons give it ("16.0 MB").
wxString TextLimit()
{
    return wxFileName::GetHumanReadableSize(wxULongLong(pnXML_MAX_TEXT));
}

wxString TooManyPartsReason()
{
    return wxString::Format(_("The XML holds more than %zu elements and attributes."), pnXML_MAX_PARTS);
}

// The bytes of a name that expat hands over, counted no further than one past
// the bound: a name may be megabytes long.
bool LongerThan(const XML_Char* name, size_t bound)
{
    return name && strnlen(name, bound + 1) > bound;
}

// What the loader and the nesting check share: they refuse a document
// through it, and it holds the handlers of the declarations at the head of
// a document, which both install.  Each string that those hand over is
// checked against its bound before anything is made of it: an encoding name
// before a converter is set up for it, the document type's names before
// they are kept.  Declared entities and attributes are counted as they are
// declared: an entity before it can be used, so that a long chain of them
// is refused before expat expands it, an attribute before expat has
// compared too many with each other.  The parser's user data is the guard
// itself.
class PrologGuard {
public:
    virtual ~PrologGuard() = default;

    // The first refusal stands, with its reason (empty: the owner gives it
    // from the fault); the parse stops.
    void Refuse(pnXmlFault fault, const wxString& reason = wxString())
    {
        if (m_fault == pnXmlFault::None) {
            m_fault = fault;
            m_refusal = reason;
        }
        XML_StopParser(m_parser, XML_FALSE);
    }

    pnXmlFault Fault() const { return m_fault; }

protected:
    void Install(XML_Parser parser)
    {
        m_parser = parser;
        XML_SetUserData(parser, this);
        XML_SetXmlDeclHandler(parser, OnXmlDeclaration);
        XML_SetStartDoctypeDeclHandler(parser, OnStartDoctype);
        XML_SetUnknownEncodingHandler(parser, OnUnknownEncoding, this);
        XML_SetEntityDeclHandler(parser, OnDeclareEntity);
        XML_SetAttlistDeclHandler(parser, OnDeclareAttribute);
    }

    // Called with the declaration's names once they have passed the check.
    virtual void Declared(const XML_Char* version, const XML_Char* encoding)
    {
        wxUnusedVar(version);
        wxUnusedVar(encoding);
    }
    virtual void DoctypeDeclared(const XML_Char* name, const XML_Char* systemId, const XML_Char* publicId)
    {
        wxUnusedVar(name);
        wxUnusedVar(systemId);
        wxUnusedVar(publicId);
    }

private:
    static void XMLCALL OnXmlDeclaration(void* data, const XML_Char* version, const XML_Char* encoding, int)
    {
        PrologGuard* guard = static_cast<PrologGuard*>(data);
        if (LongerThan(encoding, pnXML_MAX_DECLARED_NAME))
            guard->RefuseEncoding(encoding);
        else if (LongerThan(version, pnXML_MAX_DECLARED_NAME))
            guard->Refuse(pnXmlFault::TooLongDeclaration,
                          wxString::Format(_("The XML declares the unknown version \"%s\"."), pnExcerptUtf8(version)));
        else
            guard->Declared(version, encoding);
    }

    static void XMLCALL OnStartDoctype(void* data, const XML_Char* name, const XML_Char* systemId,
                                       const XML_Char* publicId, int)
    {
        PrologGuard* guard = static_cast<PrologGuard*>(data);
        for (const XML_Char* part : {name, systemId, publicId}) {
            if (LongerThan(part, pnXML_MAX_DOCTYPE_PART)) {
                guard->Refuse(pnXmlFault::TooLongDeclaration,
                              wxString::Format(_("The XML's document type declaration holds a name or identifier "
                                                 "of more than %zu bytes, \"%s\"."),
                                               pnXML_MAX_DOCTYPE_PART, pnExcerptUtf8(part)));
                return;
            }
        }
        guard->DoctypeDeclared(name, systemId, publicId);
    }

    // A single-byte encoding expat does not know, mapped through the
    // system's converter as the toolkit maps it; a byte the encoding leaves
    // undefined reads as the replacement character.  A name too long to be
    // any encoding is refused before a converter is made for it.
    static int XMLCALL OnUnknownEncoding(void* data, const XML_Char* name, XML_Encoding* info)
    {
        if (LongerThan(name, pnXML_MAX_DECLARED_NAME)) {
            static_cast<PrologGuard*>(data)->RefuseEncoding(name);
            return XML_STATUS_ERROR;
        }
        wxCSConv conv(wxString::FromUTF8(name));
        info->map[0] = 0;
        for (int byte = 1; byte < 256; ++byte) {
            const char in[2] = {static_cast<char>(byte), 0};
            wchar_t out[4] = {0, 0, 0, 0};
            if (conv.ToWChar(out, 4, in, 2) == wxCONV_FAILED || out[0] == 0)
                info->map[byte] = 0xFFFD;
            else
                info->map[byte] = static_cast<int>(out[0]);
        }
        info->data = nullptr;
        info->convert = nullptr;
        info->release = nullptr;
        return XML_STATUS_OK;
    }

    static void XMLCALL OnDeclareEntity(void* data, const XML_Char*, int, const XML_Char*, int, const XML_Char*,
                                        const XML_Char*, const XML_Char*, const XML_Char*)
    {
        PrologGuard* guard = static_cast<PrologGuard*>(data);
        if (++guard->m_entities > pnXML_MAX_ENTITIES)
            guard->Refuse(pnXmlFault::TooManyEntities, TooManyEntitiesReason());
    }

    static void XMLCALL OnDeclareAttribute(void* data, const XML_Char*, const XML_Char*, const XML_Char*,
                                           const XML_Char*, int)
    {
        PrologGuard* guard = static_cast<PrologGuard*>(data);
        if (++guard->m_attributes > pnXML_MAX_DECLARED_ATTRIBUTES)
            guard->Refuse(pnXmlFault::TooManyDeclaredAttributes,
                          wxString::Format(_("The XML's document type declares more than %zu attributes."),
                                           pnXML_MAX_DECLARED_ATTRIBUTES));
    }

    void RefuseEncoding(const XML_Char* name)
    {
        Refuse(pnXmlFault::TooLongDeclaration,
               wxString::Format(_("The XML declares the unknown encoding \"%s\"."), pnExcerptUtf8(name)));
    }

    size_t m_entities = 0;
    size_t m_attributes = 0;

protected:
    XML_Parser m_parser = nullptr;
    pnXmlFault m_fault = pnXmlFault::None;
    wxString m_refusal;
};

// The nesting check: counts depth, elements and attributes, and the bytes of
// their names and values (expat gives each element the attributes its type
// declares, defaults and all, so that a few bytes of element may cost a
// thousand attributes or a megabyte of value), and refuses what the guard
// refuses.
class NestingState : public PrologGuard {
public:
    explicit NestingState(XML_Parser parser)
    {
        Install(parser);
        XML_SetElementHandler(parser, OnStart, OnEnd);
    }

    const wxString& Refusal() const { return m_refusal; }

private:
    static NestingState* Of(void* data) { return static_cast<NestingState*>(static_cast<PrologGuard*>(data)); }

    static void XMLCALL OnStart(void* data, const XML_Char* name, const XML_Char** attributes)
    {
        NestingState* state = Of(data);
        if (++state->m_depth > pnXML_MAX_NESTING)
            state->Refuse(pnXmlFault::TooDeep, TooDeepReason());
        ++state->m_parts;
        state->m_markupBytes += std::strlen(name);
        for (size_t i = 0; attributes[i]; i += 2) {
            ++state->m_parts;
            state->m_markupBytes += std::strlen(attributes[i]) + std::strlen(attributes[i + 1]);
        }
        if (state->m_parts > pnXML_MAX_PARTS)
            state->Refuse(pnXmlFault::TooManyParts, TooManyPartsReason());
        if (state->m_markupBytes > pnXML_MAX_TEXT)
            state->Refuse(pnXmlFault::TooMuchText,
                          wxString::Format(_("The XML's elements and attributes hold more than %s of text."),
                                           TextLimit()));
    }

    static void XMLCALL OnEnd(void* data, const XML_Char*) { --Of(data)->m_depth; }

    int m_depth = 0;
    size_t m_parts = 0;
    // The bytes of the names and values of the elements and attributes read.
    size_t m_markupBytes = 0;
};

struct ParserFree {
    void operator()(XML_ParserStruct* parser) const { XML_ParserFree(parser); }
};

// Hands the parser the whole document in as few pieces as an int allows:
// expat parses an unfinished token again with every piece it is handed, so
// small pieces would make one long comment or attribute cost its square.
// False when the parse failed or was stopped.
bool ParseWhole(XML_Parser parser, const char* data, size_t size)
{
    const size_t kPiece = 1u << 30;
    size_t done = 0;
    do {
        const size_t piece = size - done < kPiece ? size - done : kPiece;
        const bool last = done + piece == size;
        if (XML_Parse(parser, data + done, static_cast<int>(piece), last) != XML_STATUS_OK)
            return false;
        done += piece;
    } while (done < size);
    return true;
}

// Reads the rest of the stream; false when it breaks off with an error.
bool ReadAll(wxInputStream& stream, std::string& bytes)
{
    const wxFileOffset length = stream.GetLength();
    if (length != wxInvalidOffset && length > 0)
        bytes.reserve(static_cast<size_t>(length));
    char buffer[64 * 1024];
    for (;;) {
        const size_t got = stream.Read(buffer, sizeof buffer).LastRead();
        bytes.append(buffer, got);
        if (got == 0)
            return stream.Eof() || stream.GetLastError() == wxSTREAM_EOF;
    }
}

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

// Builds the toolkit's tree (wxXmlDocument::Load's, node for node) from
// expat's events.  Character data comes in pieces (at every line end and
// reference): the toolkit joins each piece to the text read so far, which
// grows with the square of a long text; here a text's pieces gather in one
// buffer that is converted once, when the text ends.  (The toolkit also
// splits pieces where its 1 KB reads end, so that white space before a text
// that such an end splits is dropped whole there and kept here; every reader
// of these trees trims it.)  Unlike the toolkit, references in text to the
// document's own entities are expanded (the toolkit drops them), and a
// reference to an entity whose declaration lies in a document type that is
// not read takes HTML's character of that name.  Parts and their text are
// counted as they are made, and the parse stops as soon as the document
// passes pnXML_MAX_PARTS, pnXML_MAX_TEXT or pnXML_MAX_NESTING, before the
// tree grows further.
class TreeBuilder : public PrologGuard {
public:
    TreeBuilder() : m_document(new wxXmlNode(wxXML_DOCUMENT_NODE, wxEmptyString)), m_node(m_document.get()) {}

    // Parses the whole document; false when it is not well-formed or a limit
    // stopped it (Fault and Reason say which).
    bool Parse(const std::string& bytes)
    {
        std::unique_ptr<XML_ParserStruct, ParserFree> parser(XML_ParserCreate(nullptr));
        if (!parser) {
            m_fault = pnXmlFault::NotWellFormed;
            return false;
        }
        Install(parser.get());
        XML_SetElementHandler(m_parser, OnStartElement, OnEndElement);
        XML_SetCharacterDataHandler(m_parser, OnText);
        XML_SetCdataSectionHandler(m_parser, OnStartCdata, OnEndCdata);
        XML_SetCommentHandler(m_parser, OnComment);
        XML_SetProcessingInstructionHandler(m_parser, OnProcessingInstruction);
        // Without a default handler expat expands references to the
        // document's own entities in text too; those it cannot expand, for
        // their declaration was not read, come here.
        XML_SetSkippedEntityHandler(m_parser, OnSkippedEntity);
        // References to the document's own entities are expanded by expat
        // before a handler sees their text: past its first 8 MiB they may
        // add at most as much again as the document itself.
        XML_SetBillionLaughsAttackProtectionMaximumAmplification(m_parser, 2.0f);
        if (!ParseWhole(m_parser, bytes.data(), bytes.size())) {
            if (m_fault == pnXmlFault::None) {
                const XML_Error code = XML_GetErrorCode(m_parser);
                m_expandsTooFar = code == XML_ERROR_AMPLIFICATION_LIMIT_BREACH;
                m_fault = m_expandsTooFar ? pnXmlFault::TooMuchText : pnXmlFault::NotWellFormed;
                if (!m_expandsTooFar)
                    m_malformation = wxString::Format(
                        _("The XML is not well-formed: %s (line %llu, column %llu)."),
                        wxString::FromUTF8(XML_ErrorString(code)),
                        static_cast<unsigned long long>(XML_GetCurrentLineNumber(m_parser)),
                        static_cast<unsigned long long>(XML_GetCurrentColumnNumber(m_parser)) + 1);
            }
            return false;
        }
        EndText();
        if (m_fault == pnXmlFault::None && !m_document->GetChildren())
            m_fault = pnXmlFault::NotWellFormed;
        return m_fault == pnXmlFault::None;
    }

    wxString Reason() const
    {
        if (!m_refusal.empty())
            return m_refusal;
        if (m_fault == pnXmlFault::TooDeep)
            return TooDeepReason();
        if (m_fault == pnXmlFault::TooManyParts) {
            const wxString owner = Busiest([](const wxXmlNode* node) {
                size_t parts = 1;
                for (const wxXmlAttribute* attr = node->GetAttributes(); attr; attr = attr->GetNext())
                    ++parts;
                return parts;
            });
            if (owner.empty())
                return wxString::Format(_("The XML holds more than %zu elements, attributes and texts; the most of "
                                          "them lie outside its root element."),
                                        pnXML_MAX_PARTS);
            return wxString::Format(_("The XML holds more than %zu elements, attributes and texts; \"%s\" "
                                      "elements hold the most of them."),
                                    pnXML_MAX_PARTS, owner);
        }
        if (m_expandsTooFar)
            return _("The XML's entities would expand it to more than twice its size.");
        if (m_fault == pnXmlFault::TooMuchText) {
            const wxString limit = TextLimit();
            const wxString owner = Busiest([this](const wxXmlNode* node) {
                size_t length = node->GetContent().length();
                if (node->GetType() == wxXML_ELEMENT_NODE || node->GetType() == wxXML_PI_NODE)
                    length += node->GetName().length();
                for (const wxXmlAttribute* attr = node->GetAttributes(); attr; attr = attr->GetNext())
                    length += attr->GetName().length() + attr->GetValue().length();
                // The text being read when the limit passed is not converted yet.
                return node == m_text ? length + m_textBytes.size() : length;
            });
            if (owner.empty())
                return wxString::Format(_("The XML holds more than %s of text; the most of it lies outside its root "
                                          "element."),
                                        limit);
            return wxString::Format(_("The XML holds more than %s of text; \"%s\" elements hold the most of it."),
                                    limit, owner);
        }
        return m_malformation.empty() ? NotWellFormedReason() : m_malformation;
    }
    wxString Version() const { return m_version; }
    wxString Encoding() const { return m_encoding; }
    const wxXmlDoctype& Doctype() const { return m_doctype; }
    wxXmlNode* TakeDocument() { return m_document.release(); }

private:
    // Adds parts, and the bytes of text (names and values included) they
    // hold, to the element named (null: the element being filled); false
    // (the parse stopped) when the document now holds too many or too much.
    bool Count(size_t parts, size_t textBytes, const XML_Char* element = nullptr)
    {
        m_parts += parts;
        m_textRead += textBytes;
        if (m_parts <= pnXML_MAX_PARTS && m_textRead <= pnXML_MAX_TEXT)
            return true;
        Refuse(m_parts > pnXML_MAX_PARTS ? pnXmlFault::TooManyParts : pnXmlFault::TooMuchText);
        // What passed the limit is not in the tree: the reason counts it,
        // under no more of its name than the reason can quote.
        m_refusedOwner = element ? pnExcerptUtf8(element) : pnExcerpt(m_node->GetName());
        m_refusedShare = m_fault == pnXmlFault::TooManyParts ? parts : textBytes;
        return false;
    }

    int Line() const { return static_cast<int>(XML_GetCurrentLineNumber(m_parser)); }

    void Append(wxXmlNode* node)
    {
        m_node->InsertChildAfter(node, m_lastChild);
        m_lastChild = node;
    }

    // The text being read is complete: its content, converted once.
    void EndText()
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

    // Of the elements read, the name whose elements hold the largest share of
    // the document by the measure, counting for each element its own measure
    // and that of the texts, comments and instructions directly in it;
    // empty when the largest share lies outside the root element.  Names are
    // told apart by as much of them as the reason quotes (pnExcerpt), so
    // that a name of megabytes is never copied, and tallied only up to a
    // fixed number of them, so that a document of ever new names takes no
    // more memory here.
    template <class Measure>
    wxString Busiest(Measure measure) const
    {
        const size_t kNames = 1024;
        std::map<wxString, size_t> shares;
        shares[m_refusedOwner] = m_refusedShare;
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

    // The builder, or null once the parse has stopped: expat may still call
    // a handler or two then (the end of an empty element).
    static TreeBuilder* Of(void* data)
    {
        TreeBuilder* builder = static_cast<TreeBuilder*>(static_cast<PrologGuard*>(data));
        return builder->m_fault == pnXmlFault::None ? builder : nullptr;
    }

    static void XMLCALL OnStartElement(void* data, const XML_Char* name, const XML_Char** attributes)
    {
        TreeBuilder* b = Of(data);
        if (!b)
            return;
        b->EndText();
        if (b->m_depth + 1 > pnXML_MAX_NESTING) {
            b->Refuse(pnXmlFault::TooDeep);
            return;
        }
        size_t count = 0;
        size_t textBytes = std::strlen(name);
        for (; attributes[2 * count]; ++count)
            textBytes += std::strlen(attributes[2 * count]) + std::strlen(attributes[2 * count + 1]);
        if (!b->Count(1 + count, textBytes, name))
            return;
        // Attributes in document order, linked as they are made: the
        // toolkit's AddAttribute walks the list for each one.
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

    static void XMLCALL OnEndElement(void* data, const XML_Char*)
    {
        TreeBuilder* b = Of(data);
        if (!b)
            return;
        b->EndText();
        b->m_lastChild = b->m_node;
        b->m_node = b->m_node->GetParent();
        --b->m_depth;
    }

    // A text starts with its first piece that is not white space alone, as
    // in the toolkit (white space before it is dropped piece by piece).
    static void XMLCALL OnText(void* data, const XML_Char* text, int length)
    {
        if (TreeBuilder* b = Of(data))
            b->AddText(text, static_cast<size_t>(length));
    }

    void AddText(const char* text, size_t length)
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

    // A reference in text to an entity whose declaration was not read: an
    // XHTML page's "&mdash;", declared in the XHTML DTD, is HTML's
    // character; any other name stays in the text as written.  (Expat drops
    // such a reference in an attribute value without a word.)
    static void XMLCALL OnSkippedEntity(void* data, const XML_Char* name, int parameterEntity)
    {
        TreeBuilder* b = Of(data);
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
        if (b->m_fault == pnXmlFault::None)
            b->AddText(name, length);
        if (b->m_fault == pnXmlFault::None)
            b->AddText(";", 1);
    }

    static void XMLCALL OnStartCdata(void* data)
    {
        TreeBuilder* b = Of(data);
        if (!b)
            return;
        b->EndText();
        if (!b->Count(1, 0))
            return;
        b->m_text = new wxXmlNode(wxXML_CDATA_SECTION_NODE, wxS("cdata"), wxEmptyString, b->Line());
        b->Append(b->m_text);
    }

    static void XMLCALL OnEndCdata(void* data)
    {
        if (TreeBuilder* b = Of(data))
            b->EndText();
    }

    static void XMLCALL OnComment(void* data, const XML_Char* text)
    {
        TreeBuilder* b = Of(data);
        if (!b)
            return;
        b->EndText();
        if (b->Count(1, std::strlen(text)))
            b->Append(new wxXmlNode(wxXML_COMMENT_NODE, wxS("comment"), FromUtf8(text), b->Line()));
    }

    static void XMLCALL OnProcessingInstruction(void* data, const XML_Char* target, const XML_Char* text)
    {
        TreeBuilder* b = Of(data);
        if (!b)
            return;
        b->EndText();
        if (b->Count(1, std::strlen(target) + std::strlen(text)))
            b->Append(new wxXmlNode(wxXML_PI_NODE, FromUtf8(target), FromUtf8(text), b->Line()));
    }

    // The document type's names, once the guard has found them within their
    // bound, are kept and count as text.
    void DoctypeDeclared(const XML_Char* name, const XML_Char* systemId, const XML_Char* publicId) override
    {
        if (m_fault != pnXmlFault::None)
            return;
        size_t bytes = 0;
        for (const XML_Char* part : {name, systemId, publicId})
            bytes += part ? std::strlen(part) : 0;
        if (Count(0, bytes))
            m_doctype = wxXmlDoctype(FromUtf8(name), systemId ? FromUtf8(systemId) : wxString(),
                                     publicId ? FromUtf8(publicId) : wxString());
    }

    // The XML declaration's version and encoding, once the guard has found
    // them within their bound.
    void Declared(const XML_Char* version, const XML_Char* encoding) override
    {
        if (m_fault != pnXmlFault::None)
            return;
        if (version)
            m_version = FromUtf8(version);
        if (encoding)
            m_encoding = FromUtf8(encoding);
    }

    std::unique_ptr<wxXmlNode> m_document;
    // The element being filled, its last child so far, and the text or CDATA
    // node whose pieces are gathering in m_textBytes (null between texts).
    wxXmlNode* m_node;
    wxXmlNode* m_lastChild = nullptr;
    wxXmlNode* m_text = nullptr;
    std::string m_textBytes;
    int m_depth = 0;
    size_t m_parts = 0;
    // The bytes of text, names and values stored so far.
    size_t m_textRead = 0;
    // The elements that would have held the parts or text that passed a
    // limit (empty: outside the root), as the reason quotes their name, and
    // their measure.
    wxString m_refusedOwner;
    size_t m_refusedShare = 0;
    // Set when expat refused to expand entities any further.
    bool m_expandsTooFar = false;
    // Expat's words, line and column for XML that is not well-formed.
    wxString m_malformation;
    wxString m_version;
    wxString m_encoding = wxS("UTF-8");
    wxXmlDoctype m_doctype;
};

} // namespace

bool wxXMLParser::CheckNesting(const char* data, size_t size, wxString* error)
{
    std::unique_ptr<XML_ParserStruct, ParserFree> parser(XML_ParserCreate(nullptr));
    if (!parser)
        return false;
    NestingState state(parser.get());
    // Read as the toolkit's loader reads it, so that the check gets as far
    // into the document as the loader would: a default handler leaves the
    // document's own entities in text unexpanded (expanded, they could stop
    // the check at expat's amplification limit before a deep tree that the
    // loader then builds), and single-byte encodings expat lacks are read
    // (else the check would stop at the declaration).
    XML_SetDefaultHandler(parser.get(), [](void*, const XML_Char*, int) {});
    ParseWhole(parser.get(), data, size);
    if (!state.Refusal().empty() && error)
        *error = state.Refusal();
    return state.Refusal().empty();
}

bool wxXMLParser::LoadDocument(wxXmlDocument& doc, wxInputStream& stream, wxString* error, pnXmlFault* fault)
{
    pnXmlFault found = pnXmlFault::NotWellFormed;
    wxString reason = NotWellFormedReason();
    std::string bytes;
    if (stream.IsOk() && ReadAll(stream, bytes)) {
        TreeBuilder builder;
        if (builder.Parse(bytes)) {
            if (!builder.Version().empty())
                doc.SetVersion(builder.Version());
            doc.SetFileEncoding(builder.Encoding());
            doc.SetDoctype(builder.Doctype());
            doc.SetDocumentNode(builder.TakeDocument());
            found = pnXmlFault::None;
            reason.clear();
        } else {
            found = builder.Fault();
            reason = builder.Reason();
        }
    }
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
    static const wxString none;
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
