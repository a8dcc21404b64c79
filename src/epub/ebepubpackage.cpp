// The package document "OPS/content.opf" and the navigation document
// "OPS/toc.ncx".
#include "epub/ebepubgenerator.h"

#include "epub/ebepubutils.h"
#include "foundation/pntextutilities.h"
#include "foundation/pnxmltext.h"
#include "foundation/quenlarkfileutilities.h"
#include "model/ebattributeschemes.h"
#include "model/ebgeneratedcontentinfo.h"

#include <wx/datetime.h>
#include <wx/intl.h>

#include <algorithm>
#include <map>
#include <set>
#include <utility>

namespace {

// The first id of the identifier's instances that a package can name as
// its unique identifier (an XML name), or empty.
wxString PackageIdOf(const ebElement& identifier)
{
    for (size_t i = 0; i < identifier.m_instances.GetCount(); ++i) {
        const wxVariant* id = identifier.m_instances[i].FindAttribute(wxT("id"));
        const wxString text = id ? id->MakeString() : wxString();
        if (!text.empty() && ebAttributeSchemes::IsPackageAttributeValue(wxT("id"), text))
            return text;
    }
    return wxString();
}

} // namespace

wxString ebEpubGenerator::GetUniqueId() const
{
    // A text the package would write blank is no identifier.
    const wxString id = m_basicInfo.GetId();
    if (!pnIsBlankXmlText(id))
        return id;
    const wxString title = m_basicInfo.GetTitle();
    const wxString url = m_basicInfo.GetUrl();
    if (!pnIsBlankXmlText(url))
        return url + wxT("/") + title;
    const wxString publisher = m_basicInfo.GetPublisher();
    if (!pnIsBlankXmlText(publisher))
        return publisher + wxT(" ") + title;
    return title;
}

wxString ebEpubGenerator::GetPackageIdentifierText() const
{
    // The package names the identifier that carries its id; with no id at all
    // it gives the first identifier one.  That identifier's text, or the
    // default text it is written with, is the book's unique id.
    const ebElementInstanceArray& instances = m_basicInfo.m_identifier.m_instances;
    const wxString packageId = PackageIdOf(m_basicInfo.m_identifier);
    wxString text;
    for (size_t i = 0; i < instances.GetCount(); ++i) {
        const wxVariant* id = instances[i].FindAttribute(wxT("id"));
        const bool carrier = packageId.empty() ? i == 0 : (id && id->MakeString() == packageId);
        if (carrier) {
            const wxVariant* value = instances[i].FindAttribute(wxT("Value"));
            if (value)
                text = value->MakeString();
            break;
        }
    }
    return pnIsBlankXmlText(text) ? GetUniqueId() : text;
}

wxString ebEpubGenerator::GetBookLanguage() const
{
    const wxString language = m_basicInfo.GetLanguage();
    return pnIsBlankXmlText(language) ? wxString(wxT("en")) : language;
}

// ---------------------------------------------------------------------------
// NCX

// The lines of one nav point, without its end line.
static wxString NavPointLines(int id, int playOrder, const wxString& label, const wxString& target, int level)
{
    const wxString pad = ebEpubGenerator::IndentString(wxEmptyString, level, 4);
    wxString lines;
    lines << pad << wxString::Format(wxT("        <navPoint id=\"navPoint-%d\" playOrder=\"%d\">\n"), id, playOrder)
          << pad << wxT("            <navLabel>\n")
          << pad << wxT("                <text>") << label << wxT("</text>\n")
          << pad << wxT("            </navLabel>\n")
          << pad << wxT("            <content src=\"") << ebMakeHref(target) << wxT("\" />\n");
    return lines;
}

static wxString NavPointEnd(int level)
{
    return ebEpubGenerator::IndentString(wxT("        </navPoint>\n"), level, 4);
}

namespace {

// Numbers the nav points: each gets an id of its own, while nav points that
// lead to one page (a file listed twice) share that page's play order, as
// the NCX requires.
class NavPointNumbers {
public:
    int NextId() { return ++m_lastId; }
    int PlayOrderOf(const wxString& target)
    {
        const auto found = m_playOrders.emplace(target, static_cast<int>(m_playOrders.size()) + 1);
        return found.first->second;
    }

private:
    int m_lastId = 0;
    std::map<wxString, int> m_playOrders;
};

} // namespace

