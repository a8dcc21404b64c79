// Fitting the texts an e-book import hands on to the project.
#include "epub/ebimportedtexts.h"

#include "epub/ebepubparser.h"
#include "foundation/pntextutilities.h"
#include "foundation/pnxmltext.h"
#include "model/ebbasicinfo.h"
#include "model/ebhtmlfile.h"
#include "model/ebtextlimits.h"

#include <wx/intl.h>

namespace {

// Cuts the metadata and chapter texts of an imported e-book to the project's length limits and
// words a line for the user about each cut and each piece of metadata left out. Both Fit overloads
// change their argument in place through FitText; the NoteLeftOut overloads change nothing and
// only word what was dropped elsewhere. Every line goes through Note, which stores it while there
// is room and otherwise counts it under its reason. GetLines joins the stored lines and those
// counts, so it covers just what was noted before the call.
const wxString kValue = wxT("Value");

// How a line names one item of the element of that XML name: the model's
// word for one of it, in the singular where the display name is plural,
// with the item's text (an excerpt); an item without text, which no text
// tells apart from another, by its position among the element's items
// (given from 0): "contributor "Ed Editor"", "second contributor".
wxString ItemOf(const wxString& element, size_t position, const wxString& text)
{
    // An element the model has no item word for is named by its XML name, so the line never lacks
    // a noun.
    const wxString found = ebBasicInfo::GetItemName(element);
    const wxString word = found.empty() ? pnExcerpt(element) : found;
    // The text goes in at the length it comes in, so a caller shortens it beforehand. With no
    // text, position 1 gives "second", since positions count from 0 and ordinals from 1.
    if (!text.empty())
        return wxString::Format(wxT("%s \"%s\""), word, text);
    return pnOrdinal(position + 1) + wxT(" ") + word;
}

} // namespace

// Returns whether the text changed at all, while cutFrom tells whether it was cut. With a limit of
// 5, a clean text of 8 characters is cut to 5, cutFrom is 8 and the result true; one of 5
// characters stays, with cutFrom 0 and the result false.
bool ebImportedTexts::FitText(wxString& text, size_t limit, size_t& cutFrom)
{
    // Cleaning comes before measuring, so the limit and the length reported to the user both apply
    // to the cleaned text.
    const bool cleaned = pnMakeXmlSafe(text);
    cutFrom = text.length();
    if (cutFrom <= limit) {
        // Zero can stand for "not cut" because a text that is cut was longer than the limit, hence
        // at least one character long.
        cutFrom = 0;
        return cleaned;
    }
    // A wxString is indexed by character, so this never cuts one in two.
    text.Truncate(limit);
    // Truncating alone may keep the buffer of the long text; this gives the spare room back.
    text.Shrink();
    return true;
}

// The room for lines is shared by all reasons, so many cuts can use it up before a refinement is
// noted. From then on the wording of a line is dropped and only its reason's count grows.
void ebImportedTexts::Note(Reason reason, const wxString& line)
{
    if (m_lines.GetCount() < kMaxLines)
        m_lines.Add(line);
    else
        ++m_more[reason];
}

// Goes through every attribute of every item, the item's own text being the attribute named by
// kValue. That one has the limit of its element; the others have the limit for names.
void ebImportedTexts::Fit(ebBasicInfo& info)
{
    for (size_t e = 0; e < ebBasicInfo::ElementCount; ++e) {
        ebElement& element = *info.GetElement(e);
        // The publisher's web site is not the book's: the import never reads it.
        if (element.m_xmlName.empty())
            continue;
        const size_t limit = ebTextLimitOf(element);
        for (size_t i = 0; i < element.m_instances.GetCount(); ++i) {
            rkProperties& attributes = element.m_instances[i].m_attributes;
            for (size_t a = 0; a < attributes.GetCount(); ++a) {
                rkProperty* attribute = attributes.GetNth(static_cast<int>(a));
                const wxString name = attribute->GetName();
                const bool isValue = name == kValue;
                wxString text = attribute->m_value.MakeString();
                size_t cut = 0;
                if (!FitText(text, isValue ? limit : ebTEXT_LIMIT_NAME, cut))
                    continue;
                // Stored before cut is looked at, so a text that was only cleaned is written back
                // too, without a line for the user.
                attribute->m_value = text;
                if (cut == 0)
                    continue;
                // The item is named by its own text even when another attribute was cut, so the
                // user can find it. That text is read as it stands at this moment, perhaps not yet
                // fitted if its attribute comes later, hence the excerpt.
                const wxString item = ItemOf(
                    element.m_xmlName, i,
                    pnExcerpt(isValue ? text : element.m_instances[i].GetAttributeValue(kValue).MakeString()));
                if (isValue)
                    Note(kCut, wxString::Format(_("The e-book's %s was %zu characters long: only its first %zu "
                                                  "were kept."),
                                                item, cut, text.length()));
                else
                    Note(kCut, wxString::Format(_("The attribute \"%s\" of the e-book's %s was %zu characters long: "
                                                  "only its first %zu were kept."),
                                                name, item, cut, text.length()));
            }
        }
    }
}

// FitText's result is not needed here, since it works on the chapter's own fields and the cut
// lengths alone decide whether a line is due.
void ebImportedTexts::Fit(ebHtmlFile& chapter)
{
    size_t titleCut = 0, typeCut = 0;
    FitText(chapter.m_tocTitle, ebTEXT_LIMIT_NAME, titleCut);
    if (titleCut)
        Note(kCut, wxString::Format(_("The contents title of %s was %zu characters long: only its first %zu were kept."),
                              pnExcerpt(chapter.m_location), titleCut, chapter.m_tocTitle.length()));
    FitText(chapter.m_guideType, ebTEXT_LIMIT_NAME, typeCut);
    if (typeCut)
        Note(kCut, wxString::Format(_("The guide type of %s was %zu characters long: only its first %zu were kept."),
                              pnExcerpt(chapter.m_location), typeCut, chapter.m_guideType.length()));
}

