// The project file's grammar: where each record may stand and how often,
// what a name of another version or an attribute's means at each place, and
// what a count may be.
#include "model/ebprojectrecords.h"

#include "projectformat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>
#include <string>

namespace {

const ebRecordPlace kPlaces[] = {
    ebRecordPlace::Body,        ebRecordPlace::ElementHead,  ebRecordPlace::InstanceHead,
    ebRecordPlace::Attributes,  ebRecordPlace::ContentFile,  ebRecordPlace::DesignHead,
    ebRecordPlace::DesignObject, ebRecordPlace::DesignStyle, ebRecordPlace::DesignBorder,
};

std::string PlaceName(ebRecordPlace place)
{
    const char* const names[] = {"body",        "element head", "instance head", "attributes", "content file",
                                 "design head", "object",       "style",         "border"};
    return names[static_cast<int>(place)];
}

// The name of a record of the place (the first the table gives).
wxString OwnRecordName(ebRecordPlace place)
{
    for (const ebRecordRule& rule : ebRecordRules()) {
        if (rule.place == place)
            return rule.name;
    }
    return wxString();
}

ebRecordVerdict Meet(ebRecordList& list, const wxString& name)
{
    const ebRecordRule* rule = nullptr;
    return list.Meet(name, rule);
}

// The program's place of a list of the format's description.
ebRecordPlace PlaceOf(projectformat::Place place)
{
    switch (place) {
    case projectformat::Place::Body:
        return ebRecordPlace::Body;
    case projectformat::Place::ElementHead:
        return ebRecordPlace::ElementHead;
    case projectformat::Place::InstanceHead:
        return ebRecordPlace::InstanceHead;
    case projectformat::Place::Attributes:
        return ebRecordPlace::Attributes;
    case projectformat::Place::ContentFile:
        return ebRecordPlace::ContentFile;
    case projectformat::Place::DesignHead:
        return ebRecordPlace::DesignHead;
    case projectformat::Place::DesignObject:
        return ebRecordPlace::DesignObject;
    case projectformat::Place::DesignStyle:
        return ebRecordPlace::DesignStyle;
    case projectformat::Place::DesignBorder:
        return ebRecordPlace::DesignBorder;
    }
    return ebRecordPlace::Attributes;
}

} // namespace

// The grammar's table holds each record of the format's own description,
// under its name, at its place, repeating where the format lets it, and
// nothing else: a name misspelt or a record put in another list there would
// agree with the writers and readers built on it, and lose the record of
// every earlier file.
TEST(ProjectRecords, TheGrammarIsTheFormatsOwnDescription)
{
    std::set<wxString> described;
    for (const projectformat::Record& record : projectformat::Records()) {
        SCOPED_TRACE(record.name);
        const wxString name = wxString::FromUTF8(record.name);
        described.insert(name);
        const ebRecordRule* rule = ebFindRecordRule(name);
        ASSERT_NE(nullptr, rule) << "the grammar does not know the record";
        EXPECT_EQ(PlaceName(PlaceOf(record.place)), PlaceName(rule->place));
        EXPECT_EQ(record.repeats, rule->repeats);
        // The elements: a marker and its group, or the text of earlier files.
        if (record.value == projectformat::Value::Marker)
            EXPECT_EQ(ebRecord::ElementGroup, rule->record);
        else if (projectformat::IsFlatElement(record))
            EXPECT_EQ(ebRecord::ElementFlat, rule->record);
        else
            EXPECT_LT(rule->element, 0);
    }
    for (const ebRecordRule& rule : ebRecordRules())
        EXPECT_EQ(1u, described.count(rule.name)) << wxString(rule.name).utf8_string() << " is not in the format";
}

