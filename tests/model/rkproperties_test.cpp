// The property list: ownership, replacement, copying, lookups, styles.
#include "model/rkproperties.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

// A property that reports its own destruction, to check who deletes what.
class TrackedProperty : public rkProperty {
public:
    // Clears the flag itself, so tests may pass an uninitialised bool. The flag must outlive the
    // property, because the destructor writes to it.
    TrackedProperty(const wxString& name, const wxString& value, bool* deleted)
        : rkProperty(name, value), m_deleted(deleted) { *m_deleted = false; }
    ~TrackedProperty() override { *m_deleted = true; }
    bool* m_deleted;
};

// Joins the names in list order with commas, which lets a test compare the whole order in one
// string; an empty list gives an empty string.
wxString Names(const rkProperties& list)
{
    wxString names;
    for (size_t i = 0; i < list.GetCount(); ++i) {
        if (i)
            names += wxT(",");
        names += list.GetNth(static_cast<int>(i))->GetName();
    }
    return names;
}

// A list a, b, c with values A, B, C.
void FillAbc(rkProperties& list)
{
    // The list takes ownership of each new property. Without a name to insert after, each goes to
    // the end, which gives the order a, b, c.
    list.AddProperty(new rkProperty(wxT("a"), wxT("A")));
    list.AddProperty(new rkProperty(wxT("b"), wxT("B")));
    list.AddProperty(new rkProperty(wxT("c"), wxT("C")));
}

} // namespace

TEST(Property, ConstructedAsNamedStringWithEmptyMetadata)
{
    rkProperty p(wxT("opf:role"), wxT("aut"));
    EXPECT_EQ(p.GetName(), wxT("opf:role"));
    // The value is a variant of type "string" even though no type was given; lookups that convert
    // start from this.
    EXPECT_EQ(p.m_value.GetType(), wxT("string"));
    EXPECT_EQ(p.m_value.GetString(), wxT("aut"));
    EXPECT_TRUE(p.m_displayName.empty());
    EXPECT_TRUE(p.m_editorType.empty());
    EXPECT_TRUE(p.m_choices.IsEmpty());
    EXPECT_EQ(p.m_styleValue, 0);
    // Properties are shown unless told otherwise, so RemoveHiddenProperties leaves a newly made
    // one in place.
    EXPECT_TRUE(p.m_shown);
    EXPECT_TRUE(p.IsKindOf(wxCLASSINFO(rkProperty)));
    EXPECT_EQ(wxString(p.GetClassInfo()->GetClassName()), wxT("rkProperty"));
    rkProperties list;
    EXPECT_EQ(wxString(list.GetClassInfo()->GetClassName()), wxT("rkProperties"));
}

TEST(Properties, AddingAnExistingNameRedefinesItAndKeepsItsValue)
{
    rkProperties list;
    FillAbc(list);
    bool oldDeleted = false;
    list.DeleteProperty(wxT("b"));
    // Puts a tracked b back between a and c, so that the list looks as before but the deletion of
    // b can be seen.
    list.AddProperty(new TrackedProperty(wxT("b"), wxT("B"), &oldDeleted), wxT("a"));
    ASSERT_EQ(Names(list), wxT("a,b,c"));

    // The value given here is dropped: on replacement the new property takes over the old one's
    // "B" and keeps its own label, editor and choices.
    rkProperty* fresh = new rkProperty(wxT("b"), wxT("ignored"));
    fresh->m_displayName = wxT("Bee");
    fresh->m_editorType = wxT("editablechoice");
    fresh->m_choices.Add(wxT("x"));
    EXPECT_EQ(list.AddProperty(fresh), fresh);

    EXPECT_TRUE(oldDeleted);
    EXPECT_EQ(list.GetCount(), 3u);
    // The replacement does not inherit the old place. No name to insert after was given, so b
    // moves from the middle to the end.
    EXPECT_EQ(Names(list), wxT("a,c,b"));
    EXPECT_EQ(list.FindProperty(wxT("b")), fresh);
    EXPECT_EQ(fresh->m_value.GetString(), wxT("B"));
    EXPECT_EQ(fresh->GetName(), wxT("b"));
    EXPECT_EQ(fresh->m_displayName, wxT("Bee"));
    EXPECT_EQ(fresh->m_editorType, wxT("editablechoice"));
    EXPECT_EQ(fresh->m_choices.GetCount(), 1u);
}

