// splitmix64 steps: tiny, well distributed, and defined purely by integer arithmetic.
#include "core/random.h"

namespace orv {

double Random::Next() {
  uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  z ^= z >> 31;
  return static_cast<double>(z >> 40) / 16777216.0;  // 24 bits, exact in a double
}

int32_t Random::Below(int32_t n) { return static_cast<int32_t>(Next() * n); }

}  // namespace orv
