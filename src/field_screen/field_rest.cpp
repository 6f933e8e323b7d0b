#include "field_screen/field_rest.h"

#include <utility>

#include "base/failure.h"
#include "platform/tick.h"

namespace orv {

void TakeSnapshot(const FieldScreen& f, FieldSnapshot& into) {
  into.Vars = static_cast<const FieldVars&>(f);
  into.Dialogue = static_cast<const DialogueVars&>(f);
  into.Menus = static_cast<const MenuVars&>(f);
  into.Tables = f.G;
  into.Faults = Faults().Recorded();
  into.Random = f.Svc.Rng.State();
  into.Pictures.clear();
  int list = 0;
  for (const PictureList* l : {&f.imgTile, &f.imgTileM, &f.imgTileSet, &f.imgTileSetM, &f.imgMirror, &f.imgMirrorM,
                               &f.imgChar, &f.imgCharM, &f.imgNPC, &f.imgNPCM, &f.imgTalk, &f.imgTalkM, &f.imgMenu,
                               &f.imgMenuM}) {
    for (int i = 0, last = l->HighestIndex(); i <= last; ++i)
      if (l->Exists(i)) into.Pictures.push_back({list, i, l->At(i).Width(), l->At(i).Height()});
    ++list;
  }
  into.Pictures.push_back({list, 0, f.picBGImage.Width(), f.picBGImage.Height()});
}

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
  TakeSnapshot(f, next_);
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
