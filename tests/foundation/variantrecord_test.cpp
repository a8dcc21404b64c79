// The binary transport and the variant record stream, byte for byte.
#include "foundation/wxdatainputstreamex.h"
#include "foundation/wxdatastreamhelper.h"
#include "foundation/wxstandardvarianthandler.h"
#include "foundation/wxvarianthandler.h"
#include "recordbytes.h"
#include "allocationwatch.h"

#include <gtest/gtest.h>
#include <wx/convauto.h>
#include <wx/datetime.h>
#include <wx/mstream.h>

#include <cmath>
#include <limits>

using namespace recordbytes;

namespace {

// Checks how variants are stored as records in a binary stream: a counted type name, a counted
// name, then a value whose layout depends on the type. WriteRecord() gives the bytes of one
// variant and ReadAll() turns bytes back into variants, while Header() and Counted() assemble
// expected bytes by hand, so writer and reader can be checked apart from each other. Many tests
// read with the same pattern, a memory stream wrapped in a data stream, and compare the stream
// position to see how much was consumed. Damaged, oversized and deeply nested input must fail
// without disturbing the caller's value or making large allocations. The registry of handlers is
// shared by the whole process, so the test that empties it fills it again.
std::string WriteRecord(const wxVariant& v, bool* ok = nullptr)
{
    wxMemoryOutputStream out;
    wxDataOutputStream data(out);
    const bool written = wxWriteVariant(v, out, data);
    // The bytes come back whether or not the write succeeded, so a test that expects a refusal has
    // to pass ok.
    if (ok)
        *ok = written;
    return Contents(out);
}

// Reads records until a read fails; returns them and whether the loop ended
// on the end record with every byte consumed.
struct ReadResult {
    std::vector<wxVariant> records;
    // The position after the read that ended the loop. Equal to the input's size, it shows that
    // nothing was left unread.
    size_t consumed = 0;
};

ReadResult ReadAll(const std::string& bytes)
{
    ReadResult r;
    wxMemoryInputStream in(bytes.data(), bytes.size());
    wxDataInputStreamEx data(in);
    wxVariant v;
    // The read returns false for the end record as well as for a failure, so the loop alone cannot
    // tell them apart; callers compare the record count or consumed.
    while (gvReadAttributeValue(v, in, data)) {
        r.records.push_back(v);
        // A null or pointer record sets only the name, so without this it would appear to carry
        // the value of the record before it.
        v.MakeNull();
    }
    r.consumed = static_cast<size_t>(in.TellI());
    return r;
}

// An ordinary string record whose name and value are both "*END*". Each text follows a 32-bit
// count, low byte first, which makes 4+6+4+5+4+5 = 28 bytes.
const std::string kEndRecord = Bytes({0x06, 0, 0, 0, 's', 't', 'r', 'i', 'n', 'g', 0x05, 0, 0, 0, '*', 'E', 'N',
                                      'D', '*', 0x05, 0, 0, 0, '*', 'E', 'N', 'D', '*'});

std::string Header(const std::string& type, const std::string& name)
{
    return Counted(type) + Counted(name);
}

} // namespace

TEST(ExtendedFloat, EncodesAndDecodesTheDocumentedBytes)
{
    // Ten bytes, high byte first: a sign bit, a 15-bit exponent biased by 16383, and a 64-bit
    // mantissa whose leading 1 is stored. For example, -2.5 is -1.25 times 2 to the power 1, so
    // the exponent is 16384 (0x4000), the sign makes it 0xC000, and 1.25 gives a mantissa starting
    // with 0xA0.
    const struct {
        double value;
        std::string bytes;
    } rows[] = {
        {1.0, Bytes({0x3F, 0xFF, 0x80, 0, 0, 0, 0, 0, 0, 0})},
        {0.5, Bytes({0x3F, 0xFE, 0x80, 0, 0, 0, 0, 0, 0, 0})},
        {-2.5, Bytes({0xC0, 0x00, 0xA0, 0, 0, 0, 0, 0, 0, 0})},
        {1.05, Bytes({0x3F, 0xFF, 0x86, 0x66, 0x66, 0x66, 0x66, 0x66, 0x68, 0x00})},
        {100.0, Bytes({0x40, 0x05, 0xC8, 0, 0, 0, 0, 0, 0, 0})},
        {0.0, std::string(10, '\0')},
        {HUGE_VAL, Bytes({0x7F, 0xFF, 0, 0, 0, 0, 0, 0, 0, 0})},
        {-HUGE_VAL, Bytes({0xFF, 0xFF, 0, 0, 0, 0, 0, 0, 0, 0})},
    };
    for (const auto& row : rows) {
        unsigned char b[pnEXTENDED_SIZE];
        pnEncodeExtended(row.value, b);
        EXPECT_EQ(Hex(row.bytes), Hex(std::string(reinterpret_cast<char*>(b), sizeof b))) << row.value;
        // Decoding starts from the documented bytes and not from b, so an error shared by encoder
        // and decoder cannot cancel itself out.
        EXPECT_EQ(row.value, pnDecodeExtended(reinterpret_cast<const unsigned char*>(row.bytes.data())));
    }
}

TEST(ExtendedFloat, RoundTripsEveryDoubleExactlyAndStoresNaNAsInfinity)
{
    // The extremes matter here: the largest double and the smallest denormal both fit, because the
    // stored exponent and mantissa are wider than a double's 11 and 53 bits.
    const double values[] = {3.141592653589793, -1e-300, 1.7976931348623157e308,
                             std::numeric_limits<double>::denorm_min(), 123456789.125, -0.1};
    for (double v : values) {
        unsigned char b[pnEXTENDED_SIZE];
        pnEncodeExtended(v, b);
        EXPECT_EQ(v, pnDecodeExtended(b)) << v;
    }
    unsigned char b[pnEXTENDED_SIZE];
    // NaN has no encoding of its own in this format, so it comes back as positive infinity.
    pnEncodeExtended(std::nan(""), b);
    EXPECT_EQ(HUGE_VAL, pnDecodeExtended(b));
}

