// Whether this build holds the program's own allocation function
// (pnoperatornew.cpp), which gives large blocks huge pages.
#pragma once

// A sanitizer that keeps track of memory (AddressSanitizer, ThreadSanitizer,
// MemorySanitizer, LeakSanitizer) replaces the system's allocator and the
// allocation function with its own, and the program's is left out.  The
// compiler says so for the sanitizers it compiles in; the build says so
// (PIMBREL_SANITIZER_ALLOCATOR, from the compiler and linker flags) for a
// sanitizer the compiler names no macro for, or that only the link adds.
#if defined(PIMBREL_SANITIZER_ALLOCATOR) || defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__) ||      \
    defined(__SANITIZE_HWADDRESS__)
#define pnSANITIZER_ALLOCATOR 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || __has_feature(memory_sanitizer) ||      \
    __has_feature(hwaddress_sanitizer) || __has_feature(leak_sanitizer)
#define pnSANITIZER_ALLOCATOR 1
#endif
#endif
#ifndef pnSANITIZER_ALLOCATOR
#define pnSANITIZER_ALLOCATOR 0
#endif