TEST(Properties, InsertAfterPlacesOrAppends)
{
    struct Row {
        const wxChar* name;
        const wxChar* after;
        const wxChar* expected;
    };
    const Row rows[] = {
        { wxT("x"), wxT("a"), wxT("a,x,b,c") },
        { wxT("x"), wxT("b"), wxT("a,b,x,c") },
        { wxT("x"), wxT("c"), wxT("a,b,c,x") },       // the last has no successor
        { wxT("x"), wxT("missing"), wxT("a,b,c,x") },
        { wxT("x"), wxT(""), wxT("a,b,c,x") },
        { wxT("b"), wxT("b"), wxT("a,c,b") },         // unlinked before the place is sought
        { wxT("a"), wxT("b"), wxT("b,a,c") },
        { wxT("B"), wxT("a"), wxT("a,B,b,c") },       // names are case-sensitive
    };
    for (const Row& row : rows) {
        // Each row starts from a new a, b, c list, so the rows do not depend on each other.
        rkProperties list;
        FillAbc(list);
        list.AddProperty(new rkProperty(row.name, wxT("new")), row.after);
        EXPECT_EQ(Names(list), row.expected) << row.name << " after " << row.after;
    }
}

TEST(Properties, ReAddingAListedPropertyKeepsIt)
{
    rkProperties list;
    FillAbc(list);
    rkProperty* b = list.FindProperty(wxT("b"));
    // The same object is passed again. Treated as a replacement of the same name it would be
    // deleted as the old property, so the list must recognise it and leave everything alone.
    EXPECT_EQ(list.AddProperty(b), b);
    EXPECT_EQ(Names(list), wxT("a,b,c"));
    EXPECT_EQ(list.FindPropertyValueString(wxT("b")), wxT("B"));
    // A null property is accepted, adds nothing and comes back as null.
    EXPECT_EQ(list.AddProperty(nullptr), nullptr);
}

TEST(Properties, RemovalHandsBackOwnershipDeletionDeletes)
{
    rkProperties list;
    // Left uninitialised on purpose of the constructor, which sets each flag to false. They are
    // declared after the list, yet a and c are deleted before the test ends, so no flag is written
    // too late.
    bool aDeleted, bDeleted, cDeleted, strayDeleted;
    list.AddProperty(new TrackedProperty(wxT("a"), wxT("A"), &aDeleted));
    rkProperty* b = list.AddProperty(new TrackedProperty(wxT("b"), wxT("B"), &bDeleted));
    list.AddProperty(new TrackedProperty(wxT("c"), wxT("C"), &cDeleted));

    // After a successful removal the caller owns the property, which is why the test deletes b
    // itself further down.
    EXPECT_TRUE(list.RemoveProperty(b));
    EXPECT_FALSE(bDeleted);
    // The second removal reports false, as b is no longer in the list; the object itself is still
    // alive here.
    EXPECT_FALSE(list.RemoveProperty(b));
    EXPECT_EQ(Names(list), wxT("a,c"));
    delete b;

    // A property not in the list is still deleted.
    list.DeleteProperty(new TrackedProperty(wxT("stray"), wxT(""), &strayDeleted));
    EXPECT_TRUE(strayDeleted);

    // The suffix selects the overload that takes a position. A position past the end deletes
    // nothing.
    list.DeleteProperty(5ul);        // past the end
    list.DeleteProperty(wxT("zz"));  // missing
    EXPECT_EQ(Names(list), wxT("a,c"));
    // A plain 0 could also be taken for a null property pointer, so the suffix is needed here.
    list.DeleteProperty(0ul);
    EXPECT_TRUE(aDeleted);
    EXPECT_EQ(Names(list), wxT("c"));
    list.Clear();
    EXPECT_TRUE(cDeleted);
    EXPECT_EQ(list.GetCount(), 0u);

    // Declared outside the block, since the list's destructor sets it when the block ends.
    bool lastDeleted;
    {
        rkProperties scoped;
        scoped.AddProperty(new TrackedProperty(wxT("z"), wxT(""), &lastDeleted));
    }
    EXPECT_TRUE(lastDeleted);
}

TEST(Properties, GetNthOutsideTheListIsNull)
{
    rkProperties list;
    FillAbc(list);
    // The position is a signed int, so a negative one is a possible argument and has to give null
    // like one past the end.
    EXPECT_EQ(list.GetNth(-1), nullptr);
    EXPECT_EQ(list.GetNth(3), nullptr);
    // An ASSERT, because the next line uses the pointer.
    ASSERT_NE(list.GetNth(2), nullptr);
    EXPECT_EQ(list.GetNth(2)->GetName(), wxT("c"));
}

