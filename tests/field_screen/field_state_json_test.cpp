// The field state dump: the game's names as keys, 1-based tables from entry 1, active entries only.
#include <gtest/gtest.h>

#include "field_screen/field_state_json.h"
#include "field/field_world.h"

namespace orv {
namespace {

using test::FieldWorld;
using test::LevelKey;
using test::LevelSize;

// The level file supplies some of the expected values, activation supplies others, and the rest
// are written straight into the field and its tables. The dump has to gather all three kinds. No
// frame is drawn in between, so the start position and scroll are still those that activation set.
TEST(DumpFieldState, NamesTypesAndActiveEntriesOnly) {
  FieldWorld w;
  w.MapPicture(2, 6, 5, Rgb(1, 1, 1));
  // Both objects use picture 2, so the picture's size and tile index can be checked on the second
  // one. Layer 1 has an X but no EN key, which leaves it disabled, and the dump must drop it.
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
  // The last of the ten Kivri is set, and not the first, because a dump running from 0 to 9 in
  // place of 1 to 10 would miss it.
  w.G.Party[2].Kivri[10].State = "SET";
  w.G.Coins = 12;

  const nlohmann::json j = DumpFieldState(w.F);
  EXPECT_EQ(j["MenuState"], "");
  EXPECT_EQ(j["PlayerX"], 60);
  EXPECT_EQ(j["ScrollY"], 50.0);
  // The field itself holds the full path, program folder included. The dump cuts that folder off,
  // so the text does not depend on where the test's files lie.
  EXPECT_EQ(j["LevelPath"], "\\LinkMap.olvl");
  EXPECT_EQ(j["LevelWidth"], 640);
  // The type is checked because a flag dumped as 0 or 1 would be a number in JSON, and a reader
  // expecting true or false would fail on it.
  EXPECT_TRUE(j["GameRunning"].is_boolean());
  EXPECT_TRUE(j["NoClip"].is_boolean());
  // KeyHeld[4] lands in the fourth place, array index 3, since the unused entry 0 of a 1-based
  // table is not written.
  EXPECT_EQ(j["KeyHeld"], nlohmann::json({0, 0, 0, 1}));
  EXPECT_EQ(j["Coins"], 12);

  // The size check must stop the test on failure: j is const, and nlohmann leaves reading past the
  // end of a const array undefined.
  ASSERT_EQ(j["Objects"].size(), 2u);
  EXPECT_EQ(j["Objects"][0]["Index"], 1);
  EXPECT_EQ(j["Objects"][0]["X"], 33);
  EXPECT_EQ(j["Objects"][0]["FirstTalk"], "Hi");
  EXPECT_EQ(j["Objects"][0]["CanTalk"], true);
  EXPECT_EQ(j["Objects"][1]["Index"], 2);
  // Object 2 uses picture 2 yet has tile index 1, so the index follows neither the object's number
  // nor the picture's.
  EXPECT_EQ(j["Objects"][1]["TileIndex"], 1);
  EXPECT_EQ(j["Objects"][1]["Width"], 6);
  ASSERT_EQ(j["Layers"].size(), 1u) << "enabled rectangles only";
  // Filtered tables keep the original number in Index. Layer 2 stands at position 0 here, so a
  // reader must look entries up by Index and not by position.
  EXPECT_EQ(j["Layers"][0]["Index"], 2);
  EXPECT_EQ(j["Layers"][0]["LinkLevel"], "Cave");

  ASSERT_EQ(j["Party"].size(), 4u);
  const auto& ana = j["Party"][1];
  EXPECT_EQ(ana["Name"], "Ana");
  ASSERT_EQ(ana["Power"].size(), 6u);
  EXPECT_EQ(ana["Power"][0], 7);
  // The State of each Kivri is collected into one array per member, so Kivri[10].State is found at
  // KivriState[9].
  ASSERT_EQ(ana["KivriState"].size(), 10u);
  EXPECT_EQ(ana["KivriState"][9], "SET");
}

}  // namespace
}  // namespace orv

