// The Kivri menu: each member's Kivri in a column, a pointer to pick one, A to set it or put it on
// standby, and a second pointer to choose where a picked Kivri goes.
#pragma once

#include "field/field_screen.h"

namespace orv {

// Opens "KivriMenu"; a picture that cannot be loaded leaves its slot empty. The cursors are kept.
void SetKivriMenu(FieldScreen& f);
// Switches to "KivriChooseState" when the picked Kivri is "SET" or "STANDBY"; otherwise nothing.
void SetKivriChooseState(FieldScreen& f);
// One frame of either state; a failing step ends the drawing for the frame.
void DrawKivriMenu(FieldScreen& f);

void KivriMenuKeys(FieldScreen& f, int keyCode);
void KivriChooseStateKeys(FieldScreen& f, int keyCode);

}  // namespace orv
