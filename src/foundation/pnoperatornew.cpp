// The program's allocation function: its memory comes from pnAllocateBlock,
// so that the blocks of long texts are backed by huge pages (pnlargeblocks.h).
// Kept apart from pnlargeblocks.cpp so that a program with an allocation
// function of its own (a test that counts allocations) can still use that.
//
// The sanitizers bring their own allocation functions; under them this one
// is left out.
#include "foundation/pnlargeblocks.h"

#include <new>

#if !defined(__SANITIZE_ADDRESS__)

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
