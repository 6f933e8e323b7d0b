// The Lumeth menu: whose Lumeth ("LumethMenu"), then which one ("LumChooseMenu").
#pragma once

#include "field/field_screen.h"

namespace orv {

// Opens "LumethMenu". No guard: a picture that cannot be loaded fails before the state changes.
void SetLumethMenu(FieldScreen& f);
// Puts the pointer on the Lumeth rows: "LumChooseMenu".
void SetLumChooseMenu(FieldScreen& f);
// One frame of either state, each step guarded on its own.
void DrawLumethMenu(FieldScreen& f);

void LumethMenuKeys(FieldScreen& f, int keyCode);
void LumChooseMenuKeys(FieldScreen& f, int keyCode);

}  // namespace orv
