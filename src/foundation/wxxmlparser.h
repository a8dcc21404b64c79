// Lookups over the toolkit's XML tree, so that a reader of a package file can
// ask for the text of a named child element in one call, and the loading of
// that tree from the files the program reads, within limits.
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

// How many parts (elements, attributes, texts, comments and processing
// instructions) a document the program reads may hold.  The toolkit's tree
// takes some 250 bytes a part: a crafted file of tiny elements would
// otherwise take gigabytes, while a package listing 100,000 files (600,000
// parts), or a table of contents of 20,000 entries, stays below it.
const size_t pnXML_MAX_PARTS = 1000000;

// How many bytes of text (texts, attribute values, comments and names, as
// UTF-8) a document may hold: the tree holds each character in four bytes,
// and its readers copy texts again.  A real package or table of contents
// holds far less; even a package listing 100,000 files holds under 8 MB.
const size_t pnXML_MAX_TEXT = static_cast<size_t>(16) << 20;

// How many entities (general and parameter) a document the program reads
// may declare.  Expat expands a reference to an entity whose text refers to
// the next one recursively, a frame a link: a chain of some 24,000 declared
// entities overflows the 8 MB stack in text, some 58,000 in an attribute
// value.  Real documents declare far fewer: a page that declares all of
// HTML 4's named characters declares 253, and all of HTML 5's some 2,200.
const size_t pnXML_MAX_ENTITIES = 5000;

// How many attributes a document's type may declare (in its attribute-list
// declarations).  Expat compares each attribute declared with a default
// value against every one declared before it for the same element, so that
// its work grows with the square of their number: 320,000 of them took half
// a minute.  A real document declares a few dozen at most.
const size_t pnXML_MAX_DECLARED_ATTRIBUTES = 10000;

// How many bytes each name in a document's XML declaration (its version and
// its encoding) may take.  The names of character sets are short (the
// registered ones have at most 40 characters): a longer one names no
// encoding, and setting up a converter for it would only cost time.
const size_t pnXML_MAX_DECLARED_NAME = 64;

// How many bytes the name, the public identifier and the system identifier
// of a document type declaration may take each.  Real ones are a word, a
// line such as "-//W3C//DTD XHTML 1.1//EN" and a web address.
const size_t pnXML_MAX_DOCTYPE_PART = 4096;

// Why LoadDocument gave up on a document.  TooLongDeclaration: a name in its
// XML declaration or document type declaration passes its bound above.
enum class pnXmlFault {
    None,
    NotWellFormed,
    TooDeep,
    TooManyParts,
    TooMuchText,
    TooManyEntities,
    TooManyDeclaredAttributes,
    TooLongDeclaration
};

// Holds no state: every operation depends only on its arguments.  Null nodes
// are accepted everywhere and give null or empty results.
class wxXMLParser {
public:
    // First child element (document order) whose name equals the given one
    // exactly, or null.
    static wxXmlNode* GetParamNode(wxXmlNode* node, const wxString& name);
    static bool HasParam(wxXmlNode* node, const wxString& name);

    // Content of the node's first text or CDATA child, as the tree holds it;
    // empty when there is none.
    static const wxString& GetNodeContent(const wxXmlNode* node);

    // With an empty name the node's own content, otherwise the content of the
    // named child element.
    static wxString GetParamValue(wxXmlNode* node, const wxString& name);

    // GetParamValue with the escapes \r, \t and \n turned into control characters.
    static wxString GetText(wxXmlNode* node, const wxString& name);

    // The non-empty texts of every child with the given name, in document order.
    static wxArrayString FindValues(wxXmlNode* node, const wxString& name);

    // Whether the XML's elements nest at most pnXML_MAX_NESTING deep, it
    // holds at most pnXML_MAX_PARTS elements and attributes, whose names and
    // values hold at most pnXML_MAX_TEXT bytes (declared defaults included),
    // declares at most pnXML_MAX_ENTITIES entities and
    // pnXML_MAX_DECLARED_ATTRIBUTES attributes, and the names in its
    // declarations keep their bounds (pnXML_MAX_DECLARED_NAME,
    // pnXML_MAX_DOCTYPE_PART), so that the toolkit's loader can read it
    // without exhausting the stack or the memory, or taking minutes (over an
    // encoding name of megabytes, or attributes that expat compares each with
    // all the others).  Only these are judged: other faults of
    // the XML pass, for the loader to report.  When it fails one, error (if
    // given) says which; the check stops there, before any entity is
    // expanded or any converter made.
    static bool CheckNesting(const char* data, size_t size, wxString* error = nullptr);

    // Reads the whole stream into the document: the tree the toolkit's
    // wxXmlDocument::Load builds (white-space-only texts dropped, external
    // entities never read, the encoding the document declares), built in
    // time linear in the document's size, with two differences: references
    // to the entities the document declares itself are expanded in text as
    // well as in attribute values, as XML has it (the toolkit leaves them
    // out of text), and a reference in text to an entity whose declaration
    // was not read (it lies in an external document type, such as XHTML's)
    // gives HTML's character of that name, or stays as written when HTML
    // has none.  Fails, leaving the document empty, when the XML is not
    // well-formed, nests deeper than pnXML_MAX_NESTING, holds more than
    // pnXML_MAX_PARTS parts or pnXML_MAX_TEXT bytes of text, declares more
    // than pnXML_MAX_ENTITIES entities or pnXML_MAX_DECLARED_ATTRIBUTES
    // attributes, or names in its declarations
    // something longer than pnXML_MAX_DECLARED_NAME or
    // pnXML_MAX_DOCTYPE_PART (the parse stops there, before the tree grows
    // further, any of those entities is expanded or a converter is made).
    // Error (if given) says which: expat's words and the line and column
    // (from 1) where the XML is not well-formed, or the limit passed and
    // what passed it, a name quoted as pnExcerpt quotes it (a long one by
    // its first characters).  Fault (if given) tells the reasons apart.
    // Logs nothing.
    static bool LoadDocument(wxXmlDocument& doc, wxInputStream& stream, wxString* error = nullptr,
                             pnXmlFault* fault = nullptr);

    // Turns \r, \t and \n into carriage return, tab and line feed; a backslash
    // before any other character, or at the end, stays as it is.
    static wxString UnescapeText(const wxString& text);
};
