// Reading the table of contents of a book being imported.
#include "epub/ebimportcontents.h"

#include "epub/ebebookimporthelpers.h"
#include "epub/ebepubparser.h"
#include "foundation/pntextutilities.h"
#include "foundation/pnxmlnames.h"
#include "foundation/quenlarkfileutilities.h"
#include "foundation/wxxmlparser.h"

#include <wx/intl.h>
#include <wx/log.h>
#include <wx/tokenzr.h>
#include <wx/wfstream.h>
#include <wx/xml/xml.h>

#include <memory>

namespace {

// An NCX's elements are in its namespace, a navigation document's in XHTML's
// with its epub:type attribute in the EPUB one's; where a table declares
// none, names are matched as written.
const pnXmlNamespaces kNcxNamespaces = {wxT("http://www.daisy.org/z3986/2005/ncx/")};
const pnXmlNamespaces kXhtmlNamespaces = {wxT("http://www.w3.org/1999/xhtml")};
const pnXmlNamespaces kOpsNamespaces = {wxT("http://www.idpf.org/2007/ops")};

// A table that passes one of the loader's limits other than nesting (parts,
// text, entities, declared attributes, names in its declarations, the
// expansion of its entities: see wxxmlparser.h) gives its reason in
// refusal, whichever limit comes next; one that is not well-formed, nests
// too deep or cannot be read gives none, and a warning naming the table
// (tableInBook) and why it was passed over is logged.
bool LoadTable(const wxString& path, const wxString& tableInBook, wxXmlDocument& doc, wxString* refusal)
{
    const auto passOver = [&tableInBook](const wxString& reason) {
        wxLogWarning(_("The table of contents %s was not read, so its entries were not taken. %s"),
                     pnExcerpt(tableInBook), reason);
        return false;
    };
    wxString error;
    pnXmlFault fault = pnXmlFault::None;
    bool opened;
    {
        wxLogNull quiet;
        std::unique_ptr<wxFileInputStream> stream(new wxFileInputStream(path));
        opened = stream->IsOk();
        if (opened && wxXMLParser::LoadDocument(doc, *stream, &error, &fault))
            return true;
    }
    if (!opened)
        return passOver(_("The file could not be opened."));
    const bool tooMuch = fault != pnXmlFault::NotWellFormed && fault != pnXmlFault::TooDeep;
    if (!tooMuch)
        return passOver(error);
    if (refusal)
        *refusal = error;
    return false;
}

// Runs of white space become one blank; none at either end.  One pass that
// copies the words whole, in time linear in the text however long it is.
wxString CollapseSpace(const wxString& text)
{
    const auto isSpace = [](wxChar c) { return c == wxT(' ') || c == wxT('\t') || c == wxT('\r') || c == wxT('\n'); };
    const wxChar* at = text.wx_str();
    const wxChar* const end = at + text.length();
    wxString collapsed;
    collapsed.reserve(text.length());
    while (at < end) {
        while (at < end && isSpace(*at))
            ++at;
        const wxChar* word = at;
        while (at < end && !isSpace(*at))
            ++at;
        if (at == word)
            break;
        if (!collapsed.empty())
            collapsed += wxT(' ');
        collapsed.append(word, static_cast<size_t>(at - word));
    }
    return collapsed;
}

// Appends all the text below the node, in document order.
void AppendTextBelow(const wxXmlNode* node, wxString& text)
{
    for (const wxXmlNode* child = node->GetChildren(); child; child = child->GetNext()) {
        if (child->GetType() == wxXML_TEXT_NODE || child->GetType() == wxXML_CDATA_SECTION_NODE)
            text += child->GetContent();
        else if (child->GetType() == wxXML_ELEMENT_NODE)
            AppendTextBelow(child, text);
    }
}

// Records one entry: the target is relative to the table's folder, escaped
// as a URI, and may carry a fragment.  The first entry for a file stays.
void AddEntry(const wxString& tableFolder, const wxString& target, const wxString& label, int depth,
              ebContentsEntries& entries)
{
    wxString text = CollapseSpace(label);
    // Cut only where there is a fragment: a target may be megabytes long.
    const size_t fragment = target.find(wxT('#'));
    wxString cut;
    if (fragment != wxString::npos)
        cut = target.Left(fragment);
    const wxString& file = fragment == wxString::npos ? target : cut;
    if (text.empty() || file.empty() || ebEpubParser::HasUriScheme(file))
        return;
    wxString inBook;
    // A target no unpacking could have made names no page of the book.
    wxString decoded;
    if (!ebResolveBookFile(wxString(), tableFolder, ebEpubParser::DecodeHref(file, decoded), inBook) ||
        inBook.empty() || entries.count(inBook))
        return;
    // A label may be long: it is swapped in, not copied.
    ebContentsEntry& entry = entries[inBook];
    entry.m_label.swap(text);
    entry.m_depth = depth;
}

void AddNavPoints(const pnXmlNames& names, const wxXmlNode* parent, int depth, const wxString& tableFolder,
                  ebContentsEntries& entries)
{
    for (wxXmlNode* point = parent->GetChildren(); point; point = point->GetNext()) {
        if (point->GetType() != wxXML_ELEMENT_NODE || !names.Is(point, kNcxNamespaces, wxT("navPoint")))
            continue;
        wxXmlNode* label = names.FirstChild(point, kNcxNamespaces, wxT("navLabel"));
        wxXmlNode* content = names.FirstChild(point, kNcxNamespaces, wxT("content"));
        if (content)
            AddEntry(tableFolder, names.AttributeValue(content, pnXmlNamespaces(), wxT("src")),
                     wxXMLParser::GetNodeContent(names.FirstChild(label, kNcxNamespaces, wxT("text"))), depth, entries);
        AddNavPoints(names, point, depth + 1, tableFolder, entries);
    }
}

void AddListItems(const pnXmlNames& names, const wxXmlNode* list, int depth, const wxString& tableFolder,
                  ebContentsEntries& entries)
{
    for (wxXmlNode* item = list->GetChildren(); item; item = item->GetNext()) {
        if (item->GetType() != wxXML_ELEMENT_NODE || !names.Is(item, kXhtmlNamespaces, wxT("li")))
            continue;
        if (wxXmlNode* link = names.FirstChild(item, kXhtmlNamespaces, wxT("a"))) {
            wxString label;
            AppendTextBelow(link, label);
            AddEntry(tableFolder, names.AttributeValue(link, pnXmlNamespaces(), wxT("href")), label, depth, entries);
        }
        if (wxXmlNode* sublist = names.FirstChild(item, kXhtmlNamespaces, wxT("ol")))
            AddListItems(names, sublist, depth + 1, tableFolder, entries);
    }
}

bool IsTocNav(const pnXmlNames& names, const wxXmlNode* node)
{
    if (!names.Is(node, kXhtmlNamespaces, wxT("nav")))
        return false;
    const wxString& types = names.AttributeValue(node, kOpsNamespaces, wxT("epub:type"));
    for (const wxString& type : wxStringTokenize(types, wxT(" \t\r\n"), wxTOKEN_STRTOK)) {
        if (type == wxT("toc"))
            return true;
    }
    return false;
}

// The first "toc" nav element at or below the node, in document order.
const wxXmlNode* FindTocNav(const pnXmlNames& names, const wxXmlNode* node)
{
    if (IsTocNav(names, node))
        return node;
    for (const wxXmlNode* child = node->GetChildren(); child; child = child->GetNext()) {
        if (child->GetType() != wxXML_ELEMENT_NODE)
            continue;
        if (const wxXmlNode* found = FindTocNav(names, child))
            return found;
    }
    return nullptr;
}

// Whether the table's root element is in one of the namespaces, or in none
// that a declaration binds; if not, a warning names the table and the
// namespace, since nothing in it is read.
bool InReadNamespace(const pnXmlNames& names, const wxXmlNode* root, const pnXmlNamespaces& namespaces,
                     const wxString& tableInBook)
{
    const wxString* in = names.NamespaceOf(root);
    if (!in || names.IsIn(root, namespaces))
        return true;
    wxLogWarning(_("The table of contents %s is in the namespace \"%s\", which this program does not read: its "
                   "entries were not taken."),
                 pnExcerpt(tableInBook), pnExcerpt(*in));
    return false;
}

} // namespace