// Each name of the table is found as itself, once, and the writers' names
// are the table's.
TEST(ProjectRecords, EveryNameHasOneRuleAndTheWritersNamesAreItsOwn)
{
    std::set<wxString> names;
    for (const ebRecordRule& rule : ebRecordRules()) {
        SCOPED_TRACE(wxString(rule.name).utf8_string());
        EXPECT_TRUE(names.insert(rule.name).second) << "two rules of one name";
        EXPECT_EQ(&rule, ebFindRecordRule(rule.name));
        if (rule.element >= 0)
            EXPECT_EQ(rule.name, ebElementRecordName(rule.element, rule.record == ebRecord::ElementGroup));
        else
            EXPECT_EQ(rule.name, ebRecordName(rule.record));
    }
    // Every kind but the elements' (named by ebElementRecordName) has its
    // name, which finds its rule.
    for (size_t kind = 0; kind < ebRECORD_KINDS; ++kind) {
        const ebRecord record = static_cast<ebRecord>(kind);
        if (record == ebRecord::ElementGroup || record == ebRecord::ElementFlat)
            continue;
        SCOPED_TRACE(kind);
        const ebRecordRule* rule = ebFindRecordRule(ebRecordName(record));
        ASSERT_NE(nullptr, rule);
        EXPECT_EQ(record, rule->record);
    }
    EXPECT_EQ(nullptr, ebFindRecordRule(wxT("book-title-elemen")));
    EXPECT_EQ(nullptr, ebFindRecordRule(wxT("Value")));
}

// A record this version writes is read at its own place and nowhere else: at
// any other (another list, an instance's attributes) it shows the file out of
// step.
TEST(ProjectRecords, EachRecordIsReadAtItsOwnPlaceAndIsDamageAtEveryOther)
{
    for (const projectformat::Record& record : projectformat::Records()) {
        const wxString name = wxString::FromUTF8(record.name);
        for (ebRecordPlace place : kPlaces) {
            SCOPED_TRACE(std::string(record.name) + " in the " + PlaceName(place));
            ebRecordList list(place);
            const ebRecordRule* found = nullptr;
            const ebRecordVerdict verdict = list.Meet(name, found);
            if (place == PlaceOf(record.place)) {
                EXPECT_EQ(ebRecordVerdict::Read, verdict);
                ASSERT_NE(nullptr, found);
                EXPECT_EQ(name, found->name);
            } else {
                EXPECT_EQ(ebRecordVerdict::Damaged, verdict);
            }
        }
    }
}

// Each record once at its place; the design record's entries may come again
// (the last counts), and an element's marker and flat record are one element.
TEST(ProjectRecords, EachRecordOnceAtItsPlaceButTheDesignsEntries)
{
    for (const projectformat::Record& record : projectformat::Records()) {
        SCOPED_TRACE(record.name);
        const wxString name = wxString::FromUTF8(record.name);
        ebRecordList list(PlaceOf(record.place));
        EXPECT_EQ(ebRecordVerdict::Read, Meet(list, name));
        EXPECT_EQ(record.repeats ? ebRecordVerdict::Read : ebRecordVerdict::Damaged, Meet(list, name));
    }
    for (int element = 0; element < ebPROJECT_FILE_ELEMENTS; ++element) {
        for (bool groupFirst : {false, true}) {
            SCOPED_TRACE(ebElementRecordName(element, groupFirst).utf8_string());
            ebRecordList body(ebRecordPlace::Body);
            EXPECT_EQ(ebRecordVerdict::Read, Meet(body, ebElementRecordName(element, groupFirst)));
            EXPECT_EQ(ebRecordVerdict::Damaged, Meet(body, ebElementRecordName(element, !groupFirst)));
            // Another element is another record.
            const int other = (element + 1) % ebPROJECT_FILE_ELEMENTS;
            EXPECT_EQ(ebRecordVerdict::Read, Meet(body, ebElementRecordName(other, !groupFirst)));
        }
    }
}

