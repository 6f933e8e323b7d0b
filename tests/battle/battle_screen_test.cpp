// The battle demo: the opening swing, the camera's angle wrap, near and far combatants, the
// enlargement of the near one, the settling turn, and the panorama band without gaps.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "support/headless_world.h"
#include "battle/battle_screen.h"
#include "platform/events.h"
#include "platform/message_box.h"
#include "platform/sound.h"
#include "platform/tick.h"
#include "support/temp_dir.h"
#include "support/tiny_world.h"

namespace orv {
namespace {

constexpr Pixel kArena = Rgb(90, 150, 220);
constexpr Pixel kHeroFront = Rgb(250, 0, 0), kHeroBack = Rgb(0, 250, 0);
constexpr Pixel kFoeFront = Rgb(0, 0, 250), kFoeBack = Rgb(250, 250, 0);

struct BattleWorld : test::HeadlessWorld {
  BattleWorld() : HeadlessWorld(1000) {
    const std::string d = "Images/Battle/";
    test::WriteSolidGif(Dir, d + "Arena1.gif", 440, 200, kArena);
    test::WriteSolidGif(Dir, d + "Arena2.gif", 440, 200, Rgb(200, 40, 40));
    struct Set {
      const char* name;
      int w, h;
      Pixel colour;
    } sets[] = {{"HeroFront", 54, 58, kHeroFront},
                {"HeroBack", 52, 57, kHeroBack},
                {"FoeFront", 35, 54, kFoeFront},
                {"FoeBack", 36, 54, kFoeBack}};
    for (const Set& s : sets)
      for (int k = 0; k < 4; ++k) {
        test::WriteSolidGif(Dir, d + s.name + std::to_string(k) + ".gif", s.w, s.h, s.colour);
        test::WriteSolidGif(Dir, d + s.name + std::to_string(k) + "M.gif", s.w, s.h, kBlack);  // all opaque
      }
    Screen = std::make_unique<BattleScreen>(Svc);
    BattleLoad(*Screen);
  }
  void Tick(int n = 1) {
    for (int i = 0; i < n; ++i) {
      Ticks.Advance(35);
      BattlePoll(*Screen);
    }
  }
  // The camera at rest: the bars gone and the settling timer running.
  void Settled(int angle1) {
    Screen->Letterbox = -10;
    Screen->timeLumeth.Start(Ticks.Now());
    Screen->Angle1 = angle1;
    Screen->Angle2 = (angle1 + 32) % 64;
  }
  // The bounding box of one colour in the frame: {left, top, width, height}, width 0 when absent.
  std::array<int, 4> Box(Pixel colour) const {
    const Picture& p = Screen->BackBuffer;
    int x1 = p.Width(), y1 = p.Height(), x2 = -1, y2 = -1;
    for (int y = 0; y < p.Height(); ++y)
      for (int x = 0; x < p.Width(); ++x)
        if (p.Get(x, y) == colour) {
          x1 = std::min(x1, x);
          y1 = std::min(y1, y);
          x2 = std::max(x2, x);
          y2 = std::max(y2, y);
        }
    return x2 < 0 ? std::array<int, 4>{0, 0, 0, 0} : std::array<int, 4>{x1, y1, x2 - x1 + 1, y2 - y1 + 1};
  }

