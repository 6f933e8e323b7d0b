// The item menu: the party's page with "Whose item?" and the two item commands.
#pragma once

#include "field/field_screen.h"

namespace orv {

// Opens "ItemMenu". No guard: a picture that cannot be loaded fails before the state changes.
void SetItemMenu(FieldScreen& f);
// One frame, each step guarded on its own.
void DrawItemMenu(FieldScreen& f);

void ItemMenuKeys(FieldScreen& f, int keyCode);

}  // namespace orv
