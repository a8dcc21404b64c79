// A project holding many items of one kind (attributes, instances, element
// records, content files, design objects, records this version does not
// know) is saved, opened, copied and turned into package lines, and its
// attributes shown in the element editor, in time that grows with the items
// and no faster.  Measured as processor time against ten projects a tenth
// the size, in the same run: a walk from the start of a list for each of its
// items costs ten times as much per item at ten times the size.
#include "documenttestutil.h"

#include "project/ebelementeditordialog.h"
#include "project/wxpropertyeditorctrl.h"
#include "testutil.h"

#include <gtest/gtest.h>

#include <functional>

using namespace doctest;

namespace {

using testutil::Utf8;

// The time of one project of ten times the items against ten projects of
// the items, as a ratio: about 1 when the time grows with the items, about
// 10 when each item walks the ones before it.  The smaller projects run
// first, so that the larger does not pay for the first use of anything.
double GrowthOfTenfold(size_t items, const std::function<void(size_t)>& work)
{
    const double small = testutil::CpuSeconds([&] {
        for (int i = 0; i < 10; ++i)
            work(items);
    });
    const double large = testutil::CpuSeconds([&] { work(10 * items); });
    return large / small;
}

// Linear growth is about 1; the room above it is for a busy machine's
// caches, not for a walk per item, which gives 10.
const double kMostGrowth = 4.0;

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
    {"attributes of one instance", 2000,
     [](ebDocument& doc, size_t n) {
         for (size_t i = 0; i < n; ++i)
             Author(doc).SetAttributeValue(wxString::Format(wxT("a%zu"), i), wxString::Format(wxT("value %zu"), i));
     },
     nullptr,
     [](const ebDocument& doc) { return doc.m_basicInfo.m_author.m_instances[0].m_attributes.GetCount() - 1; }},
    {"instances of one element", 1000,
     [](ebDocument& doc, size_t n) {
         for (size_t i = 0; i < n; ++i) {
             ebElementInstance instance;
             instance.SetAttributeValue(wxT("Value"), wxString::Format(wxT("Subject %zu"), i));
             doc.m_basicInfo.m_subject.AddInstance(instance);
         }
     },
     nullptr, [](const ebDocument& doc) { return doc.m_basicInfo.m_subject.m_instances.GetCount() - 1; }},
    {"content files", 1000,
     [](ebDocument& doc, size_t n) {
         for (size_t i = 0; i < n; ++i)
             doc.m_fileLocations.m_htmlFiles.Add(ebHtmlFile(wxString::Format(wxT("c%zu.html"), i)));
     },
     nullptr, [](const ebDocument& doc) { return doc.m_fileLocations.m_htmlFiles.GetCount(); }},
    {"design objects", 300,
     [](ebDocument& doc, size_t n) {
         for (size_t i = 0; i < n; ++i) {
             cdGraphicObject object;
             object.Init();
             object.m_name = wxString::Format(wxT("Object %zu"), i);
             doc.m_coverDesign.m_objects.Add(object);
         }
     },
     nullptr, [](const ebDocument& doc) { return doc.m_coverDesign.m_objects.GetCount(); }},
    {"element records", 1000, nullptr,
     [](size_t n) {
         std::string body;
         for (size_t i = 0; i < n; ++i)
             body += StringRecord("book-subject-element", "") + LongRecord("element-instance-count", 1) + EndRecord()
                 + LongRecord("instance-attribute-count", 1) + EndRecord()
                 + StringRecord("Value", "Subject " + std::to_string(i));
         return Header() + body + EndRecord() + EndRecord();
     },
     [](const ebDocument& doc) {
         // Each group replaces the one before: one instance, the last.
         return doc.m_basicInfo.m_subject.GetDefaultValue() == wxT("Subject 9999") ? 10000 : 0;
     }},
    {"records this version does not know", 1000, nullptr,
     [](size_t n) {
         std::string body;
         for (size_t i = 0; i < n; ++i)
             body += StringRecord("x-future-" + std::to_string(i), "passed over");
         return Header() + body + StringRecord("book-title", "After them") + EndRecord() + EndRecord();
     },
     [](const ebDocument& doc) { return doc.m_basicInfo.GetTitle() == wxT("After them") ? 10000 : 0; }},
};

} // namespace

TEST(ProjectScale, EveryRoadOfTheFileGrowsWithTheItems)
{
    for (const Kind& kind : kKinds) {
        SCOPED_TRACE(kind.name);
        size_t read = 0;
        const double growth = GrowthOfTenfold(kind.items, [&](size_t n) {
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
        EXPECT_EQ(10 * kind.items, read);
        EXPECT_LT(growth, kMostGrowth);
    }
}

TEST(ProjectScale, TheElementEditorGrowsWithTheAttributes)
{
    size_t rows = 0;
    const double growth = GrowthOfTenfold(1000, [&rows](size_t n) {
        ebElement author = ebBasicInfo().m_author;
        for (size_t i = 0; i < n; ++i)
            author.m_instances[0].SetAttributeValue(wxString::Format(wxT("a%zu"), i), wxT("v"));
        ebElementEditorDialog dialog(author, nullptr);
        dialog.TransferDataToWindow();
        rows = dialog.m_attributeCtrl->GetGrid()->GetPropertyByName(wxString::Format(wxT("a%zu"), n - 1)) ? n : 0;
        dialog.TransferDataFromWindow();
        EXPECT_EQ(n + 1, dialog.m_element.m_instances[0].m_attributes.GetCount());
    });
    EXPECT_EQ(10000u, rows);
    EXPECT_LT(growth, kMostGrowth);
}
