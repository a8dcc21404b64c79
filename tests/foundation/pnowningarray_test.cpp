// The owning array: copies in, deletes out, removals past the end ignored,
// elements found by identity, deep copies, and appending that stays linear
// however long the list grows.
#include "foundation/pnowningarray.h"

#include "allocationwatch.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <new>
#include <string>

namespace {

// An element that knows how many of its kind are alive, so that a copy the
// array forgets to delete, or deletes twice, shows.
struct Item {
    static int s_alive;

    explicit Item(char n = '?') : name(n) { ++s_alive; }
    Item(const Item& other) : name(other.name) { ++s_alive; }
    Item& operator=(const Item&) = default;
    ~Item() { --s_alive; }

    char name;
};

int Item::s_alive = 0;

using Items = pnOwningArray<Item>;

Items Make(const std::string& names)
{
    Items items;
    for (char name : names)
        items.Add(Item(name));
    return items;
}

std::string Names(const Items& items)
{
    std::string names;
    for (size_t i = 0; i < items.GetCount(); ++i)
        names += items[i].name;
    return names;
}

} // namespace

TEST(OwningArray, ChangesKeepOneLiveCopyPerElement)
{
    struct Row {
        const char* what;
        const char* before;
        std::function<void(Items&)> change;
        const char* after;
    };
    const Row rows[] = {
        {"add one copy", "ab", [](Items& a) { a.Add(Item('x')); }, "abx"},
        {"add several copies", "ab", [](Items& a) { a.Add(Item('x'), 3); }, "abxxx"},
        {"add no copy", "ab", [](Items& a) { a.Add(Item('x'), 0); }, "ab"},
        {"insert at the front", "ab", [](Items& a) { a.Insert(Item('x'), 0); }, "xab"},
        {"insert copies inside", "ab", [](Items& a) { a.Insert(Item('x'), 1, 2); }, "axxb"},
        {"insert at the end", "ab", [](Items& a) { a.Insert(Item('x'), 2); }, "abx"},
        {"insert past the end appends", "ab", [](Items& a) { a.Insert(Item('x'), 9); }, "abx"},
        {"insert into an empty array", "", [](Items& a) { a.Insert(Item('x'), 3); }, "x"},
        {"remove one", "abcd", [](Items& a) { a.RemoveAt(1); }, "acd"},
        {"remove several", "abcd", [](Items& a) { a.RemoveAt(1, 2); }, "ad"},
        {"remove none", "abcd", [](Items& a) { a.RemoveAt(1, 0); }, "abcd"},
        {"remove the last", "abcd", [](Items& a) { a.RemoveAt(3); }, "abc"},
        {"remove more than are left", "abcd", [](Items& a) { a.RemoveAt(2, 5); }, "ab"},
        {"remove all that is left", "abcd", [](Items& a) { a.RemoveAt(1, SIZE_MAX); }, "a"},
        {"remove at the end", "abcd", [](Items& a) { a.RemoveAt(4); }, "abcd"},
        {"remove past the end", "abcd", [](Items& a) { a.RemoveAt(10, 2); }, "abcd"},
        {"remove from an empty array", "", [](Items& a) { a.RemoveAt(0); }, ""},
        {"clear", "abcd", [](Items& a) { a.Clear(); }, ""},
        {"empty", "abcd", [](Items& a) { a.Empty(); }, ""},
        {"assign another", "abcd", [](Items& a) { a = Make("xy"); }, "xy"},
        {"assign an empty one", "abcd", [](Items& a) { a = Items(); }, ""},
        {"assign itself", "abcd", [](Items& a) { a = static_cast<const Items&>(a); }, "abcd"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        ASSERT_EQ(0, Item::s_alive);
        {
            Items items = Make(r.before);
            r.change(items);
            EXPECT_EQ(r.after, Names(items));
            EXPECT_EQ(std::string(r.after).empty(), items.IsEmpty());
            EXPECT_EQ(static_cast<int>(items.GetCount()), Item::s_alive) << "elements alive beside the array's";
        }
        EXPECT_EQ(0, Item::s_alive) << "elements left alive after the array went";
    }
}

TEST(OwningArray, ElementsAreSeparateObjectsFoundByIdentity)
{
    {
        Items items = Make("abb");
        const Item outside('b');
        // An equal object is not the one in the array.
        EXPECT_EQ(-1, items.Index(outside));
        EXPECT_EQ(-1, items.Index(outside, true));
        EXPECT_EQ(1, items.Index(items[1]));
        EXPECT_EQ(2, items.Index(items[2], true));
        EXPECT_EQ(0, items.Index(items[0], true));

        // An element keeps its place in memory while others come and go.
        Item* kept = &items[1];
        items.Insert(Item('x'), 0, 50);
        items.RemoveAt(0, 49);
        EXPECT_EQ(kept, &items[2]);
        EXPECT_EQ(2, items.Index(*kept));
        EXPECT_EQ(&items.Item(2), kept);
        EXPECT_EQ(&items[items.GetCount() - 1], &items.Last());

        // Iteration yields the elements in order.
        std::string names;
        size_t at = 0;
        for (Item* item : items) {
            EXPECT_EQ(&items[at++], item);
            names += item->name;
        }
        EXPECT_EQ("xabb", names);
    }
    EXPECT_EQ(0, Item::s_alive);
}

TEST(OwningArray, CopiesAreDeep)
{
    {
        Items original = Make("abc");
        Items copy(original);
        Items assigned = Make("z");
        assigned = original;
        EXPECT_EQ(9, Item::s_alive);
        for (Items* other : {&copy, &assigned}) {
            ASSERT_EQ("abc", Names(*other));
            for (size_t i = 0; i < original.GetCount(); ++i)
                EXPECT_NE(&original[i], &(*other)[i]);
            (*other)[0].name = 'q';
            other->RemoveAt(2);
        }
        EXPECT_EQ("abc", Names(original));
        EXPECT_EQ("qb", Names(copy));
        EXPECT_EQ("qb", Names(assigned));
    }
    EXPECT_EQ(0, Item::s_alive);
}

TEST(OwningArray, AppendingOneAtATimeReallocatesRarely)
{
    // Each append makes one copy of the item; the list itself must grow
    // geometrically.  Growing it by one place per append made every reader
    // of a long list (project files, packages) quadratic.
    const size_t count = 100000;
    Items items;
    allocationwatch::Start();
    for (size_t i = 0; i < count; ++i)
        items.Add(Item(static_cast<char>('a' + i % 26)));
    allocationwatch::Stop();
    ASSERT_EQ(count, items.GetCount());
    EXPECT_EQ('a' + (count - 1) % 26, items[count - 1].name);
    EXPECT_LT(allocationwatch::Count(), count + 100) << "list reallocations: " << allocationwatch::Count() - count;
}
