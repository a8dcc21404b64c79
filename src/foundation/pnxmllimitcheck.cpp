// The walker of the XML check: the limits as the check counts them.
#include "foundation/pnxmllimitcheck.h"

#include "foundation/pnxmlreasons.h"

#include <cstring>

// Walks a document through expat, keeping a running depth and two totals that only grow, and
// refuses at the first one past its bound. Check runs the inherited Parse, which calls the element
// handlers; they report through Refuse, and Check reads the outcome from Fault.
pnXmlLimitCheck::pnXmlLimitCheck()
{
    if (!HasParser())
        return;
    XML_SetElementHandler(Parser(), OnStartElement, OnEndElement);
    // Without it expat would expand the document's own entities in text.
    XML_SetDefaultHandler(Parser(), [](void*, const XML_Char*, int) {});
}

pnXmlFault pnXmlLimitCheck::Check(const char* data, size_t size)
{
    Parse(data, size);
    // Parse's result is ignored, since it is false for malformed XML too.
    return Fault() == pnXmlFault::NotWellFormed && HasParser() ? pnXmlFault::None : Fault();
}

void XMLCALL pnXmlLimitCheck::OnStartElement(void* data, const XML_Char* name, const XML_Char** attributes)
{
    pnXmlLimitCheck* check = WalkerOf<pnXmlLimitCheck>(data);
    // Expat may deliver further events after a refusal.
    if (check->Stopped())
        return;
    if (++check->m_depth > pnXML_MAX_NESTING) {
        check->Refuse(pnXmlFault::TooDeep, pnXmlLimitReason(pnXmlFault::TooDeep));
        return;
    }
    ++check->m_parts;
    check->m_nameAndValueBytes += std::strlen(name);
    // Names and values alternate up to a null: <a b="cd"> adds two parts and 1 + 1 + 2 = 4 bytes.
    for (size_t i = 0; attributes[i]; i += 2) {
        ++check->m_parts;
        check->m_nameAndValueBytes += std::strlen(attributes[i]) + std::strlen(attributes[i + 1]);
    }
    if (check->m_parts > pnXML_MAX_PARTS)
        check->Refuse(pnXmlFault::TooManyParts, pnXmlCheckedPartsReason());
    else if (check->m_nameAndValueBytes > pnXML_MAX_TEXT)
        check->Refuse(pnXmlFault::TooMuchText, pnXmlCheckedTextReason());
}

void XMLCALL pnXmlLimitCheck::OnEndElement(void* data, const XML_Char*)
{
    --WalkerOf<pnXmlLimitCheck>(data)->m_depth;
}
