// Lets an idle field screen stop drawing until input comes.
//
// A field frame depends on the field's state and the keys that arrived before it, never on the
// clock (which only paces frames). So once a frame with no input before it leaves the state and
// the picture exactly as it found them, every later frame would do the same until the next input:
// the screen rests. Input wakes it with its frame clock put where uninterrupted frames would have
// left it, so the next frame falls when it would have and keys act on the same frame as always.
#pragma once

#include <cstdint>

#include "base/picture.h"
#include "field_screen/field_state.h"

namespace orv {

class FieldRest {
 public:
  // Off, the screen never rests (frames are still counted).
  void Allow(bool allowed) { allowed_ = allowed; }
  // After a frame was drawn: decides whether the screen may rest.
  void Drawn(const FieldScreen& f);
  // Before input reaches the field: wakes it, counting the frames that passed while it rested.
  void Input(FieldScreen& f);
  bool Resting() const { return resting_; }
  // Field frames so far: those drawn and those a resting screen passed over.
  uint64_t Frames() const { return frames_; }

 private:
  bool allowed_ = false;
  bool resting_ = false;
  bool quiet_ = false;  // no input since the last frame, whose picture `last_` holds
  Picture last_;
  bool haveShot_ = false;  // `shot_` holds the last frame's state
  FieldState shot_, next_;
  uint64_t frames_ = 0;
};

}  // namespace orv