TEST(Properties, CopyKeepsTargetValuesAndTakesSourceMetadata)
{
    rkProperties source;
    // Each field below gets a value other than its default, so a field that Copy forgets shows up
    // as a difference.
    rkProperty* a = source.AddProperty(new rkProperty(wxT("a"), wxT("source-a")));
    a->m_displayName = wxT("Label A");
    a->m_editorType = wxT("choice");
    a->m_styleGroup = wxT("g");
    a->m_exclusiveGroup = wxT("x");
    a->m_styleValue = 4;
    a->m_choices.Add(wxT("one"));
    a->m_shown = false;
    a->m_minVersion = wxT("1.0");
    a->m_maxVersion = wxT("2.0");
    a->m_category = wxT("Cat");
    source.AddProperty(new rkProperty(wxT("b"), wxT("source-b")));

    // Into an empty list: a plain copy, without versions and category.
    rkProperties plain;
    plain.Copy(source);
    EXPECT_EQ(Names(plain), wxT("a,b"));
    rkProperty* copied = plain.FindProperty(wxT("a"));
    ASSERT_NE(copied, nullptr);
    // The copy is an object of its own; sharing the pointer would have both lists delete it.
    EXPECT_NE(copied, a);
    EXPECT_EQ(copied->m_value.GetString(), wxT("source-a"));
    EXPECT_EQ(copied->m_displayName, wxT("Label A"));
    EXPECT_EQ(copied->m_editorType, wxT("choice"));
    EXPECT_EQ(copied->m_styleGroup, wxT("g"));
    EXPECT_EQ(copied->m_exclusiveGroup, wxT("x"));
    EXPECT_EQ(copied->m_styleValue, 4);
    EXPECT_EQ(copied->m_choices, a->m_choices);
    EXPECT_FALSE(copied->m_shown);
    EXPECT_TRUE(copied->m_minVersion.empty());
    EXPECT_TRUE(copied->m_maxVersion.empty());
    EXPECT_TRUE(copied->m_category.empty());

    // Onto a list holding some of the names.
    rkProperties target;
    // The order b, only, a is chosen to show the effect of copying. Source a replaces the target's
    // a and goes to the end, giving b, only, a; then source b does the same, giving only, a, b.
    target.AddProperty(new rkProperty(wxT("b"), wxT("target-b")));
    target.AddProperty(new rkProperty(wxT("only"), wxT("target-only")));
    target.AddProperty(new rkProperty(wxT("a"), wxT("target-a")));
    target.Copy(source);
    EXPECT_EQ(Names(target), wxT("only,a,b"));
    // The values stay those of the target, as when AddProperty redefines a name, while the label
    // below comes from the source.
    EXPECT_EQ(target.FindPropertyValueString(wxT("a")), wxT("target-a"));
    EXPECT_EQ(target.FindPropertyValueString(wxT("b")), wxT("target-b"));
    EXPECT_EQ(target.FindProperty(wxT("a"))->m_displayName, wxT("Label A"));

    // Copying a list onto itself changes nothing.
    target.Copy(target);
    EXPECT_EQ(Names(target), wxT("only,a,b"));

    // Copy construction and assignment are deep.
    rkProperties assigned;
    assigned = source;
    rkProperties constructed(source);
    // Changes one copy to show that neither the source nor the other copy shares its properties.
    assigned.SetProperty(wxT("a"), wxString(wxT("changed")));
    EXPECT_EQ(source.FindPropertyValueString(wxT("a")), wxT("source-a"));
    EXPECT_EQ(constructed.FindPropertyValueString(wxT("a")), wxT("source-a"));
}

