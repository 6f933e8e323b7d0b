// Loading the party: derived stats, element rules, Kivri slots and every failure rule.
#include <gtest/gtest.h>

#include "core/data_file.h"
#include "base/failure.h"
#include "core/party.h"
#include "support/temp_dir.h"

namespace orv {
namespace {

// Each test builds a small data folder, loads it with LoadPartyData and compares the resulting
// PartyState with worked values. The Write helpers create the character and Kivri files, while the
// tests write the player file themselves, as it decides who is in the party. Load supplies a fresh
// PartyState and Random, so leftovers from an earlier load cannot reach the result and the random
// parts repeat. The fault list is shared between loads, so it is read only after the load it
// belongs to.
struct CharacterFile {
  std::string name;
  int stats[8];
  std::string type, strength, weakness;
};

// The file is created empty first, then filled field by field; WriteDataField answers "" on
// success. A failed ASSERT_EQ leaves only this helper, not the calling test, which goes on with a
// half-written file.
void WriteCharacter(const test::TempDir& dir, const CharacterFile& c) {
  const std::string file = dir.Write("Data/Characters/" + c.name + ".dat", "");
  for (int k = 0; k < 8; ++k)
    ASSERT_EQ(WriteDataField(file, "STAT" + std::to_string(k), "STATL" + std::to_string(k), std::to_string(c.stats[k])), "");
  ASSERT_EQ(WriteDataField(file, "TYPE", "TYPEL", c.type), "");
  ASSERT_EQ(WriteDataField(file, "STRENGTH", "STRENGTHL", c.strength), "");
  ASSERT_EQ(WriteDataField(file, "WEAKNESS", "WEAKNESSL", c.weakness), "");
}

// The six stats count up from stat0, so each has its own value and a mixed-up field shows: 5 gives
// 5, 6, 7, 8, 9, 10.
void WriteKivri(const test::TempDir& dir, const std::string& name, const std::string& desc, int stat0) {
  const std::string file = dir.Write("Data/Kivri/" + name + ".dat", "");
  ASSERT_EQ(WriteDataField(file, "DESC", "DESCL", desc), "");
  ASSERT_EQ(WriteDataField(file, "ATYPE", "ATYPEL", "Blast"), "");
  for (int k = 0; k < 6; ++k)
    ASSERT_EQ(WriteDataField(file, "STAT" + std::to_string(k), "STATL" + std::to_string(k), std::to_string(stat0 + k)), "");
}

PartyState Load(const test::TempDir& dir) {
  PartyState p;
  Random rng;
  // Faults() outlives a single load. Without clearing it here, a note from an earlier test could
  // satisfy a later Contains check.
  Faults().Clear();
  LoadPartyData(p, dir.Path(), rng);
  return p;
}

TEST(LoadPartyData, ScalesStatsWithTiesToEven) {
  struct Case {
    int level;
    // s[k] is written as STATk. The stats do not map one to one onto the results: Defense also
    // depends on the computed HP, and Luck comes from s[6] and the level.
    int s[8];
    int hp, attack, pp, defense, luck, powerBase, resistBase, agility;
  } cases[] = {
      // HP 100 at level 1: 20 + 11 = 31; Defense uses the computed HP: 31/11 + (0/20+1)*1 = 3.8 -> 4.
      {1, {100, 0, 0, 0, 0, 0, 0, 0}, 31, 1, 1, 4, 0, 0, 0, 1},
      // Level 10, S3 40, S0 chosen so HP = 110: 110/11 + 3*10 = 40.
      {10, {83, 0, 0, 40, 0, 0, 0, 0}, 110, 10, 10, 40, 2, 0, 0, 10},
      // Luck 10/25 + 3/5 = 1.0; PowerBase 25/10 = 2.5 -> 2 (tie to even); ResistBase 35/10 = 3.5 -> 4.
      {3, {0, 0, 0, 0, 25, 35, 10, 0}, 3, 3, 3, 3, 1, 2, 4, 3},
      // Luck 5/25 + 2/5 = 0.6 -> 1; Attack 70/7 + (70/15+1)*2 = 21.33 -> 21; Agility 28/7 + 3*2 = 10.
      {2, {0, 70, 24, 0, 0, 0, 5, 28}, 2, 21, 11, 2, 1, 0, 0, 10},
      // A result past 32 bits fails and leaves the value read from the file; Defense then uses
      // that HP: 100/11 + 1 * 2e9 = 2000000009.09 -> 2000000009.
      {2000000000, {100, 7, 5, 0, 0, 0, 0, 7}, 100, 7, 5, 2000000009, 400000000, 0, 0, 7},
  };
  for (const auto& c : cases) {
    // A new folder for each row keeps one row's files out of the next.
    test::TempDir dir;
    dir.Write("Data/Player/Quenby.dat", "[GEN]\nCOINS=250\n[CHAR1]\nCHAR=Hero\nLEVEL=" + std::to_string(c.level) + "\n");
    WriteCharacter(dir, {"Hero", {c.s[0], c.s[1], c.s[2], c.s[3], c.s[4], c.s[5], c.s[6], c.s[7]}, "E", "F", "W"});
    PartyState p = Load(dir);
    const PartyMember& m = p.Party[1];
    SCOPED_TRACE("level " + std::to_string(c.level));
    EXPECT_EQ(p.Coins, 250);
    EXPECT_EQ(m.HP, c.hp);
    // Current and maximum HP get the same scaled value, as do PP and MaxPP below, so a loaded
    // member starts full.
    EXPECT_EQ(m.MaxHP, c.hp);
    EXPECT_EQ(m.Attack, c.attack);
    EXPECT_EQ(m.PP, c.pp);
    EXPECT_EQ(m.MaxPP, c.pp);
    EXPECT_EQ(m.Defense, c.defense);
    EXPECT_EQ(m.Luck, c.luck);
    EXPECT_EQ(m.PowerBase, c.powerBase);
    EXPECT_EQ(m.ResistBase, c.resistBase);
    EXPECT_EQ(m.Agility, c.agility);
    EXPECT_EQ(m.Condition, "Normal");
  }
}

TEST(LoadPartyData, ElementRulesFirstMatchWinsAndCaseMatters) {
  test::TempDir dir;
  dir.Write("Data/Player/Quenby.dat",
            "[CHAR1]\nCHAR=A\nLEVEL=1\n[CHAR2]\nCHAR=B\nLEVEL=1\n[CHAR3]\nCHAR=C\nLEVEL=1\n");
  WriteCharacter(dir, {"A", {0, 0, 0, 0, 100, 200, 0, 0}, "F", "F", "F"});  // strength beats weakness and type
  WriteCharacter(dir, {"B", {0, 0, 0, 0, 0, 0, 0, 0}, "N", "W", "N"});      // weakness beats type
  WriteCharacter(dir, {"C", {0, 0, 0, 0, 0, 0, 0, 0}, "h", "e", "d"});      // lower case matches nothing
  PartyState p = Load(dir);
  // Each value is a base plus a draw of 0 to 2. The bands 64-66, 70-72 and 75-77 for Power do not
  // overlap, nor do those for Resist, so a range check is enough to tell which rule was applied.
  auto inRange = [](int v, int lo) { return v >= lo && v <= lo + 2; };
  // Element order E F N W H D.
  const int aPower[7] = {0, 70, 75, 70, 70, 70, 70}, aResist[7] = {0, 80, 85, 80, 80, 80, 80};
  // B has strength W and weakness N: element 4 goes up to 75 and element 3 down to 64. Index 0 is
  // a filler, since elements count from 1.
  const int bPower[7] = {0, 70, 70, 64, 75, 70, 70}, bResist[7] = {0, 80, 80, 74, 85, 80, 80};
  for (int e = 1; e <= 6; ++e) {
    // A's stats of 100 and 200 add a PowerBase of 100/10 = 10 and a ResistBase of 200/10 = 20 to
    // every element; B and C have 0 there.
    EXPECT_TRUE(inRange(p.Party[1].Power[e], 10 + aPower[e])) << e << " " << p.Party[1].Power[e];
    EXPECT_TRUE(inRange(p.Party[1].Resist[e], 20 + aResist[e])) << e;
    EXPECT_TRUE(inRange(p.Party[2].Power[e], bPower[e])) << e;
    EXPECT_TRUE(inRange(p.Party[2].Resist[e], bResist[e])) << e;
    EXPECT_TRUE(inRange(p.Party[3].Power[e], 70)) << e;
    EXPECT_TRUE(inRange(p.Party[3].Resist[e], 80)) << e;
  }
}

TEST(LoadPartyData, DrawsTwelveValuesPerMemberInOrder) {
  test::TempDir dir;  // no files at all: every member draws all the same
  PartyState p = Load(dir);
  // A second generator from the same start state replays the loader's draws. The order matters:
  // Power then Resist for each element, member after member, 4 * 6 * 2 = 48 draws in all. One draw
  // more or less in the loader would shift those after it.
  Random rng;
  for (int i = 1; i <= 4; ++i) {
    for (int e = 1; e <= 6; ++e) {
      EXPECT_EQ(p.Party[i].Power[e], 70 + rng.Below(3)) << i << "/" << e;
      EXPECT_EQ(p.Party[i].Resist[e], 80 + rng.Below(3)) << i << "/" << e;
    }
    EXPECT_EQ(p.Party[i].Name, "");
    EXPECT_EQ(p.Party[i].Level, 0);
    EXPECT_EQ(p.Party[i].KivriCount, 0);
  }
  EXPECT_EQ(p.Coins, 0);
  // The same files give the same values on every run.
  PartyState again = Load(dir);
  EXPECT_EQ(again.Party[4].Resist, p.Party[4].Resist);
}

TEST(LoadPartyData, KivriSlotsGroupedByElementWithStates) {
  test::TempDir dir;
  dir.Write("Data/Player/Quenby.dat",
            "[CHAR1]\nCHAR=Hero\nLEVEL=1\nEKIVRI=2\nNKIVRI=1\nEKIVRI1=Ember\nEKIVRI2=Lost\nNKIVRI1=Moss\n"
            "DSTATE2=STANDBY\n");
  WriteCharacter(dir, {"Hero", {10, 10, 10, 10, 10, 10, 10, 10}, "E", "F", "W"});
  WriteKivri(dir, "Ember", "Scorches a foe", 5);
  WriteKivri(dir, "Moss", "Heals a little", 9);
  PartyState p = Load(dir);
  const PartyMember& m = p.Party[1];
  EXPECT_EQ(m.KivriCount, 3);
  EXPECT_EQ(m.Kivri[1].Name, "Ember");
  EXPECT_EQ(m.Kivri[1].Element, "E");
  EXPECT_EQ(m.Kivri[1].Desc, "Scorches a foe");
  EXPECT_EQ(m.Kivri[1].AType, "Blast");
  EXPECT_EQ(m.Kivri[1].Stat0, 5);
  EXPECT_EQ(m.Kivri[1].Stat5, 10);
  // A missing Kivri file still takes its slot: name kept, texts empty, stats 0.
  EXPECT_EQ(m.Kivri[2].Name, "Lost");
  // Slots are filled element by element, so both E entries come before the N entry although NKIVRI
  // is listed ahead of their names.
  EXPECT_EQ(m.Kivri[2].Element, "E");
  EXPECT_EQ(m.Kivri[2].Desc, "");
  EXPECT_EQ(m.Kivri[2].Stat0, 0);
  EXPECT_EQ(m.Kivri[3].Name, "Moss");
  EXPECT_EQ(m.Kivri[3].Element, "N");
  // Moss starts at 9, so Stat2 is 9 + 2 = 11.
  EXPECT_EQ(m.Kivri[3].Stat2, 11);
  EXPECT_EQ(m.Kivri[1].State, "SET");
  // DSTATE2 goes by the slot number across all elements, here the second E entry. A filled slot
  // without a DSTATE key gets "SET", and a slot past KivriCount stays blank.
  EXPECT_EQ(m.Kivri[2].State, "STANDBY");
  EXPECT_EQ(m.Kivri[3].State, "SET");
  EXPECT_EQ(m.Kivri[4].State, "");
}

TEST(LoadPartyData, BadValuesLeaveTheirFieldsUnchanged) {
  test::TempDir dir;
  dir.Write("Data/Player/Quenby.dat",
            "[GEN]\nCOINS=lots\n[CHAR1]\nCHAR=Ghost\nLEVEL=4\nEXP=12.5\nFKIVRI=300\nWKIVRI=-1\nHKIVRI=x\n");
  PartyState p = Load(dir);
  const PartyMember& m = p.Party[1];
  EXPECT_EQ(p.Coins, 0);
  EXPECT_EQ(m.Exp, 12);  // fraction rounds, ties to even
  // 300, -1 and x are all refused as counts, which leaves the counts at 0 instead of clamping or
  // wrapping them.
  EXPECT_EQ(m.KivriCountF, 0);
  EXPECT_EQ(m.KivriCountW, 0);
  EXPECT_EQ(m.KivriCountH, 0);
  // Missing character file: stats 0 before scaling.
  EXPECT_EQ(m.HP, 4);
  // With the stats at 0 only the level part is left: (0/15 + 1) * 4 = 4.
  EXPECT_EQ(m.Attack, 4);
  EXPECT_EQ(m.Defense, 4);  // 0/11... HP is 4: 4/11 + 4 = 4.36
  EXPECT_EQ(m.Luck, 1);     // 0.8
  EXPECT_EQ(m.ElementType, "");
  // A refused value is not silent: the fault list names the key it came from.
  EXPECT_TRUE(Faults().Contains("COINS"));
  EXPECT_TRUE(Faults().Contains("FKIVRI"));
}

TEST(LoadPartyData, MoreThanTenKivriAreDroppedAndNoted) {
  test::TempDir dir;
  // 7 + 5 = 12 entries are asked for, two more than a member can hold. None has a file of its own,
  // but a missing file still takes a slot.
  std::string ini = "[CHAR1]\nCHAR=Hoarder\nEKIVRI=7\nDKIVRI=5\n";
  for (int k = 1; k <= 7; ++k) ini += "EKIVRI" + std::to_string(k) + "=E" + std::to_string(k) + "\n";
  for (int k = 1; k <= 5; ++k) ini += "DKIVRI" + std::to_string(k) + "=D" + std::to_string(k) + "\n";
  dir.Write("Data/Player/Quenby.dat", ini);
  PartyState p = Load(dir);
  EXPECT_EQ(p.Party[1].KivriCount, 10);
  // The E entries fill slots 1 to 7, so D1 to D3 take 8 to 10. D4 and D5 find no slot and are
  // noted by key.
  EXPECT_EQ(p.Party[1].Kivri[10].Name, "D3");
  EXPECT_EQ(p.Party[1].Kivri[10].Element, "D");
  EXPECT_TRUE(Faults().Contains("DKIVRI4"));
  EXPECT_TRUE(Faults().Contains("DKIVRI5"));
}

}  // namespace
}  // namespace orv
