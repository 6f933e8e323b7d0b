// The status menu: opening both pages, drawing them, and their keys.
#include "menus/status_menu.h"

#include <string>

#include "base/failure.h"
#include "menus/main_menu.h"
#include "menus/menu_common.h"
#include "menus/menu_layout.h"
#include "platform/events.h"

namespace orv {

namespace {

// Runs a two-page status screen on one set of menu slots. SetStatusMenu creates the slots, loads,
// measures and places the pictures; SetStatusElementMenu then swaps two of those pictures, so it
// relies on the first having run. DrawStatusMenu picks the page's parts from f.Menu.State, and
// kStatusMenu sends keys to the page's own handler by the same state. Both pages share slot 1's
// State, the cursor over the party, counted from 0.
constexpr int kSlots = 12;
// Slots 1 to 4 hold the pointer and the three boxes, then come the sprites from 5 and the faces
// from 9, both in party order. A cursor of 2 therefore means sprite slot 7 and face slot 11.
constexpr int kFirstSprite = 5;
constexpr int kFirstFace = 9;
// Entry 0 is padding, so that elements 1 to 6 index the table directly: element 2 stands 95 pixels
// in.
constexpr int kElementColumns[7] = {0, 63, 95, 127, 160, 192, 222};  // from the main box's left edge, E..D

void ValueLine(MenuField& f, int x, int y, const char* label, int64_t value) {
  MenuText(f, x, y, AppendNumber(NewLine(f).append(label), value));
}

}  // namespace

int KivriSetCount(const PartyMember& m, int e) {
  // Checked before the loop, because the count bounds the index into Kivri, which is read from 1.
  // A count of 0 skips the loop and gives 0.
  if (m.KivriCount > kMaxKivri) Fail(m.Name + ": KivriCount " + std::to_string(m.KivriCount));
  const char letter = kElements[e - 1];
  int set = 0;
  for (int k = 1; k <= m.KivriCount; ++k)
    set += m.Kivri[k].Element.size() == 1 && m.Kivri[k].Element[0] == letter && m.Kivri[k].State == "SET";
  return set;
}

void SetStatusMenu(MenuField& f) {
  Guarded([&] { f.Menu.State = MenuState::StatusMenu; });
  Guarded([&] {
    RemoveMenuSlots(f);
    CreateMenuSlots(f, kSlots);
  });
  LoadSlotOrLeaveEmpty(f, 1, InterfacePicture("Pointer.gif"));
  // Masks are made for the slots that go through DrawSlotMasked: the pointer here, the sprites
  // below once they are loaded.
  Guarded([&] { MakeSlotMask(f, 1); });
  LoadSlotOrLeaveEmpty(f, 2, InterfacePicture("StatusCharacter.gif"));
  LoadSlotOrLeaveEmpty(f, 3, InterfacePicture("StatusControls.gif"));
  LoadSlotOrLeaveEmpty(f, 4, InterfacePicture("StatusMain.gif"));
  for (int i = 1; i <= kPartySize; ++i)
    Guarded([&] { LoadSlot(f, kFirstSprite + i - 1, SpritePicture(f.G.Party[i].Name)); });
  for (int i = 1; i <= kPartySize; ++i)
    Guarded([&] { LoadSlot(f, kFirstFace + i - 1, IconPicture(f.G.Party[i].Name)); });
  for (int k = kFirstSprite; k < kFirstSprite + kPartySize; ++k) Guarded([&] { MakeSlotMask(f, k); });
  Guarded([&] { TakeSlotSizes(f, 1, kSlots); });
  // Must follow TakeSlotSizes, since the boxes are placed by each other's widths and heights. The
  // sprites stand at x 40, 70, 95 and 120.
  Guarded([&] {
    X(f, 2) = 40;
    Y(f, 2) = 40;
    X(f, 3) = X(f, 2) + W(f, 2);
    Y(f, 3) = 40;
    X(f, 4) = 40;
    Y(f, 4) = Y(f, 2) + H(f, 2);
    X(f, 5) = 40;
    Y(f, 5) = 45;
    X(f, 6) = X(f, 5) + 30;
    Y(f, 6) = 45;
    X(f, 7) = X(f, 6) + 25;
    Y(f, 7) = 45;
    X(f, 8) = X(f, 7) + 25;
    Y(f, 8) = 45;
    X(f, 9) = menu_layout::kStatusFaceX;
    Y(f, 9) = Y(f, 4) + 5;
  });
  // Coming back from the element page also runs this, so the cursor returns to the first member
  // then too.
  Guarded([&] { Item(f, 1).State = 0; });
}

// Sets neither places nor cursor: the new pictures go where SetStatusMenu put the old ones, and
// the page shows the member chosen there.
void SetStatusElementMenu(MenuField& f) {
  Guarded([&] { f.Menu.State = MenuState::StatusElementMenu; });
  LoadSlotOrLeaveEmpty(f, 2, InterfacePicture("StatusDesc.gif"));
  LoadSlotOrLeaveEmpty(f, 4, InterfacePicture("StatusElementStats.gif"));
  Guarded([&] { TakeSlotSizes(f, 2, 4); });
}

void DrawStatusMenu(MenuField& f) {
  const bool statusPage = f.Menu.State == MenuState::StatusMenu;
  const int32_t m = Item(f, 1).State;
  CopySlot(f, 2, X(f, 2), Y(f, 2));
  if (statusPage) CopySlot(f, 3, X(f, 3), Y(f, 3));
  CopySlot(f, 4, X(f, 4), Y(f, 4));
  if (statusPage)
    for (int k = kFirstSprite; k < kFirstSprite + kPartySize; ++k) DrawSlotMasked(f, k, X(f, k), Y(f, k));

  Member(f, m);  // a cursor outside the party fails here, before it picks a slot
  // Slot 9 gives the place and size for whichever face is chosen, as the other face slots are
  // never placed.
  CopySlotSized(f, kFirstFace + m, X(f, 9) - 10, Y(f, 9) + 5, W(f, 9), H(f, 9));
  if (statusPage) {
    // With the cursor at 2 the pointer lands at x 95 - 5 = 90, near the foot of the third sprite.
    // Slot 5's height serves for all the sprites.
    DrawSlotMasked(f, 1, X(f, 5 + m) - 5, Y(f, 5 + m) + H(f, 5) - 5);
  } else {
    // No sprites are drawn on this page, so the pointer goes below the face and does not move with
    // the cursor.
    DrawSlotMasked(f, 1, X(f, 4), Y(f, 9) + H(f, 9) + 25);
  }

  SetMenuText(f);
  PartyMember& p = Member(f, m);
  const int left = X(f, 9) + W(f, 9) + menu_layout::kNameGap, right = X(f, 9) + W(f, 9) + menu_layout::kStatusRightColumn;
  const int y = Y(f, 9);
  MenuText(f, left, y, AppendNumber(NewLine(f).append(p.Name).append(menu_layout::kStatusLevelText), p.Level));
  ValueLine(f, left, y + 10, "EXP             ", p.Exp);
  ValueLine(f, left, y + 20, "HP             ", p.HP);
  ValueLine(f, left, y + 30, "PP             ", p.PP);
  ValueLine(f, right, y, "Attack  ", p.Attack);
  ValueLine(f, right, y + 10, "Defense ", p.Defense);
  ValueLine(f, right, y + 20, "Agility ", p.Agility);
  ValueLine(f, right, y + 30, "Luck    ", p.Luck);

  // The value rows are measured up from the main box's lower edge, so they follow the height of
  // whichever picture slot 4 holds.
  const int bottom = Y(f, 4) + H(f, 4);
  if (statusPage) {
    for (int e = 1; e <= 6; ++e) ValueLine(f, X(f, 4) + kElementColumns[e], bottom - 20, "", p.KivriCountOf(e));
  } else {
    MenuText(f, X(f, 4) + 15, bottom - 45, "Kivri");
    MenuText(f, X(f, 4) + 15, bottom - 35, "Power");
    MenuText(f, X(f, 4) + 15, bottom - 25, "Resist");
    for (int e = 1; e <= 6; ++e) {
      const int x = X(f, 4) + kElementColumns[e];
      // The inner call writes the set count, then comes the slash, then the total: 2 set out of 3
      // reads "2/3".
      MenuText(f, x, bottom - 45,
               AppendNumber(AppendNumber(NewLine(f), KivriSetCount(p, e)).append("/"), p.KivriCountOf(e)));
      ValueLine(f, x, bottom - 35, "", p.Power[e]);
      ValueLine(f, x, bottom - 25, "", p.Resist[e]);
    }
  }
  MenuText(f, X(f, 9) - 10, Y(f, 9) + H(f, 9) + 15, p.Condition);
}

void StatusMenuKeys(MenuField& f, int keyCode) {
  // A reference, so the arrow keys change the slot's cursor itself. Don't use it after a call that
  // may rebuild the slots, such as SetMainMenu.
  int32_t& m = Item(f, 1).State;
  switch (keyCode) {
    case key::kX: SetMainMenu(f); break;
    case key::kLeft: m = WrapCursor(m - 1, 0, kPartySize - 1); break;
    case key::kRight: m = WrapCursor(m + 1, 0, kPartySize - 1); break;
    case key::kZ: SetStatusElementMenu(f); break;
  }
}

void StatusElementMenuKeys(MenuField& f, int keyCode) {
  if (keyCode == key::kX) SetStatusMenu(f);
}

const Overlay<MenuField> kStatusMenu = {
    [](const MenuField& f) { return f.Menu.State == MenuState::StatusMenu || f.Menu.State == MenuState::StatusElementMenu; },
    true,
    DrawStatusMenu,
    [](MenuField& f, int keyCode) {
      (f.Menu.State == MenuState::StatusMenu ? StatusMenuKeys : StatusElementMenuKeys)(f, keyCode);
    },
};

}  // namespace orv
