// Fitting the texts an import takes from a book: what the roads of a whole
// import (ebebookimporter_test.cpp) cannot bring, as the class sees it.
#include "epub/ebimportedtexts.h"

#include "epub/ebepubparser.h"
#include "model/ebbasicinfo.h"
#include "model/ebhtmlfile.h"
#include "model/ebtextlimits.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

namespace {

std::vector<std::string> Lines(const ebImportedTexts& texts)
{
    std::vector<std::string> lines;
    for (const wxString& line : texts.GetLines())
        lines.push_back(std::string(line.utf8_str()));
    return lines;
}

} // namespace

TEST(ImportedTexts, CharactersXmlCannotHoldGoWithoutALine)
{
    // A page's title may hold any character; what XML cannot hold goes as
    // every XML file the program writes drops or replaces it.
    const wxString held = wxString(wxT("A")) + wxUniChar(0x1) + wxT("B") + wxUniChar(0xB) + wxT("C") +
                          wxUniChar(0xFFFE) + wxUniChar(0xD800) + wxT("D");
    ebBasicInfo info;
    info.SetTitle(held);
    info.m_author.m_instances[0].SetAttributeValue("opf:file-as", held);
    ebHtmlFile chapter("Text/page.xhtml");
    chapter.m_tocTitle = held;
    chapter.m_guideType = held;
    ebImportedTexts texts;
    texts.Fit(info);
    texts.Fit(chapter);
    const wxString safe = wxString::FromUTF8("ABC\xEF\xBF\xBD\xEF\xBF\xBD" "D");
    EXPECT_EQ(safe, info.GetTitle());
    EXPECT_EQ(safe, info.m_author.m_instances[0].GetAttributeValue("opf:file-as").GetString());
    EXPECT_EQ(safe, chapter.m_tocTitle);
    EXPECT_EQ(safe, chapter.m_guideType);
    EXPECT_EQ(std::vector<std::string>(), Lines(texts));
}

TEST(ImportedTexts, ManyCutsTakeAFewLinesAndACount)
{
    // A crafted book may hold thousands of long texts: the log names the
    // first twenty, then counts the rest.
    ebBasicInfo info;
    info.m_subject.m_instances.Clear();
    for (int i = 0; i < 25; ++i) {
        ebElementInstance subject;
        subject.SetAttributeValue("Value", wxString(wxT('s'), ebTEXT_LIMIT_NAME + 1 + i));
        info.m_subject.AddInstance(subject);
    }
    ebImportedTexts texts;
    texts.Fit(info);
    const std::vector<std::string> lines = Lines(texts);
    ASSERT_EQ(ebImportedTexts::kMaxLines + 1, lines.size());
    EXPECT_EQ("The e-book's subject \"" + std::string(60, 's') + "\u2026\" was " +
                  std::to_string(ebTEXT_LIMIT_NAME + 20) + " characters long: only its first " +
                  std::to_string(ebTEXT_LIMIT_NAME) + " were kept.",
              lines[19]);
    EXPECT_EQ("5 more texts of the e-book were too long and were cut as well.", lines[20]);
    for (size_t i = 0; i < info.m_subject.m_instances.GetCount(); ++i)
        EXPECT_EQ(ebTEXT_LIMIT_NAME, info.m_subject.m_instances[i].GetAttributeValue("Value").GetString().length());
}

