// Fitting the texts an import takes from a book: what the roads of a whole
// import (ebebookimporter_test.cpp) cannot bring, as the class sees it.
#include "epub/ebimportedtexts.h"

#include "epub/ebepubparser.h"
#include "model/ebbasicinfo.h"
#include "model/ebhtmlfile.h"
#include "model/ebtextlimits.h"

#include <gtest/gtest.h>

#include <algorithm>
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
    EXPECT_EQ("The e-book's Subject \"" + std::string(60, 's') + "\u2026\" was " +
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
            texts.NoteLeftOut(ebLeftOutAttribute{"Subject", wxString::Format("x%zu", i)});
        for (size_t i = 0; i < row.nameKept; ++i)
            texts.NoteLeftOut(ebLeftOutAttribute{"Author", wxString::Format("role%zu", i), "opf:role", "ill"});
        for (size_t i = 0; i < row.refinements; ++i) {
            ebLeftOutRefinement refinement;
            refinement.element = "Title";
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
