// The main menu: its layout, the selection and its keys, the drawing, missing pictures, and the
// mind-read background cycle.
#include <gtest/gtest.h>

#include "field_screen/field_state_json.h"
#include "menu_world.h"
#include "menus/main_menu.h"
#include "platform/events.h"

namespace orv {
namespace {

using test::MenuWorld;

// Each x is the sum of the widths before it, starting from 50, and each y is 240 less the height.
// The Kivri icon, 25 by 28, therefore stands at 50 + 20 = 70 and 240 - 28 = 212.
TEST(SetMainMenu, LaysTheIconsOutSideBySideOnTheBottomEdge) {
  MenuWorld w;
  // Icons of differing sizes: each stands against the previous one's right edge.
  w.Interface("LumethIcon", 20, 30, Rgb(1, 90, 1));
  w.Interface("KivriIcon", 25, 28, Rgb(2, 90, 2));
  w.Interface("StatusIcon", 35, 26, Rgb(4, 90, 4));
  // Entry 7 lies beyond the six that the main menu writes, and entry 2's text is a field it does
  // not set. Both must survive the call.
  w.F.Menu.MenuItems[7] = {5, "kept", 1, 2, 3, 4};
  w.F.Menu.MenuItems[2].Text = "label";

  SetMainMenu(w.F);
  EXPECT_EQ(w.F.Menu.State, MenuState::MainMenu);
  struct Expect {
    int state, x, y, width, height;
  } expect[] = {{},
                {0, 50, 210, 20, 30},
                {1, 70, 212, 25, 28},
                {1, 95, 210, 30, 30},
                {1, 125, 214, 35, 26},
                {1, 160, 210, 100, 30},
                {1, 50, 0, 220, 40}};
  for (int k = 1; k <= 6; ++k) {
    const MenuItem& it = w.F.Menu.MenuItems[k];
    EXPECT_EQ(it.State, expect[k].state) << k;
    EXPECT_EQ(it.X, expect[k].x) << k;
    EXPECT_EQ(it.Y, expect[k].y) << k;
    EXPECT_EQ(it.Width, expect[k].width) << k;
    EXPECT_EQ(it.Height, expect[k].height) << k;
  }
  EXPECT_EQ(w.F.imgMenu.HighestIndex(), 6);
  EXPECT_EQ(w.F.Menu.SlotPicture[6], "\\Images\\Interface\\MenuHPPP.gif");
  // The table is never cleared: what the menu does not write stays.
  EXPECT_EQ(w.F.Menu.MenuItems[7].State, 5);
  EXPECT_EQ(w.F.Menu.MenuItems[7].Text, "kept");
  EXPECT_EQ(w.F.Menu.MenuItems[2].Text, "label");
  EXPECT_TRUE(Faults().Entries().empty());
}

// State 0 marks the selected icon. Starting with all six entries at 0 and 15 slots shows that the
// menu rebuilds its selection and both slot arrays, rather than relying on what it finds.
TEST(SetMainMenu, RemovesTheSlotsOfTheMenuBeforeAndSelectsLumethAgain) {
  MenuWorld w;
  CreateMenuSlots(w.F, 15);
  for (int k = 1; k <= 6; ++k) w.F.Menu.MenuItems[k].State = 0;
  SetMainMenu(w.F);
  EXPECT_EQ(w.F.imgMenu.HighestIndex(), 6);
  EXPECT_EQ(w.F.imgMenuM.HighestIndex(), 6);
  EXPECT_EQ(SelectedIcon(w.F), 1);
}

// Entry 0 exists in the table but is not used, so the accessor rejects it just as it rejects 21.
TEST(MenuItems, AnIndexOutsideOneToTwentyFails) {
  MenuWorld w;
  EXPECT_THROW(Item(w.F, 0), StepFailed);
  EXPECT_THROW(Item(w.F, 21), StepFailed);
  EXPECT_NO_THROW(Item(w.F, 20));
}

TEST(MainMenuKeys, LeftAndRightWrapAndXReturnsToWalking) {
  struct Case {
    int from;
    int key;
    int to;
  } cases[] = {{1, key::kLeft, 4}, {4, key::kRight, 1}, {2, key::kLeft, 1}, {3, key::kRight, 4}, {1, key::kUp, 1}};
  for (const auto& c : cases) {
    MenuWorld w;
    SetMainMenu(w.F);
    while (SelectedIcon(w.F) != c.from) w.Key(key::kRight);
    w.Key(c.key);
    EXPECT_EQ(SelectedIcon(w.F), c.to) << c.from << " key " << c.key;
    for (int k = 1; k <= 4; ++k) EXPECT_EQ(w.F.Menu.MenuItems[k].State, k == c.to ? 0 : 1) << k;
  }

  MenuWorld w;
  SetMainMenu(w.F);
  // The key goes straight to the field's handler, with no release after it, so that the walking
  // speed can be checked while X is still down.
  FieldKeyDown(w.F, key::kX, false);
  EXPECT_EQ(w.F.Menu.State, MenuState::None);
  EXPECT_FALSE(w.F.TalkEnabled);
  EXPECT_EQ(w.F.WalkSpeed, 0) << "the X that closes the menu does not also run";
}

// SelectedIcon returns 0 when no icon has state 0. The keys treat that as icon 1, so Right lands
// on 2.
TEST(MainMenuKeys, WithNoIconSelectedTheKeysStartFromTheFirst) {
  MenuWorld w;
  SetMainMenu(w.F);
  for (int k = 1; k <= 4; ++k) w.F.Menu.MenuItems[k].State = 1;
  EXPECT_EQ(SelectedIcon(w.F), 0);
  w.Key(key::kRight);
  EXPECT_EQ(SelectedIcon(w.F), 2);
}

TEST(DrawMainMenu, DrawsTheSelectedIconGrownUpAndLeftWithItsLabel) {
  for (int selected = 1; selected <= 4; ++selected) {
    MenuWorld w;
    SetMainMenu(w.F);
    while (SelectedIcon(w.F) != selected) w.Key(key::kRight);
    // A black buffer ensures that the pixels just outside an icon cannot already have its colour,
    // which the not-equal checks below depend on.
    w.F.BackBuffer.Clear(kBlack);
    DrawMainMenu(w.F);
    const Picture& b = w.F.BackBuffer;
    const char* icons[] = {"", "LumethIcon", "KivriIcon", "ItemIcon", "StatusIcon"};
    for (int k = 1; k <= 4; ++k) {
      const MenuItem& it = w.F.Menu.MenuItems[k];
      const Pixel c = w.Colour[icons[k]];
      // Right and bottom edges in place; the selected icon, drawn later, covers its left
      // neighbour's last 5 columns.
      if (k + 1 != selected) {
        EXPECT_EQ(b.Get(it.X + it.Width - 1, it.Y + it.Height - 1), c) << k;
      }
      if (k == selected) {
        // A selected icon keeps its right and bottom edges and grows by 5 pixels up and left: 30
        // by 30 at (50, 210) becomes 35 by 35 at (45, 205). One pixel further out must not be
        // covered.
        EXPECT_EQ(b.Get(it.X - 5, it.Y - 5), c) << "selected " << k;
        EXPECT_NE(b.Get(it.X - 6, it.Y - 5), c);
        EXPECT_NE(b.Get(it.X - 5, it.Y - 6), c);
      } else {
        EXPECT_EQ(b.Get(it.X, it.Y), c) << k;
        EXPECT_NE(b.Get(it.X, it.Y - 1), c) << k;
      }
    }
    // The label, and nothing else, in the description box.
    const MenuItem& box = w.F.Menu.MenuItems[5];
    const char* labels[] = {"", "Lumeth", "Kivri", "Item", "Status"};
    // The whole box is compared with a freshly drawn one, so text left over from another label
    // would fail as well as a wrong label.
    EXPECT_EQ(test::Cut(b, box.X, box.Y, box.Width, box.Height),
              test::TextOn(box.Width, box.Height, w.Colour["MenuDescription"], 7, 5, labels[selected]))
        << labels[selected];
  }
}

// With nothing selected, the label falls through to that of the last icon, while the keys in the
// same situation start from the first.
TEST(DrawMainMenu, LabelsStatusWhenNoIconIsSelected) {
  MenuWorld w;
  SetMainMenu(w.F);
  for (int k = 1; k <= 4; ++k) w.F.Menu.MenuItems[k].State = 1;
  DrawMainMenu(w.F);
  const MenuItem& box = w.F.Menu.MenuItems[5];
  EXPECT_EQ(test::Cut(w.F.BackBuffer, box.X, box.Y, box.Width, box.Height),
            test::TextOn(box.Width, box.Height, w.Colour["MenuDescription"], 7, 5, "Status"));
}

// The HP gauge's top row for member i: which x are blue, which red.
std::string GaugeRow(const Picture& b, int i, int y) {
  // One character for each x from 56 to 93, shifted by 50 per member: the 36 gauge pixels at 57 to
  // 92 and one on either side, which must be dots. White text over the gauge also reads as a dot.
  std::string row;
  const int dx = 50 * (i - 1);
  for (int x = 56 + dx; x <= 93 + dx; ++x) {
    const Pixel p = b.Get(x, y);
    row += p == Rgb(0, 0, 248) ? 'b' : p == Rgb(248, 0, 0) ? 'r' : '.';
  }
  return row;
}

// The blue outline spans 35 * value / maximum pixels beyond its first column. 10 of 20 gives 17.5,
// rounded to 18, so 19 columns are blue and 17 stay red; 1 of 3 gives 12, so 13 and 23.
TEST(DrawMainMenu, GaugesAreOutlinesOfThirtySixPixelsWithTheBlueShareOver) {
  MenuWorld w;
  w.G.Party[2].HP = 10;
  w.G.Party[2].MaxHP = 20;  // 17.5 rounds to 18 (ties to even)
  w.G.Party[3].PP = 1;
  w.G.Party[3].MaxPP = 3;   // 11.67 rounds to 12
  SetMainMenu(w.F);
  DrawMainMenu(w.F);
  const Picture& b = w.F.BackBuffer;
  // The HP and PP texts are drawn after the gauges and cover parts of their upper rows; the
  // bottom rows show the whole outline.
  const std::string full = "." + std::string(36, 'b') + ".";
  EXPECT_EQ(GaugeRow(b, 1, 24), full);
  EXPECT_EQ(GaugeRow(b, 1, 34), full);
  EXPECT_EQ(GaugeRow(b, 4, 34), full);
  EXPECT_EQ(GaugeRow(b, 2, 24), "." + std::string(19, 'b') + std::string(17, 'r') + ".");
  EXPECT_EQ(GaugeRow(b, 2, 34), full);
  EXPECT_EQ(GaugeRow(b, 3, 34), "." + std::string(13, 'b') + std::string(23, 'r') + ".");
  EXPECT_EQ(GaugeRow(b, 3, 24), full);
  // Both ends are vertical edges; the inside is not filled.
  EXPECT_EQ(b.Get(57, 22), Rgb(0, 0, 248));
  EXPECT_EQ(b.Get(92, 22), Rgb(0, 0, 248));
  EXPECT_EQ(b.Get(92 + 50, 22), Rgb(248, 0, 0));
  // Member 2's blue outline ends at 57 + 18 = 75, shifted by 50. Its right edge is a vertical line
  // inside the red outline.
  EXPECT_EQ(b.Get(75 + 50, 22), Rgb(0, 0, 248));
  EXPECT_EQ(b.Get(80, 22), w.Colour["MenuHPPP"]);
}

TEST(DrawMainMenu, PartyTextsStandInTheirColumns) {
  MenuWorld w;
  SetMainMenu(w.F);
  DrawMainMenu(w.F);
  // Member 3's column of the party box, without the gauges: name at 8 points, HP and PP at 7.
  Picture expect(40, 15, w.Colour["MenuHPPP"]);
  Font font;
  DrawText(expect, 0, 5, "Lusa", font, kWhite);
  EXPECT_EQ(test::Cut(w.F.BackBuffer, 157, 0, 40, 15), expect);
  Picture hp(40, 5, w.Colour["MenuHPPP"]);
  font.SizePt = 7;
  DrawText(hp, 0, 0, "HP 33", font, kWhite);
  // The strip stops after 5 rows, at y 19, because the HP gauge starts at y 20 and would be mixed
  // with the text.
  EXPECT_EQ(test::Cut(w.F.BackBuffer, 157, 15, 40, 5), hp) << "the line above the HP gauge";
}

// Members are drawn in order, so the failure leaves member 1 complete, member 2 with its red HP
// outline alone, and members 3 and 4 without gauges. Called directly, the drawing throws; the
// frame loop catches that and records a fault.
TEST(DrawMainMenu, AMemberWithMaxHPZeroEndsTheDrawingThere) {
  MenuWorld w;
  w.G.Party[2].MaxHP = 0;
  SetMainMenu(w.F);
  w.F.BackBuffer.Clear(kBlack);
  EXPECT_THROW(DrawMainMenu(w.F), StepFailed);
  const Picture& b = w.F.BackBuffer;
  EXPECT_EQ(GaugeRow(b, 1, 34), "." + std::string(36, 'b') + ".");
  EXPECT_EQ(GaugeRow(b, 2, 24), "." + std::string(36, 'r') + ".") << "the red outline comes before the division";
  EXPECT_EQ(GaugeRow(b, 2, 34), "......................................");
  EXPECT_EQ(GaugeRow(b, 3, 24), "......................................");

  // Through the frame loop the failure costs the rest of the menu only.
  MenuWorld all;
  // A default member has MaxHP 0, so here the drawing already stops at member 1. The party box was
  // drawn before that and remains visible.
  for (int i = 1; i <= 4; ++i) all.G.Party[i] = PartyMember{};
  all.F.Menu.State = MenuState::MainMenu;
  SetMainMenu(all.F);
  all.Frame();
  const MenuItem& party = all.F.Menu.MenuItems[6];
  EXPECT_EQ(all.F.BackBuffer.Get(party.X + 1, party.Y + 1), all.Colour["MenuHPPP"]) << "the party box still shows";
  EXPECT_EQ(GaugeRow(all.F.BackBuffer, 1, 34), "......................................");
  EXPECT_TRUE(Faults().Contains("MaxHP is 0"));
}

// A missing picture counts as 0 by 0, so the item icon moves to 50 + 30 + 0 = 80. The empty slot
// can still be selected, and drawing it must not stop the icons after it.
TEST(SetMainMenu, AMissingPictureLeavesItsSlotEmptyAndTheRestOpens) {
  MenuWorld w;
  w.Remove("Images/Interface/KivriIcon.gif");
  SetMainMenu(w.F);
  EXPECT_EQ(w.F.Menu.State, MenuState::MainMenu);
  EXPECT_EQ(w.F.Menu.MenuItems[2].Width, 0);
  EXPECT_EQ(w.F.Menu.MenuItems[2].Height, 0);
  EXPECT_EQ(w.F.Menu.SlotPicture[2], "");
  EXPECT_EQ(w.F.Menu.MenuItems[3].X, 80) << "the next icon closes up";
  EXPECT_EQ(w.F.Menu.MenuItems[6].Width, 220);
  EXPECT_TRUE(Faults().Contains("KivriIcon.gif"));
  w.Key(key::kRight);
  w.Frame();
  EXPECT_EQ(w.F.BackBuffer.Get(80, 210), w.Colour["ItemIcon"]);
}

TEST(SwapBGColor, ChannelsDriftDownAndJumpBackTo150InTheSameFrame) {
  MenuWorld w;
  w.F.SwapRed = w.F.SwapGreen = w.F.SwapBlue = 120;
  int drops = 0, jumps = 0;
  for (int frame = 0; frame < 2000; ++frame) {
    const int before = w.F.SwapRed;
    SwapBGColor(w.F);
    for (int c : {w.F.SwapRed, w.F.SwapGreen, w.F.SwapBlue}) {
      ASSERT_GE(c, 1);
      ASSERT_LE(c, 150);
    }
    // A channel either loses 0 to 2 in a frame or ends it at exactly 150. No value below 1 is ever
    // visible, because the jump happens in the same call.
    ASSERT_TRUE(w.F.SwapRed == 150 || (before - w.F.SwapRed >= 0 && before - w.F.SwapRed <= 2));
    drops += w.F.SwapRed < before;
    jumps += w.F.SwapRed == 150 && before != 150;
    ASSERT_EQ(w.F.BackColor, Rgb(w.F.SwapRed, w.F.SwapGreen, w.F.SwapBlue));
    ASSERT_EQ(w.F.BackBuffer.Get(319, 239), w.F.BackColor);
  }
  EXPECT_GT(drops, 1000);
  // At no more than 2 per frame, a fall from 150 takes about 75 frames or longer. 2000 frames
  // therefore allow 26 or so jumps at the very most, and more than 5 proves that the cycle
  // repeats.
  EXPECT_GT(jumps, 5);
}

TEST(DumpFieldState, ListsTheWholeMenuItemTableFromEntryOneAndTheSlots) {
  MenuWorld w;
  w.Remove("Images/Interface/ItemIcon.gif");
  SetMainMenu(w.F);
  w.F.Menu.MenuItems[20].Text = "last";
  const nlohmann::json j = DumpFieldState(w.F);
  // The dump leaves out the unused entry 0, so its index 0 is MenuItems[1] and index 19 is
  // MenuItems[20]. The imgMenu list is shifted in the same way: index 2 is slot 3, the item icon
  // removed above.
  ASSERT_EQ(j["MenuItems"].size(), 20u);
  EXPECT_EQ(j["MenuItems"][0], (nlohmann::json{{"State", 0}, {"Text", ""}, {"X", 50}, {"Y", 210}, {"Height", 30},
                                               {"Width", 30}}));
  EXPECT_EQ(j["MenuItems"][19]["Text"], "last");
  ASSERT_EQ(j["imgMenu"].size(), 6u);
  EXPECT_EQ(j["imgMenu"][1]["Picture"], "\\Images\\Interface\\KivriIcon.gif");
  EXPECT_EQ(j["imgMenu"][2]["Picture"], "") << "the missing picture";
  EXPECT_EQ(j["imgMenu"][5]["Width"], 220);
  EXPECT_EQ(j["MenuCursors"], (nlohmann::json{{"m", 0}, {"r", 1}, {"m2", 1}, {"r2", 1}}));
}

}  // namespace
}  // namespace orv
