// Mind reading: starting a read of a touched readable object, drawing the view, paging with Z.
#pragma once

namespace orv {

struct FieldScreen;

// Starts a read when a readable object is touched; otherwise the request stays pending.
void CheckMindRead(FieldScreen& f);

// Draws the mind-read box, its rising glyphs and the page, and advances the casting pose.
void DrawMindRead(FieldScreen& f);

// Z during a read: the next page, and after the last the view ends.
void MindReadNextPage(FieldScreen& f);

// Q: every object of the level becomes readable, thinking its first talk text.
void MakeAllReadable(FieldScreen& f);

// The pose pictures' facing letter for a walking direction (left and right are swapped).
char MindReadFacing(int direction);

}  // namespace orv
