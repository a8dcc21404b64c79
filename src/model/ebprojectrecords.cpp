// The project file's grammar: the table of its records and the judgement of
// each record met.
#include "model/ebprojectrecords.h"

#include "foundation/pntextutilities.h"
#include "model/ebattributeschemes.h"

#include <wx/debug.h>
#include <wx/intl.h>

#include <cmath>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace {

// Defines which named records may stand where, and judges records as they are read. Constant
// tables feed a Grammar, built at first use, that finds the rule for a name.
// ebRecordList::ReadRecords fetches a record from its caller, has Meet judge its name and place,
// then hands it to the caller's take function; the ebTake functions turn a value into a field and
// an answer that loop understands. Names passed over, values refused and fractions dropped gather
// in an ebRecordTally, which the describing functions at the end turn into messages.
struct Entry {
    // Points to a literal, which lives as long as the program, so the rules and the lookup can use
    // it without a copy.
    const wxChar* name;
    ebRecord record;
    // The one kind of list the record may stand in; Meet calls it damaged in any other.
    ebRecordPlace place;
};

// Every record but the elements', by place, in the order the writers give them.
constexpr Entry kEntries[] = {
    {wxT("application-version"), ebRecord::ApplicationVersion, ebRecordPlace::Body},
    {wxT("epub-option-generate-title-page"), ebRecord::GenerateTitlePage, ebRecordPlace::Body},
    {wxT("epub-option-generate-guide"), ebRecord::GenerateGuide, ebRecordPlace::Body},
    {wxT("epub-option-generate-toc"), ebRecord::GenerateToc, ebRecordPlace::Body},
    {wxT("epub-option-generate-cover-page"), ebRecord::GenerateCoverPage, ebRecordPlace::Body},
    {wxT("epub-option-generate-css"), ebRecord::GenerateCss, ebRecordPlace::Body},
    {wxT("epub-option-expand-cover-image"), ebRecord::ExpandCoverImage, ebRecordPlace::Body},
    {wxT("epub-option-allow-html-in-text"), ebRecord::AllowHtmlInText, ebRecordPlace::Body},
    {wxT("epub-option-take-title-from-first-line"), ebRecord::TitleFromFirstLine, ebRecordPlace::Body},
    {wxT("epub-option-import-encoding"), ebRecord::ImportEncoding, ebRecordPlace::Body},
    {wxT("epub-option-generate-epub"), ebRecord::GenerateEpub, ebRecordPlace::Body},
    {wxT("epub-option-generate-mobipocket"), ebRecord::GenerateMobipocket, ebRecordPlace::Body},
    {wxT("epub-option-first-line-indent"), ebRecord::FirstLineIndent, ebRecordPlace::Body},
    {wxT("epub-option-paragraph-spacing"), ebRecord::ParagraphSpacing, ebRecordPlace::Body},
    {wxT("project-folder"), ebRecord::ProjectFolder, ebRecordPlace::Body},
    {wxT("working-folder"), ebRecord::WorkingFolder, ebRecordPlace::Body},
    {wxT("destination-file"), ebRecord::DestinationFile, ebRecordPlace::Body},
    {wxT("css-file"), ebRecord::CssFile, ebRecordPlace::Body},
    {wxT("cover-image-file"), ebRecord::CoverImageFile, ebRecordPlace::Body},
    {wxT("doc-autogenerate-cover"), ebRecord::AutoGenerateCover, ebRecordPlace::Body},
    {wxT("html-content-file-count"), ebRecord::ContentFileCount, ebRecordPlace::Body},

    {wxT("element-name"), ebRecord::ElementName, ebRecordPlace::ElementHead},
    {wxT("element-display-name"), ebRecord::ElementDisplayName, ebRecordPlace::ElementHead},
    {wxT("element-instance-count"), ebRecord::ElementInstanceCount, ebRecordPlace::ElementHead},

    {wxT("instance-attribute-count"), ebRecord::InstanceAttributeCount, ebRecordPlace::InstanceHead},

    {wxT("html-content-file-location"), ebRecord::ContentLocation, ebRecordPlace::ContentFile},
    {wxT("html-content-file-guide-type"), ebRecord::ContentGuideType, ebRecordPlace::ContentFile},
    {wxT("html-content-file-toc-title"), ebRecord::ContentTocTitle, ebRecordPlace::ContentFile},
    {wxT("html-content-file-show-in-toc"), ebRecord::ContentShowInToc, ebRecordPlace::ContentFile},
    {wxT("html-content-file-level"), ebRecord::ContentLevel, ebRecordPlace::ContentFile},

    {wxT("design-name"), ebRecord::DesignName, ebRecordPlace::DesignHead},
    {wxT("design-filename"), ebRecord::DesignFileName, ebRecordPlace::DesignHead},
    {wxT("design-default-font"), ebRecord::DesignDefaultFont, ebRecordPlace::DesignHead},
    {wxT("design-default-text-colour"), ebRecord::DesignDefaultTextColour, ebRecordPlace::DesignHead},
    {wxT("design-default-background-colour"), ebRecord::DesignDefaultBackgroundColour, ebRecordPlace::DesignHead},
    {wxT("design-count"), ebRecord::DesignCount, ebRecordPlace::DesignHead},
    {wxT("design-thumbnail-image"), ebRecord::DesignThumbnailImage, ebRecordPlace::DesignHead},

    {wxT("object-name"), ebRecord::ObjectName, ebRecordPlace::DesignObject},
    {wxT("object-horiz-position-style"), ebRecord::ObjectHorizPositionStyle, ebRecordPlace::DesignObject},
    {wxT("object-vert-position-style"), ebRecord::ObjectVertPositionStyle, ebRecordPlace::DesignObject},
    {wxT("object-horiz-size-style"), ebRecord::ObjectHorizSizeStyle, ebRecordPlace::DesignObject},
    {wxT("object-vert-size-style"), ebRecord::ObjectVertSizeStyle, ebRecordPlace::DesignObject},
    {wxT("object-x"), ebRecord::ObjectX, ebRecordPlace::DesignObject},
    {wxT("object-y"), ebRecord::ObjectY, ebRecordPlace::DesignObject},
    {wxT("object-width"), ebRecord::ObjectWidth, ebRecordPlace::DesignObject},
    {wxT("object-height"), ebRecord::ObjectHeight, ebRecordPlace::DesignObject},
    {wxT("object-relative-to"), ebRecord::ObjectRelativeTo, ebRecordPlace::DesignObject},
    {wxT("object-locked"), ebRecord::ObjectLocked, ebRecordPlace::DesignObject},
    {wxT("object-enabled"), ebRecord::ObjectEnabled, ebRecordPlace::DesignObject},
    {wxT("object-type"), ebRecord::ObjectType, ebRecordPlace::DesignObject},
    {wxT("object-text"), ebRecord::ObjectText, ebRecordPlace::DesignObject},
    {wxT("object-scale"), ebRecord::ObjectScale, ebRecordPlace::DesignObject},

    {wxT("background-style"), ebRecord::BackgroundStyle, ebRecordPlace::DesignStyle},
    {wxT("background-image"), ebRecord::BackgroundImage, ebRecordPlace::DesignStyle},
    {wxT("background-size-x"), ebRecord::BackgroundSizeX, ebRecordPlace::DesignStyle},
    {wxT("background-size-y"), ebRecord::BackgroundSizeY, ebRecordPlace::DesignStyle},
    {wxT("background-image-filename"), ebRecord::BackgroundImageFileName, ebRecordPlace::DesignStyle},
    {wxT("background-colour"), ebRecord::BackgroundColour, ebRecordPlace::DesignStyle},
    {wxT("foreground-colour"), ebRecord::ForegroundColour, ebRecordPlace::DesignStyle},
    {wxT("object-font"), ebRecord::ObjectFont, ebRecordPlace::DesignStyle},
    {wxT("border-mode"), ebRecord::BorderMode, ebRecordPlace::DesignStyle},

    {wxT("border-colour"), ebRecord::BorderColour, ebRecordPlace::DesignBorder},
    {wxT("border-size"), ebRecord::BorderSize, ebRecordPlace::DesignBorder},
};

