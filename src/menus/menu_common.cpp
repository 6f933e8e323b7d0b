// The conventions every field menu shares, and the mind-read background colour cycle.
#include "menus/menu_common.h"

#include "menus/menu_layout.h"

#include <charconv>

#include "base/failure.h"
#include "core/mask.h"
#include "core/numbers.h"
#include "base/gif.h"

namespace orv {

// The array has an entry 0, but it is refused here, which keeps X, Y, W and H 1-based too.
MenuItem& Item(MenuField& f, int k) {
  if (k < 1 || k > kMenuItems) Fail("MenuItems(" + std::to_string(k) + "): no such entry");
  return f.Menu.MenuItems[k];
}

const MenuItem& Item(const MenuField& f, int k) {
  if (k < 1 || k > kMenuItems) Fail("MenuItems(" + std::to_string(k) + "): no such entry");
  return f.Menu.MenuItems[k];
}

void RemoveMenuSlots(MenuField& f) {
  // The highest index is read once, before removals can lower it. Masks are looked for under the
  // same numbers because CreateMenuSlots makes picture and mask in pairs.
  for (int k = 1, last = f.imgMenu.HighestIndex(); k <= last; ++k) {
    if (f.imgMenu.Exists(k)) f.imgMenu.Remove(k);
    if (f.imgMenuM.Exists(k)) f.imgMenuM.Remove(k);
  }
  for (auto& p : f.Menu.SlotPicture) p.clear();
}

void CreateMenuSlots(MenuField& f, int n) {
  for (int k = 1; k <= n; ++k) {
    f.imgMenu.Create(k);
    f.imgMenuM.Create(k);
  }
}

std::string InterfacePicture(const std::string& file) { return "\\Images\\Interface\\" + file; }
std::string SpritePicture(const std::string& name) { return "\\Images\\Character\\" + name + "D1.gif"; }
std::string IconPicture(const std::string& name) { return "\\Images\\Character\\Icons\\" + name + ".gif"; }

// The file name is recorded only once the load has succeeded; slots above 20 have no name entry.
// The mask is not touched, so MakeSlotMask has to follow for a slot that is drawn masked.
void LoadSlot(MenuField& f, int k, const std::string& written) {
  Picture& slot = f.imgMenu.At(k);
  if (k <= kMenuItems) f.Menu.SlotPicture[k].clear();
  slot = Picture();  // a failed load leaves the slot empty, not holding what it had before
  slot = LoadGif(ProgramPath(f, written));
  if (k <= kMenuItems) f.Menu.SlotPicture[k] = written;
}

void LoadSlotOrLeaveEmpty(MenuField& f, int k, const std::string& written) {
  Guarded([&] { LoadSlot(f, k, written); });
}

void MakeSlotMask(MenuField& f, int k) { GenerateMask(f.imgMenu.At(k), f.imgMenuM.At(k)); }

// Copies the sizes as they are now and leaves State, X and Y alone; a later load does not update
// them.
void TakeSlotSizes(MenuField& f, int first, int last) {
  for (int k = first; k <= last; ++k) {
    const Picture& p = f.imgMenu.At(k);
    Item(f, k).Width = p.Width();
    Item(f, k).Height = p.Height();
  }
}

void CopySlot(MenuField& f, int k, int x, int y) {
  const Picture& p = f.imgMenu.At(k);
  Blit(f.BackBuffer, x, y, p.Width(), p.Height(), p, 0, 0);
}

void CopySlotSized(MenuField& f, int k, int x, int y, int w, int h) {
  Blit(f.BackBuffer, x, y, w, h, f.imgMenu.At(k), 0, 0);
}

void DrawSlotMasked(MenuField& f, int k, int x, int y) {
  const Picture& picture = f.imgMenu.At(k);
  const Picture& mask = f.imgMenuM.At(k);
  if (mask.Width() == picture.Width() && mask.Height() == picture.Height()) {
    BlitMasked(f.BackBuffer, x, y, picture.Width(), picture.Height(), picture, mask, 0, 0);
    return;
  }
  // A mask that was never made (or belongs to an earlier picture) still takes part as it is.
  Blit(f.BackBuffer, x, y, picture.Width(), picture.Height(), mask, 0, 0, RasterOp::And);
  // And has to come first: it clears the background where the mask's bits are 0, and Or then fills
  // in the picture. The other way round, And would wipe out what Or had just drawn.
  Blit(f.BackBuffer, x, y, picture.Width(), picture.Height(), picture, 0, 0, RasterOp::Or);
}

// Font and colour stay set until the next call, and MenuText draws with whatever was set last.
void SetMenuText(MenuField& f, double sizePt, Pixel colour) {
  f.Menu.TextFont = menu_layout::MenuFont(sizePt);
  f.Menu.TextColour = colour;
}

void MenuText(MenuField& f, int x, int y, const std::string& text) {
  DrawText(f.BackBuffer, x, y, text, f.Menu.TextFont, f.Menu.TextColour);
}

void MenuText(MenuField& f, int x, int y, const char* text) { MenuText(f, x, y, NewLine(f).append(text)); }

// The menus share this one line, so a composed text must be drawn before the next call empties it.
std::string& NewLine(MenuField& f) {
  f.Menu.Line.clear();
  return f.Menu.Line;
}

std::string& AppendNumber(std::string& s, int64_t n) {
  // Enough for any value: the smallest int64_t takes 20 characters with its sign.
  char digits[24];
  const auto end = std::to_chars(digits, digits + sizeof digits, n).ptr;
  return s.append(digits, end);
}

// A full cycle is eight calls: phases -4 to -1 go down and left, 0 to 3 up and right, and reaching
// 4 jumps to -4. The steps cancel out, so the pointer does not drift.
void PointerWobble(MenuField& f) {
  MenuItem& pointer = Item(f, 1);
  if (f.PointerBob < 0) {
    pointer.Y += 1;
    pointer.X -= 1;
    f.PointerBob += 1;
  } else {
    pointer.Y -= 1;
    pointer.X += 1;
    f.PointerBob += 1;
    if (f.PointerBob >= 4) f.PointerBob = -4;
  }
}

// An overshoot of any size lands on the opposite end, not on a remainder: with 0 to 3, both 4 and
// 6 give 0.
int32_t WrapCursor(int32_t v, int32_t lo, int32_t hi) {
  if (v < lo) return hi;
  if (v > hi) return lo;
  return v;
}

// Returns the party's own entry, not a copy, so writing through it changes the member; cursor 2 is
// Party[3].
PartyMember& Member(MenuField& f, int32_t cursor) {
  if (cursor < 0 || cursor >= kPartySize) Fail("party member cursor " + std::to_string(cursor) + " out of range");
  return f.G.Party[cursor + 1];
}

int KivriSlot(int32_t row) {
  if (row < 0 || row >= kMaxKivri) Fail("Kivri row " + std::to_string(row) + " out of range");
  return row + 1;
}

}  // namespace orv
