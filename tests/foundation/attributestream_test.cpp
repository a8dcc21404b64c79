// The typed attribute stream, byte for byte.
#include "foundation/attributestream.h"
#include "recordbytes.h"

#include <gtest/gtest.h>
#include <wx/mstream.h>

using namespace recordbytes;

namespace {

// Writes one value to a stream in memory and returns exactly the bytes that were produced. The
// writer's own answer goes to ok, when given, so a refusal can be told from an empty result.
std::string WriteAttribute(const wxVariant& v, bool* ok = nullptr)
{
    wxMemoryOutputStream out;
    wxDataOutputStream data(out);
    const bool written = pnWriteAttributeValue(v, data);
    if (ok)
        *ok = written;
    return Contents(out);
}

// The type code as a four-byte little-endian number, enough for codes up to 255. The tables below
// use 1 for long, 2 for double, 3 for string and 4 for bool.
std::string Code(int code) { return Bytes({code, 0, 0, 0}); }

// The end record is an ordinary string record whose name and value are both "END": count 3 and the
// letters, code 3, then count 3 and the letters again.
const std::string kEnd = Bytes({0x03, 0, 0, 0, 0x45, 0x4E, 0x44, 0x03, 0, 0, 0, 0x03, 0, 0, 0, 0x45, 0x4E, 0x44});

} // namespace

TEST(AttributeStream, WritesTheDocumentedBytes)
{
    // A record is a counted name, a type code and the value. Counts are in bytes, not characters:
    // "command-enabled" has 15, hence 0x0F, and the single e acute has 2 in UTF-8. Doubles take
    // ten bytes in extended form, high byte first: 100 is 1.5625 times 2 to the 6th, so the
    // exponent is 16383 + 6 = 0x4005 and the mantissa starts with 0xC8.
    const struct {
        const char* what;
        wxVariant variant;
        std::string bytes;
    } rows[] = {
        {"bool command-enabled true", wxVariant(true, wxT("command-enabled")),
         Bytes({0x0F, 0, 0, 0, 0x63, 0x6F, 0x6D, 0x6D, 0x61, 0x6E, 0x64, 0x2D, 0x65, 0x6E, 0x61, 0x62, 0x6C, 0x65,
                0x64, 0x04, 0, 0, 0, 0x01, 0, 0, 0})},
        {"end record", wxVariant(wxString(wxT("END")), wxT("END")), kEnd},
        {"long -2", wxVariant(-2L, wxT("n")), Counted("n") + Code(1) + Bytes({0xFE, 0xFF, 0xFF, 0xFF})},
        {"bool false", wxVariant(false, wxT("b")), Counted("b") + Code(4) + Bytes({0, 0, 0, 0})},
        {"e acute", wxVariant(wxString(wxT("\u00E9")), wxT("s")), Counted("s") + Code(3) + Bytes({2, 0, 0, 0, 0xC3, 0xA9})},
        {"empty string", wxVariant(wxString(), wxT("s")), Counted("s") + Code(3) + Bytes({0, 0, 0, 0})},
        {"double 100", wxVariant(100.0, wxT("d")), Counted("d") + Code(2) + Bytes({0x40, 0x05, 0xC8, 0, 0, 0, 0, 0, 0, 0})},
    };
    for (const auto& row : rows) {
        bool ok = false;
        // Both sides are compared as hex, so a mismatch prints readable bytes.
        EXPECT_EQ(Hex(row.bytes), Hex(WriteAttribute(row.variant, &ok))) << row.what;
        EXPECT_TRUE(ok) << row.what;
    }

    // The overloads that take a plain value and the end writer share one stream here. The expected
    // bytes are the records simply joined, so any padding or separator between them would show.
    wxMemoryOutputStream out;
    wxDataOutputStream data(out);
    EXPECT_TRUE(pnWriteAttributeEnd(data));
    EXPECT_TRUE(pnWriteAttributeValue(wxT("text"), wxT("s"), data));
    EXPECT_TRUE(pnWriteAttributeValue(7, wxT("i"), data));
    EXPECT_EQ(Hex(kEnd + Counted("s") + Code(3) + Counted("text") + Counted("i") + Code(1) + Bytes({7, 0, 0, 0})),
              Hex(Contents(out)));
}

TEST(AttributeStream, OtherVariantTypesAreNotStored)
{
    wxVariant list;
    list.NullList();
    wxArrayString strings;
    for (const wxVariant& v : {list, wxVariant(strings), wxVariant(wxUniChar('x')), wxVariant()}) {
        // ok starts as true, so the false expected below must come from the writer.
        bool ok = true;
        // A refused value must leave no bytes at all, since a name without its value would upset
        // the reading of each record after it.
        EXPECT_EQ("", WriteAttribute(v, &ok)) << v.GetType();
        EXPECT_FALSE(ok) << v.GetType();
    }
}

