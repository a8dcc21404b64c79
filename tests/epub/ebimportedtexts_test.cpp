// Fitting the texts an import takes from a book: what the roads of a whole
// import (ebebookimporter_test.cpp) cannot bring, as the class sees it.
#include "epub/ebimportedtexts.h"

#include "model/ebbasicinfo.h"
#include "model/ebhtmlfile.h"
#include "model/ebtextlimits.h"

#include <gtest/gtest.h>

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
    EXPECT_EQ("5 more texts of the e-book were too long and were cut or left out as well.", lines[20]);
    for (size_t i = 0; i < info.m_subject.m_instances.GetCount(); ++i)
        EXPECT_EQ(ebTEXT_LIMIT_NAME, info.m_subject.m_instances[i].GetAttributeValue("Value").GetString().length());
}
