// The walker of wxXMLParser::LoadDocument: builds the toolkit's XML tree
// from expat's events, within the limits as the loader counts them
// (wxxmlparser.h).  For the loader's files only.
#pragma once

#include "foundation/pnxmlguardedparser.h"

#include <wx/string.h>
#include <wx/xml/xml.h>

#include <memory>
#include <string>

// Builds the toolkit's tree (wxXmlDocument::Load's, node for node) from
// expat's events.  Character data comes in pieces (at every line end and
// reference): the toolkit joins each piece to the text read so far, which
// grows with the square of a long text; here a text's pieces gather in one
// buffer that is converted once, when the text ends.  (The toolkit also
// splits pieces where its 1 KB reads end, so that white space before a text
// that such an end splits is dropped whole there and kept here; every reader
// of these trees trims it.)  Unlike the toolkit, references in text to the
// document's own entities are expanded (the toolkit drops them), their
// markup making nodes as the document's own does, and a reference to an
// entity whose declaration lies in a document type that is not read takes
// HTML's character of that name.  Parts and their text are counted as they
// are made, and the parse stops as soon as the document passes
// pnXML_MAX_PARTS, pnXML_MAX_TEXT or pnXML_MAX_NESTING, before the tree
// grows further.
class pnXmlTreeBuilder : public pnXmlGuardedParser {
public:
    pnXmlTreeBuilder();

    // Parses the whole document into the tree; false when it is not
    // well-formed or a limit stopped it (Fault and Reason say which).
    bool Build(const char* data, size_t size);

    // What the document declares, once built.
    const wxString& Version() const { return m_version; }
    const wxString& Encoding() const { return m_encoding; }
    const wxXmlDoctype& Doctype() const { return m_doctype; }
    // The document node with the tree below it, given to the caller.
    wxXmlNode* TakeDocument() { return m_document.release(); }

private:
    // Adds parts, and the bytes of text (names and values included) they
    // hold, to the element named (null: the element being filled); false,
    // the parse refused, when the document now holds too many or too much.
    bool Count(size_t parts, size_t textBytes, const XML_Char* element = nullptr);

    void Append(wxXmlNode* node);
    // Adds a piece of character data to the text being read, or starts one.
    void AddText(const char* text, size_t length);
    // The text being read is complete: its content, converted once.
    void EndText();

    // Of the elements read, the name whose elements hold the largest share of
    // the document by the measure (see the definition).
    template <class Measure>
    wxString Busiest(Measure measure, const wxString& refusedOwner, size_t refusedShare) const;

    // The builder, or null once the parse has stopped: expat may still call
    // a handler or two then (the end of an empty element).
    static pnXmlTreeBuilder* Building(void* data);

    static void XMLCALL OnStartElement(void* data, const XML_Char* name, const XML_Char** attributes);
    static void XMLCALL OnEndElement(void* data, const XML_Char*);
    static void XMLCALL OnText(void* data, const XML_Char* text, int length);
    static void XMLCALL OnSkippedEntity(void* data, const XML_Char* name, int parameterEntity);
    static void XMLCALL OnStartCdata(void* data);
    static void XMLCALL OnEndCdata(void* data);
    static void XMLCALL OnComment(void* data, const XML_Char* text);
    static void XMLCALL OnProcessingInstruction(void* data, const XML_Char* target, const XML_Char* text);

    void XmlDeclared(const XML_Char* version, const XML_Char* encoding) override;
    void DoctypeDeclared(const XML_Char* name, const XML_Char* systemId, const XML_Char* publicId) override;

    std::unique_ptr<wxXmlNode> m_document;
    // The element being filled, its last child so far, and the text or CDATA
    // node whose pieces are gathering in m_textBytes (null between texts).
    wxXmlNode* m_node;
    wxXmlNode* m_lastChild = nullptr;
    wxXmlNode* m_text = nullptr;
    std::string m_textBytes;
    int m_depth = 0;
    size_t m_parts = 0;
    // The bytes of text, names and values kept so far.
    size_t m_textKept = 0;
    wxString m_version;
    wxString m_encoding = wxS("UTF-8");
    wxXmlDoctype m_doctype;
};
