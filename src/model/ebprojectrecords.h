// The grammar of the project file in one place: every record name this
// version writes, where in the file it belongs and how often that place may
// hold it, and the one judgement every reader of the file (the project's
// body, the cover design record) makes of each record it meets.
#pragma once

#include "foundation/wxvarianthandler.h"
#include "model/ebbasicinfo.h"

#include <wx/arrstr.h>
#include <wx/string.h>
#include <wx/variant.h>

#include <bitset>
#include <functional>
#include <string>
#include <unordered_set>
#include <vector>

// The places of the file.  Each list but the attributes is closed by an end
// record; an instance's attributes are counted.
enum class ebRecordPlace : unsigned char {
    Body,           // the top level: elements, options, paths, the content files' count
    ElementHead,    // an element group's head
    InstanceHead,   // an instance's head
    Attributes,     // an instance's attributes: data, named as the attributes are
    ContentFile,    // a content file's group
    DesignHead,     // the cover design record's own entries
    DesignObject,   // an object's entries
    DesignStyle,    // an object's style entries
    DesignBorder,   // a border's entries
};

// The records this version writes (and the flat element records older ones
// wrote), by what they hold.
enum class ebRecord : unsigned char {
    // The body.
    ApplicationVersion,
    ElementGroup,   // an element's marker, its group following ("book-title-element")
    ElementFlat,    // an element's text in one record ("book-title")
    GenerateTitlePage,
    GenerateGuide,
    GenerateToc,
    GenerateCoverPage,
    GenerateCss,
    ExpandCoverImage,
    AllowHtmlInText,
    TitleFromFirstLine,
    ImportEncoding,
    GenerateEpub,
    GenerateMobipocket,
    FirstLineIndent,
    ParagraphSpacing,
    ProjectFolder,
    WorkingFolder,
    DestinationFile,
    CssFile,
    CoverImageFile,
    AutoGenerateCover,
    ContentFileCount,
    // An element group's head.
    ElementName,
    ElementDisplayName,
    ElementInstanceCount,
    // An instance's head.
    InstanceAttributeCount,
    // A content file's group.
    ContentLocation,
    ContentGuideType,
    ContentTocTitle,
    ContentShowInToc,
    ContentLevel,
    // The cover design record's own entries.
    DesignName,
    DesignFileName,
    DesignDefaultFont,
    DesignDefaultTextColour,
    DesignDefaultBackgroundColour,
    DesignCount,
    DesignThumbnailImage,   // an image record follows
    // An object's entries.
    ObjectName,
    ObjectHorizPositionStyle,
    ObjectVertPositionStyle,
    ObjectHorizSizeStyle,
    ObjectVertSizeStyle,
    ObjectX,
    ObjectY,
    ObjectWidth,
    ObjectHeight,
    ObjectRelativeTo,
    ObjectLocked,
    ObjectEnabled,
    ObjectType,
    ObjectText,
    ObjectScale,
    // An object's style entries.
    BackgroundStyle,
    BackgroundImage,   // an image record follows
    BackgroundSizeX,
    BackgroundSizeY,
    BackgroundImageFileName,
    BackgroundColour,
    ForegroundColour,
    ObjectFont,
    BorderMode,
    // A border's entries.
    BorderColour,
    BorderSize,
    // Not a record: the number of kinds above.  New kinds go before it.
    Kinds
};
const size_t ebRECORD_KINDS = static_cast<size_t>(ebRecord::Kinds);

// The sixteen elements in the order the file holds them (the web site comes
// last, unlike in memory): the index of an element record.
const int ebPROJECT_FILE_ELEMENTS = 16;

// One element of the file: the name of its flat record ("book-title"; its
// marker adds "-element"), the member of the book's metadata it is read into
// and written from, and the attribute scheme it gets when read (null: none).
struct ebElementRecord {
    const wxChar* name;
    ebElement ebBasicInfo::*member;
    void (*scheme)(ebElement& element, bool refresh);
};
// The element at that index in file order.
const ebElementRecord& ebElementRecordAt(int element);

