// The Lumeth menu: whose Lumeth ("LumethMenu"), then which one ("LumChooseMenu").
#pragma once

#include "field/overlay.h"
#include "menus/menu_field.h"

namespace orv {

// Opens "LumethMenu". No guard: a picture that cannot be loaded fails before the state changes.
void SetLumethMenu(MenuField& f);
// Puts the pointer on the Lumeth rows: "LumChooseMenu".
void SetLumChooseMenu(MenuField& f);
// One frame of either state, each step guarded on its own.
void DrawLumethMenu(MenuField& f);

void LumethMenuKeys(MenuField& f, int keyCode);
void LumChooseMenuKeys(MenuField& f, int keyCode);

// The Lumeth menu, browsing or choosing a member.
extern const Overlay<MenuField> kLumethMenu;

}  // namespace orv