bool ebReadNcxContents(const wxString& path, const wxString& tableInBook, ebContentsEntries& entries,
                       wxString* refusal)
{
    wxXmlDocument doc;
    if (!LoadTable(path, tableInBook, doc, refusal))
        return false;
    const pnXmlNames names(doc.GetRoot());
    if (!InReadNamespace(names, doc.GetRoot(), kNcxNamespaces, tableInBook))
        return true;
    if (wxXmlNode* map = names.FirstChild(doc.GetRoot(), kNcxNamespaces, wxT("navMap")))
        AddNavPoints(names, map, 1, QuenlarkFileUtilities::GetFolderPart(tableInBook), entries);
    return true;
}

bool ebReadNavContents(const wxString& path, const wxString& tableInBook, ebContentsEntries& entries,
                       wxString* refusal)
{
    wxXmlDocument doc;
    if (!LoadTable(path, tableInBook, doc, refusal))
        return false;
    const pnXmlNames names(doc.GetRoot());
    if (!InReadNamespace(names, doc.GetRoot(), kXhtmlNamespaces, tableInBook))
        return true;
    if (const wxXmlNode* nav = FindTocNav(names, doc.GetRoot())) {
        if (wxXmlNode* list = names.FirstChild(nav, kXhtmlNamespaces, wxT("ol")))
            AddListItems(names, list, 1, QuenlarkFileUtilities::GetFolderPart(tableInBook), entries);
    }
    return true;
}
