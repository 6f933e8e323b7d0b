// The window system with no windows: the headless shell's. Events come from a queue the caller
// fills, never from a device; presenting shows nothing; waiting never sleeps, since the clock the
// screens see is a fake one that the caller moves.
#pragma once

#include <deque>
#include <memory>

#include "platform/window.h"

namespace orv {

class NullWindowSystem : public WindowSystem {
 public:
  // Questions go to `boxes` (scripted answers, as a rule).
  explicit NullWindowSystem(MessageBoxes& boxes) : boxes_(boxes) {}

  std::unique_ptr<Window> Open(const std::string& caption, int width, int height, bool closeBox) override;
  // The next queued event; none when the queue is empty, without waiting.
  std::optional<Event> WaitEvent(int timeoutMs) override;
  MessageBoxes& Boxes() override { return boxes_; }

  void Push(const Event& e) { queue_.push_back(e); }

 private:
  MessageBoxes& boxes_;
  std::deque<Event> queue_;
  uint32_t lastId_ = 0;
};

}  // namespace orv
