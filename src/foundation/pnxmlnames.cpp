// Matching the names of an XML tree read without namespace processing as
// XML namespaces say.
#include "foundation/pnxmlnames.h"

#include <wx/xml/xml.h>

#include <algorithm>
#include <functional>
#include <string_view>
#include <unordered_map>

namespace {

// What xmlns="" (or the illegal xmlns:p="") binds: no namespace at all.
const uint32_t kUnbound = UINT32_MAX;

// Where a name's local part starts: after its first ":", if any.
size_t LocalStart(const wxString& name)
{
    const size_t colon = name.find(wxT(':'));
    return colon == wxString::npos ? 0 : colon + 1;
}

// The first element among the node and its following siblings, or null.
const wxXmlNode* ElementFrom(const wxXmlNode* node)
{
    while (node && node->GetType() != wxXML_ELEMENT_NODE)
        node = node->GetNext();
    return node;
}

// The standard library's hash of the characters: the toolkit's own puts
// names that differ in a digit or two into few buckets.
struct NameHash {
    size_t operator()(const wxString& name) const
    {
        return std::hash<std::wstring_view>()(std::wstring_view(name.wc_str(), name.length()));
    }
};

typedef std::unordered_map<wxString, std::vector<uint32_t>, NameHash> Bindings;

} // namespace

pnXmlNames::pnXmlNames(const wxXmlNode* root)
{
    // Each namespace name is kept once, however many declarations repeat
    // it: a crafted document may declare a long one on every element.
    std::unordered_map<wxString, uint32_t, NameHash> ids;
    const auto intern = [&ids](const wxString& name) {
        if (name.empty())
            return kUnbound;
        const auto found = ids.find(name);
        if (found != ids.end())
            return found->second;
        const uint32_t id = static_cast<uint32_t>(ids.size());
        ids.emplace(name, id);
        return id;
    };
    // The prefixes in scope, each with the namespaces its declarations bound
    // it to, the innermost last ("" stands for the default namespace).
    Bindings bindings;
    bindings[wxT("xml")].push_back(intern(wxT("http://www.w3.org/XML/1998/namespace")));
    bindings[wxT("xmlns")].push_back(intern(wxT("http://www.w3.org/2000/xmlns/")));
    const auto bind = [this, &bindings](const void* part, const wxString& name, bool element) {
        const size_t colon = name.find(wxT(':'));
        // An attribute without prefix is in no namespace; a name that starts
        // with ":" has no prefix that could be declared.
        if ((colon == wxString::npos && !element) || colon == 0)
            return;
        const auto found = bindings.find(colon == wxString::npos ? wxString() : name.Left(colon));
        if (found != bindings.end() && !found->second.empty() && found->second.back() != kUnbound)
            m_bound.emplace_back(part, found->second.back());
    };

    // The bindings each open element added to, to be dropped when it ends
    // (the map's nodes, and so these, stay where they are as it grows).
    std::vector<std::vector<uint32_t>*> declared;
    std::vector<size_t> declaredCounts;
    const wxXmlNode* node = root && root->GetType() != wxXML_ELEMENT_NODE ? ElementFrom(root->GetChildren()) : root;
    while (node) {
        size_t count = 0;
        for (const wxXmlAttribute* attr = node->GetAttributes(); attr; attr = attr->GetNext()) {
            const wxString& name = attr->GetName();
            if (name != wxT("xmlns") && (!name.StartsWith(wxT("xmlns:")) || name.length() == 6))
                continue;
            std::vector<uint32_t>& binding = bindings[name.length() > 5 ? name.Mid(6) : wxString()];
            binding.push_back(intern(attr->GetValue()));
            declared.push_back(&binding);
            ++count;
        }
        declaredCounts.push_back(count);
        bind(node, node->GetName(), true);
        for (const wxXmlAttribute* attr = node->GetAttributes(); attr; attr = attr->GetNext())
            bind(attr, attr->GetName(), false);

        if (const wxXmlNode* child = ElementFrom(node->GetChildren())) {
            node = child;
            continue;
        }
        // The element ends, and with it each ancestor it was the last of.
        for (;;) {
            for (size_t i = declaredCounts.back(); i > 0; --i) {
                declared.back()->pop_back();
                declared.pop_back();
            }
            declaredCounts.pop_back();
            const wxXmlNode* next = node == root ? nullptr : ElementFrom(node->GetNext());
            if (next || node == root || declaredCounts.empty()) {
                node = next;
                break;
            }
            node = node->GetParent();
        }
    }

    m_namespaces.resize(ids.size());
    while (!ids.empty()) {
        auto entry = ids.extract(ids.begin());
        m_namespaces[entry.mapped()] = std::move(entry.key());
    }
    std::sort(m_bound.begin(), m_bound.end(), ByAddress);
}

