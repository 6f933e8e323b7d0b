// Save and continue: the text round trip, what a save refuses, and a write that is never half done.
#include <gtest/gtest.h>

#include <filesystem>

#include "base/data_write.h"
#include "field/field_world.h"
#include "field_screen/field_state_json.h"
#include "field_screen/saved_game.h"

namespace orv {
namespace {

using test::FieldWorld;
using test::LevelKey;
using test::LevelSize;

// A scrolled level with an object talked to, some flags, a changed party and coins.
void Played(FieldWorld& w) {
  // The refusal test below searches the saved text for values set here, such as Coins=1234,
  // KivriCountW=250 and Direction=11, so changing one means changing its case there too.
  w.MapPicture(1, 20, 20, Rgb(90, 60, 0));
  w.Level("Meadow", LevelSize(1000, 800) + std::vector<LevelKey>{{"OBJECTS", "PIC1", "1"}, {"OBJECTS", "X1", "50"},
                                                                 {"OBJECTS", "Y1", "60"}, {"OBJECTS", "TALK1", "T"},
                                                                 {"OBJECTS", "IF1", "!4"}});
  w.LoadLead();
  w.Open("Meadow");
  w.F.PlayerX = 152;
  w.F.PlayerY = 108;
  // The half pixel checks that the scroll is not rounded to a whole number on its way through the
  // text.
  w.F.ScrollX = 300.5;
  w.F.ScrollY = 44;
  w.F.Direction = kHeadingUpLeft;
  w.F.Cin.CinFlags[1] = 1;
  // Flag 100 is the last one and 255 the largest value a byte holds, so both upper limits must be
  // accepted.
  w.F.Cin.CinFlags[100] = 255;
  w.G.Objects[1].TalkCount = 2;
  w.G.Coins = 1234;
  // The percent sign, semicolon, quotes and trailing space could each be lost or misread in a
  // plain key=value line, so they test the escaping.
  w.G.Party[2].Name = "Mira 100%; \"quoted\" ";
  w.G.Party[2].Kivri[3].State = "STANDBY";
  w.G.Party[4].Items = "Rope\tLamp\xe9";
  w.G.Party[1].KivriCountW = 250;
}

TEST(SavedGame, WhatIsSavedReadsBackTheSameAndRestoresTheSameField) {
  FieldWorld w;
  Played(w);
  const SavedGame saved = CaptureGame(w.F);
  const std::string text = SaveText(saved);
  SavedGame read;
  // An empty string means success; otherwise the return value is the reason for refusing.
  ASSERT_EQ(ReadSaveText(text, read), "") << text;
  EXPECT_EQ(read, saved);

  const nlohmann::json before = DumpFieldState(w.F);
  // The coins, the flags and the level are disturbed first, so that the final comparison cannot
  // pass on values that were never restored.
  w.G.Coins = 0;
  w.F.Cin.CinFlags = {};
  w.Open("Meadow");
  ASSERT_EQ(RestoreGame(w.F, read), "");
  nlohmann::json after = DumpFieldState(w.F);
  EXPECT_EQ(after, before);
}

TEST(SavedGame, RefusedSavesSayWhyAndChangeNothing) {
  FieldWorld w;
  Played(w);
  const std::string good = SaveText(CaptureGame(w.F));
  // Swaps the first match in a good save. A search text that is not found fails the test, since
  // the unchanged save would otherwise be read as a valid one.
  const auto replaced = [&](const std::string& from, const std::string& to) {
    std::string t = good;
    const size_t at = t.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? t : t.replace(at, from.size(), to);
  };
  // Each text has one defect, and its reason must contain the given words. The numbers lie just
  // outside or well beyond their limits: flag 101 of 100, a flag value of 300 and a count of 256
  // where a byte ends at 255.
  struct Case {
    std::string text;
    const char* why;
  } cases[] = {
      {good.substr(0, good.size() / 2), "cut short"},
      {good.substr(0, good.find("[End]")), "cut short"},
      {replaced("Version=1", "Version=2"), "newer version"},
      {replaced("Version=1", "Version=x"), "Version is not a whole number"},
      {"\x89PNG\r\n\x1a\n garbage", "no saved game"},
      {"", "no saved game"},
      {replaced("Coins=1234", "Coins=12x"), "Coins is not a whole number"},
      {replaced("Level=\\Meadow.olvl", "Level=\\..\\..\\etc\\passwd.olvl"), "names no level"},
      {replaced("Level=\\Meadow.olvl", "Level=/etc/passwd"), "names no level"},
      {replaced("[Flags]\n", "[Flags]\n101=1\n"), "out of range"},
      {replaced("[Flags]\n", "[Flags]\n3=300\n"), "out of range"},
      {replaced("Direction=11", "Direction=99"), "Direction is out of range"},
      {replaced("KivriCountW=250", "KivriCountW=256"), "out of range"},
      {replaced("Items=Rope", "Items=%4Rope"), "broken % escape"},
  };
  const nlohmann::json before = DumpFieldState(w.F);
  for (const auto& c : cases) {
    SavedGame s;
    const std::string why = ReadSaveText(c.text, s);
    EXPECT_NE(why.find(c.why), std::string::npos) << c.why << " -> " << why;
  }
  // A save whose level was removed since.
  SavedGame gone;
  // The text itself is sound, so reading succeeds. The missing level is noticed by RestoreGame,
  // which has to find that out before it changes anything in the field.
  ASSERT_EQ(ReadSaveText(replaced("Level=\\Meadow.olvl", "Level=\\Gone.olvl"), gone), "");
  EXPECT_NE(RestoreGame(w.F, gone).find("Gone.olvl is gone"), std::string::npos);
  EXPECT_EQ(DumpFieldState(w.F), before) << "a refused save leaves the running game as it was";
}

// The new text goes to a side file ending in .saving, which then replaces the old save by a
// rename. The callback returning false stops the write just before that step, so the old text must
// survive and the side file must be gone.
TEST(SavedGame, AWriteInterruptedBeforeItsRenameLeavesTheOldSaveIntact) {
  test::TempDir dir;
  const std::string path = dir / "save.ini";
  std::string why;
  ASSERT_TRUE(WriteFileWhole(path, "old", why)) << why;
  EXPECT_FALSE(WriteFileWhole(path, "new and longer", why, [] { return false; }));
  EXPECT_EQ(dir.Read("save.ini"), "old");
  EXPECT_FALSE(std::filesystem::exists(path + ".saving")) << "nothing half-written is left behind";
  EXPECT_TRUE(WriteFileWhole(path, "new", why));
  EXPECT_EQ(dir.Read("save.ini"), "new");
  // Other users of the machine must not be able to read the save.
  EXPECT_EQ(std::filesystem::status(path).permissions() & std::filesystem::perms::others_read,
            std::filesystem::perms::none);
  // A missing folder is not created; the write fails and gives its reason.
  EXPECT_FALSE(WriteFileWhole(dir / "no/such/folder/save.ini", "x", why));
  EXPECT_NE(why.find("cannot write"), std::string::npos);
}

}  // namespace
}  // namespace orv
