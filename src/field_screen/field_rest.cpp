#include "field_screen/field_rest.h"

#include <utility>

#include "platform/tick.h"

namespace orv {

void FieldRest::Drawn(const FieldScreen& f) {
  ++frames_;
  if (!allowed_) return;
  if (!quiet_ || !(f.BackBuffer == last_)) {
    // A new picture, or input before this frame: nothing to compare with yet.
    last_ = f.BackBuffer;  // same size every frame: copies without allocating
    quiet_ = true;
    haveShot_ = false;
    return;
  }
  CaptureField(f, next_);
  if (haveShot_ && next_ == shot_) {
    resting_ = true;
    haveShot_ = false;
    return;
  }
  std::swap(shot_, next_);
  haveShot_ = true;
}

void FieldRest::Input(FieldScreen& f) {
  quiet_ = false;
  haveShot_ = false;
  if (!resting_) return;
  resting_ = false;
  // Uninterrupted, a frame is drawn each time more than FrameInterval ticks have passed, so at
  // every FrameInterval + 1 ticks; those due by now have passed.
  const uint32_t period = f.FrameInterval >= 0 ? static_cast<uint32_t>(f.FrameInterval) + 1 : 1;
  const uint32_t passed = TicksSince(f.Svc.Ticks.Now(), f.LastFrameTick) / period;
  f.LastFrameTick += passed * period;
  frames_ += passed;
}

}  // namespace orv