// A name without the form of record names is an attribute's: read among the
// attributes (but the end record's, which an attribute cannot keep), it
// shows the file out of step anywhere else.  A name of record
// form that no record has is another version's record: passed over, and
// named once, except where an attribute a short count left could stand
// (after an instance's attributes, until the list meets a record of its
// own), for there the two cannot be told apart.
TEST(ProjectRecords, NamesNoRecordHasArePassedOverOnlyWhereNoAttributeCanStand)
{
    struct Row {
        const char* name;
        bool recordForm;
    };
    const Row rows[] = {
        {"Value", false},   {"opf:role", false}, {"xml:lang", false}, {"Dir", false},  {"", false},
        {"*END*", false},   {"1up", false},      {"a b", false},      {"x_y", false},  {"dir", true},
        {"file-as", true},  {"x-future", true},  {"design", true},    {"a1-", true},
    };
    const ebRecordRule& ownRecord = ebRecordRules().front();   // the title's marker, of the body
    for (ebRecordPlace place : kPlaces) {
        for (const Row& row : rows) {
            SCOPED_TRACE(std::string(row.name) + " in the " + PlaceName(place));
            const wxString name = wxString::FromUTF8(row.name);
            ebRecordTally tally;
            ebRecordList list(place, &tally);
            if (place == ebRecordPlace::Attributes) {
                // The end record's name, given to an attribute, would write
                // an end record.
                const ebRecordRule* rule = &ownRecord;
                EXPECT_EQ(name == wxT("*END*") ? ebRecordVerdict::Damaged : ebRecordVerdict::Read,
                          list.Meet(name, rule));
                EXPECT_EQ(nullptr, rule);
                continue;
            }
            const ebRecordVerdict expected = row.recordForm ? ebRecordVerdict::PassOver : ebRecordVerdict::Damaged;
            EXPECT_EQ(expected, Meet(list, name));
            EXPECT_EQ(expected, Meet(list, name));
            EXPECT_EQ(row.recordForm ? 1u : 0u, tally.PassedOver().size());

            list.AfterAttributes();
            EXPECT_EQ(ebRecordVerdict::Damaged, Meet(list, name)) << "just after attributes";
            // A record of the list's own ends the place where an attribute
            // could stand.
            EXPECT_EQ(ebRecordVerdict::Read, Meet(list, OwnRecordName(place)));
            EXPECT_EQ(expected, Meet(list, name)) << "after a record of the list's own";
            EXPECT_EQ(5u, tally.Judged()) << "every record met is counted";
        }
    }
}

// An instance's attributes are counted and have no rule: reading them as a
// list closed by an end record is refused before any record is handed on,
// whatever the records are.
TEST(ProjectRecords, AttributesAreNotReadAsAClosedList)
{
    static int asserted;
    asserted = 0;
    const wxAssertHandler_t before =
        wxSetAssertHandler([](const wxString&, int, const wxString&, const wxString&, const wxString&) { ++asserted; });
    for (const char* name : {"xml:lang", "opf:role", "Value"}) {
        SCOPED_TRACE(name);
        ebRecordList list(ebRecordPlace::Attributes);
        bool given = false;
        bool taken = false;
        const bool read = list.ReadRecords(
            [&given, name](wxVariant& record) {
                if (given)
                    return gvRecordRead::End;
                given = true;
                record = wxVariant(wxT("en"), wxString::FromUTF8(name));
                return gvRecordRead::Record;
            },
            [&taken](const ebRecordRule&, const wxVariant&) {
                taken = true;
                return ebValueRead::Taken;
            });
        EXPECT_FALSE(read);
        EXPECT_FALSE(taken);
    }
    wxSetAssertHandler(before);
    EXPECT_EQ(3, asserted);
}