// The elements in the order the file holds them (the publisher's web site
// comes last here, unlike in memory); the markers add the suffix to the name.
const ebElementRecord kElements[ebPROJECT_FILE_ELEMENTS] = {
    {wxT("book-title"), &ebBasicInfo::m_title, nullptr},
    {wxT("book-id"), &ebBasicInfo::m_identifier, &ebAttributeSchemes::AddIdentifierAttributes},
    {wxT("book-language"), &ebBasicInfo::m_language, &ebAttributeSchemes::AddLanguageAttributes},
    {wxT("book-author"), &ebBasicInfo::m_author, &ebAttributeSchemes::AddCreatorAttributes},
    {wxT("book-contributors"), &ebBasicInfo::m_contributors, &ebAttributeSchemes::AddContributorAttributes},
    {wxT("book-publisher"), &ebBasicInfo::m_publisher, nullptr},
    {wxT("book-subject"), &ebBasicInfo::m_subject, nullptr},
    {wxT("book-description"), &ebBasicInfo::m_description, nullptr},
    {wxT("book-date"), &ebBasicInfo::m_date, &ebAttributeSchemes::AddDateAttributes},
    {wxT("book-rights"), &ebBasicInfo::m_rights, nullptr},
    {wxT("book-coverage"), &ebBasicInfo::m_coverage, nullptr},
    {wxT("book-type"), &ebBasicInfo::m_type, nullptr},
    {wxT("book-format"), &ebBasicInfo::m_format, nullptr},
    {wxT("book-source"), &ebBasicInfo::m_source, nullptr},
    {wxT("book-relation"), &ebBasicInfo::m_relation, nullptr},
    {wxT("book-url"), &ebBasicInfo::m_url, nullptr},
};
// With this suffix "book-title" becomes "book-title-element", the name of the group form; the bare
// name is the flat form.
const wxChar kElementSuffix[] = wxT("-element");
// Each rule's slot is its index in the rule list, or that of its pair's first rule, so it stays
// below the number of rules counted here. A table that outgrows the limit stops the build instead
// of reaching past the bits of m_met.
static_assert(2 * ebPROJECT_FILE_ELEMENTS + sizeof(kEntries) / sizeof(kEntries[0]) <= ebRECORD_RULES_MOST,
              "a list's bits must hold every rule");

