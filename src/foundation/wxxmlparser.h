// Lookups over the toolkit's XML tree, so that a reader of a package file can
// ask for the text of a named child element in one call.
#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

class wxInputStream;
class wxXmlDocument;
class wxXmlNode;

// How deep elements may nest in an XML file the program reads. Real files
// (packages, rich text) stay far below it; a tree much deeper than this would
// exhaust the stack when the toolkit builds or destroys it.
const int pnXML_MAX_NESTING = 256;

// Holds no state: every operation depends only on its arguments.  Null nodes
// are accepted everywhere and give null or empty results.
class wxXMLParser {
public:
    // First child element (document order) whose name equals the given one
    // exactly, or null.
    static wxXmlNode* GetParamNode(wxXmlNode* node, const wxString& name);
    static bool HasParam(wxXmlNode* node, const wxString& name);

    // Content of the node's first text or CDATA child; empty when there is none.
    static wxString GetNodeContent(wxXmlNode* node);

    // With an empty name the node's own content, otherwise the content of the
    // named child element.
    static wxString GetParamValue(wxXmlNode* node, const wxString& name);

    // GetParamValue with the escapes \r, \t and \n turned into control characters.
    static wxString GetText(wxXmlNode* node, const wxString& name);

    // The non-empty texts of every child with the given name, in document order.
    static wxArrayString FindValues(wxXmlNode* node, const wxString& name);

    // Whether the XML's elements nest at most pnXML_MAX_NESTING deep. Only
    // the nesting is judged: other faults of the XML pass, for the parser to
    // report. When it nests deeper, error (if given) says so.
    static bool CheckNesting(const char* data, size_t size, wxString* error = nullptr);
    // Reads the whole stream into the document (the toolkit's parser, with
    // the encoding argument of wxXmlDocument::Load) after CheckNesting.
    // False when the XML nests too deep (error says so) or is not well-formed
    // (error says that); the toolkit logs nothing.
    static bool LoadDocument(wxXmlDocument& doc, wxInputStream& stream,
                             const wxString& encoding = wxT("UTF-8"), wxString* error = nullptr);

    // Turns \r, \t and \n into carriage return, tab and line feed; a backslash
    // before any other character, or at the end, stays as it is.
    static wxString UnescapeText(const wxString& text);
};
