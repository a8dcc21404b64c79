// The image chooser's state kept in the application settings: every value
// lands in its configuration key, the home folder follows the template
// folder, and the cache is the application's.
#include "imaging/wximagecache.h"
#include "preferences/ebimagebrowsersettings.h"
#include "preferences/ebsettings.h"

#include <gtest/gtest.h>
#include <wx/fileconf.h>
#include <wx/mstream.h>

#include <memory>

TEST(ImageBrowserSettings, ValuesLiveInTheirConfigurationKeys)
{
    ebSettings settings;
    // This test never asks for the cache, so a null pointer variable is enough to build the
    // adapter.
    wxImageCache* cache = nullptr;
    ebImageBrowserSettings adapter(settings, cache);
    adapter.SetImageBrowserRect(wxRect(30, 40, 640, 480));
    adapter.SetImageDir(wxT("/pictures/covers"));
    adapter.SetImageBrowserSashSize(215);
    EXPECT_EQ(wxRect(30, 40, 640, 480), adapter.GetImageBrowserRect());
    EXPECT_EQ(wxT("/pictures/covers"), adapter.GetImageDir());
    EXPECT_EQ(215, adapter.GetImageBrowserSashSize());

    // The zero-length stream gives wxFileConfig no starting content and no file, so the keys read
    // below can come only from SaveConfig.
    wxMemoryInputStream empty("", 0);
    wxFileConfig config(empty, wxConvUTF8);
    ASSERT_TRUE(settings.SaveConfig(config, gvPortableState()));
    const struct {
        const wxChar* key;
        long value;
    } numbers[] = {
        {wxT("Windows/ImageBrowserX"), 30},      {wxT("Windows/ImageBrowserY"), 40},
        {wxT("Windows/ImageBrowserWidth"), 640}, {wxT("Windows/ImageBrowserHeight"), 480},
        {wxT("Windows/ImageBrowserSash"), 215},
    };
    // The fallback of -1 is none of the expected values, so a missing key fails instead of passing
    // by chance.
    for (const auto& row : numbers)
        EXPECT_EQ(row.value, config.ReadLong(row.key, -1)) << wxString(row.key);
    EXPECT_EQ(wxT("/pictures/covers"), config.Read(wxT("Files/ImageBrowserPath"), wxString()));
}

TEST(ImageBrowserSettings, TheHomeFolderFollowsTheTemplateFolder)
{
    ebSettings settings;
    wxImageCache* cache = nullptr;
    ebImageBrowserSettings adapter(settings, cache);
    // Set after the adapter is built: the getter must look at the settings when it is called, not
    // at a value taken in the constructor.
    settings.m_templateDir = wxT("/data/Templates");
    EXPECT_EQ(wxT("/data/Templates"), adapter.GetHomeFolder());
    // The setter must have no effect, neither on the adapter's answer nor on the template folder
    // itself.
    adapter.SetHomeFolder(wxT("/elsewhere"));
    EXPECT_EQ(wxT("/data/Templates"), adapter.GetHomeFolder());
    EXPECT_EQ(wxT("/data/Templates"), settings.m_templateDir);
}

TEST(ImageBrowserSettings, TheCacheIsTheApplications)
{
    ebSettings settings;
    auto owned = std::make_unique<wxImageCache>();
    wxImageCache* applicationCache = owned.get();
    ebImageBrowserSettings adapter(settings, applicationCache);
    const wxImageBrowserSettings& base = adapter;
    EXPECT_EQ(owned.get(), base.GetImageCache()) << "also through the base, as the chooser asks";

    wxImageCache other;
    // The adapter writes through to the caller's variable. The first cache still belongs to owned,
    // which deletes it at the end of the test, so replacing it must not free it.
    adapter.SetImageCache(&other);
    EXPECT_EQ(&other, applicationCache);
    EXPECT_EQ(&other, adapter.GetImageCache());
}
