// The item menu: the party's page with "Whose item?" and the two item commands.
#pragma once

#include "field/overlay.h"
#include "menus/menu_field.h"

namespace orv {

// Opens "ItemMenu". No guard: a picture that cannot be loaded fails before the state changes.
void SetItemMenu(MenuField& f);
// One frame, each step guarded on its own.
void DrawItemMenu(MenuField& f);

void ItemMenuKeys(MenuField& f, int keyCode);

// The item menu.
extern const Overlay<MenuField> kItemMenu;

}  // namespace orv