// Usable at compile time, as the check below needs. The loop stops at the first difference or at
// the end of a, and the last comparison decides: "css" against "css-file" stops at the terminator
// and "-", which differ.
constexpr bool SameName(const wxChar* a, const wxChar* b)
{
    for (; *a && *a == *b; ++a, ++b) {
    }
    return *a == *b;
}

// Whether the table gives every kind of record its one entry, but the
// elements' two kinds, which the elements' table names, and no name twice:
// a kind without an entry would have no name, and the grammar's tables are
// sized by the kinds.
constexpr bool EveryKindOnce()
{
    for (size_t kind = 0; kind < ebRECORD_KINDS; ++kind) {
        const ebRecord record = static_cast<ebRecord>(kind);
        // The two element kinds must have no entry here: their names come from kElements, many
        // names to one kind, so a single name in m_names could not serve them.
        const size_t expected = record == ebRecord::ElementGroup || record == ebRecord::ElementFlat ? 0 : 1;
        size_t entries = 0;
        for (const Entry& entry : kEntries)
            entries += entry.record == record ? 1 : 0;
        if (entries != expected)
            return false;
    }
    for (const Entry& entry : kEntries) {
        // The loop above looks only at kinds within range. An entry beyond it would pass there,
        // yet index past the end of m_names in the Grammar constructor.
        if (static_cast<size_t>(entry.record) >= ebRECORD_KINDS)
            return false;
        size_t named = 0;
        // The entry is compared with itself too, so a name of its own gives exactly 1.
        for (const Entry& other : kEntries)
            named += SameName(entry.name, other.name) ? 1 : 0;
        if (named != 1)
            return false;
    }
    return true;
}
static_assert(EveryKindOnce(), "every kind of record but the elements' needs exactly one entry, of a name of its own");