TEST(Properties, EqualityComparesValuesAndMetadataButNotNames)
{
    rkProperties one, two;
    one.AddProperty(new rkProperty(wxT("a"), wxT("1")));
    two.AddProperty(new rkProperty(wxT("different"), wxT("1")));
    // Properties are compared place by place, and the differing names a and different do not
    // count.
    EXPECT_TRUE(one == two);
    // The category and the versions are ignored too, in line with Copy, which does not carry them
    // over.
    one.GetNth(0)->m_category = wxT("ignored");
    one.GetNth(0)->m_minVersion = wxT("3.0");
    EXPECT_TRUE(one == two);

    using Change = void (*)(rkProperty&);
    // Each entry changes one thing that equality must notice. The second turns the string "1" into
    // the number 1, so the type of the value counts and not just its text. Passing the old name on
    // keeps the property's name.
    const Change changes[] = {
        [](rkProperty& p) { p.m_value = wxVariant(wxT("2"), p.GetName()); },
        [](rkProperty& p) { p.m_value = wxVariant(1L, p.GetName()); },
        [](rkProperty& p) { p.m_displayName = wxT("d"); },
        [](rkProperty& p) { p.m_editorType = wxT("string"); },
        [](rkProperty& p) { p.m_styleGroup = wxT("g"); },
        [](rkProperty& p) { p.m_exclusiveGroup = wxT("x"); },
        [](rkProperty& p) { p.m_styleValue = 1; },
        [](rkProperty& p) { p.m_shown = false; },
        [](rkProperty& p) { p.m_choices.Add(wxT("c")); },
    };
    for (size_t i = 0; i < sizeof(changes) / sizeof(changes[0]); ++i) {
        // A fresh copy for each change; otherwise the first difference would hide whether the
        // later ones are noticed.
        rkProperties changed(two);
        changes[i](*changed.GetNth(0));
        EXPECT_FALSE(one == changed) << "change " << i;
    }
    rkProperties longer(two);
    // The first property is equal in both lists, so only the length tells them apart.
    longer.AddProperty(new rkProperty(wxT("b"), wxT("")));
    EXPECT_FALSE(one == longer);
}

TEST(Properties, LookupsAndTheirDefaults)
{
    rkProperties list;
    FillAbc(list);
    list.FindProperty(wxT("b"))->m_displayName = wxT("Bee");

    EXPECT_EQ(list.FindProperty(wxT("A")), nullptr);
    // The lookup goes by what the user sees: the label if there is one, otherwise the name. So b
    // is found as "Bee" and no longer as "b", while a, without a label, is found by its name.
    EXPECT_EQ(list.FindPropertyByDisplayName(wxT("Bee")), list.FindProperty(wxT("b")));
    EXPECT_EQ(list.FindPropertyByDisplayName(wxT("b")), nullptr);   // b shows "Bee"
    EXPECT_EQ(list.FindPropertyByDisplayName(wxT("a")), list.FindProperty(wxT("a")));

    // A missing property gives an unnamed, empty string variant instead of a null one, so callers
    // may read it as a string without a check.
    const wxVariant missing = list.FindPropertyValue(wxT("none"));
    EXPECT_EQ(missing.GetType(), wxT("string"));
    EXPECT_TRUE(missing.GetString().empty());
    EXPECT_TRUE(missing.GetName().empty());
    EXPECT_EQ(list.FindPropertyValue(wxT("a")).GetName(), wxT("a"));
    EXPECT_EQ(list.FindPropertyValueString(wxT("none")), wxT(""));
    EXPECT_EQ(list.FindPropertyValueLong(wxT("none")), 0);
    EXPECT_EQ(list.FindPropertyValueDouble(wxT("none")), 0.0);
    EXPECT_FALSE(list.FindPropertyValueBool(wxT("none")));

    // Texts that do not convert give the defaults, without a toolkit assertion.
    EXPECT_EQ(list.FindPropertyValueLong(wxT("a")), 0);
    EXPECT_EQ(list.FindPropertyValueDouble(wxT("a")), 0.0);
    EXPECT_FALSE(list.FindPropertyValueBool(wxT("a")));

    const size_t before = list.GetCount();
    rkProperty* created = list.FindOrCreateProperty(wxT("new"));
    EXPECT_EQ(list.GetCount(), before + 1);
    // The created property is appended, so its position equals the count from before the call.
    EXPECT_EQ(list.GetNth(static_cast<int>(before)), created);
    EXPECT_EQ(created->m_value.GetType(), wxT("string"));
    // The second call finds the property made by the first and adds nothing.
    EXPECT_EQ(list.FindOrCreateProperty(wxT("new")), created);
}

