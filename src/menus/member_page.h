// The page that the Lumeth and item menus share: the party standing in a box, the chosen member's
// face and values, the question line and the coins line.
#pragma once

#include <string>
#include <vector>

#include "menus/menu_field.h"

namespace orv {

// Slots 1 to 15 (the pointer, six boxes with `shortcuts` in slot 6, the four sprites and the four
// face icons), then `extra` interface pictures in slots 16 up; masks of the pointer and sprites;
// sizes and the layout of slots 1 to 12. No guard: the first picture that cannot be loaded fails.
void OpenMemberPage(MenuField& f, const std::string& shortcuts, const std::vector<std::string>& extra);

// The page's drawing steps, each guarded on its own. m is the chosen member's cursor.
void DrawMemberPageBoxes(MenuField& f, int32_t m);   // slots 2 to 7 and the sprites
void DrawMemberFace(MenuField& f, int32_t m);        // face icon at slot 12's place
void DrawMemberValues(MenuField& f, int32_t m);      // name, level, HP, PP, experience
void DrawCoinsLine(MenuField& f);

}  // namespace orv