// Decides which rules get the repeats mark: a record of the design places may be met again in the
// same list, while a second one elsewhere is damage.
bool IsDesignPlace(ebRecordPlace place)
{
    return place == ebRecordPlace::DesignHead || place == ebRecordPlace::DesignObject
           || place == ebRecordPlace::DesignStyle || place == ebRecordPlace::DesignBorder;
}

// The whole grammar, built once: the rules, the names they are found by and
// the names of the records for the writers.
class Grammar {
public:
    // Works in three steps that must keep their order: the texts, the rules that point to those
    // texts, then the map that points to the rules.
    Grammar()
    {
        // The texts the rules and the lookup point into, built before them
        // so that no later addition moves them.
        for (int i = 0; i < ebPROJECT_FILE_ELEMENTS; ++i) {
            m_elementNames[i][0] = kElements[i].name;
            m_elementNames[i][1] = wxString(kElements[i].name) + kElementSuffix;
        }
        // The element kinds get no name here, so Name() gives an empty string for them; the
        // writers need ElementName() instead.
        for (const Entry& entry : kEntries)
            m_names[static_cast<size_t>(entry.record)] = entry.name;

        m_rules.reserve(2 * ebPROJECT_FILE_ELEMENTS + sizeof(kEntries) / sizeof(kEntries[0]));
        for (int i = 0; i < ebPROJECT_FILE_ELEMENTS; ++i) {
            // Taken before the pair is added and given to both, so the two forms of an element
            // share one bit. The first pair has slot 0 and the second slot 2. A list that holds
            // "book-title-element" and then "book-title" therefore counts as naming the element
            // twice.
            const unsigned slot = static_cast<unsigned>(m_rules.size());
            m_rules.push_back({m_elementNames[i][1].wx_str(), ebRecord::ElementGroup, ebRecordPlace::Body, i, false,
                               slot});
            m_rules.push_back({m_elementNames[i][0].wx_str(), ebRecord::ElementFlat, ebRecordPlace::Body, i, false,
                               slot});
        }
        for (const Entry& entry : kEntries) {
            const unsigned slot = static_cast<unsigned>(m_rules.size());
            // The -1 says that the rule belongs to no element; the element rules carry their index
            // in kElements there.
            m_rules.push_back({entry.name, entry.record, entry.place, -1, IsDesignPlace(entry.place), slot});
        }
        // Filled only when the rule list is complete, because growth of the vector would move the
        // rules and leave these pointers dangling. For the same reason a Grammar must not be
        // copied: the copy's map would still point into the first object.
        for (const ebRecordRule& rule : m_rules)
            m_byName.emplace(std::wstring_view(rule.name), &rule);
    }

    const ebRecordRule* Find(const wxString& name) const
    {
        // The view spares a copy of the name for each lookup. The match is exact, case included,
        // so "Book-Title" finds nothing.
        const auto found = m_byName.find(std::wstring_view(name.wx_str(), name.length()));
        return found == m_byName.end() ? nullptr : found->second;
    }
    const std::vector<ebRecordRule>& Rules() const { return m_rules; }
    const wxString& Name(ebRecord record) const { return m_names[static_cast<size_t>(record)]; }
    // The element must be from 0 to ebPROJECT_FILE_ELEMENTS - 1, as it is used directly as an
    // index.
    const wxString& ElementName(int element, bool group) const { return m_elementNames[element][group ? 1 : 0]; }

private:
    // For each element, the flat name at 0 and the group name at 1. The rules hold pointers into
    // these strings, so they must not change once the rules are built.
    wxString m_elementNames[ebPROJECT_FILE_ELEMENTS][2];
    wxString m_names[ebRECORD_KINDS];
    std::vector<ebRecordRule> m_rules;
    // The keys are views of the rules' own names, not copies, and the values point into m_rules.
    std::unordered_map<std::wstring_view, const ebRecordRule*> m_byName;
};

