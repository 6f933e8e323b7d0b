// The boxes of the six field menus. The game writes names and numbers over them, so each box
// leaves those places plain and bakes in only captions, key help and decoration.
#include <initializer_list>
#include <string_view>

#include "art.h"
#include "art_kit.h"

namespace orv::content::art {
namespace {

// A sunken square where the game copies a 32 x 32 face icon at (x + 2, y + 2).
void IconWell(Picture& p, int x, int y) {
  FillRect(p, x, y, 36, 36, kInk);
  DrawRectOutline(p, x + 1, y + 1, x + 34, y + 34, kFrameLo);
  FillRect(p, x + 1, y + 34, 34, 1, kFrameHi);
  FillRect(p, x + 34, y + 1, 1, 34, kFrameHi);
  FillRect(p, x + 2, y + 2, 32, 32, kPanelDeep);
}

// A lighter floor over the inner rows y0..y1 of a box, and soft shadows where members stand:
// sprites 24 wide with their lowest row at `feetY`.
void StageFloor(Picture& p, int x0, int x1, int y0, int y1, int feetY, std::initializer_list<int> spriteLefts) {
  Gradient(p, x0, y0, x1 - x0 + 1, y1 - y0 + 1, kPanel, kPanelBand, 3);
  for (int left : spriteLefts) {
    const int cx = left + 12;
    FillRect(p, cx - 7, feetY - 1, 14, 2, kPanelDeep);
    FillRect(p, cx - 5, feetY - 2, 10, 1, kPanelDeep);
    FillRect(p, cx - 5, feetY + 1, 10, 1, kPanelDeep);
  }
}

// A key help line in the small font: keys in gold, words in the quiet caption colour.
void KeyHelp(Picture& p, int x, int y, std::string_view key, std::string_view what) {
  Text(p, x, y, key, kGold, Font::Small);
  Text(p, x + TextWidth(key, Font::Small) + 4, y, what, kLabel, Font::Small);
}

void Coin(Picture& p, int x, int y) {
  Sprite(p, x, y, {".kkkk.", "kGGGYk", "kGYgYk", "kGYgYk", "kYYYgk", ".kkkk."},
         {{'k', kInk}, {'G', Hex(0xfff0a0)}, {'Y', kGold}, {'g', kGoldLo}});
}

// ---- main menu ----

Picture PaintMenuDescription() {
  Picture p(100, 30);
  Panel(p, 0, 0, 100, 30);
  KeyHelp(p, 7, 21, "<>", "CHOOSE");
  KeyHelp(p, 60, 21, "Z", "OPEN");
  return p;
}

Picture PaintMenuHPPP() {
  Picture p(220, 40);
  Panel(p, 0, 0, 220, 40);
  for (int i = 0; i < 4; ++i) {
    const int x = 7 + 50 * i;
    // Beds under the game's HP and PP gauges (outlines from x to x + 35).
    FillRect(p, x + 1, 21, 34, 3, kPanelDeep);
    FillRect(p, x + 1, 31, 34, 3, kPanelDeep);
    if (i > 0) {
      FillRect(p, x - 4, 5, 1, 30, kPanelDeep);
      FillRect(p, x - 3, 5, 1, 30, kPanelBand);
    }
  }
  return p;
}

// ---- Lumeth and item menus ----

Picture PaintLumCharBox() {
  Picture p(120, 48);
  Panel(p, 0, 0, 120, 48);
  StageFloor(p, 4, 115, 26, 43, 41, {0, 30, 55, 80});
  return p;
}

Picture PaintLumStatusBox() {
  Picture p(120, 92);
  Panel(p, 0, 0, 120, 92);
  IconWell(p, 8, 5);
  Groove(p, 6, 44, 108);
  return p;
}

Picture PaintLumWhoseLum() {
  Picture p(120, 22);
  Panel(p, 0, 0, 120, 22, kPanelBand);
  Sprite(p, 6, 7, {"..k..", ".kGk.", "kGWGk", ".kGk.", "..k.."}, {{'k', kInk}, {'G', kGold}, {'W', Hex(0xfff8d0)}});
  return p;
}

// The Lumeth and item pages load the same "icon rows" picture, so the Lumeth rows cannot live in
// it: it is a 1-pixel seam, and each menu's own shortcut box below it (which then starts where
// the rows did) carries its rows. The pointer of "Which Lumeth?" lands where it always did.
constexpr int kSeam = 1;
constexpr int kShortcutsHeight = 118 - kSeam;  // the two boxes keep their old height together

Picture PaintLumIcons() { return Picture(120, kSeam, kInk); }

struct LumethRow {
  int Element;
  const char* Name;
  const char* Cost;
};

// Five Lumeth rows 13 pixels apart, where the pointer's tip lands.
void LumethRows(Picture& p) {
  static const LumethRow kRows[5] = {
      {1, "EMBER", "3"}, {3, "TIDE WHIP", "4"}, {2, "GALE STEP", "2"}, {0, "STONEWARD", "5"}, {4, "MEND", "3"},
  };
  for (int r = 0; r < 5; ++r) {
    const int y = 5 - kSeam + 13 * r;
    if (r % 2 == 1) FillRect(p, 4, y - 2, 112, 11, kPanelBand);
    ElementEmblem(p, 13, y, kRows[r].Element);
    Text(p, 24, y + 1, kRows[r].Name, kWhite, Font::Small);
    Text(p, 98, y + 1, kRows[r].Cost, kElements[kRows[r].Element].Light, Font::Small);
    Text(p, 103, y + 1, "PP", kLabel, Font::Small);
  }
}

Picture PaintLumShortcuts() {
  Picture p(120, kShortcutsHeight);
  Panel(p, 0, 0, 120, kShortcutsHeight);
  LumethRows(p);
  Groove(p, 6, 74, 108);
  KeyHelp(p, 8, 86, "Z", "CHOOSE A LUMETH");
  KeyHelp(p, 8, 98, "X", "BACK");
  KeyHelp(p, 60, 98, "<>", "MEMBER");
  return p;
}

// What a satchel holds: a loaf, a tonic, a key and a rolled cloak, each over its name, in four
// columns 28 pixels wide.
void Satchel(Picture& p, int y) {
  const std::vector<Ink> inks = {{'k', kInk},          {'b', Hex(0xd89a50)}, {'B', Hex(0xa86a30)},
                                 {'g', Hex(0x6ac8a0)}, {'G', Hex(0x3a8a6a)}, {'w', Hex(0xf4ecd8)},
                                 {'y', kGold},         {'Y', kGoldLo},       {'r', Hex(0xb83a3a)},
                                 {'R', Hex(0x7a2020)}};
  const struct {
    const char* name;
    std::vector<std::string_view> rows;
  } kItems[4] = {
      {"LOAF", {"..kkkkk..", ".kbbbbbk.", "kbBbBbBbk", "kbbbbbbbk", "kBBBBBBBk", ".kkkkkkk."}},
      {"TONIC", {"..kkk..", "..kwk..", ".kkkkk.", "kgggggk", "kgGgggk", "kgGgggk", "kGGGGGk", ".kkkkk."}},
      {"KEY", {".kkk.....", "kyYyk....", "kY.Ykkkkk", "kyYykyYyk", ".kkk.kYk.", ".....kk.."}},
      {"CLOAK", {".kkkkkkk.", "krrrrrrrk", "kRrRrRrRk", "krrrrrrrk", ".kkkkkkk."}},
  };
  for (int i = 0; i < 4; ++i) {
    const int centre = 18 + 28 * i;
    const int w = static_cast<int>(kItems[i].rows[0].size()), h = static_cast<int>(kItems[i].rows.size());
    Sprite(p, centre - w / 2, y + 8 - h, kItems[i].rows, inks);
    Text(p, centre - TextWidth(kItems[i].name, Font::Small) / 2, y + 11, kItems[i].name, kLabel, Font::Small);
  }
}

Picture PaintItemShortcuts() {
  Picture p(120, kShortcutsHeight);
  Panel(p, 0, 0, 120, kShortcutsHeight);
  // The two command pictures cover rows 5 to 24; the satchel and the key help sit under them.
  Groove(p, 6, 28, 108);
  Satchel(p, 44);
  Groove(p, 6, 74, 108);
  KeyHelp(p, 8, 86, "X", "BACK");
  KeyHelp(p, 60, 86, "<>", "MEMBER");
  return p;
}

Picture Command(const char* words, int element) {
  Picture p(100, 10, kPanel);
  ElementEmblem(p, 1, 1, element);
  Text(p, 12, 3, words, kWhite, Font::Small);
  return p;
}

Picture PaintItemArrangeItems() { return Command("ARRANGE ITEMS", 0); }
Picture PaintItemViewEquipment() { return Command("VIEW EQUIPMENT", 3); }

Picture PaintLumDesc() {
  Picture p(240, 20);
  Panel(p, 0, 0, 240, 20);
  Coin(p, 6, 7);
  return p;
}

// ---- Kivri menu and trade ----

Picture PaintKivriChar() {
  Picture p(140, 40);
  Panel(p, 0, 0, 140, 40);
  FillRect(p, 4, 4, 132, 14, kPanelBand);
  Groove(p, 4, 18, 132);
  KeyHelp(p, 8, 24, "Z", "PICK");
  KeyHelp(p, 38, 24, "A", "SET/STANDBY");
  KeyHelp(p, 102, 24, "X", "BACK");
  return p;
}

Picture PaintKivriWhichKivri() {
  Picture p(100, 40);
  Panel(p, 0, 0, 100, 40);
  FillRect(p, 4, 4, 92, 14, kPanelBand);
  Groove(p, 4, 18, 92);
  return p;
}

Picture PaintKivriMain() {
  Picture p(240, 140);
  Panel(p, 0, 0, 240, 140);
  // The description of the picked Kivri fills the lower part.
  Groove(p, 6, 103, 228);
  FillRect(p, 4, 105, 232, 31, kPanelBand);
  return p;
}

Picture PaintKivriTradeIsThisOK() {
  Picture p(240, 48);
  Panel(p, 0, 0, 240, 48);
  // An exchange arrow between the two members.
  for (int i = 0; i < 46; ++i) {
    FillRect(p, 42 + i, 13, 1, 2, i < 3 ? kGoldLo : kGold);
    FillRect(p, 46 + i, 23, 1, 2, i > 42 ? kGoldLo : kGold);
  }
  Sprite(p, 86, 9, {"k....", "Gk...", "GGk..", "GGGk.", "GGGGk", "GGGk.", "GGk..", "Gk...", "k...."},
         {{'k', kInk}, {'G', kGold}});
  Sprite(p, 38, 19, {"....k", "...kG", "..kGG", ".kGGG", "kGGGG", ".kGGG", "..kGG", "...kG", "....k"},
         {{'k', kInk}, {'G', kGold}});
  ShadowText(p, 147, 35, "IS THIS OK?", kWhite, kInk, Font::Small);
  KeyHelp(p, 36, 36, "Z", "YES");
  KeyHelp(p, 70, 36, "X", "NO");
  return p;
}

Picture PaintKivriTradeCharBox() {
  Picture p(120, 112);
  Panel(p, 0, 0, 120, 112);
  IconWell(p, 8, 8);
  Groove(p, 6, 45, 108);
  for (int row = 0; row < 6; row += 2) FillRect(p, 4, 48 + 10 * row, 112, 10, kPanelBand);
  return p;
}

// ---- status menu ----

Picture PaintStatusCharacter() {
  Picture p(150, 45);
  Panel(p, 0, 0, 150, 45);
  StageFloor(p, 4, 105, 22, 40, 35, {0, 30, 55, 80});
  ShadowText(p, 110, 10, "STATUS", kGold, kInk, Font::Small, 1);
  Text(p, 110, 20, "OF THE", kLabel, Font::Small);
  Text(p, 110, 28, "PARTY", kLabel, Font::Small);
  return p;
}

Picture PaintStatusControls() {
  Picture p(98, 45);
  Panel(p, 0, 0, 98, 45, kPanelBand);
  KeyHelp(p, 8, 9, "<>", "MEMBER");
  KeyHelp(p, 8, 19, "Z", "ELEMENTS");
  KeyHelp(p, 8, 29, "X", "BACK");
  return p;
}

// Where the game writes the six per-element numbers, relative to the main box.
constexpr int kElementColumn[6] = {63, 95, 127, 160, 192, 222};

// The status boxes are 248 wide: the game writes the last element column at x + 222.
Picture StatusFrame(int headerY) {
  Picture p(248, 125);
  Panel(p, 0, 0, 248, 125);
  IconWell(p, 8, 8);
  Groove(p, 50, 46, 192);
  Groove(p, 6, headerY - 5, 236);
  for (int e = 0; e < 6; ++e) ElementEmblem(p, kElementColumn[e], headerY, e);
  return p;
}

Picture PaintStatusMain() {
  Picture p = StatusFrame(94);
  FillRect(p, 4, 104, 240, 13, kPanelBand);
  Text(p, 15, 108, "KIVRI", kLabel, Font::Small);
  return p;
}

Picture PaintStatusElementStats() {
  Picture p = StatusFrame(69);
  FillRect(p, 4, 79, 240, 11, kPanelBand);
  FillRect(p, 4, 99, 240, 11, kPanelBand);
  return p;
}

Picture PaintStatusDesc() {
  Picture p(248, 45);
  Panel(p, 0, 0, 248, 45);
  ShadowText(p, 10, 8, "ELEMENTS", kGold, kInk, Font::Large);
  for (int e = 0; e < 6; ++e) ElementEmblem(p, 70 + 10 * e, 8, e);
  Text(p, 10, 21, "KIVRI: HOW MANY ARE SET OF THOSE HELD", kLabel, Font::Small);
  Text(p, 10, 29, "POWER AND RESIST: STRENGTH IN EACH ELEMENT", kLabel, Font::Small);
  KeyHelp(p, 200, 9, "X", "BACK");
  return p;
}

const ArtRegistrar kMenuDescription("Images/Interface/MenuDescription.gif", PaintMenuDescription);
const ArtRegistrar kMenuHPPP("Images/Interface/MenuHPPP.gif", PaintMenuHPPP);
const ArtRegistrar kLumCharBox("Images/Interface/LumCharBox.gif", PaintLumCharBox);
const ArtRegistrar kLumStatusBox("Images/Interface/LumStatusBox.gif", PaintLumStatusBox);
const ArtRegistrar kLumWhoseLum("Images/Interface/LumWhoseLum.gif", PaintLumWhoseLum);
const ArtRegistrar kLumIcons("Images/Interface/LumIcons.gif", PaintLumIcons);
const ArtRegistrar kLumShortcuts("Images/Interface/LumShortcuts.gif", PaintLumShortcuts);
const ArtRegistrar kLumDesc("Images/Interface/LumDesc.gif", PaintLumDesc);
const ArtRegistrar kItemShortcuts("Images/Interface/ItemShortcuts.gif", PaintItemShortcuts);
const ArtRegistrar kItemArrangeItems("Images/Interface/ItemArrangeItems.gif", PaintItemArrangeItems);
const ArtRegistrar kItemViewEquipment("Images/Interface/ItemViewEquipment.gif", PaintItemViewEquipment);
const ArtRegistrar kKivriChar("Images/Interface/KivriChar.gif", PaintKivriChar);
const ArtRegistrar kKivriWhichKivri("Images/Interface/KivriWhichKivri.gif", PaintKivriWhichKivri);
const ArtRegistrar kKivriMain("Images/Interface/KivriMain.gif", PaintKivriMain);
const ArtRegistrar kKivriTradeIsThisOK("Images/Interface/KivriTradeIsThisOK.gif", PaintKivriTradeIsThisOK);
const ArtRegistrar kKivriTradeCharBox("Images/Interface/KivriTradeCharBox.gif", PaintKivriTradeCharBox);
const ArtRegistrar kStatusCharacter("Images/Interface/StatusCharacter.gif", PaintStatusCharacter);
const ArtRegistrar kStatusControls("Images/Interface/StatusControls.gif", PaintStatusControls);
const ArtRegistrar kStatusMain("Images/Interface/StatusMain.gif", PaintStatusMain);
const ArtRegistrar kStatusElementStats("Images/Interface/StatusElementStats.gif", PaintStatusElementStats);
const ArtRegistrar kStatusDesc("Images/Interface/StatusDesc.gif", PaintStatusDesc);

}  // namespace
}  // namespace orv::content::art
