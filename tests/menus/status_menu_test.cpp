// The status menu: both pages, the member cursor, the Kivri counts per element and the "SET"
// counts of the element page.
#include <gtest/gtest.h>

#include "menu_world.h"
#include "menus/status_menu.h"

namespace orv {
namespace {

using test::MenuWorld;

// Member 1: two Earth Kivri (one set), three Fire (none set), one Dark set.
struct StatusWorld : MenuWorld {
  // Member 1 gets values that differ wherever two could be confused: held counts 2, 3 and 1, and
  // set counts 1, 0 and 1. The state "ODD" must count as not set, just like "STANDBY".
  StatusWorld() {
    Kivri(1, {{"a", "E", "SET"},
              {"b", "F", "STANDBY"},
              {"c", "E", "STANDBY"},
              {"d", "F", "STANDBY"},
              {"e", "F", "ODD"},
              {"f", "D", "SET"}});
    PartyMember& m = G.Party[1];
    m.Attack = 97;
    m.Condition = "Normal";
    // Power runs 71 to 76 and Resist 81 to 86, so a number drawn in the wrong row or column shows
    // up as a mismatch.
    for (int e = 1; e <= 6; ++e) m.Power[e] = 70 + e, m.Resist[e] = 80 + e;
    G.Party[1].HP = 12;  // below MaxHP 31: only the current value shows
  }
};

TEST(KivriSetCount, CountsHeldKivriOfTheElementThatAreSet) {
  StatusWorld w;
  PartyMember& m = w.G.Party[1];
  EXPECT_EQ(KivriSetCount(m, 1), 1);
  EXPECT_EQ(KivriSetCount(m, 2), 0);
  EXPECT_EQ(KivriSetCount(m, 6), 1);
  // Slot 7 is filled by hand while KivriCount stays at 6, so Earth must remain at 1.
  m.Kivri[7].Name = "g", m.Kivri[7].Element = "E", m.Kivri[7].State = "SET";
  EXPECT_EQ(KivriSetCount(m, 1), 1) << "a slot above KivriCount is not held";
  // A count of 11 has to end in StepFailed, not in a number.
  m.KivriCount = 11;
  EXPECT_THROW(KivriSetCount(m, 1), StepFailed);
}

TEST(SetStatusMenu, AlwaysOpensOnTheFirstMember) {
  StatusWorld w;
  w.OpenFromMain(4);
  EXPECT_EQ(w.F.Menu.State, MenuState::StatusMenu);
  EXPECT_EQ(w.Cursor(1), 0) << "the main menu left 1 there";
  // The boxes tile: item 2 starts at x 40 and StatusCharacter is 150 wide, so item 3 starts at
  // 190; both are 45 high, which puts item 4 at y 85.
  struct {
    int k, x, y;
  } places[] = {{2, 40, 40}, {3, 190, 40}, {4, 40, 85},  {5, 40, 45},
                {6, 70, 45}, {7, 95, 45},  {8, 120, 45}, {9, 60, 90}};
  for (const auto& p : places) {
    EXPECT_EQ(w.At(p.k).X, p.x) << p.k;
    EXPECT_EQ(w.At(p.k).Y, p.y) << p.k;
  }
  // The cursor runs 0 to 3 and wraps both ways: Left from 0 gives 3, Right from 3 gives 0.
  w.Key(key::kLeft);
  EXPECT_EQ(w.Cursor(1), 3);
  w.Key(key::kRight);
  EXPECT_EQ(w.Cursor(1), 0);
  // Enters the element page on the fourth member, so that the 0 found after X proves the status
  // page was opened afresh.
  w.Key(key::kLeft);
  w.Key(key::kZ);
  EXPECT_EQ(w.F.Menu.State, MenuState::StatusElementMenu);
  for (int k : {key::kLeft, key::kRight, key::kZ}) w.Key(k);
  EXPECT_EQ(w.Cursor(1), 3) << "the member cannot change on the element page";
  EXPECT_EQ(w.F.Menu.State, MenuState::StatusElementMenu);
  w.Key(key::kX);
  EXPECT_EQ(w.F.Menu.State, MenuState::StatusMenu);
  EXPECT_EQ(w.Cursor(1), 0);
  w.Key(key::kX);
  EXPECT_EQ(w.F.Menu.State, MenuState::MainMenu);
}

TEST(DrawStatusMenu, StatusPageShowsTheMemberAndKivriPerElement) {
  StatusWorld w;
  w.OpenFromMain(4);
  w.Frame();
  const Picture& b = w.F.BackBuffer;
  const Pixel main = w.Colour["StatusMain"];
  EXPECT_EQ(b.Get(35, 72), w.Colour["Pointer"]) << "no wobble: under the first sprite";
  // Sprite 4 is item 8, at (120, 45); its green of 40 is 10 times the member number, which tells
  // the four sprites apart.
  EXPECT_EQ(b.Get(120, 45), Rgb(200, 40, 40)) << "sprite 4, not raised";
  EXPECT_EQ(b.Get(200, 45), w.Colour["StatusControls"]);
  EXPECT_EQ(b.Get(50, 95), Rgb(10, 200, 90)) << "face at (X(9) - 10, Y(9) + 5)";
  // The box picture is one solid colour, so text drawn on a plain picture of that colour must
  // equal the cut region pixel for pixel.
  EXPECT_EQ(test::Cut(b, 97, 110, 90, 9), test::TextOn(90, 9, main, 0, 0, "HP             12"));
  EXPECT_EQ(test::Cut(b, 192, 90, 60, 9), test::TextOn(60, 9, main, 0, 0, "Attack  97"));
  EXPECT_EQ(test::Cut(b, 50, 137, 40, 9), test::TextOn(40, 9, main, 0, 0, "Normal"));
  // Counts per element along the main box's bottom: E 2, F 3, N 0 ... D 1.
  EXPECT_EQ(test::Cut(b, 103, 190, 20, 9), test::TextOn(20, 9, main, 0, 0, "2"));
  // Six columns span x 103 to 262, about 31.8 apart, so the second lands on 135 and the third on
  // 167.
  EXPECT_EQ(test::Cut(b, 135, 190, 20, 9), test::TextOn(20, 9, main, 0, 0, "3"));
  EXPECT_EQ(test::Cut(b, 167, 190, 20, 9), test::TextOn(20, 9, main, 0, 0, "0"));
  EXPECT_EQ(test::Cut(b, 262, 190, 20, 9), test::TextOn(20, 9, main, 0, 0, "1"));
}

TEST(DrawStatusMenu, ElementPageShowsSetCountsPowerAndResist) {
  StatusWorld w;
  w.OpenFromMain(4);
  w.Key(key::kZ);
  EXPECT_EQ(w.F.Menu.SlotPicture[2], "\\Images\\Interface\\StatusDesc.gif");
  EXPECT_EQ(w.F.Menu.SlotPicture[4], "\\Images\\Interface\\StatusElementStats.gif");
  // 248 is the width of StatusDesc, the picture just put in slot 2.
  EXPECT_EQ(w.At(2).Width, 248) << "sizes taken again";
  w.Frame();
  const Picture& b = w.F.BackBuffer;
  const Pixel stats = w.Colour["StatusElementStats"];
  EXPECT_EQ(b.Get(40, 40), w.Colour["StatusDesc"]);
  // The box starts at x 40 and is 248 wide, so 287 is its last column.
  EXPECT_EQ(b.Get(287, 45), w.Colour["StatusDesc"]) << "covers the controls' place";
  EXPECT_NE(b.Get(50, 60), Rgb(200, 10, 40)) << "no sprites on the element page";
  EXPECT_EQ(b.Get(40, 147), w.Colour["Pointer"]);
  // Set count over held count: one of the two Earth Kivri is set.
  EXPECT_EQ(test::Cut(b, 103, 165, 25, 9), test::TextOn(25, 9, stats, 0, 0, "1/2"));
  EXPECT_EQ(test::Cut(b, 135, 165, 25, 9), test::TextOn(25, 9, stats, 0, 0, "0/3"));
  EXPECT_EQ(test::Cut(b, 262, 165, 25, 9), test::TextOn(25, 9, stats, 0, 0, "1/1"));
  EXPECT_EQ(test::Cut(b, 103, 175, 25, 9), test::TextOn(25, 9, stats, 0, 0, "71"));
  EXPECT_EQ(test::Cut(b, 262, 185, 25, 9), test::TextOn(25, 9, stats, 0, 0, "86"));
  EXPECT_EQ(test::Cut(b, 55, 175, 40, 9), test::TextOn(40, 9, stats, 0, 0, "Power"));
}

TEST(SetStatusMenu, AMissingPictureLeavesAnEmptyPlace) {
  StatusWorld w;
  // Both pictures go before the menu opens, so each page in turn has to cope with a slot 4 that
  // has no picture.
  w.Remove("Images/Interface/StatusMain.gif");
  w.Remove("Images/Interface/StatusElementStats.gif");
  w.OpenFromMain(4);
  EXPECT_EQ(w.F.Menu.State, MenuState::StatusMenu);
  EXPECT_EQ(w.At(4).Height, 0);
  w.Frame();
  // This is the top left pixel of the first member's sprite: the rest of the page is still drawn.
  EXPECT_EQ(w.F.BackBuffer.Get(40, 45), Rgb(200, 10, 40));
  w.Key(key::kZ);
  EXPECT_EQ(w.F.Menu.State, MenuState::StatusElementMenu);
  w.Frame();
  EXPECT_EQ(w.F.BackBuffer.Get(40, 40), w.Colour["StatusDesc"]);
}

}  // namespace
}  // namespace orv
