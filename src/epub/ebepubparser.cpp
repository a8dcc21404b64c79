// Reading an OPF package back into the book model.
#include "epub/ebepubparser.h"

#include "epub/ebepubgenerator.h"
#include "epub/ebepubutils.h"
#include "foundation/pnimagetype.h"
#include "foundation/pntextutilities.h"
#include "foundation/pnxmlnames.h"
#include "foundation/quenlarkarchiveutilities.h"
#include "foundation/quenlarkfileutilities.h"
#include "model/ebattributeschemes.h"
#include "model/ebbasicinfo.h"
#include "model/ebfilelocations.h"

#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/tokenzr.h>
#include <wx/log.h>
#include <wx/wfstream.h>
#include <wx/xml/xml.h>
#include <wx/zipstrm.h>

#include <algorithm>
#include <climits>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace {

struct ManifestItem {
    wxString href;       // decoded
    wxString id;
    wxString mediaType;
    wxString properties;
    bool placed = false;
};

// The package's elements are in its namespace, or that of the Open eBook
// 1.x packages older converters write; the metadata's in Dublin Core's
// (1.1, or the 1.0 of older packages).  Where a package declares none (many
// declare no default namespace, and books write "dc:" undeclared), the
// names are matched as written.
const pnXmlNamespaces kPackageNamespaces = {wxT("http://www.idpf.org/2007/opf"),
                                            wxT("http://openebook.org/namespaces/oeb-package/1.0/")};
const pnXmlNamespaces kDublinCoreNamespaces = {wxT("http://purl.org/dc/elements/1.1/"),
                                               wxT("http://purl.org/dc/elements/1.0/")};
// XML Schema's instance namespace, of "xsi:type".
const pnXmlNamespaces kSchemaInstanceNamespaces = {ebXSI_NAMESPACE};

// The first of parent's child elements that is the package's element named
// name, or null; and all of them.
wxXmlNode* PackageChild(const pnXmlNames& names, const wxXmlNode* parent, const wxString& name)
{
    return names.FirstChild(parent, kPackageNamespaces, name);
}

std::vector<wxXmlNode*> PackageChildren(const pnXmlNames& names, const wxXmlNode* parent, const wxString& name)
{
    return names.Children(parent, kPackageNamespaces, name);
}

// The metadata's elements in document order: its children, and in the
// place of a "dc-metadata" or "x-metadata" child (where Open eBook 1.x
// packages hold them) that one's children.
std::vector<wxXmlNode*> MetadataElements(const pnXmlNames& names, const wxXmlNode* metadata)
{
    std::vector<wxXmlNode*> elements;
    for (wxXmlNode* child = metadata ? metadata->GetChildren() : nullptr; child; child = child->GetNext()) {
        if (child->GetType() != wxXML_ELEMENT_NODE)
            continue;
        if (!names.Is(child, kPackageNamespaces, wxT("dc-metadata")) &&
            !names.Is(child, kPackageNamespaces, wxT("x-metadata"))) {
            elements.push_back(child);
            continue;
        }
        for (wxXmlNode* inner = child->GetChildren(); inner; inner = inner->GetNext()) {
            if (inner->GetType() == wxXML_ELEMENT_NODE)
                elements.push_back(inner);
        }
    }
    return elements;
}

// Whether the element is the Dublin Core one written ("dc:title"), or its
// capitalised form ("dc:Title") of Open eBook 1.0.1.
bool IsDublinCore(const pnXmlNames& names, const wxXmlNode* node, const wxString& written, const wxString& capitalised)
{
    return names.Is(node, kDublinCoreNamespaces, written) || names.Is(node, kDublinCoreNamespaces, capitalised);
}

// Whether the text holds "cover" in any case, looked for where it lies.
bool SaysCover(const wxString& text)
{
    const wxString word = wxT("cover");
    for (size_t at = 0; at + word.length() <= text.length(); ++at) {
        size_t k = 0;
        while (k < word.length() && wxUniChar(wxTolower(text[at + k])) == word[k])
            ++k;
        if (k == word.length())
            return true;
    }
    return false;
}

