// Small worlds for tests: solid-colour pictures, level files and the lead's sprite set.
#pragma once

#include <fstream>
#include <stdexcept>
#include <string>

#include "base/gif.h"
#include "base/picture.h"
#include "support/temp_dir.h"

namespace orv::test {

// A w x h picture of one colour, saved as a GIF at rel under the folder.
inline void WriteSolidGif(const TempDir& dir, const std::string& rel, int w, int h, Pixel colour) {
  dir.Write(rel, "");  // makes the folders
  Picture p(w, h, colour);
  std::string why = SaveGif(dir / rel, p);
  if (!why.empty()) throw std::runtime_error(why);
}

// A GIF of a single pixel on a w x h logical screen: a few bytes on disk, w x h pixels once loaded
// (the loader lays the image on its screen).
inline void WriteScreenOnlyGif(const std::string& path, int w, int h) {
  std::string why = SaveGif(path, Picture(1, 1, Rgb(90, 0, 0)));
  if (!why.empty()) throw std::runtime_error(why);
  std::fstream f(path, std::ios::binary | std::ios::in | std::ios::out);
  const char size[4] = {static_cast<char>(w & 0xFF), static_cast<char>(w >> 8), static_cast<char>(h & 0xFF),
                        static_cast<char>(h >> 8)};
  f.seekp(6);
  f.write(size, 4);
}

// The lead's 16 walking pictures, all w x h and fully opaque.
inline void WriteLeadSprites(const TempDir& dir, int w = 16, int h = 24, const std::string& lead = "Tobrin") {
  for (const char* suffix : {"D1", "D2", "L1", "L2", "U1", "U2", "R1", "R2", "DL1", "DL2", "UL1", "UL2", "UR1",
                             "UR2", "DR1", "DR2"})
    WriteSolidGif(dir, "Images/Character/" + lead + suffix + ".gif", w, h, Rgb(200, 60, 40));
}

}  // namespace orv::test
