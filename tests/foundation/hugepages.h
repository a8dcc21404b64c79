// What the system says of the memory that holds an address: whether its
// mapping is advised huge pages, for the tests of large blocks.
#pragma once

#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>

#include <sys/stat.h>

namespace hugepages {

// Whether this kernel has transparent huge pages at all.
inline bool Supported()
{
    struct stat info;
    return stat("/sys/kernel/mm/transparent_hugepage", &info) == 0;
}

// The flags of the mapping that holds the address ("VmFlags" in smaps), each
// followed by a blank, or the empty string when no mapping holds it.
inline std::string MappingFlags(const void* address)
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

// Whether the flags hold the advice for huge pages.
inline bool Advised(const std::string& flags)
{
    return flags.find(" hg ") != std::string::npos;
}

} // namespace hugepages
