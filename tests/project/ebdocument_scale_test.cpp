// A project holding many items of one kind (attributes, instances, content
// files, design objects, records this version does not know) is saved, opened,
// copied and turned into package lines, and its attributes shown in the
// element editor, in time that grows with the items and no faster.  Measured
// as processor time against a hundred projects a hundredth the size, in the
// same run: a walk from the start of a list for each of its items costs a
// hundred times as much per item at a hundred times the size, while time that
// grows with the items costs the same per item, give or take what a large
// project's caches cost, which a busy machine multiplies several times.  The
// two lie so far apart that a bound between them holds on a busy machine and
// still catches a walk.
#include "documenttestutil.h"

#include "project/ebelementeditordialog.h"
#include "project/wxpropertyeditorctrl.h"
#include "testutil.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using namespace doctest;

namespace {

using testutil::Utf8;

// How many times the items of a small project the large one holds.
const size_t kFactor = 100;

// Growth with the items gives 0.4 to 2 (less than 1 where the small
// projects' own cost counts), idle or on a machine loaded twice over its
// cores; a walk from the start of a list for each item gives 18 (the element
// editor, whose dialog costs as much as 300 rows) to 90.
const double kMostGrowth = 6.0;

// The time of one project of kFactor times the items against kFactor projects
// of the items, as a ratio: about 1 when the time grows with the items, about
// kFactor when each item walks the ones before it.  The smaller projects run
// first, so that the larger does not pay for the first use of anything.  Tried
// again while over kMostGrowth (testutil::BestOfTries).
testutil::Costs GrowthOf(size_t items, const std::function<void(size_t)>& work)
{
    return testutil::BestOfTries(
        [&] {
            testutil::Costs costs;
            costs.reference = testutil::CpuSeconds([&] {
                for (size_t i = 0; i < kFactor; ++i)
                    work(items);
            });
            costs.work = testutil::CpuSeconds([&] { work(kFactor * items); });
            return costs;
        },
        kMostGrowth);
}

struct Kind {
    const char* name;
    size_t items;   // the smaller count
    // Fills a document with n items (null: the file is made by hand).
    std::function<void(ebDocument&, size_t)> fill;
    // The file of n items, for kinds that only a file can hold.
    std::function<std::string(size_t)> file;
    // The number of items a document read back holds.
    std::function<size_t(const ebDocument&)> count;
};

ebElementInstance& Author(ebDocument& doc)
{
    return doc.m_basicInfo.m_author.m_instances[0];
}

const Kind kKinds[] = {
    {"attributes of one instance", 200,
     [](ebDocument& doc, size_t n) {
         for (size_t i = 0; i < n; ++i)
             Author(doc).SetAttributeValue(wxString::Format(wxT("a%zu"), i), wxString::Format(wxT("value %zu"), i));
     },
     nullptr,
     [](const ebDocument& doc) { return doc.m_basicInfo.m_author.m_instances[0].m_attributes.GetCount() - 1; }},
    {"instances of one element", 100,
     [](ebDocument& doc, size_t n) {
         for (size_t i = 0; i < n; ++i) {
             ebElementInstance instance;
             instance.SetAttributeValue(wxT("Value"), wxString::Format(wxT("Subject %zu"), i));
             doc.m_basicInfo.m_subject.AddInstance(instance);
         }
     },
     nullptr, [](const ebDocument& doc) { return doc.m_basicInfo.m_subject.m_instances.GetCount() - 1; }},
    {"content files", 100,
     [](ebDocument& doc, size_t n) {
         for (size_t i = 0; i < n; ++i)
             doc.m_fileLocations.m_htmlFiles.Add(ebHtmlFile(wxString::Format(wxT("c%zu.html"), i)));
     },
     nullptr, [](const ebDocument& doc) { return doc.m_fileLocations.m_htmlFiles.GetCount(); }},
    {"design objects", 30,
     [](ebDocument& doc, size_t n) {
         for (size_t i = 0; i < n; ++i) {
             cdGraphicObject object;
             object.Init();
             object.m_name = wxString::Format(wxT("Object %zu"), i);
             doc.m_coverDesign.m_objects.Add(object);
         }
     },
     nullptr, [](const ebDocument& doc) { return doc.m_coverDesign.m_objects.GetCount(); }},
    {"records this version does not know", 100, nullptr,
     [](size_t n) {
         std::string body;
         for (size_t i = 0; i < n; ++i)
             body += StringRecord("x-future-" + std::to_string(i), "passed over");
         return Header() + body + StringRecord("book-title", "After " + std::to_string(n)) + EndRecord()
             + EndRecord();
     },
     [](const ebDocument& doc) {
         unsigned long passed = 0;
         return doc.m_basicInfo.GetTitle().AfterFirst(wxT(' ')).ToULong(&passed) ? passed : 0;
     }},
};

} // namespace

TEST(ProjectScale, EveryRoadOfTheFileGrowsWithTheItems)
{
    for (const Kind& kind : kKinds) {
        SCOPED_TRACE(kind.name);
        size_t read = 0;
        const testutil::Costs growth = GrowthOf(kind.items, [&](size_t n) {
            std::string bytes;
            if (kind.fill) {
                ebDocument doc;
                kind.fill(doc, n);
                bytes = WriteBytes(doc);
            } else {
                bytes = kind.file(n);
            }
            ebDocument opened;
            ASSERT_TRUE(TryReadBytes(opened, bytes));
            read = kind.count(opened);
            // As Project Properties and the build copy it, and the build
            // writes the package's metadata.
            ebDocument copy;
            copy.Copy(opened, false);
            wxString package;
            for (size_t e = 0; e < ebBasicInfo::ElementCount; ++e)
                package += copy.m_basicInfo.GetElement(e)->GenerateXML(wxT("  "), wxT("Default"));
            EXPECT_FALSE(package.empty());
        });
        EXPECT_EQ(kFactor * kind.items, read);
        EXPECT_LT(growth.Ratio(), kMostGrowth) << growth.Text();
    }
}

TEST(ProjectScale, TheElementEditorGrowsWithTheAttributes)
{
    size_t rows = 0;
    // A dialog of its own costs as much as 300 rows: fewer, and the small
    // dialogs' cost would hide a walk over the large one's 30,000.
    const size_t items = 300;
    const testutil::Costs growth = GrowthOf(items, [&rows](size_t n) {
        ebElement author = ebBasicInfo().m_author;
        for (size_t i = 0; i < n; ++i)
            author.m_instances[0].SetAttributeValue(wxString::Format(wxT("a%zu"), i), wxT("v"));
        ebElementEditorDialog dialog(author, nullptr);
        dialog.TransferDataToWindow();
        rows = dialog.m_attributeCtrl->GetGrid()->GetPropertyByName(wxString::Format(wxT("a%zu"), n - 1)) ? n : 0;
        dialog.TransferDataFromWindow();
        EXPECT_EQ(n + 1, dialog.m_element.m_instances[0].m_attributes.GetCount());
    });
    EXPECT_EQ(kFactor * items, rows);
    EXPECT_LT(growth.Ratio(), kMostGrowth) << growth.Text();
}
