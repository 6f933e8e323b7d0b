// The item menu: opening, drawing and its keys.
#include "menus/item_menu.h"

#include "base/failure.h"
#include "menus/main_menu.h"
#include "menus/member_page.h"
#include "menus/menu_common.h"
#include "menus/menu_layout.h"
#include "platform/events.h"

namespace orv {

namespace {
// Opens, draws and steers the item menu, a member page with two command pictures added in slots 16
// and 17. The chosen member is kept as a zero-based cursor in menu item 1: the keys move it, and
// each frame reads it to place the pointer and pick the member shown.
constexpr int kArrange = 16;
constexpr int kEquipment = 17;
}  // namespace

void SetItemMenu(MenuField& f) {
  OpenMemberPage(f, "ItemShortcuts.gif", {"ItemArrangeItems.gif", "ItemViewEquipment.gif"});
  X(f, kArrange) = X(f, 6) + 5;
  Y(f, kArrange) = Y(f, 6) + 5;
  X(f, kEquipment) = X(f, 6) + 5;
  Y(f, kEquipment) = Y(f, 6) + 15;
  // Set after the page is open, since this value is what makes kItemMenu active.
  f.Menu.State = MenuState::ItemMenu;
  f.PointerBob = 4;
}

void DrawItemMenu(MenuField& f) {
  const int32_t m = f.Menu.MenuItems[1].State;
  DrawMemberPageBoxes(f, m);
  Guarded([&] { PointerWobble(f); });
  // Members stand 25 pixels apart, so cursor 2 puts the pointer 45 pixels right of slot 1's place
  // (25 * 2 - 5).
  Guarded([&] { DrawSlotMasked(f, 1, X(f, 1) + 25 * m - 5, Y(f, 1)); });
  Guarded([&] {
    CopySlot(f, kArrange, X(f, kArrange), Y(f, kArrange));
    CopySlot(f, kEquipment, X(f, kEquipment), Y(f, kEquipment));
  });
  DrawMemberFace(f, m);
  SetMenuText(f);
  Guarded([&] { MenuText(f, X(f, 4) + menu_layout::kQuestionX, Y(f, 4) + 5, menu_layout::kWhoseItem); });
  DrawMemberValues(f, m);
  DrawCoinsLine(f);
}

void ItemMenuKeys(MenuField& f, int keyCode) {
  int32_t& m = Item(f, 1).State;
  switch (keyCode) {
    case key::kX: SetMainMenu(f); break;
    case key::kLeft: m = WrapCursor(m - 1, 0, kPartySize - 1); break;
    case key::kRight: m = WrapCursor(m + 1, 0, kPartySize - 1); break;
  }
}

const Overlay<MenuField> kItemMenu = {
    [](const MenuField& f) { return f.Menu.State == MenuState::ItemMenu; },
    true,
    DrawItemMenu,
    ItemMenuKeys,
};

}  // namespace orv