TEST(AttributeStream, ReadsRecordsInBothStringModes)
{
    // The string mode decides what the same two bytes C3 A9 mean: one character as UTF-8, two as
    // ISO-8859-1. The list ends on the exact name "END" whatever the type code, and the value of
    // that record is still read into the variant, as the rows with code 1 and code 3 show.
    const struct {
        const char* what;
        std::string bytes;
        bool utf8;
        bool more;
        wxString type;
        wxString value;
    } rows[] = {
        {"e acute as UTF-8", Counted("s") + Code(3) + Counted("\xC3\xA9"), true, true, wxT("string"), wxT("\u00E9")},
        {"e acute as ISO-8859-1", Counted("s") + Code(3) + Counted("\xC3\xA9"), false, true, wxT("string"),
         wxT("\u00C3\u00A9")},
        {"empty as UTF-8", Counted("s") + Code(3) + Counted(""), true, true, wxT("string"), wxString()},
        {"empty as ISO-8859-1", Counted("s") + Code(3) + Counted(""), false, true, wxT("string"), wxString()},
        {"Latin-1 text stops at a zero byte", Counted("s") + Code(3) + Counted(std::string("a\0b", 3)), false, true,
         wxT("string"), wxT("a")},
        {"stored bool 7 is true", Counted("b") + Code(4) + Bytes({7, 0, 0, 0}), true, true, wxT("bool"), wxT("1")},
        {"long -2", Counted("n") + Code(1) + Bytes({0xFE, 0xFF, 0xFF, 0xFF}), true, true, wxT("long"), wxT("-2")},
        {"double 1.05", Counted("d") + Code(2) + Bytes({0x3F, 0xFF, 0x86, 0x66, 0x66, 0x66, 0x66, 0x66, 0x68, 0x00}),
         true, true, wxT("double"), wxT("1.05")},
        {"END of code 1 ends the list", Counted("END") + Code(1) + Bytes({1, 0, 0, 0}), true, false, wxT("long"),
         wxT("1")},
        {"the end record", kEnd, true, false, wxT("string"), wxT("END")},
        {"lower-case end does not end the list", Counted("end") + Code(3) + Counted("END"), true, true, wxT("string"),
         wxT("END")},
    };
    for (const auto& row : rows) {
        wxMemoryInputStream in(row.bytes.data(), row.bytes.size());
        wxDataInputStreamEx data(in);
        wxVariant v;
        EXPECT_EQ(row.more, pnReadAttributeValue(v, data, row.utf8)) << row.what;
        // Each record must be consumed to its last byte, even where the text stops early at a zero
        // byte. Otherwise the next read would start in the middle of this one.
        EXPECT_EQ(static_cast<wxFileOffset>(row.bytes.size()), in.TellI()) << row.what;
        EXPECT_EQ(row.type, v.GetType()) << row.what;
        EXPECT_EQ(row.value, v.MakeString()) << row.what;
    }
}

TEST(AttributeStream, WrittenListsReadBack)
{
    wxMemoryOutputStream out;
    wxDataOutputStream dataOut(out);
    // The doubles and longs here are stored exactly, so plain equality holds after the round trip.
    // The list also has quotes, a percent sign and a non-ASCII letter.
    const wxVariant records[] = {wxVariant(wxString(wxT("xdg-open \"%s\"")), wxT("command")),
                                 wxVariant(wxString(wxT("\u00C9diteur")), wxT("nom")), wxVariant(12L, wxT("count")),
                                 wxVariant(true, wxT("enabled")), wxVariant(-0.25, wxT("ratio"))};
    for (const wxVariant& r : records)
        ASSERT_TRUE(pnWriteAttributeValue(r, dataOut));
    ASSERT_TRUE(pnWriteAttributeEnd(dataOut));
    const std::string bytes = Contents(out);

    wxMemoryInputStream in(bytes.data(), bytes.size());
    wxDataInputStreamEx data(in);
    wxVariant v;
    size_t n = 0;
    while (pnReadAttributeValue(v, data, true)) {
        // Stops the test before records is indexed past its end, should the reader miss the end
        // record.
        ASSERT_LT(n, std::size(records));
        EXPECT_TRUE(records[n] == v) << n;
        // Variant equality compares type and value but not the name, so the name needs its own
        // check.
        EXPECT_EQ(records[n].GetName(), v.GetName());
        ++n;
    }
    // A reader that gave up early would leave the loop without any failed check, so the count is
    // compared too.
    EXPECT_EQ(std::size(records), n);
    EXPECT_EQ(wxT("END"), v.GetName());
    EXPECT_EQ(static_cast<wxFileOffset>(bytes.size()), in.TellI());
}