TEST(VariantRecord, WritesTheDocumentedBytes)
{
    // A long takes eight bytes but carries only 32 bits: 0x1FFFFFFFE keeps 0xFFFFFFFE, which is
    // -2, and is written as FE followed by seven FF bytes. A char is one byte, so 0x141 becomes
    // 0x41. Null and pointer records end after the name, and an invalid date is an empty text.
    const struct {
        const char* what;
        wxVariant variant;
        std::string bytes;
    } rows[] = {
        {"long element-instance-count 1", wxVariant(1L, wxT("element-instance-count")),
         Bytes({0x04, 0, 0, 0, 0x6C, 0x6F, 0x6E, 0x67, 0x16, 0, 0, 0, 0x65, 0x6C, 0x65, 0x6D, 0x65, 0x6E, 0x74,
                0x2D, 0x69, 0x6E, 0x73, 0x74, 0x61, 0x6E, 0x63, 0x65, 0x2D, 0x63, 0x6F, 0x75, 0x6E, 0x74, 0x01, 0, 0,
                0, 0, 0, 0, 0})},
        {"end record", wxVariant(wxString(wxT("*END*")), wxT("*END*")), kEndRecord},
        {"empty string", wxVariant(wxString(), wxT("n")), Header("string", "n") + Bytes({0, 0, 0, 0})},
        {"long -1", wxVariant(-1L, wxT("n")),
         Header("long", "n") + Bytes({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF})},
        {"long beyond 32 bits keeps the low 32, sign-extended", wxVariant(0x1FFFFFFFEL, wxT("n")),
         Header("long", "n") + Bytes({0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF})},
        {"double 1.0", wxVariant(1.0, wxT("n")), Header("double", "n") + Bytes({0x3F, 0xFF, 0x80, 0, 0, 0, 0, 0, 0, 0})},
        {"e acute", wxVariant(wxString(wxT("\u00E9")), wxT("n")), Header("string", "n") + Bytes({2, 0, 0, 0, 0xC3, 0xA9})},
        {"bool true", wxVariant(true, wxT("b")), Header("bool", "b") + Bytes({1})},
        {"char", wxVariant(wxUniChar(0x141), wxT("c")), Header("char", "c") + Bytes({0x41})},
        {"null", wxVariant(), Header("null", "")},
        {"void pointer", wxVariant(static_cast<void*>(nullptr), wxT("p")), Header("void*", "p")},
        {"invalid date", wxVariant(wxDateTime(), wxT("d")), Header("datetime", "d") + Bytes({0, 0, 0, 0})},
    };
    for (const auto& row : rows) {
        // Starting from false means that the flag checked below was really set by a successful
        // write.
        bool ok = false;
        EXPECT_EQ(Hex(row.bytes), Hex(WriteRecord(row.variant, &ok))) << row.what;
        EXPECT_TRUE(ok) << row.what;
    }
}

TEST(VariantRecord, ListsAndStringArraysCarryA16BitCount)
{
    wxVariant list;
    // Append() needs a variant that already is a list, and NullList() makes it an empty one.
    list.NullList();
    list.SetName(wxT("L"));
    list.Append(wxVariant(wxString(wxT("a")), wxT("s")));
    list.Append(wxVariant(7L, wxT("n")));
    list.Append(wxVariant(false, wxT("b")));
    // List items are whole records with a type and a name of their own, after a two-byte count
    // with the low byte first. The items of an "arrstring" below are bare counted texts.
    const std::string listBytes = Header("list", "L") + Bytes({3, 0}) + Header("string", "s") + Counted("a")
                                + Header("long", "n") + Bytes({7, 0, 0, 0, 0, 0, 0, 0}) + Header("bool", "b")
                                + Bytes({0});
    EXPECT_EQ(Hex(listBytes), Hex(WriteRecord(list)));

    wxArrayString strings;
    strings.Add(wxT("x"));
    strings.Add(wxString());
    const std::string arrBytes = Header("arrstring", "A") + Bytes({2, 0}) + Counted("x") + Counted("");
    EXPECT_EQ(Hex(arrBytes), Hex(WriteRecord(wxVariant(strings, wxT("A")))));

    ReadResult r = ReadAll(listBytes + arrBytes + kEndRecord);
    // Two records and not three: the end record stops the reading and is not handed out as a
    // value.
    ASSERT_EQ(2u, r.records.size());
    const wxVariant& l = r.records[0];
    EXPECT_EQ(wxT("list"), l.GetType());
    EXPECT_EQ(wxT("L"), l.GetName());
    ASSERT_EQ(3u, l.GetCount());
    EXPECT_EQ(wxT("s"), l[0].GetName());
    EXPECT_EQ(wxT("a"), l[0].GetString());
    EXPECT_EQ(wxT("long"), l[1].GetType());
    EXPECT_EQ(7, l[1].GetLong());
    EXPECT_EQ(wxT("bool"), l[2].GetType());
    EXPECT_FALSE(l[2].GetBool());
    EXPECT_EQ(strings, r.records[1].GetArrayString());
    EXPECT_EQ(wxT("A"), r.records[1].GetName());

    // "stringlist" is only ever read: a list of unnamed strings.
    r = ReadAll(Header("stringlist", "S") + Bytes({2, 0}) + Counted("p") + Counted("q") + kEndRecord);
    ASSERT_EQ(1u, r.records.size());
    ASSERT_EQ(wxT("list"), r.records[0].GetType());
    ASSERT_EQ(2u, r.records[0].GetCount());
    EXPECT_EQ(wxT("q"), r.records[0][1].GetString());
    EXPECT_TRUE(r.records[0][1].GetName().empty());
}