bool ebEpubGenerator::MakeNCXText(wxString& ncx)
{
    const ebGeneratedContentInfo info;
    const wxString language = GetBookLanguage();
    const wxString title = ebEscapeXmlText(m_basicInfo.GetTitle());
    const ebHtmlFileArray& files = m_locations.m_htmlFiles;

    // Levels below 1 count as 1: every nav point then has a level its end
    // line can be matched with.
    int depth = 1;
    for (size_t i = 0; i < files.GetCount(); ++i)
        depth = std::max(depth, files[i].m_level);

    ncx.clear();
    ncx << wxT("<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n")
        << wxT("<!DOCTYPE ncx PUBLIC \"-//NISO//DTD ncx 2005-1//EN\" \"http://www.daisy.org/z3986/2005/ncx-2005-1.dtd\">\n")
        << wxT("<ncx xmlns=\"http://www.daisy.org/z3986/2005/ncx/\" xml:lang=\"")
        << ebEscapeXmlAttribute(language) << wxT("\" version=\"2005-1\">\n")
        << wxT("    <head>\n")
        << wxT("        <meta name=\"dtb:uid\" content=\"") << ebEscapeXmlAttribute(GetPackageIdentifierText()) << wxT("\" />\n")
        << wxString::Format(wxT("        <meta name=\"dtb:depth\" content=\"%d\" />\n"), depth)
        << wxT("        <meta name=\"dtb:totalPageCount\" content=\"0\" />\n")
        << wxT("        <meta name=\"dtb:maxPageNumber\" content=\"0\" />\n")
        << wxT("    </head>\n\n")
        << wxT("    <docTitle>\n")
        << wxT("        <text>") << title << wxT("</text>\n")
        << wxT("    </docTitle>\n\n")
        << wxT("    <navMap>\n");

    // Play order counts pages that have nav points only: a gap in it is an
    // error of the NCX.
    NavPointNumbers numbers;
    const auto navPoint = [&numbers](const wxString& label, const wxString& target, int level) {
        const int id = numbers.NextId();
        return NavPointLines(id, numbers.PlayOrderOf(target), label, target, level);
    };
    if (CanGenerateCoverPage()) {
        ncx << navPoint(ebEscapeXmlText(GetStringFromTable(info.m_coverPageTitle)), info.m_coverPageFile, 1)
            << NavPointEnd(1);
    }
    if (m_options.m_generateTitlePage)
        ncx << navPoint(title, info.m_titlePageFile, 1) << NavPointEnd(1);
    if (m_options.m_generateContentsPage) {
        ncx << navPoint(ebEscapeXmlText(GetStringFromTable(info.m_contentsPageTitle)), info.m_contentsPageFile, 1)
            << NavPointEnd(1);
    }

    int previous = 0;
    for (size_t i = 0; i < files.GetCount(); ++i) {
        const ebHtmlFile& file = files[i];
        if (!file.IsHtmlFile() && !file.IsTextFile())
            continue;
        const int level = std::max(1, file.m_level);
        if (level > previous + 1) {
            Log(wxString::Format(_("Section %s has a level greater than the previous level plus one."),
                                 pnExcerpt(file.m_tocTitle)), 0);
            return false;
        }
        for (int j = previous; j >= level; --j)
            ncx << NavPointEnd(j);
        ncx << navPoint(ebEscapeXmlText(file.m_tocTitle), file.GetRelativeHtmlFile(m_locations), level);
        previous = level;
    }
    for (int j = previous; j >= 1; --j)
        ncx << NavPointEnd(j);
    ncx << wxT("    </navMap>\n") << wxT("</ncx>\n");
    return true;
}

bool ebEpubGenerator::CreateNCXFile()
{
    const wxString path = AppendPaths(m_locations.m_workingFolder, wxT("OPS/toc.ncx"));
    wxString ncx;
    const bool complete = MakeNCXText(ncx);
    // A level jump leaves what was written so far, as a record of where the
    // table of contents went wrong.
    if (!WriteGeneratedFile(path, ncx) || !complete)
        return false;
    AddEntry(wxT("OPS/toc.ncx"), path);
    return true;
}

// ---------------------------------------------------------------------------
// OPF

wxString ebEpubGenerator::MakeIdFromFilename(const wxString& path)
{
    wxString id = QuenlarkFileUtilities::WithoutNameExtension(path);
    id.Replace(wxT("\\"), wxT("_"));
    id.Replace(wxT("/"), wxT("_"));
    return id;
}

