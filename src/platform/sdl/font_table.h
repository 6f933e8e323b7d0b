// The faces the browser version carries, where no fontconfig can be asked: the files the
// desktop's fontconfig picks for the families the game draws with, under the same names, so that
// both draw the same pixels.
#pragma once

#include <span>
#include <string>

#include "platform/sdl/font_match.h"

namespace orv {

struct BundledFace {
  const char* Family;  // as the game names it
  bool Bold;
  bool Italic;
  const char* File;  // the font file's name, as installed on the desktop
};

std::span<const BundledFace> BundledFaces();

// The face of `folder` for a family, weight and slant: the bundled face itself, or the family's
// nearest with the missing weight or slant synthesised. An unknown family gets the plain sans
// face (Arial's stand-in) and false.
bool MatchBundledFont(const std::string& folder, const std::string& family, bool bold, bool italic, FontMatch& r);

}  // namespace orv