TEST(VariantRecord, ReadsBackWhatItWrites)
{
    // The rows include a string whose value is "*END*" under another name; it must come back as
    // data and not stop the reading.
    wxDateTime when(14, wxDateTime::Dec, 2026, 9, 30, 15);
    const wxVariant rows[] = {
        wxVariant(wxString(wxT("Caf\u00E9 \u4E16\u754C")), wxT("title")),
        wxVariant(-123456L, wxT("count")),
        wxVariant(-2.5, wxT("scale")),
        wxVariant(true, wxT("on")),
        wxVariant(wxUniChar(0xE9), wxT("c")),
        wxVariant(when, wxT("when")),
        wxVariant(wxString(wxT("*END*")), wxT("not-the-end")),
    };
    std::string bytes;
    for (const wxVariant& v : rows)
        bytes += WriteRecord(v);
    {
        wxMemoryOutputStream out;
        wxDataOutputStream data(out);
        EXPECT_TRUE(gvWriteAttributeEnd(out, data));
        bytes += Contents(out);
    }
    ReadResult r = ReadAll(bytes);
    ASSERT_EQ(std::size(rows), r.records.size());
    // Ending at the last byte shows that the loop stopped on the end record written by
    // gvWriteAttributeEnd(), not on an earlier failure.
    EXPECT_EQ(bytes.size(), r.consumed);
    for (size_t i = 0; i < r.records.size(); ++i) {
        EXPECT_EQ(rows[i].GetType(), r.records[i].GetType()) << i;
        EXPECT_EQ(rows[i].GetName(), r.records[i].GetName()) << i;
        EXPECT_TRUE(rows[i] == r.records[i]) << i << ": " << r.records[i].MakeString().utf8_str().data();
    }
}

TEST(VariantRecord, ReadsStoredValuesAsTheFormatSays)
{
    // These stored values go beyond what the writer itself produces. The long holds 0x1FFFFFFFF,
    // whose low 32 bits are all ones and so read as -1; in the undecodable text, C3 needs a
    // continuation byte but is followed by 28.
    const struct {
        const char* what;
        std::string bytes;
        wxString type;
        wxString value; // MakeString of the result
    } rows[] = {
        {"bool byte 2 is true", Header("bool", "b") + Bytes({2}), wxT("bool"), wxT("1")},
        {"long keeps the low 32 bits", Header("long", "n") + Bytes({0xFF, 0xFF, 0xFF, 0xFF, 1, 0, 0, 0}), wxT("long"),
         wxT("-1")},
        {"char is the byte's code", Header("char", "c") + Bytes({0xE9}), wxT("char"), wxT("\u00E9")},
        {"text stops at a zero byte", Header("string", "s") + Counted(std::string("ab\0cd", 5)), wxT("string"),
         wxT("ab")},
        {"bytes that do not decode read as empty", Header("string", "s") + Counted("\xC3\x28x"), wxT("string"),
         wxString()},
        {"empty date text is the invalid date", Header("datetime", "d") + Counted(""), wxT("datetime"), wxString()},
    };
    for (const auto& row : rows) {
        ReadResult r = ReadAll(row.bytes + kEndRecord);
        ASSERT_EQ(1u, r.records.size()) << row.what;
        // The whole counted value is consumed even where only part of it is used, as with "ab" out
        // of five bytes; otherwise the end record would be read from the wrong place.
        EXPECT_EQ(row.bytes.size() + kEndRecord.size(), r.consumed) << row.what;
        EXPECT_EQ(row.type, r.records[0].GetType()) << row.what;
        // The date row is judged by validity, not by its text.
        if (row.type == wxT("datetime"))
            EXPECT_FALSE(r.records[0].GetDateTime().IsValid()) << row.what;
        else
            EXPECT_EQ(row.value, r.records[0].MakeString()) << row.what;
    }
}

// A type or a name holds no zero byte: one that does has a count that runs
// on past it, over what follows, and the record fails there, in a short text
// and in one long enough to be read in pieces.  A text value still stops at
// its first zero byte, as the format has it.
TEST(VariantRecord, ATypeOrNameHoldingAZeroByteFailsTheRecord)
{
    // Long enough that the name is read in pieces, with the zero byte beyond the first 70000
    // bytes.
    const std::string longName(70000, 'n');
    // The lengths are passed to std::string because a plain literal would stop at its first zero
    // byte. In the third row the count of 5 covers "s" and four zeros that could pass for the
    // count of an empty value.
    const struct {
        const char* what;
        std::string bytes;
    } rows[] = {
        {"a type", Counted(std::string("string\0", 7)) + Counted("s") + Counted("v")},
        {"a name", Header("string", std::string("book-title\0", 11)) + Counted("v")},
        {"a name that swallows the next count", Counted("string") + Counted(std::string("s\0\0\0\0", 5)) + Counted("v")},
        {"a long name", Header("string", longName + std::string(1, '\0') + longName) + Counted("v")},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        wxMemoryInputStream in(row.bytes.data(), row.bytes.size());
        wxDataInputStreamEx data(in);
        wxVariant v;
        // gvReadRecord() reports a failure as a result of its own, whereas gvReadAttributeValue()
        // returns false for the end record too and could not prove the point.
        EXPECT_EQ(gvRecordRead::Failed, gvReadRecord(v, in, data));
    }
}

// A zero character in a text is written as U+FFFD: no reader stops the text
// there.
TEST(VariantRecord, AZeroCharacterIsWrittenAsTheReplacementCharacter)
{
    // The explicit lengths keep the zero characters inside the text and the name.
    const wxString text(wxT("ab\0cd"), 5);
    const std::string bytes = WriteRecord(wxVariant(text, wxString(wxT("n\0m"), 3)));
    // U+FFFD takes the three bytes EF BF BD, so the five characters of the text are stored with a
    // count of 7. The literal is split before "cd" because both are hex digits and would be read
    // as part of the escape.
    EXPECT_EQ(Header("string", "n\xEF\xBF\xBDm") + Counted("ab\xEF\xBF\xBD" "cd"), bytes);
    ReadResult r = ReadAll(bytes + kEndRecord);
    ASSERT_EQ(1u, r.records.size());
    EXPECT_EQ(wxString(wxT("ab\ufffdcd")), r.records[0].GetString());
}

