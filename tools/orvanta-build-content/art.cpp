// The registry of code-drawn pictures.
#include "art.h"

namespace orv::content {

std::vector<ArtPiece>& ArtRegistry() {
  static std::vector<ArtPiece> pieces;
  return pieces;
}

}  // namespace orv::content
