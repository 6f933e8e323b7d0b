// GIF pictures: loading (first image, transparent index to pure black) and writing.
#pragma once

#include <string>

#include "platform/picture.h"

namespace orv {

inline constexpr int kMaxGifSide = 4096;

// Loads the first image of a GIF. Missing, truncated or malformed files, and pictures larger
// than kMaxGifSide on either side, throw StepFailed naming the file.
Picture LoadGif(const std::string& path);

// Writes a GIF of at most 256 distinct colours (no transparency index). Returns "" on success,
// else what went wrong.
std::string SaveGif(const std::string& path, const Picture& picture);

}  // namespace orv