TEST(VariantRecord, NullAndPointerRecordsOnlySetTheName)
{
    const std::string bytes = Header("null", "first") + Header("void*", "second");
    wxMemoryInputStream in(bytes.data(), bytes.size());
    wxDataInputStreamEx data(in);
    // One variant is reused for both reads on purpose: the 42 must outlast two records that
    // replace only its name.
    wxVariant v(42L, wxT("old"));
    ASSERT_TRUE(gvReadAttributeValue(v, in, data));
    EXPECT_EQ(wxT("first"), v.GetName());
    EXPECT_EQ(42, v.GetLong());
    ASSERT_TRUE(gvReadAttributeValue(v, in, data));
    EXPECT_EQ(wxT("second"), v.GetName());
    EXPECT_EQ(42, v.GetLong());
}

TEST(VariantRecord, OnlyTheExactEndRecordEndsAList)
{
    // Type, name and value must all match, including case. Each of the other rows breaks one of
    // the three and must be returned as a normal record.
    const struct {
        const char* what;
        std::string bytes;
        bool endsList;
    } rows[] = {
        {"string *END* = *END*", kEndRecord, true},
        {"long named *END*", Header("long", "*END*") + std::string(8, '\0'), false},
        {"string *END* with another value", Header("string", "*END*") + Counted("*end*"), false},
        {"string *end* = *END*", Header("string", "*end*") + Counted("*END*"), false},
    };
    for (const auto& row : rows) {
        wxMemoryInputStream in(row.bytes.data(), row.bytes.size());
        wxDataInputStreamEx data(in);
        wxVariant v;
        EXPECT_EQ(!row.endsList, gvReadAttributeValue(v, in, data)) << row.what;
        // The name is set even when the read returns false for the end record. Upper() lets the
        // same check cover the "*end*" row.
        EXPECT_EQ(wxT("*END*"), v.GetName().Upper()) << row.what;
    }
}

TEST(VariantRecord, UnknownTypesAreNeitherWrittenNorRead)
{
    bool ok = true;
    // The refusal comes before anything is written, so not even the type and name reach the
    // stream.
    EXPECT_EQ("", WriteRecord(wxVariant(wxLongLong(5), wxT("big")), &ok));
    EXPECT_FALSE(ok);

    // A list holding such a value cannot be stored whole, and says so.
    wxVariant list;
    list.NullList();
    list.Append(wxVariant(1L, wxT("fine")));
    list.Append(wxVariant(wxLongLong(5), wxT("big")));
    // The flag was left false by the write above and is set to true again, so that the false
    // checked below must come from this write.
    ok = true;
    WriteRecord(list, &ok);
    EXPECT_FALSE(ok);

    // Reading stops inside the record: the type name and name are consumed.
    const std::string unknown = Header("gadget", "g") + Bytes({1, 2, 3});
    wxMemoryInputStream in(unknown.data(), unknown.size());
    wxDataInputStreamEx data(in);
    wxVariant v;
    // A record carries no overall length, so a value of unknown type cannot be skipped. Reading
    // stops after the 15 bytes of type and name, just before the three value bytes.
    EXPECT_FALSE(gvReadAttributeValue(v, in, data));
    EXPECT_EQ(wxT("g"), v.GetName());
    EXPECT_EQ(static_cast<wxFileOffset>(unknown.size() - 3), in.TellI());
}

// Damaged input: every short read fails cleanly instead of inventing values.
TEST(VariantRecord, TruncatedInputFailsAtEveryCut)
{
    wxVariant list;
    list.NullList();
    list.Append(wxVariant(wxString(wxT("x")), wxT("s")));
    list.Append(wxVariant(3.5, wxT("d")));
    list.SetName(wxT("l"));
    wxArrayString strings;
    strings.Add(wxT("one"));
    const wxVariant records[] = {wxVariant(wxString(wxT("hello")), wxT("s")), wxVariant(5L, wxT("n")),
                                 wxVariant(2.0, wxT("d")), wxVariant(true, wxT("b")), list,
                                 wxVariant(strings, wxT("a"))};
    for (const wxVariant& record : records) {
        const std::string bytes = WriteRecord(record);
        // Each proper prefix is tried, from empty input to one byte short. The long record, for
        // instance, has 4+4+4+1+8 = 21 bytes and so gives 21 cuts.
        for (size_t cut = 0; cut < bytes.size(); ++cut) {
            const std::string part = bytes.substr(0, cut);
            wxMemoryInputStream in(part.data(), part.size());
            wxDataInputStreamEx data(in);
            wxVariant v(wxString(wxT("untouched")));
            EXPECT_FALSE(wxReadVariant(v, in, data)) << record.GetType() << " cut at " << cut;
            // A failed read must leave the old value in place; lists are exempt from this check
            // and need only fail.
            if (record.GetType() != wxT("list")) {
                EXPECT_EQ(wxT("untouched"), v.GetString()) << record.GetType() << " cut at " << cut;
            }
        }
    }
}

