// Blocks of memory backed by huge pages where they are large.
//
// A project can hold texts of megabytes (a title from a converted book), and
// each one is a block of tens of megabytes that is written as soon as it is
// allocated.  Touching such a block page by page costs a fault per 4 KiB,
// which on some machines adds up to more than the work itself; transparent
// huge pages take a fault per 2 MiB.  The program's allocation function
// (pnoperatornew.cpp) takes its large blocks from here.
#pragma once

#include <cstddef>

// Blocks of this size or more get the advice.  The system's allocator maps
// each of them on its own (its shared heap serves at most 32 MiB on 64-bit
// systems), so the advice covers memory no other block shares.
constexpr std::size_t pnLARGE_BLOCK = std::size_t(32) << 20;

// A block from the system's allocator (released with free()), advised huge
// pages when it is pnLARGE_BLOCK or larger.  The advice is only advice: where
// huge pages are off, nothing changes.  Null when no memory is left.
void* pnAllocateBlock(std::size_t size);