// A count is a number from 0 to 2^31-1, whatever the record's type holds it
// as; anything else leaves no way to tell where the counted records end.
TEST(ProjectRecords, ACountIsANumberFromZeroTo2Pow31Less1)
{
    wxArrayString strings;
    strings.Add(wxT("1"));
    struct Row {
        const char* what;
        wxVariant value;
        bool isCount;
        long count;
    };
    const Row rows[] = {
        {"long 0", wxVariant(0L), true, 0},
        {"long 7", wxVariant(7L), true, 7},
        {"long 2^31-1", wxVariant(2147483647L), true, 2147483647L},
        {"long -1", wxVariant(-1L), false, 0},
        {"long 2^31", wxVariant(2147483648L), false, 0},
        {"double 3", wxVariant(3.0), true, 3},
        {"double 2^31-1", wxVariant(2147483647.0), true, 2147483647L},
        {"double -1", wxVariant(-1.0), false, 0},
        {"double 2^31", wxVariant(2147483648.0), false, 0},
        {"double NaN", wxVariant(std::numeric_limits<double>::quiet_NaN()), false, 0},
        {"text 12", wxVariant(wxT("12")), true, 12},
        {"text -3", wxVariant(wxT("-3")), false, 0},
        {"text 99999999999", wxVariant(wxT("99999999999")), false, 0},
        {"text twelve", wxVariant(wxT("twelve")), false, 0},
        {"text empty", wxVariant(wxString()), false, 0},
        {"bool true", wxVariant(true), true, 1},
        {"a string array", wxVariant(strings), false, 0},
        {"null", wxVariant(), false, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        long count = -5;
        EXPECT_EQ(row.isCount, ebRecordCount(row.value, count));
        EXPECT_EQ(row.isCount ? row.count : -5, count);
    }
}

// Every reader takes a number, a flag and a count by one rule, whatever
// type the record holds it as: a "double" gives its whole part, and says
// when it dropped a fraction; a text must be the number itself.
TEST(ProjectRecords, NumbersFlagsAndCountsAreTakenByOneRule)
{
    const ebValueRead T = ebValueRead::Taken, N = ebValueRead::NotTaken, C = ebValueRead::Cut,
                      D = ebValueRead::Damaged;
    struct Row {
        const char* what;
        wxVariant value;
        int number;
        ebValueRead asNumber;
        bool flag;
        ebValueRead asFlag;
        long count;
        ebValueRead asCount;
    };
    const Row rows[] = {
        {"long 12", wxVariant(12L), 12, T, true, T, 12, T},
        {"long 0", wxVariant(0L), 0, T, false, T, 0, T},
        {"long -3", wxVariant(-3L), -3, T, true, T, 0, D},
        {"double 12.0", wxVariant(12.0), 12, T, true, T, 12, T},
        {"double 12.7", wxVariant(12.7), 12, C, true, C, 12, C},
        {"double -12.7", wxVariant(-12.7), -12, C, true, C, 0, D},
        {"double 0.5", wxVariant(0.5), 0, C, false, C, 0, C},
        {"double 1e12", wxVariant(1e12), 0, N, false, N, 0, D},
        // The bounds hold for the value read, not for its whole part.
        {"double -0.5", wxVariant(-0.5), 0, C, false, C, 0, D},
        {"double -0.0", wxVariant(-0.0), 0, T, false, T, 0, T},
        {"double 2147483647.0", wxVariant(2147483647.0), 2147483647, T, true, T, 2147483647L, T},
        {"double 2147483647.5", wxVariant(2147483647.5), 0, N, false, N, 0, D},
        {"double 2147483648.0", wxVariant(2147483648.0), 0, N, false, N, 0, D},
        {"double -2147483648.0", wxVariant(-2147483648.0), -2147483647 - 1, T, true, T, 0, D},
        {"double -2147483648.5", wxVariant(-2147483648.5), 0, N, false, N, 0, D},
        {"double NaN", wxVariant(std::numeric_limits<double>::quiet_NaN()), 0, N, false, N, 0, D},
        {"double -infinity", wxVariant(-std::numeric_limits<double>::infinity()), 0, N, false, N, 0, D},
        {"text 12", wxVariant(wxT("12")), 12, T, false, N, 12, T},
        {"text 1", wxVariant(wxT("1")), 1, T, true, T, 1, T},
        {"text 12.7", wxVariant(wxT("12.7")), 0, N, false, N, 0, D},
        {"text yes", wxVariant(wxT("yes")), 0, N, true, T, 0, D},
        {"text NO", wxVariant(wxT("NO")), 0, N, false, T, 0, D},
        {"bool true", wxVariant(true), 1, T, true, T, 1, T},
        {"bool false", wxVariant(false), 0, T, false, T, 0, T},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        int number = 77;
        EXPECT_EQ(row.asNumber, ebTakeNumber(row.value, number));
        EXPECT_EQ(row.asNumber == N ? 77 : row.number, number);
        for (const bool before : {false, true}) {
            bool flag = before;
            EXPECT_EQ(row.asFlag, ebTakeFlag(row.value, flag));
            EXPECT_EQ(row.asFlag == N ? before : row.flag, flag);
        }
        long count = 77;
        EXPECT_EQ(row.asCount, ebTakeCount(row.value, count));
        if (row.asCount != D) {
            EXPECT_EQ(row.count, count);
        }
    }
}

// The lines for the Log name each record once, the first hundred of each
// kind, and count the others in one line: a file of a hundred thousand
// records of another version must not give a hundred thousand lines.
TEST(ProjectRecords, TheLinesOfATallyNameAHundredOfEachKindAndCountTheRest)
{
    ebRecordTally tally;
    ebRecordList body(ebRecordPlace::Body, &tally);
    for (int i = 0; i < 150; ++i) {
        Meet(body, wxString::Format(wxT("x-future-%d"), i));
        Meet(body, wxString::Format(wxT("x-future-%d"), i));   // named once
    }
    tally.NotTaken(wxT("object-x"));
    tally.NotTaken(wxT("object-x"));
    tally.Cut(wxT("epub-option-first-line-indent"), 12.5);
    tally.Cut(wxT("epub-option-first-line-indent"), 3.25);   // the first value met is named

    const wxArrayString lines = ebDescribeRecordTally(tally, ebRecordSource::ProjectFile, wxT("/p/book.ebkproj"));
    ASSERT_EQ(103u, lines.size());
    EXPECT_EQ("Passed over the record \"x-future-0\" in the project file /p/book.ebkproj: this version of the "
              "program does not know it, and saving the project will not keep it.",
              lines[0].utf8_string());
    EXPECT_EQ("Passed over the record \"x-future-99\" in the project file /p/book.ebkproj: this version of the "
              "program does not know it, and saving the project will not keep it.",
              lines[99].utf8_string());
    EXPECT_EQ("Passed over 50 more records in the project file /p/book.ebkproj that this version of the program "
              "does not know; saving the project will not keep them.",
              lines[100].utf8_string());
    EXPECT_EQ("Passed over the value of the record \"object-x\" in the project file /p/book.ebkproj: it is not a "
              "value that record can hold, and saving the project will not keep it.",
              lines[101].utf8_string());
    EXPECT_EQ("Took the value 12.5 of the record \"epub-option-first-line-indent\" in the project file "
              "/p/book.ebkproj as 12, which saving the project will keep: that record holds no fractions.",
              lines[102].utf8_string());

    // A template names itself, and a message box takes fewer lines.
    const wxArrayString few = ebDescribeRecordTally(tally, ebRecordSource::DesignTemplate, wxT("/t/a.dtempl"), 10);
    ASSERT_EQ(13u, few.size());
    EXPECT_EQ("Passed over the record \"x-future-9\" in the cover design template /t/a.dtempl: this version of the "
              "program does not know it, and the design made from the template will not keep it.",
              few[9].utf8_string());
    EXPECT_EQ("Passed over 140 more records in the cover design template /t/a.dtempl that this version of the "
              "program does not know; the design made from the template will not keep them.",
              few[10].utf8_string());
    EXPECT_EQ("Took the value 12.5 of the record \"epub-option-first-line-indent\" in the cover design template "
              "/t/a.dtempl as 12, which the design made from the template will keep: that record holds no "
              "fractions.",
              few[12].utf8_string());

    // Counts of thousands are grouped.
    ebRecordTally many;
    ebRecordList manyBody(ebRecordPlace::Body, &many);
    for (int i = 0; i < 1100; ++i)
        Meet(manyBody, wxString::Format(wxT("x-future-%d"), i));
    const wxArrayString grouped = ebDescribeRecordTally(many, ebRecordSource::ProjectFile, wxT("/p/book.ebkproj"));
    ASSERT_EQ(101u, grouped.size());
    EXPECT_EQ("Passed over 1,000 more records in the project file /p/book.ebkproj that this version of the program "
              "does not know; saving the project will not keep them.",
              grouped[100].utf8_string());
    EXPECT_TRUE(ebDescribeRecordTally(ebRecordTally(), ebRecordSource::ProjectFile, wxT("/p")).IsEmpty());
}
