// The program's single pseudo-random generator: fixed start state, portable sequence.
#pragma once

#include <cstdint>

namespace orv {

class Random {
 public:
  // Uniform in [0, 1), 24 bits of resolution, identical on every machine.
  double Next();
  // The whole part of n x Next(): 0 .. n-1.
  int32_t Below(int32_t n);
  void Reset() { state_ = kStart; }
  // Where the sequence stands: equal states give equal numbers from here on.
  uint64_t State() const { return state_; }

 private:
  static constexpr uint64_t kStart = 0x4F5256414E544132ull;  // never seeded from the clock
  uint64_t state_ = kStart;
};

}  // namespace orv