TEST(VariantRecord, CountsBeyondTheDataFailWithoutHugeAllocations)
{
    // Here the huge count belongs to the name: the type is complete, then 0xFFFFFFFF is announced
    // and one byte follows. hugeValue does the same with a value count of 0x7FFFFFF0 and three
    // bytes.
    const std::string hugeString = Counted("string").substr(0, 4) + "string" + Bytes({0xFF, 0xFF, 0xFF, 0xFF}) + "n";
    const std::string hugeValue = Header("string", "n") + Bytes({0xF0, 0xFF, 0xFF, 0x7F}) + "abc";
    // The count claims 65535 items but only one is there, so the read has to fail at the second.
    const std::string longList = Header("list", "l") + Bytes({0xFF, 0xFF}) + WriteRecord(wxVariant(1L, wxT("x")));
    const std::string longArray = Header("arrstring", "a") + Bytes({0xFF, 0xFF}) + Counted("x");
    for (const std::string& bytes : {hugeString, hugeValue, longList, longArray}) {
        {
            wxMemoryInputStream in(bytes.data(), bytes.size());
            wxDataInputStreamEx data(in);
            wxVariant v;
            EXPECT_FALSE(wxReadVariant(v, in, data)) << Hex(bytes);
        }
        {
            // Without a known length the bytes are gathered as they arrive.
            UnsizedInputStream in(bytes);
            wxDataInputStreamEx data(in);
            wxVariant v;
            EXPECT_FALSE(wxReadVariant(v, in, data)) << Hex(bytes);
        }
    }
}

// Mended UTF-8 keeps every valid sequence and reads each byte that belongs
// to none as U+FFFD, counting them; it writes plain UTF-8.
TEST(VariantRecord, MendingUtf8ReplacesEachByteOutsideAValidSequence)
{
    // The count goes by bytes, not by sequences: E2 82 cut off by "z" gives two replacement
    // characters and a count of 2. A U+FFFD already in the data is valid and counts as 0, so the
    // count tells stored ones from mended ones.
    const struct {
        const char* what;
        std::string bytes;
        std::wstring expected;
        size_t mended;
    } rows[] = {
        {"valid sequences of every length", "a\xC3\xA9\xE2\x82\xAC\xF0\x9D\x84\x9E", L"a\u00E9\u20AC\U0001D11E", 0},
        {"the replacement character itself", "\xEF\xBF\xBD", L"\uFFFD", 0},
        {"Latin-1", "caf\xE9!", L"caf\uFFFD!", 1},
        {"a stray continuation byte", "a\x80z", L"a\uFFFDz", 1},
        {"a sequence cut by the next character", "\xE2\x82z", L"\uFFFD\uFFFDz", 2},
        {"a sequence cut by the end", "z\xF0\x9D\x84", L"z\uFFFD\uFFFD\uFFFD", 3},
        {"overlong forms", "\xC0\xAF\xE0\x80\xAF", L"\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD", 5},
        {"a surrogate", "\xED\xA0\x80", L"\uFFFD\uFFFD\uFFFD", 3},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", L"\uFFFD\uFFFD\uFFFD\uFFFD", 4},
        {"bytes that start nothing", "\xF5\xFE\xFF", L"\uFFFD\uFFFD\uFFFD", 3},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        // Created anew for each row, since the converter keeps the count of mended bytes as it
        // works.
        const pnMendingUTF8 conv;
        size_t length = 0;
        // The input length is given, so no terminator is needed, and length receives the number of
        // characters that the comparison below relies on.
        const wxWCharBuffer wide = conv.cMB2WC(row.bytes.data(), row.bytes.size(), &length);
        ASSERT_TRUE(wide.data());
        EXPECT_TRUE(std::wstring(wide.data(), length) == row.expected);
        EXPECT_EQ(row.mended, conv.GetMendedBytes());

        // Through the record stream, in a string record.
        const std::string bytes = StringRecord("t", row.bytes);
        wxMemoryInputStream in(bytes.data(), bytes.size());
        wxDataInputStreamEx data(in, pnMendingUTF8());
        wxVariant v;
        ASSERT_TRUE(wxReadVariant(v, in, data));
        EXPECT_TRUE(v.GetString() == wxString(row.expected));
        // The converter handed to the stream was a temporary and is gone by now, so the count is
        // asked of the stream.
        EXPECT_EQ(row.mended, pnMendedBytes(data));
    }
    // In the writing direction nothing needs mending: the two characters become their two-byte and
    // four-byte UTF-8 sequences.
    const wxCharBuffer written = pnMendingUTF8().cWC2MB(L"\u00E9\U0001D11E");
    EXPECT_EQ("\xC3\xA9\xF0\x9D\x84\x9E", std::string(written.data()));
}

