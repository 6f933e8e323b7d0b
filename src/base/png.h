// PNG pictures: screenshots, and the world's art as image files.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/picture.h"

namespace orv {

// Returns "" on success, else what went wrong. With `blackSeeThrough`, pure black pixels are
// written fully transparent (the way an artist sees the game's see-through colour).
std::string SavePng(const std::string& path, const Picture& picture, bool blackSeeThrough = false);

// A PNG of any kind libpng reads, as 8-bit RGBA rows.
struct RgbaImage {
  int Width = 0, Height = 0;
  std::vector<uint8_t> Rgba;  // Width * Height * 4 bytes
};

// Writes an RGBA image as it stands (alpha included).
std::string SavePng(const std::string& path, const RgbaImage& image);

// Reads the PNG in `bytes`; "" on success, else why not. Sides above `maxSide` are refused
// before any pixel is decoded.
std::string ReadPng(const std::string& bytes, RgbaImage& out, int maxSide);

}  // namespace orv
