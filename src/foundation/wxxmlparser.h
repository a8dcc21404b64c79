// Lookups over the toolkit's XML tree, so that a reader of a package file can
// ask for the text of a named child element in one call, and the reading of
// XML from outside within limits: a check for XML that the toolkit's own
// loader reads afterwards, and a loader of our own that builds the tree.
#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

#include <cstddef>

class wxInputStream;
class wxXmlDocument;
class wxXmlNode;

// The limits of the XML the program reads, and what each counts on the two
// roads: the check (wxXMLParser::CheckLimits), which judges XML that the
// toolkit's loader reads afterwards and so leaves references to the
// document's own entities in text unexpanded, as that loader does; and the
// loader (wxXMLParser::LoadDocument), which expands them and counts what its
// tree keeps.  Bytes are those of UTF-8; "attributes" include the defaults
// that the document type declares, which expat gives every element of the
// type.
//
//  limit (fault)                  the check counts            the loader counts
//  -----------------------------  --------------------------  --------------------------------
//  pnXML_MAX_NESTING              elements open at once       the same, the elements that
//    (TooDeep)                                                entity markup makes included
//  pnXML_MAX_PARTS                elements and attributes     elements, attributes, texts,
//    (TooManyParts)                                           CDATA sections, comments and
//                                                             processing instructions, in the
//                                                             root or outside it, those of
//                                                             entity markup included
//  pnXML_MAX_TEXT                 bytes of the names of       the same, and bytes of texts and
//    (TooMuchText)                elements and attributes,    CDATA sections (references
//                                 and of attribute values     expanded), of comments, of
//                                                             processing instructions (target
//                                                             and data) and of the document
//                                                             type's name and identifiers
//  pnXML_MAX_ENTITIES             entities declared, general  the same
//    (TooManyEntities)            and parameter
//  pnXML_MAX_DECLARED_ATTRIBUTES  attributes that             the same
//    (TooManyDeclaredAttributes)  attribute-list
//                                 declarations declare
//  pnXML_MAX_DECLARED_NAME        bytes of the XML            the same
//    (TooLongDeclaration)         declaration's version, and
//                                 of its encoding name
//  pnXML_MAX_DOCTYPE_PART         bytes of the document       the same
//    (TooLongDeclaration)         type's name, of its public
//                                 and of its system
//                                 identifier, each
//  pnXML_MAX_AMPLIFICATION        bytes read, and bytes that  the same, with the bytes that
//    (TooMuchExpansion)           references to the           references add in text
//                                 document's entities add in
//                                 attribute values, over
//                                 bytes read (expat's
//                                 measure)
//
// Each road stops at the first limit passed, before the tree grows further
// (the loader's) or any entity past the limit is expanded.

// How deep elements may nest.  Real files (packages, rich text) stay far
// below it; a tree much deeper than this would exhaust the stack when the
// toolkit builds or destroys it.
const int pnXML_MAX_NESTING = 256;

// How many parts a document may hold.  The toolkit's tree takes some 250
// bytes a part: a crafted file of tiny elements would otherwise take
// gigabytes, while a package listing 100,000 files (600,000 parts), or a
// table of contents of 20,000 entries, stays below it.
const size_t pnXML_MAX_PARTS = 1000000;

// How many bytes of text a document may hold: the tree holds each character
// in four bytes, and its readers copy texts again.  A real package or table
// of contents holds far less; even a package listing 100,000 files holds
// under 8 MB.
const size_t pnXML_MAX_TEXT = static_cast<size_t>(16) << 20;

// How many entities a document may declare.  Expat expands a reference to an
// entity whose text refers to the next one recursively, a frame a link: a
// chain of some 24,000 declared entities overflows the 8 MB stack in text,
// some 58,000 in an attribute value.  Real documents declare far fewer: a
// page that declares all of HTML 4's named characters declares 253, and all
// of HTML 5's some 2,200.  Counted as they are declared, so that a chain is
// refused before any of it is expanded.
const size_t pnXML_MAX_ENTITIES = 5000;