// Texts longer than the pieces a long text is read in: every character
// kind falls across a piece's end somewhere, and the result is the one a
// single conversion of all the bytes gives.
TEST(VariantRecord, LongTextsReadAsOneConversionOfAllTheirBytes)
{
    // One character of each UTF-8 length: 10 bytes, 4 characters.
    const std::string unit = "a\xC3\xA9\xE2\x82\xAC\xF0\x9D\x84\x9E";
    const std::wstring wideUnit = L"a\u00E9\u20AC\U0001D11E";
    // Repeats the unit, so utf8(30000) is 300000 bytes; wide() builds the same text as characters
    // for comparison.
    const auto utf8 = [&](int count) {
        std::string out;
        for (int i = 0; i < count; ++i)
            out += unit;
        return out;
    };
    const auto wide = [&](int count) {
        std::wstring out;
        for (int i = 0; i < count; ++i)
            out += wideUnit;
        return wxString(out);
    };
    const auto utf16le = [](const wxString& text) {
        std::string out;
        const auto put = [&](unsigned unit16) {
            out += static_cast<char>(unit16 & 0xFF);
            out += static_cast<char>(unit16 >> 8);
        };
        for (wxUniChar c : text) {
            const unsigned code = c.GetValue();
            // Characters above 0xFFFF need two 16-bit units. U+1D11E less 0x10000 is 0xD11E; its
            // upper bits 0x34 give D834 and its lower ten bits 0x11E give DD1E, stored low byte
            // first as 34 D8 1E DD.
            if (code > 0xFFFF) {
                put(0xD800 + ((code - 0x10000) >> 10));
                put(0xDC00 + ((code - 0x10000) & 0x3FF));
            } else {
                put(code);
            }
        }
        return out;
    };
    const wxString fffd = wxT("\ufffd");
    // Strict UTF-8 gives an empty text for a single bad byte anywhere before the terminating zero,
    // while mending keeps the rest and marks the bad bytes. The 6553 units are 65530 bytes, which
    // puts the broken character of one row at bytes 65531 and 65532.
    const struct {
        const char* what;
        std::string bytes;
        bool automatic; // the stream's converter is the automatic one
        wxString expected;
        wxString mended; // read as mended UTF-8 (not for the automatic one)
        size_t mendedBytes;
    } rows[] = {
        {"characters of every length", utf8(30000), false, wide(30000), wide(30000), 0},
        {"a zero byte after the first piece ends the text", utf8(10000) + '\0' + utf8(5000), false, wide(10000),
         wide(10000), 0},
        {"a zero byte as the last byte", utf8(10000) + '\0', false, wide(10000), wide(10000), 0},
        {"what follows a zero byte is not looked at", utf8(10000) + '\0' + "\xFF" + utf8(10), false, wide(10000),
         wide(10000), 0},
        {"a byte that never starts a character, late", utf8(20000) + "\xFF" + utf8(100), false, wxString(),
         wide(20000) + fffd + wide(100), 1},
        {"a character cut short by the end", utf8(20000) + "\xF0\x9D\x84", false, wxString(),
         wide(20000) + fffd + fffd + fffd, 3},
        {"a character cut short by the next one, across a piece", utf8(6553) + "a\xE2\x82" + utf8(6600), false,
         wxString(), wide(6553) + wxT("a") + fffd + fffd + wide(6600), 2},
        {"continuation bytes alone across a piece", utf8(6553) + std::string(70000, '\x80'), false, wxString(),
         wide(6553) + wxString(70000, wxUniChar(0xFFFD)), 70000},
        {"automatic, no mark: UTF-8", utf8(30000), true, wide(30000), wxString(), 0},
        {"automatic, UTF-8 mark skipped", "\xEF\xBB\xBF" + utf8(30000), true, wide(30000), wxString(), 0},
        {"automatic, UTF-16LE mark", "\xFF\xFE" + utf16le(wide(30000)), true, wide(30000), wxString(), 0},
    };
    for (const auto& row : rows) {
        // A UTF-16 mark sets the converter of every later string.
        const bool utf16 = row.bytes.compare(0, 2, "\xFF\xFE") == 0;
        const std::string record = Counted(row.bytes) + Counted(utf16 ? utf16le(wxT("next")) : "next");
        for (const bool mending : {false, true}) {
            // The automatic rows have no mended result to compare with, so they run only once for
            // each kind of stream.
            if (mending && row.automatic)
                continue;
            const wxString& expected = mending ? row.mended : row.expected;
            // Each text is read from a stream that knows its length and from one that does not;
            // both must give the same result.
            for (const bool sized : {true, false}) {
                SCOPED_TRACE(std::string(row.what) + (mending ? ", mending" : "") + (sized ? "" : ", unsized"));
                wxMemoryInputStream memory(record.data(), record.size());
                UnsizedInputStream unsized(record);
                wxInputStream& in = sized ? static_cast<wxInputStream&>(memory) : unsized;
                const pnMendingUTF8 mend;
                wxDataInputStream data(in, mending ? static_cast<const wxMBConv&>(mend)
                                           : row.automatic ? static_cast<const wxMBConv&>(wxConvAuto())
                                                           : static_cast<const wxMBConv&>(wxConvUTF8));
                // The starting value makes an expected empty result meaningful: it has to be
                // stored by the read and cannot be left over.
                wxString text = wxT("untouched"), next;
                ASSERT_TRUE(pnReadString(data, text));
                // Comparing the lengths first gives a readable failure; the comparison of the
                // texts uses EXPECT_TRUE, which does not print both long strings.
                EXPECT_EQ(expected.length(), text.length());
                EXPECT_TRUE(expected == text);
                EXPECT_EQ(mending ? row.mendedBytes : 0u, pnMendedBytes(data));
                // Every counted byte is consumed: the next string reads whole.
                ASSERT_TRUE(pnReadString(data, next));
                EXPECT_EQ(wxT("next"), next);
            }
        }
    }

    // Input that ends inside a long text fails and leaves the value.
    const std::string cut = Counted(utf8(30000)).substr(0, 250000);
    wxMemoryInputStream in(cut.data(), cut.size());
    wxDataInputStream data(in);
    wxString text = wxT("untouched");
    EXPECT_FALSE(pnReadString(data, text));
    EXPECT_EQ(wxT("untouched"), text);
}

