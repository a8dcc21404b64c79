// The walker of wxXMLParser::CheckLimits: the XML limits as the check counts
// them (wxxmlparser.h).  For the loader's files only.
#pragma once

#include "foundation/pnxmlguardedparser.h"

// Reads a document as the toolkit's loader reads it (references to the
// document's own entities in text left unexpanded: expanded, they could stop
// the check at pnXML_MAX_AMPLIFICATION before a deep tree that the toolkit's
// loader then builds) and counts, besides what every parse counts, the depth
// of its elements, its elements and attributes, and the bytes of their names
// and values (expat gives each element the attributes its type declares,
// defaults and all, so that a few bytes of element may cost a thousand
// attributes or a megabyte of value).
class pnXmlLimitCheck : public pnXmlGuardedParser {
public:
    pnXmlLimitCheck();

    // The first limit the document passes, None when it keeps them all:
    // XML that is not well-formed keeps them, for the toolkit's loader to
    // report.  NotWellFormed only when there was no parser to run, as a
    // check that judged nothing passes nothing.  Runs once.
    pnXmlFault Check(const char* data, size_t size);

private:
    static void XMLCALL OnStartElement(void* data, const XML_Char* name, const XML_Char** attributes);
    static void XMLCALL OnEndElement(void* data, const XML_Char* name);

    int m_depth = 0;
    size_t m_parts = 0;
    // The bytes of the names and values of the elements and attributes read.
    size_t m_nameAndValueBytes = 0;
};