TEST(AttributeStream, UnknownCodesAndDamagedInputEndTheList)
{
    // Code 5: only the name and the code are consumed.
    const std::string unknown = Counted("x") + Code(5) + Bytes({9, 9, 9, 9});
    {
        wxMemoryInputStream in(unknown.data(), unknown.size());
        wxDataInputStreamEx data(in);
        wxVariant v(wxString(wxT("before")));
        EXPECT_FALSE(pnReadAttributeValue(v, data, true));
        // The length of an unknown type's value cannot be known, so reading stops before it. The
        // record has 5 + 4 + 4 = 13 bytes and the position must be 9.
        EXPECT_EQ(static_cast<wxFileOffset>(unknown.size() - 4), in.TellI());
        EXPECT_EQ(wxT("before"), v.GetString());
    }

    // Every cut through a record fails and leaves the variant alone.
    const std::string records[] = {
        Counted("name") + Code(3) + Counted("value"), Counted("n") + Code(1) + Bytes({1, 2, 3, 4}),
        Counted("d") + Code(2) + std::string(10, '\x40'), Counted("b") + Code(4) + Bytes({1, 0, 0, 0})};
    // The cuts run from 0, an empty stream, to one byte short of the record. The full length is
    // left out because it would succeed. For the first record that makes 8 + 4 + 9 = 21 cuts,
    // through counts, name, code and value alike.
    for (const std::string& bytes : records)
        for (size_t cut = 0; cut < bytes.size(); ++cut) {
            const std::string part = bytes.substr(0, cut);
            wxMemoryInputStream in(part.data(), part.size());
            wxDataInputStreamEx data(in);
            // The variant starts with a value and a name of its own, so a reader that assigned
            // either before the whole record had arrived would be caught.
            wxVariant v(wxString(wxT("before")), wxT("old"));
            EXPECT_FALSE(pnReadAttributeValue(v, data, true)) << Hex(bytes) << " cut at " << cut;
            EXPECT_EQ(wxT("before"), v.GetString());
            EXPECT_EQ(wxT("old"), v.GetName());
        }

    // A count far beyond the data, with and without a known stream length.
    const std::string huge = Counted("s") + Code(3) + Bytes({0xFF, 0xFF, 0xFF, 0xFF}) + "short";
    for (bool sized : {true, false}) {
        wxMemoryInputStream memory(huge.data(), huge.size());
        UnsizedInputStream pipe(huge);
        // The cast gives both branches the common base type, which the conditional needs to bind a
        // reference to either stream.
        wxInputStream& in = sized ? static_cast<wxInputStream&>(memory) : pipe;
        wxDataInputStreamEx data(in);
        wxVariant v;
        // The count claims 4294967295 bytes where five follow, so the read has to fail in both
        // cases, including when there is no stream length to compare the count with.
        EXPECT_FALSE(pnReadAttributeValue(v, data, false)) << sized;
        EXPECT_TRUE(v.IsNull());
    }
}

TEST(DataInputStreamEx, ReadsStringsThroughTheConverterOrAsLatin1)
{
    // Five strings lie back to back and are read in turn, each from where the last one ended, so a
    // wrong step in one read spoils those after it. The final count says 9 but only three bytes
    // follow.
    const std::string bytes = Counted("\xC3\xA9") + Counted("\xC3\xA9") + Counted("") + Counted(std::string("x\0y", 3))
                            + Bytes({9, 0, 0, 0}) + "abc";
    wxMemoryInputStream in(bytes.data(), bytes.size());
    wxDataInputStreamEx data(in);
    EXPECT_EQ(wxT("\u00E9"), data.ReadStringEx(true));
    EXPECT_EQ(wxT("\u00C3\u00A9"), data.ReadStringEx(false));
    EXPECT_EQ(wxString(), data.ReadStringEx(false));
    // Only "x" is returned, yet all three bytes are consumed, or the next read would not find its
    // count.
    EXPECT_EQ(wxT("x"), data.ReadStringEx(false));
    // A count beyond the data gives the empty string, not the bytes that are there.
    EXPECT_EQ(wxString(), data.ReadStringEx(false));
    // Addresses are compared, because the accessor must give back the very stream that was passed
    // in.
    EXPECT_EQ(&in, &data.GetInputStream());
}
