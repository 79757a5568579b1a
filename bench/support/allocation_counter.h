#pragma once
// Counts every allocation of the program (operator new is replaced in allocation_counter.cpp), so
// a benchmark can report allocations per frame.
#include <cstdint>

namespace soiree::bench {

// Allocations since the program started.
int64_t AllocationCount();

}  // namespace soiree::bench
