// The Kivri trade: what an exchange moves and keeps, the confirmation screen and its keys.
#include <gtest/gtest.h>

#include "field_screen/field_state_json.h"
#include "menu_world.h"
#include "menus/kivri_menu.h"
#include "menus/kivri_trade.h"

namespace orv {
namespace {

using test::MenuWorld;

// Every per-Kivri value of member i's slot k made distinct, and every other value too.
void Fill(PartyMember& m, int i) {
  // Slots are filled from 1 to kMaxKivri and entry 0 keeps its default. The trade's cursors count
  // from 0 instead, so row r means slot r + 1 and member cursor m means Party[m + 1].
  for (int k = 1; k <= kMaxKivri; ++k) {
    const std::string tag = std::to_string(i) + "." + std::to_string(k);
    m.Kivri[k].Name = "N" + tag;
    m.Kivri[k].Desc = "D" + tag;
    m.Kivri[k].Element = "E" + tag;
    m.Kivri[k].AType = "A" + tag;
    m.Kivri[k].State = k % 2 ? "SET" : "STANDBY";
    // The step of 10 leaves room for the seven numbers v to v + 6, so neighbouring slots never
    // share one: member 4's slot 6 holds 4060 to 4066 and slot 7 starts at 4070.
    const int32_t v = 1000 * i + 10 * k;
    m.Kivri[k].Spare = v;
    m.Kivri[k].Stat0 = v + 1;
    m.Kivri[k].Stat1 = v + 2;
    m.Kivri[k].Stat2 = v + 3;
    m.Kivri[k].Stat3 = v + 4;
    m.Kivri[k].Stat4 = v + 5;
    m.Kivri[k].Stat5 = v + 6;
  }
  // From here on the values belong to the member, not to a slot. They differ from member to
  // member, so a trade that carried Attack or Power along would show in the dumps.
  m.KivriCount = 3 + i;
  m.KivriCountE = static_cast<uint8_t>(i);
  m.KivriCountD = static_cast<uint8_t>(2 * i);
  m.Attack = 50 + i;
  m.Power[3] = 7 * i;
  m.Resist[5] = 9 * i;
}

TEST(TradeKivri, ExchangesTheTwelveValuesOfTheTwoSlotsAndNothingElse) {
  PartyState party;
  for (int i = 1; i <= kPartySize; ++i) Fill(party.Party[i], i);
  const PartyState before = party;
  // Member 1's slot 3 against member 4's slot 6: one odd and one even, so that the two states
  // differ as well. The cursors are variables so that the four checks after the call can tell
  // whether it changed them.
  int32_t m = 0, r = 2, m2 = 3, r2 = 5;
  TradeKivri(party, m, r, m2, r2);
  EXPECT_EQ(m, 0);
  EXPECT_EQ(r, 2);
  EXPECT_EQ(m2, 3);
  EXPECT_EQ(r2, 5);

  // Swap the two slots back by hand in the dump of the state before: the rest must be equal.
  nlohmann::json expect = nlohmann::json::array(), got = nlohmann::json::array();
  for (int i = 1; i <= kPartySize; ++i) {
    expect.push_back(DumpPartyMember(before.Party[i]));
    got.push_back(DumpPartyMember(party.Party[i]));
  }
  for (const char* key : {"KivriName", "KivriDesc", "KivriElement", "KivriAType", "KivriSpare", "KivriStat0",
                          "KivriStat1", "KivriStat2", "KivriStat3", "KivriStat4", "KivriStat5", "KivriState"}) {
    // The dumped arrays count from 0, so [0][key][2] is Party[1].Kivri[3] and [3][key][5] is
    // Party[4].Kivri[6]. Whole members are compared afterwards: a value that moves without being
    // in this key list fails just like one that stays behind.
    std::swap(expect[0][key][2], expect[3][key][5]);
    EXPECT_NE(expect[0][key][2], expect[3][key][2]) << key << ": the fixture tells the slots apart";
  }
  EXPECT_EQ(got, expect);
  EXPECT_EQ(party.Party[1].Kivri[3].Name, "N4.6");
  EXPECT_EQ(party.Party[4].Kivri[6].State, "SET");

  // The same trade a second time must undo the first, in every dumped value of the four members.
  TradeKivri(party, m, r, m2, r2);
  for (int i = 1; i <= kPartySize; ++i) EXPECT_EQ(DumpPartyMember(party.Party[i]), DumpPartyMember(before.Party[i]));
}

// Each case has one bad cursor and three good ones. The good end is always member 1's or member
// 2's slot 1, the two slots checked after the throw, so a half-done exchange would be seen there.
TEST(TradeKivri, ACursorOutOfRangeFailsBeforeAnythingMoves) {
  PartyState party;
  for (int i = 1; i <= kPartySize; ++i) Fill(party.Party[i], i);
  struct Case {
    int32_t m, r, m2, r2;
  } cases[] = {{-1, 0, 1, 0}, {0, 0, 4, 0}, {0, 10, 1, 0}, {0, 0, 1, -1}};
  for (auto c : cases) {
    EXPECT_THROW(TradeKivri(party, c.m, c.r, c.m2, c.r2), StepFailed);
    EXPECT_EQ(party.Party[1].Kivri[1].Name, "N1.1");
    EXPECT_EQ(party.Party[2].Kivri[1].Name, "N2.1");
  }
}

// Two members with differing elements and states, for the menu tests below. The attacks have two
// and three digits, which the drawing test needs for its padding check.
struct TradeWorld : MenuWorld {
  TradeWorld() {
    Kivri(1, {{"Ab", "E", "SET"}, {"Cd", "F", "STANDBY"}});
    Kivri(2, {{"Gh", "W", "SET"}});
    G.Party[1].Attack = 67;
    G.Party[2].Attack = 112;
  }
  // Picks member 1's row r in the Kivri menu and aims at member 2's row r2.
  void Aim(int r, int r2) {
    OpenFromMain(2);
    Cursor(1) = 0;
    Cursor(2) = r;
    Key(key::kZ);
    Key(key::kRight);
    // After Z the target starts on the picked row, and Down wraps over seven rows. The added 7
    // keeps the count from going negative: Aim(1, 0) gives (-1 + 7) % 7 = 6 presses, Aim(1, 4)
    // gives 3.
    for (int k = 0; k < ((r2 - r) % 7 + 7) % 7; ++k) Key(key::kDown);
  }
};

TEST(SetKivriTradeMenu, ConfirmsAndTradesWithZ) {
  TradeWorld w;
  w.Aim(0, 0);
  w.Key(key::kZ);
  ASSERT_EQ(w.F.Menu.State, MenuState::KivriTradeMenu);
  EXPECT_EQ(w.F.imgMenu.HighestIndex(), 9);
  EXPECT_EQ(w.F.Menu.SlotPicture[7], "\\Images\\Character\\BorrekD1.gif");
  EXPECT_EQ(w.F.Menu.SlotPicture[8], "\\Images\\Character\\Icons\\Tobrin.gif");
  struct {
    int k, x, y;
  } places[] = {{1, 40, 40}, {2, 40, 88}, {3, 160, 88}, {6, 45, 45}, {7, 150, 45}, {8, 50, 98}, {9, 170, 98}};
  for (const auto& p : places) {
    EXPECT_EQ(w.At(p.k).X, p.x) << p.k;
    EXPECT_EQ(w.At(p.k).Y, p.y) << p.k;
  }

  w.Key(key::kZ);
  EXPECT_EQ(w.F.Menu.State, MenuState::KivriMenu);
  EXPECT_EQ(w.G.Party[1].Kivri[1].Name, "Gh");
  EXPECT_EQ(w.G.Party[2].Kivri[1].Name, "Ab");
  EXPECT_EQ(w.Cursor(1), 0);
  EXPECT_EQ(w.Cursor(2), 0);
  // Member 1 gave away its E Kivri and received a W one, yet E stays 1 and W stays 0, since a
  // trade swaps slot values and does not recount.
  EXPECT_EQ(w.G.Party[1].KivriCountE, 1) << "the counts stay with the member";
  EXPECT_EQ(w.G.Party[1].KivriCountW, 0);
  EXPECT_EQ(w.G.Party[1].Attack, 67);
  w.Frame();
  EXPECT_EQ(w.F.BackBuffer.Get(55, 109), w.Colour["EarthBall"]) << "member 1's balls follow the counts, not the names";
  EXPECT_EQ(w.F.BackBuffer.Get(55, 116), w.Colour["FireBall"]);
  EXPECT_EQ(w.F.BackBuffer.Get(105, 109), w.Colour["WaterBall"]);
}

// Aim(1, 0) had put the target on member 2's row 0. Going back does not restore that: cursors 3
// and 4 are set to the picked member 0 and row 1 again.
TEST(SetKivriTradeMenu, XGoesBackToTheChoiceWithTheTargetOnThePickedKivri) {
  TradeWorld w;
  w.Aim(1, 0);
  w.Key(key::kZ);
  ASSERT_EQ(w.F.Menu.State, MenuState::KivriTradeMenu);
  w.Key(key::kX);
  EXPECT_EQ(w.F.Menu.State, MenuState::KivriChooseState);
  EXPECT_EQ(w.Cursor(3), 0);
  EXPECT_EQ(w.Cursor(4), 1);
  EXPECT_EQ(w.At(3).Text, "Standby");
  EXPECT_EQ(w.G.Party[1].Kivri[2].Name, "Cd") << "nothing traded";
}

// Row 4 is slot 5, which member 2 does not use. The empty values travel like any others, and
// KivriCount stays 2 and 1 although the members now hold one and two names.
TEST(SetKivriTradeMenu, ATradeIntoAnEmptySlotEmptiesThePickedRow) {
  TradeWorld w;
  w.Aim(1, 4);
  w.Key(key::kZ);
  w.Key(key::kZ);
  EXPECT_EQ(w.G.Party[2].Kivri[5].Name, "Cd");
  EXPECT_EQ(w.G.Party[2].Kivri[5].State, "STANDBY");
  EXPECT_EQ(w.G.Party[1].Kivri[2].Name, "");
  EXPECT_EQ(w.G.Party[1].Kivri[2].State, "");
  EXPECT_EQ(w.G.Party[1].KivriCount, 2);
  EXPECT_EQ(w.G.Party[2].KivriCount, 1);
  w.Key(key::kZ);
  EXPECT_EQ(w.F.Menu.State, MenuState::KivriMenu) << "an empty row cannot be picked";
}

TEST(DrawKivriTradeMenu, ShowsBothMembersWithTheirOwnAttackPadding) {
  TradeWorld w;
  w.Aim(0, 0);
  w.Key(key::kZ);
  w.Frame();
  const Picture& b = w.F.BackBuffer;
  const Pixel box = w.Colour["KivriTradeCharBox"];
  EXPECT_EQ(b.Get(159, 190), box);
  EXPECT_EQ(b.Get(160, 190), box) << "the member box copied a second time";
  EXPECT_EQ(b.Get(50, 98), Rgb(10, 200, 90)) << "picked member's face";
  EXPECT_EQ(b.Get(170, 98), Rgb(20, 200, 90)) << "target's face";
  EXPECT_EQ(b.Get(45, 45), Rgb(200, 10, 40)) << "picked sprite";
  EXPECT_EQ(b.Get(150, 45), Rgb(200, 20, 40)) << "target sprite";
  // Stat lines under the faces: the attack labels differ by one blank.
  const int y = 98 + 32 + 25;
  EXPECT_EQ(test::Cut(b, 50, y, 100, 9), test::TextOn(100, 9, box, 0, 0, "Attack   67"));
  EXPECT_EQ(test::Cut(b, 170, y, 100, 9), test::TextOn(100, 9, box, 0, 0, "Attack    112"));
}

TEST(SetKivriTradeMenu, AMissingPictureLeavesAnEmptyPlace) {
  TradeWorld w;
  w.Remove("Images/Interface/KivriTradeCharBox.gif");
  w.Aim(0, 0);
  w.Key(key::kZ);
  EXPECT_EQ(w.F.Menu.State, MenuState::KivriTradeMenu);
  // The second box is placed by the first one's width: normally 40 + 120 = 160, and 40 + 0 when
  // the picture is missing.
  EXPECT_EQ(w.At(3).X, 40) << "the second box stands against an empty first";
  w.Frame();
  EXPECT_EQ(w.F.BackBuffer.Get(60, 45), Rgb(200, 10, 40));
  EXPECT_EQ(w.F.BackBuffer.Get(45, 150), kBlack) << "the boxes are empty places";
}

}  // namespace
}  // namespace orv
