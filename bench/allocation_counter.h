#pragma once

#include <cstdint>

// Heap allocations made by the program so far (operator new, every form).
std::uint64_t AllocationCount();
