// The program's allocation function: its memory comes from pnAllocateBlock,
// so that the blocks of long texts are backed by huge pages (pnlargeblocks.h).
//
// It is not a member of the foundation library: a program took an archive
// member that defines operator new or the standard library's by the order
// of its links.  The program and the tests of this function link this
// object by name (src/foundation/CMakeLists.txt).  Under a sanitizer, whose
// allocator is its own, it is left out (pnoperatornew.h).
#include "foundation/pnoperatornew.h"

#if !pnSANITIZER_ALLOCATOR

#include "foundation/pnlargeblocks.h"

#include <new>

// The standard's contract: a new handler is called until the memory comes
// or there is none, then bad_alloc.  The default release, free(), stays.
void* operator new(std::size_t size)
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

#endif
