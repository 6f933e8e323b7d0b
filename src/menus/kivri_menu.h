// The Kivri menu: each member's Kivri in a column, a pointer to pick one, A to set it or put it on
// standby, and a second pointer to choose where a picked Kivri goes.
#pragma once

#include "field/overlay.h"
#include "menus/menu_field.h"

namespace orv {

// Opens "KivriMenu"; a picture that cannot be loaded leaves its slot empty. The cursors are kept.
void SetKivriMenu(MenuField& f);
// Switches to "KivriChooseState" when the picked Kivri is "SET" or "STANDBY"; otherwise nothing.
void SetKivriChooseState(MenuField& f);
// One frame of either state; a failing step ends the drawing for the frame.
void DrawKivriMenu(MenuField& f);

void KivriMenuKeys(MenuField& f, int keyCode);
void KivriChooseStateKeys(MenuField& f, int keyCode);

// The Kivri menu, browsing or choosing a member.
extern const Overlay<MenuField> kKivriMenu;

}  // namespace orv