// Letters that every XML 1.0 parser accepts in names (the older, narrower
// letter classes): ASCII, Latin, Greek and Cyrillic.
static bool IsSafeNameLetter(wxUint32 c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' ||
           (c >= 0xC0 && c <= 0xD6) || (c >= 0xD8 && c <= 0xF6) || (c >= 0xF8 && c <= 0x131) ||
           (c >= 0x134 && c <= 0x13E) || (c >= 0x141 && c <= 0x148) || (c >= 0x14A && c <= 0x17E) ||
           (c >= 0x180 && c <= 0x1C3) || (c >= 0x1CD && c <= 0x1F0) || (c >= 0x391 && c <= 0x3A1) ||
           (c >= 0x3A3 && c <= 0x3CE) || (c >= 0x401 && c <= 0x40C) || (c >= 0x40E && c <= 0x44F) ||
           (c >= 0x451 && c <= 0x45C) || (c >= 0x45E && c <= 0x481);
}

static bool IsSafeNameChar(wxUint32 c)
{
    return IsSafeNameLetter(c) || (c >= '0' && c <= '9') || c == '-' || c == '.';
}

wxString ebEpubGenerator::MakeValidXmlId(const wxString& id)
{
    wxString valid;
    for (wxString::const_iterator it = id.begin(); it != id.end(); ++it) {
        const wxUint32 c = (*it).GetValue();
        valid += IsSafeNameChar(c) ? wxUniChar(c) : wxUniChar('_');
    }
    if (valid.empty() || !IsSafeNameLetter(valid[0].GetValue()))
        valid.Prepend(wxT("id_"));
    return valid;
}

namespace {

struct ManifestItem {
    wxString path;
    wxString id;
    wxString mediaType;
    bool spine;
};

// The media type of a manifest path, empty for a file the package does not
// declare.  Only XHTML pages go into the spine.
wxString MediaTypeOf(const wxString& path, bool& spine, bool& ncx)
{
    const wxString ext = QuenlarkFileUtilities::GetNameExtension(path).Lower();
    spine = false;
    ncx = false;
    if (ext == wxT("ncx")) {
        ncx = true;
        return wxT("application/x-dtbncx+xml");
    }
    if (ext == wxT("xpgt"))
        return wxT("application/vnd.adobe-page-template+xml");
    if (ext == wxT("css"))
        return wxT("text/css");
    if (ext == wxT("html") || ext == wxT("htm") || ext == wxT("xhtml") || ext == wxT("xml")) {
        spine = true;
        return wxT("application/xhtml+xml");
    }
    if (ext == wxT("svg"))
        return wxT("image/svg+xml");
    if (ext == wxT("jpg") || ext == wxT("jpeg"))
        return wxT("image/jpeg");
    // Fonts, as the style sheets of imported books link them.
    if (ext == wxT("otf"))
        return wxT("application/vnd.ms-opentype");
    if (ext == wxT("ttf"))
        return wxT("application/x-font-ttf");
    if (ext == wxT("woff"))
        return wxT("application/font-woff");
    if (ext == wxT("woff2"))
        return wxT("font/woff2");
    if (ext == wxT("gif") || ext == wxT("bmp") || ext == wxT("png") || ext == wxT("pcx") ||
        ext == wxT("xpm") || ext == wxT("tif") || ext == wxT("tiff"))
        return wxT("image/") + ext;
    return wxString();
}

} // namespace

