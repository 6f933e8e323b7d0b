// The battle demo: the opening swing behind parting letterbox bars, the camera settling, the
// arrow keys turning it, and each 35 ms frame of panorama and combatants.
#include "battle/battle_screen.h"

#include <cmath>
#include <cstdlib>
#include <numbers>
#include <string>

#include "base/failure.h"
#include "core/mask.h"
#include "core/numbers.h"
#include "core/paths.h"
#include "core/sound.h"
#include "platform/events.h"
#include "base/gif.h"

namespace orv {

namespace {

constexpr int kFrames = 4;

int Round(double v) { return static_cast<int>(RoundHalfEven(v)); }

// Frames 0..3 of a set into elements 0..3, their masks into 4..7.
void LoadSet(BattleScreen& b, PictureList& list, const std::string& set) {
  // Element 5, for example, gets the file ending in "1M", the mask of frame 1. Element 0 is there
  // from the start, so Create begins at 1. It throws on an element that exists, so a list cannot
  // be loaded twice without removing its elements first.
  for (int k = 0; k < 2 * kFrames; ++k) {
    if (k > 0) list.Create(k);
    const std::string name = set + std::to_string(k % kFrames) + (k < kFrames ? "" : "M");
    Guarded([&] { list[k] = LoadGif(ResolvePath(b.Svc.ProgramFolder, "\\Images\\Battle\\" + name + ".gif")); });
  }
}

void LoadPictures(BattleScreen& b) {
  b.picBG.Create(1);
  const char* const arenas[] = {"Arena1", "Arena2"};
  for (int i = 0; i < 2; ++i)
    Guarded([&] { b.picBG[i] = LoadGif(ResolvePath(b.Svc.ProgramFolder, std::string("\\Images\\Battle\\") + arenas[i] + ".gif")); });
  LoadSet(b, b.picFront, "HeroFront");
  LoadSet(b, b.picBack, "HeroBack");
  LoadSet(b, b.picFront2, "FoeFront");
  LoadSet(b, b.picBack2, "FoeBack");
}

// The far combatant at its own size, through its mask.
void DrawFar(Picture& dst, double left, double top, const PictureList& set, int frame, int w, int h) {
  // The order matters: AND blackens the figure's shape and keeps the background where the mask is
  // white, then OR fills in the figure. The other way round, AND would wipe the figure out again.
  const int x = Round(left), y = Round(top);
  Blit(dst, x, y, w, h, set[frame + kFrames], 0, 0, RasterOp::And);
  Blit(dst, x, y, w, h, set[frame], 0, 0, RasterOp::Or);
}

// The near combatant from behind, stretched s pixels larger, through its stretched mask.
void DrawNear(Picture& dst, double left, double top, const PictureList& set, int frame, int srcW, int srcH,
              int dstW, int dstH) {
  // Mask and picture are stretched between the same rectangles, so their edges still meet after
  // scaling.
  const int x = Round(left), y = Round(top);
  StretchBlit(dst, x, y, dstW, dstH, set[frame + kFrames], 0, 0, srcW, srcH, RasterOp::And);
  StretchBlit(dst, x, y, dstW, dstH, set[frame], 0, 0, srcW, srcH, RasterOp::Or);
}

// A full turn is 64 steps, so an angle of 32 is pi. The path is a flat ellipse, 100 pixels to each
// side but only 12.5 up and down. Screen y grows downwards, so angle 16 is the lowest and nearest
// point: combatant 1 then stands at left 125, top 150.5.
void PlaceCombatants(BattleScreen& b) {
  const double a1 = std::numbers::pi * b.Angle1 / 32, a2 = std::numbers::pi * b.Angle2 / 32;
  b.Front1Left = 125 + 100 * std::cos(a1);
  b.Front1Top = 138 + 12.5 * std::sin(a1);
  b.Front2Left = 125 + 100 * std::cos(a2);
  b.Front2Top = 143 + 12.5 * std::sin(a2);
}

void DrawFrame(BattleScreen& b) {
  Picture& d = b.BackBuffer;
  d.Clear(kBlack);
  // The band repeats the first panorama at both places.
  for (int i = 0; i < 2; ++i)
    Blit(d, Round(b.BGLeft[i]), Round(b.BGTop[0]), kPanoramaWidth, kPanoramaHeight, b.picBG[0], 0, 0);
  PlaceCombatants(b);
  // From 0 to 32 the first combatant is on the lower, near half of the ellipse, so it is drawn
  // last, over the other. The start angles lie 32 apart and both rotations move them together,
  // which keeps the other on the far half. s peaks at 16 when the angle is 16; at 18 it is 14,
  // giving a near figure of 66 x 71.
  if (b.Angle1 <= 32) {
    const int s = 16 - std::abs(b.Angle1 - 16);
    DrawFar(d, b.Front2Left, b.Front2Top, b.picFront2, b.BattleFrame, 35, 54);
    DrawNear(d, b.Front1Left, b.Front1Top, b.picBack, b.BattleFrame, 52, 57, 52 + s, 57 + s);
  } else {
    const int s = 16 - std::abs(b.Angle2 - 16);
    DrawFar(d, b.Front1Left, b.Front1Top, b.picFront, b.BattleFrame, 54, 58);
    // The width grows from the front picture's 35, as the stage has always drawn it.
    DrawNear(d, b.Front2Left, b.Front2Top, b.picBack2, b.BattleFrame, 36, 54, 35 + s, 54 + s);
  }
  // The bars go on last, so that they cover the scene and the combatants.
  FillRect(d, 0, 0, kBattleWidth, b.Letterbox, kBlack);
  FillRect(d, 0, kBattleHeight - b.Letterbox, kBattleWidth, b.Letterbox, kBlack);
  b.Dirty = true;
}

}  // namespace

BattleScreen::BattleScreen(Services& services)
    : Svc(services), BackBuffer(kBattleWidth, kBattleHeight, kBlack) {}

// Meant for a fresh screen, since LoadPictures creates list elements that must not exist yet. Only
// timeBattle starts here; timeLumeth waits until the bars are gone.
void BattleLoad(BattleScreen& b) {
  PlayMusic(b.Svc.Sound, b.Svc.SoundStatus, b.Svc.ProgramFolder, "battle", false);
  b.Angle1 = 18;
  b.Angle2 = 50;
  b.Letterbox = Round(kBattleHeight / 2.0);
  b.BattleFrame = 0;
  b.BattleFrameTick = 0;
  b.RightHeld = b.LeftHeld = false;
  b.BGLeft = {0, 0 + kPanoramaWidth};
  LoadPictures(b);
  PlaceCombatants(b);
  b.timeBattle.Start(b.Svc.Ticks.Now());
  b.BackBuffer.Clear(kBlack);
  b.Dirty = true;
}

void BattleClose(BattleScreen& b) {
  b.timeBattle.Stop();
  b.timeLumeth.Stop();
  StopMusic(b.Svc.Sound, b.Svc.Boxes, b.Svc.SoundStatus);
  b.QuitRequested = true;
}

// Arrow keys only record that they are held. The turning is done in TimeBattleTick, so its speed
// does not depend on how often key events arrive.
void BattleKeyDown(BattleScreen& b, int keyCode) {
  if (keyCode == key::kEscape) BattleClose(b);
  if (keyCode == key::kRight) b.RightHeld = true;
  if (keyCode == key::kLeft) b.LeftHeld = true;
}

void BattleKeyUp(BattleScreen& b, int keyCode) {
  if (keyCode == key::kRight) b.RightHeld = false;
  if (keyCode == key::kLeft) b.LeftHeld = false;
}

// Both angles and both panorama places must move together, or the figures would slide against the
// background.
void RotateClockwise(BattleScreen& b) {
  b.Angle1 = (b.Angle1 + 1) % 64;
  b.Angle2 = (b.Angle2 + 1) % 64;
  for (double& left : b.BGLeft) left -= 5;
  // A panorama that has left the window on the left goes right behind the other.
  for (int i = 0; i < 2; ++i)
    if (b.BGLeft[i] + kPanoramaWidth < 0) b.BGLeft[i] = b.BGLeft[1 - i] + kPanoramaWidth;
}

void RotateCounterClockwise(BattleScreen& b) {
  // The wrap is written out because -1 % 64 is -1 in C++, not 63.
  b.Angle1 = b.Angle1 - 1 < 0 ? 63 : b.Angle1 - 1;
  b.Angle2 = b.Angle2 - 1 < 0 ? 63 : b.Angle2 - 1;
  for (double& left : b.BGLeft) left += 5;
  for (int i = 0; i < 2; ++i)
    if (b.BGLeft[i] > kBattleWidth) b.BGLeft[i] = b.BGLeft[1 - i] - kPanoramaWidth;
}

// Letterbox still holds the value left by the previous tick, so the opening swing goes on through
// the tick that finds it at 0. A held right key adds a second step to that swing. The frame is
// drawn after all the turning, so it shows this tick's angles.
void TimeBattleTick(BattleScreen& b) {
  if (b.Letterbox >= 0) {
    RotateClockwise(b);
  } else if (!b.timeLumeth.Enabled) {
    b.timeLumeth.Start(b.Svc.Ticks.Now());
  }
  // The counter reaches 4 before it resets, so each animation frame lasts four ticks.
  if (++b.BattleFrameTick > 3) {
    b.BattleFrameTick = 0;
    b.BattleFrame = (b.BattleFrame + 1) % kFrames;
  }
  if (b.RightHeld) RotateClockwise(b);
  if (b.LeftHeld) RotateCounterClockwise(b);
  // The bars keep shrinking below 0, where they draw nothing; held far from the int32 limit.
  if (b.Letterbox > -1000000) b.Letterbox = Round(b.Letterbox - 1.5);
  DrawFrame(b);
}

// Settles the camera at angle 6 by turning one way only: from 7 it takes one step, from 5 it goes
// round through 0 and 63, 63 steps in all. The timer is not stopped on arrival, so it also pulls
// the camera back after the player turns it away. The new angle shows at the next DrawFrame.
void TimeLumethTick(BattleScreen& b) {
  if (b.Angle1 != 6) RotateCounterClockwise(b);
}

// True only when a new frame was drawn; a timeLumeth step alone does not count.
bool BattlePoll(BattleScreen& b) {
  const uint32_t now = b.Svc.Ticks.Now();
  bool drew = false;
  if (b.timeBattle.Fire(now)) {
    TimeBattleTick(b);
    drew = true;
  }
  if (b.timeLumeth.Fire(now)) TimeLumethTick(b);
  return drew;
}

// The shorter of the two waits, so 12 and 5 give 5. Negative waits are passed over, and -1 is
// returned when neither timer has one to offer.
int64_t BattleMsUntilTimer(BattleScreen& b) {
  const uint32_t now = b.Svc.Ticks.Now();
  int64_t wait = -1;
  for (const WindowTimer* t : {&b.timeBattle, &b.timeLumeth}) {
    const int64_t ms = t->MsUntil(now);
    if (ms >= 0 && (wait < 0 || ms < wait)) wait = ms;
  }
  return wait;
}

}  // namespace orv
