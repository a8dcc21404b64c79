// Matching the names of an XML tree as XML namespaces say, on a tree that
// wxXMLParser::LoadDocument read without namespace processing (which would
// fail a whole document over one undeclared prefix, and books in the wild
// write "dc:" undeclared).
#pragma once

#include <wx/string.h>

#include <cstdint>
#include <utility>
#include <vector>

class wxXmlAttribute;
class wxXmlNode;

// The namespace names a reader takes for one vocabulary: its own, and any
// older one it reads alike.
typedef std::vector<wxString> pnXmlNamespaces;

// The namespace each element and attribute name of a tree is in, resolved
// once for the whole tree.  Holds pointers into the tree: it must not outlive
// it, and names the tree gains later are not known to it.
class pnXmlNames {
public:
    // Resolves every prefix of the element and below it (of a document
    // node, of its elements) in one pass, in time linear in the tree: each
    // element's bindings are those of its parent with its own xmlns
    // attributes on top.  A null root resolves nothing.
    explicit pnXmlNames(const wxXmlNode* root);

    // The namespace of an element's or attribute's name: that of its prefix,
    // or for an element without one the default namespace.  Null where no
    // declaration binds it (an undeclared prefix, an attribute without
    // prefix, an element without prefix outside any default namespace or
    // inside xmlns=""): such a name stands as written.
    const wxString* NamespaceOf(const wxXmlNode* element) const;
    const wxString* NamespaceOf(const wxXmlAttribute* attribute) const;

    // Whether the name is written, as a reader looks for it ("dc:title",
    // "item", "epub:type"): where a declaration binds it, its namespace is
    // one of these and its local part is written's; elsewhere it is written
    // exactly so.
    bool Is(const wxXmlNode* element, const pnXmlNamespaces& namespaces, const wxString& written) const;
    bool Is(const wxXmlAttribute* attribute, const pnXmlNamespaces& namespaces, const wxString& written) const;

    // The first child element of parent that Is written, or null; and all
    // of them, in document order.
    wxXmlNode* FirstChild(const wxXmlNode* parent, const pnXmlNamespaces& namespaces, const wxString& written) const;
    std::vector<wxXmlNode*> Children(const wxXmlNode* parent, const pnXmlNamespaces& namespaces,
                                     const wxString& written) const;

    // The value of the first of the element's attributes that Is written,
    // where it lies in the tree (a value may be megabytes long); empty when
    // there is none.  An attribute without prefix is in no namespace: for
    // one, namespaces may be empty.
    const wxString& AttributeValue(const wxXmlNode* element, const pnXmlNamespaces& namespaces,
                                   const wxString& written) const;

    // Whether a declaration binds the name to one of these namespaces.
    bool IsIn(const wxXmlNode* element, const pnXmlNamespaces& namespaces) const;
    bool IsIn(const wxXmlAttribute* attribute, const pnXmlNamespaces& namespaces) const;

    // The part of a name after its prefix: "title" of "dc:title", the whole
    // of a name without one.
    static wxString LocalName(const wxString& name);

private:
    static bool ByAddress(const std::pair<const void*, uint32_t>& a, const std::pair<const void*, uint32_t>& b);
    const wxString* Find(const void* part) const;
    bool Is(const void* part, const wxString& name, const pnXmlNamespaces& namespaces, const wxString& written) const;

    // Each namespace name once, and the parts bound to one, by address.
    std::vector<wxString> m_namespaces;
    std::vector<std::pair<const void*, uint32_t>> m_bound;
};