// A count far beyond data of many steps: what is there is read, and no more
// room is made than a few times its size, as text or as bytes.  The data
// that is there is what follows the count, not the whole stream: a count
// that a text read before it leaves no room for fails the same way.
TEST(VariantRecord, CountsBeyondLongDataAllocateNoMoreThanTheData)
{
    const size_t present = 200000;
    // Read low byte first this is 0x7FFFFFF0, close to two gigabytes, while only 200000 bytes
    // follow.
    const std::string hugeCount = Bytes({0xF0, 0xFF, 0xFF, 0x7F});
    const std::string text = hugeCount + std::string(present, 'a');
    const std::string markedUtf16 = hugeCount + "\xFF\xFE" + std::string(present, 'a');
    // A count within the stream's length, beyond what follows it.
    const std::string earlier = Counted(std::string(5 * present, 'b'));
    // The count is 0x000F4240, or 1000000, with 200000 bytes after it. The whole stream has
    // 1200008 bytes, so a check against its full length would accept the count; only a check
    // against what remains refuses it.
    const std::string afterEarlier = earlier + Bytes({0x40, 0x42, 0x0F, 0x00}) + std::string(present, 'a');
    const struct {
        const char* what;
        const std::string* bytes;
        bool automatic;
        bool counted; // read as counted bytes, not as a string
        bool afterText; // a text is read before the count
    } rows[] = {
        {"a UTF-8 text", &text, false, false, false},
        {"a text after a UTF-16 mark", &markedUtf16, true, false, false},
        {"counted bytes", &text, false, true, false},
        {"a UTF-8 text after a long text", &afterEarlier, false, false, true},
        {"counted bytes after a long text", &afterEarlier, false, true, true},
    };
    for (const auto& row : rows) {
        for (const bool sized : {true, false}) {
            wxMemoryInputStream memory(row.bytes->data(), row.bytes->size());
            UnsizedInputStream unsized(*row.bytes);
            wxInputStream& in = sized ? static_cast<wxInputStream&>(memory) : unsized;
            wxDataInputStream data(in, row.automatic ? static_cast<const wxMBConv&>(wxConvAuto())
                                                     : static_cast<const wxMBConv&>(wxConvUTF8));
            wxString first;
            if (row.afterText) {
                // Moves the stream past the long text, so that the count under test is read with
                // most of the stream already behind it.
                ASSERT_TRUE(pnReadString(data, first));
            }
            wxString value = wxT("untouched");
            std::string bytes = "untouched";
            // The watch covers the one read alone, which keeps the buffers built for the test data
            // out of the measurement.
            allocationwatch::Start();
            const bool read = row.counted ? pnReadCountedBytes(data, bytes) : pnReadString(data, value);
            allocationwatch::Stop();
            const char* how = sized ? "" : ", unsized";
            EXPECT_FALSE(read) << row.what << how;
            EXPECT_EQ(wxT("untouched"), value) << row.what << how;
            EXPECT_EQ("untouched", bytes) << row.what << how;
            // Characters take four bytes each; growing a string doubles it.
            EXPECT_LT(allocationwatch::Largest(), 2 * (row.counted ? 1 : 4) * present + 4096) << row.what << how;
        }
    }
}

TEST(VariantRecord, DeeplyNestedListsAreRefused)
{
    std::string bytes;
    // Each level is a nameless list of one item, 14 bytes long. A reader that called itself for
    // each level without a limit would go 100000 calls deep here and could exhaust the stack.
    const std::string level = Header("list", "") + Bytes({1, 0});
    for (int i = 0; i < 100000; ++i)
        bytes += level;
    wxMemoryInputStream in(bytes.data(), bytes.size());
    wxDataInputStreamEx data(in);
    wxVariant v;
    EXPECT_FALSE(wxReadVariant(v, in, data));

    // Nesting a system could sensibly write still reads.
    std::string shallow;
    for (int i = 0; i < 10; ++i)
        shallow += level;
    shallow += WriteRecord(wxVariant(9L, wxT("leaf")));
    wxMemoryInputStream in2(shallow.data(), shallow.size());
    wxDataInputStreamEx data2(in2);
    ASSERT_TRUE(wxReadVariant(v, in2, data2));
    // After nine steps v is the tenth and innermost list, whose only item is the leaf. The item is
    // copied before the assignment because it lives inside v, and assigning to v may release the
    // list that holds it.
    for (int i = 0; i < 9; ++i)
        v = wxVariant(v[0]);
    EXPECT_EQ(9, v[0].GetLong());
}

TEST(VariantRecord, AutomaticConverterFollowsAByteOrderMarkOnTheFirstString)
{
    // UTF-16LE mark on the first string: it and every later string are UTF-16LE.
    const std::string utf16 = Counted(Bytes({0xFF, 0xFE, 'l', 0, 'o', 0, 'n', 0, 'g', 0})) + Counted(Bytes({'n', 0}))
                            + Bytes({5, 0, 0, 0, 0, 0, 0, 0});
    // UTF-8 mark: skipped, later strings UTF-8.
    const std::string utf8 = Counted("\xEF\xBB\xBFstring") + Counted("n") + Counted("\xC3\xA9");
    // No mark: strict UTF-8, undecodable bytes give the empty string.
    const std::string plain = Counted("string") + Counted("n") + Counted("\xE9t\xE9");
    // Each row gives the value as text, so one comparison serves both the long and the strings.
    // The long's eight bytes are the same under any converter, since only counted texts are
    // decoded.
    struct Row {
        const std::string* bytes;
        wxString value;
    } rows[] = {{&utf16, wxT("5")}, {&utf8, wxT("\u00E9")}, {&plain, wxString()}};
    for (const Row& row : rows) {
        wxMemoryInputStream in(row.bytes->data(), row.bytes->size());
        wxDataInputStream data(in, wxConvAuto());
        wxVariant v;
        ASSERT_TRUE(wxReadVariant(v, in, data)) << Hex(*row.bytes);
        EXPECT_EQ(wxT("n"), v.GetName());
        EXPECT_EQ(row.value, v.MakeString());
    }

    // The stand-alone operators use the automatic converter.
    wxMemoryOutputStream out;
    // Only a round trip is checked here: what the output operator writes must be readable by the
    // input operator, including a character outside ASCII.
    out << wxVariant(wxString(wxT("\u00E9")), wxT("n"));
    const std::string written = Contents(out);
    wxMemoryInputStream in(written.data(), written.size());
    wxVariant v;
    in >> v;
    EXPECT_EQ(wxT("\u00E9"), v.GetString());
}

