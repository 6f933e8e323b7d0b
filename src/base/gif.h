// GIF pictures: loading (first image, transparent index to pure black) and writing.
#pragma once

#include <cstdint>
#include <string>

#include "base/picture.h"

namespace orv {

inline constexpr int kMaxGifSide = 4096;

// Loads the first image of a GIF. Missing, truncated or malformed files, anything that is not a
// regular data file, pictures larger than kMaxGifSide on either side, and pictures of more than
// maxPixels pixels, throw StepFailed naming the file; nothing large is allocated before that.
Picture LoadGif(const std::string& path, int64_t maxPixels = INT64_MAX);
// The same from a file's bytes already read; `path` names it in messages.
Picture LoadGifBytes(const std::string& bytes, const std::string& path, int64_t maxPixels = INT64_MAX);

// Writes a GIF of at most 256 distinct colours (no transparency index). Returns "" on success,
// else what went wrong.
std::string SaveGif(const std::string& path, const Picture& picture);

}  // namespace orv
