// Blocks of tens of megabytes come with the advice for huge pages, smaller
// ones as the system's allocator gives them.
#include "foundation/pnlargeblocks.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include <sys/stat.h>

namespace {

// The flags of the mapping that holds the address ("VmFlags" in smaps), or
// the empty string when no mapping holds it.
std::string MappingFlags(const void* address)
{
    const std::uintptr_t at = reinterpret_cast<std::uintptr_t>(address);
    std::ifstream smaps("/proc/self/smaps");
    std::string line;
    bool inside = false;
    while (std::getline(smaps, line)) {
        std::uintptr_t first = 0, last = 0;
        char dash = 0;
        std::istringstream range(line);
        if (range >> std::hex >> first >> dash >> last && dash == '-' && line.find(':') > line.find(' ')) {
            inside = first <= at && at < last;
            continue;
        }
        if (inside && line.rfind("VmFlags:", 0) == 0)
            return line.substr(8) + " ";
    }
    return std::string();
}

} // namespace

TEST(LargeBlocks, BlocksOfTensOfMegabytesAreAdvisedHugePages)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizers' allocator places blocks its own way";
#endif
    struct stat info;
    if (stat("/sys/kernel/mm/transparent_hugepage", &info) != 0)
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
        const std::string flags = MappingFlags(block + row.size / 2);
        std::free(block);
        ASSERT_FALSE(flags.empty()) << row.size;
        EXPECT_EQ(row.advised, flags.find(" hg ") != std::string::npos) << row.size << ":" << flags;
    }
}
