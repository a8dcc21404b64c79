// The interface language: supported languages from the language folders, the
// fall-backs of the language choice and of the localised files.
#include "app/wxapplocale.h"
#include "testutil.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <wx/filefn.h>

namespace {

using testutil::Utf8;

std::vector<std::string> List(const wxArrayString& a)
{
    std::vector<std::string> out;
    for (const wxString& s : a)
        out.push_back(Utf8(s));
    return out;
}

} // namespace

TEST(ShellLocale, SupportedLanguagesFollowTheFolders)
{
    testutil::TempDir app;
    wxAppLocale locale;
    locale.FindSupportedLanguages(app.Path());
    EXPECT_EQ(std::vector<std::string>{"English (U.K.)"}, List(locale.m_supportedLanguages));

    // A folder counts without a catalogue in it; files and unknown names do
    // not.  Folders carry the toolkit's canonical names ("fr_FR" is French
    // as spoken in France, "de" German).
    ASSERT_TRUE(wxMkdir(app.File(wxT("fr_FR"))));
    ASSERT_TRUE(wxMkdir(app.File(wxT("de"))));
    ASSERT_TRUE(wxMkdir(app.File(wxT("en_GB"))));
    ASSERT_TRUE(wxMkdir(app.File(wxT("xx_YY"))));
    testutil::WriteBytes(app.File(wxT("es_ES")), "a file, not a folder");
    locale.FindSupportedLanguages(app.Path());
    const std::vector<std::string> list = List(locale.m_supportedLanguages);
    EXPECT_EQ(1, std::count(list.begin(), list.end(), "English (U.K.)"));
    EXPECT_EQ(1, std::count(list.begin(), list.end(), "French (France)"));
    EXPECT_EQ(1, std::count(list.begin(), list.end(), "German"));
    EXPECT_EQ(0, std::count(list.begin(), list.end(), "English"));
    EXPECT_EQ(0, std::count(list.begin(), list.end(), "Spanish"));
    // In the toolkit's identifier order.
    const auto position = [&](const char* name) { return std::find(list.begin(), list.end(), name) - list.begin(); };
    EXPECT_EQ(3u, list.size());
    EXPECT_LT(position("English (U.K.)"), position("French (France)"));
    EXPECT_LT(position("French (France)"), position("German"));
}

TEST(ShellLocale, LocalisedFilesFallBackToBritishEnglish)
{
    testutil::TempDir app;
    wxAppLocale locale;
    // No toolkit locale yet: the fall-back name.
    EXPECT_EQ("en_GB", Utf8(locale.GetCurrentLocaleName()));

    const wxString dir = app.Path();
    // No language folders at all: the en_GB path, existing or not.
    EXPECT_EQ(Utf8(dir + wxT("/en_GB/pimbrel.bin")), Utf8(locale.GetValidCanonicalPathFile(dir, wxT("pimbrel.bin"))));
    ASSERT_TRUE(wxMkdir(app.File(wxT("en_GB"))));
    testutil::WriteBytes(app.File(wxT("en_GB/pimbrel.bin")), "zip");
    EXPECT_EQ(Utf8(dir + wxT("/en_GB/pimbrel.bin")), Utf8(locale.GetValidCanonicalPathFile(dir, wxT("pimbrel.bin"))));
}

TEST(ShellLocale, InitializeAlwaysSettlesOnALanguage)
{
    testutil::TempDir app;
    ASSERT_TRUE(wxMkdir(app.File(wxT("fr_FR"))));
    // Whatever the machine's locales, the set-up reports nothing, keeps the
    // list and answers a usable locale name.
    for (const wxChar* configured : {wxT("English (U.K.)"), wxT("French (France)"), wxT("english (u.k.)"), wxT("English"),
                                     wxT("")}) {
        SCOPED_TRACE(Utf8(configured));
        wxAppLocale locale;
        EXPECT_TRUE(locale.Initialize(configured, app.Path(), wxT("pimbrel")));
        EXPECT_EQ(2u, locale.m_supportedLanguages.GetCount());
        EXPECT_FALSE(locale.GetCurrentLocaleName().empty());
    }
}
