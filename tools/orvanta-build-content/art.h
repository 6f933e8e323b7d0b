// Pictures drawn by code rather than as text grids: each piece registers the program-folder
// path it produces ("Images/Interface/Logo.gif") and a function that paints it.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "base/picture.h"

namespace orv::content {

struct ArtPiece {
  std::string Path;                   // relative to the program folder, "/" separators, ".gif"
  std::function<Picture()> Paint;     // must be deterministic: no clock, no unseeded randomness
};

std::vector<ArtPiece>& ArtRegistry();

// Registers a piece at static-initialisation time:  static ArtRegistrar r("Images/x.gif", PaintX);
struct ArtRegistrar {
  ArtRegistrar(std::string path, std::function<Picture()> paint) {
    ArtRegistry().push_back({std::move(path), std::move(paint)});
  }
};

}  // namespace orv::content
