// The program's allocation function: blocks of pnLARGE_BLOCK or more come
// from pnAllocateBlock, which backs them with huge pages, so that the long
// texts of a project are touched a huge page at a time (pnlargeblocks.h).
//
// It is not a member of the foundation library: a program took an archive
// member that defines operator new or the standard library's by the order
// of its links.  The program and the tests of this function link this
// object by name (src/foundation/CMakeLists.txt).  Under a sanitizer, whose
// allocator is its own, it is left out (pnoperatornew.h).
#include "foundation/pnoperatornew.h"

#if !pnSANITIZER_ALLOCATOR

#include "foundation/pnlargeblocks.h"

#include <cstdlib>
#include <new>

namespace {

// The standard's contract, for large blocks and for any block the system's
// allocator refuses: the new handler is called until the memory comes or
// there is no handler, then bad_alloc.
[[gnu::noinline, gnu::cold]] void* AllocateOrCallHandler(std::size_t size)
{
    if (size == 0)
        size = 1;
    for (;;) {
        if (void* block = pnAllocateBlock(size))
            return block;
        const std::new_handler handler = std::get_new_handler();
        if (!handler)
            throw std::bad_alloc();
        handler();
    }
}

} // namespace

// Nearly every allocation is a small block: it costs the system's allocator
// and one test more, no call of our own.  The standard library's other forms
// (arrays, nothrow) come here; the release stays the standard one, free().
void* operator new(std::size_t size)
{
    if (__builtin_expect(size < pnLARGE_BLOCK, 1)) {
        if (void* block = std::malloc(size))
            return block;
    }
    return AllocateOrCallHandler(size);
}

#endif
