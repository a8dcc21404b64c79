// Reads an OPF package document back into the book model: Dublin Core
// metadata, manifest items as content files, cover image and cover page.
#pragma once

#include "foundation/wxxmlparser.h"

#include <wx/string.h>

#include <map>
#include <set>
#include <utility>
#include <vector>

class ebBasicInfo;
class ebElement;
class ebFileLocations;
class pnXmlNames;
class wxInputStream;

// What a package says of its own form beyond the book model: its version
// (the root's "version" attribute) and the hrefs, decoded as the content
// list's are, of its NCX and of its EPUB 3 navigation document; empty where
// it has none.
struct ebPackageNavigation {
    wxString m_version;
    // The manifest item the spine's toc attribute names, else the first item
    // of the NCX media type.
    wxString m_ncxHref;
    // The first manifest item whose properties hold "nav".
    wxString m_navHref;
    // How many of the content list's files, from its start, the spine lists.
    size_t m_spineItems = 0;
};

// How many Dublin Core elements a package may hold.  Each becomes an element
// instance of a few KB with its attributes and their choices: a crafted
// package of tiny elements would take gigabytes, while a real one holds a
// few dozen.
const size_t ebMAX_METADATA_ELEMENTS = 10000;
// How many attributes one of them may hold: the book model looks each up
// by name among those before it, so that the work grows with the square of
// their number, while a real element holds a handful.
const size_t ebMAX_METADATA_ATTRIBUTES = 64;

// An attribute of a Dublin Core element that the reader left out, as the
// package wrote it, with the XML name of the element ("dc:creator"): one an
// OPF 2.0 package does not allow there, or (kept not empty) one that gives
// the same package name as another of the element, which was kept ("role"
// beside "opf:role") with a value of its own.
struct ebLeftOutAttribute {
    wxString element;
    wxString name;
    // The attribute kept in its place, as the package wrote it; empty when
    // the package allows the attribute nowhere on the element.
    wxString kept = wxString();
    // Its value, for an attribute that gave way to kept.
    wxString value = wxString();
    // The text of the item that carried it, as an excerpt (pnExcerpt);
    // empty for an item without text, which its position names.
    wxString text = wxString();
    // The position of that item among the element's, from 0.
    size_t item = 0;
};

// A refinement of an EPUB 3 package's metadata (a "meta" element with a
// "refines" attribute) that the reader did not carry into the book model.
// Its texts are excerpts (pnExcerpt), as a message quotes them.
struct ebLeftOutRefinement {
    enum Reason {
        kNotHeld,       // an EPUB 2 package holds no such fact of the element
        kNoElement,     // it refines none of the Dublin Core elements read
        kSecond,        // the element holds one already: kept
        kNotARole,      // a role that is no MARC relator code a package takes
        kOtherScheme    // a role of a scheme other than MARC relators' (scheme), or of none
    };
    Reason reason = kNotHeld;
    wxString element;    // the XML name of the element refined ("dc:creator")
    wxString text;       // the text of the instance refined
    size_t item = 0;     // its position among the element's instances, from 0
    wxString property;
    wxString value;
    wxString scheme;     // kOtherScheme: as written, empty for none
    wxString kept;       // kSecond: the value the element holds
    wxString refines;    // kNoElement: as written, of the first such refinement
    size_t count = 1;    // kNoElement: how many of this property refine no element
};

class ebEpubParser : public wxXMLParser {
public:
    ebEpubParser() = default;
    // The set that tells the refinements left out apart looks into this
    // parser's own list: a copy would look into the original's.
    ebEpubParser(const ebEpubParser&) = delete;
    ebEpubParser& operator=(const ebEpubParser&) = delete;

    void Init() {}

    // Reads a package.  The fifteen XML-named metadata elements are replaced by
    // the package's (an element the package lacks is left without instances);
    // the content list is replaced by one entry per manifest item with href and
    // id, in reading order (the spine's pages first, then the other items in
    // manifest order), each href decoded from its URI form into a path.  The
    // cover image is the image named by a "cover" meta (else the first image
    // whose href holds "cover"); the cover page is the last guide reference of
    // type "cover".  The refinements of an EPUB 3 package (a "meta" that
    // "refines" an element's id) are carried where OPF 2.0 holds the same
    // fact: a creator's or contributor's "file-as" becomes its
    // "opf:file-as", and its "role" of the scheme "marc:relators" its
    // "opf:role" when it is a code a package takes
    // (ebAttributeSchemes::IsPackageAttributeValue), each unless the
    // element has a value already (its own, or an earlier refinement's,
    // which stays); any other refinement with a value is left out and
    // listed in GetLeftOutRefinements.  Elements
    // are matched as XML namespaces say: the
    // package's in its namespace (or that of Open eBook 1.x packages), the
    // metadata's in Dublin Core's (1.1 or 1.0), whatever their prefixes (and
    // as Open eBook 1.x packages hold them: see ReadElement); a
    // name whose prefix the package declares nowhere, or that has none
    // where no default namespace is declared, is matched as written
    // ("dc:title", "item").  Outputs without a match are left as they were;
    // elements written "dc:" in another namespace are not read, and a
    // warning saying so is logged.  False, with nothing changed and the
    // reason logged as an error, when the stream is not well-formed XML,
    // holds more than the XML reader takes (see wxXMLParser::LoadDocument)
    // or more than ebMAX_METADATA_ELEMENTS Dublin Core elements (or one with
    // more than ebMAX_METADATA_ATTRIBUTES attributes), or its root
    // element is in a namespace other than a package's.  When navigation is
    // given it is filled as well.
    bool ReadOPF(wxInputStream& stream, ebBasicInfo& info, ebFileLocations& locations,
                 wxString& coverImage, wxString& coverPage, ebPackageNavigation* navigation = nullptr);
    // The same for a file; false when it cannot be opened.
    bool ReadOPF(const wxString& path, ebBasicInfo& info, ebFileLocations& locations,
                 wxString& coverImage, wxString& coverPage, ebPackageNavigation* navigation = nullptr);