struct ebRecordRule {
    const wxChar* name;
    ebRecord record;
    ebRecordPlace place;
    // The element's index in file order, for the element records; else -1.
    int element;
    // Whether the place may hold the record again: only the design record's
    // entries, where the last occurrence counts (the writer itself gives
    // "background-style" twice).
    bool repeats;
    // Records of one slot count as one occurrence: an element's marker and
    // its flat record share one, so the body holds an element once.
    unsigned slot;
};

// The most rules the grammar may hold: each list keeps one bit per rule.
const size_t ebRECORD_RULES_MOST = 128;

// The rule of a record name this version writes or reads, or null: one
// lookup, whatever the number of rules.
const ebRecordRule* ebFindRecordRule(const wxString& name);
// Every rule, the elements' first.
const std::vector<ebRecordRule>& ebRecordRules();
// The name of a record of this version.  The element records: use
// ebElementRecordName.
const wxString& ebRecordName(ebRecord record);
// The flat name ("book-title") or the marker's ("book-title-element") of the
// element at that index in file order.
const wxString& ebElementRecordName(int element, bool group);

// The one rule by which every reader of the file (the body, the content
// files, the cover design record and template) takes a number or a flag.
//
// A record's whole number, from -2^31 to 2^31-1, of whatever type the record
// holds it as ("long", as written, or a "double" (its whole part), a "bool" or
// a text that is a number).  False for anything else, a "double" beyond the
// bounds too though its whole part is not (2147483647.5).  cut, when given,
// says whether a fraction was dropped (a "double" of 12.7 gives 12).
bool ebRecordNumber(const wxVariant& value, long& number, bool* cut = nullptr);
// A record's count (of instances, attributes, content files, objects): a
// number from 0 to 2^31-1, by the same rule.  False for anything else (-0.5
// too): where the counted records end cannot then be told.
bool ebRecordCount(const wxVariant& value, long& count, bool* cut = nullptr);
// A record's flag: a "bool", a number (not 0 for true) or the texts "true",
// "yes", "1", "false", "no", "0" in any case.  False for anything else.
bool ebRecordFlag(const wxVariant& value, bool& flag, bool* cut = nullptr);

// What a reader made of the value of a record it reads.
enum class ebValueRead {
    Taken,
    // A value the record cannot hold (a text where a number goes, a colour
    // that is none): the field keeps what it held, and the Log names the
    // record (ebRecordTally::NotTaken).
    NotTaken,
    // A whole number or a flag written as a "double" with a fraction: its
    // whole part is taken, and the Log names the record (ebRecordTally::Cut).
    Cut,
    // The file is out of step there (a count that is none, a picture that
    // cannot be read): it is refused.
    Damaged
};
inline ebValueRead ebTakenIf(bool taken)
{
    return taken ? ebValueRead::Taken : ebValueRead::NotTaken;
}
// A field's number or flag from a record, by ebRecordNumber and ebRecordFlag:
// Taken, Cut, or NotTaken with the field left as it was.
ebValueRead ebTakeNumber(const wxVariant& value, int& field);
ebValueRead ebTakeFlag(const wxVariant& value, bool& field);
// A count, by ebRecordCount: Taken or Cut, and Damaged for a value that is
// no count.
ebValueRead ebTakeCount(const wxVariant& value, long& count);

// What the file's grammar says of one record met in a list.
enum class ebRecordVerdict {
    Read,       // a record of this place: read it
    PassOver,   // a record of another version: pass it over, and say so
    Damaged     // the file is out of step or damaged: refuse it whole
};

// What a reader made of the records it met: how many the grammar judged
// (every record of the lists, an end record is none), and the names of those
// it passed over, of those whose value it could not take and of those whose
// value it took without a fraction, for the Log.
class ebRecordTally {
public:
    // A record whose value lost its fraction: the first such value met.
    struct CutValue {
        wxString name;
        double read;
        long taken;
    };

