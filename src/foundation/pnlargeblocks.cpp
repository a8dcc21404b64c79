// Blocks of memory backed by huge pages where they are large.
#include "foundation/pnlargeblocks.h"

#include <cstdint>
#include <cstdlib>

#include <sys/mman.h>

namespace {

constexpr std::size_t kHugePage = std::size_t(2) << 20;

// The whole huge pages within the block.
void AdviseHugePages(void* block, std::size_t size)
{
    const std::uintptr_t start = reinterpret_cast<std::uintptr_t>(block);
    const std::uintptr_t first = (start + kHugePage - 1) & ~(kHugePage - 1);
    const std::uintptr_t last = (start + size) & ~(kHugePage - 1);
    if (last > first)
        madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
}

} // namespace

void* pnAllocateBlock(std::size_t size)
{
    void* block = std::malloc(size);
    if (block && size >= pnLARGE_BLOCK)
        AdviseHugePages(block, size);
    return block;
}