TEST(Properties, SetPropertyStoresTypedValuesUnderTheOwnName)
{
    rkProperties list;
    list.SetProperty(wxT("n"), 42L);
    // An int is stored as a long, so there is one integer type to handle on reading.
    list.SetProperty(wxT("i"), 7);
    list.SetProperty(wxT("d"), 2.5);
    list.SetProperty(wxT("flag"), true);
    // A char pointer converts to bool by a built-in conversion, which C++ prefers to making a
    // wxString. The type check below makes sure that the text is not stored as a flag.
    list.SetProperty(wxT("t"), "text");
    list.SetProperty(wxT("w"), wxString(wxT("wide")));
    EXPECT_EQ(list.FindPropertyValueLong(wxT("n")), 42);
    EXPECT_EQ(list.FindPropertyValue(wxT("i")).GetType(), wxT("long"));
    EXPECT_EQ(list.FindPropertyValueDouble(wxT("d")), 2.5);
    EXPECT_TRUE(list.FindPropertyValueBool(wxT("flag")));
    EXPECT_EQ(list.FindPropertyValue(wxT("t")).GetType(), wxT("string"));
    EXPECT_EQ(list.FindPropertyValueString(wxT("t")), wxT("text"));
    // The value is the word "text", which is no number, so the default 0 is returned.
    EXPECT_EQ(list.FindPropertyValueLong(wxT("t")), 0);

    // The variant carries a name of its own. The list must put its own name back, since the name
    // of a property is the name of its value; otherwise n would turn into other.
    list.SetProperty(wxT("n"), wxVariant(wxT("renamed?"), wxT("other")));
    EXPECT_EQ(list.FindProperty(wxT("other")), nullptr);
    EXPECT_EQ(list.FindPropertyValueString(wxT("n")), wxT("renamed?"));
    EXPECT_EQ(list.FindProperty(wxT("n"))->GetName(), wxT("n"));
    // Six names were set; setting n a second time changed its value and added no property.
    EXPECT_EQ(list.GetCount(), 6u);
}

TEST(Properties, RemoveHiddenKeepsTheOrderOfTheRest)
{
    rkProperties list;
    FillAbc(list);
    list.AddProperty(new rkProperty(wxT("d"), wxT("D")));
    // The hidden ones are the first and one in the middle, so the walk has to carry on correctly
    // after removing a node in both places.
    list.FindProperty(wxT("a"))->m_shown = false;
    list.FindProperty(wxT("c"))->m_shown = false;
    list.RemoveHiddenProperties();
    EXPECT_EQ(Names(list), wxT("b,d"));
}

TEST(Properties, VersionApplicability)
{
    struct Row {
        const wxChar* minimum;
        const wxChar* maximum;
        const wxChar* version;
        bool applicable;
    };
    // Versions are compared number by number and both bounds are included: 1.9.9 is below 2.0, and
    // 3.0.1 is above 3.0 because of its extra part. An empty bound is open, and an empty or
    // "<Any>" version passes. With 1.05 read as 1 and 5, version 1.5 just meets the minimum.
    const Row rows[] = {
        { wxT("2.0"), wxT("3.0"), wxT(""), true },
        { wxT("2.0"), wxT("3.0"), wxT("<Any>"), true },
        { wxT("2.0"), wxT("3.0"), wxT("2.0"), true },
        { wxT("2.0"), wxT("3.0"), wxT("3.0"), true },
        { wxT("2.0"), wxT("3.0"), wxT("2.5"), true },
        { wxT("2.0"), wxT("3.0"), wxT("1.9.9"), false },
        { wxT("2.0"), wxT("3.0"), wxT("3.0.1"), false },
        { wxT(""), wxT("3.0"), wxT("0.1"), true },
        { wxT("2.0"), wxT(""), wxT("99"), true },
        { wxT(""), wxT(""), wxT("5"), true },
        { wxT("1.05"), wxT(""), wxT("1.5"), true },     // 1.05 reads as 1.5
        { wxT("2.x.3"), wxT(""), wxT("2.0.2"), false },
    };
    for (const Row& row : rows) {
        rkProperty p(wxT("p"), wxT(""));
        p.m_minVersion = row.minimum;
        p.m_maxVersion = row.maximum;
        EXPECT_EQ(p.IsApplicableToVersion(row.version), row.applicable)
            << "[" << row.minimum << ", " << row.maximum << "] " << row.version;
    }
}

namespace {

// Every name of the list and the others given is found as the first
// property of that name in the list's order, or not at all.
void ExpectFoundAsFirst(const rkProperties& list, std::vector<wxString> names)
{
    // Taken by walking the list's nodes, so that the expectation does not rest on the lookups
    // under test.
    const std::vector<rkProperty*> items(list.begin(), list.end());
    for (const rkProperty* property : items)
        names.push_back(property->GetName());
    // In the order given: a lookup may set the list right for the next.
    for (const wxString& name : names) {
        // Stays null when no property has the name, which is then what FindProperty must return.
        rkProperty* first = nullptr;
        for (rkProperty* property : items) {
            if (property->GetName() == name) {
                first = property;
                break;
            }
        }
        EXPECT_EQ(first, list.FindProperty(name)) << name;
    }
}

} // namespace

