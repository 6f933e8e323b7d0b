// What every field menu shares: the item table, the picture slots, drawing and text, the pointer
// wobble.
#pragma once

#include <cstdint>
#include <string>

#include "menus/menu_field.h"
#include "menus/menu_layout.h"

namespace orv {

// MenuItems(k), k from 1 to 20; any other index fails.
MenuItem& Item(MenuField& f, int k);
const MenuItem& Item(const MenuField& f, int k);

// Shorthands for the layouts: X(k), Y(k), W(k), H(k) of the item table.
inline int32_t& X(MenuField& f, int k) { return Item(f, k).X; }
inline int32_t& Y(MenuField& f, int k) { return Item(f, k).Y; }
inline int32_t W(MenuField& f, int k) { return Item(f, k).Width; }
inline int32_t H(MenuField& f, int k) { return Item(f, k).Height; }

// Opening steps. Removes every slot from 1 up and creates slots 1 to n, empty.
void RemoveMenuSlots(MenuField& f);
void CreateMenuSlots(MenuField& f, int n);

// Picture paths below the program folder, as the menus write them.
std::string InterfacePicture(const std::string& file);  // "\Images\Interface\" + file
std::string SpritePicture(const std::string& name);     // "\Images\Character\" + name + "D1.gif"
std::string IconPicture(const std::string& name);       // "\Images\Character\Icons\" + name + ".gif"

// Loads slot k's picture; a missing or broken file fails and leaves the slot empty.
void LoadSlot(MenuField& f, int k, const std::string& written);
// The same as one guarded step: a failure is logged and the slot stays empty.
void LoadSlotOrLeaveEmpty(MenuField& f, int k, const std::string& written);
void MakeSlotMask(MenuField& f, int k);
// Width and Height of slots 1 to n from their pictures.
void TakeSlotSizes(MenuField& f, int first, int last);

// Drawing into the back buffer.
void CopySlot(MenuField& f, int k, int x, int y);
// Slot k's picture copied with the size w x h (cut or left short where the picture is smaller).
void CopySlotSized(MenuField& f, int k, int x, int y, int w, int h);
void DrawSlotMasked(MenuField& f, int k, int x, int y);

// Text: the menus' font (Arial, plain) at a size, in a colour; one line, top-left at (x, y).
void SetMenuText(MenuField& f, double sizePt = menu_layout::kTextSize, Pixel colour = kWhite);
void MenuText(MenuField& f, int x, int y, const std::string& text);
// A fixed text, passed through the reused line so that drawing it allocates nothing.
void MenuText(MenuField& f, int x, int y, const char* text);
// f.Menu.Line emptied, for composing a text without a new allocation per frame.
std::string& NewLine(MenuField& f);
// Appends a whole number in plain decimal.
std::string& AppendNumber(std::string& s, int64_t n);

// Moves slot 1 (the pointer) one step of its wobble.
void PointerWobble(MenuField& f);

// Wrapping of a cursor: below lo it becomes hi, above hi it becomes lo.
int32_t WrapCursor(int32_t v, int32_t lo, int32_t hi);

// Party member cursor + 1 for a 0-based cursor (0 to 3); any other cursor fails.
PartyMember& Member(MenuField& f, int32_t cursor);
// Kivri slot row + 1 for a 0-based row (0 to 9); any other row fails.
int KivriSlot(int32_t row);

}  // namespace orv
