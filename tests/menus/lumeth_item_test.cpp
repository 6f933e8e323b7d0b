// The Lumeth and item menus: the shared page, cursors carried over from the main menu, the row
// choice, and a menu that cannot open for a missing picture.
#include <gtest/gtest.h>

#include "menu_world.h"
#include "menus/item_menu.h"
#include "menus/lumeth_menu.h"

namespace orv {
namespace {

using test::MenuWorld;

// The menu world paints member i's sprite with green 10 * i, so a single pixel tells whose sprite
// was drawn; member 3's is Rgb(200, 30, 40).
constexpr Pixel kSprite1 = Rgb(200, 10, 40);
constexpr Pixel kSprite2 = Rgb(200, 20, 40);

TEST(SetLumethMenu, OpensOnTheFirstMemberAndSecondRowWithThePageLaidOut) {
  MenuWorld w;
  w.OpenFromMain(1);
  EXPECT_EQ(w.F.Menu.State, MenuState::LumethMenu);
  EXPECT_EQ(w.Cursor(1), 0);
  EXPECT_EQ(w.Cursor(2), 1);
  // The pointer's wobble starts from a set value on opening, which is why later tests can name the
  // exact pixel it stands on after one or two frames.
  EXPECT_EQ(w.F.PointerBob, 4);
  struct {
    int k, x, y;
  } places[] = {{2, 40, 40}, {3, 40, 88},  {4, 160, 40}, {5, 160, 62}, {6, 160, 138}, {7, 40, 180},
                {1, 45, 83}, {8, 40, 51},  {9, 70, 51},  {10, 95, 51}, {11, 120, 51}, {12, 50, 95}};
  for (const auto& p : places) {
    EXPECT_EQ(w.At(p.k).X, p.x) << p.k;
    EXPECT_EQ(w.At(p.k).Y, p.y) << p.k;
  }
  EXPECT_EQ(w.F.Menu.SlotPicture[6], "\\Images\\Interface\\LumShortcuts.gif");
  // Slots 12 to 15 hold the four members' faces, so the last of them is member 4's.
  EXPECT_EQ(w.F.Menu.SlotPicture[15], "\\Images\\Character\\Icons\\Kessa.gif");
}

TEST(DrawLumethMenu, ShowsTheChosenMemberRaisedWithTheQuestionValuesAndCoins) {
  MenuWorld w;
  w.OpenFromMain(1);
  w.Frame();
  const Picture& b = w.F.BackBuffer;
  EXPECT_EQ(b.Get(40, 46), kSprite1) << "the chosen member stands 5 pixels higher";
  EXPECT_EQ(b.Get(70, 51), kSprite2);
  EXPECT_NE(b.Get(70, 50), kSprite2);
  // The pointer is drawn at x 40 + 25 * m, plus the wobble. Member 0 after one frame gives 41,
  // with y 82 instead of 83.
  EXPECT_EQ(b.Get(41, 82), w.Colour["Pointer"]) << "under the first sprite, one wobble step up-right";
  EXPECT_EQ(b.Get(50, 95), Rgb(10, 200, 90)) << "member 1's face";
  EXPECT_EQ(test::Cut(b, 160, 40, 120, 22), test::TextOn(120, 22, w.Colour["LumWhoseLum"], 15, 5, "Whose Lumeth?"));
  EXPECT_EQ(test::Cut(b, 40, 180, 240, 20), test::TextOn(240, 20, w.Colour["LumDesc"], 15, 5, "345   Coins"));
  EXPECT_EQ(test::Cut(b, 50, 135, 100, 9), test::TextOn(100, 9, w.Colour["LumStatusBox"], 0, 0, "HP   31 / 31"));

  // Two steps take m from 0 to 2, so the pointer's x becomes 40 + 50 = 90. Member 1 must drop back
  // to y 51 in the same frame, because the raise follows the cursor.
  w.Key(key::kRight);
  w.Key(key::kRight);
  w.Frame();
  EXPECT_EQ(b.Get(95, 46), Rgb(200, 30, 40)) << "member 3 raised";
  EXPECT_EQ(b.Get(40, 51), kSprite1);
  EXPECT_EQ(b.Get(90, 83), w.Colour["Pointer"]) << "50 pixels on; the second wobble step brings it back";
  EXPECT_NE(b.Get(89, 83), w.Colour["Pointer"]);
}

// The member cursor wraps over 0 to 3 and the row cursor over 0 to 4. Up does nothing while a
// member is being chosen, and Left, Right and Z do nothing while a row is.
TEST(LumethMenuKeys, CursorsWrapAndEachStateHasItsOwnKeys) {
  struct Case {
    const char* state;
    int m, r, key;
    int m2, r2;
  } cases[] = {
      {"LumethMenu", 0, 1, key::kLeft, 3, 1},    {"LumethMenu", 3, 1, key::kRight, 0, 1},
      {"LumethMenu", 1, 1, key::kUp, 1, 1},      {"LumChooseMenu", 2, 0, key::kUp, 2, 4},
      {"LumChooseMenu", 2, 4, key::kDown, 2, 0}, {"LumChooseMenu", 2, 2, key::kLeft, 2, 2},
      {"LumChooseMenu", 2, 2, key::kRight, 2, 2}, {"LumChooseMenu", 2, 2, key::kZ, 2, 2},
  };
  for (const auto& c : cases) {
    MenuWorld w;
    w.OpenFromMain(1);
    if (std::string(c.state) == "LumChooseMenu") w.Key(key::kZ);
    // The cursors are set after the menu has opened, because opening puts the row back on 1 and
    // would overwrite them.
    w.Cursor(1) = c.m;
    w.Cursor(2) = c.r;
    w.Key(c.key);
    EXPECT_EQ(w.Cursor(1), c.m2) << c.state << " key " << c.key;
    EXPECT_EQ(w.Cursor(2), c.r2) << c.state << " key " << c.key;
    EXPECT_STREQ(MenuStateName(w.F.Menu.State), c.state);
  }
}

TEST(SetLumChooseMenu, MovesThePointerToTheRowsAndXBringsItBack) {
  MenuWorld w;
  w.OpenFromMain(1);
  w.Key(key::kZ);
  EXPECT_EQ(w.F.Menu.State, MenuState::LumChooseMenu);
  EXPECT_EQ(w.At(1).X, 160);
  EXPECT_EQ(w.At(1).Y, 72);
  // Resetting the wobble makes the next frame its first step, one pixel right and up. With 13
  // pixels to a row, row 1 is then at x 161, y 72 - 1 + 13.
  w.F.PointerBob = 0;
  w.Frame();
  const Picture& b = w.F.BackBuffer;
  EXPECT_EQ(b.Get(161, 71 + 13), w.Colour["Pointer"]) << "on row 1";
  EXPECT_EQ(test::Cut(b, 160, 40, 120, 22), test::TextOn(120, 22, w.Colour["LumWhoseLum"], 15, 5, "Which Lumeth?"));
  EXPECT_EQ(test::Cut(b, 40, 180, 240, 20), Picture(240, 20, w.Colour["LumDesc"])) << "no coins line";

  // The row goes from 1 to 3. X and Z move between the two states without touching it; it returns
  // to 1 when the menu is opened from the main menu.
  w.Key(key::kDown);
  w.Key(key::kDown);
  w.Key(key::kX);
  EXPECT_EQ(w.F.Menu.State, MenuState::LumethMenu);
  EXPECT_EQ(w.At(1).X, 45);
  EXPECT_EQ(w.At(1).Y, 83);
  w.Key(key::kZ);
  EXPECT_EQ(w.Cursor(2), 3) << "the row is kept within the menu";
  w.Key(key::kX);
  w.Key(key::kX);
  EXPECT_EQ(w.F.Menu.State, MenuState::MainMenu);
  w.Key(key::kZ);
  EXPECT_EQ(w.Cursor(2), 1) << "reopened from the main menu: row 1 again";
}

// Opening is all or nothing here: with one picture missing, the state, the six slots and the
// cursor remain those of the main menu, which still draws.
TEST(SetLumethMenu, AMissingPictureKeepsTheMainMenuAsItWas) {
  MenuWorld w;
  w.Remove("Images/Interface/LumIcons.gif");
  w.OpenFromMain(1);
  EXPECT_EQ(w.F.Menu.State, MenuState::MainMenu);
  EXPECT_TRUE(Faults().Contains("LumIcons.gif"));
  EXPECT_EQ(w.F.imgMenu.HighestIndex(), 6);
  EXPECT_EQ(w.F.Menu.SlotPicture[1], "\\Images\\Interface\\LumethIcon.gif");
  EXPECT_EQ(w.Cursor(1), 0);
  w.Frame();
  EXPECT_EQ(w.F.BackBuffer.Get(50, 210), w.Colour["LumethIcon"]);
  EXPECT_EQ(w.F.BackBuffer.Get(60, 1), w.Colour["MenuHPPP"]);
}

TEST(DrawLumethMenu, AFailingStepSkipsOnlyItself) {
  MenuWorld w;
  w.OpenFromMain(1);
  // Faces are looked up at slot 12 + m, so 7 asks for slot 19, the index named in the fault. No
  // sprite matches the cursor either, so member 1's stands at its plain height of 51.
  w.Cursor(1) = 7;  // no such member: the face and the values cannot be drawn
  w.Frame();
  const Picture& b = w.F.BackBuffer;
  EXPECT_EQ(b.Get(40, 51), kSprite1);
  EXPECT_EQ(test::Cut(b, 160, 40, 120, 22), test::TextOn(120, 22, w.Colour["LumWhoseLum"], 15, 5, "Whose Lumeth?"));
  EXPECT_EQ(test::Cut(b, 40, 180, 240, 20), test::TextOn(240, 20, w.Colour["LumDesc"], 15, 5, "345   Coins"));
  EXPECT_TRUE(Faults().Contains("imgMenu(19)"));
}

TEST(SetItemMenu, OpensOnTheSecondMemberWithTheCommandPictures) {
  MenuWorld w;
  // Unlike the row in the Lumeth menu, it is the member that is forced here: whatever cursor 1
  // held before, the item menu opens with m = 1.
  w.Cursor(1) = 3;
  w.OpenFromMain(3);
  EXPECT_EQ(w.F.Menu.State, MenuState::ItemMenu);
  EXPECT_EQ(w.Cursor(1), 1);
  // Slots 16 and 17, the two command pictures, come on top of the 15 that this page shares with
  // the Lumeth menu. They are inset by 5 in the shortcuts box at (160, 138) and stand 10 apart.
  EXPECT_EQ(w.F.imgMenu.HighestIndex(), 17);
  EXPECT_EQ(w.At(16).X, 165);
  EXPECT_EQ(w.At(16).Y, 143);
  EXPECT_EQ(w.At(17).Y, 153);
  w.Frame();
  const Picture& b = w.F.BackBuffer;
  EXPECT_EQ(b.Get(70, 46), kSprite2) << "member 2 raised";
  EXPECT_EQ(b.Get(66, 82), w.Colour["Pointer"]) << "x 65 before the wobble";
  EXPECT_EQ(b.Get(50, 95), Rgb(20, 200, 90)) << "member 2's face";
  EXPECT_EQ(b.Get(165, 143), w.Colour["ItemArrangeItems"]);
  EXPECT_EQ(b.Get(165, 153), w.Colour["ItemViewEquipment"]);
  EXPECT_EQ(b.Get(161, 139), w.Colour["ItemShortcuts"]);
  EXPECT_EQ(test::Cut(b, 160, 40, 120, 22), test::TextOn(120, 22, w.Colour["LumWhoseLum"], 15, 5, "Whose item?"));
  EXPECT_EQ(test::Cut(b, 40, 180, 240, 20), test::TextOn(240, 20, w.Colour["LumDesc"], 15, 5, "345   Coins"));
}

TEST(ItemMenuKeys, LeftAndRightWrapAndNothingElseActsButX) {
  MenuWorld w;
  w.OpenFromMain(3);
  w.Key(key::kRight);
  w.Key(key::kRight);
  // From member 1 the three steps go to 2, 3 and round to 0; the Left after them wraps back to 3.
  w.Key(key::kRight);
  EXPECT_EQ(w.Cursor(1), 0);
  w.Key(key::kLeft);
  EXPECT_EQ(w.Cursor(1), 3);
  const MenuItem before = w.At(2);
  for (int k : {key::kZ, key::kUp, key::kDown, key::kA}) w.Key(k);
  EXPECT_EQ(w.F.Menu.State, MenuState::ItemMenu);
  EXPECT_EQ(w.Cursor(1), 3);
  EXPECT_EQ(w.At(2).State, before.State);
  w.Key(key::kX);
  EXPECT_EQ(w.F.Menu.State, MenuState::MainMenu);
  // The main menu always comes back with icon 1 selected, so two steps reach icon 3 again.
  for (int k = 0; k < 2; ++k) w.Key(key::kRight);
  w.Key(key::kZ);
  EXPECT_EQ(w.F.Menu.State, MenuState::ItemMenu);
  EXPECT_EQ(w.Cursor(1), 1) << "member 2 again";
}

TEST(SetItemMenu, AMissingPictureKeepsTheMainMenuWithTheItemIconSelected) {
  MenuWorld w;
  w.Remove("Images/Interface/ItemViewEquipment.gif");
  w.OpenFromMain(3);
  EXPECT_EQ(w.F.Menu.State, MenuState::MainMenu);
  EXPECT_EQ(SelectedIcon(w.F), 3);
  EXPECT_EQ(w.F.imgMenu.HighestIndex(), 6);
  // Entry 3 still has the item icon's width, so the failed opening has not overwritten the main
  // menu's table.
  EXPECT_EQ(w.At(3).Width, 30);
  w.Frame();
  EXPECT_EQ(w.F.BackBuffer.Get(105, 205), w.Colour["ItemIcon"]) << "drawn selected, grown";
}

}  // namespace
}  // namespace orv
