// Masks for pictures whose pure black is see-through, and drawing a picture through its mask.
#pragma once

#include "base/picture.h"

namespace orv {

// White where the picture is exactly black, black elsewhere. A mask smaller than the picture is
// first resized to the picture's size.
void GenerateMask(const Picture& picture, Picture& mask);

// The picture's whole rectangle at (x, y): AND with the mask, then OR with the picture.
void DrawMasked(Picture& dst, int x, int y, const Picture& picture, const Picture& mask);

}  // namespace orv
