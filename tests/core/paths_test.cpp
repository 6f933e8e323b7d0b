// Program-folder paths written on other systems: "\" separators, letter case, escapes.
#include <gtest/gtest.h>

#include <fstream>

#include "core/paths.h"
#include "support/temp_dir.h"

namespace orv {
namespace {

TEST(ResolvePath, FindsFilesWhateverTheirLetterCase) {
  test::TempDir dir;
  dir.Write("Images/Map/001.gif", "x");
  dir.Write("Data/Player/quenby.DAT", "y");
  struct Case {
    const char* written;
    const char* found;  // relative to the folder; "" when nothing should open
  } cases[] = {
      {"\\Images\\Map\\001.gif", "Images/Map/001.gif"},
      {"\\images\\MAP\\001.GIF", "Images/Map/001.gif"},
      {"Data/Player/Quenby.dat", "Data/Player/quenby.DAT"},
      {"\\Images\\Map\\..\\Map\\001.gif", ""},
      {"\\..\\etc\\passwd", ""},
      {"\\Images\\Map\\002.gif", ""},
  };
  for (const auto& c : cases) {
    const std::string path = ResolvePath(dir.Path(), c.written);
    std::ifstream in(path);
    if (*c.found) {
      EXPECT_EQ(path, dir / c.found) << c.written;
      EXPECT_TRUE(in.good()) << c.written;
    } else {
      EXPECT_FALSE(in.good()) << c.written << " -> " << path;
    }
  }
}

}  // namespace
}  // namespace orv
