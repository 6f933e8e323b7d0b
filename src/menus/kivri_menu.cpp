// The Kivri menu: opening, the choice of a target, drawing, and the keys of both states.
#include "menus/kivri_menu.h"

#include <array>

#include "base/failure.h"
#include "menus/kivri_trade.h"
#include "menus/main_menu.h"
#include "menus/menu_common.h"
#include "menus/menu_layout.h"
#include "platform/events.h"

namespace orv {

namespace {

// Runs the Kivri menu in two states that share one set of picture slots and four zero-based
// cursors kept in the menu items. Cursors 1 and 2 hold the picked member and row, cursors 3 and 4
// the target's. SetKivriMenu builds the slots and enters browsing, and SetKivriChooseState adds
// the target pointer on top without reloading. From there Z either switches the picked Kivri's
// state or passes both cursor pairs to the trade menu. Drawing and keys look at Menu.State to tell
// which state is running.
constexpr int kSlots = 16;
constexpr int kFirstSprite = 5;
constexpr int kFirstBall = 9;  // slots 9 to 14: the balls of elements E, F, N, W, H, D
constexpr int kSetIcon = 15;
constexpr int kHelpIcon = 16;
constexpr int kLastRow = 6;    // rows 7 to 9 are listed but cannot be picked
constexpr int kRowStep = menu_layout::kKivriRowStep;
constexpr int kColumnStep = menu_layout::kKivriColumnStep;
constexpr int kBoxOffset = menu_layout::kKivriBoxOffset;

constexpr std::array<const char*, 7> kBalls = {"",         "EarthBall.gif", "FireBall.gif", "WindBall.gif",
                                               "WaterBall.gif", "HeartBall.gif", "DarkBall.gif"};

constexpr Pixel kSetColour = kWhite;
constexpr Pixel kStandbyColour = Rgb(255, 0, 0);
constexpr Pixel kOtherStateColour = Rgb(255, 255, 0);
constexpr Pixel kNotATargetColour = Rgb(192, 192, 192);

int32_t& Cursor(MenuField& f, int k) { return Item(f, k).State; }

// Returns a reference into the party data, so assigning to it changes the Kivri itself and not a
// copy.
std::string& StateOfPicked(MenuField& f) {
  return Member(f, Cursor(f, 1)).Kivri[KivriSlot(Cursor(f, 2))].State;
}

// Every picture is loaded on its own, so one that is missing does not stop the rest. Masks are
// made after their pictures because they are derived from them.
void LoadPictures(MenuField& f) {
  LoadSlotOrLeaveEmpty(f, 1, InterfacePicture("Pointer.gif"));
  Guarded([&] { MakeSlotMask(f, 1); });
  LoadSlotOrLeaveEmpty(f, 2, InterfacePicture("KivriChar.gif"));
  LoadSlotOrLeaveEmpty(f, 3, InterfacePicture("KivriWhichKivri.gif"));
  LoadSlotOrLeaveEmpty(f, 4, InterfacePicture("KivriMain.gif"));
  // Party members count from 1 and slots from kFirstSprite, so member 1 goes to slot 5.
  for (int i = 1; i <= kPartySize; ++i)
    Guarded([&] { LoadSlot(f, kFirstSprite + i - 1, SpritePicture(f.G.Party[i].Name)); });
  for (int k = kFirstSprite; k < kFirstSprite + kPartySize; ++k) Guarded([&] { MakeSlotMask(f, k); });
  // Element 1 loads into slot 9 and element 6 into slot 14. Entry 0 of kBalls only keeps the
  // numbering from 1 and is not loaded.
  for (int e = 1; e <= 6; ++e) LoadSlotOrLeaveEmpty(f, kFirstBall + e - 1, InterfacePicture(kBalls[e]));
  LoadSlotOrLeaveEmpty(f, kSetIcon, InterfacePicture("SIcon.gif"));
  LoadSlotOrLeaveEmpty(f, kHelpIcon, InterfacePicture("HelpIcon.gif"));
}

// Places depend on the sizes of slots 2 and 5, so TakeSlotSizes must have run. The order matters
// as well: the pointer in slot 1 is placed last because it hangs below the first sprite.
void Layout(MenuField& f) {
  X(f, 2) = 0;
  Y(f, 2) = 0;
  X(f, 3) = X(f, 2) + W(f, 2);
  Y(f, 3) = 0;
  X(f, 4) = 0;
  Y(f, 4) = Y(f, 2) + H(f, 2);
  for (int i = 0; i < kPartySize; ++i) {
    X(f, kFirstSprite + i) = menu_layout::kKivriFirstColumn + kColumnStep * i;
    Y(f, kFirstSprite + i) = H(f, 2) - 5;
  }
  X(f, 1) = X(f, 2) + menu_layout::kKivriPointerInset;
  Y(f, 1) = Y(f, 5) + H(f, 5) + 5;
}

Pixel NameColour(const std::string& state) {
  if (state == "SET") return kSetColour;
  if (state == "STANDBY") return kStandbyColour;
  return kOtherStateColour;
}

// Stacks one ball per Kivri, grouped by element, with n counting rows across all elements. Two of
// element 1 and one of element 3 give slot 9 in rows 1 and 2 and slot 11 in row 3. All balls take
// the size of slot 9.
void DrawBalls(MenuField& f, int i) {
  PartyMember& member = f.G.Party[i];
  const int x = X(f, 4 + i) + 30;
  const int y = Y(f, 4 + i) + H(f, 5) + 35;
  int n = 0;
  for (int e = 1; e <= 6; ++e) {
    const int count = member.KivriCountOf(e);
    for (int c = 0; c < count; ++c) {
      ++n;
      CopySlotSized(f, kFirstBall + e - 1, x, y + kRowStep * n, W(f, kFirstBall), H(f, kFirstBall));
    }
  }
}

void DrawNames(MenuField& f, int i, bool choosing) {
  const PartyMember& member = f.G.Party[i];
  const int32_t m = Cursor(f, 1), r = Cursor(f, 2);
  // Checked before the loop, which would otherwise index past the member's Kivri.
  if (member.KivriCount > kMaxKivri) Fail(member.Name + ": KivriCount " + std::to_string(member.KivriCount));
  for (int k = 1; k <= member.KivriCount; ++k) {
    // Kivri and members count from 1 here, the cursors from 0. With member cursor 0 and row cursor
    // 2, column 1 turns grey except for its third name, while the other columns keep their state
    // colours.
    const bool notATarget = choosing && i == m + 1 && k != r + 1;
    SetMenuText(f, menu_layout::kKivriNameSize, notATarget ? kNotATargetColour : NameColour(member.Kivri[k].State));
    MenuText(f, X(f, 4 + i) + menu_layout::kKivriNameX, Y(f, 5) + H(f, 5) + 32 + kRowStep * k, member.Kivri[k].Name);
  }
}

// Offers the switch that A would make from the picked Kivri's present state. In any state besides
// "SET" and "STANDBY" A does nothing, so only the resting text appears.
void DrawHint(MenuField& f) {
  const std::string& s = StateOfPicked(f);
  const int x = X(f, 3), y = Y(f, 3);
  if (s == "SET") {
    CopySlot(f, kSetIcon, x + 45, y + 65);
    MenuText(f, x + kBoxOffset + menu_layout::kKivriHintX, y + 60, menu_layout::kKivriStandby);
    CopySlot(f, kHelpIcon, x + 110, y + 63);
  } else if (s == "STANDBY") {
    CopySlot(f, kSetIcon, x + 45, y + 65);
    MenuText(f, x + kBoxOffset + menu_layout::kKivriHintX, y + 60, menu_layout::kKivriSet);
    CopySlot(f, kHelpIcon, x + 85, y + 63);
  } else {
    MenuText(f, x + kBoxOffset + menu_layout::kKivriRestingX, y + 60, menu_layout::kKivriResting);
  }
}

}  // namespace

// Also the way back from choosing and trading, which is why it removes the old slots before
// creating its own. Sizes are taken after loading and before Layout, which needs them. The steps
// are guarded separately, so a failed picture or layout still lets the menu open.
void SetKivriMenu(MenuField& f) {
  Guarded([&] {
    RemoveMenuSlots(f);
    CreateMenuSlots(f, kSlots);
  });
  LoadPictures(f);
  Guarded([&] { TakeSlotSizes(f, 1, kSlots); });
  Guarded([&] { Layout(f); });
  Guarded([&] {
    f.PointerBob = 4;
    f.Menu.State = MenuState::KivriMenu;
  });
}

void SetKivriChooseState(MenuField& f) {
  const std::string& s = StateOfPicked(f);
  if (s == "SET") {
    Item(f, 3).Text = menu_layout::kKivriSet;
  } else if (s == "STANDBY") {
    Item(f, 3).Text = menu_layout::kKivriStandby;
  } else {
    return;
  }
  // The target starts on the picked Kivri itself, so pressing Z again at once switches its state
  // instead of trading.
  Cursor(f, 3) = Cursor(f, 1);
  Cursor(f, 4) = Cursor(f, 2);
  f.Menu.State = MenuState::KivriChooseState;
}

void DrawKivriMenu(MenuField& f) {
  const bool choosing = f.Menu.State != MenuState::KivriMenu;
  for (int k = 1; k <= 4; ++k) CopySlot(f, k, X(f, k) + kBoxOffset, Y(f, k) + kBoxOffset);
  for (int k = kFirstSprite; k < kFirstSprite + kPartySize; ++k)
    DrawSlotMasked(f, k, X(f, k) + 35, Y(f, k) + (choosing ? 30 : 40));
  for (int i = 1; i <= kPartySize; ++i) DrawBalls(f, i);

  PointerWobble(f);
  // The pointer follows the target while choosing, but the member text and description below stay
  // with the picked Kivri.
  const int column = choosing ? Cursor(f, 3) : Cursor(f, 1);
  const int row = choosing ? Cursor(f, 4) : Cursor(f, 2);
  DrawSlotMasked(f, 1, X(f, 1) + menu_layout::kKivriPointerX + kColumnStep * column, Y(f, 1) + 40 + kRowStep * row);

  SetMenuText(f);
  const PartyMember& picked = Member(f, Cursor(f, 1));
  MenuText(f, X(f, 2) + menu_layout::kKivriMemberTextX, Y(f, 2) + 45,
           AppendNumber(NewLine(f).append(picked.Name).append(menu_layout::kKivriLevelText), picked.Level));
  if (!choosing) {
    MenuText(f, X(f, 3) + kBoxOffset + menu_layout::kKivriPromptX, Y(f, 2) + 45, menu_layout::kKivriPrompt);
  } else {
    for (int i = 1; i <= kPartySize; ++i) {
      const int x = X(f, 4 + i) + 30, y = Y(f, 5) + H(f, 5) + 28;
      // The picked member's own column shows the text stored when choosing began, since Z there
      // changes the state and does not trade.
      if (i != Cursor(f, 1) + 1) {
        MenuText(f, x, y, "Trade");
      } else {
        MenuText(f, x, y, Item(f, 3).Text);
      }
    }
  }
  MenuText(f, X(f, 2) + kBoxOffset + menu_layout::kKivriCaptionX, Y(f, 4) + H(f, 4) + 7, menu_layout::kKivriCaption);
  for (int i = 1; i <= kPartySize; ++i) DrawNames(f, i, choosing);
  // DrawNames leaves its own size and the last name's colour behind, so both are set again for the
  // hint and description.
  SetMenuText(f, menu_layout::kKivriDescSize, kWhite);
  if (!choosing) DrawHint(f);
  MenuText(f, X(f, 2) + menu_layout::kKivriDescX, Y(f, 4) + H(f, 4) + 17, picked.Kivri[KivriSlot(Cursor(f, 2))].Desc);
}

void KivriMenuKeys(MenuField& f, int keyCode) {
  switch (keyCode) {
    case key::kX: SetMainMenu(f); break;
    case key::kRight: Cursor(f, 1) = WrapCursor(Cursor(f, 1) + 1, 0, kPartySize - 1); break;
    case key::kLeft: Cursor(f, 1) = WrapCursor(Cursor(f, 1) - 1, 0, kPartySize - 1); break;
    case key::kDown: Cursor(f, 2) = WrapCursor(Cursor(f, 2) + 1, 0, kLastRow); break;
    case key::kUp: Cursor(f, 2) = WrapCursor(Cursor(f, 2) - 1, 0, kLastRow); break;
    // Switches between the two states in place. A Kivri in another state is left as it is.
    case key::kA: {
      std::string& s = StateOfPicked(f);
      if (s == "SET") {
        s = "STANDBY";
      } else if (s == "STANDBY") {
        s = "SET";
      }
      break;
    }
    case key::kZ: SetKivriChooseState(f); break;
  }
}

void KivriChooseStateKeys(MenuField& f, int keyCode) {
  int32_t &m = Cursor(f, 1), &r = Cursor(f, 2), &m2 = Cursor(f, 3), &r2 = Cursor(f, 4);
  switch (keyCode) {
    case key::kX: SetKivriMenu(f); break;
    case key::kLeft:
    case key::kRight:
      m2 = WrapCursor(m2 + (keyCode == key::kRight ? 1 : -1), 0, kPartySize - 1);
      // From member 1, row 2, a target at member 2, row 5 moved left comes back to row 2, not row
      // 5.
      if (m2 == m) r2 = r;  // the own column has one target: the picked Kivri
      break;
    case key::kUp:
    case key::kDown:
      // Rows move only in another member's column, which keeps the own column on its single
      // target.
      if (m2 != m) r2 = WrapCursor(r2 + (keyCode == key::kDown ? 1 : -1), 0, kLastRow);
      break;
    case key::kZ:
      if (m2 == m) {
        std::string& s = StateOfPicked(f);
        // Two outcomes are enough, because choosing is entered only from "SET" or "STANDBY".
        s = s == "SET" ? "STANDBY" : "SET";
        SetKivriMenu(f);
      } else {
        SetKivriTradeMenu(f);
      }
      break;
  }
}

const Overlay<MenuField> kKivriMenu = {
    [](const MenuField& f) { return f.Menu.State == MenuState::KivriMenu || f.Menu.State == MenuState::KivriChooseState; },
    true,
    DrawKivriMenu,
    [](MenuField& f, int keyCode) {
      (f.Menu.State == MenuState::KivriMenu ? KivriMenuKeys : KivriChooseStateKeys)(f, keyCode);
    },
};

}  // namespace orv