const Grammar& TheGrammar()
{
    // Built on the first call, once even if several threads arrive together, and kept until the
    // program ends. The rule pointers and name references handed out below therefore stay valid
    // for callers to keep while it runs.
    static const Grammar grammar;
    return grammar;
}

} // namespace

// Null means that the name is no known record, which Meet treats as a case of its own and not as
// an error.
const ebRecordRule* ebFindRecordRule(const wxString& name)
{
    return TheGrammar().Find(name);
}

const std::vector<ebRecordRule>& ebRecordRules()
{
    return TheGrammar().Rules();
}

const wxString& ebRecordName(ebRecord record)
{
    return TheGrammar().Name(record);
}

const wxString& ebElementRecordName(int element, bool group)
{
    return TheGrammar().ElementName(element, group);
}

// Gives the row that ties a file name to its ebBasicInfo member. The index is the one a rule of an
// element carries, and must be within the table.
const ebElementRecord& ebElementRecordAt(int element)
{
    return kElements[element];
}

namespace {

// A whole number from lowest to 2^31-1.  The bounds are judged on the value
// as read, before a fraction is dropped: -0.5 is below a count's 0 and
// 2147483647.5 above the largest number, though each one's whole part is not.
bool WholeNumberFrom(long lowest, const wxVariant& value, long& number, bool* cut)
{
    constexpr long kHighest = 2147483647L;
    long result = 0;
    bool fraction = false;
    // The type is asked first because only a double can carry a fraction, and only text needs a
    // stricter test than the variant's own conversion.
    const wxString type = value.GetType();
    if (type == wxT("double")) {
        const double read = value.GetDouble();
        // Written so that NaN fails it too.
        if (!(read >= static_cast<double>(lowest) && read <= static_cast<double>(kHighest)))
            return false;
        // The cast drops the fraction towards zero, and comparing back shows whether there was
        // one: 3.7 gives 3 and a cut, -2.5 gives -2 and a cut, 4.0 gives 4 and none. The range
        // test above must come first, since casting a double that does not fit is undefined.
        result = static_cast<long>(read);
        fraction = static_cast<double>(result) != read;
    } else if (type == wxT("string")) {
        // The variant's own conversion takes any text, as 0 when it is no
        // number.
        if (!value.GetString().ToLong(&result))
            return false;
    } else if (!value.Convert(&result)) {
        return false;
    }
    // Still needed for text and the other types, which have not met the bounds yet: "-1" converts
    // well but is no count, and where long has 64 bits a larger number gets this far.
    if (result < lowest || result > kHighest)
        return false;
    // Written only after all the tests, so a refused value leaves the caller's number and cut flag
    // as they were.
    number = result;
    if (cut)
        *cut = fraction;
    return true;
}

} // namespace

// The lower bound is that of a 32-bit int, so what is accepted here fits the int field of
// ebTakeNumber.
bool ebRecordNumber(const wxVariant& value, long& number, bool* cut)
{
    return WholeNumberFrom(-2147483648L, value, number, cut);
}

bool ebRecordCount(const wxVariant& value, long& count, bool* cut)
{
    return WholeNumberFrom(0, value, count, cut);
}

bool ebRecordFlag(const wxVariant& value, bool& flag, bool* cut)
{
    if (value.GetType() == wxT("string")) {
        const wxString text = value.GetString().Lower();
        if (text == wxT("true") || text == wxT("yes") || text == wxT("1"))
            flag = true;
        else if (text == wxT("false") || text == wxT("no") || text == wxT("0"))
            flag = false;
        else
            return false;
        // Text never loses a fraction, but the caller's variable must still be set on success.
        if (cut)
            *cut = false;
        return true;
    }
    long number = 0;
    if (!ebRecordNumber(value, number, cut))
        return false;
    flag = number != 0;
    return true;
}

