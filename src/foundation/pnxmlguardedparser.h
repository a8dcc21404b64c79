// The expat parser under both XML roads of wxxmlparser.h (the check and the
// loader), with the limits the two keep alike.  For the loader's files only:
// the rest of the program reads XML through wxXMLParser.
#pragma once

#include "foundation/wxxmlparser.h"

#include <wx/string.h>

// Debian's expat is built with DTD support; the define declares its
// settings for entity expansion.
#ifndef XML_DTD
#define XML_DTD 1
#endif
#include <expat.h>

#include <cstddef>
#include <memory>

// A parse of one document that gives up at the first fault, with the
// reason.  It keeps the limits of the head of a document, which both roads
// count alike: each name of the XML and document type declarations is
// checked against its bound before anything is made of it (an encoding name
// before a converter is set up for it, a document type's names before they
// are kept); entities and attributes are counted as they are declared (an
// entity before it can be used, so that a long chain of them is refused
// before expat expands it, an attribute before expat has compared too many
// with each other); and expat stops expanding references at
// pnXML_MAX_AMPLIFICATION.  A walker derives from it, installs its own
// handlers on Parser(), refuses through Refuse what passes its own limits
// and runs Parse from an entry of its own.  The parser's user data is the
// parse itself (WalkerOf).
class pnXmlGuardedParser {
public:
    pnXmlGuardedParser();
    virtual ~pnXmlGuardedParser();
    pnXmlGuardedParser(const pnXmlGuardedParser&) = delete;
    pnXmlGuardedParser& operator=(const pnXmlGuardedParser&) = delete;

    // Whether a parser could be made (only a lack of memory stops it).
    bool HasParser() const { return m_parser != nullptr; }

    // None until the parse gives up; then why, with the reason's words.
    pnXmlFault Fault() const { return m_fault; }
    bool Stopped() const { return m_fault != pnXmlFault::None; }
    const wxString& Reason() const { return m_reason; }

protected:
    XML_Parser Parser() const { return m_parser.get(); }

    // Hands the parser the whole document; false when it is not well-formed
    // or a limit stopped it (Fault and Reason say which), or there is no
    // parser.  Runs once.
    bool Parse(const char* data, size_t size);

    // Gives up on the document: the first fault stands, with its reason, and
    // the parse stops (expat may still call a handler or two).
    void Refuse(pnXmlFault fault, const wxString& reason);

    // The line of the event being handled, from 1.
    int Line() const;

    // The walker whose handler expat calls with this user data.
    template <class Walker>
    static Walker* WalkerOf(void* data)
    {
        return static_cast<Walker*>(static_cast<pnXmlGuardedParser*>(data));
    }

    // The XML declaration's names, and the document type's, once they have
    // kept their bounds (a name may be null when the declaration has none).
    virtual void XmlDeclared(const XML_Char* version, const XML_Char* encoding);
    virtual void DoctypeDeclared(const XML_Char* name, const XML_Char* systemId, const XML_Char* publicId);

private:
    // Why expat stopped when no refusal stopped it.
    void Failed();

    static void XMLCALL OnXmlDeclaration(void* data, const XML_Char* version, const XML_Char* encoding, int);
    static void XMLCALL OnStartDoctype(void* data, const XML_Char* name, const XML_Char* systemId,
                                       const XML_Char* publicId, int);
    static int XMLCALL OnUnknownEncoding(void* data, const XML_Char* name, XML_Encoding* info);
    static void XMLCALL OnDeclareEntity(void* data, const XML_Char*, int, const XML_Char*, int, const XML_Char*,
                                        const XML_Char*, const XML_Char*, const XML_Char*);
    static void XMLCALL OnDeclareAttribute(void* data, const XML_Char*, const XML_Char*, const XML_Char*,
                                           const XML_Char*, int);

    struct ParserFree {
        void operator()(XML_ParserStruct* parser) const { XML_ParserFree(parser); }
    };
    std::unique_ptr<XML_ParserStruct, ParserFree> m_parser;
    size_t m_declaredEntities = 0;
    size_t m_declaredAttributes = 0;
    pnXmlFault m_fault = pnXmlFault::None;
    wxString m_reason;
};
