// The field state dump: the game's names as keys, 1-based tables from entry 1, active entries only.
#include <gtest/gtest.h>

#include "app/field_state_json.h"
#include "field_world.h"

namespace orv {
namespace {

using test::FieldWorld;
using test::LevelKey;
using test::LevelSize;

// Opens a small level, sets a few values by hand and compares the JSON that DumpFieldState builds
// from the screen and the game. Tables lose their unused entry 0, so C++ entry n of KeyHeld or
// Party is JSON element n - 1. Objects and Layers also drop inactive entries, so there the
// position says nothing and Index carries the real number.
TEST(DumpFieldState, NamesTypesAndActiveEntriesOnly) {
  FieldWorld w;
  w.MapPicture(2, 6, 5, Rgb(1, 1, 1));
  w.Level("LinkMap", LevelSize(640, 480) + std::vector<LevelKey>{{"OBJECTS", "PIC1", "2"},
                                                                  {"OBJECTS", "X1", "33"},
                                                                  {"OBJECTS", "TALK1", "T"},
                                                                  {"OBJECTS", "1STTALK1", "Hi"},
                                                                  {"OBJECTS", "PIC2", "2"},
                                                                  {"LAYERS", "X1", "4"},
                                                                  {"LAYERS", "X2", "5"},
                                                                  {"LAYERS", "EN2", "T"},
                                                                  {"LAYERS", "LI2", "T"},
                                                                  {"LAYERS", "LN2", "Cave"}});
  FieldActivate(w.F);
  w.F.KeyHeld[4] = 1;
  w.G.Party[2].Name = "Ana";
  w.G.Party[2].Power[1] = 7;
  w.G.Party[2].KivriState[10] = "SET";
  w.G.Coins = 12;

  const nlohmann::json j = DumpFieldState(w.F);
  EXPECT_EQ(j["MenuState"], "");
  EXPECT_EQ(j["PlayerX"], 60);
  EXPECT_EQ(j["ScrollY"], 50.0);
  EXPECT_EQ(j["LevelPath"], "\\LinkMap.olvl");
  EXPECT_EQ(j["LevelWidth"], 640);
  // The type is checked because a flag dumped as 0 or 1 would be a number in the JSON.
  EXPECT_TRUE(j["GameRunning"].is_boolean());
  EXPECT_TRUE(j["NoClip"].is_boolean());
  EXPECT_EQ(j["KeyHeld"], nlohmann::json({0, 0, 0, 1}));
  EXPECT_EQ(j["Coins"], 12);

  ASSERT_EQ(j["Objects"].size(), 2u);
  EXPECT_EQ(j["Objects"][0]["Index"], 1);
  EXPECT_EQ(j["Objects"][0]["X"], 33);
  EXPECT_EQ(j["Objects"][0]["FirstTalk"], "Hi");
  EXPECT_EQ(j["Objects"][0]["CanTalk"], true);
  EXPECT_EQ(j["Objects"][1]["Index"], 2);
  // Both objects name picture 2, so the second shares slot 1 and takes its width of 6.
  EXPECT_EQ(j["Objects"][1]["TileIndex"], 1);
  EXPECT_EQ(j["Objects"][1]["Width"], 6);
  // Rectangle 1 has an X but no EN key, so rectangle 2 becomes element 0 and keeps Index 2.
  ASSERT_EQ(j["Layers"].size(), 1u) << "enabled rectangles only";
  EXPECT_EQ(j["Layers"][0]["Index"], 2);
  EXPECT_EQ(j["Layers"][0]["LinkLevel"], "Cave");

  ASSERT_EQ(j["Party"].size(), 4u);
  const auto& ana = j["Party"][1];
  EXPECT_EQ(ana["Name"], "Ana");
  ASSERT_EQ(ana["Power"].size(), 6u);
  EXPECT_EQ(ana["Power"][0], 7);
  ASSERT_EQ(ana["KivriState"].size(), 10u);
  // KivriState[10] is the last entry and lands at 9, so a dump that started at entry 0 would fail
  // here.
  EXPECT_EQ(ana["KivriState"][9], "SET");
}

}  // namespace
}  // namespace orv