TEST(VariantHandlers, RegistryIsFilledByTheModuleAndManagesItsHandlers)
{
    // The module installed the standard handler when the toolkit started.
    ASSERT_EQ(1u, wxVariantHandlers::GetCount());
    wxVariantHandler* standard = wxVariantHandlers::FindHandlerByName(wxT("Standard wxVariant handler"));
    ASSERT_NE(nullptr, standard);
    EXPECT_TRUE(standard->IsKindOf(wxCLASSINFO(wxStandardVariantHandler)));
    for (const wxChar* type : {wxT("string"), wxT("null"), wxT("list"), wxT("stringlist"), wxT("arrstring"),
                               wxT("long"), wxT("double"), wxT("bool"), wxT("char"), wxT("void*"), wxT("datetime")})
        EXPECT_EQ(standard, wxVariantHandlers::FindHandlerByType(type)) << type;
    // Type names are matched by exact case, and "longlong" has no handler, which is why the
    // wxLongLong value in an earlier test is refused.
    EXPECT_FALSE(wxVariantHandlers::CanHandle(wxT("String")));
    EXPECT_FALSE(wxVariantHandlers::CanHandle(wxT("longlong")));

    EXPECT_FALSE(wxVariantHandlers::RemoveHandler(wxT("no such handler")));
    EXPECT_EQ(1u, wxVariantHandlers::GetCount());

    // A handler put first takes over the types it claims.
    auto* extra = new wxStandardVariantHandler(wxT("extra"));
    wxVariantHandlers::InsertHandler(extra);
    // The search takes the first handler that claims a type, so the inserted one hides the
    // standard handler until it is removed by name; then the standard one is found again.
    EXPECT_EQ(extra, wxVariantHandlers::FindHandlerByType(wxT("long")));
    EXPECT_TRUE(wxVariantHandlers::RemoveHandler(wxT("extra")));
    EXPECT_EQ(standard, wxVariantHandlers::FindHandlerByType(wxT("long")));

    EXPECT_EQ(wxT("char"), wxVariantHandlers::GetDefaultValue(wxT("char")).GetType());
    // The default char is a space, code 32. A list starts out empty, and a type without a handler
    // gives a null variant.
    EXPECT_EQ(wxUniChar(32), wxVariantHandlers::GetDefaultValue(wxT("char")).GetChar());
    EXPECT_EQ(0u, wxVariantHandlers::GetDefaultValue(wxT("list")).GetCount());
    EXPECT_TRUE(wxVariantHandlers::GetDefaultValue(wxT("gadget")).IsNull());

    // Without handlers nothing can be written; the module's set comes back.
    wxVariantHandlers::CleanUpHandlers();
    EXPECT_EQ("", WriteRecord(wxVariant(1L, wxT("n"))));
    // Needed beyond this test: the registry serves the whole process, and any test run after this
    // one would otherwise be unable to write or read a record.
    wxVariantHandlers::InitStandardHandlers();
    EXPECT_NE("", WriteRecord(wxVariant(1L, wxT("n"))));
}

TEST(DataStreamHelper, WritesThroughTheRecordsAndRefusesTheWrongDirection)
{
    wxMemoryOutputStream out;
    wxDataOutputStream dataOut(out);
    wxDataStreamHelper writer(out, dataOut);
    EXPECT_TRUE(writer.Write(wxT("Title"), wxT("text")));
    // An int has no record type of its own and is stored as a long, which is how the reader below
    // gets it back.
    EXPECT_TRUE(writer.Write(3, wxT("int")));
    EXPECT_TRUE(writer.Write(4L, wxT("long")));
    EXPECT_TRUE(writer.Write(0.5, wxT("double")));
    EXPECT_TRUE(writer.Write(true, wxT("bool")));
    const size_t before = out.GetSize();
    // Skipping an empty text counts as success, so true does not mean that something was written;
    // the unchanged stream size shows that nothing was.
    EXPECT_TRUE(writer.WriteIfNotEmpty(wxString(), wxT("skipped")));
    EXPECT_EQ(before, out.GetSize());
    EXPECT_TRUE(writer.WriteIfNotEmpty(wxT("x"), wxT("kept")));
    EXPECT_TRUE(writer.WriteEnd());
    wxVariant v;
    // A helper works in the direction of the stream it was built on. Reading from a writer, or
    // writing to a reader as below, returns false.
    EXPECT_FALSE(writer.Read(v));

    const std::string bytes = Contents(out);
    EXPECT_EQ(Hex(kEndRecord), Hex(bytes.substr(bytes.size() - kEndRecord.size())));
    wxMemoryInputStream in(bytes.data(), bytes.size());
    wxDataInputStream dataIn(in);
    wxDataStreamHelper reader(in, dataIn);
    EXPECT_FALSE(reader.Write(wxT("x"), wxT("y")));
    EXPECT_FALSE(reader.WriteEnd());
    // In the order written, with no row for "skipped". Since records are read one after another, a
    // stray one would put all later names out of step.
    const struct {
        const wxChar* name;
        const wxChar* type;
        const wxChar* value;
    } expected[] = {{wxT("text"), wxT("string"), wxT("Title")}, {wxT("int"), wxT("long"), wxT("3")},
                    {wxT("long"), wxT("long"), wxT("4")},       {wxT("double"), wxT("double"), wxT("0.5")},
                    {wxT("bool"), wxT("bool"), wxT("1")},    {wxT("kept"), wxT("string"), wxT("x")}};
    for (const auto& e : expected) {
        ASSERT_TRUE(reader.Read(v)) << e.name;
        EXPECT_EQ(e.name, v.GetName());
        EXPECT_EQ(e.type, v.GetType());
        EXPECT_EQ(e.value, v.MakeString());
    }
    EXPECT_FALSE(reader.Read(v));
    // The false above came from the end record and not from an error, because the stream stands
    // exactly at the end of its data.
    EXPECT_EQ(static_cast<wxFileOffset>(bytes.size()), in.TellI());

    // A helper built without streams has no direction at all, so both calls must fail without
    // reaching for a stream.
    wxDataStreamHelper unset;
    EXPECT_FALSE(unset.Write(1L, wxT("n")));
    EXPECT_FALSE(unset.Read(v));
}
