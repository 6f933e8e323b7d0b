// The field's key handlers (declared with the screen) and what the arrow keys do.
#pragma once

namespace orv {

struct Field;

// Walking keys: nudge the sprite and face the new way, once per press.
void WalkKeyDown(Field& f, int keyCode);
// A released arrow: back from a diagonal to the remaining straight direction, and no longer held.
void WalkKeyUp(Field& f, int keyCode);

// KeyHeld entry (1 Down, 2 Left, 3 Up, 4 Right) of an arrow key, 0 for any other key.
int ArrowIndex(int keyCode);

}  // namespace orv
