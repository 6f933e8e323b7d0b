// One line of text drawn into a picture, fonts resolved by family name through fontconfig.
#pragma once

#include <string>

#include "base/picture.h"

namespace orv {

struct Font {
  std::string Family = "Arial";
  double SizePt = 8;  // points at 96 pixels per inch
  bool Bold = false;
  bool Italic = false;
  bool Underline = false;

  bool operator==(const Font&) const = default;
};

// Draws text with its top-left corner at (x, y) on a transparent background, clipped to the
// picture. A family that is missing falls back to a sans face (said once on stderr); text is
// never refused.
void DrawText(Picture& dst, int x, int y, const std::string& text, const Font& font, Pixel colour);

// Width and height in pixels that DrawText would cover.
int TextWidth(const std::string& text, const Font& font);
int TextHeight(const Font& font);

// The font file DrawText uses for this family, weight and slant, after any fallback.
std::string FontFile(const Font& font);

}  // namespace orv
