// The field's key handlers: Escape, walking, talk and mind-read keys, running and no-clip, with the
// points where the menu keys join in.
#include "field/field_keys.h"

#include "core/failure.h"
#include "dialogue/mind_read.h"
#include "dialogue/talk.h"
#include "field/cinematic.h"
#include "field/collision.h"
#include "field/field_screen.h"
#include "menus/item_menu.h"
#include "menus/kivri_menu.h"
#include "menus/kivri_trade.h"
#include "menus/lumeth_menu.h"
#include "menus/main_menu.h"
#include "menus/status_menu.h"
#include "platform/events.h"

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
    case kDown: return held[kLeft] == 1 ? 9 : held[kRight] == 1 ? 15 : 1;
    case kLeft: return held[kDown] == 1 ? 9 : held[kUp] == 1 ? 11 : 3;
    case kUp: return held[kLeft] == 1 ? 11 : held[kRight] == 1 ? 13 : 5;
    case kRight: return held[kDown] == 1 ? 15 : held[kUp] == 1 ? 13 : 7;
  }
  return 0;
}

// Releasing one arrow of a diagonal leaves the other's straight direction.
int32_t DirectionAfterRelease(int arrow, int32_t d) {
  const int pair = (d - 1) / 2;  // 4 down-left, 5 up-left, 6 up-right, 7 down-right
  if (d <= 8) return d;
  switch (arrow) {
    case kDown: return pair == 4 ? 3 : pair == 7 ? 7 : d;
    case kLeft: return pair == 4 ? 1 : pair == 5 ? 5 : d;
    case kUp: return pair == 5 ? 3 : pair == 6 ? 7 : d;
    case kRight: return pair == 6 ? 5 : pair == 7 ? 1 : d;
  }
  return d;
}

// Menu keys by MenuState. Only the row of the state open when the key arrived acts, even when its
// action opens another menu.
struct MenuRow {
  const char* State;
  void (*Keys)(FieldScreen&, int);
};
constexpr MenuRow kMenuRows[] = {
    {"MainMenu", MainMenuKeys},
    {"LumethMenu", LumethMenuKeys},
    {"LumChooseMenu", LumChooseMenuKeys},
    {"KivriMenu", KivriMenuKeys},
    {"KivriChooseState", KivriChooseStateKeys},
    {"KivriTradeMenu", KivriTradeMenuKeys},
    {"ItemMenu", ItemMenuKeys},
    {"StatusMenu", StatusMenuKeys},
    {"StatusElementMenu", StatusElementMenuKeys},
};

void MenuKeyDown(FieldScreen& f, int keyCode) {
  if (f.MenuState.empty()) {
    if (keyCode == key::kX) f.WalkSpeed = 3;  // running while X is held
    return;
  }
  for (const MenuRow& row : kMenuRows) {
    if (f.MenuState != row.State) continue;
    // A menu that cannot open must not end the program: the failing action is given up.
    Guarded([&] { row.Keys(f, keyCode); });
    return;
  }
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

void WalkKeyDown(FieldScreen& f, int keyCode) {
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

void WalkKeyUp(FieldScreen& f, int keyCode) {
  const int arrow = ArrowIndex(keyCode);
  if (arrow == 0) return;
  f.Direction = DirectionAfterRelease(arrow, f.Direction);
  f.KeyHeld[arrow] = 0;
}

void FieldKeyDown(FieldScreen& f, int keyCode, bool shift) {
  if (keyCode == key::kEscape) {
    FieldClose(f);
    return;
  }

  // While a level script runs the player watches: no walking, no talk or mind-read requests.
  const bool watching = f.Cin.CinematicRunning;
  if (f.MenuState.empty() && !f.Talking && !f.MindReading && !watching) WalkKeyDown(f, keyCode);

  if (f.Talking) {
    TalkKeyDown(f, keyCode);
  } else if (keyCode == key::kZ && !ReleaseCinematicPause(f)) {
    if (!f.MindReading && !watching) f.TalkEnabled = true;
    if (f.MindReading) MindReadNextPage(f);
  }
  if (keyCode == key::kA && !f.MindReading && !f.Talking && !watching) f.MindReadEnabled = true;

  MenuKeyDown(f, keyCode);

  if (f.MenuState.empty() && shift) f.NoClip = !f.NoClip;

  if (keyCode == key::kQ) MakeAllReadable(f);
}

void FieldKeyUp(FieldScreen& f, int keyCode, bool /*shift*/) {
  WalkKeyUp(f, keyCode);  // in every state, menus included
  if (keyCode == key::kZ) f.TalkEnabled = false;  // Z held asks for a talk; released, no longer
  if (keyCode == key::kX) f.WalkSpeed = 2;
}

}  // namespace orv
