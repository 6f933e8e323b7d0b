// The Lumeth menu: opening, the row choice, drawing, and the keys of both states.
#include "menus/lumeth_menu.h"

#include "base/failure.h"
#include "menus/main_menu.h"
#include "menus/member_page.h"
#include "menus/menu_common.h"
#include "menus/menu_layout.h"
#include "platform/events.h"

namespace orv {

namespace {

// The row cursor runs from 0 to this value, so there are five rows.
constexpr int kLastRow = 4;
constexpr int kRowStep = 13;     // the rows of the Lumeth picture
constexpr int kMemberStep = 25;  // the pointer's step under the sprites

// The pointer back under the character row.
void PointerToCharacters(MenuField& f) {
  X(f, 1) = 45;
  Y(f, 1) = Y(f, 2) + H(f, 2) - H(f, 1) + 5;
}

}  // namespace

void SetLumethMenu(MenuField& f) {
  OpenMemberPage(f, "LumShortcuts.gif", {});
  f.Menu.State = MenuState::LumethMenu;
  // From 4, the first wobble step moves the pointer up and right and sets the phase to -4; the
  // next four steps go down and left.
  f.PointerBob = 4;
}

// Loads nothing: the page's slots stay as they are, and the row cursor starts from whatever State
// entry 2 holds.
void SetLumChooseMenu(MenuField& f) {
  X(f, 1) = X(f, 5);
  Y(f, 1) = Y(f, 5) + 10;
  f.Menu.State = MenuState::LumChooseMenu;
}

void DrawLumethMenu(MenuField& f) {
  const int32_t m = f.Menu.MenuItems[1].State, r = f.Menu.MenuItems[2].State;
  const bool choosing = f.Menu.State == MenuState::LumChooseMenu;
  DrawMemberPageBoxes(f, m);
  // The wobble changes the stored place of slot 1, so it runs once per frame, before the pointer
  // is drawn from that place.
  Guarded([&] { PointerWobble(f); });
  Guarded([&] {
    if (!choosing) {
      // With X at 45 and m = 2 the pointer is drawn at 45 + 50 - 5 = 90; the member offset is
      // never stored in X.
      DrawSlotMasked(f, 1, X(f, 1) + kMemberStep * m - 5, Y(f, 1));
    } else {
      DrawSlotMasked(f, 1, X(f, 1), Y(f, 1) + kRowStep * r);
    }
  });
  DrawMemberFace(f, m);
  SetMenuText(f);
  Guarded([&] { MenuText(f, X(f, 4) + menu_layout::kQuestionX, Y(f, 4) + 5,
                          choosing ? menu_layout::kWhichLumeth : menu_layout::kWhoseLumeth); });
  DrawMemberValues(f, m);
  if (f.Menu.State == MenuState::LumethMenu) DrawCoinsLine(f);
}

void LumethMenuKeys(MenuField& f, int keyCode) {
  int32_t& m = Item(f, 1).State;
  switch (keyCode) {
    case key::kX: SetMainMenu(f); break;
    case key::kLeft: m = WrapCursor(m - 1, 0, kPartySize - 1); break;
    case key::kRight: m = WrapCursor(m + 1, 0, kPartySize - 1); break;
    case key::kZ: SetLumChooseMenu(f); break;
  }
}

void LumChooseMenuKeys(MenuField& f, int keyCode) {
  int32_t& r = Item(f, 2).State;
  switch (keyCode) {
    case key::kX:
      f.Menu.State = MenuState::LumethMenu;
      // Writes the whole place anew, which also drops the wobble offset gathered on the rows.
      PointerToCharacters(f);
      break;
    case key::kUp: r = WrapCursor(r - 1, 0, kLastRow); break;
    case key::kDown: r = WrapCursor(r + 1, 0, kLastRow); break;
  }
}

// Both states share one overlay; the state at the time of the key picks the handler.
const Overlay<MenuField> kLumethMenu = {
    [](const MenuField& f) { return f.Menu.State == MenuState::LumethMenu || f.Menu.State == MenuState::LumChooseMenu; },
    true,
    DrawLumethMenu,
    [](MenuField& f, int keyCode) {
      (f.Menu.State == MenuState::LumethMenu ? LumethMenuKeys : LumChooseMenuKeys)(f, keyCode);
    },
};

}  // namespace orv
