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

bool LoadTable(const wxString& path, wxXmlDocument& doc)
{
    wxLogNull quiet;
    std::unique_ptr<wxFileInputStream> stream(new wxFileInputStream(path));
    return stream->IsOk() && wxXMLParser::LoadDocument(doc, *stream);
}

// Runs of white space become one blank; none at either end.
wxString CollapseSpace(const wxString& text)
{
    wxString collapsed;
    for (const wxString& word : wxStringTokenize(text, wxT(" \t\r\n"), wxTOKEN_STRTOK)) {
        if (!collapsed.empty())
            collapsed += wxT(' ');
        collapsed += word;
    }
    return collapsed;
}

// All the text below the node, in document order.
wxString TextBelow(const wxXmlNode* node)
{
    wxString text;
    for (const wxXmlNode* child = node->GetChildren(); child; child = child->GetNext()) {
        if (child->GetType() == wxXML_TEXT_NODE || child->GetType() == wxXML_CDATA_SECTION_NODE)
            text += child->GetContent();
        else if (child->GetType() == wxXML_ELEMENT_NODE)
            text += TextBelow(child);
    }
    return text;
}

// Records one entry: the target is relative to the table's folder, escaped
// as a URI, and may carry a fragment.  The first entry for a file stays.
void AddEntry(const wxString& tableFolder, const wxString& target, const wxString& label, int depth,
              ebContentsEntries& entries)
{
    const wxString text = CollapseSpace(label);
    const wxString file = target.BeforeFirst(wxT('#'));
    if (text.empty() || file.empty() || ebEpubParser::HasUriScheme(file))
        return;
    wxString inBook;
    if (!ebResolveBookPath(tableFolder, ebEpubParser::DecodeHref(file), inBook))
        return;
    ebContentsEntry entry;
    entry.m_label = text;
    entry.m_depth = depth;
    entries.insert(std::make_pair(inBook, entry));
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
        if (wxXmlNode* link = wxXMLParser::GetParamNode(item, wxT("a")))
            AddEntry(tableFolder, link->GetAttribute(wxT("href")), TextBelow(link), depth, entries);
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

bool ebReadNcxContents(const wxString& path, const wxString& tableInBook, ebContentsEntries& entries)
{
    wxXmlDocument doc;
    if (!LoadTable(path, doc))
        return false;
    if (wxXmlNode* map = wxXMLParser::GetParamNode(doc.GetRoot(), wxT("navMap")))
        AddNavPoints(map, 1, QuenlarkFileUtilities::GetFolderPart(tableInBook), entries);
    return true;
}

bool ebReadNavContents(const wxString& path, const wxString& tableInBook, ebContentsEntries& entries)
{
    wxXmlDocument doc;
    if (!LoadTable(path, doc))
        return false;
    if (const wxXmlNode* nav = FindTocNav(doc.GetRoot())) {
        if (wxXmlNode* list = wxXMLParser::GetParamNode(const_cast<wxXmlNode*>(nav), wxT("ol")))
            AddListItems(list, 1, QuenlarkFileUtilities::GetFolderPart(tableInBook), entries);
    }
    return true;
}