    // Replaces the element's instances by one per child of parent named name
    // ("dc:title": a Dublin Core element, matched as names says; the
    // capitalised "dc:Title" of Open eBook 1.0.1 too, and the children of
    // the "dc-metadata" and "x-metadata" elements that hold them there), with
    // the attributes an OPF 2.0 package allows on it
    // (ebAttributeSchemes::PackageAttributeName) in document order after
    // "Value", each under the name the package written back gives it: one
    // in the package's namespace as "opf:role" for "o:Role", one in XML
    // Schema's instance namespace under "xsi:", "xml:lang" and "id" as they
    // are, and the unprefixed ones of Open eBook 1.x that OPF 2.0 puts in
    // the package's namespace, in any case, as "opf:role" for "ROLE".  Of
    // two that give one name, a prefixed one is kept before an unprefixed
    // one, else the first; the other gives its value only where the one
    // kept has none, and is listed in GetLeftOutAttributes when its value
    // differs.  Any other attribute (of another namespace, or of a name OPF
    // 2.0 does not give the element) is left out and listed there too;
    // namespace declarations are the book's own and are not kept.  Always
    // true.
    bool ReadElement(ebElement& element, const wxString& name, wxXmlNode* parent, const pnXmlNames& names);
    // The attributes ReadOPF and ReadElement left out since this parser was
    // made, in the order met: each once for every item that carried it.
    const std::vector<ebLeftOutAttribute>& GetLeftOutAttributes() const { return m_leftOut; }
    // The refinements ReadOPF left out since this parser was made, in the
    // order met: each once per instance, property, value and reason, and
    // those that refine no element once per property, with their count.
    const std::vector<ebLeftOutRefinement>& GetLeftOutRefinements() const { return m_leftOutRefinements; }

    // Metadata and cover image (its path inside the container) of an EPUB,
    // read from its first ".opf" entry.  False when the book or its package
    // cannot be read.
    bool ReadBasicInfo(const wxString& epubFile, ebBasicInfo& info, wxString& coverImage);

    // Copies the first entry with exactly this name into the destination,
    // replaced only by a complete copy; a symbolic link there is replaced,
    // never written through.  False when there is no such entry or it could
    // not be written.
    static bool ExtractFileFromArchive(const wxString& zipFile, const wxString& entryName,
                                       const wxString& destFile);

    // An href as the path it names: percent-escapes decoded (as UTF-8).  An
    // href without escapes, or with a broken one, comes back as written, as
    // does one with a URI scheme ("http:", looked for before decoding).  A
    // path whose first segment holds a ":" gets "./" in front, so that it can
    // never be taken for a scheme.
    static wxString DecodeHref(const wxString& href);
    // The same without a copy of an href that needs no change (an href may
    // be megabytes long): the result is href itself, or decoded holding it.
    static const wxString& DecodeHref(const wxString& href, wxString& decoded);
    // True when the href, as written, begins with a URI scheme and ":".
    static bool HasUriScheme(const wxString& href);
    // Whether a manifest item is an image: its media type begins with
    // "image/", or, without a media type, its extension is an image's.
    static bool IsImageItem(const wxString& href, const wxString& mediaType);

private:
    // ReadOPF's first step: the Dublin Core elements with their attribute
    // schemes.  Returns the id that a "cover" meta names (empty without one).
    wxString ReadMetadata(wxXmlNode* root, ebBasicInfo& info, const pnXmlNames& names);
    // Logs a warning, once, when elements written "dc:" are bound to a
    // namespace that is not Dublin Core's: they are not read.
    static void WarnOfForeignDublinCore(const std::vector<wxXmlNode*>& metadata, const pnXmlNames& names);
    // ReadElement over the metadata's elements, as ReadMetadata lists them once.
    void ReadElement(ebElement& element, const wxString& name, const std::vector<wxXmlNode*>& metadata,
                     const pnXmlNames& names);
    // Carries the refinements of the elements read (see ReadOPF), before
    // the attribute schemes give the attributes their choices.
    void ReadRefinements(const std::vector<wxXmlNode*>& metadata, ebBasicInfo& info, const pnXmlNames& names);
    // Lists an attribute left out of the item of that text which is read
    // next into the element (so its position is the element's count).
    void LeaveOut(const ebElement& element, const wxString& text, const wxString& name,
                  const wxString& kept = wxString(), const wxString& value = wxString());
    // Lists a refinement left out, unless one alike is listed.
    void LeaveOut(const ebLeftOutRefinement& refinement);

    std::vector<ebLeftOutAttribute> m_leftOut;
    std::vector<ebLeftOutRefinement> m_leftOutRefinements;
    // The refinements listed, by their place in the list: those of an
    // element told apart by all they say, those of no element by their
    // property.  A book may hold hundreds of thousands: none is copied.
    struct SameRefinement {
        const std::vector<ebLeftOutRefinement>* list;
        bool operator()(size_t a, size_t b) const;
    };
    std::set<size_t, SameRefinement> m_refinementsSeen{SameRefinement{&m_leftOutRefinements}};
};