// RenameProperty keeps the place and the value and deletes another
// property of the new name; a rename through the value renames as well but
// deletes nothing.  A short list, which is walked, and a long one, which
// keeps an index, behave alike.
TEST(Properties, RenamingKeepsThePlaceAndFindsTheNewName)
{
    // RenameProperty tells the list about the change; the other two change the variant behind its
    // back, so the list has to notice by itself.
    enum How { kRename, kSetName, kAssign };
    struct Row {
        const char* what;
        How how;
        int renamed;        // the position renamed; -1: a property of no list
        int takenFrom;      // the position whose name is taken; -1: a new name
    };
    // A renamed position of -2 stands for the last one, which differs between the two list
    // lengths.
    const Row rows[] = {
        {"to a new name", kRename, 1, -1},
        {"the first to a new name", kRename, 0, -1},
        {"the last to a new name", kRename, -2, -1},
        {"to a name held before it", kRename, 2, 0},
        {"to a name held after it", kRename, 0, 2},
        {"to its own name", kRename, 1, 1},
        {"a property of no list", kRename, -1, 0},
        {"through the value to a new name", kSetName, 1, -1},
        {"through the value to a name held", kSetName, 2, 0},
        {"by a variant of a new name", kAssign, 1, -1},
        {"by a variant of a name held", kAssign, 0, 2},
    };
    for (const size_t count : {size_t(4), size_t(40)}) {
        for (const Row& row : rows) {
            SCOPED_TRACE(::testing::Message() << row.what << ", " << count << " properties");
            // The flags outlive the list, which deletes what it holds.
            std::vector<std::unique_ptr<bool>> flags;
            rkProperties list;
            std::vector<wxString> names;
            for (size_t i = 0; i < count; ++i) {
                names.push_back(wxString::Format(wxT("p%zu"), i));
                flags.push_back(std::make_unique<bool>(false));
                list.AddProperty(new TrackedProperty(names[i], wxString::Format(wxT("v%zu"), i), flags[i].get()));
            }
            // The index is built before the change.
            list.FindProperty(wxT("p0"));

            // For the property of no list, -1 turns into a huge number here; the position must not
            // be used as an index in that case.
            const size_t at = row.renamed == -2 ? count - 1 : size_t(row.renamed);
            const wxString name = row.takenFrom < 0 ? wxString(wxT("fresh")) : names[size_t(row.takenFrom)];
            // A local object, so the list must neither adopt nor delete it when asked to rename
            // it.
            rkProperty stray(wxT("stray"), wxT("s"));
            rkProperty* property = row.renamed == -1 ? &stray : list.GetNth(int(at));
            switch (row.how) {
            case kRename: list.RenameProperty(property, name); break;
            case kSetName: property->m_value.SetName(name); break;
            case kAssign: property->m_value = wxVariant(property->m_value.GetString(), name); break;
            }
            // Looked up under the new name first: under the old one, a list
            // might notice the rename.
            rkProperty* const foundUnderNewName = list.FindProperty(name);

            // What the list should hold now, in order.
            std::vector<wxString> expected = names;
            std::vector<size_t> gone;
            if (row.renamed == -1) {
                EXPECT_EQ(wxT("stray"), stray.GetName()) << "a property of no list is not renamed by it";
            } else {
                // For example, renaming p2 to p0 among four gives p0, p1, p0, p3 at first; the old
                // p0 is then taken out, leaving p1, p0, p3, with v2 as the value of the new p0.
                expected[at] = name;
                // Only RenameProperty deletes the other holder of the name. Renaming a property to
                // its own name must not delete the property itself.
                if (row.how == kRename && row.takenFrom >= 0 && size_t(row.takenFrom) != at)
                    gone.push_back(size_t(row.takenFrom));
                // Checked against the original position, since the value has to survive the
                // rename.
                EXPECT_EQ(wxString::Format(wxT("v%zu"), at), property->m_value.GetString());
                EXPECT_TRUE(list.Contains(property));
            }
            for (size_t i = gone.size(); i-- > 0;)
                expected.erase(expected.begin() + std::ptrdiff_t(gone[i]));
            wxString joined;
            for (const wxString& n : expected)
                joined += (joined.empty() ? wxT("") : wxT(",")) + n;
            EXPECT_EQ(joined, Names(list));
            // The list is still alive here, so a set flag can come only from the rename, and the
            // flags must match the expected losses exactly.
            for (size_t i = 0; i < count; ++i)
                EXPECT_EQ(std::count(gone.begin(), gone.end(), i) == 1, *flags[i]) << "p" << i << " deleted";
            EXPECT_FALSE(list.Contains(&stray));
            // The renamed property is found under its new name, unless a
            // property of that name comes before it.
            if (row.renamed != -1 && (row.how == kRename || row.takenFrom < 0 || size_t(row.takenFrom) > at)) {
                EXPECT_EQ(property, foundUnderNewName);
            }
            // Looks up the new name, the old name and a name the list never had. The old name
            // falls back to the first one when the position is not valid.
            ExpectFoundAsFirst(list, {name, names[at < count ? at : 0], wxT("stray")});
        }
    }
}

