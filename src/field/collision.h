// Box and mask collision tests, the walking step's collision pass, and placement after a level link.
#pragma once

#include <cstdint>
#include <string>

#include "base/picture.h"

namespace orv {

struct Field;

// True when the boxes overlap or share an edge: the test of every wall, object and link the
// collision pass meets. In 64 bits, so boxes at the far ends of the 32-bit range never wrap.
bool CollisionDetection(int64_t x1, int64_t y1, int64_t w1, int64_t h1, int64_t x2, int64_t y2, int64_t w2,
                        int64_t h2);

// True when an opaque (black) pixel of mask1 meets one of mask2, each mask's top-left at its box's
// top-left; a box lying wholly inside the other collides without looking at pixels.
bool PixelDetection(const Picture& mask1, int32_t x1, int32_t y1, int32_t w1, int32_t h1, const Picture& mask2,
                    int32_t x2, int32_t y2, int32_t w2, int32_t h2);

// Tests walls, objects and links against the lead character after his step; may open another level.
// Sets blocked when the step must be taken back (it never clears it).
void CollisionPass(Field& f, bool& blocked);

// Whether the lead, where he stands now, is inside a wall or a solid object, or reaches outside the
// level. Takes no link and marks nothing touched: a test only.
bool LeadBlocked(const Field& f);

// Places the lead character and the scroll for the level in levelFile from a link's entry values.
void SetTobrinPos(Field& f, const std::string& x, const std::string& y, const std::string& levelFile);

}  // namespace orv
