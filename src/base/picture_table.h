// The world's picture table (content/pictures/table.txt): which image file is each map picture
// number, which pictures are made from another one, and the sizes the screens' layouts need.
// The content builder, the linter and the Tiled tileset read this one table.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace orv {

struct PictureTable {
  struct MapEntry {
    std::string File;  // under Images/Map/, with its extension
    int Line = 0;
  };
  struct Made {
    enum class Kind { Mirror, Mask } How = Kind::Mirror;
    std::string Output, Source;  // paths under the pictures folder without the extension
    int Line = 0;
  };
  struct Size {
    std::string Pattern;  // a path under the pictures folder without the extension; a final '*' matches any end
    int Width = 0, Height = 0;
    int Line = 0;
  };
  std::map<int, MapEntry> Map;
  std::vector<Made> MadeFrom;
  std::vector<Size> Sizes;

  // The number of the map picture in `file` (under Images/Map/), or -1.
  int NumberOf(const std::string& file) const;
  // The size rule that `path` (without extension) must keep, or null.
  const Size* SizeFor(const std::string& path) const;
};

// Reads the table's text; each problem is "LINE: problem".
PictureTable ReadPictureTable(const std::string& text, std::vector<std::string>& problems);

}  // namespace orv