namespace {

// The manifest items of a package, made from the archive entry list, with ids
// that are valid XML names, unique, and unlike every id of the metadata; the
// usual ids ("toc", "CoverPage", "images_cover") come through unchanged.
struct PackageItems {
    std::vector<ManifestItem> items;
    std::map<wxString, wxString> idOfPath;
    // The id of the table of contents ("toc" when there is none).
    wxString tocId;
};

PackageItems CollectPackageItems(const wxArrayString& entryNames, const std::set<wxString>& metadataIds)
{
    PackageItems result;
    std::set<wxString> usedIds = metadataIds;
    for (const wxString& entry : entryNames) {
        wxString path = entry;
        if (path.StartsWith(wxT("OPS/")))
            path = path.Mid(4);
        if (path == wxT("mimetype") || path == wxT("META-INF/container.xml") || path == wxT("content.opf"))
            continue;
        bool spine = false, ncx = false;
        const wxString mediaType = MediaTypeOf(path, spine, ncx);
        if (mediaType.empty())
            continue;
        const wxString base = ebEpubGenerator::MakeValidXmlId(ebEpubGenerator::MakeIdFromFilename(path));
        wxString id = base;
        for (int n = 2; usedIds.count(id); ++n)
            id = wxString::Format(wxT("%s_%d"), base, n);
        usedIds.insert(id);
        result.idOfPath[path] = id;
        result.items.push_back(ManifestItem{path, id, mediaType, spine});
        if (ncx)
            result.tocId = id;
    }
    if (result.tocId.empty())
        result.tocId = wxT("toc");
    return result;
}

wxString MakeManifestText(const std::vector<ManifestItem>& items)
{
    wxString text = wxT("    <manifest>\n");
    for (const ManifestItem& item : items) {
        text << wxT("        <item id=\"") << ebEscapeXmlAttribute(item.id) << wxT("\" href=\"")
             << ebMakeHref(item.path) << wxT("\"\n")
             << wxT("          media-type=\"") << item.mediaType << wxT("\" />\n");
    }
    return text + wxT("    </manifest>\n");
}

// The pages in reading order; the item with the id notLinear (when given) is
// marked as outside the linear reading order.
wxString MakeSpineText(const std::vector<ManifestItem>& items, const wxString& tocId, const wxString& notLinear)
{
    wxString text;
    text << wxT("    <spine toc=\"") << ebEscapeXmlAttribute(tocId) << wxT("\">\n");
    for (const ManifestItem& item : items) {
        if (!item.spine)
            continue;
        text << wxT("        <itemref idref=\"") << ebEscapeXmlAttribute(item.id) << wxT("\"");
        if (!notLinear.empty() && item.id == notLinear)
            text << wxT(" linear=\"no\"");
        text << wxT(" />\n");
    }
    return text + wxT("    </spine>\n");
}

} // namespace

wxString ebEpubGenerator::GetPackageId()
{
    wxString packageId = PackageIdOf(m_basicInfo.m_identifier);
    if (packageId.empty()) {
        packageId = wxT("BookId");
        // An id there that is no XML name makes way for it.
        ebElement& identifier = m_basicInfo.m_identifier;
        identifier.InitializeInstances();
        const wxVariant* id = identifier.m_instances[0].FindAttribute(wxT("id"));
        if (id && !id->MakeString().empty())
            m_omitted.push_back({identifier.m_displayName, wxT("id"), id->MakeString(),
                                 ebOmittedAttribute::kValueNotAllowed, wxString()});
        identifier.SetAttributeValue(wxT("id"), packageId);
    }
    return packageId;
}

const std::vector<ebElement ebBasicInfo::*>& ebEpubGenerator::PackageElements()
{
    // The element editor asks this list whether the book holds an element,
    // so that it shows no line the package never writes.
    static const std::vector<ebElement ebBasicInfo::*> elements = {
        &ebBasicInfo::m_title,       &ebBasicInfo::m_author,   &ebBasicInfo::m_contributors,
        &ebBasicInfo::m_language,    &ebBasicInfo::m_identifier, &ebBasicInfo::m_subject,
        &ebBasicInfo::m_description, &ebBasicInfo::m_relation, &ebBasicInfo::m_publisher,
        &ebBasicInfo::m_date,        &ebBasicInfo::m_rights,
    };
    return elements;
}

bool ebEpubGenerator::IsPackageElement(const ebElement& element)
{
    // The XML names of those elements, as a new project names them: read
    // once, since a whole set of elements costs many thousands of steps to
    // make and the question is asked for every element of every import.
    static const std::vector<wxString> names = [] {
        const ebBasicInfo named;
        std::vector<wxString> list;
        for (ebElement ebBasicInfo::*member : PackageElements())
            list.push_back((named.*member).m_xmlName);
        return list;
    }();
    return !element.m_xmlName.empty() && std::find(names.begin(), names.end(), element.m_xmlName) != names.end();
}

