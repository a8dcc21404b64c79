// The words with which the XML check and loader give up on a document.
#include "foundation/pnxmlreasons.h"

#include "foundation/pntextutilities.h"

#include <wx/filename.h>
#include <wx/intl.h>

namespace {

// pnXML_MAX_TEXT as the reasons give it ("16.0 MB").
wxString TextLimit()
{
    // The toolkit's defaults divide by 1024 and keep one decimal, so 16777216 bytes read "16.0
    // MB".
    return wxFileName::GetHumanReadableSize(wxULongLong(pnXML_MAX_TEXT));
}

} // namespace

wxString pnXmlLimitReason(pnXmlFault fault)
{
    // No default label, so a compiler that warns of unhandled enumerators points here when
    // pnXmlFault gains one.
    switch (fault) {
    case pnXmlFault::TooDeep:
        // "More than" is exact: the tree builder refuses an element only when its depth would be
        // the limit plus one.
        return wxString::Format(_("The XML nests its elements more than %d levels deep."), pnXML_MAX_NESTING);
    case pnXmlFault::TooManyEntities:
        return wxString::Format(_("The XML declares more than %zu entities."), pnXML_MAX_ENTITIES);
    case pnXmlFault::TooManyDeclaredAttributes:
        return wxString::Format(_("The XML's document type declares more than %zu attributes."),
                                pnXML_MAX_DECLARED_ATTRIBUTES);
    case pnXmlFault::TooMuchExpansion:
        return _("The XML's entities would expand it to more than twice its size.");
    case pnXmlFault::None:
        return wxString();
    // The last three have functions of their own below; passed here they would get the general
    // sentence after the switch.
    case pnXmlFault::NotWellFormed:
    case pnXmlFault::TooManyParts:
    case pnXmlFault::TooMuchText:
    case pnXmlFault::TooLongDeclaration:
        break;
    }
    return _("The XML is not well-formed.");
}

wxString pnXmlMalformationReason(const char* words, unsigned long long line, unsigned long long column)
{
    return wxString::Format(_("The XML is not well-formed: %s (line %llu, column %llu)."), wxString::FromUTF8(words),
                            line, column);
}

wxString pnXmlUnknownEncodingReason(const char* name)
{
    // The name comes from the document, so it goes in as an argument: a percent sign in it is
    // never read as a format.
    return wxString::Format(_("The XML declares the unknown encoding \"%s\"."), pnExcerptUtf8(name));
}

wxString pnXmlUnknownVersionReason(const char* version)
{
    return wxString::Format(_("The XML declares the unknown version \"%s\"."), pnExcerptUtf8(version));
}

wxString pnXmlLongDoctypeReason(const char* part)
{
    return wxString::Format(_("The XML's document type declaration holds a name or identifier of more than %zu "
                              "bytes, \"%s\"."),
                            pnXML_MAX_DOCTYPE_PART, pnExcerptUtf8(part));
}

wxString pnXmlCheckedPartsReason()
{
    // Same limit as the loader's, but texts are not in the sum: <a b="c">d</a> is two parts here
    // and three in pnXmlLoadedPartsReason.
    return wxString::Format(_("The XML holds more than %zu elements and attributes."), pnXML_MAX_PARTS);
}

wxString pnXmlCheckedTextReason()
{
    return wxString::Format(_("The XML's element names, attribute names and attribute values hold more than %s."),
                            TextLimit());
}

wxString pnXmlLoadedPartsReason(const wxString& busiest)
{
    // Busiest tallies comments and instructions beside the root under the document node, whose
    // name is empty, hence the empty string.
    if (busiest.empty())
        return wxString::Format(_("The XML holds more than %zu elements, attributes and texts; the most of them lie "
                                  "outside its root element."),
                                pnXML_MAX_PARTS);
    // The shares of all elements with one name are summed: ten "p" of 5 parts each (50) outweigh
    // one "table" of 40.
    return wxString::Format(_("The XML holds more than %zu elements, attributes and texts; \"%s\" elements hold the "
                              "most of them."),
                            pnXML_MAX_PARTS, busiest);
}

wxString pnXmlLoadedTextReason(const wxString& busiest)
{
    // The loader's sum is in UTF-8 bytes and takes in names and attribute values: <a b="c">d</a>
    // adds 4.
    if (busiest.empty())
        return wxString::Format(_("The XML holds more than %s of text; the most of it lies outside its root element."),
                                TextLimit());
    return wxString::Format(_("The XML holds more than %s of text; \"%s\" elements hold the most of it."),
                            TextLimit(), busiest);
}
