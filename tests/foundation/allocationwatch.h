// Watches the test program's allocations through its own allocation
// function: how many were made, and the largest, while watching.
#pragma once

#include <cstddef>

namespace allocationwatch {

// Starts watching, from zero.
void Start();
void Stop();
std::size_t Count();
std::size_t Largest();

} // namespace allocationwatch
