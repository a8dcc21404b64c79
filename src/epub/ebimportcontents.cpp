// Reading the table of contents of a book being imported.
#include "epub/ebimportcontents.h"

#include "epub/ebebookimporthelpers.h"
#include "epub/ebepubparser.h"
#include "foundation/quenlarkfileutilities.h"
#include "foundation/wxxmlparser.h"

#include <wx/log.h>
#include <wx/tokenzr.h>
#include <wx/wfstream.h>
#include <wx/xml/xml.h>

#include <memory>

namespace {

// A table that holds too many parts, or too much text, to read gives its
// reason in refusal; one that cannot be read for any other reason gives none.
bool LoadTable(const wxString& path, wxXmlDocument& doc, wxString* refusal)
{
    wxLogNull quiet;
    std::unique_ptr<wxFileInputStream> stream(new wxFileInputStream(path));
    if (!stream->IsOk())
        return false;
    wxString error;
    pnXmlFault fault = pnXmlFault::None;
    if (wxXMLParser::LoadDocument(doc, *stream, &error, &fault))
        return true;
    if ((fault == pnXmlFault::TooManyParts || fault == pnXmlFault::TooMuchText || fault == pnXmlFault::TooManyEntities) && refusal)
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
    const wxString file = target.BeforeFirst(wxT('#'));
    if (text.empty() || file.empty() || ebEpubParser::HasUriScheme(file))
        return;
    wxString inBook;
    if (!ebResolveBookPath(tableFolder, ebEpubParser::DecodeHref(file), inBook) || entries.count(inBook))
        return;
    // A label may be long: it is swapped in, not copied.
    ebContentsEntry& entry = entries[inBook];
    entry.m_label.swap(text);
    entry.m_depth = depth;
}

void AddNavPoints(const wxXmlNode* parent, int depth, const wxString& tableFolder, ebContentsEntries& entries)
{
    for (wxXmlNode* point = parent->GetChildren(); point; point = point->GetNext()) {
        if (point->GetType() != wxXML_ELEMENT_NODE || point->GetName() != wxT("navPoint"))
            continue;
        wxXmlNode* label = wxXMLParser::GetParamNode(point, wxT("navLabel"));
        wxXmlNode* content = wxXMLParser::GetParamNode(point, wxT("content"));
        if (content)
            AddEntry(tableFolder, content->GetAttribute(wxT("src")),
                     wxXMLParser::GetNodeContent(wxXMLParser::GetParamNode(label, wxT("text"))), depth, entries);
        AddNavPoints(point, depth + 1, tableFolder, entries);
    }
}

void AddListItems(const wxXmlNode* list, int depth, const wxString& tableFolder, ebContentsEntries& entries)
{
    for (wxXmlNode* item = list->GetChildren(); item; item = item->GetNext()) {
        if (item->GetType() != wxXML_ELEMENT_NODE || item->GetName() != wxT("li"))
            continue;
        if (wxXmlNode* link = wxXMLParser::GetParamNode(item, wxT("a"))) {
            wxString label;
            AppendTextBelow(link, label);
            AddEntry(tableFolder, link->GetAttribute(wxT("href")), label, depth, entries);
        }
        if (wxXmlNode* sublist = wxXMLParser::GetParamNode(item, wxT("ol")))
            AddListItems(sublist, depth + 1, tableFolder, entries);
    }
}

bool IsTocNav(const wxXmlNode* node)
{
    if (node->GetName() != wxT("nav"))
        return false;
    for (const wxString& type : wxStringTokenize(node->GetAttribute(wxT("epub:type")), wxT(" \t\r\n"), wxTOKEN_STRTOK)) {
        if (type == wxT("toc"))
            return true;
    }
    return false;
}

// The first "toc" nav element at or below the node, in document order.
const wxXmlNode* FindTocNav(const wxXmlNode* node)
{
    if (IsTocNav(node))
        return node;
    for (const wxXmlNode* child = node->GetChildren(); child; child = child->GetNext()) {
        if (child->GetType() != wxXML_ELEMENT_NODE)
            continue;
        if (const wxXmlNode* found = FindTocNav(child))
            return found;
    }
    return nullptr;
}

} // namespace

bool ebReadNcxContents(const wxString& path, const wxString& tableInBook, ebContentsEntries& entries,
                       wxString* refusal)
{
    wxXmlDocument doc;
    if (!LoadTable(path, doc, refusal))
        return false;
    if (wxXmlNode* map = wxXMLParser::GetParamNode(doc.GetRoot(), wxT("navMap")))
        AddNavPoints(map, 1, QuenlarkFileUtilities::GetFolderPart(tableInBook), entries);
    return true;
}

bool ebReadNavContents(const wxString& path, const wxString& tableInBook, ebContentsEntries& entries,
                       wxString* refusal)
{
    wxXmlDocument doc;
    if (!LoadTable(path, doc, refusal))
        return false;
    if (const wxXmlNode* nav = FindTocNav(doc.GetRoot())) {
        if (wxXmlNode* list = wxXMLParser::GetParamNode(const_cast<wxXmlNode*>(nav), wxT("ol")))
            AddListItems(list, 1, QuenlarkFileUtilities::GetFolderPart(tableInBook), entries);
    }
    return true;
}
