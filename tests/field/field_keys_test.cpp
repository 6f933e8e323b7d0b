// The field's key handlers: nudges and directions, diagonals, held keys, running, no-clip, Escape.
#include <gtest/gtest.h>

#include "field/collision.h"
#include "field/field_keys.h"
#include "platform/events.h"
#include "field_world.h"

namespace orv {
namespace {

using test::FieldWorld;

// Sends key presses and releases to FieldKeyDown and FieldKeyUp and reads the result from the
// field screen's position, Direction, KeyHeld, WalkSpeed, NoClip and QuitRequested. The base world
// puts the lead at 100, 100 with direction 1 and walk speed 2, so expected positions are offsets
// from 100. Table rows build a new world each time, because a key left held would turn the next
// press into a repeat. The wall tests extend that world with a level, where the same nudges must
// also pass the blocking test.
struct KeyWorld : FieldWorld {
  KeyWorld() {
    F.PlayerX = 100;
    F.PlayerY = 100;
    F.Direction = 1;
    F.WalkSpeed = 2;
  }
  void Down(int k, bool shift = false) { FieldKeyDown(F, k, shift); }
  void Up(int k) { FieldKeyUp(F, k, false); }
};

TEST(FieldKeyDown, ArrowNudgesBySpriteFacingAndTurnsHim) {
  // A press against the facing moves 5 pixels, across it 2 and along it 0: Up from direction 1
  // gives 95, from 3 gives 98, from 5 leaves 100. Directions 12, 0 and 17 give the 2-pixel step as
  // well, so values outside 1 to 8 are not an error.
  struct Case {
    int direction, key, dx, dy, turnedTo;
  } cases[] = {
      {1, key::kUp, 0, -5, 5},    {3, key::kUp, 0, -2, 5},     {5, key::kUp, 0, 0, 5},
      {8, key::kUp, 0, -2, 5},    {1, key::kDown, 0, 0, 1},    {4, key::kDown, 0, 2, 1},
      {6, key::kDown, 0, 5, 1},   {7, key::kLeft, -5, 0, 3},   {2, key::kLeft, -2, 0, 3},
      {3, key::kLeft, 0, 0, 3},   {3, key::kRight, 5, 0, 7},   {8, key::kRight, 0, 0, 7},
      {12, key::kRight, 2, 0, 7}, {0, key::kDown, 0, 2, 1},    {17, key::kLeft, -2, 0, 3},
  };
  for (const auto& c : cases) {
    KeyWorld w;
    w.F.Direction = c.direction;
    w.Down(c.key);
    EXPECT_EQ(w.F.PlayerX, 100 + c.dx) << c.direction << " key " << c.key;
    EXPECT_EQ(w.F.PlayerY, 100 + c.dy) << c.direction << " key " << c.key;
    EXPECT_EQ(w.F.Direction, c.turnedTo) << c.direction << " key " << c.key;
  }
}

TEST(FieldKeyDown, RepeatsOfAHeldArrowDoNothing) {
  KeyWorld w;
  w.F.Direction = 3;
  // The first press goes from 100 to 102 and turns him to 1, where another Down would move 0
  // anyway. Position alone cannot show that repeats are ignored; the press at direction 7 below
  // does, as a fresh one would turn him back to 1.
  for (int i = 0; i < 3; ++i) w.Down(key::kDown);
  EXPECT_EQ(w.F.PlayerY, 102);
  EXPECT_EQ(w.F.KeyHeld[1], 1);
  w.F.Direction = 7;  // as if the walk animated it
  w.Down(key::kDown);
  EXPECT_EQ(w.F.Direction, 7);
}

// Sequences of presses (+) and releases (-), and the direction after each.
TEST(FieldKeys, DiagonalsAndTheirRelease) {
  struct Step {
    char action;
    int key;
    int direction;
  };
  // Releasing one key of a diagonal gives the direction of the key still held, and releasing the
  // last key keeps the direction: Left 3, Down 9, Left up 1, Down up 1. The last row releases keys
  // that were not pressed, which must leave 13 alone.
  const std::vector<std::vector<Step>> sequences = {
      {{'+', key::kLeft, 3}, {'+', key::kDown, 9}, {'-', key::kLeft, 1}, {'-', key::kDown, 1}},
      {{'+', key::kDown, 1}, {'+', key::kLeft, 9}, {'-', key::kDown, 3}},
      {{'+', key::kUp, 5}, {'+', key::kLeft, 11}, {'-', key::kLeft, 5}},
      {{'+', key::kLeft, 3}, {'+', key::kUp, 11}, {'-', key::kUp, 3}},
      {{'+', key::kUp, 5}, {'+', key::kRight, 13}, {'-', key::kUp, 7}},
      {{'+', key::kRight, 7}, {'+', key::kUp, 13}, {'-', key::kRight, 5}},
      {{'+', key::kRight, 7}, {'+', key::kDown, 15}, {'-', key::kDown, 7}},
      {{'+', key::kDown, 1}, {'+', key::kRight, 15}, {'-', key::kRight, 1}},
      {{'+', key::kUp, 5}, {'+', key::kRight, 13}, {'-', key::kDown, 13}, {'-', key::kLeft, 13}},
  };
  for (size_t s = 0; s < sequences.size(); ++s) {
    KeyWorld w;
    for (const auto& step : sequences[s]) {
      if (step.action == '+') w.Down(step.key);
      else w.Up(step.key);
      EXPECT_EQ(w.F.Direction, step.direction) << "sequence " << s << " key " << step.key << step.action;
    }
  }
}

TEST(FieldKeys, WalkingKeysOnlyWhileWalkingButReleasesAlways) {
  struct Case {
    MenuState menuState;
    bool talking, mindReading;
  } cases[] = {{MenuState::MainMenu, false, false}, {MenuState::None, true, false}, {MenuState::None, false, true}};
  for (const auto& c : cases) {
    KeyWorld w;
    w.F.Menu.State = c.menuState;
    w.F.Talking = c.talking;
    w.F.MindReading = c.mindReading;
    w.Down(key::kUp);
    EXPECT_EQ(w.F.PlayerY, 100);
    EXPECT_EQ(w.F.KeyHeld[3], 0);
    // The refused press left the slot at 0, so it is set by hand. Were a release ignored here, the
    // key would still count as held when walking resumes, and its next press would be dropped as a
    // repeat.
    w.F.KeyHeld[3] = 1;
    w.Up(key::kUp);
    EXPECT_EQ(w.F.KeyHeld[3], 0) << "released in any state";
  }
}

TEST(FieldKeys, XRunsWhileHeldOnTheField) {
  KeyWorld w;
  w.Down(key::kX);
  EXPECT_EQ(w.F.WalkSpeed, 3);
  w.F.Menu.State = MenuState::ItemMenu;
  // If the release were dropped inside a menu, he would still run at 3 after it closes.
  w.Up(key::kX);
  EXPECT_EQ(w.F.WalkSpeed, 2) << "released in any state";
  w.Down(key::kX);
  EXPECT_EQ(w.F.WalkSpeed, 2) << "X in a menu is the menu's";
}

TEST(FieldKeys, ShiftTogglesNoClipOnEveryPressWhileWalking) {
  KeyWorld w;
  w.Down(key::kShift, true);
  EXPECT_TRUE(w.F.NoClip);
  w.Down(key::kShift, true);
  EXPECT_FALSE(w.F.NoClip) << "Shift twice leaves it as it was";
  w.Down(key::kLeft, true);
  EXPECT_TRUE(w.F.NoClip) << "any key with Shift held";
  w.Down(key::kZ, false);
  EXPECT_TRUE(w.F.NoClip);
  w.F.Menu.State = MenuState::MainMenu;
  w.Down(key::kShift, true);
  EXPECT_TRUE(w.F.NoClip) << "not inside a menu";
}

TEST(FieldKeys, EscapeClosesInEveryState) {
  for (MenuState state : {MenuState::None, MenuState::MainMenu, MenuState::KivriTradeMenu}) {
    KeyWorld w;
    w.F.Menu.State = state;
    w.F.Talking = true;
    w.Down(key::kEscape, true);
    EXPECT_TRUE(w.F.QuitRequested) << state;
    EXPECT_FALSE(w.F.NoClip) << "nothing runs after Escape";
  }
}

}  // namespace
}  // namespace orv

