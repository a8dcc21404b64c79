// The allocation function in use is the program's own: large blocks from
// every form of new come with the advice for huge pages, and when memory
// runs out it calls the new handler and throws, or gives null to the
// nothrow form.
#include "foundation/pnlargeblocks.h"
#include "foundation/pnoperatornew.h"
#include "hugepages.h"
#include "testutil.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <new>
#include <string>

#include <sys/resource.h>
#include <unistd.h>

namespace {

// The form of new a row allocates with; each returns null where the form
// reports failure that way, and lets bad_alloc through.
struct Form {
    const char* name;
    std::function<void*(std::size_t)> allocate;
    std::function<void(void*)> release;
};

const Form kForms[] = {
    {"new", [](std::size_t size) { return ::operator new(size); }, [](void* block) { ::operator delete(block); }},
    {"new[]", [](std::size_t size) -> void* { return new char[size]; },
     [](void* block) { delete[] static_cast<char*>(block); }},
    {"nothrow new", [](std::size_t size) -> void* { return new (std::nothrow) char[size]; },
     [](void* block) { delete[] static_cast<char*>(block); }},
};

const char kSanitized[] = "the sanitizer's allocation function is in use, not the program's, which it leaves out";

// This process's address space in bytes, as the address-space limit counts it.
std::size_t AddressSpace()
{
    std::ifstream statm("/proc/self/statm");
    std::size_t pages = 0;
    statm >> pages;
    return pages * static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
}

// The new handlers of the rows below: each counts its calls, and on the
// first gives the reserve back (memory comes) or takes itself away (none
// will).  Called again, the first gives up too.
std::size_t g_handlerCalls = 0;
void* g_reserve = nullptr;
void GiveTheReserveBack()
{
    if (++g_handlerCalls > 1)
        std::set_new_handler(nullptr);
    std::free(g_reserve);
    g_reserve = nullptr;
}
void GiveUp()
{
    ++g_handlerCalls;
    std::set_new_handler(nullptr);
}

} // namespace

TEST(ProgramAllocation, LargeBlocksFromEveryFormOfNewAreAdvisedHugePages)
{
    if (pnSANITIZER_ALLOCATOR)
        GTEST_SKIP() << kSanitized;
    if (!hugepages::Supported())
        GTEST_SKIP() << "this kernel has no transparent huge pages";
    const struct {
        std::size_t size;
        bool advised;
    } sizes[] = {
        {pnLARGE_BLOCK * 2, true},
        {pnLARGE_BLOCK, true},
        {pnLARGE_BLOCK - 1, false},
        {std::size_t(1) << 20, false},
    };
    for (const Form& form : kForms) {
        for (const auto& row : sizes) {
            SCOPED_TRACE(std::string(form.name) + " of " + std::to_string(row.size) + " bytes");
            void* const block = form.allocate(row.size);
            ASSERT_NE(nullptr, block);
            const std::string flags = hugepages::MappingFlags(static_cast<char*>(block) + row.size / 2);
            form.release(block);
            ASSERT_FALSE(flags.empty());
            EXPECT_EQ(row.advised, hugepages::Advised(flags)) << flags;
        }
    }
}

TEST(ProgramAllocation, WhenMemoryRunsOutTheNewHandlerIsCalledThenBadAllocOrNull)
{
    if (pnSANITIZER_ALLOCATOR)
        GTEST_SKIP() << kSanitized;
    // In a child whose address space has room for 16 MiB more beside a
    // reserve of 48 MiB: too little for a small block of 24 MiB or a large
    // one of 32 MiB until the handler gives the reserve back.  A size no
    // allocator can give fails whatever the handler does.
    const std::size_t kMiB = std::size_t(1) << 20;
    const std::size_t kHopeless = SIZE_MAX / 2;
    const struct {
        std::size_t size;
        void (*handler)();
        const char* outcome[3];   // per form: new, new[], nothrow new
        std::size_t calls;
    } rows[] = {
        {24 * kMiB, GiveTheReserveBack, {"block", "block", "block"}, 1},
        {24 * kMiB, GiveUp, {"bad_alloc", "bad_alloc", "null"}, 1},
        {32 * kMiB, GiveTheReserveBack, {"block", "block", "block"}, 1},
        {32 * kMiB, GiveUp, {"bad_alloc", "bad_alloc", "null"}, 1},
        {kHopeless, GiveUp, {"bad_alloc", "bad_alloc", "null"}, 1},
        {kHopeless, nullptr, {"bad_alloc", "bad_alloc", "null"}, 0},
    };
    for (const auto& row : rows) {
        for (std::size_t f = 0; f < sizeof kForms / sizeof kForms[0]; ++f) {
            const Form& form = kForms[f];
            SCOPED_TRACE(std::string(form.name) + " of " + std::to_string(row.size) + " bytes, handler " +
                         (row.handler == GiveTheReserveBack ? "gives memory back"
                                                            : row.handler ? "gives up" : "none"));
            const testutil::ChildResult child = testutil::RunInChild([&] {
                g_reserve = std::malloc(48 * kMiB);
                if (!g_reserve)
                    return std::string("no reserve");
                struct rlimit limit;
                getrlimit(RLIMIT_AS, &limit);
                limit.rlim_cur = AddressSpace() + 16 * kMiB;
                if (setrlimit(RLIMIT_AS, &limit) != 0)
                    return std::string("no limit");
                std::set_new_handler(row.handler);
                std::string outcome;
                try {
                    void* const block = form.allocate(row.size);
                    outcome = block ? "block" : "null";
                    if (block)
                        static_cast<volatile char*>(block)[row.size - 1] = 1;
                } catch (const std::bad_alloc&) {
                    outcome = "bad_alloc";
                }
                return outcome + ", handler calls: " + std::to_string(g_handlerCalls);
            });
            ASSERT_TRUE(child.exited) << "ended by signal " << child.signal;
            EXPECT_EQ(std::string(row.outcome[f]) + ", handler calls: " + std::to_string(row.calls), child.report);
        }
    }
}
