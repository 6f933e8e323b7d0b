// The lead character's walking step: animation, scroll range, edges, diagonal step and stepping back.
#include <gtest/gtest.h>

#include "field/walking.h"
#include "field_world.h"

namespace orv {
namespace {

using test::FieldWorld;
using test::LevelKey;
using test::LevelSize;

enum { kDown = 1, kLeft = 2, kUp = 3, kRight = 4 };

struct WalkWorld : FieldWorld {
  explicit WalkWorld(int width = 1000, int height = 1000, std::vector<LevelKey> extra = {}) {
    LoadLead(16, 24);
    Level("L", LevelSize(width, height) + extra);
    Open("L");
    F.WalkSpeed = 2;
    F.Direction = 1;
  }
  void Place(int x, int y, double scrollX, double scrollY) {
    F.PlayerX = x;
    F.PlayerY = y;
    F.ScrollX = scrollX;
    F.ScrollY = scrollY;
  }
  void Hold(std::initializer_list<int> arrows) {
    F.KeyHeld.fill(0);
    for (int a : arrows) F.KeyHeld[a] = 1;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) DrawCharacter(F);
  }
};

// From the left edge the sprite walks to the centre line, the level scrolls until its right end
// shows, and then the sprite walks on.
TEST(DrawCharacter, WalkingRightAcrossA640Level) {
  WalkWorld w(640, 480);
  w.Place(100, 120, 0, 0);
  w.Hold({kRight});
  struct Point {
    int frames, playerX;
    double scrollX;
  } path[] = {{1, 102, 0}, {29, 160, 0}, {1, 160, 2}, {10, 160, 22}, {149, 160, 320}, {1, 162, 320}, {9, 180, 320}};
  int total = 0;
  for (const auto& p : path) {
    w.Frames(p.frames);
    total += p.frames;
    EXPECT_EQ(w.F.PlayerX, p.playerX) << "after " << total << " frames";
    EXPECT_EQ(w.F.ScrollX, p.scrollX) << "after " << total << " frames";
    EXPECT_EQ(w.F.PlayerY, 120);
    EXPECT_EQ(w.F.ScrollY, 0);
  }

  // Back to the left: the sprite returns to the centre line before the level scrolls back.
  w.Hold({kLeft});
  w.Frames(10);
  EXPECT_EQ(w.F.PlayerX, 160);
  EXPECT_EQ(w.F.ScrollX, 320);
  w.Frames(1);
  EXPECT_EQ(w.F.PlayerX, 160);
  EXPECT_EQ(w.F.ScrollX, 318);
}

TEST(DrawCharacter, TwoArrowsStepWalkSpeedOver115Rounded) {
  struct Case {
    int walkSpeed;
    std::initializer_list<int> held;
    int step;
  } cases[] = {{2, {kDown, kRight}, 2}, {3, {kDown, kRight}, 3}, {4, {kDown, kRight}, 3},
               {5, {kUp, kLeft}, -4},   {3, {kDown}, 3},          {4, {kRight}, 4}};
  for (const auto& c : cases) {
    WalkWorld w;
    w.Place(160, 120, 400, 400);
    w.F.WalkSpeed = c.walkSpeed;
    w.Hold(c.held);
    w.Frames(1);
    const bool vertical = w.F.KeyHeld[kDown] || w.F.KeyHeld[kUp];
    const bool horizontal = w.F.KeyHeld[kLeft] || w.F.KeyHeld[kRight];
    EXPECT_EQ(w.F.ScrollY, 400 + (vertical ? c.step : 0)) << "speed " << c.walkSpeed;
    EXPECT_EQ(w.F.ScrollX, 400 + (horizontal ? c.step : 0)) << "speed " << c.walkSpeed;
    EXPECT_EQ(w.F.PlayerX, 160);
    EXPECT_EQ(w.F.PlayerY, 120);
  }
}

TEST(DrawCharacter, WalkingPictureChangesEveryFourthFrame) {
  WalkWorld w;
  w.Place(160, 120, 400, 400);
  w.Hold({kDown});
  w.F.AnimTick = 0;
  const int expected[] = {1, 1, 1, 2, 2, 2, 2, 1, 1};
  for (int i = 0; i < 9; ++i) {
    w.Frames(1);
    EXPECT_EQ(w.F.Direction, expected[i]) << "call " << i + 1;
  }

  w.F.Direction = 8;
  w.Hold({});
  w.Frames(1);
  EXPECT_EQ(w.F.Direction, 7) << "released: back to the standing picture";
  w.Frames(1);
  EXPECT_EQ(w.F.Direction, 7);
}

TEST(DrawCharacter, ScrollIsPutBackInsideTheLevelFirst) {
  WalkWorld w(1000, 800);
  w.Place(100, 60, -3, -5);
  w.Frames(1);
  EXPECT_EQ(w.F.ScrollX, 0);
  EXPECT_EQ(w.F.ScrollY, 0);

  w.Place(100, 60, 900, 700);
  w.Frames(1);
  EXPECT_EQ(w.F.ScrollX, 680);
  EXPECT_EQ(w.F.ScrollY, 560);

  // A level narrower than the screen ends with a negative scroll, and the sprite moves.
  WalkWorld narrow(200, 800);
  narrow.Place(10, 120, 0, 300);
  narrow.Hold({kRight});
  narrow.Frames(1);
  EXPECT_EQ(narrow.F.ScrollX, -120);
  EXPECT_EQ(narrow.F.PlayerX, 12);
}

// Walking down a level exactly as high as the screen: the sprite stops on the centre line, each
// frame scrolls one step, and the next frame's range check takes it back.
TEST(DrawCharacter, LevelAsHighAsTheScreen) {
  WalkWorld w(1000, 240);
  w.Place(100, 110, 0, 0);
  w.Hold({kDown});
  w.Frames(5);
  EXPECT_EQ(w.F.PlayerY, 120);
  EXPECT_EQ(w.F.ScrollY, 0);
  w.Frames(1);
  EXPECT_EQ(w.F.PlayerY, 120);
  EXPECT_EQ(w.F.ScrollY, 2);
  w.Frames(3);
  EXPECT_EQ(w.F.PlayerY, 120);
  EXPECT_EQ(w.F.ScrollY, 2);
}

// A wall whose left edge lies one pixel beyond the probe box's right edge (PlayerX + 11).
std::vector<LevelKey> WallAt(int levelX) {
  return {{"LAYERS", "X1", std::to_string(levelX)}, {"LAYERS", "Y1", "0"},  {"LAYERS", "W1", "40"},
          {"LAYERS", "H1", "1000"},                 {"LAYERS", "EN1", "T"}};
}

TEST(DrawCharacter, BlockedStepIsTakenBack) {
  struct Case {
    const char* what;
    int playerX;
    double scrollX;
    int afterX;
    double afterScroll;
  } cases[] = {
      {"scrolling", 160, 400, 160, 400},
      {"walking on the screen near the left end", 100, 0, 100, 0},
      {"stepping onto the centre line stays on it", 161, 0, 160, 0},
  };
  for (const auto& c : cases) {
    WalkWorld w(1000, 1000, WallAt(static_cast<int>(c.scrollX) + c.playerX + 12));
    w.Place(c.playerX, 200, c.scrollX, 0);
    w.Hold({kRight});
    w.Frames(1);
    EXPECT_EQ(w.F.PlayerX, c.afterX) << c.what;
    EXPECT_EQ(w.F.ScrollX, c.afterScroll) << c.what;
  }
}

TEST(DrawCharacter, NoClipWalksThroughWalls) {
  WalkWorld w(1000, 1000, WallAt(400 + 160 + 12));
  w.Place(160, 200, 400, 0);
  w.F.NoClip = true;
  w.Hold({kRight});
  w.Frames(3);
  EXPECT_EQ(w.F.ScrollX, 406);
}

TEST(LoadCharacter, SizeFromTheFirstPictureAndMissingPicturesSkipped) {
  FieldWorld w;
  test::WriteLeadSprites(w.Dir, 10, 10);
  test::WriteSolidGif(w.Dir, "Images/Character/TobrinD1.gif", 16, 24, Rgb(1, 1, 1));
  std::filesystem::remove(w.Dir / "Images/Character/TobrinUR2.gif");
  ForgetPathCache();
  w.F.LeadName = "Tobrin";
  LoadCharacter(w.F);
  EXPECT_EQ(w.F.PlayerWidth, 16);
  EXPECT_EQ(w.F.PlayerHeight, 24);
  EXPECT_EQ(w.F.imgChar.HighestIndex(), 21);
  EXPECT_EQ(w.F.imgCharM.HighestIndex(), 21);
  EXPECT_EQ(w.F.imgChar[16].Width(), 10) << "pictures after the missing one still load";
  EXPECT_TRUE(w.F.imgChar[14].Empty());
  EXPECT_TRUE(Faults().Contains("TobrinUR2.gif"));

  Faults().Clear();
  LoadCharacter(w.F);  // loading again replaces the set
  EXPECT_EQ(w.F.imgChar.HighestIndex(), 21);
  EXPECT_FALSE(Faults().Contains("imgChar"));
}

}  // namespace
}  // namespace orv