wxString ebEpubGenerator::PackageDefaultText(ebElement ebBasicInfo::*element) const
{
    const auto orElse = [](const wxString& text, const wxString& fallback) {
        return pnIsBlankXmlText(text) ? fallback : text;
    };
    if (element == &ebBasicInfo::m_title)
        return m_basicInfo.GetTitle();
    if (element == &ebBasicInfo::m_author)
        return m_basicInfo.GetAuthor();
    if (element == &ebBasicInfo::m_language)
        return GetBookLanguage();
    if (element == &ebBasicInfo::m_identifier)
        return GetUniqueId();
    if (element == &ebBasicInfo::m_subject)
        return orElse(m_basicInfo.GetSubject(), wxT("General Fiction"));
    if (element == &ebBasicInfo::m_description)
        return m_basicInfo.GetDescription();
    if (element == &ebBasicInfo::m_relation)
        return orElse(m_basicInfo.GetRelation(), m_basicInfo.GetUrl());
    if (element == &ebBasicInfo::m_publisher)
        return m_basicInfo.GetPublisher();
    if (element == &ebBasicInfo::m_date)
        return orElse(m_basicInfo.GetDate(), wxDateTime::Now().Format(wxT("%Y-%m-%d")));
    if (element == &ebBasicInfo::m_rights)
        return m_basicInfo.GetRights();
    return wxString();
}

wxString ebEpubGenerator::MakeMetadataElements(const wxString& packageId, std::set<wxString>& ids)
{
    // A book without a language element still names one.
    m_basicInfo.m_language.InitializeInstances();

    // The package id is kept for the identifier that carries it, whatever
    // element before it holds the same id.
    ebPackageWriting writing;
    writing.ids.insert(packageId);
    const wxString indent = wxT("      ");
    wxString text;
    for (ebElement ebBasicInfo::*element : PackageElements()) {
        if (element == &ebBasicInfo::m_identifier)
            writing.ids.erase(packageId);
        text << (m_basicInfo.*element).GenerateXML(indent, PackageDefaultText(element), &writing);
    }
    ids.swap(writing.ids);
    ids.insert(packageId);
    m_omitted.insert(m_omitted.end(), writing.omitted.begin(), writing.omitted.end());
    return text;
}

wxString ebEpubGenerator::MakeMetadataText(const wxString& elements, const std::map<wxString, wxString>& idOfPath)
{
    wxString text;
    text << wxT("    <metadata");
    for (const ebXmlPrefix& bound : ebMETADATA_PREFIXES)
        text << wxT(" xmlns:") << bound.prefix << wxT("=\"") << bound.uri << wxT("\"");
    text << wxT(">\n") << elements;
    if (!m_locations.m_coverImageFile.empty()) {
        // Only a cover image that the manifest declares can be named here.
        const std::map<wxString, wxString>::const_iterator cover =
            idOfPath.find(MakeRelativeToProject(m_locations.m_coverImageFile));
        if (cover != idOfPath.end())
            text << wxT("        <meta name=\"cover\" content=\"") << ebEscapeXmlAttribute(cover->second)
                 << wxT("\"/>\n");
    }
    return text + wxT("    </metadata>\n");
}

wxString ebEpubGenerator::MakeGuideText() const
{
    // A guide must hold at least one reference: with none, none is written.
    const ebGeneratedContentInfo info;
    wxString references;
    const bool coverReference = CanGenerateCoverPage();
    if (coverReference) {
        references << wxT("        <reference type=\"cover\" title=\"")
                   << ebEscapeXmlAttribute(GetStringFromTable(info.m_coverPageTitle)) << wxT("\"\n")
                   << wxT("            href=\"") << ebMakeHref(info.m_coverPageFile) << wxT("\" />\n");
    }
    // A page listed twice under one guide type is referred to once.
    std::set<std::pair<wxString, wxString>> referred;
    for (size_t i = 0; i < m_locations.m_htmlFiles.GetCount(); ++i) {
        const ebHtmlFile& file = m_locations.m_htmlFiles[i];
        // A guide reference must name a page of the spine.
        if (!(file.IsHtmlFile() || file.IsTextFile()))
            continue;
        if (file.m_guideType.empty() || file.m_guideType == wxT("<none>") ||
            (coverReference && file.m_guideType == wxT("cover")))
            continue;
        const wxString page = file.GetRelativeHtmlFile(m_locations);
        if (!referred.insert(std::make_pair(file.m_guideType, page)).second)
            continue;
        references << wxT("        <reference type=\"") << ebEscapeXmlAttribute(file.m_guideType)
                   << wxT("\" title=\"") << ebEscapeXmlAttribute(file.m_tocTitle) << wxT("\"\n")
                   << wxT("            href=\"") << ebMakeHref(page) << wxT("\" />\n");
    }
    if (references.empty())
        return wxString();
    return wxT("    <guide>\n") + references + wxT("    </guide>\n");
}

