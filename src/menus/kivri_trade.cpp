// The Kivri trade: opening the confirmation, drawing it, the exchange and its keys.
#include "menus/kivri_trade.h"

#include <utility>

#include "base/failure.h"
#include "menus/kivri_menu.h"
#include "menus/menu_common.h"
#include "platform/events.h"

namespace orv {

namespace {

// Confirms and carries out the exchange of two Kivri between party members. The cursors left in
// menu items 1 to 4 by the Kivri menu are its input: picked member and row, then target member and
// row. SetKivriTradeMenu loads pictures for both members, the draw routine sets their values side
// by side, and nothing is exchanged until Z calls TradeKivri. Both keys lead back through
// SetKivriMenu, which replaces the slots used here.
constexpr int kSlots = 9;

// A stat line: its label for the picked member, for the target member, and the value.
struct StatLine {
  // Distance in pixels from the bottom of the member's icon to the line.
  int D;
  const char* Picked;
  const char* Target;
  // A pointer to member, so one table row reads the same stat from both the picked and the target
  // member.
  int32_t PartyMember::*Value;
};
// The two Attack labels differ by one blank; both are kept as the screen has always shown them.
constexpr StatLine kStatLines[] = {
    {5, "HP       ", "HP       ", &PartyMember::HP},
    {15, "PP       ", "PP       ", &PartyMember::PP},
    {25, "Attack   ", "Attack    ", &PartyMember::Attack},
    {35, "Defense   ", "Defense   ", &PartyMember::Defense},
    {45, "Agility   ", "Agility   ", &PartyMember::Agility},
    {55, "Luck      ", "Luck      ", &PartyMember::Luck},
};

// Cursors count from 0 and Party from 1, so cursor 0 is Party[1]. A cursor of -1 or kPartySize
// fails here before it can index the array.
PartyMember& Cursored(PartyState& party, int32_t m) {
  if (m < 0 || m >= kPartySize) Fail("party member cursor " + std::to_string(m) + " out of range");
  return party.Party[m + 1];
}

void MemberLine(MenuField& f, int x, int y, const char* label, int32_t value) {
  MenuText(f, x, y, AppendNumber(NewLine(f).append(label), value));
}

}  // namespace

// Both members and both slots are worked out before the swap, so a bad member cursor fails with
// nothing moved. The whole Kivri record changes hands, its "SET" or "STANDBY" state included. The
// cursors are only read.
void TradeKivri(PartyState& party, int32_t& m, int32_t& r, int32_t& m2, int32_t& r2) {
  PartyMember& a = Cursored(party, m);
  PartyMember& b = Cursored(party, m2);
  const int i = KivriSlot(r), j = KivriSlot(r2);
  std::swap(a.Kivri[i], b.Kivri[j]);
}

void SetKivriTradeMenu(MenuField& f) {
  const int32_t m = Item(f, 1).State, m2 = Item(f, 3).State;
  Guarded([&] {
    RemoveMenuSlots(f);
    CreateMenuSlots(f, kSlots);
  });
  LoadSlotOrLeaveEmpty(f, 1, InterfacePicture("KivriTradeIsThisOK.gif"));
  LoadSlotOrLeaveEmpty(f, 2, InterfacePicture("KivriTradeCharBox.gif"));
  LoadSlotOrLeaveEmpty(f, 3, InterfacePicture("KivriTradeDownArrow.gif"));
  LoadSlotOrLeaveEmpty(f, 4, InterfacePicture("KivriTradeStatsUp.gif"));
  LoadSlotOrLeaveEmpty(f, 5, InterfacePicture("KivriTradeStatsDown.gif"));
  // The member is looked up inside the guard, so a bad cursor costs this picture and not the whole
  // menu.
  Guarded([&] { LoadSlot(f, 6, SpritePicture(Member(f, m).Name)); });
  Guarded([&] { LoadSlot(f, 7, SpritePicture(Member(f, m2).Name)); });
  Guarded([&] { MakeSlotMask(f, 6); });
  Guarded([&] { MakeSlotMask(f, 7); });
  Guarded([&] { LoadSlot(f, 8, IconPicture(Member(f, m).Name)); });
  Guarded([&] { LoadSlot(f, 9, IconPicture(Member(f, m2).Name)); });
  // Must follow the loading and precede the placing below, which uses the heights and widths of
  // slots 1 and 2.
  Guarded([&] { TakeSlotSizes(f, 1, kSlots); });
  Guarded([&] {
    X(f, 1) = 40;
    Y(f, 1) = 40;
    X(f, 2) = 40;
    Y(f, 2) = Y(f, 1) + H(f, 1);
    X(f, 3) = X(f, 2) + W(f, 2);  // the second member box stands here
    Y(f, 3) = Y(f, 2);
    X(f, 6) = 45;
    Y(f, 6) = 45;
    // Slot 7 hangs on slot 3's place, so slot 3 has to be set first.
    X(f, 7) = X(f, 3) - 10;
    Y(f, 7) = 45;
    X(f, 8) = 50;
    Y(f, 8) = Y(f, 2) + 10;
    X(f, 9) = X(f, 3) + 10;
    Y(f, 9) = Y(f, 2) + 10;
  });
  // Kept in a guard of its own, so the confirmation opens even when a picture or the placing
  // failed.
  Guarded([&] { f.Menu.State = MenuState::KivriTradeMenu; });
}

void DrawKivriTradeMenu(MenuField& f) {
  CopySlot(f, 1, X(f, 1), Y(f, 1));
  CopySlot(f, 2, X(f, 2), Y(f, 2));
  // The same box picture serves both members. Slot 3 lends only its place here.
  CopySlot(f, 2, X(f, 3), Y(f, 3));
  DrawSlotMasked(f, 6, X(f, 6), Y(f, 6));
  DrawSlotMasked(f, 7, X(f, 7), Y(f, 7));
  CopySlot(f, 8, X(f, 8), Y(f, 8));
  CopySlot(f, 9, X(f, 9), Y(f, 9));

  SetMenuText(f);
  const PartyMember& picked = Member(f, Item(f, 1).State);
  const PartyMember& target = Member(f, Item(f, 3).State);
  MenuText(f, X(f, 7) + 25, Y(f, 7), "Trade");
  MenuText(f, X(f, 7) + W(f, 7) + 13, Y(f, 7) + 15, NewLine(f).append(picked.Name).append("'s Lum"));
  const int x8 = X(f, 8) + W(f, 8) + 10, x9 = X(f, 9) + W(f, 9) + 10;
  MenuText(f, x8, Y(f, 8) + 7, picked.Name);
  MenuText(f, x9, Y(f, 9) + 7, target.Name);
  MemberLine(f, x8, Y(f, 8) + 17, "Lv      ", picked.Level);
  MemberLine(f, x9, Y(f, 9) + 17, "Lv      ", target.Level);
  // Each row is drawn twice at the same distance below the icons. Attack, for example, stands 25
  // pixels under slot 8 for the picked member and 25 under slot 9 for the target.
  for (const StatLine& line : kStatLines) {
    MemberLine(f, X(f, 2) + 10, Y(f, 8) + H(f, 8) + line.D, line.Picked, picked.*line.Value);
    MemberLine(f, X(f, 3) + 10, Y(f, 9) + H(f, 9) + line.D, line.Target, target.*line.Value);
  }
}

void KivriTradeMenuKeys(MenuField& f, int keyCode) {
  switch (keyCode) {
    case key::kZ:
      TradeKivri(f.G, Item(f, 1).State, Item(f, 2).State, Item(f, 3).State, Item(f, 4).State);
      // The cursors are kept, so browsing resumes on the same row, which now holds the Kivri
      // received.
      SetKivriMenu(f);
      break;
    case key::kX:
      // This order is needed because SetKivriMenu ends in the browsing state, and choosing is then
      // entered from it. The target pointer starts over on the picked Kivri, not on the target
      // just refused.
      SetKivriMenu(f);
      SetKivriChooseState(f);
      break;
  }
}

const Overlay<MenuField> kKivriTradeMenu = {
    [](const MenuField& f) { return f.Menu.State == MenuState::KivriTradeMenu; },
    true,
    DrawKivriTradeMenu,
    KivriTradeMenuKeys,
};

}  // namespace orv
