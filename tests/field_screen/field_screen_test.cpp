// The field screen's start sequence, frame pacing, what each menu state draws, and closing.
#include <gtest/gtest.h>

#include <string_view>

#include "field/field_world.h"

namespace orv {
namespace {

using test::FieldWorld;
using test::LevelKey;
using test::LevelSize;

constexpr Pixel kGrass = Rgb(0, 120, 0);

// A first level with a background and one object, and the lead's sprites.
struct StartedWorld : FieldWorld {
  StartedWorld() {
    WriteLeadSprites(Dir, 16, 24);
    test::WriteSolidGif(Dir, "Images/Background/grass.gif", 50, 50, kGrass);
    MapPicture(1, 10, 10, Rgb(90, 0, 0));
    Level("LinkMap", LevelSize(640, 480) + std::vector<LevelKey>{{"GEN", "TILESET", "grass"},
                                                                  {"OBJECTS", "PIC1", "1"},
                                                                  {"OBJECTS", "X1", "300"},
                                                                  {"OBJECTS", "Y1", "300"}});
    FieldActivate(F);
  }
};

TEST(FieldActivate, SetsTheStartStateAndOpensTheFirstLevel) {
  StartedWorld w;
  EXPECT_TRUE(w.F.GameRunning);
  EXPECT_EQ(w.F.FrameInterval, 20);
  EXPECT_EQ(w.F.SwapRed, 120);
  EXPECT_EQ(w.F.SwapGreen, 120);
  EXPECT_EQ(w.F.SwapBlue, 120);
  EXPECT_EQ(w.F.ScrollX, 0);
  EXPECT_EQ(w.F.ScrollY, 50);
  EXPECT_EQ(w.F.PlayerX, 60);
  EXPECT_EQ(w.F.PlayerY, 120);
  EXPECT_EQ(w.F.Direction, 1);
  EXPECT_EQ(w.F.WalkSpeed, 2);
  EXPECT_EQ(w.F.LeadName, "Tobrin");
  EXPECT_EQ(w.F.PlayerWidth, 16);
  EXPECT_EQ(w.F.LevelPath, w.Dir.Path() + "\\LinkMap.olvl");
  EXPECT_EQ(w.F.LevelWidth, 640);
  EXPECT_TRUE(w.G.Objects[1].Active);

  // Activated again, the screen does not start over.
  w.F.PlayerX = 5;
  FieldActivate(w.F);
  EXPECT_EQ(w.F.PlayerX, 5);
}

TEST(FieldActivate, AnEmptyProgramFolderStillGivesARunningScreen) {
  FieldWorld w;
  FieldActivate(w.F);
  EXPECT_TRUE(w.F.GameRunning);
  EXPECT_EQ(w.F.WalkSpeed, 2);
  EXPECT_EQ(w.F.imgChar.HighestIndex(), 21);
  EXPECT_TRUE(Faults().Contains("TobrinD1.gif"));
  EXPECT_TRUE(Faults().Contains("LinkMap.olvl:[GEN]SWIDTH"));
  EXPECT_TRUE(GameLoopPass(w.F));
}

TEST(GameLoopPass, DrawsOnlyWhenMoreThanTheIntervalHasPassed) {
  StartedWorld w;
  w.Ticks.Set(100000);
  EXPECT_TRUE(GameLoopPass(w.F)) << "the first pass after the start draws at once";
  EXPECT_EQ(MsUntilNextFrame(w.F), 21u);
  w.Ticks.Advance(10);
  EXPECT_EQ(MsUntilNextFrame(w.F), 11u);
  EXPECT_FALSE(GameLoopPass(w.F));
  w.Ticks.Advance(10);
  EXPECT_FALSE(GameLoopPass(w.F)) << "exactly 20 ms draws nothing";
  EXPECT_EQ(MsUntilNextFrame(w.F), 1u);
  w.Ticks.Advance(1);
  EXPECT_EQ(MsUntilNextFrame(w.F), 0u);
  EXPECT_TRUE(GameLoopPass(w.F)) << "21 ms draws";
  EXPECT_EQ(w.F.LastFrameTick, 100021u);
}

TEST(GameLoopPass, KeepsDrawingAcrossTheTickWrap) {
  StartedWorld w;
  w.Ticks.Set(0xFFFFFFF0u);
  EXPECT_TRUE(GameLoopPass(w.F));
  w.Ticks.Set(4);
  EXPECT_FALSE(GameLoopPass(w.F)) << "20 ms across the wrap";
  EXPECT_EQ(MsUntilNextFrame(w.F), 1u);
  w.Ticks.Set(5);
  EXPECT_TRUE(GameLoopPass(w.F));
}

// One frame with Right held, from (60, 120) at scroll (0, 50): what is drawn and whether he walks.
TEST(GameLoopPass, MenuStateDecidesWhatTheFrameDraws) {
  struct Case {
    MenuState menuState;
    bool talking, mindReading;
    bool background, map, walks;
  } cases[] = {
      {MenuState::None, false, false, true, true, true},
      {MenuState::MainMenu, false, false, true, true, false},
      {MenuState::ItemMenu, false, false, false, false, false},
      {MenuState::StatusElementMenu, false, false, false, false, false},
      {MenuState::LumChooseMenu, false, false, false, false, false},
      {static_cast<MenuState>(200), false, false, true, true, false},  // a state no menu shows in
      {MenuState::None, true, false, true, true, false},
      {MenuState::None, false, true, false, true, false},  // the mind-read colour cycle replaces the background
  };
  for (const auto& c : cases) {
    StartedWorld w;
    w.F.Menu.State = c.menuState;
    w.F.Talking = c.talking;
    w.F.MindReading = c.mindReading;
    w.F.KeyHeld[4] = 1;
    w.F.BackColor = Rgb(7, 7, 7);
    ASSERT_TRUE(GameLoopPass(w.F));
    const std::string what = std::string(MenuStateName(c.menuState)) + (c.talking ? " talking" : "") + (c.mindReading ? " reading" : "");
    const Pixel cleared = c.mindReading ? Rgb(w.F.SwapRed, w.F.SwapGreen, w.F.SwapBlue) : Rgb(7, 7, 7);
    EXPECT_EQ(w.F.BackBuffer.Get(0, 0), c.background ? kGrass : cleared) << what;
    // The map draws the lead's sprite, under the main menu too.
    EXPECT_EQ(w.F.BackBuffer.Get(61, 121) == Rgb(200, 60, 40), c.map) << what;
    EXPECT_EQ(w.F.PlayerX, c.walks ? 62 : 60) << what;
  }
}

// A menu state with no overlay in the list would open nothing; one with two would draw twice.
TEST(FieldMenus, EveryMenuStateShowsExactlyOneMenu) {
  StartedWorld w;
  int states = 0;
  for (int s = 1; std::string_view(MenuStateName(static_cast<MenuState>(s))) != "?"; ++s, ++states) {
    w.F.Menu.State = static_cast<MenuState>(s);
    int showing = 0;
    for (const Overlay<MenuField>* m : FieldMenus()) showing += m->Showing(w.F) ? 1 : 0;
    EXPECT_EQ(showing, 1) << MenuStateName(w.F.Menu.State);
  }
  EXPECT_GE(states, 9);  // the states the world's menus use today, so the walk above cannot stop early
  w.F.Menu.State = MenuState::None;
  for (const Overlay<MenuField>* m : FieldMenus()) EXPECT_FALSE(m->Showing(w.F));
}

TEST(FieldClose, ReleasesTheTilePicturesAndAsksToQuitWithoutAFault) {
  StartedWorld w;
  ASSERT_EQ(w.F.imgTile.HighestIndex(), 1);
  Faults().Clear();
  FieldClose(w.F);
  EXPECT_TRUE(w.F.QuitRequested);
  EXPECT_EQ(w.F.imgTile.HighestIndex(), 0);
  EXPECT_EQ(w.F.imgTileM.HighestIndex(), 0);
  EXPECT_TRUE(w.F.imgTile.Exists(0));
  EXPECT_EQ(Faults().Entries(), std::vector<std::string>{}) << "a clean shutdown reports nothing";
  w.Ticks.Advance(1000);
  EXPECT_FALSE(GameLoopPass(w.F));
}

}  // namespace
}  // namespace orv