TEST(Properties, CombinedStyles)
{
    rkProperties list;
    auto addSwitch = [&](const wxChar* name, const wxChar* group, int bits, bool on,
                         const wxChar* minimum = wxT("")) {
        rkProperty* p = list.AddProperty(new rkProperty(name, wxT("")));
        // The name is passed again because it is kept in the variant; a new value without it would
        // leave the property unnamed.
        p->m_value = wxVariant(on, name);
        p->m_styleGroup = group;
        p->m_styleValue = bits;
        p->m_minVersion = minimum;
    };
    addSwitch(wxT("wxBORDER"), wxT("window-style"), 1, true);
    addSwitch(wxT("wxOFF"), wxT("window-style"), 2, false);
    addSwitch(wxT("wxNEW"), wxT("window-style"), 4, true, wxT("3.0"));
    addSwitch(wxT("wxOTHER"), wxT("other"), 8, true);

    // An empty version rules nothing out, so wxNEW counts despite its minimum of 3.0; wxOFF is
    // missing because its value is false.
    EXPECT_EQ(list.CombineStylesString(wxT("window-style"), wxT("")), wxT("wxBORDER|wxNEW"));
    EXPECT_EQ(list.CombineStylesString(wxT("window-style"), wxT("2.0")), wxT("wxBORDER"));
    // Bits 1 and 4 combine to 5; the 2 of the switch that is off is not included.
    EXPECT_EQ(list.CombineStyles(wxT("window-style"), wxT("")), 5);
    EXPECT_EQ(list.CombineStyles(wxT("other"), wxT("")), 8);
    EXPECT_EQ(list.CombineStyles(wxT("none"), wxT("")), 0);

    // The text of the property with this name is appended to the "window-style" group alone, as
    // the next checks on "other" and "none" show.
    list.SetProperty(wxT("Custom styles"), wxString(wxT("wxCUSTOM")));
    EXPECT_EQ(list.CombineStylesString(wxT("window-style"), wxT("")), wxT("wxBORDER|wxNEW|wxCUSTOM"));
    EXPECT_EQ(list.CombineStylesString(wxT("other"), wxT("")), wxT("wxOTHER"));

    // With no switch on, the custom text stands alone.
    list.FindProperty(wxT("wxBORDER"))->m_value = wxVariant(false, wxT("wxBORDER"));
    list.FindProperty(wxT("wxNEW"))->m_value = wxVariant(false, wxT("wxNEW"));
    EXPECT_EQ(list.CombineStylesString(wxT("window-style"), wxT("")), wxT("wxCUSTOM"));
    EXPECT_EQ(list.CombineStylesString(wxT("none"), wxT("")), wxT(""));
}