  std::unique_ptr<BattleScreen> Screen;
};

TEST(Battle, OpeningSwingPartsTheBarsAndTurnsFrom18To15) {
  BattleWorld w;
  BattleScreen& b = *w.Screen;
  EXPECT_EQ(b.Letterbox, 120);
  w.Tick();
  EXPECT_EQ(b.Letterbox, 118);
  EXPECT_EQ(b.Angle1, 19);
  EXPECT_EQ(b.BackBuffer.Get(10, 117), kBlack);  // inside the top bar
  EXPECT_EQ(b.BackBuffer.Get(10, 118), kArena);
  w.Tick(60);
  EXPECT_EQ(b.Letterbox, -2);
  EXPECT_EQ(b.Angle1, 15);  // 61 clockwise steps, through 63 and 0
  EXPECT_EQ(b.Angle2, 47);
  EXPECT_FALSE(b.timeLumeth.Enabled);
  w.Tick();  // the first tick with the bars gone starts the settling turn
  EXPECT_TRUE(b.timeLumeth.Enabled);
  EXPECT_EQ(b.Angle1, 15);
}

TEST(Battle, AnglesWrapBothWays) {
  BattleWorld w;
  BattleScreen& b = *w.Screen;
  struct Case {
    int angle1, angle2;
    bool clockwise;
    int want1, want2;
  } cases[] = {{63, 31, true, 0, 32}, {31, 63, true, 32, 0}, {0, 32, false, 63, 31}, {32, 0, false, 31, 63}};
  for (const Case& c : cases) {
    b.Angle1 = c.angle1;
    b.Angle2 = c.angle2;
    c.clockwise ? RotateClockwise(b) : RotateCounterClockwise(b);
    EXPECT_EQ(b.Angle1, c.want1) << c.angle1;
    EXPECT_EQ(b.Angle2, c.want2) << c.angle1;
  }
}

TEST(Battle, NearCombatantIsSeenFromBehindUpTo32) {
  BattleWorld w;
  struct Case {
    int angle1;
    Pixel shown1, shown2, hidden1, hidden2;
  } cases[] = {{0, kHeroBack, kFoeFront, kHeroFront, kFoeBack},
               {32, kHeroBack, kFoeFront, kHeroFront, kFoeBack},
               {33, kHeroFront, kFoeBack, kHeroBack, kFoeFront},
               {63, kHeroFront, kFoeBack, kHeroBack, kFoeFront}};
  for (const Case& c : cases) {
    w.Settled(c.angle1);
    w.Screen->timeLumeth.Stop();  // hold the camera where the case puts it
    w.Tick();
    EXPECT_GT(w.Box(c.shown1)[2], 0) << c.angle1;
    EXPECT_GT(w.Box(c.shown2)[2], 0) << c.angle1;
    EXPECT_EQ(w.Box(c.hidden1)[2], 0) << c.angle1;
    EXPECT_EQ(w.Box(c.hidden2)[2], 0) << c.angle1;
  }
}

TEST(Battle, NearCombatantGrowsByUpTo16Pixels) {
  BattleWorld w;
  struct Case {
    int angle1;
    Pixel near;
    std::array<int, 4> box;
  } cases[] = {
      // Angle 16: left 125 + 100 cos(pi/2) = 125, top 138 + 12.5 = 150.5 -> 150 (ties to even).
      {16, kHeroBack, {125, 150, 52 + 16, 57 + 16}},
      // Angle 0: s = 0, at (225, 138).
      {0, kHeroBack, {225, 138, 52, 57}},
      // Combatant 2 near at angle 16: its width grows from the front picture's 35.
      {48, kFoeBack, {125, 156, 35 + 16, 54 + 16}},
  };
  for (const Case& c : cases) {
    w.Settled(c.angle1);
    w.Screen->timeLumeth.Stop();
    w.Tick();
    EXPECT_EQ(w.Box(c.near), c.box) << c.angle1;
  }
}

TEST(Battle, SettlingFromFiveTurnsCounterClockwise63Steps) {
  BattleWorld w;
  BattleScreen& b = *w.Screen;
  w.Settled(5);
  int steps = 0;
  while (b.Angle1 != 6 && steps < 200) {
    w.Tick();
    ++steps;
  }
  EXPECT_EQ(steps, 63);
  w.Tick(10);
  EXPECT_EQ(b.Angle1, 6);  // it rests there
}

TEST(Battle, HeldKeysTurnTheCameraAndReleasedItReturnsToSix) {
  BattleWorld w;
  BattleScreen& b = *w.Screen;
  w.Settled(6);
  BattleKeyDown(b, key::kLeft);
  w.Tick(3);  // each tick: one step from the key and one from the settling turn
  EXPECT_EQ(b.Angle1, 0);
  BattleKeyUp(b, key::kLeft);
  BattleKeyDown(b, key::kRight);
  w.Tick(5);  // the key's step and the settling step cancel out
  EXPECT_EQ(b.Angle1, 0);
  BattleKeyUp(b, key::kRight);
  EXPECT_FALSE(b.RightHeld);
  w.Tick(58);
  EXPECT_EQ(b.Angle1, 6);
}

TEST(Battle, PanoramaBandHasNoGapWhicheverWayTheCameraTurns) {
  BattleWorld w;
  BattleScreen& b = *w.Screen;
  b.Letterbox = -10;
  // Long runs each way, and quick reversals, from wherever the previous run left the band.
  const int runs[] = {200, -300, 7, -3, 1, -1, 150, -89, 400, -512, 33};
  for (int run : runs) {
    for (int i = 0; i < std::abs(run); ++i) {
      run > 0 ? RotateClockwise(b) : RotateCounterClockwise(b);
      ASSERT_EQ(std::abs(b.BGLeft[0] - b.BGLeft[1]), kPanoramaWidth) << run << " step " << i;
      const double left = std::min(b.BGLeft[0], b.BGLeft[1]);
      ASSERT_LE(left, 0) << run << " step " << i;
      ASSERT_GE(left + 2 * kPanoramaWidth, kBattleWidth) << run << " step " << i;
    }
    BattleKeyDown(b, key::kEscape);  // no effect on the band; ends the demo
    b.QuitRequested = false;
    b.timeBattle.Start(w.Ticks.Now());
    w.Tick();
    for (int x = 0; x < kBattleWidth; ++x) ASSERT_EQ(b.BackBuffer.Get(x, 21), kArena) << "x " << x << " after " << run;
  }
}

TEST(Battle, EscapeStopsTheMusicAndEndsTheProgram) {
  BattleWorld w;
  BattleKeyDown(*w.Screen, key::kEscape);
  EXPECT_TRUE(w.Screen->QuitRequested);
  EXPECT_FALSE(w.Screen->timeBattle.Enabled);
  EXPECT_TRUE(w.Boxes.Log.empty());  // closing nothing open succeeds silently
}

TEST(Battle, MissingPicturesDrawNothingAndTheStageStillTurns) {
  test::TempDir empty;
  HeadlessServices headless(empty.Path(), 0);
  FakeTickSource& ticks = headless.Ticks;
  Services& svc = headless.Svc;
  BattleScreen b(svc);
  BattleLoad(b);
  for (int i = 0; i < 100; ++i) {
    ticks.Advance(35);
    BattlePoll(b);
  }
  EXPECT_TRUE(b.timeLumeth.Enabled);
  EXPECT_EQ(b.BackBuffer.Get(160, 120), kBlack);
}

}  // namespace
}  // namespace orv
