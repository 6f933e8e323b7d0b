// The 32-bit millisecond tick count, real or fake, and wrap-safe elapsed time.
#pragma once

#include <cstdint>

namespace orv {

class TickSource {
 public:
  virtual ~TickSource() = default;
  virtual uint32_t Now() = 0;
};

// Milliseconds since the process started, wrapping after 2^32 ms.
class RealTickSource : public TickSource {
 public:
  uint32_t Now() override;
};

// Time moves only when told to.
class FakeTickSource : public TickSource {
 public:
  explicit FakeTickSource(uint32_t start = 0) : now_(start) {}
  uint32_t Now() override { return now_; }
  void Advance(uint32_t ms) { now_ += ms; }
  void Set(uint32_t ms) { now_ = ms; }

 private:
  uint32_t now_;
};

// A clock that can be stopped: while paused, Now() stays where it stopped, and afterwards it runs
// on from there, so every screen sees the pause as no time at all.
class PausableTickSource : public TickSource {
 public:
  explicit PausableTickSource(TickSource& inner) : inner_(inner) {}
  uint32_t Now() override { return paused_ ? stoppedAt_ : inner_.Now() - lost_; }
  void Pause() {
    if (paused_) return;
    stoppedAt_ = Now();
    paused_ = true;
  }
  void Resume() {
    if (!paused_) return;
    lost_ = inner_.Now() - stoppedAt_;
    paused_ = false;
  }

 private:
  TickSource& inner_;
  bool paused_ = false;
  uint32_t stoppedAt_ = 0;
  uint32_t lost_ = 0;
};

// now - then, modulo 2^32: correct across the wrap.
constexpr uint32_t TicksSince(uint32_t now, uint32_t then) { return now - then; }

}  // namespace orv
