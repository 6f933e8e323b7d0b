// The battle demo window frmBattle: a battle stage whose camera turns round two combatants.
#pragma once

#include <array>
#include <cstdint>

#include "core/services.h"
#include "base/picture.h"
#include "base/picture_list.h"
#include "platform/window_timer.h"

namespace orv {

inline constexpr int kBattleWidth = 320;
inline constexpr int kBattleHeight = 240;
inline constexpr int kPanoramaWidth = 440;
inline constexpr int kPanoramaHeight = 200;

struct BattleScreen {
  explicit BattleScreen(Services& services);

  Services& Svc;
  Picture BackBuffer;  // 320 x 240
  bool QuitRequested = false;
  bool Dirty = true;   // BackBuffer holds a frame not yet shown

  int32_t Angle1 = 18, Angle2 = 50;
  int32_t Letterbox = 120;
  int32_t BattleFrame = 0, BattleFrameTick = 0;
  bool RightHeld = false, LeftHeld = false;
  WindowTimer timeBattle, timeLumeth;

  PictureList picBG{"picBG"};
  std::array<double, 2> BGLeft{0, kPanoramaWidth}, BGTop{20, 20};  // the panoramas' places
  PictureList picFront{"picFront"}, picBack{"picBack"}, picFront2{"picFront2"}, picBack2{"picBack2"};
  // The places of picFront(0) and picFront2(0): where the combatants stand.
  double Front1Left = 0, Front1Top = 0, Front2Left = 0, Front2Top = 0;
};

// Load: the music, the start values and the pictures; starts timeBattle.
void BattleLoad(BattleScreen& b);
// Unload: stops the music and asks the shell to end the program.
void BattleClose(BattleScreen& b);
void BattleKeyDown(BattleScreen& b, int keyCode);
void BattleKeyUp(BattleScreen& b, int keyCode);

// Runs the timers due at the tick source's time; returns whether a frame was drawn.
bool BattlePoll(BattleScreen& b);
int64_t BattleMsUntilTimer(BattleScreen& b);

void RotateClockwise(BattleScreen& b);
void RotateCounterClockwise(BattleScreen& b);
void TimeBattleTick(BattleScreen& b);
void TimeLumethTick(BattleScreen& b);

}  // namespace orv