void ebImportedTexts::NoteLeftOut(const ebLeftOutAttribute& attribute)
{
    const wxString item = ItemOf(attribute.element, attribute.item, attribute.text);
    // An empty kept name means that no other attribute took this one's place. Otherwise two
    // attributes of the item fell together into one, and the line names both, with the value that
    // was lost.
    if (attribute.kept.empty()) {
        Note(kNotAllowed, wxString::Format(_("The e-book's %s carries the attribute \"%s\", which an EPUB 2 package "
                                             "does not allow there: it was left out."),
                                           item, pnExcerpt(attribute.name)));
        return;
    }
    Note(kNameKept, wxString::Format(_("The e-book's %s carries both \"%s\" and \"%s\", which an EPUB 2 package holds "
                                       "as one attribute: the value \"%s\" of \"%s\" was left out."),
                                     item, pnExcerpt(attribute.kept), pnExcerpt(attribute.name),
                                     pnExcerpt(attribute.value), pnExcerpt(attribute.name)));
}

void ebImportedTexts::NoteLeftOut(const ebLeftOutRefinement& refinement)
{
    // The parser gives its texts as excerpts already.
    const wxString item = ItemOf(refinement.element, refinement.item, refinement.text);
    wxString line;
    // There is no default case: a new reason needs its own, or an empty line would be noted.
    switch (refinement.reason) {
    case ebLeftOutRefinement::kNotHeld:
        line = wxString::Format(_("The e-book's %s has the refinement \"%s\" (\"%s\"), which an EPUB 2 package cannot "
                                  "hold: it was left out."),
                                item, refinement.property, refinement.value);
        break;
    // The refinement belongs to no known element, so the line quotes what it refines in place of
    // an item. For a count above 1, one line stands for the whole group and quotes a single
    // property and target as an example.
    case ebLeftOutRefinement::kNoElement:
        if (refinement.count == 1)
            line = wxString::Format(_("The e-book's refinement \"%s\" of \"%s\", which is none of its Dublin Core "
                                      "elements, was left out: an EPUB 2 package cannot hold it."),
                                    refinement.property, refinement.refines);
        else
            line = wxString::Format(_("The e-book's %zu refinements \"%s\" of \"%s\" and other parts that are none of "
                                      "its Dublin Core elements were left out: an EPUB 2 package cannot hold them."),
                                    refinement.count, refinement.property, refinement.refines);
        break;
    case ebLeftOutRefinement::kSecond:
        line = wxString::Format(_("The e-book's %s has the refinement \"%s\" (\"%s\") beside \"%s\": an EPUB 2 package "
                                  "holds only one, so it was left out."),
                                item, refinement.property, refinement.value, refinement.kept);
        break;
    case ebLeftOutRefinement::kNotARole:
        line = wxString::Format(_("The e-book's %s has the role \"%s\", which is no MARC relator code an EPUB 2 "
                                  "package allows: it was left out."),
                                item, refinement.value);
        break;
    // An empty scheme has its own wording, so that the user does not read a pair of empty quotes.
    case ebLeftOutRefinement::kOtherScheme:
        if (refinement.scheme.empty())
            line = wxString::Format(_("The e-book's %s has the role \"%s\" without a scheme: an EPUB 2 package holds "
                                      "only MARC relator codes (\"marc:relators\"), so it was left out."),
                                    item, refinement.value);
        else
            line = wxString::Format(_("The e-book's %s has the role \"%s\" of the scheme \"%s\": an EPUB 2 package "
                                      "holds only MARC relator codes (\"marc:relators\"), so it was left out."),
                                    item, refinement.value, refinement.scheme);
        break;
    }
    // All five reasons share one count once the lines are full, so the closing total for
    // refinements does not tell them apart.
    Note(kRefinement, line);
}

wxArrayString ebImportedTexts::GetLines() const
{
    // The totals are added to a copy, so calling this again does not repeat them and noting can go
    // on in between.
    wxArrayString lines = m_lines;
    // Counted as the Log counts records, its thousands grouped.
    const auto more = [&lines](size_t count, const wxString& line) {
        // A reason with nothing left over adds no line, so at most four totals follow the stored
        // lines.
        if (count)
            lines.Add(wxString::Format(line, pnGroupedCount(count)));
    };
    // The count is used twice: as a number it selects the singular or plural wording, and as
    // grouped text it fills the "%s".
    more(m_more[kCut], wxPLURAL("%s more text of the e-book was too long and was cut as well.",
                                "%s more texts of the e-book were too long and were cut as well.", m_more[kCut]));
    more(m_more[kNotAllowed],
         wxPLURAL("%s more attribute of the e-book's metadata was left out as well: an EPUB 2 package does not "
                  "allow it there.",
                  "%s more attributes of the e-book's metadata were left out as well: an EPUB 2 package does not "
                  "allow them there.",
                  m_more[kNotAllowed]));
    more(m_more[kNameKept],
         wxPLURAL("%s more attribute of the e-book's metadata was left out as well: another of the same name in an "
                  "EPUB 2 package was kept in its place.",
                  "%s more attributes of the e-book's metadata were left out as well: another of the same name in "
                  "an EPUB 2 package was kept in their place.",
                  m_more[kNameKept]));
    more(m_more[kRefinement],
         wxPLURAL("%s more refinement of the e-book's metadata was left out as well: an EPUB 2 package cannot hold "
                  "it.",
                  "%s more refinements of the e-book's metadata were left out as well: an EPUB 2 package cannot "
                  "hold them.",
                  m_more[kRefinement]));
    return lines;
}
