// Counts the program's heap allocations, so a benchmark can show a frame that allocates nothing.
#pragma once

#include <cstdint>

namespace orv::bench {

// Allocations made by operator new since the program started.
uint64_t Allocations();

}  // namespace orv::bench
