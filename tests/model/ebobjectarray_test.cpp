// The owning object array: copies in, deletes out, and appending that stays
// linear however long the list grows.
#include "model/ebobjectarray.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

namespace {

// Counts the allocations of this process while counting is on.
bool g_counting = false;
size_t g_allocations = 0;

struct Item {
    int value = 0;
};

} // namespace

void* operator new(std::size_t size)
{
    if (g_counting)
        ++g_allocations;
    if (void* block = std::malloc(size ? size : 1))
        return block;
    throw std::bad_alloc();
}

void operator delete(void* block) noexcept
{
    std::free(block);
}

void operator delete(void* block, std::size_t) noexcept
{
    std::free(block);
}

TEST(ObjectArray, AppendingOneAtATimeReallocatesRarely)
{
    // Each append makes one copy of the item; the list itself must grow
    // geometrically. Growing it by one place per append made every reader
    // of a long list (project files, packages) quadratic.
    const size_t count = 100000;
    ebObjectArray<Item> items;
    g_allocations = 0;
    g_counting = true;
    for (size_t i = 0; i < count; ++i) {
        Item item;
        item.value = static_cast<int>(i);
        items.Add(item);
    }
    g_counting = false;
    ASSERT_EQ(count, items.GetCount());
    EXPECT_EQ(99999, items[count - 1].value);
    EXPECT_LT(g_allocations, count + 100) << "list reallocations: " << g_allocations - count;
}