// Appends the character's UTF-8 bytes.
void AppendUtf8(std::string& bytes, wxUint32 c)
{
    if (c < 0x80) {
        bytes += static_cast<char>(c);
        return;
    }
    const int more = c < 0x800 ? 1 : c < 0x10000 ? 2 : 3;
    const wxUint32 lead[] = {0, 0xC0, 0xE0, 0xF0};
    bytes += static_cast<char>(lead[more] | (c >> (6 * more)));
    for (int k = more - 1; k >= 0; --k)
        bytes += static_cast<char>(0x80u | ((c >> (6 * k)) & 0x3Fu));
}

int HexValue(wxUniChar c)
{
    if (c >= '0' && c <= '9')
        return static_cast<int>(c.GetValue() - '0');
    if (c >= 'a' && c <= 'f')
        return static_cast<int>(c.GetValue() - 'a' + 10);
    if (c >= 'A' && c <= 'F')
        return static_cast<int>(c.GetValue() - 'A' + 10);
    return -1;
}

} // namespace

bool ebEpubParser::HasUriScheme(const wxString& href)
{
    // scheme = letter *( letter / digit / "+" / "-" / "." ), then ":"; the
    // text is looked at as written, before any escape is decoded.
    for (size_t i = 0; i < href.length(); ++i) {
        const wxUniChar c = href[i];
        if (c == ':')
            return i > 0;
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        const bool other = (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.';
        if (!letter && !(i > 0 && other))
            return false;
    }
    return false;
}

wxString ebEpubParser::DecodeHref(const wxString& href)
{
    wxString decoded;
    if (&DecodeHref(href, decoded) == &href)
        decoded = href;
    return decoded;
}

const wxString& ebEpubParser::DecodeHref(const wxString& href, wxString& decoded)
{
    decoded.clear();
    // A URI with a scheme names no file of the book: it stays as written.
    if (HasUriScheme(href))
        return href;
    const bool escaped = href.find(wxT('%')) != wxString::npos;
    if (escaped) {
        std::string bytes;
        bytes.reserve(href.length());
        for (size_t i = 0; i < href.length(); ++i) {
            const wxUint32 c = href[i].GetValue();
            if (c != '%') {
                AppendUtf8(bytes, c);
                continue;
            }
            if (i + 2 >= href.length())
                return href;
            const int high = HexValue(href[i + 1]);
            const int low = HexValue(href[i + 2]);
            if (high < 0 || low < 0)
                return href;
            bytes += static_cast<char>(high * 16 + low);
            i += 2;
        }
        wxString converted = wxString::FromUTF8(bytes.data(), bytes.size());
        // Escapes that do not form UTF-8 leave the href as written.
        if (converted.empty() && !bytes.empty())
            return href;
        decoded.swap(converted);
    }
    // A ":" in the first segment of the path ("Chapter%201%3A%20Intro.xhtml")
    // must not read as a scheme later: such a path starts with "./".
    const wxString& path = escaped ? decoded : href;
    const size_t colon = path.find(wxT(':'));
    if (colon == wxString::npos || path.find_first_of(wxT("/\\")) < colon)
        return path;
    if (!escaped)
        decoded = href;
    decoded.Prepend(wxT("./"));
    return decoded;
}

bool ebEpubParser::IsImageItem(const wxString& href, const wxString& mediaType)
{
    if (!mediaType.empty())
        return mediaType.Lower().StartsWith(wxT("image/"));
    return pnDetermineImageType(href) != pnIMAGE_TYPE_NONE ||
           QuenlarkFileUtilities::GetExtension(href).Lower() == wxT("svg");
}

bool ebEpubParser::ReadElement(ebElement& element, const wxString& name, wxXmlNode* parent,
                               const pnXmlNames& names)
{
    ReadElement(element, name, MetadataElements(names, parent), names);
    return true;
}

void ebEpubParser::LeaveOut(const ebElement& element, const wxString& text, const wxString& name,
                            const wxString& kept, const wxString& value)
{
    // An element's attributes have names of their own (XML allows no two
    // alike), each met once: nothing is listed twice, and every item that
    // lost one is listed with its own text and position.
    m_leftOut.push_back(ebLeftOutAttribute{element.m_xmlName, name, kept, value, pnExcerpt(text),
                                           element.m_instances.GetCount()});
}

bool ebEpubParser::SameRefinement::operator()(size_t a, size_t b) const
{
    const ebLeftOutRefinement& x = (*list)[a];
    const ebLeftOutRefinement& y = (*list)[b];
    if (x.reason != y.reason)
        return x.reason < y.reason;
    if (x.reason == ebLeftOutRefinement::kNoElement)
        return x.property < y.property;
    // Told apart by the item, not its text: two items may have one text, or none.
    return std::tie(x.element, x.item, x.property, x.value, x.scheme, x.kept) <
           std::tie(y.element, y.item, y.property, y.value, y.scheme, y.kept);
}

void ebEpubParser::LeaveOut(const ebLeftOutRefinement& refinement)
{
    // Listed first, and taken off again when one alike is listed already.
    m_leftOutRefinements.push_back(refinement);
    const auto listed = m_refinementsSeen.insert(m_leftOutRefinements.size() - 1);
    if (listed.second)
        return;
    m_leftOutRefinements.pop_back();
    if (refinement.reason == ebLeftOutRefinement::kNoElement)
        ++m_leftOutRefinements[*listed.first].count;
}

void ebEpubParser::ReadElement(ebElement& element, const wxString& name, const std::vector<wxXmlNode*>& metadata,
                               const pnXmlNames& names)
{
    element.m_instances.Clear();
    element.m_xmlName = name;
    const size_t local = name.find(wxT(':')) + 1;
    const wxString capitalised = name.Left(local) + name.Mid(local, 1).Upper() + name.Mid(local + 1);
    // Names are judged as the package written back reads them: under the
    // prefixes its metadata element declares, and no other.
    const ebElementInstance undeclared;
    for (wxXmlNode* node : metadata) {
        if (!IsDublinCore(names, node, name, capitalised))
            continue;
        wxString text = GetText(node, wxString());
        text.Trim(true).Trim(false);
        ebElementInstance instance;
        instance.SetAttributeValue(wxT("Value"), wxString());
        // The attribute each package name was taken from, as written, and
        // whether that one was prefixed: Open eBook's unprefixed "role"
        // gives way to the package's own "opf:role" wherever it stands.
        std::map<wxString, std::pair<wxString, bool>> takenFrom;
        for (wxXmlAttribute* attr = node->GetAttributes(); attr; attr = attr->GetNext()) {
            const wxString& written = attr->GetName();
            if (ebAttributeSchemes::IsNamespaceDeclaration(written))
                continue;
            // A name in a namespace is taken under the prefix the package
            // written back binds that namespace to; one in another namespace
            // is none the package allows.  A prefix declared nowhere (books
            // write "opf:" undeclared) stands as written.
            wxString taken = written;
            if (names.IsIn(attr, kPackageNamespaces))
                taken = wxT("opf:") + pnXmlNames::LocalName(written);
            else if (names.IsIn(attr, kSchemaInstanceNamespaces))
                taken = wxT("xsi:") + pnXmlNames::LocalName(written);
            else if (names.NamespaceOf(attr) && !written.StartsWith(wxT("xml:")))
                taken.clear();
            const wxString packageName =
                taken.empty() ? wxString() : ebAttributeSchemes::PackageAttributeName(name, taken, undeclared);
            if (packageName.empty()) {
                LeaveOut(element, text, written);
                continue;
            }
            const wxString& value = attr->GetValue();
            const bool prefixed = taken.find(wxT(':')) != wxString::npos || taken == packageName;
            const auto earlier = takenFrom.find(packageName);
            if (earlier == takenFrom.end()) {
                takenFrom.emplace(packageName, std::make_pair(written, prefixed));
                instance.SetAttributeValue(packageName, value);
                continue;
            }
            // Two attributes give the name: one is kept, and the other's
            // value, where it says something else, is named as left out.
            const wxString held = instance.GetAttributeValue(packageName).MakeString();
            const bool replaces = prefixed && !earlier->second.second;
            if (replaces) {
                if (!held.empty() && !value.empty() && held != value)
                    LeaveOut(element, text, earlier->second.first, written, held);
                earlier->second = std::make_pair(written, prefixed);
                if (!value.empty())
                    instance.SetAttributeValue(packageName, value);
            } else if (held.empty()) {
                instance.SetAttributeValue(packageName, value);
            } else if (!value.empty() && held != value) {
                LeaveOut(element, text, written, earlier->second.first, value);
            }
        }
        instance.SetAttributeValue(wxT("Value"), text);
        element.AddInstance(instance);
    }
}

wxString ebEpubParser::ReadMetadata(wxXmlNode* root, ebBasicInfo& info, const pnXmlNames& names)
{
    wxXmlNode* metadataNode = PackageChild(names, root, wxT("metadata"));
    if (!metadataNode)
        return wxString();
    const std::vector<wxXmlNode*> metadata = MetadataElements(names, metadataNode);
    ReadElement(info.m_title, wxT("dc:title"), metadata, names);
    ReadElement(info.m_author, wxT("dc:creator"), metadata, names);
    ReadElement(info.m_publisher, wxT("dc:publisher"), metadata, names);
    ReadElement(info.m_contributors, wxT("dc:contributor"), metadata, names);
    ReadElement(info.m_date, wxT("dc:date"), metadata, names);
    ReadElement(info.m_subject, wxT("dc:subject"), metadata, names);
    ReadElement(info.m_description, wxT("dc:description"), metadata, names);
    ReadElement(info.m_rights, wxT("dc:rights"), metadata, names);
    ReadElement(info.m_identifier, wxT("dc:identifier"), metadata, names);
    ReadElement(info.m_language, wxT("dc:language"), metadata, names);
    ReadElement(info.m_coverage, wxT("dc:coverage"), metadata, names);
    ReadElement(info.m_type, wxT("dc:type"), metadata, names);
    ReadElement(info.m_format, wxT("dc:format"), metadata, names);
    ReadElement(info.m_source, wxT("dc:source"), metadata, names);
    ReadElement(info.m_relation, wxT("dc:relation"), metadata, names);
    ReadRefinements(metadata, info, names);
    ebAttributeSchemes::AddCreatorAttributes(info.m_author, true);
    ebAttributeSchemes::AddContributorAttributes(info.m_contributors, true);
    ebAttributeSchemes::AddDateAttributes(info.m_date, true);
    ebAttributeSchemes::AddIdentifierAttributes(info.m_identifier, true);
    ebAttributeSchemes::AddLanguageAttributes(info.m_language, true);
    WarnOfForeignDublinCore(metadata, names);

    // The cover meta may stand anywhere among the other meta elements.
    for (const wxXmlNode* meta : metadata) {
        if (names.Is(meta, kPackageNamespaces, wxT("meta")) && meta->GetAttribute(wxT("name")) == wxT("cover"))
            return meta->GetAttribute(wxT("content"));
    }
    return wxString();
}

void ebEpubParser::ReadRefinements(const std::vector<wxXmlNode*>& metadata, ebBasicInfo& info,
                                   const pnXmlNames& names)
{
    // The instance of each id the elements read hold (the first that holds
    // it), found without a walk over them for every refinement.
    std::map<wxString, std::pair<ebElement*, size_t>> byId;
    for (size_t e = 0; e < ebBasicInfo::ElementCount; ++e) {
        ebElement& element = *info.GetElement(e);
        if (element.m_xmlName.empty())
            continue;
        for (size_t i = 0; i < element.m_instances.GetCount(); ++i) {
            const wxVariant* id = element.m_instances[i].FindAttribute(wxT("id"));
            const wxString text = id ? id->MakeString() : wxString();
            if (!text.empty())
                byId.emplace(text, std::make_pair(&element, i));
        }
    }
    const pnXmlNamespaces none;
    const ebElementInstance undeclared;
    for (wxXmlNode* node : metadata) {
        if (!names.Is(node, kPackageNamespaces, wxT("meta")))
            continue;
        const wxString& refines = names.AttributeValue(node, none, wxT("refines"));
        if (refines.empty())
            continue;
        wxString value = GetText(node, wxString());
        value.Trim(true).Trim(false);
        // One without a value says nothing a book could lose.
        if (value.empty())
            continue;
        const wxString& property = names.AttributeValue(node, none, wxT("property"));
        ebLeftOutRefinement refinement;
        refinement.property = pnExcerpt(property);
        refinement.value = pnExcerpt(value);
        // A refinement names its element by a reference to its id within
        // the package ("#c1").
        const auto found = refines.StartsWith(wxT("#")) ? byId.find(refines.Mid(1)) : byId.end();
        if (found == byId.end()) {
            refinement.reason = ebLeftOutRefinement::kNoElement;
            refinement.refines = pnExcerpt(refines);
            LeaveOut(refinement);
            continue;
        }
        ebElement& element = *found->second.first;
        ebElementInstance& instance = element.m_instances[found->second.second];
        refinement.element = element.m_xmlName;
        refinement.item = found->second.second;
        refinement.text = pnExcerpt(instance.GetAttributeValue(wxT("Value")).MakeString());
        // OPF 2.0 holds a person's sort name and role as attributes of the
        // element; the table of what each element may carry says where.
        const wxString held = property == wxT("file-as") || property == wxT("role")
                                  ? ebAttributeSchemes::PackageAttributeName(element.m_xmlName, wxT("opf:") + property,
                                                                             undeclared)
                                  : wxString();
        if (held.empty()) {
            refinement.reason = ebLeftOutRefinement::kNotHeld;
            LeaveOut(refinement);
            continue;
        }
        if (held == wxT("opf:role")) {
            // EPUB 3 gives a role no scheme by default: only one drawn from
            // MARC's relators means what OPF 2.0's role means.
            const wxString& scheme = names.AttributeValue(node, none, wxT("scheme"));
            if (scheme != wxT("marc:relators")) {
                refinement.reason = ebLeftOutRefinement::kOtherScheme;
                refinement.scheme = pnExcerpt(scheme);
                LeaveOut(refinement);
                continue;
            }
            if (!ebAttributeSchemes::IsPackageAttributeValue(held, value)) {
                refinement.reason = ebLeftOutRefinement::kNotARole;
                LeaveOut(refinement);
                continue;
            }
        }
        const wxString own = instance.GetAttributeValue(held).MakeString();
        if (own.empty()) {
            instance.SetAttributeValue(held, value);
        } else if (own != value) {
            refinement.reason = ebLeftOutRefinement::kSecond;
            refinement.kept = pnExcerpt(own);
            LeaveOut(refinement);
        }
    }
}

void ebEpubParser::WarnOfForeignDublinCore(const std::vector<wxXmlNode*>& metadata, const pnXmlNames& names)
{
    for (const wxXmlNode* child : metadata) {
        if (!child->GetName().StartsWith(wxT("dc:")))
            continue;
        const wxString* in = names.NamespaceOf(child);
        if (!in || names.IsIn(child, kDublinCoreNamespaces))
            continue;
        wxLogWarning(_("The package's \"dc:\" elements are in the namespace \"%s\", which this program does not read "
                       "as Dublin Core: the book's title, authors and other details in them were not imported."),
                     pnExcerpt(*in));
        return;
    }
}

namespace {

// The manifest items that have an href and an id, hrefs decoded.
std::vector<ManifestItem> ReadManifest(wxXmlNode* root, const pnXmlNames& names)
{
    const std::vector<wxXmlNode*> nodes =
        PackageChildren(names, PackageChild(names, root, wxT("manifest")), wxT("item"));
    // Each item is filled where it lies in the list, made large enough at
    // once: the toolkit's strings are copied where others would be moved, and
    // an href may be megabytes long.
    std::vector<ManifestItem> items;
    items.reserve(nodes.size());
    for (wxXmlNode* node : nodes) {
        const wxString& href = names.AttributeValue(node, pnXmlNamespaces(), wxT("href"));
        if (href.empty() || names.AttributeValue(node, pnXmlNamespaces(), wxT("id")).empty())
            continue;
        items.emplace_back();
        ManifestItem& item = items.back();
        wxString decoded = ebEpubParser::DecodeHref(href);
        item.href.swap(decoded);
        item.id = node->GetAttribute(wxT("id"));
        item.mediaType = node->GetAttribute(wxT("media-type"));
        item.properties = node->GetAttribute(wxT("properties"));
    }
    return items;
}

// The content list in reading order: the spine's, then the items the spine
// does not name in manifest order; the items' hrefs move into the list.
// Items sharing an id are placed in manifest order, one per itemref naming
// it; each id keeps its next unplaced item in a map, so no list is walked
// again however many items there are.
// Returns how many of the files, from the first, the spine lists.
size_t PlaceInReadingOrder(wxXmlNode* root, const pnXmlNames& names, std::vector<ManifestItem>& items,
                           ebFileLocations& locations)
{
    locations.m_htmlFiles.Clear();
    const auto addItem = [&locations](ManifestItem& item) {
        // The href moves into the list, not copied: it may be megabytes long.
        locations.m_htmlFiles.Add(ebHtmlFile());
        ebHtmlFile& file = locations.m_htmlFiles.Last();
        file.m_location.swap(item.href);
        file.m_tocTitle = item.id;
        item.placed = true;
    };
    struct SameId {
        std::vector<size_t> items;
        size_t next = 0;
    };
    std::map<wxString, SameId> byId;
    for (size_t i = 0; i < items.size(); ++i)
        byId[items[i].id].items.push_back(i);
    for (wxXmlNode* ref : PackageChildren(names, PackageChild(names, root, wxT("spine")), wxT("itemref"))) {
        auto found = byId.find(ref->GetAttribute(wxT("idref")));
        if (found == byId.end() || found->second.next == found->second.items.size())
            continue;
        addItem(items[found->second.items[found->second.next++]]);
    }
    const size_t spineItems = locations.m_htmlFiles.GetCount();
    for (ManifestItem& item : items)
        if (!item.placed)
            addItem(item);
    return spineItems;
}

// Only an image can be the cover image: a cover meta that names a page (or
// nothing) falls back to the first image whose name says "cover".  Null when
// there is none.
const ManifestItem* FindCoverImage(const std::vector<ManifestItem>& items, const wxString& coverId)
{
    if (!coverId.empty()) {
        for (const ManifestItem& item : items) {
            if (item.id == coverId) {
                if (ebEpubParser::IsImageItem(item.href, item.mediaType))
                    return &item;
                break;
            }
        }
    }
    for (const ManifestItem& item : items) {
        if (SaysCover(item.href) && ebEpubParser::IsImageItem(item.href, item.mediaType))
            return &item;
    }
    return nullptr;
}

// The guide's references give their content files a guide type and title;
// the last reference of type "cover" is the cover page.  A reference's file is
// found as ebFileLocations::FindHtmlFileByFilename finds it, through a map
// built once.
void ApplyGuide(wxXmlNode* root, const pnXmlNames& names, ebFileLocations& locations, wxString& coverPage)
{
    const std::vector<wxXmlNode*> references =
        PackageChildren(names, PackageChild(names, root, wxT("guide")), wxT("reference"));
    if (references.empty())
        return;
    std::map<wxString, size_t> byPage;
    for (size_t i = 0; i < locations.m_htmlFiles.GetCount(); ++i) {
        // A location longer than any path of the system names no file: its
        // page path, worked out through several copies of it, is not needed.
        if (locations.m_htmlFiles[i].m_location.length() > PATH_MAX)
            continue;
        wxString page = locations.m_htmlFiles[i].GetRelativeHtmlFile(locations);
        page.Replace(wxT("\\"), wxT("/"));
        byPage.insert(std::make_pair(page, i));
    }
    for (wxXmlNode* ref : references) {
        const wxString href = ebEpubParser::DecodeHref(names.AttributeValue(ref, pnXmlNamespaces(), wxT("href")));
        const wxString type = ref->GetAttribute(wxT("type"));
        const wxString title = ref->GetAttribute(wxT("title"));
        if (type == wxT("cover"))
            coverPage = href;
        // Nor can such an href be the page of one (a folder-by-folder
        // relative form of it would take gigabytes).
        if (href.length() > PATH_MAX)
            continue;
        wxString page = wxIsAbsolutePath(href) ? ebMakeRelative(href, locations.m_projectFolder) : href;
        page.Replace(wxT("\\"), wxT("/"));
        auto found = byPage.find(page);
        if (found == byPage.end())
            continue;
        ebHtmlFile& file = locations.m_htmlFiles[found->second];
        file.m_guideType = type;
        if (!title.empty())
            file.m_tocTitle = title;
        file.m_showInToc = true;
    }
}

// The package's version and where its tables of contents are.
ebPackageNavigation FindNavigation(wxXmlNode* root, const pnXmlNames& names, const std::vector<ManifestItem>& items)
{
    ebPackageNavigation navigation;
    navigation.m_version = root->GetAttribute(wxT("version"));
    wxXmlNode* spine = PackageChild(names, root, wxT("spine"));
    const wxString tocId = spine ? spine->GetAttribute(wxT("toc")) : wxString();
    const ManifestItem* ncx = nullptr;
    for (const ManifestItem& item : items) {
        if (!tocId.empty() && item.id == tocId) {
            ncx = &item;
            break;
        }
    }
    for (const ManifestItem& item : items) {
        if (!ncx && item.mediaType == wxT("application/x-dtbncx+xml"))
            ncx = &item;
        if (!navigation.m_navHref.empty())
            continue;
        // properties is a list of words separated by white space.
        for (const wxString& property : wxStringTokenize(item.properties, wxT(" \t\r\n"), wxTOKEN_STRTOK)) {
            if (property == wxT("nav"))
                navigation.m_navHref = item.href;
        }
    }
    if (ncx)
        navigation.m_ncxHref = ncx->href;
    return navigation;
}

// Whether the package's metadata holds at most ebMAX_METADATA_ELEMENTS
// Dublin Core elements, each with at most ebMAX_METADATA_ATTRIBUTES
// attributes; if not, reason says which elements hold too many.
bool MetadataFits(wxXmlNode* root, const pnXmlNames& names, wxString& reason)
{
    size_t count = 0;
    // A tally of a few names is enough to name the many.
    const size_t kNames = 64;
    std::map<wxString, size_t> byName;
    for (const wxXmlNode* child : MetadataElements(names, PackageChild(names, root, wxT("metadata")))) {
        const bool dublinCore = names.NamespaceOf(child) ? names.IsIn(child, kDublinCoreNamespaces)
                                                         : child->GetName().StartsWith(wxT("dc:"));
        if (!dublinCore)
            continue;
        ++count;
        const wxString& name = child->GetName();
        size_t attributes = 0;
        for (const wxXmlAttribute* attr = child->GetAttributes(); attr; attr = attr->GetNext())
            ++attributes;
        if (attributes > ebMAX_METADATA_ATTRIBUTES) {
            reason = wxString::Format(_("A \"%s\" element of the package holds more than %zu attributes."),
                                      pnExcerpt(name), ebMAX_METADATA_ATTRIBUTES);
            return false;
        }
        // Told apart by as much of them as the reason quotes: a name of
        // megabytes is not copied.
        const wxString key = name.length() > pnEXCERPT_LENGTH ? pnExcerpt(name) : name;
        auto found = byName.find(key);
        if (found != byName.end())
            ++found->second;
        else if (byName.size() < kNames)
            byName.insert(std::make_pair(key, 1));
    }
    if (count <= ebMAX_METADATA_ELEMENTS)
        return true;
    const auto most = std::max_element(byName.begin(), byName.end(),
                                       [](const auto& a, const auto& b) { return a.second < b.second; });
    reason = wxString::Format(_("The package holds more than %zu Dublin Core elements; \"%s\" elements are the "
                                "most of them."),
                              ebMAX_METADATA_ELEMENTS, most->first);
    return false;
}

} // namespace

bool ebEpubParser::ReadOPF(wxInputStream& stream, ebBasicInfo& info, ebFileLocations& locations,
                           wxString& coverImage, wxString& coverPage, ebPackageNavigation* navigation)
{
    wxXmlDocument doc;
    wxString error;
    if (!LoadDocument(doc, stream, &error)) {
        // The reason goes to the log: the import shows it with its message.
        if (!error.empty())
            wxLogError(wxT("%s"), error);
        return false;
    }
    wxXmlNode* root = doc.GetRoot();
    const pnXmlNames names(root);
    // A package in a namespace of its own would read as one without
    // metadata or pages, which is not what the book is.
    if (const wxString* in = names.NamespaceOf(root)) {
        if (!names.IsIn(root, kPackageNamespaces)) {
            wxLogError(_("The package is in the namespace \"%s\", which this program does not read."), pnExcerpt(*in));
            return false;
        }
    }
    if (!MetadataFits(root, names, error)) {
        wxLogError(wxT("%s"), error);
        return false;
    }

    const wxString coverId = ReadMetadata(root, info, names);
    std::vector<ManifestItem> items = ReadManifest(root, names);
    // Found before the items are placed, which moves their hrefs away.
    if (const ManifestItem* cover = FindCoverImage(items, coverId))
        coverImage = cover->href;
    if (navigation)
        *navigation = FindNavigation(root, names, items);
    const size_t spineItems = PlaceInReadingOrder(root, names, items, locations);
    if (navigation)
        navigation->m_spineItems = spineItems;
    ApplyGuide(root, names, locations, coverPage);
    return true;
}

bool ebEpubParser::ReadOPF(const wxString& path, ebBasicInfo& info, ebFileLocations& locations,
                           wxString& coverImage, wxString& coverPage, ebPackageNavigation* navigation)
{
    std::unique_ptr<wxFileInputStream> stream;
    {
        wxLogNull quiet;
        if (!wxFileExists(path))
            return false;
        stream.reset(new wxFileInputStream(path));
        if (!stream->IsOk())
            return false;
    }
    return ReadOPF(*stream, info, locations, coverImage, coverPage, navigation);
}

bool ebEpubParser::ExtractFileFromArchive(const wxString& zipFile, const wxString& entryName,
                                          const wxString& destFile)
{
    wxLogNull quiet;
    wxFileInputStream file(zipFile);
    if (!file.IsOk())
        return false;
    wxZipInputStream zip(file, wxConvUTF8);
    std::unique_ptr<wxZipEntry> entry(QuenlarkArchiveUtilities::FindEntry(zip, entryName));
    if (!entry)
        return false;
    // Written beside the destination first, so a damaged entry never leaves a
    // truncated file under the destination's name.  The import never writes
    // through a symbolic link: one at the destination is replaced.
    const wxString temp = QuenlarkFileUtilities::CreateTemporaryBeside(destFile, pnREPLACE_LINKS);
    if (temp.empty())
        return false;
    if (!QuenlarkArchiveUtilities::CopyEntryToFile(zip, temp, *entry)) {
        wxRemoveFile(temp);
        return false;
    }
    return QuenlarkFileUtilities::ReplaceFile(temp, destFile, true, pnREPLACE_LINKS);
}

bool ebEpubParser::ReadBasicInfo(const wxString& epubFile, ebBasicInfo& info, wxString& coverImage)
{
    wxString packageEntry;
    {
        wxLogNull quiet;
        wxFileInputStream file(epubFile);
        if (!file.IsOk())
            return false;
        wxZipInputStream zip(file, wxConvUTF8);
        for (;;) {
            std::unique_ptr<wxZipEntry> entry(zip.GetNextEntry());
            if (!entry)
                break;
            const wxString name = entry->GetInternalName();
            if (!entry->IsDir() && QuenlarkFileUtilities::GetExtension(name).Lower() == wxT("opf")) {
                packageEntry = name;
                break;
            }
        }
    }
    if (packageEntry.empty())
        return false;
    const wxString temp = wxFileName::CreateTempFileName(wxT("pimbrel-opf"));
    if (temp.empty())
        return false;
    bool ok = ExtractFileFromArchive(epubFile, packageEntry, temp);
    if (ok) {
        ebFileLocations scratch;
        wxString cover, coverPage;
        ok = ReadOPF(temp, info, scratch, cover, coverPage);
        if (ok && !cover.empty())
        {
            const wxString folder = QuenlarkFileUtilities::GetFolderPart(packageEntry);
            coverImage = folder.empty() ? cover : QuenlarkFileUtilities::AppendPaths(folder, cover, wxT("/"));
        }
    }
    wxRemoveFile(temp);
    return ok;
}
