// Mind reading: starting a read of a touched readable object, drawing the view, paging with Z.
#pragma once

#include <array>
#include <cstdint>

#include "dialogue/page_text.h"
#include "field/overlay.h"
#include "field/level.h"

namespace orv {

struct DialogueField;

// The mind-read view's state.
struct MindReadState {
  int32_t MindReadTarget = 0;
  int32_t SavedDirection = 0;
  int32_t MindBoxX = 0, MindBoxY = 0;
  int32_t MindBoxWidth = 0, MindBoxHeight = 0;
  std::array<MapObject, 7> MindGlyphs;  // [1..6]; only X, Y, Width, Height are used
  WrappedPage Wrapped;

  bool operator==(const MindReadState&) const = default;
};

// Starts a read when a readable object is touched; otherwise the request stays pending.
void CheckMindRead(DialogueField& f);

// Draws the mind-read box, its rising glyphs and the page, and advances the casting pose.
void DrawMindRead(DialogueField& f);

// Z during a read: the next page, and after the last the view ends.
void MindReadNextPage(DialogueField& f);

// Q: every object of the level becomes readable, thinking its first talk text.
void MakeAllReadable(DialogueField& f);

// The background while a mind is read: each channel drifts down at random and jumps back to 150.
void SwapBGColor(DialogueField& f);

// The pose pictures' facing letter for a walking direction (left and right are swapped).
char MindReadFacing(int direction);

// The mind read: Z pages on while it shows.
extern const Overlay<DialogueField> kMindRead;

}  // namespace orv
