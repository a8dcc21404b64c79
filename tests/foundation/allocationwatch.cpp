// The test program's allocation function, which counts while watching.
#include "allocationwatch.h"

#include <cstdlib>
#include <new>

namespace {

bool g_watching = false;
std::size_t g_count = 0;
std::size_t g_largest = 0;

} // namespace

namespace allocationwatch {

void Start()
{
    // The counters are cleared before watching begins. After Stop they keep their values until the
    // next Start, so results can be read at leisure.
    g_count = 0;
    g_largest = 0;
    g_watching = true;
}

void Stop() { g_watching = false; }
std::size_t Count() { return g_count; }
std::size_t Largest() { return g_largest; }

} // namespace allocationwatch

void* operator new(std::size_t size)
{
    if (g_watching) {
        ++g_count;
        if (size > g_largest)
            g_largest = size;
    }
    // malloc may return null for zero bytes, which would look like exhausted memory here, so one
    // byte is asked for instead.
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