namespace {

// Runs thousands of changes of every kind on a list of properties named
// from a set of nameCount names, checking the lookups after each.
void ChangeAndLookUp(size_t nameCount)
{
    SCOPED_TRACE(nameCount);
    std::vector<wxString> names;
    for (size_t i = 0; i < nameCount; ++i)
        names.push_back(wxString::Format(wxT("n%zu"), i));
    rkProperties list;
    rkProperties other;
    // The source for the Copy step. Its names differ from the n names, so copying adds properties
    // beyond those or, when repeated, replaces the earlier copies.
    FillAbc(other);
    // A fixed seed repeats the same steps in each run, so a failing step number can be reproduced.
    unsigned seed = 12345;
    // A linear congruential generator: unsigned overflow wraps by definition, and the upper bits
    // are used because the low ones repeat after short periods. The argument must not be 0, as it
    // is used as a divisor.
    auto next = [&seed](unsigned below) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) % below;
    };
    auto check = [&](int step, int op) {
        // The list's own order, walked from its first node.
        std::vector<rkProperty*> items(list.begin(), list.end());
        const size_t count = items.size();
        // The ASSERTs leave just this lambda on failure, which is why the loop below asks for a
        // fatal failure after each call.
        ASSERT_EQ(count, list.GetCount());
        // By leaps (the first from where the last change left the list),
        // forward and backward.
        for (size_t k = 0; k < count; ++k) {
            // Drawn only inside the loop, so count is at least 1 here.
            const size_t i = next(unsigned(count));
            ASSERT_EQ(items[i], list.GetNth(int(i))) << "step " << step << " op " << op << " leap " << i;
        }
        for (size_t i = 0; i < count; ++i)
            ASSERT_EQ(items[i], list.GetNth(int(i))) << "step " << step << " op " << op << " forward " << i;
        for (size_t i = count; i-- > 0;)
            ASSERT_EQ(items[i], list.GetNth(int(i))) << "step " << step << " op " << op << " backward " << i;
        // The next change finds the list's last position anywhere.
        if (count > 0)
            list.GetNth(int(next(unsigned(count))));
        // The expected answer is the first match in the walked order, which matters once a rename
        // through the value has given two properties one name.
        for (const wxString& name : names) {
            rkProperty* first = nullptr;
            for (rkProperty* property : items) {
                if (property->GetName() == name) {
                    first = property;
                    break;
                }
            }
            ASSERT_EQ(first, list.FindProperty(name)) << "step " << step << " op " << op << " name " << name;
        }
    };
    for (int step = 0; step < 3000; ++step) {
        const wxString& name = names[next(unsigned(nameCount))];
        // In about a third of the steps the anchor is empty, which means appending. The temporary
        // string made here lives as long as the reference bound to it.
        const wxString& anchor = next(3) == 0 ? wxString() : names[next(unsigned(nameCount))];
        const int op = int(next(12));
        switch (op) {
        case 0: list.AddProperty(new rkProperty(name, wxT("v")), anchor); break;
        case 1: list.FindOrCreateProperty(name); break;
        // Adding 1 allows a position just past the end and keeps the divisor above 0 when the list
        // is empty.
        case 2: list.DeleteProperty(static_cast<unsigned long>(next(unsigned(list.GetCount()) + 1))); break;
        case 3: list.DeleteProperty(name); break;
        case 4:
            if (rkProperty* found = list.FindProperty(name)) {
                // Removal gives the property back to the caller, so it has to be deleted here.
                list.RemoveProperty(found);
                delete found;
            }
            break;
        case 5:
            // A position equal to the count gives null, and the step then does nothing. With an
            // empty anchor the drawn name is used, so a property is not renamed to an empty one
            // here.
            if (rkProperty* found = list.GetNth(int(next(unsigned(list.GetCount()) + 1))))
                list.RenameProperty(found, anchor.empty() ? name : anchor);
            break;
        case 6: list.SetProperty(name, wxT("set")); break;
        case 7:
            // Renamed through its value: possibly a second property of a name.
            if (rkProperty* found = list.GetNth(int(next(unsigned(list.GetCount()) + 1)))) {
                // Alternates between renaming the value in place and assigning a new one, as both
                // bypass the list.
                if (next(2) == 0)
                    found->m_value.SetName(name);
                else
                    found->m_value = wxVariant(wxT("renamed"), name);
            }
            break;
        case 8:
            // Hides at most one property, so a removal step does not empty the list.
            if (rkProperty* found = list.GetNth(int(next(unsigned(list.GetCount()) + 1))))
                found->m_shown = false;
            list.RemoveHiddenProperties();
            break;
        case 9: list.Copy(other); break;
        case 10:
            // Clearing happens in about one of 240 steps, 1 in 12 times 1 in 20, which gives the
            // list time to grow again between clearings.
            if (next(20) == 0)
                list.Clear();
            break;
        // Changes nothing but the position the list gave last, so that the following checks start
        // from another place.
        default: list.GetNth(int(next(unsigned(list.GetCount()) + 1))); break;
        }
        check(step, op);
        // Stops at the first bad step; later ones would run on a list already known to be wrong.
        if (::testing::Test::HasFatalFailure())
            return;
    }
}

} // namespace

// A long list finds properties by name through an index and steps to a
// position from the one it gave last.  After every kind of change, in any
// order (a property renamed through its value, which may give two
// properties one name, included), both agree with the list itself: GetNth
// with the list's own positions, FindProperty with the first property of
// the name in the list.
TEST(Properties, LookupsAgreeWithTheListAfterEveryChange)
{
    // Few names keep the list short, where it is walked; many make it long,
    // where it keeps an index.
    for (const size_t nameCount : {size_t(6), size_t(60)})
        ChangeAndLookUp(nameCount);
}
