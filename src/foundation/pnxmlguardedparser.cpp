// The expat parser under both XML roads, with the limits they keep alike.
#include "foundation/pnxmlguardedparser.h"

#include "foundation/pnxmlreasons.h"

#include <wx/strconv.h>

#include <cstring>

namespace {

// The bytes of a name that expat hands over, counted no further than one past
// the bound: a name may be megabytes long.
bool LongerThan(const XML_Char* name, size_t bound)
{
    return name && strnlen(name, bound + 1) > bound;
}

} // namespace

pnXmlGuardedParser::pnXmlGuardedParser() : m_parser(XML_ParserCreate(nullptr))
{
    XML_Parser parser = m_parser.get();
    if (!parser)
        return;
    XML_SetUserData(parser, this);
    XML_SetXmlDeclHandler(parser, OnXmlDeclaration);
    XML_SetStartDoctypeDeclHandler(parser, OnStartDoctype);
    XML_SetUnknownEncodingHandler(parser, OnUnknownEncoding, this);
    XML_SetEntityDeclHandler(parser, OnDeclareEntity);
    XML_SetAttlistDeclHandler(parser, OnDeclareAttribute);
    XML_SetBillionLaughsAttackProtectionMaximumAmplification(parser, pnXML_MAX_AMPLIFICATION);
}

pnXmlGuardedParser::~pnXmlGuardedParser() = default;

// The whole document goes to the parser in as few pieces as an int allows:
// expat parses an unfinished token again with every piece it is handed, so
// small pieces would make one long comment or attribute cost its square.
bool pnXmlGuardedParser::Parse(const char* data, size_t size)
{
    if (!m_parser) {
        Refuse(pnXmlFault::NotWellFormed, pnXmlLimitReason(pnXmlFault::NotWellFormed));
        return false;
    }
    const size_t kPiece = 1u << 30;
    size_t done = 0;
    do {
        const size_t piece = size - done < kPiece ? size - done : kPiece;
        const bool last = done + piece == size;
        if (XML_Parse(m_parser.get(), data + done, static_cast<int>(piece), last) != XML_STATUS_OK) {
            Failed();
            return false;
        }
        done += piece;
    } while (done < size);
    return !Stopped();
}

void pnXmlGuardedParser::Refuse(pnXmlFault fault, const wxString& reason)
{
    if (Stopped())
        return;
    m_fault = fault;
    m_reason = reason;
    if (m_parser)
        XML_StopParser(m_parser.get(), XML_FALSE);
}

void pnXmlGuardedParser::Failed()
{
    if (Stopped())
        return;
    const XML_Error code = XML_GetErrorCode(m_parser.get());
    if (code == XML_ERROR_AMPLIFICATION_LIMIT_BREACH) {
        m_fault = pnXmlFault::TooMuchExpansion;
        m_reason = pnXmlLimitReason(m_fault);
        return;
    }
    m_fault = pnXmlFault::NotWellFormed;
    m_reason = pnXmlMalformationReason(XML_ErrorString(code), XML_GetCurrentLineNumber(m_parser.get()),
                                       static_cast<unsigned long long>(XML_GetCurrentColumnNumber(m_parser.get())) + 1);
}

int pnXmlGuardedParser::Line() const
{
    return static_cast<int>(XML_GetCurrentLineNumber(m_parser.get()));
}

void pnXmlGuardedParser::XmlDeclared(const XML_Char* version, const XML_Char* encoding)
{
    wxUnusedVar(version);
    wxUnusedVar(encoding);
}

void pnXmlGuardedParser::DoctypeDeclared(const XML_Char* name, const XML_Char* systemId, const XML_Char* publicId)
{
    wxUnusedVar(name);
    wxUnusedVar(systemId);
    wxUnusedVar(publicId);
}

void XMLCALL pnXmlGuardedParser::OnXmlDeclaration(void* data, const XML_Char* version, const XML_Char* encoding,
                                                  int)
{
    pnXmlGuardedParser* parse = WalkerOf<pnXmlGuardedParser>(data);
    if (parse->Stopped())
        return;
    if (LongerThan(encoding, pnXML_MAX_DECLARED_NAME))
        parse->Refuse(pnXmlFault::TooLongDeclaration, pnXmlUnknownEncodingReason(encoding));
    else if (LongerThan(version, pnXML_MAX_DECLARED_NAME))
        parse->Refuse(pnXmlFault::TooLongDeclaration, pnXmlUnknownVersionReason(version));
    else
        parse->XmlDeclared(version, encoding);
}

void XMLCALL pnXmlGuardedParser::OnStartDoctype(void* data, const XML_Char* name, const XML_Char* systemId,
                                                const XML_Char* publicId, int)
{
    pnXmlGuardedParser* parse = WalkerOf<pnXmlGuardedParser>(data);
    if (parse->Stopped())
        return;
    for (const XML_Char* part : {name, systemId, publicId}) {
        if (LongerThan(part, pnXML_MAX_DOCTYPE_PART)) {
            parse->Refuse(pnXmlFault::TooLongDeclaration, pnXmlLongDoctypeReason(part));
            return;
        }
    }
    parse->DoctypeDeclared(name, systemId, publicId);
}

// A single-byte encoding expat does not know, mapped through the system's
// converter as the toolkit maps it; a byte the encoding leaves undefined
// reads as the replacement character.  A name too long to be any encoding is
// refused before a converter is made for it.
int XMLCALL pnXmlGuardedParser::OnUnknownEncoding(void* data, const XML_Char* name, XML_Encoding* info)
{
    if (LongerThan(name, pnXML_MAX_DECLARED_NAME)) {
        WalkerOf<pnXmlGuardedParser>(data)->Refuse(pnXmlFault::TooLongDeclaration, pnXmlUnknownEncodingReason(name));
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

void XMLCALL pnXmlGuardedParser::OnDeclareEntity(void* data, const XML_Char*, int, const XML_Char*, int,
                                                 const XML_Char*, const XML_Char*, const XML_Char*, const XML_Char*)
{
    pnXmlGuardedParser* parse = WalkerOf<pnXmlGuardedParser>(data);
    if (++parse->m_declaredEntities > pnXML_MAX_ENTITIES)
        parse->Refuse(pnXmlFault::TooManyEntities, pnXmlLimitReason(pnXmlFault::TooManyEntities));
}

void XMLCALL pnXmlGuardedParser::OnDeclareAttribute(void* data, const XML_Char*, const XML_Char*, const XML_Char*,
                                                    const XML_Char*, int)
{
    pnXmlGuardedParser* parse = WalkerOf<pnXmlGuardedParser>(data);
    if (++parse->m_declaredAttributes > pnXML_MAX_DECLARED_ATTRIBUTES)
        parse->Refuse(pnXmlFault::TooManyDeclaredAttributes, pnXmlLimitReason(pnXmlFault::TooManyDeclaredAttributes));
}
