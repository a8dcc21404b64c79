// Blocks of tens of megabytes come with the advice for huge pages, smaller
// ones as the system's allocator gives them.
#include "foundation/pnlargeblocks.h"

#include "foundation/pnoperatornew.h"
#include "hugepages.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

TEST(LargeBlocks, BlocksOfTensOfMegabytesAreAdvisedHugePages)
{
    if (pnSANITIZER_ALLOCATOR)
        GTEST_SKIP() << "the sanitizer's allocator places blocks its own way";
    if (!hugepages::Supported())
        GTEST_SKIP() << "this kernel has no transparent huge pages";

    const struct {
        size_t size;
        bool advised;
    } rows[] = {
        {size_t(64) << 20, true}, // a text of 16 Mi characters
        {size_t(32) << 20, true},
        {(size_t(32) << 20) - 1, false},
        {size_t(1) << 20, false},
    };
    for (const auto& row : rows) {
        // Left untouched: nothing but the allocation has written to it.
        char* block = static_cast<char*>(pnAllocateBlock(row.size));
        ASSERT_NE(nullptr, block);
        const std::string flags = hugepages::MappingFlags(block + row.size / 2);
        std::free(block);
        ASSERT_FALSE(flags.empty()) << row.size;
        EXPECT_EQ(row.advised, hugepages::Advised(flags)) << row.size << ":" << flags;
    }
}
