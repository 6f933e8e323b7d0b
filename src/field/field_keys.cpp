// The walking keys: what an arrow pressed or released does to the lead character.
#include "field/field_keys.h"

#include "field/collision.h"
#include "field/field.h"
#include "platform/events.h"
#include "base/failure.h"

namespace orv {

namespace {

enum Arrow { kDown = 1, kLeft = 2, kUp = 3, kRight = 4 };

// How far a newly pressed arrow nudges the sprite, by the way he faces now: a turn back costs a
// bigger hop than a quarter turn, and pressing the way he already faces none.
struct Nudge {
  int32_t dx, dy;
};
Nudge NudgeFor(int arrow, int32_t direction) {
  const int facing = (direction >= 1 && direction <= 8) ? (direction + 1) / 2 : 0;  // 1 down .. 4 right
  struct Row {
    Nudge byFacing[5];  // [0] any other direction, [1] down, [2] left, [3] up, [4] right
  };
  static constexpr Row kTable[5] = {
      {},
      {{{0, 2}, {0, 0}, {0, 2}, {0, 5}, {0, 2}}},       // Down
      {{{-2, 0}, {-2, 0}, {0, 0}, {-2, 0}, {-5, 0}}},   // Left
      {{{0, -2}, {0, -5}, {0, -2}, {0, 0}, {0, -2}}},   // Up
      {{{2, 0}, {2, 0}, {5, 0}, {2, 0}, {0, 0}}},       // Right
  };
  return kTable[arrow].byFacing[facing];
}

// The direction an arrow press gives, by the other arrows held: a diagonal or the straight way.
int32_t DirectionFor(int arrow, const std::array<int32_t, 5>& held) {
  switch (arrow) {
    case kDown: return held[kLeft] == 1 ? kHeadingDownLeft : held[kRight] == 1 ? kHeadingDownRight : kHeadingDown;
    case kLeft: return held[kDown] == 1 ? kHeadingDownLeft : held[kUp] == 1 ? kHeadingUpLeft : kHeadingLeft;
    case kUp: return held[kLeft] == 1 ? kHeadingUpLeft : held[kRight] == 1 ? kHeadingUpRight : kHeadingUp;
    case kRight: return held[kDown] == 1 ? kHeadingDownRight : held[kUp] == 1 ? kHeadingUpRight : kHeadingRight;
  }
  return 0;
}

// Releasing one arrow of a diagonal leaves the other's straight direction.
int32_t DirectionAfterRelease(int arrow, int32_t d) {
  if (d < kHeadingDownLeft) return d;
  const int32_t way = (d - 1) / 2 * 2 + 1;  // a stride counts as its way
  switch (arrow) {
    case kDown: return way == kHeadingDownLeft ? kHeadingLeft : way == kHeadingDownRight ? kHeadingRight : d;
    case kLeft: return way == kHeadingDownLeft ? kHeadingDown : way == kHeadingUpLeft ? kHeadingUp : d;
    case kUp: return way == kHeadingUpLeft ? kHeadingLeft : way == kHeadingUpRight ? kHeadingRight : d;
    case kRight: return way == kHeadingUpRight ? kHeadingUp : way == kHeadingDownRight ? kHeadingDown : d;
  }
  return d;
}

}  // namespace

int ArrowIndex(int keyCode) {
  switch (keyCode) {
    case key::kDown: return kDown;
    case key::kLeft: return kLeft;
    case key::kUp: return kUp;
    case key::kRight: return kRight;
  }
  return 0;
}

void WalkKeyDown(Field& f, int keyCode) {
  const int arrow = ArrowIndex(keyCode);
  if (arrow == 0 || f.KeyHeld[arrow] != 0) return;  // a held key's repeats do nothing
  const Nudge n = NudgeFor(arrow, f.Direction);
  f.PlayerX += n.dx;
  f.PlayerY += n.dy;
  f.KeyHeld[arrow] = 1;
  f.Direction = DirectionFor(arrow, f.KeyHeld);
  // The walking step's collision pass never sees this hop, so it is tested here, with the pose it
  // leads to: a hop that would end inside a wall or a solid object, or off the level, is not taken.
  bool blocked = false;
  if (!f.NoClip && (n.dx != 0 || n.dy != 0)) Guarded([&] { blocked = LeadBlocked(f); });
  if (blocked) {
    f.PlayerX -= n.dx;
    f.PlayerY -= n.dy;
  }
}

void WalkKeyUp(Field& f, int keyCode) {
  const int arrow = ArrowIndex(keyCode);
  if (arrow == 0) return;
  f.Direction = DirectionAfterRelease(arrow, f.Direction);
  f.KeyHeld[arrow] = 0;
}

}  // namespace orv
