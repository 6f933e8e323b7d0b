// The main menu: four icons and a label box along the bottom edge, the party box at the top.
#pragma once

#include "field/overlay.h"
#include "menus/menu_field.h"

namespace orv {

// Opens the main menu with the Lumeth icon selected. A picture that cannot be loaded leaves its
// slot empty; the menu opens all the same.
void SetMainMenu(MenuField& f);

// One frame of the main menu over the field view. A member whose MaxHP or MaxPP is 0 ends the
// drawing there for the frame (the step fails).
void DrawMainMenu(MenuField& f);

// Left, Right, Z and X while "MainMenu" is open.
void MainMenuKeys(MenuField& f, int keyCode);

// The icon that is selected: the last of slots 1 to 4 whose State is 0, or 1 when none is.
int SelectedIcon(const MenuField& f);

// The main menu over the field view.
extern const Overlay<MenuField> kMainMenu;

}  // namespace orv