namespace orv {
namespace {

// A 640 x 480 level whose wall runs along level y 300; the lead 16 x 24, unscrolled.
struct NudgeWorld : KeyWorld {
  NudgeWorld() {
    LoadLead(16, 24);
    Level("N", test::LevelSize(640, 480) + std::vector<test::LevelKey>{{"LAYERS", "X1", "0"},
                                                                        {"LAYERS", "Y1", "300"},
                                                                        {"LAYERS", "W1", "640"},
                                                                        {"LAYERS", "H1", "20"},
                                                                        {"LAYERS", "EN1", "T"}});
    Open("N");
    F.ScrollX = 0;
    F.ScrollY = 0;
    F.LevelWidth = 640;
    F.LevelHeight = 480;
  }
};

TEST(FieldKeyDown, NudgeNeverEndsInAWallOrOffTheLevel) {
  // With y 216, scroll 240 and a sprite 24 high, his feet are at 216 + 240 + 24 = 480, the level's
  // bottom, so 2 more pixels are refused. A refused hop is dropped whole, not shortened: Left from
  // x 1 would reach -4 and leaves him at 1, not 0.
  struct Case {
    const char* what;
    int32_t x, y;
    double scrollY;
    int direction, key;
    bool noClip;
    int32_t dx, dy;
  } cases[] = {
      {"free space", 100, 200, 0, 3, key::kDown, false, 0, 2},
      {"into the wall", 100, 273, 0, 3, key::kDown, false, 0, 0},
      {"into the wall without no-clip", 100, 273, 0, 3, key::kDown, true, 0, 2},
      {"off the level's bottom", 100, 216, 240, 3, key::kDown, false, 0, 0},
      {"off the level's left", 1, 100, 0, 7, key::kLeft, false, 0, 0},
      {"away from the wall", 100, 273, 0, 1, key::kUp, false, 0, -5},
  };
  for (const auto& c : cases) {
    NudgeWorld w;
    w.F.PlayerX = c.x;
    w.F.PlayerY = c.y;
    w.F.ScrollY = c.scrollY;
    w.F.Direction = c.direction;
    w.F.NoClip = c.noClip;
    w.Down(c.key);
    EXPECT_EQ(w.F.PlayerX, c.x + c.dx) << c.what;
    EXPECT_EQ(w.F.PlayerY, c.y + c.dy) << c.what;
    EXPECT_EQ(w.F.KeyHeld[ArrowIndex(c.key)], 1) << c.what << ": the key still counts as held";
  }
}

// The reproducer: alternating taps of Left and Down just above the wall, each Down a 2-pixel hop
// down; the lead once went through the wall and on far below the level.
TEST(FieldKeyDown, AlternatingTapsAgainstAWallDoNotCarryTheLeadThrough) {
  NudgeWorld w;
  w.F.PlayerX = 400;
  w.F.PlayerY = 266;
  for (int i = 0; i < 200; ++i) {
    // From direction 1 a Left tap moves 2 and turns him to 3, from where Down moves 2 and turns
    // him back to 1. The release is needed, or the next tap of that key would be a repeat.
    const int k = i % 2 ? key::kDown : key::kLeft;
    w.Down(k);
    w.Up(k);
    ASSERT_FALSE(LeadBlocked(w.F)) << "tap " << i << " at " << w.F.PlayerX << ", " << w.F.PlayerY;
  }
  // Down goes 266, 268, 270, 272, and the hop to 274 is refused. The 100 Left taps still move 2
  // each, from 400 to 200, which shows that a refused Down turns him all the same.
  EXPECT_EQ(w.F.PlayerY, 272);
  EXPECT_EQ(w.F.PlayerX, 200);
}

}  // namespace
}  // namespace orv
