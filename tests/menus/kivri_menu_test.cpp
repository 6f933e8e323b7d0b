// The Kivri menu: cursors and their wrapping, switching states with A and Z, the choice of a
// target, and what each state draws.
#include <gtest/gtest.h>

#include "menu_world.h"
#include "menus/kivri_menu.h"

namespace orv {
namespace {

using test::MenuWorld;

// Member 1: two Earth Kivri (one set) and a Water one on standby; member 2: one Fire Kivri whose
// state the file left odd; member 3: none; member 4: ten.
struct KivriWorld : MenuWorld {
  // Each triple is a name, an element letter and a state. Member 4's ten entries are more than the
  // seven rows, 0 to 6, that the cursor can reach, so drawing can be tested beyond the cursor's
  // range.
  KivriWorld() {
    Kivri(1, {{"Ab", "E", "SET"}, {"Cd", "E", "STANDBY"}, {"Ef", "W", "STANDBY"}});
    Kivri(2, {{"Gh", "F", "ODD"}});
    Kivri(3, {});
    std::vector<std::array<std::string, 3>> ten;
    for (int k = 1; k <= 10; ++k) ten.push_back({"K" + std::to_string(k), "D", "SET"});
    Kivri(4, ten);
  }
  // Looks for one pixel of exactly this colour, with the right and bottom edges left out. It
  // serves for text, where the place of a single lit pixel depends on the font.
  bool Has(int x, int y, int w, int h, Pixel colour) {
    for (int yy = y; yy < y + h; ++yy)
      for (int xx = x; xx < x + w; ++xx)
        if (F.BackBuffer.Get(xx, yy) == colour) return true;
    return false;
  }
};

// Cursor(1) is the member's column and Cursor(2) the row, both counted from 0, while Party and
// Kivri count from 1. Opening at 1, 0 therefore means member 2's first Kivri.
TEST(SetKivriMenu, OpensFromTheMainMenuOnTheSecondMembersFirstKivri) {
  KivriWorld w;
  w.OpenFromMain(2);
  EXPECT_EQ(w.F.Menu.State, MenuState::KivriMenu);
  EXPECT_EQ(w.Cursor(1), 1);
  EXPECT_EQ(w.Cursor(2), 0);
  EXPECT_EQ(w.F.PointerBob, 4);
  EXPECT_EQ(w.F.imgMenu.HighestIndex(), 16);
  struct {
    int k, x, y;
  } places[] = {{2, 0, 0}, {3, 140, 0}, {4, 0, 40}, {5, 25, 35}, {6, 75, 35}, {7, 125, 35}, {8, 175, 35}, {1, 5, 72}};
  // Places 5 to 8 belong to members 1 to 4 and stand 50 pixels apart: X(4 + i) = 25 + 50 * (i -
  // 1), so member 3 is at 125. The drawing tests below build their coordinates on these numbers.
  for (const auto& p : places) {
    EXPECT_EQ(w.At(p.k).X, p.x) << p.k;
    EXPECT_EQ(w.At(p.k).Y, p.y) << p.k;
  }
  EXPECT_EQ(w.At(16).Width, 10);
  EXPECT_EQ(w.F.Menu.SlotPicture[6], "\\Images\\Character\\BorrekD1.gif");
}

// Columns run from 0 to 3 and rows from 0 to 6. The row range does not depend on how many Kivri a
// member holds: member 2 has one, yet Up from row 0 goes to row 6.
TEST(KivriMenuKeys, CursorsWrapAtBothEnds) {
  struct Case {
    int m, r, key, m2, r2;
  } cases[] = {{3, 0, key::kRight, 0, 0}, {0, 0, key::kLeft, 3, 0}, {1, 6, key::kDown, 1, 0},
               {1, 0, key::kUp, 1, 6},    {1, 2, key::kDown, 1, 3}, {2, 2, key::kLeft, 1, 2}};
  for (const auto& c : cases) {
    KivriWorld w;
    w.OpenFromMain(2);
    w.Cursor(1) = c.m;
    w.Cursor(2) = c.r;
    w.Key(c.key);
    EXPECT_EQ(w.Cursor(1), c.m2) << c.m << "," << c.r << " key " << c.key;
    EXPECT_EQ(w.Cursor(2), c.r2) << c.m << "," << c.r << " key " << c.key;
    EXPECT_EQ(w.F.Menu.State, MenuState::KivriMenu);
  }
}

// Only the two known states change into each other. Member 2's "ODD" and the empty state of member
// 3's first place must come through unchanged.
TEST(KivriMenuKeys, ASwitchesSetAndStandbyAndLeavesAnyOtherState) {
  struct Case {
    int m, r;
    const char* before;
    const char* after;
  } cases[] = {{0, 0, "SET", "STANDBY"}, {0, 1, "STANDBY", "SET"}, {1, 0, "ODD", "ODD"}, {2, 0, "", ""}};
  for (const auto& c : cases) {
    KivriWorld w;
    w.OpenFromMain(2);
    w.Cursor(1) = c.m;
    w.Cursor(2) = c.r;
    // Checks the starting state first. Without it, the cases that expect no change could pass on
    // the wrong entry.
    ASSERT_EQ(w.G.Party[c.m + 1].Kivri[c.r + 1].State, c.before);
    w.Key(key::kA);
    EXPECT_EQ(w.G.Party[c.m + 1].Kivri[c.r + 1].State, c.after) << c.before;
    EXPECT_EQ(w.F.Menu.State, MenuState::KivriMenu);
  }
}

// Z copies the cursor at 1 and 2 into the target at 3 and 4, and writes the state's label into
// place 3. On an odd or empty entry it must leave all of these alone.
TEST(SetKivriChooseState, OnlyASetOrStandbyKivriCanBePicked) {
  struct Case {
    int m, r;
    const char* state;
    const char* label;
  } cases[] = {{0, 0, "KivriChooseState", "Set"},
               {0, 2, "KivriChooseState", "Standby"},
               {1, 0, "KivriMenu", "before"},
               {2, 3, "KivriMenu", "before"}};
  for (const auto& c : cases) {
    KivriWorld w;
    w.OpenFromMain(2);
    w.Cursor(1) = c.m;
    w.Cursor(2) = c.r;
    // 9 lies outside both cursor ranges and "before" is not a label of the menu, so a value that
    // was written can be told from one left untouched.
    w.Cursor(3) = w.Cursor(4) = 9;
    w.At(3).Text = "before";
    w.Key(key::kZ);
    EXPECT_STREQ(MenuStateName(w.F.Menu.State), c.state) << c.m << "," << c.r;
    EXPECT_EQ(w.At(3).Text, c.label);
    if (std::string(c.state) == "KivriChooseState") {
      EXPECT_EQ(w.Cursor(3), c.m);
      EXPECT_EQ(w.Cursor(4), c.r);
    } else {
      EXPECT_EQ(w.Cursor(3), 9);
    }
  }
}

// Cursors 1 and 2 hold the picked Kivri and stay fixed while 3 and 4 move as the target. On the
// picked member's own column the target row is tied to the picked row; on other columns it moves
// freely.
TEST(KivriChooseStateKeys, TheTargetWrapsAndSnapsBackOnTheOwnColumn) {
  KivriWorld w;
  w.OpenFromMain(2);
  w.Cursor(1) = 0;
  w.Cursor(2) = 1;
  w.Key(key::kZ);
  ASSERT_EQ(w.F.Menu.State, MenuState::KivriChooseState);
  w.Key(key::kUp);
  w.Key(key::kDown);
  EXPECT_EQ(w.Cursor(4), 1) << "Up and Down do nothing on the own column";
  w.Key(key::kLeft);
  EXPECT_EQ(w.Cursor(3), 3) << "left of member 1 is member 4";
  w.Key(key::kDown);
  w.Key(key::kDown);
  EXPECT_EQ(w.Cursor(4), 3);
  // From row 3 the four steps go 4, 5, 6 and then 0.
  for (int i = 0; i < 4; ++i) w.Key(key::kDown);
  EXPECT_EQ(w.Cursor(4), 0) << "below row 6 comes row 0";
  w.Key(key::kUp);
  EXPECT_EQ(w.Cursor(4), 6);
  w.Key(key::kRight);
  EXPECT_EQ(w.Cursor(3), 0);
  EXPECT_EQ(w.Cursor(4), 1) << "back on the own column, on the picked row";
  w.Key(key::kRight);
  EXPECT_EQ(w.Cursor(3), 1);
  EXPECT_EQ(w.Cursor(4), 1) << "another column keeps the row";
  EXPECT_EQ(w.Cursor(1), 0);
  EXPECT_EQ(w.Cursor(2), 1);
  w.Key(key::kX);
  EXPECT_EQ(w.F.Menu.State, MenuState::KivriMenu);
  EXPECT_EQ(w.Cursor(1), 0);
  EXPECT_EQ(w.Cursor(2), 1);
}

TEST(KivriChooseStateKeys, ZOnTheOwnColumnSwitchesTheStateAndOnAnotherOpensTheTrade) {
  KivriWorld w;
  w.OpenFromMain(2);
  w.Cursor(1) = 0;
  w.Cursor(2) = 0;
  w.Key(key::kZ);
  // A value that opening the menu does not leave behind, so finding 4 again proves that the menu
  // was set up anew.
  w.F.PointerBob = -2;
  w.Key(key::kZ);
  EXPECT_EQ(w.G.Party[1].Kivri[1].State, "STANDBY");
  EXPECT_EQ(w.F.Menu.State, MenuState::KivriMenu);
  EXPECT_EQ(w.F.PointerBob, 4) << "the menu opened again";
  EXPECT_EQ(w.Cursor(1), 0);
  EXPECT_EQ(w.Cursor(2), 0);
  // The first Z picks the Kivri and the second, still on its own column, switches it back from
  // STANDBY to SET.
  w.Key(key::kZ);
  w.Key(key::kZ);
  EXPECT_EQ(w.G.Party[1].Kivri[1].State, "SET");

  // Here Right moves the target to member 2 between the two presses, so the second Z opens the
  // trade and the state stays SET.
  w.Key(key::kZ);
  w.Key(key::kRight);
  w.Key(key::kZ);
  EXPECT_EQ(w.F.Menu.State, MenuState::KivriTradeMenu);
  EXPECT_EQ(w.G.Party[1].Kivri[1].State, "SET");
}

TEST(DrawKivriMenu, PlacesSpritesBallsPointerAndHintByState) {
  KivriWorld w;
  w.OpenFromMain(2);
  w.Cursor(1) = 0;
  w.Cursor(2) = 0;
  w.Frame();
  // A reference, not a copy, so each later Frame shows through it.
  const Picture& b = w.F.BackBuffer;
  EXPECT_EQ(b.Get(60, 75), Rgb(200, 10, 40)) << "sprite 1";
  EXPECT_EQ(b.Get(210, 75), Rgb(200, 40, 40)) << "sprite 4";
  // Member 1's balls: two Earth then one Water, 7 pixels apart; member 3 has none.
  EXPECT_EQ(b.Get(55, 109), w.Colour["EarthBall"]);
  EXPECT_EQ(b.Get(55, 116), w.Colour["EarthBall"]);
  EXPECT_EQ(b.Get(55, 123), w.Colour["WaterBall"]);
  EXPECT_NE(b.Get(55, 130), w.Colour["WaterBall"]);
  EXPECT_FALSE(w.Has(155, 100, 6, 90, w.Colour["DarkBall"])) << "member 3 holds none";
  // The first ball is at y 109 and each next one 7 lower, so the tenth is at 109 + 63 = 172.
  EXPECT_EQ(b.Get(205, 109 + 7 * 9), w.Colour["DarkBall"]) << "member 4's tenth";
  // Pointer after one wobble step: one pixel up and right of (40, 112).
  EXPECT_EQ(b.Get(41, 111), w.Colour["Pointer"]);
  EXPECT_NE(b.Get(40, 111), w.Colour["Pointer"]);
  // "SET": the hint's help icon at X(3) + 110.
  EXPECT_EQ(b.Get(250, 63), w.Colour["HelpIcon"]);
  EXPECT_EQ(b.Get(185, 65), w.Colour["SIcon"]);

  w.Key(key::kA);
  w.Frame();
  // X(3) is 140, so the icon moves from 250 to 225 when the state changes.
  EXPECT_EQ(b.Get(225, 63), w.Colour["HelpIcon"]) << "STANDBY: the help icon at X(3) + 85";
  EXPECT_NE(b.Get(250, 63), w.Colour["HelpIcon"]);

  // Column 2 is member 3, who holds nothing. The hint area still has white pixels, but the icon is
  // gone.
  w.Cursor(1) = 2;
  w.Frame();
  EXPECT_NE(b.Get(185, 65), w.Colour["SIcon"]) << "an empty row rests: no icons";
  EXPECT_TRUE(w.Has(185, 60, 60, 12, kWhite));

  // Z opens the choice only on a Kivri that is SET or STANDBY, so the cursor must leave the empty
  // column first.
  w.Cursor(1) = 0;
  w.Cursor(2) = 1;
  w.Key(key::kZ);
  ASSERT_EQ(w.F.Menu.State, MenuState::KivriChooseState);
  w.Frame();
  EXPECT_EQ(b.Get(60, 65), Rgb(200, 10, 40)) << "the sprites stand 10 pixels higher";
  EXPECT_NE(b.Get(60, 105), Rgb(200, 10, 40));
  EXPECT_FALSE(w.Has(180, 55, 100, 25, w.Colour["HelpIcon"])) << "no hint while choosing";
}

// SET is white, STANDBY red and any other state yellow. While choosing, the picked member's other
// names turn grey, whatever their state, and the picked one stays as it was.
TEST(DrawKivriMenu, NamesTakeTheirStateColoursAndGreyWhileChoosing) {
  KivriWorld w;
  w.OpenFromMain(2);
  w.Cursor(1) = 0;
  w.Cursor(2) = 2;
  w.Frame();
  const Pixel red = Rgb(255, 0, 0), yellow = Rgb(255, 255, 0), grey = Rgb(192, 192, 192);
  // Name k of member i stands at (X(4 + i) + 37, 99 + 7k); rows overlap, so look at each top.
  auto nameHas = [&](int i, int k, Pixel c) { return w.Has(62 + 50 * (i - 1), 99 + 7 * k, 20, 5, c); };
  // Member 1's first name is looked for from (62, 106), as 25 + 37 = 62 and 99 + 7 = 106. Only 5
  // of the 7 pixels between rows are searched, so the next name cannot answer for this one.
  EXPECT_TRUE(nameHas(1, 1, kWhite));
  EXPECT_TRUE(nameHas(1, 2, red));
  EXPECT_TRUE(nameHas(1, 3, red));
  EXPECT_TRUE(nameHas(2, 1, yellow)) << "an odd state shows yellow";
  EXPECT_TRUE(nameHas(4, 10, kWhite)) << "the tenth Kivri is listed";

  w.Key(key::kZ);
  ASSERT_EQ(w.F.Menu.State, MenuState::KivriChooseState);
  w.Frame();
  EXPECT_TRUE(nameHas(1, 1, grey));
  EXPECT_FALSE(nameHas(1, 1, kWhite));
  EXPECT_TRUE(nameHas(1, 2, grey));
  EXPECT_TRUE(nameHas(1, 3, red)) << "the picked Kivri keeps its colour";
  EXPECT_TRUE(nameHas(2, 1, yellow));
}

TEST(DrawKivriMenu, WritesTheDescriptionAndTheColumnLabels) {
  KivriWorld w;
  w.OpenFromMain(2);
  w.Cursor(1) = 0;
  w.Cursor(2) = 1;
  w.Frame();
  // The expected block starts in the list box's colour, so the comparison also fails on stray
  // pixels around the two lines of text.
  Picture expect(200, 22, w.Colour["KivriMain"]);
  Font font;
  DrawText(expect, 0, 0, "Effect of unleashing in battle:", font, kWhite);
  DrawText(expect, 0, 10, "About Cd", font, kWhite);
  EXPECT_EQ(test::Cut(w.F.BackBuffer, 50, 187, 200, 22), expect);

  w.Key(key::kZ);
  w.Frame();
  // Labels at (X(4 + i) + 30, Y(5) + H(5) + 28): "Standby" over the picked member, "Trade" elsewhere.
  // Below the raised sprites' feet (y 96) only the labels are there.
  EXPECT_EQ(test::Cut(w.F.BackBuffer, 55, 97, 45, 4), test::TextOn(45, 4, w.Colour["KivriMain"], 0, -2, "Standby"));
  // Member 2's label starts at 75 + 30 = 105. The cut begins two pixels below the label's top, so
  // the expected text is drawn at -2 to line up with it.
  EXPECT_EQ(test::Cut(w.F.BackBuffer, 105, 97, 45, 4), test::TextOn(45, 4, w.Colour["KivriMain"], 0, -2, "Trade"));
}

TEST(SetKivriMenu, AMissingPictureLeavesAnEmptyPlaceAndTheMenuOpens) {
  KivriWorld w;
  // The files must go before the menu opens, because opening is what loads them. One interface
  // picture and one sprite are taken, so both kinds are covered.
  w.Remove("Images/Interface/KivriMain.gif");
  w.Remove("Images/Character/LusaD1.gif");
  w.OpenFromMain(2);
  EXPECT_EQ(w.F.Menu.State, MenuState::KivriMenu);
  EXPECT_EQ(w.At(4).Height, 0);
  EXPECT_EQ(w.At(16).Width, 10) << "the pictures after the missing ones still load";
  EXPECT_TRUE(Faults().Contains("KivriMain.gif"));
  EXPECT_TRUE(Faults().Contains("LusaD1.gif"));
  w.Frame();
  EXPECT_EQ(w.F.BackBuffer.Get(60, 75), Rgb(200, 10, 40));
  EXPECT_EQ(w.F.BackBuffer.Get(45, 215), kBlack) << "the list box is an empty place";
}

}  // namespace
}  // namespace orv