namespace orv {
namespace {

// The level leaves gaps on purpose: NPC 2 without NPC 1, and step 3 without steps 1 and 2. These
// tables are dumped at full length with their empty entries, so position is the number less one.
TEST(DumpFieldState, TalkMindReadAndScriptStateUnderTheirNames) {
  test::FieldWorld w;
  w.Level("LinkMap", test::LevelSize(640, 480) + std::vector<test::LevelKey>{{"CCHAR", "PIC2", "Hesk"},
                                                                            {"CIN", "TYPE3", "19"},
                                                                            {"CIN", "STRCON3", "wait"},
                                                                            {"CIN", "CHAR3", "2"}});
  FieldActivate(w.F);
  w.F.Talk.TalkPages = {"one", "two"};
  w.F.Talk.ChoiceState = 2;
  // The sixth glyph and flag 100 below are the last entries of their tables, where a range that is
  // off by one shows up.
  w.F.Mind.MindGlyphs[6].Y = 44;
  w.F.Cin.CinFlags[100] = 9;

  const nlohmann::json j = DumpFieldState(w.F);
  EXPECT_EQ(j["TalkPages"], nlohmann::json({"one", "two"}));
  EXPECT_EQ(j["ChoiceState"], 2);
  // These keys are checked for presence alone. Renaming or dropping one breaks the test, and the
  // message names it.
  for (const char* name : {"Talking", "TalkPage", "TalkBoxX", "TalkBoxY", "TalkBoxWidth", "TalkBoxHeight",
                           "ShowTalkIcon", "IconBoxX", "IconBoxY", "IconBoxWidth", "IconBoxHeight", "ArrowX",
                           "ArrowY", "ArrowFrame", "ArrowBob", "WordClock", "PageComplete", "YesReply", "NoReply",
                           "MindReading", "MindReadEnabled", "MindReadTarget", "SavedDirection", "MindBoxX",
                           "MindBoxY", "MindBoxWidth", "MindBoxHeight", "CinStepIndex", "CinWait",
                           "CinematicRunning", "CinLeadFacing"})
    EXPECT_TRUE(j.contains(name)) << name;
  ASSERT_EQ(j["MindGlyphs"].size(), 6u);
  EXPECT_EQ(j["MindGlyphs"][5]["Y"], 44);
  ASSERT_EQ(j["CinFlags"].size(), 100u);
  EXPECT_EQ(j["CinFlags"][99], 9);
  ASSERT_EQ(j["CinSteps"].size(), 25u);
  EXPECT_EQ(j["CinSteps"][2]["Kind"], 19);
  EXPECT_EQ(j["CinSteps"][2]["StrCon"], "wait");
  // CharNo stays text in the dump, as a script may hold something that is not a number there.
  EXPECT_EQ(j["CinSteps"][2]["CharNo"], "2");
  // Nothing above sets this flag. Opening a level that has a script starts it, and no frame has
  // run since to end it.
  EXPECT_TRUE(j["CinematicRunning"]);
  ASSERT_EQ(j["Npcs"].size(), 10u);
  EXPECT_EQ(j["Npcs"][1]["Pic"], "Hesk");
  for (const char* field : {"X", "Y", "Visible", "Walking", "Facing", "StepsLeft", "IconText", "Frame"})
    EXPECT_TRUE(j["Npcs"][1].contains(field)) << field;
}

// One Latin-1 byte in an item name or a talk line once made the dump throw and left an empty file.
TEST(DumpFieldState, Latin1TextsAreWrittenAsTheCharactersTheyAre) {
  FieldWorld w;
  w.G.Party[1].Items = "Caf\xe9 au lait";
  // The length 11 is needed: without it the string would end at the embedded zero byte and hold
  // just "Null".
  w.G.Party[1].Name = std::string("Null\0Byte\x7f\xff", 11);
  // The object must be marked active by hand, because no level is opened here and inactive objects
  // are not dumped.
  w.G.Objects[1].Active = true;
  w.G.Objects[1].FirstTalk = "\xc0 bient\xf4t";
  // Parsing the text again proves that it is valid JSON, and comparing the parsed strings leaves
  // open how the dump escapes them.
  const std::string text = DumpFieldState(w.F).dump(2);
  const nlohmann::json back = nlohmann::json::parse(text);
  EXPECT_EQ(back["Party"][0]["Items"], "Caf\u00e9 au lait");
  // The count grows from 11 bytes to 12 because the one byte ff becomes two bytes in UTF-8.
  EXPECT_EQ(back["Party"][0]["Name"], std::string("Null\0Byte\x7f\u00ff", 12));
  EXPECT_EQ(back["Objects"][0]["FirstTalk"], "\u00c0 bient\u00f4t");
}

}  // namespace
}  // namespace orv
