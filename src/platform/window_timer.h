// Window timers: a millisecond interval, started and stopped, polled by the shell's loop on the
// window thread. A late poll fires once and does not catch up, as desktop timers do.
#pragma once

#include <cstdint>

#include "platform/tick.h"

namespace orv {

struct WindowTimer {
  uint32_t Interval = 35;
  bool Enabled = false;
  uint32_t Due = 0;

  void Start(uint32_t now) {
    Enabled = true;
    Due = now + Interval;
  }
  void Stop() { Enabled = false; }
  // Whether the timer fires at `now`; a firing timer is due again one interval later.
  bool Fire(uint32_t now) {
    if (!Enabled || TicksSince(now, Due) >= 0x80000000u) return false;
    Due = now + Interval;
    return true;
  }
  // Milliseconds until it fires, 0 when due; -1 when stopped.
  int64_t MsUntil(uint32_t now) const {
    if (!Enabled) return -1;
    uint32_t left = TicksSince(Due, now);
    return left >= 0x80000000u ? 0 : left;
  }
};

}  // namespace orv
