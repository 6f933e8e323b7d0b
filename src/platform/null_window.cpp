// Windows that exist only as ids.
#include "platform/null_window.h"

namespace orv {

namespace {

// Stands in for a real window by keeping an id and ignoring all output, while its window system
// hands out the ids and replays queued events in order.
class NullWindow : public Window {
 public:
  explicit NullWindow(uint32_t id) : id_(id) {}
  uint32_t Id() const override { return id_; }
  void Present(const Picture&) override {}
  void SetCaption(const std::string&) override {}
  void Show(bool) override {}
  void SetCursor(const Picture&, int, int) override {}

 private:
  uint32_t id_;
};

}  // namespace

// Counting up first makes the first id 1, so 0 is never the first window's.
std::unique_ptr<Window> NullWindowSystem::Open(const std::string&, int, int, bool) {
  return std::make_unique<NullWindow>(++lastId_);
}

std::optional<Event> NullWindowSystem::WaitEvent(int) {
  if (queue_.empty()) return std::nullopt;
  Event e = queue_.front();
  queue_.pop_front();
  return e;
}

}  // namespace orv