// A value that is no fitting number leaves the field as it was, so a default set beforehand
// survives. 12.7 stores 12 and answers Cut.
ebValueRead ebTakeNumber(const wxVariant& value, int& field)
{
    long number = 0;
    bool cut = false;
    if (!ebRecordNumber(value, number, &cut))
        return ebValueRead::NotTaken;
    field = static_cast<int>(number);
    return cut ? ebValueRead::Cut : ebValueRead::Taken;
}

ebValueRead ebTakeFlag(const wxVariant& value, bool& field)
{
    bool cut = false;
    // The field can be passed straight on, because ebRecordFlag writes it only when it succeeds.
    if (!ebRecordFlag(value, field, &cut))
        return ebValueRead::NotTaken;
    return cut ? ebValueRead::Cut : ebValueRead::Taken;
}

ebValueRead ebTakeCount(const wxVariant& value, long& count)
{
    bool cut = false;
    // Unlike the two functions above, a bad count answers Damaged, not NotTaken, so ReadRecords
    // gives up the list instead of going on with the next record. A count of -1 ends it this way,
    // while 4.5 is taken as 4 and noted as cut.
    if (!ebRecordCount(value, count, &cut))
        return ebValueRead::Damaged;
    return cut ? ebValueRead::Cut : ebValueRead::Taken;
}

// Judges a record by its name alone, before its value is looked at. The rule is set in each case,
// to null for an unknown name, so the caller must look at the verdict before using it. It also
// remembers what was met, so it must be called once for each record, in file order.
ebRecordVerdict ebRecordList::Meet(const wxString& name, const ebRecordRule*& rule)
{
    rule = ebFindRecordRule(name);
    // Counts each name judged, damaged ones included. The tally is optional, here and below.
    if (m_tally)
        ++m_tally->m_judged;
    // Attributes may bear names the grammar does not know, so here an unknown name is the good
    // case and a known one the bad. Read then comes with a null rule.
    if (m_place == ebRecordPlace::Attributes) {
        // An attribute of the end record's name would be written as an end
        // record whenever its text is the end record's.
        return rule || name == gvEND_RECORD ? ebRecordVerdict::Damaged : ebRecordVerdict::Read;
    }
    if (rule) {
        // Two ways for a known record to be wrong: standing in another kind of list, such as
        // "object-x" in the body, or coming a second time where its rule does not repeat.
        if (rule->place != m_place || (m_met.test(rule->slot) && !rule->repeats))
            return ebRecordVerdict::Damaged;
        m_met.set(rule->slot);
        // A known record shows that the reading is in step again, so unknown names after it may be
        // passed over.
        m_afterAttributes = false;
        return ebRecordVerdict::Read;
    }
    // An unknown name is passed over only if it has the form of a record name. While
    // m_afterAttributes is set even that is not enough, because the record may be an attribute
    // beyond the number that was read.
    if (!gvIsRecordNameForm(name) || m_afterAttributes)
        return ebRecordVerdict::Damaged;
    if (m_tally)
        m_tally->m_passedOver.Add(name);
    return ebRecordVerdict::PassOver;
}

// Returns true only when next reports the end of the list. On false, whatever take stored from
// earlier records stays stored, so the caller must be ready to drop a half-read object.
bool ebRecordList::ReadRecords(const std::function<gvRecordRead(wxVariant&)>& next,
                               const std::function<ebValueRead(const ebRecordRule&, const wxVariant&)>& take)
{
    // Attributes are read by count and carry no rule: refused before a
    // record is met, so take is never handed a rule that is not there.
    wxCHECK_MSG(m_place != ebRecordPlace::Attributes, false, wxT("an instance's attributes are read by count"));
    wxVariant record;
    for (;;) {
        switch (next(record)) {
        case gvRecordRead::Record:
            break;
        case gvRecordRead::End:
            return true;
        case gvRecordRead::Failed:
            return false;
        }
        const ebRecordRule* rule = nullptr;
        switch (Meet(record.GetName(), rule)) {
        case ebRecordVerdict::Read:
            break;
        case ebRecordVerdict::PassOver:
            // Goes on to the next record without calling take, so an unknown record does not
            // disturb its neighbours.
            continue;
        case ebRecordVerdict::Damaged:
            return false;
        }
        // The rule is not null here: outside attributes, which were refused above, Meet answers
        // Read only for a name it found.
        switch (take(*rule, record)) {
        case ebValueRead::Taken:
            break;
        // A refused value costs only itself: it is noted and the list is read on, unlike Damaged
        // below, which ends it.
        case ebValueRead::NotTaken:
            if (m_tally)
                m_tally->NotTaken(record.GetName());
            break;
        case ebValueRead::Cut:
            // GetDouble is asked only of a double; should take report a cut for another type, 0.0
            // is noted.
            if (m_tally)
                m_tally->Cut(record.GetName(), record.GetType() == wxT("double") ? record.GetDouble() : 0.0);
            break;
        case ebValueRead::Damaged:
            return false;
        }
    }
}