    size_t Judged() const { return m_judged; }
    const wxArrayString& PassedOver() const { return m_passedOver.names; }
    // The records read whose value was not taken, each once.
    const wxArrayString& ValuesNotTaken() const { return m_notTaken.names; }
    // The records read whose value was taken without its fraction, each once.
    const std::vector<CutValue>& ValuesCut() const { return m_cut; }
    // Notes the record of that name, whose value was not taken (ebValueRead).
    void NotTaken(const wxString& name) { m_notTaken.Add(name); }
    // Notes the record of that name, whose value read was taken as its whole
    // part.
    void Cut(const wxString& name, double read);
    void Clear();

private:
    friend class ebRecordList;

    // Names, each once, in the order first met.
    struct Names {
        std::unordered_set<std::wstring> seen;
        wxArrayString names;
        bool Add(const wxString& name);
    };

    size_t m_judged = 0;
    Names m_passedOver;
    Names m_notTaken;
    Names m_cutNames;
    std::vector<CutValue> m_cut;
};

// The file a tally's records were read from, which its lines name.
enum class ebRecordSource {
    ProjectFile,
    DesignTemplate,
};
// The Log's lines for what the reader of the file at the path passed over
// (records of another version), did not take (values a record cannot hold)
// and took without a fraction, in that order, each record once.  Of each
// kind at most "most" lines name a record; one more then gives the number of
// the others, so that a file of a hundred thousand such records does not
// give a hundred thousand lines.
wxArrayString ebDescribeRecordTally(const ebRecordTally& tally, ebRecordSource source, const wxString& path,
                                    size_t most = 100);
// The same for a message box, of a cover design template read: the template
// named once in the first line, then a short note for each record (its name
// and what became of it), at most "most" of each kind and one more counting
// the rest, so that the box fits the screen whatever the file holds.  Empty
// when there is nothing to say.
wxString ebDescribeTemplateNotes(const ebRecordTally& tally, const wxString& path, size_t most = 3);

// The records one list of the file has met, each judged against the
// grammar as it is met:
// - a record this version writes is read only at its own place, and only
//   once there unless its rule repeats; met anywhere else (another list, an
//   instance's attributes) or again, the file is damaged;
// - a name not of the form of record names (gvIsRecordNameForm) is an
//   attribute's, and outside the attributes shows the file damaged; the end
//   record's name is no attribute's either;
// - any other record is of another version, passed over, except where an
//   attribute left by a count that falls short could stand (after an
//   instance's attributes, until the list meets a record of its own), for
//   there the two cannot be told apart.
class ebRecordList {
public:
    // Each record met is counted in the tally, when one is given.
    explicit ebRecordList(ebRecordPlace place, ebRecordTally* tally = nullptr) : m_place(place), m_tally(tally) {}

    // The verdict on the next record of the list; rule is the record's own
    // (null for an attribute and a record of another version).
    ebRecordVerdict Meet(const wxString& name, const ebRecordRule*& rule);
    // Instance attributes have just been read into this list's place: until
    // a record of its own comes, another version's record cannot be told
    // from one of them.
    void AfterAttributes() { m_afterAttributes = true; }

    // Reads the list's records up to its end record, each judged as Meet
    // says: next reads one record from the file, a record of another version
    // is passed over, and one of this place is handed to take, which says
    // what it made of the value (a value not taken, or taken without its
    // fraction, is noted in the tally).  False when the list is cut short
    // (next fails), out of step, or take finds the file damaged.  Only a
    // list closed by an end record is read so: an instance's attributes are
    // counted and have no rule to hand to take, so their reader meets them
    // one by one, and asking this of them is a fault of the caller.
    bool ReadRecords(const std::function<gvRecordRead(wxVariant&)>& next,
                     const std::function<ebValueRead(const ebRecordRule&, const wxVariant&)>& take);

private:
    ebRecordPlace m_place;
    ebRecordTally* m_tally;
    bool m_afterAttributes = false;
    std::bitset<ebRECORD_RULES_MOST> m_met;
};
