// One capture serves the dump, the save and the resting check: a change anywhere in the field's
// state must make two captures differ, and the frame clock alone must not.
#include <gtest/gtest.h>

#include <functional>

#include "field/field_world.h"
#include "field_screen/field_state.h"
#include "field_screen/field_state_json.h"
#include "field_screen/saved_game.h"

namespace orv {
namespace {

using test::FieldWorld;
using test::LevelSize;

// Each case changes one part of a capture and says whether it should still equal the original. A
// part added to FieldState needs a case here, or leaving it out of the comparison would go
// unnoticed.
TEST(FieldState, EveryPartOfTheStateCountsAndTheClockDoesNot) {
  struct Case {
    const char* what;
    std::function<void(FieldState&)> change;
    bool stillEqual;
  };
  const Case cases[] = {
      {"a field variable", [](FieldState& s) { s.Vars.PlayerX += 1; }, false},
      {"the talk box", [](FieldState& s) { s.Dialogue.Talk.TalkPage += 1; }, false},
      {"the menus", [](FieldState& s) { s.Menus.PointerBob += 1; }, false},
      {"the tables", [](FieldState& s) { s.Tables.Coins += 1; }, false},
      {"the level", [](FieldState& s) { s.LevelFile += "x"; }, false},
      {"a fault", [](FieldState& s) { s.Faults += 1; }, false},
      {"a random draw", [](FieldState& s) { s.Random += 1; }, false},
      {"a picture", [](FieldState& s) { s.Pictures.push_back({PictureListId::Npc, 3, 1, 1}); }, false},
      {"the clock", [](FieldState& s) { s.Clock.TickNow += 17, s.Clock.LastFrameTick += 5; }, true},
  };
  FieldWorld w;
  w.Level("Meadow", LevelSize(640, 480));
  w.LoadLead();
  w.Open("Meadow");
  const FieldState base = CaptureField(w.F);
  for (const Case& c : cases) {
    // A fresh copy for each case keeps changes from piling up. Otherwise the clock case, which
    // expects equality, would fail on the changes made before it.
    FieldState changed = base;
    c.change(changed);
    EXPECT_EQ(changed == base, c.stillEqual) << c.what;
  }
}

// The values are changed in the capture and not in the field, so a dump or save that went back to
// the live field would miss 77, 3 and 4321.
TEST(FieldState, TheDumpAndTheSaveReadTheSameCapture) {
  FieldWorld w;
  w.Level("Meadow", LevelSize(640, 480));
  w.LoadLead();
  w.Open("Meadow");
  FieldState s = CaptureField(w.F);
  s.Vars.PlayerX = 77;
  s.Vars.Cin.CinFlags[9] = 3;
  s.Tables.Coins = 4321;
  const nlohmann::json dump = DumpFieldState(s);
  const SavedGame save = CaptureGame(s);
  EXPECT_EQ(dump["PlayerX"], 77);
  // The same flag 9 sits at index 8 in the dump, which leaves out entry 0, but at index 9 in the
  // save, which keeps the 1-based numbering.
  EXPECT_EQ(dump["CinFlags"][8], 3);
  EXPECT_EQ(dump["Coins"], 4321);
  EXPECT_EQ(dump["LevelPath"], "\\Meadow.olvl");
  EXPECT_EQ(save.PlayerX, 77);
  EXPECT_EQ(save.Flags[9], 3);
  EXPECT_EQ(save.Party.Coins, 4321);
  EXPECT_EQ(save.Level, "\\Meadow.olvl");
}

}  // namespace
}  // namespace orv
