// Reopening the open level in place: the lead keeps his level point and the scroll, moved only as
// far as a smaller level needs; a file that does not read is named before anything changes.
#include <gtest/gtest.h>

#include "field/level_reopen.h"
#include "field_world.h"

namespace orv {
namespace {

// Rewrites the file of a level that is already open, calls ReopenLevel and checks what survives of
// the old state; LevelFileProblem is tried on files that should be refused. The lead's place is
// held as a level point, PlayerX plus ScrollX. When the level shrinks, the scroll is cut to the
// new size less the 320 x 240 screen, the lead's point to the new size less his 16 x 24 sprite,
// and PlayerX is the difference of the two.
TEST(ReopenLevel, KeepsTheLeadsPlaceAndScrollClampedIntoTheNewSize) {
  // Narrowed to 500, the lead stands at 160 + 400 = 560, past his last column 500 - 16 = 484; the
  // scroll ends at 500 - 320 = 180, so PlayerX is 484 - 180 = 304. At 700 his point 500 still
  // fits, so just the split changes, to 120 + 380.
  struct Case {
    const char* what;
    int newW, newH;
    int32_t playerX, playerY;
    double scrollX, scrollY;
    int32_t wantPlayerX, wantPlayerY;
    double wantScrollX, wantScrollY;
  } cases[] = {
      {"same size", 1000, 800, 160, 120, 300, 200, 160, 120, 300, 200},
      {"a fractional scroll", 1000, 800, 160, 120, 300.5, 200.25, 160, 120, 300.5, 200.25},
      {"shrunk to the screen", 320, 240, 160, 120, 300, 200, 304, 216, 0, 0},
      {"narrower: scroll to the new right end, lead to its last column", 500, 800, 160, 120, 400, 200, 304, 120, 180, 200},
      {"narrower but the lead's place still inside", 700, 800, 100, 120, 400, 200, 120, 120, 380, 200},
      {"larger: nothing moves", 2000, 2000, 160, 120, 300, 200, 160, 120, 300, 200},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::FieldWorld w;
    w.LoadLead();
    w.Level("LinkMap", test::LevelSize(1000, 800));
    w.Open("LinkMap");
    w.F.PlayerX = c.playerX;
    w.F.PlayerY = c.playerY;
    w.F.ScrollX = c.scrollX;
    w.F.ScrollY = c.scrollY;
    w.F.Direction = 7;
    w.Level("LinkMap", test::LevelSize(c.newW, c.newH));
    ReopenLevel(w.F);
    EXPECT_EQ(w.F.LevelWidth, c.newW);
    EXPECT_EQ(w.F.PlayerX, c.wantPlayerX);
    EXPECT_EQ(w.F.PlayerY, c.wantPlayerY);
    EXPECT_EQ(w.F.ScrollX, c.wantScrollX);
    EXPECT_EQ(w.F.ScrollY, c.wantScrollY);
    EXPECT_EQ(w.F.Direction, 7);
  }
}

TEST(ReopenLevel, ClosesTalkAndMenusAndStartsTheScriptAsAnyOpening) {
  test::FieldWorld w;
  w.LoadLead();
  w.Level("LinkMap", test::LevelSize(640, 480));
  w.Open("LinkMap");
  w.F.Talking = true;
  w.F.Menu.State = MenuState::MainMenu;
  // The first writing had no script, so a running one proves that the new file was read.
  w.Level("LinkMap", test::LevelSize(640, 480) + std::vector<test::LevelKey>{{"CIN", "TYPE1", "19"}, {"CIN", "INTCON1", "5"}, {"CIN", "TYPE2", "999"}});
  ReopenLevel(w.F);
  EXPECT_FALSE(w.F.Talking);
  EXPECT_EQ(w.F.Menu.State, MenuState::None);
  EXPECT_TRUE(w.F.Cin.CinematicRunning);
}

TEST(ReopenLevel, AFileThatDoesNotReadIsNamedWithItsReason) {
  test::TempDir dir;
  struct Case {
    const char* text;
    const char* reason;  // "" when the file would be reopened
  } cases[] = {
      {"[GEN]\nSWIDTH=640\nSHEIGHT=480\n", ""},
      {"", "empty"},
      {"[GEN]\nSHEIGHT=480\n", "no SWIDTH"},
      {"[GEN]\nSWIDTH=640\nSHEIGHT=tall\n", "SHEIGHT=tall"},
      {"[GEN]\nSWIDTH=99999\nSHEIGHT=480\n", "SWIDTH=99999"},
  };
  for (const Case& c : cases) {
    const std::string path = dir.Write("Level.olvl", c.text);
    const std::string problem = LevelFileProblem(path);
    // Searching for an empty reason would succeed in any message, so the readable file is compared
    // with the empty string instead.
    if (std::string(c.reason).empty())
      EXPECT_EQ(problem, "") << c.text;
    else
      EXPECT_NE(problem.find(c.reason), std::string::npos) << c.text << " -> " << problem;
  }
  EXPECT_NE(LevelFileProblem(dir / "Missing.olvl").find("cannot read"), std::string::npos);
}

}  // namespace
}  // namespace orv