// How many attributes a document's type may declare.  Expat compares each
// attribute declared with a default value against every one declared before
// it for the same element, so that its work grows with the square of their
// number: 320,000 of them took half a minute.  A real document declares a
// few dozen at most.
const size_t pnXML_MAX_DECLARED_ATTRIBUTES = 10000;

// How many bytes each name in a document's XML declaration may take.  The
// names of character sets are short (the registered ones have at most 40
// characters): a longer one names no encoding, and setting up a converter
// for it would only cost time.
const size_t pnXML_MAX_DECLARED_NAME = 64;

// How many bytes the name, the public identifier and the system identifier
// of a document type declaration may take each.  Real ones are a word, a
// line such as "-//W3C//DTD XHTML 1.1//EN" and a web address.
const size_t pnXML_MAX_DOCTYPE_PART = 4096;

// How far references to the document's own entities may expand it, by
// expat's measure: past the first 8 MiB expanded (expat's threshold), the
// bytes read and expanded over the bytes read.  2: they may add at most as
// much again as the document holds.  Expat expands them before any handler
// sees their text, so that the other limits could not stop a few bytes that
// expand to gigabytes.
const float pnXML_MAX_AMPLIFICATION = 2.0f;

// Why a road gave up on a document: NotWellFormed (the loader only: the
// check leaves such XML to the toolkit's loader to report), or the limit it
// passed (the table above).
enum class pnXmlFault {
    None,
    NotWellFormed,
    TooDeep,
    TooManyParts,
    TooMuchText,
    TooManyEntities,
    TooManyDeclaredAttributes,
    TooLongDeclaration,
    TooMuchExpansion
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

    // Whether the toolkit's loader may read the XML without exhausting the
    // stack or the memory, or taking minutes: whether it keeps every limit
    // above, as the check counts.  The XML is read as the toolkit's loader
    // reads it (references to the document's own entities in text left
    // unexpanded, single-byte encodings expat lacks read through the
    // system's converter), so that the check gets as far into it as that
    // loader would.  Only the limits are judged: XML that is not well-formed
    // passes, for the loader to report.  When a limit is passed, error (if
    // given) says which, as LoadDocument's reasons do, and fault (if given)
    // names it (None when the XML passes); the check stops there, before any
    // entity is expanded further or any converter made.
    static bool CheckLimits(const char* data, size_t size, wxString* error = nullptr, pnXmlFault* fault = nullptr);

    // Reads the whole stream into the document: the tree the toolkit's
    // wxXmlDocument::Load builds (white-space-only texts dropped, external
    // entities never read, the encoding the document declares), built in
    // time linear in the document's size, with two differences.  References
    // in text to the entities the document declares itself are expanded, as
    // XML has it (the toolkit leaves them out of text): their text becomes
    // text, and markup in it becomes elements, comments and instructions of
    // the tree, where they count, nest and are refused like those the
    // document holds itself.  A reference in text to an entity whose
    // declaration was not read (it lies in an external document type, such
    // as XHTML's) gives HTML's character of that name, or stays as written
    // when HTML has none.  Fails, leaving the document empty, when the XML
    // is not well-formed or passes a limit above, as the loader counts (the
    // parse stops there, before the tree grows further).  Error (if given)
    // says why: expat's words and the line and column (from 1) where the XML
    // is not well-formed, or the limit passed and what passed it (for parts
    // and text, the elements that hold the most of them), a name quoted as
    // pnExcerpt quotes it (a long one by its first characters).  Fault (if
    // given) tells the reasons apart.  Logs nothing.
    static bool LoadDocument(wxXmlDocument& doc, wxInputStream& stream, wxString* error = nullptr,
                             pnXmlFault* fault = nullptr);

    // Turns \r, \t and \n into carriage return, tab and line feed; a backslash
    // before any other character, or at the end, stays as it is.
    static wxString UnescapeText(const wxString& text);
};
