// Pixel art written as text (a palette and a grid of characters) turned into pictures.
#pragma once

#include <functional>
#include <string>

#include "base/picture.h"

namespace orv::content {

// What a pixel-text source says: either a picture of its own, or a transformation of another
// source named by its path under the pictures folder without ".txt".
struct PixelSource {
  enum class Kind { Grid, MirrorOf, MaskOf };
  Kind kind = Kind::Grid;
  Picture picture;    // Grid: the finished picture (scale applied)
  std::string other;  // MirrorOf / MaskOf: the source it derives from
  int otherLine = 0;  // the line naming it, for messages
};

// Parses one source. On a problem returns false and sets `error` to "file:line: problem"
// (`file` is the name used in messages).
bool ParsePixelText(const std::string& text, const std::string& file, PixelSource& out, std::string& error);

// White where the picture is pure black (see-through), black elsewhere.
Picture MaskOf(const Picture& picture);

// The picture mirrored left to right.
Picture MirrorOf(const Picture& picture);

}  // namespace orv::content