// The set answers quickly whether the name was there before, and the list keeps the order of first
// meeting for the messages. Returns false for a repeat, which Cut uses to leave it out.
bool ebRecordTally::Names::Add(const wxString& name)
{
    if (!seen.insert(name.ToStdWstring()).second)
        return false;
    names.Add(name);
    return true;
}

void ebRecordTally::Cut(const wxString& name, double read)
{
    // Only the first cut value of each name is kept: after 2.5, a later 3.5 of the same record
    // adds nothing. Truncation goes towards zero, as the cast in WholeNumberFrom does, so the
    // message shows the number that was stored.
    if (m_cutNames.Add(name))
        m_cut.push_back({name, read, static_cast<long>(std::trunc(read))});
}

void ebRecordTally::Clear()
{
    m_judged = 0;
    m_passedOver = Names();
    m_notTaken = Names();
    // Must be emptied together with m_cut, or a record cut before the call would be missing from
    // the next list.
    m_cutNames = Names();
    m_cut.clear();
}

namespace {

// The lines of one kind: a line for each of the first "most" items, then one
// that counts the rest.
template <typename Items, typename Line, typename Rest>
void AddLines(wxArrayString& lines, const Items& items, size_t most, const Line& line, const Rest& rest)
{
    // With 12 items and a most of 10 this gives ten lines and one that counts 2 more; with exactly
    // 10 there is no extra line. A most of 0 leaves only the counting line.
    const size_t count = items.size();
    for (size_t i = 0; i < count && i < most; ++i)
        lines.Add(line(items[i]));
    if (count > most)
        lines.Add(rest(pnGroupedCount(count - most)));
}

} // namespace

