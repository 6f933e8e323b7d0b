// The field menus' state over the field they open on: which menu is open, the item table the
// menus share, their picture slots' files and the pointer's wobble.
#pragma once

#include <array>
#include <cstdint>
#include <iosfwd>
#include <string>

#include "field/field.h"
#include "base/picture.h"
#include "platform/text.h"

namespace orv {

// Which menu is open, if any. Some menus show in two states (browsing and choosing a member).
enum class MenuState : uint8_t {
  None,
  MainMenu,
  LumethMenu,
  LumChooseMenu,
  KivriMenu,
  KivriChooseState,
  KivriTradeMenu,
  ItemMenu,
  StatusMenu,
  StatusElementMenu,
};

// The state's name as the state dump writes it: "" when no menu is open.
const char* MenuStateName(MenuState s);
std::ostream& operator<<(std::ostream& out, MenuState s);

// One entry of the menu item table: a menu slot's cursor or selection value, label, place and size.
struct MenuItem {
  int32_t State = 0;
  std::string Text;
  int32_t X = 0, Y = 0;
  int32_t Height = 0, Width = 0;

  bool operator==(const MenuItem&) const = default;
};
inline constexpr int kMenuItems = 20;

// The field menus' state. The item table is never cleared: the cursors of one menu are what the
// next menu starts from.
struct MenuScreenState {
  MenuState State = MenuState::None;                      // which menu is open
  std::array<MenuItem, kMenuItems + 1> MenuItems;         // [1..20]
  std::array<std::string, kMenuItems + 1> SlotPicture;    // file each imgMenu slot holds, "" when none
  Font TextFont;                                          // the screen font the menus draw with
  Pixel TextColour = kWhite;
  std::string Line;  // a text being composed; reused so that composing allocates nothing once warm

  bool operator==(const MenuScreenState&) const = default;
};

struct MenuVars {
  int32_t PointerBob = 0;  // the pointer's wobble
  MenuScreenState Menu;

  bool operator==(const MenuVars&) const = default;
};

// The screen as a menu sees it: the field below and the menus' own state.
struct MenuField : virtual Field, MenuVars {
  MenuField(Game& game, Services& services) : Field(game, services) {}
};

}  // namespace orv