wxString ebEpubGenerator::MakeContentText()
{
    m_omitted.clear();
    const wxString packageId = GetPackageId();
    std::set<wxString> ids;
    const wxString elements = MakeMetadataElements(packageId, ids);
    const PackageItems package = CollectPackageItems(m_entryNames, ids);

    // The cover page stays out of the linear reading order when the build
    // makes it around a cover image.
    const ebGeneratedContentInfo info;
    wxString notLinear;
    if (m_options.m_generateCoverPage && !m_locations.m_coverImageFile.empty()) {
        const std::map<wxString, wxString>::const_iterator coverPage = package.idOfPath.find(info.m_coverPageFile);
        if (coverPage != package.idOfPath.end())
            notLinear = coverPage->second;
    }

    wxString opf;
    opf << wxT("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n")
        << wxT("<package xmlns=\"http://www.idpf.org/2007/opf\" unique-identifier=\"")
        << ebEscapeXmlAttribute(packageId) << wxT("\" version=\"2.0\">\n")
        << MakeMetadataText(elements, package.idOfPath) << MakeManifestText(package.items)
        << MakeSpineText(package.items, package.tocId, notLinear);
    if (m_options.m_generateGuide)
        opf << MakeGuideText();
    opf << wxT("</package>\n");
    return opf;
}

void ebEpubGenerator::WarnOfInvalidDates()
{
    // An empty date is written as today's, which is always valid.
    std::set<wxString> warned;
    for (const wxString& date : m_basicInfo.m_date.GetValues()) {
        if (!ebIsW3CDate(date) && warned.insert(date).second)
            Log(wxString::Format(_("The date \"%s\" is not in a form that EPUB readers accept: write it as YYYY, YYYY-MM or YYYY-MM-DD, optionally with a time, such as 2024-05-01 or 2024-05-01T14:30:00Z."),
                                 pnExcerpt(date)), 1);
    }
}

void ebEpubGenerator::LogOmittedAttributes()
{
    // A project may hold thousands of such attributes: the log names the
    // first, as the import's does, and counts the rest.
    const size_t kMostLines = 20;
    size_t more = 0;
    std::set<wxString> logged;
    for (const ebOmittedAttribute& omitted : m_omitted) {
        wxString line;
        switch (omitted.reason) {
        case ebOmittedAttribute::kNotAllowedThere:
            line = wxString::Format(_("The attribute \"%s\" of the %s was left out of the book: an EPUB 2 package "
                                      "does not allow it there."),
                                    pnExcerpt(omitted.name), omitted.element);
            break;
        case ebOmittedAttribute::kValueNotAllowed:
            line = wxString::Format(_("The attribute \"%s\" of the %s was left out of the book: an EPUB 2 package "
                                      "does not allow the value \"%s\"."),
                                    pnExcerpt(omitted.name), omitted.element, pnExcerpt(omitted.value));
            break;
        case ebOmittedAttribute::kIdTaken:
            line = wxString::Format(_("The attribute \"%s\" of the %s was left out of the book: another element of "
                                      "the package has the id \"%s\"."),
                                    pnExcerpt(omitted.name), omitted.element, pnExcerpt(omitted.value));
            break;
        case ebOmittedAttribute::kNameTaken:
            line = wxString::Format(_("The attribute \"%s\" of the %s was left out of the book: the attribute \"%s\" "
                                      "is written in its place, as an EPUB 2 package holds only one of them."),
                                    pnExcerpt(omitted.name), omitted.element, pnExcerpt(omitted.writtenInstead));
            break;
        }
        if (!logged.insert(line).second)
            continue;
        if (logged.size() <= kMostLines)
            Log(line, 1);
        else
            ++more;
    }
    if (more > 0)
        Log(wxString::Format(_("%zu more attributes were left out of the book as well."), more), 1);
}

bool ebEpubGenerator::CreateContentFile()
{
    WarnOfInvalidDates();
    WarnOfLinksOutsideTheBook();
    const wxString path = AppendPaths(m_locations.m_workingFolder, wxT("OPS/content.opf"));
    const wxString text = MakeContentText();
    LogOmittedAttributes();
    if (!WriteGeneratedFile(path, text))
        return false;
    AddEntry(wxT("OPS/content.opf"), path);
    return true;
}
