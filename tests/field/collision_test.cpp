// Box and mask tests, placement after a link, and the collision pass with its links.
#include <gtest/gtest.h>

#include "field/collision.h"
#include "field/walking.h"
#include "field_world.h"

namespace orv {
namespace {

using test::FieldWorld;
using test::LevelKey;
using test::LevelSize;

// The box test the collision pass runs for every wall, object and link.
TEST(CollisionDetection, TouchingEdgesOverlap) {
  struct Case {
    int64_t a[4], b[4];
    bool hit;
  } cases[] = {
      {{0, 0, 10, 10}, {10, 0, 5, 5}, true},   {{0, 0, 10, 10}, {11, 0, 5, 5}, false},
      {{0, 0, 10, 10}, {0, 10, 5, 5}, true},   {{0, 0, 10, 10}, {0, -6, 5, 5}, false},
      {{0, 0, 10, 10}, {2, 2, 3, 3}, true},    {{-20, -20, 10, 10}, {-10, -10, 1, 1}, true},
      // Far ends of the 32-bit range: the sums must not wrap round to the other end.
      {{2147483640, 0, 10, 10}, {-2147483648LL, 0, 5, 5}, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CollisionDetection(c.a[0], c.a[1], c.a[2], c.a[3], c.b[0], c.b[1], c.b[2], c.b[3]), c.hit);
    EXPECT_EQ(CollisionDetection(c.b[0], c.b[1], c.b[2], c.b[3], c.a[0], c.a[1], c.a[2], c.a[3]), c.hit);
  }
}

// Masks: black is opaque, white transparent.
Picture Mask(int w, int h, Pixel fill) { return Picture(w, h, fill); }

TEST(PixelDetection, OnlyOpaquePairsCollide) {
  const Picture clear = Mask(10, 10, kWhite);
  const Picture solid = Mask(10, 10, kBlack);
  const Picture tiny = Mask(2, 2, kBlack);
  Picture leftColumn = Mask(10, 10, kWhite);
  FillRect(leftColumn, 0, 0, 1, 10, kBlack);
  Picture rightColumn = Mask(10, 10, kWhite);
  FillRect(rightColumn, 9, 0, 1, 10, kBlack);
  struct Case {
    const char* what;
    const Picture *m1;
    int32_t b1[4];
    const Picture* m2;
    int32_t b2[4];
    bool hit;
  } cases[] = {
      {"box 1 inside box 2, both clear", &clear, {2, 2, 5, 5}, &clear, {0, 0, 10, 10}, true},
      {"box 2 inside box 1, both clear", &clear, {0, 0, 10, 10}, &clear, {3, 3, 2, 2}, true},
      {"one column, only mask 1 opaque", &rightColumn, {0, 0, 10, 10}, &clear, {9, 0, 10, 10}, false},
      {"one column, both opaque", &rightColumn, {0, 0, 10, 10}, &leftColumn, {9, 0, 10, 10}, true},
      {"side by side, opaque columns apart", &leftColumn, {0, 0, 10, 10}, &rightColumn, {9, 0, 10, 10}, false},
      {"overlap beyond a small mask is clear", &tiny, {0, 0, 10, 10}, &solid, {5, 5, 10, 10}, false},
      {"overlap inside both masks", &solid, {0, 0, 10, 10}, &solid, {5, 5, 10, 10}, true},
      {"apart", &solid, {0, 0, 10, 10}, &solid, {20, 0, 10, 10}, false},
      {"touching edges only", &solid, {0, 0, 10, 10}, &solid, {10, 0, 10, 10}, false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(PixelDetection(*c.m1, c.b1[0], c.b1[1], c.b1[2], c.b1[3], *c.m2, c.b2[0], c.b2[1], c.b2[2], c.b2[3]),
              c.hit)
        << c.what;
}

struct PlaceWorld : FieldWorld {
  PlaceWorld() {
    Level("Big", LevelSize(1000, 800));
    Level("Tall", LevelSize(640, 480));
    F.PlayerWidth = 16;
    F.PlayerHeight = 32;
    F.PlayerX = 7;
    F.PlayerY = 9;
    F.ScrollX = 11;
    F.ScrollY = 13;
  }
  std::string File(const std::string& name) const { return Dir.Path() + "\\" + name + ".olvl"; }
};

TEST(SetTobrinPos, PlacesTheLevelPointAtTheSpriteCorner) {
  struct Case {
    const char *x, *y, *level;
    int playerX;
    double scrollX;
    int playerY;
    double scrollY;
  } cases[] = {
      {"100", "100", "Big", 100, 0, 100, 0},
      {"500", "400", "Big", 160, 340, 120, 280},
      {"900", "750", "Big", 220, 680, 190, 560},
      {"160", "120", "Big", 160, 0, 120, 0},
      {"840", "680", "Big", 160, 680, 120, 560},
      {"50", "%top", "Big", 7, 11, 0, 0},
      {"%left", "%top", "Big", 7, 11, 0, 0},
      {"50", "%bottom", "Tall", 7, 11, 208, 240},
      {"%left", "50", "Big", 0, 0, 9, 13},
      {"%right", "50", "Big", 304, 680, 9, 13},
  };
  for (const auto& c : cases) {
    PlaceWorld w;
    SetTobrinPos(w.F, c.x, c.y, w.File(c.level));
    const std::string what = std::string(c.x) + "," + c.y;
    EXPECT_EQ(w.F.PlayerX, c.playerX) << what;
    EXPECT_EQ(w.F.ScrollX, c.scrollX) << what;
    EXPECT_EQ(w.F.PlayerY, c.playerY) << what;
    EXPECT_EQ(w.F.ScrollY, c.scrollY) << what;
  }
}

TEST(SetTobrinPos, OnlyPlacementByNumbersIsRemembered) {
  PlaceWorld w;
  SetTobrinPos(w.F, "500", "400", w.File("Big"));
  SetTobrinPos(w.F, "%left", "%top", w.File("Big"));
  SetTobrinPos(w.F, "%last", "%last", w.File("Tall"));
  EXPECT_EQ(w.F.PlayerX, 160);
  EXPECT_EQ(w.F.ScrollX, 340);
  EXPECT_EQ(w.F.PlayerY, 120);
  EXPECT_EQ(w.F.ScrollY, 280);
}

TEST(SetTobrinPos, BadEntryValuesStopThePlacement) {
  {
    PlaceWorld w;
    EXPECT_THROW(SetTobrinPos(w.F, "abc", "100", w.File("Big")), StepFailed);
    EXPECT_EQ(w.F.PlayerX, 7);
    EXPECT_EQ(w.F.PlayerY, 9);
  }
  {
    PlaceWorld w;
    EXPECT_THROW(SetTobrinPos(w.F, "500", "abc", w.File("Big")), StepFailed);
    EXPECT_EQ(w.F.PlayerX, 160) << "the X already placed stays";
    EXPECT_EQ(w.F.ScrollX, 340);
    EXPECT_EQ(w.F.PlayerY, 9);
    EXPECT_EQ(w.F.LastPlayerX, 0) << "not remembered";
  }
  // %last before any placement by numbers put the lead at (0, 0): there is nothing to go back to.
  for (auto [x, y] : {std::pair{"%last", "50"}, std::pair{"50", "%last"}}) {
    PlaceWorld w;
    EXPECT_THROW(SetTobrinPos(w.F, x, y, w.File("Big")), StepFailed);
    EXPECT_EQ(w.F.PlayerX, 7);
    EXPECT_EQ(w.F.ScrollX, 11);
    EXPECT_EQ(w.F.PlayerY, 9);
    EXPECT_EQ(w.F.ScrollY, 13);
  }
  {
    PlaceWorld w;
    w.Level("NoSize", {{"GEN", "SWIDTH", "500"}});
    EXPECT_THROW(SetTobrinPos(w.F, "%left", "%top", w.File("NoSize")), StepFailed);
    EXPECT_EQ(w.F.PlayerY, 9) << "nothing placed without the size";
  }
}

// The lead walks right by 2 from (160, 200) at scroll (400, 0) into whatever stands in his way.
struct PassWorld : FieldWorld {
  void Start(const std::vector<LevelKey>& level) {
    LoadLead(16, 24);
    Level("A", LevelSize(1000, 1000) + level);
    Open("A");
    F.PlayerX = 160;
    F.PlayerY = 200;
    F.ScrollX = 400;
    F.ScrollY = 0;
    F.WalkSpeed = 2;
    F.Direction = 7;
    F.KeyHeld[4] = 1;
  }
};

// Object picture 20 x 20: the left 10 columns transparent, the right 10 opaque. The probe box
// (PlayerX, PlayerY + 16, 16, 8) after the step reaches screen x 176.
TEST(CollisionPass, ObjectsCollideOnlyWhereBothPicturesAreOpaque) {
  struct Case {
    int screenX;
    bool blocked;
  } cases[] = {{170, false}, {165, true}, {178, false}};
  for (const auto& c : cases) {
    PassWorld w;
    Picture p(20, 20, kBlack);
    FillRect(p, 10, 0, 10, 20, Rgb(90, 0, 0));
    w.Gif("Images/Map/002.gif", p);
    w.Start({{"OBJECTS", "PIC1", "1"},
             {"OBJECTS", "X1", std::to_string(402 + c.screenX)},
             {"OBJECTS", "Y1", "210"}});
    DrawCharacter(w.F);
    EXPECT_EQ(w.G.Objects[1].Touched, c.screenX <= 176) << c.screenX;
    EXPECT_EQ(w.F.ScrollX, c.blocked ? 400 : 402) << c.screenX;
  }
}

TEST(CollisionPass, NoClipTestsNothing) {
  PassWorld w;
  w.MapPicture(1, 40, 40, Rgb(90, 0, 0));
  w.Start({{"OBJECTS", "PIC1", "1"}, {"OBJECTS", "X1", "560"}, {"OBJECTS", "Y1", "200"}});
  w.F.NoClip = true;
  DrawCharacter(w.F);
  EXPECT_EQ(w.F.ScrollX, 402);
  EXPECT_FALSE(w.G.Objects[1].Touched);
}

// A link rectangle 1 just ahead of the lead in level A, leading to B at (100, 100).
std::vector<LevelKey> LinkAhead(const char* walkable, const char* to = "B", const char* x = "100",
                                const char* y = "100") {
  return {{"LAYERS", "X1", "572"}, {"LAYERS", "Y1", "0"},  {"LAYERS", "W1", "20"}, {"LAYERS", "H1", "1000"},
          {"LAYERS", "EN1", "T"},  {"LAYERS", "WA1", walkable}, {"LAYERS", "LI1", "T"}, {"LAYERS", "LN1", to},
          {"LAYERS", "LX1", x},    {"LAYERS", "LY1", y}};
}

TEST(CollisionPass, WalkableLinkOpensTheNextLevelInTheSameFrame) {
  PassWorld w;
  w.MapPicture(1, 4, 4, Rgb(1, 1, 1));
  w.Level("B", LevelSize(640, 480) + std::vector<LevelKey>{{"OBJECTS", "PIC1", "1"}, {"OBJECTS", "X1", "3"}});
  w.Start(LinkAhead("T"));
  DrawCharacter(w.F);
  EXPECT_EQ(w.F.LevelPath, w.Dir.Path() + "\\B.olvl");
  EXPECT_EQ(w.F.LevelWidth, 640);
  EXPECT_TRUE(w.G.Objects[1].Active);
  EXPECT_EQ(w.G.Objects[1].X, 3);
  EXPECT_EQ(w.F.PlayerX, 100);
  EXPECT_EQ(w.F.ScrollX, 0);
  EXPECT_EQ(w.F.PlayerY, 100);
  EXPECT_EQ(w.F.ScrollY, 0);
}

TEST(CollisionPass, SolidLinkBlocksAndTheStepBackLandsInTheNewLevel) {
  PassWorld w;
  w.Level("B", LevelSize(640, 480));
  w.Start(LinkAhead(""));
  DrawCharacter(w.F);
  EXPECT_EQ(w.F.LevelPath, w.Dir.Path() + "\\B.olvl");
  EXPECT_EQ(w.F.PlayerX, 100);
  EXPECT_EQ(w.F.ScrollX, -2) << "the old level was scrolling: the scroll part is taken back";
  w.F.KeyHeld.fill(0);
  DrawCharacter(w.F);
  EXPECT_EQ(w.F.ScrollX, 0) << "and the next frame's range check corrects it";
}

// Level B's entry point lies inside one of B's links, whichever its number: a frame takes one
// link, so B's is taken in the next frame. Once a higher-numbered one was taken in the same pass.
TEST(CollisionPass, LinkAtTheEntryPointWaitsForTheNextFrame) {
  struct Case {
    int linkInA, linkInB;
  } cases[] = {{1, 2}, {2, 1}};
  for (const auto& c : cases) {
    PassWorld w;
    std::vector<LevelKey> a, b = LevelSize(640, 480);
    const auto rect = [](std::vector<LevelKey>& keys, int n, int x, int y, int size, const char* to, bool link) {
      const std::string i = std::to_string(n);
      keys = keys + std::vector<LevelKey>{{"LAYERS", "X" + i, std::to_string(x)}, {"LAYERS", "Y" + i, std::to_string(y)},
                                          {"LAYERS", "W" + i, std::to_string(size)},
                                          {"LAYERS", "H" + i, std::to_string(size)},
                                          {"LAYERS", "EN" + i, link ? "T" : ""}, {"LAYERS", "WA" + i, "T"},
                                          {"LAYERS", "LI" + i, link ? "T" : ""}, {"LAYERS", "LN" + i, to},
                                          {"LAYERS", "LX" + i, "100"},           {"LAYERS", "LY" + i, "100"}};
    };
    // Rectangle numbers stop at the first gap, so the unused number gets a disabled rectangle.
    for (int n = 1; n <= 2; ++n) {
      if (n == c.linkInA) rect(a, n, 572, 0, 1000, "B", true);
      else rect(a, n, 0, 0, 1, "", false);
      if (n == c.linkInB) rect(b, n, 90, 90, 50, "C", true);
      else rect(b, n, 600, 0, 1, "", false);
    }
    w.Level("B", b);
    w.Level("C", LevelSize(500, 500));
    w.Start(LevelSize(1000, 1000) + a);
    const uint32_t opensBefore = w.F.LevelOpens;
    DrawCharacter(w.F);
    EXPECT_EQ(w.F.LevelPath, w.Dir.Path() + "\\B.olvl") << c.linkInB;
    EXPECT_EQ(w.F.LevelOpens, opensBefore + 1) << c.linkInB;
    w.F.KeyHeld.fill(0);
    DrawCharacter(w.F);
    EXPECT_EQ(w.F.LevelPath, w.Dir.Path() + "\\C.olvl") << c.linkInB;
  }
}

// Two levels whose links cover each other's entry points opened some thirty levels in one frame
// and never let the lead go: now each frame opens one.
TEST(CollisionPass, LinksCoveringEachOthersEntryOpenOneLevelPerFrame) {
  PassWorld w;
  const auto cover = [](const char* to) {
    return LevelSize(1000, 1000) + std::vector<LevelKey>{{"LAYERS", "X1", "0"},  {"LAYERS", "Y1", "0"},
                                                         {"LAYERS", "W1", "1000"}, {"LAYERS", "H1", "1000"},
                                                         {"LAYERS", "EN1", "T"}, {"LAYERS", "WA1", "T"},
                                                         {"LAYERS", "LI1", "T"}, {"LAYERS", "LN1", to},
                                                         {"LAYERS", "LX1", "100"}, {"LAYERS", "LY1", "100"}};
  };
  w.Level("B", cover("A"));
  w.Start(cover("B"));
  for (int frame = 1; frame <= 4; ++frame) {
    const uint32_t before = w.F.LevelOpens;
    DrawCharacter(w.F);
    EXPECT_EQ(w.F.LevelOpens, before + 1) << frame;
    EXPECT_EQ(w.F.LevelPath, w.Dir.Path() + (frame % 2 ? "\\B.olvl" : "\\A.olvl")) << frame;
  }
}

// A link with a %last entry, taken before any placement by numbers, put the lead at (0, 0) with
// scroll (0, 0). It is not taken now, and the fault log says why; once a position was saved it is.
TEST(CollisionPass, LastEntryBeforeAnySavedPositionIsNotTaken) {
  PassWorld w;
  w.Level("B", LevelSize(640, 480));
  w.Start(LinkAhead("T", "A", "%last", "%last"));
  EXPECT_THROW(DrawCharacter(w.F), StepFailed);
  EXPECT_EQ(w.F.LevelPath, w.Dir.Path() + "\\A.olvl");
  EXPECT_EQ(w.F.PlayerX, 160);
  EXPECT_EQ(w.F.ScrollX, 402);

  SetTobrinPos(w.F, "300", "300", w.Dir.Path() + "\\A.olvl");
  w.F.PlayerX = 160, w.F.PlayerY = 200, w.F.ScrollX = 400, w.F.ScrollY = 0;
  DrawCharacter(w.F);
  EXPECT_EQ(w.F.PlayerX, 160);
  EXPECT_EQ(w.F.ScrollX, 140);
  EXPECT_EQ(w.F.PlayerY, 120);
  EXPECT_EQ(w.F.ScrollY, 180);
}

TEST(CollisionPass, BadEntryValueLeavesTheLeadInTheOldLevel) {
  PassWorld w;
  w.Level("B", LevelSize(640, 480));
  w.Start(LinkAhead("T", "B", "abc", "100"));
  EXPECT_THROW(DrawCharacter(w.F), StepFailed);
  EXPECT_EQ(w.F.LevelPath, w.Dir.Path() + "\\A.olvl");
  EXPECT_EQ(w.F.LevelWidth, 1000);
  EXPECT_EQ(w.F.ScrollX, 402);
}

}  // namespace
}  // namespace orv

namespace orv {
namespace {

// An object at the far end of the 32-bit range once stopped the pass at it in every frame, so
// every later wall and link stopped working.
TEST(CollisionPass, ObjectAtTheInt32LimitNeitherCollidesNorStopsThePass) {
  PassWorld w;
  w.MapPicture(1, 20, 20, Rgb(90, 0, 0));
  w.Start({{"OBJECTS", "PIC1", "1"},
           {"OBJECTS", "X1", "10"},
           {"OBJECTS", "Y1", "10"},
           {"OBJECTS", "PIC2", "1"},
           {"OBJECTS", "X2", "10"},
           {"OBJECTS", "Y2", "-2147483648"},
           {"LAYERS", "X1", "572"},
           {"LAYERS", "Y1", "0"},
           {"LAYERS", "W1", "20"},
           {"LAYERS", "H1", "1000"},
           {"LAYERS", "EN1", "T"}});
  // The reader leaves such an object out and says which file and key.
  EXPECT_FALSE(w.G.Objects[2].Active);
  EXPECT_TRUE(Faults().Contains("A.olvl:[OBJECTS]Y2: -2147483648")) << ::testing::PrintToString(Faults().Entries());
  // Even one that got into the tables is merely far away: the wall after it still stops the lead.
  for (int32_t far : {INT32_MIN, INT32_MAX}) {
    w.G.Objects[1].Y = far;
    w.G.Objects[1].X = far;
    Faults().Clear();
    DrawCharacter(w.F);
    EXPECT_EQ(w.F.ScrollX, 400) << far;
    EXPECT_TRUE(Faults().Entries().empty()) << ::testing::PrintToString(Faults().Entries());
  }
}

}  // namespace
}  // namespace orv
