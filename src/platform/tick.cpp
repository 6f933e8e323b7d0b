// The real millisecond tick count: a monotonic clock cut to 32 bits, so it wraps like the desktop's.
#include "platform/tick.h"

#include <chrono>

namespace orv {

namespace {
const auto kProcessStart = std::chrono::steady_clock::now();
}

uint32_t RealTickSource::Now() {
  auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - kProcessStart);
  return static_cast<uint32_t>(ms.count());
}

}  // namespace orv