// Gives whole messages that each name the file, in a fixed order: names passed over, values not
// taken, values cut. An empty tally gives an empty list.
wxArrayString ebDescribeRecordTally(const ebRecordTally& tally, ebRecordSource source, const wxString& path,
                                    size_t most)
{
    const bool project = source == ebRecordSource::ProjectFile;
    // Shortened once here, since each line quotes it.
    const wxString file = pnPathExcerpt(path);
    wxArrayString lines;

    // Both sentences go through the same Format call below, so they must keep the same
    // placeholders in the same order, in translations too. This holds for each pair in this
    // function.
    const wxString passedOver =
        project ? _("Passed over the record \"%s\" in the project file %s: this version of the program does not "
                    "know it, and saving the project will not keep it.")
                : _("Passed over the record \"%s\" in the cover design template %s: this version of the program "
                    "does not know it, and the design made from the template will not keep it.");
    const wxString morePassedOver =
        project ? _("Passed over %s more records in the project file %s that this version of the program does not "
                    "know; saving the project will not keep them.")
                : _("Passed over %s more records in the cover design template %s that this version of the program "
                    "does not know; the design made from the template will not keep them.");
    // The count of the rest arrives as text already grouped by pnGroupedCount, which is why its
    // sentence takes %s and not a number.
    AddLines(lines, tally.PassedOver(), most,
             [&](const wxString& name) { return wxString::Format(passedOver, pnExcerpt(name), file); },
             [&](const wxString& rest) { return wxString::Format(morePassedOver, rest, file); });

    const wxString notTaken =
        project ? _("Passed over the value of the record \"%s\" in the project file %s: it is not a value that "
                    "record can hold, and saving the project will not keep it.")
                : _("Passed over the value of the record \"%s\" in the cover design template %s: it is not a value "
                    "that record can hold, and the design made from the template will not keep it.");
    const wxString moreNotTaken =
        project ? _("Passed over the values of %s more records in the project file %s: they are not values those "
                    "records can hold, and saving the project will not keep them.")
                : _("Passed over the values of %s more records in the cover design template %s: they are not values "
                    "those records can hold, and the design made from the template will not keep them.");
    AddLines(lines, tally.ValuesNotTaken(), most,
             [&](const wxString& name) { return wxString::Format(notTaken, pnExcerpt(name), file); },
             [&](const wxString& rest) { return wxString::Format(moreNotTaken, rest, file); });

    const wxString cut =
        project ? _("Took the value %s of the record \"%s\" in the project file %s as %ld, which saving the "
                    "project will keep: that record holds no fractions.")
                : _("Took the value %s of the record \"%s\" in the cover design template %s as %ld, which the "
                    "design made from the template will keep: that record holds no fractions.");
    const wxString moreCut =
        project ? _("Took the values of %s more records in the project file %s without their fractions, which "
                    "those records do not hold.")
                : _("Took the values of %s more records in the cover design template %s without their fractions, "
                    "which those records do not hold.");
    AddLines(lines, tally.ValuesCut(), most,
             [&](const ebRecordTally::CutValue& value) {
                 // FromCDouble writes a decimal point whatever the user's locale, so the value
                 // reads as 2.5 and not 2,5. The order is value, name, file, stored number, the
                 // last being a long for %ld.
                 return wxString::Format(cut, wxString::FromCDouble(value.read), pnExcerpt(value.name), file,
                                         value.taken);
             },
             [&](const wxString& rest) { return wxString::Format(moreCut, rest, file); });
    return lines;
}

// Gives the same three groups as one text for a single message, with shorter lines because the
// heading names the template. The limit applies to each group, so there can be up to three times
// most lines, plus three that count the rest.
wxString ebDescribeTemplateNotes(const ebRecordTally& tally, const wxString& path, size_t most)
{
    wxArrayString notes;
    AddLines(notes, tally.PassedOver(), most,
             [](const wxString& name) {
                 return wxString::Format(_("Passed over \"%s\": this version of the program does not know it."),
                                         pnExcerpt(name));
             },
             [](const wxString& rest) {
                 return wxString::Format(_("Passed over %s more records this version of the program does not know."),
                                         rest);
             });
    AddLines(notes, tally.ValuesNotTaken(), most,
             [](const wxString& name) {
                 return wxString::Format(_("Passed over the value of \"%s\": that record cannot hold it."),
                                         pnExcerpt(name));
             },
             [](const wxString& rest) {
                 return wxString::Format(_("Passed over the values of %s more records that cannot hold them."), rest);
             });
    AddLines(notes, tally.ValuesCut(), most,
             [](const ebRecordTally::CutValue& value) {
                 return wxString::Format(_("Took the value %s of \"%s\" as %ld: that record holds no fractions."),
                                         wxString::FromCDouble(value.read), pnExcerpt(value.name), value.taken);
             },
             [](const wxString& rest) {
                 return wxString::Format(_("Took the values of %s more records without their fractions."), rest);
             });
    // Tested after all three groups, so the heading never stands alone and an empty result tells
    // the caller that there is nothing to show.
    if (notes.empty())
        return wxString();
    // The template is named once, in the first line, shortened as any text
    // a message quotes: a path may be thousands of characters long.
    wxString text = wxString::Format(_("Read the cover design template %s. The design made from it does not keep "
                                       "what was passed over:"),
                                     pnExcerpt(path));
    // The break goes before each note, so the heading gets its own line and the text does not end
    // with an empty one.
    for (const wxString& note : notes)
        text += wxT("\n") + note;
    return text;
}