bool pnXmlNames::ByAddress(const std::pair<const void*, uint32_t>& a, const std::pair<const void*, uint32_t>& b)
{
    // Addresses of unrelated objects are ordered by std::less alone.
    return std::less<const void*>()(a.first, b.first);
}

const wxString* pnXmlNames::Find(const void* part) const
{
    const auto found = std::lower_bound(m_bound.begin(), m_bound.end(), std::make_pair(part, uint32_t(0)), ByAddress);
    return found != m_bound.end() && found->first == part ? &m_namespaces[found->second] : nullptr;
}

const wxString* pnXmlNames::NamespaceOf(const wxXmlNode* element) const
{
    return Find(element);
}

const wxString* pnXmlNames::NamespaceOf(const wxXmlAttribute* attribute) const
{
    return Find(attribute);
}

bool pnXmlNames::Is(const void* part, const wxString& name, const pnXmlNamespaces& namespaces,
                    const wxString& written) const
{
    const wxString* in = Find(part);
    if (!in)
        return name == written;
    if (std::find(namespaces.begin(), namespaces.end(), *in) == namespaces.end())
        return false;
    const size_t local = LocalStart(name);
    const size_t writtenLocal = LocalStart(written);
    return name.length() - local == written.length() - writtenLocal &&
           name.compare(local, wxString::npos, written, writtenLocal, wxString::npos) == 0;
}

bool pnXmlNames::Is(const wxXmlNode* element, const pnXmlNamespaces& namespaces, const wxString& written) const
{
    return element && Is(element, element->GetName(), namespaces, written);
}

bool pnXmlNames::Is(const wxXmlAttribute* attribute, const pnXmlNamespaces& namespaces,
                    const wxString& written) const
{
    return attribute && Is(attribute, attribute->GetName(), namespaces, written);
}

wxXmlNode* pnXmlNames::FirstChild(const wxXmlNode* parent, const pnXmlNamespaces& namespaces,
                                  const wxString& written) const
{
    for (wxXmlNode* child = parent ? parent->GetChildren() : nullptr; child; child = child->GetNext()) {
        if (child->GetType() == wxXML_ELEMENT_NODE && Is(child, namespaces, written))
            return child;
    }
    return nullptr;
}

std::vector<wxXmlNode*> pnXmlNames::Children(const wxXmlNode* parent, const pnXmlNamespaces& namespaces,
                                             const wxString& written) const
{
    std::vector<wxXmlNode*> list;
    for (wxXmlNode* child = parent ? parent->GetChildren() : nullptr; child; child = child->GetNext()) {
        if (child->GetType() == wxXML_ELEMENT_NODE && Is(child, namespaces, written))
            list.push_back(child);
    }
    return list;
}

const wxString& pnXmlNames::AttributeValue(const wxXmlNode* element, const pnXmlNamespaces& namespaces,
                                           const wxString& written) const
{
    static const wxString none;
    for (const wxXmlAttribute* attr = element ? element->GetAttributes() : nullptr; attr; attr = attr->GetNext()) {
        if (Is(attr, namespaces, written))
            return attr->GetValue();
    }
    return none;
}

bool pnXmlNames::IsIn(const wxXmlNode* element, const pnXmlNamespaces& namespaces) const
{
    const wxString* in = Find(element);
    return in && std::find(namespaces.begin(), namespaces.end(), *in) != namespaces.end();
}

bool pnXmlNames::IsIn(const wxXmlAttribute* attribute, const pnXmlNamespaces& namespaces) const
{
    const wxString* in = Find(attribute);
    return in && std::find(namespaces.begin(), namespaces.end(), *in) != namespaces.end();
}

wxString pnXmlNames::LocalName(const wxString& name)
{
    return name.Mid(LocalStart(name));
}
