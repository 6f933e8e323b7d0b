// The status menu: the chosen member's values and Kivri per element ("StatusMenu"), and the page
// of elemental values ("StatusElementMenu").
#pragma once

#include "field/overlay.h"
#include "menus/menu_field.h"

namespace orv {

// Opens the status page on the first member; a picture that cannot be loaded leaves its slot empty.
void SetStatusMenu(MenuField& f);
// Turns to the element page: two boxes change pictures.
void SetStatusElementMenu(MenuField& f);
// One frame of either page; a failing step ends the drawing for the frame.
void DrawStatusMenu(MenuField& f);

void StatusMenuKeys(MenuField& f, int keyCode);
void StatusElementMenuKeys(MenuField& f, int keyCode);

// How many of the member's held Kivri (slots 1 to KivriCount) of element e (1 to 6) are "SET".
int KivriSetCount(const PartyMember& m, int e);

// The status menu, its member page or its element page.
extern const Overlay<MenuField> kStatusMenu;

}  // namespace orv
