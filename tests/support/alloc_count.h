// Counting heap allocations made through operator new, for tests that a drawing path allocates
// nothing once warm.
#pragma once

namespace orv::test {

// Allocations through operator new made by the calling thread since the program started.
long long AllocationCount();

}  // namespace orv::test