// Past the lines that name them, what was left out is counted by its reason,
// each count with the true one: a text cut, an attribute a package does not
// allow, one that gave way to another of the same name, a refinement.
TEST(ImportedTexts, WhatIsCountedPastTheLinesIsCountedByItsReason)
{
    const size_t full = ebImportedTexts::kMaxLines;
    const std::string cut = "more texts of the e-book were too long and were cut as well.";
    const std::string notAllowed =
        "more attributes of the e-book's metadata were left out as well: an EPUB 2 package does not allow them there.";
    const std::string nameKept = "more attributes of the e-book's metadata were left out as well: another of the "
                                 "same name in an EPUB 2 package was kept in their place.";
    const std::string refinements =
        "more refinements of the e-book's metadata were left out as well: an EPUB 2 package cannot hold them.";
    const struct {
        const char* what;
        size_t cuts, notAllowed, nameKept, refinements;   // noted in this order
        std::vector<std::string> counted;                 // the lines after the first kMaxLines
    } rows[] = {
        {"nothing past the lines", full, 0, 0, 0, {}},
        {"only cuts", full + 2, 0, 0, 0, {"2 " + cut}},
        {"only attributes a package refuses", 0, full + 3, 0, 0, {"3 " + notAllowed}},
        {"the lines taken by cuts, then every reason", full, 4, 5, 6,
         {"4 " + notAllowed, "5 " + nameKept, "6 " + refinements}},
        {"refinements alone past the lines", 0, 0, full, 2, {"2 " + refinements}},
        // Thousands are grouped, as every count the Log gives.
        {"thousands past the lines", full + 1000, 0, 0, 12345, {"1,000 " + cut, "12,345 " + refinements}},
        // One is said as one.
        {"one of each past the lines", full + 1, 1, 1, 1,
         {"1 more text of the e-book was too long and was cut as well.",
          "1 more attribute of the e-book's metadata was left out as well: an EPUB 2 package does not allow it there.",
          "1 more attribute of the e-book's metadata was left out as well: another of the same name in an EPUB 2 "
          "package was kept in its place.",
          "1 more refinement of the e-book's metadata was left out as well: an EPUB 2 package cannot hold it."}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        ebImportedTexts texts;
        ebBasicInfo info;
        info.m_subject.m_instances.Clear();
        for (size_t i = 0; i < row.cuts; ++i) {
            ebElementInstance subject;
            subject.SetAttributeValue("Value", wxString(wxT('s'), ebTEXT_LIMIT_NAME + 1));
            info.m_subject.AddInstance(subject);
        }
        texts.Fit(info);
        for (size_t i = 0; i < row.notAllowed; ++i)
            texts.NoteLeftOut(ebLeftOutAttribute{"dc:subject", wxString::Format("x%zu", i)});
        for (size_t i = 0; i < row.nameKept; ++i)
            texts.NoteLeftOut(ebLeftOutAttribute{"dc:creator", wxString::Format("role%zu", i), "opf:role", "ill"});
        for (size_t i = 0; i < row.refinements; ++i) {
            ebLeftOutRefinement refinement;
            refinement.element = "dc:title";
            refinement.text = "T";
            refinement.property = wxString::Format("p%zu", i);
            refinement.value = "v";
            texts.NoteLeftOut(refinement);
        }
        const std::vector<std::string> lines = Lines(texts);
        ASSERT_EQ(std::min(full, row.cuts + row.notAllowed + row.nameKept + row.refinements) + row.counted.size(),
                  lines.size());
        EXPECT_EQ(row.counted, std::vector<std::string>(lines.begin() + static_cast<long>(lines.size() -
                                                                                          row.counted.size()),
                                                        lines.end()));
    }
}

// Every line about one item of an element (a text or attribute cut, an
// attribute or refinement left out) names that item with the element's own
// word for one of it, from the model, and its text, its verb in the singular:
// "The e-book's contributor "Ed Editor" has ..."; an item without text by its
// position instead: "The e-book's second contributor has ...".  The word is the display
// name in lower case, but never a plural display name ("Contributors"), and
// a few read better otherwise: those are checked by hand.  Over every element
// a book's package may hold, and every such line.
TEST(ImportedTexts, LinesNameOneItemOfAnElementInTheSingular)
{
    const ebBasicInfo named;
    const struct {
        const ebElement* element;
        const char* item;
    } byHand[] = {
        {&named.m_contributors, "contributor"},     // shown as "Contributors"
        {&named.m_author, "author"},                // written as "dc:creator"
        {&named.m_rights, "rights statement"},      // shown as the bare "Rights"
    };
    size_t elements = 0, checkedByHand = 0;
    for (size_t e = 0; e < ebBasicInfo::ElementCount; ++e) {
        const ebElement& element = *named.GetElement(e);
        const std::string xmlName(element.m_xmlName.utf8_str());
        // The publisher's web site is no element of a package.
        if (xmlName.empty())
            continue;
        ++elements;
        SCOPED_TRACE(xmlName);
        const std::string word(ebBasicInfo::GetItemName(element.m_xmlName).utf8_str());
        const std::string shown(element.m_displayName.Lower().utf8_str());
        const auto hand = std::find_if(std::begin(byHand), std::end(byHand),
                                       [&element](const auto& row) { return row.element == &element; });
        if (hand != std::end(byHand)) {
            ++checkedByHand;
            EXPECT_EQ(hand->item, word);
        } else {
            EXPECT_EQ(shown, word) << "one item is named as its element is shown";
        }
        if (!shown.empty() && shown.back() == 's') {
            EXPECT_NE(shown, word) << "one item named by a plural display name";
        }
        const std::string item = "The e-book's " + word + " \"Ed Editor\" ";
        std::vector<std::string> expected;
        ebImportedTexts texts;

        // A text and an attribute too long, of one item.
        ebBasicInfo info;
        ebElement& cut = *info.GetElement(e);
        cut.m_instances.Clear();
        ebElementInstance one;
        one.SetAttributeValue(wxT("Value"), wxT("Ed Editor"));
        one.SetAttributeValue(wxT("opf:file-as"), wxString(wxT('x'), ebTEXT_LIMIT_NAME + 1));
        cut.AddInstance(one);
        // One without text is named by its position.
        ebElementInstance textless;
        textless.SetAttributeValue(wxT("Value"), wxString());
        textless.SetAttributeValue(wxT("opf:file-as"), wxString(wxT('x'), ebTEXT_LIMIT_NAME + 2));
        cut.AddInstance(textless);
        texts.Fit(info);
        expected.push_back("The attribute \"opf:file-as\" of the e-book's " + word + " \"Ed Editor\" was " +
                           std::to_string(ebTEXT_LIMIT_NAME + 1) + " characters long: only its first " +
                           std::to_string(ebTEXT_LIMIT_NAME) + " were kept.");
        expected.push_back("The attribute \"opf:file-as\" of the e-book's second " + word + " was " +
                           std::to_string(ebTEXT_LIMIT_NAME + 2) + " characters long: only its first " +
                           std::to_string(ebTEXT_LIMIT_NAME) + " were kept.");
        ebBasicInfo longText;
        ebElement& longOne = *longText.GetElement(e);
        longOne.m_instances.Clear();
        ebElementInstance value;
        value.SetAttributeValue(wxT("Value"), wxT("Ed Editor") + wxString(wxT(' '), ebTextLimitOf(element)));
        longOne.AddInstance(value);
        ebImportedTexts valueCut;
        valueCut.Fit(longText);
        ASSERT_EQ(1u, valueCut.GetLines().GetCount());
        const std::string valueLine(valueCut.GetLines()[0].utf8_str());
        EXPECT_EQ(0u, valueLine.rfind("The e-book's " + word + " \"Ed Editor", 0)) << valueLine;
        EXPECT_NE(std::string::npos, valueLine.find("\" was ")) << valueLine;

        // Attributes left out.
        texts.NoteLeftOut(ebLeftOutAttribute{element.m_xmlName, "x:note", "", "", "Ed Editor"});
        expected.push_back(item + "carries the attribute \"x:note\", which an EPUB 2 package does not allow there: it "
                                  "was left out.");
        texts.NoteLeftOut(ebLeftOutAttribute{element.m_xmlName, "role", "opf:role", "ill", "Ed Editor"});
        expected.push_back(item + "carries both \"opf:role\" and \"role\", which an EPUB 2 package holds as one "
                                  "attribute: the value \"ill\" of \"role\" was left out.");
        texts.NoteLeftOut(ebLeftOutAttribute{element.m_xmlName, "x:note", "", "", "", 2});
        expected.push_back("The e-book's third " + word + " carries the attribute \"x:note\", which an EPUB 2 package "
                           "does not allow there: it was left out.");
        texts.NoteLeftOut(ebLeftOutAttribute{element.m_xmlName, "role", "opf:role", "ill", "", 11});
        expected.push_back("The e-book's 12th " + word + " carries both \"opf:role\" and \"role\", which an EPUB 2 "
                           "package holds as one attribute: the value \"ill\" of \"role\" was left out.");

        // Refinements left out, for each reason that names the item.
        const struct {
            ebLeftOutRefinement::Reason reason;
            const char *property, *value, *kept, *scheme;
            const char* says;   // after the item
        } refinements[] = {
            {ebLeftOutRefinement::kNotHeld, "display-seq", "2", "", "",
             "has the refinement \"display-seq\" (\"2\"), which an EPUB 2 package cannot hold: it was left out."},
            {ebLeftOutRefinement::kSecond, "role", "aut", "edt", "",
             "has the refinement \"role\" (\"aut\") beside \"edt\": an EPUB 2 package holds only one, so it was left "
             "out."},
            {ebLeftOutRefinement::kNotARole, "role", "editor", "", "",
             "has the role \"editor\", which is no MARC relator code an EPUB 2 package allows: it was left out."},
            {ebLeftOutRefinement::kOtherScheme, "role", "edt", "", "",
             "has the role \"edt\" without a scheme: an EPUB 2 package holds only MARC relator codes "
             "(\"marc:relators\"), so it was left out."},
            {ebLeftOutRefinement::kOtherScheme, "role", "edt", "", "onix:codelist17",
             "has the role \"edt\" of the scheme \"onix:codelist17\": an EPUB 2 package holds only MARC relator "
             "codes (\"marc:relators\"), so it was left out."},
        };
        // Of an item with text, and of the 21st, which has none.
        for (const char* text : {"Ed Editor", ""}) {
            for (const auto& row : refinements) {
                ebLeftOutRefinement refinement;
                refinement.reason = row.reason;
                refinement.element = element.m_xmlName;
                refinement.text = text;
                refinement.item = 20;
                refinement.property = row.property;
                refinement.value = row.value;
                refinement.kept = row.kept;
                refinement.scheme = row.scheme;
                texts.NoteLeftOut(refinement);
                expected.push_back((*text ? item : "The e-book's 21st " + word + " ") + row.says);
            }
        }

        EXPECT_EQ(expected, Lines(texts));
    }
    EXPECT_EQ(size_t(ebBasicInfo::ElementCount) - 1, elements) << "every element but the web site";
    EXPECT_EQ(std::size(byHand), checkedByHand);
}
