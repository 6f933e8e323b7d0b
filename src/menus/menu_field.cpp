/*
 * Turns a MenuState into text: the stream operator prints the name MenuStateName gives, except
 * that None, whose name is empty, shows as "(none)".
 */
#include "menus/menu_field.h"

#include <ostream>

namespace orv {

const char* MenuStateName(MenuState s) {
  switch (s) {
    case MenuState::None: return "";
    case MenuState::MainMenu: return "MainMenu";
    case MenuState::LumethMenu: return "LumethMenu";
    case MenuState::LumChooseMenu: return "LumChooseMenu";
    case MenuState::KivriMenu: return "KivriMenu";
    case MenuState::KivriChooseState: return "KivriChooseState";
    case MenuState::KivriTradeMenu: return "KivriTradeMenu";
    case MenuState::ItemMenu: return "ItemMenu";
    case MenuState::StatusMenu: return "StatusMenu";
    case MenuState::StatusElementMenu: return "StatusElementMenu";
  }
  // Reached only by a value without a case above, such as a newly added state.
  return "?";
}

std::ostream& operator<<(std::ostream& out, MenuState s) {
  return s == MenuState::None ? out << "(none)" : out << MenuStateName(s);
}

}  // namespace orv
