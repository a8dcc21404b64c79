// Reading an OPF package back into the book model.
#include "epub/ebepubparser.h"

#include "epub/ebepubgenerator.h"
#include "epub/ebepubutils.h"
#include "foundation/pnimagetype.h"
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
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

struct ManifestItem {
    wxString href;       // decoded
    wxString id;
    wxString mediaType;
    wxString properties;
    bool placed = false;
};

std::vector<wxXmlNode*> ChildElements(wxXmlNode* parent, const wxString& name)
{
    std::vector<wxXmlNode*> list;
    for (wxXmlNode* child = parent ? parent->GetChildren() : nullptr; child; child = child->GetNext())
        if (child->GetType() == wxXML_ELEMENT_NODE && child->GetName() == name)
            list.push_back(child);
    return list;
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
    // A URI with a scheme names no file of the book: it stays as written.
    if (HasUriScheme(href))
        return href;
    wxString decoded = href;
    if (href.Find(wxT('%')) != wxNOT_FOUND) {
        std::string bytes;
        for (size_t i = 0; i < href.length(); ++i) {
            const wxUniChar c = href[i];
            if (c == '%') {
                if (i + 2 >= href.length())
                    return href;
                const int high = HexValue(href[i + 1]);
                const int low = HexValue(href[i + 2]);
                if (high < 0 || low < 0)
                    return href;
                bytes += static_cast<char>(high * 16 + low);
                i += 2;
            } else {
                bytes += std::string(wxString(c).utf8_str().data());
            }
        }
        decoded = wxString::FromUTF8(bytes.data(), bytes.size());
        // Escapes that do not form UTF-8 leave the href as written.
        if (decoded.empty() && !bytes.empty())
            return href;
    }
    // A ":" in the first segment of the path ("Chapter%201%3A%20Intro.xhtml")
    // must not read as a scheme later: such a path starts with "./".
    const size_t colon = decoded.find(wxT(':'));
    if (colon != wxString::npos && decoded.find_first_of(wxT("/\\")) > colon)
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

bool ebEpubParser::ReadElement(ebElement& element, const wxString& name, wxXmlNode* parent)
{
    element.m_instances.Clear();
    element.m_xmlName = name;
    for (wxXmlNode* node : ChildElements(parent, name)) {
        ebElementInstance instance;
        instance.SetAttributeValue(wxT("Value"), wxString());
        for (wxXmlAttribute* attr = node->GetAttributes(); attr; attr = attr->GetNext())
            instance.SetAttributeValue(attr->GetName(), attr->GetValue());
        wxString text = GetText(node, wxString());
        text.Trim(true).Trim(false);
        instance.SetAttributeValue(wxT("Value"), text);
        element.AddInstance(instance);
    }
    return true;
}

wxString ebEpubParser::ReadMetadata(wxXmlNode* root, ebBasicInfo& info)
{
    wxXmlNode* metadata = GetParamNode(root, wxT("metadata"));
    if (!metadata)
        return wxString();
    ReadElement(info.m_title, wxT("dc:title"), metadata);
    ReadElement(info.m_author, wxT("dc:creator"), metadata);
    ebAttributeSchemes::AddCreatorAttributes(info.m_author, true);
    ReadElement(info.m_publisher, wxT("dc:publisher"), metadata);
    ReadElement(info.m_contributors, wxT("dc:contributor"), metadata);
    ebAttributeSchemes::AddContributorAttributes(info.m_contributors, true);
    ReadElement(info.m_date, wxT("dc:date"), metadata);
    ebAttributeSchemes::AddDateAttributes(info.m_date, true);
    ReadElement(info.m_subject, wxT("dc:subject"), metadata);
    ReadElement(info.m_description, wxT("dc:description"), metadata);
    ReadElement(info.m_rights, wxT("dc:rights"), metadata);
    ReadElement(info.m_identifier, wxT("dc:identifier"), metadata);
    ebAttributeSchemes::AddIdentifierAttributes(info.m_identifier, true);
    ReadElement(info.m_language, wxT("dc:language"), metadata);
    ebAttributeSchemes::AddLanguageAttributes(info.m_language, true);
    ReadElement(info.m_coverage, wxT("dc:coverage"), metadata);
    ReadElement(info.m_type, wxT("dc:type"), metadata);
    ReadElement(info.m_format, wxT("dc:format"), metadata);
    ReadElement(info.m_source, wxT("dc:source"), metadata);
    ReadElement(info.m_relation, wxT("dc:relation"), metadata);

    // The cover meta may stand anywhere among the other meta elements.
    for (wxXmlNode* meta : ChildElements(metadata, wxT("meta"))) {
        if (meta->GetAttribute(wxT("name")) == wxT("cover"))
            return meta->GetAttribute(wxT("content"));
    }
    return wxString();
}

namespace {

// The manifest items that have an href and an id, hrefs decoded.
std::vector<ManifestItem> ReadManifest(wxXmlNode* root)
{
    std::vector<ManifestItem> items;
    for (wxXmlNode* node : ChildElements(wxXMLParser::GetParamNode(root, wxT("manifest")), wxT("item"))) {
        ManifestItem item;
        item.href = ebEpubParser::DecodeHref(node->GetAttribute(wxT("href")));
        item.id = node->GetAttribute(wxT("id"));
        item.mediaType = node->GetAttribute(wxT("media-type"));
        item.properties = node->GetAttribute(wxT("properties"));
        if (!item.href.empty() && !item.id.empty())
            items.push_back(item);
    }
    return items;
}

// The content list in reading order: the spine's, then the items the spine
// does not name in manifest order.  Items sharing an id are placed in
// manifest order, one per itemref naming it; each id keeps its next unplaced
// item in a map, so no list is walked again however many items there are.
void PlaceInReadingOrder(wxXmlNode* root, std::vector<ManifestItem>& items, ebFileLocations& locations)
{
    locations.m_htmlFiles.Clear();
    const auto addItem = [&locations](ManifestItem& item) {
        ebHtmlFile file(item.href);
        file.m_tocTitle = item.id;
        locations.m_htmlFiles.Add(file);
        item.placed = true;
    };
    struct SameId {
        std::vector<size_t> items;
        size_t next = 0;
    };
    std::map<wxString, SameId> byId;
    for (size_t i = 0; i < items.size(); ++i)
        byId[items[i].id].items.push_back(i);
    for (wxXmlNode* ref : ChildElements(wxXMLParser::GetParamNode(root, wxT("spine")), wxT("itemref"))) {
        auto found = byId.find(ref->GetAttribute(wxT("idref")));
        if (found == byId.end() || found->second.next == found->second.items.size())
            continue;
        addItem(items[found->second.items[found->second.next++]]);
    }
    for (ManifestItem& item : items)
        if (!item.placed)
            addItem(item);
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
        if (item.href.Lower().Find(wxT("cover")) != wxNOT_FOUND && ebEpubParser::IsImageItem(item.href, item.mediaType))
            return &item;
    }
    return nullptr;
}

// The guide's references give their content files a guide type and title;
// the last reference of type "cover" is the cover page.  A reference's file is
// found as ebFileLocations::FindHtmlFileByFilename finds it, through a map
// built once.
void ApplyGuide(wxXmlNode* root, ebFileLocations& locations, wxString& coverPage)
{
    std::map<wxString, size_t> byPage;
    for (size_t i = 0; i < locations.m_htmlFiles.GetCount(); ++i) {
        wxString page = locations.m_htmlFiles[i].GetRelativeHtmlFile(locations);
        page.Replace(wxT("\\"), wxT("/"));
        byPage.insert(std::make_pair(page, i));
    }
    for (wxXmlNode* ref : ChildElements(wxXMLParser::GetParamNode(root, wxT("guide")), wxT("reference"))) {
        const wxString href = ebEpubParser::DecodeHref(ref->GetAttribute(wxT("href")));
        const wxString type = ref->GetAttribute(wxT("type"));
        const wxString title = ref->GetAttribute(wxT("title"));
        if (type == wxT("cover"))
            coverPage = href;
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
ebPackageNavigation FindNavigation(wxXmlNode* root, const std::vector<ManifestItem>& items)
{
    ebPackageNavigation navigation;
    navigation.m_version = root->GetAttribute(wxT("version"));
    wxXmlNode* spine = wxXMLParser::GetParamNode(root, wxT("spine"));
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
// Dublin Core elements; when it holds more, reason names the elements that
// are the most of them.
bool MetadataFits(wxXmlNode* root, wxString& reason)
{
    const wxXmlNode* metadata = wxXMLParser::GetParamNode(root, wxT("metadata"));
    size_t count = 0;
    // A tally of a few names is enough to name the many.
    const size_t kNames = 64;
    std::map<wxString, size_t> byName;
    for (const wxXmlNode* child = metadata ? metadata->GetChildren() : nullptr; child; child = child->GetNext()) {
        if (child->GetType() != wxXML_ELEMENT_NODE || !child->GetName().StartsWith(wxT("dc:")))
            continue;
        ++count;
        auto found = byName.find(child->GetName());
        if (found != byName.end())
            ++found->second;
        else if (byName.size() < kNames)
            byName.insert(std::make_pair(child->GetName(), 1));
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
    if (!MetadataFits(root, error)) {
        wxLogError(wxT("%s"), error);
        return false;
    }

    const wxString coverId = ReadMetadata(root, info);
    std::vector<ManifestItem> items = ReadManifest(root);
    PlaceInReadingOrder(root, items, locations);
    if (const ManifestItem* cover = FindCoverImage(items, coverId))
        coverImage = cover->href;
    ApplyGuide(root, locations, coverPage);
    if (navigation)
        *navigation = FindNavigation(root, items);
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
    // truncated file under the destination's name.
    const wxString temp = QuenlarkFileUtilities::CreateTemporaryBeside(destFile);
    if (temp.empty())
        return false;
    if (!QuenlarkArchiveUtilities::CopyEntryToFile(zip, temp, *entry)) {
        wxRemoveFile(temp);
        return false;
    }
    return QuenlarkFileUtilities::ReplaceFile(temp, destFile, true);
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
