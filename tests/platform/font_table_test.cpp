// The browser's bundled faces against the desktop's fontconfig: the same files, so the same pixels.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/sdl/font_table.h"
#include "platform/text.h"

namespace orv {
namespace {

// Asks the desktop's lookup for each bundled family and style and compares file names only, since
// the folders may differ.
TEST(FontTable, EveryBundledFaceIsTheFileTheDesktopDrawsWith) {
  for (const BundledFace& face : BundledFaces()) {
    Font font;
    font.Family = face.Family;
    font.Bold = face.Bold;
    font.Italic = face.Italic;
    EXPECT_EQ(std::filesystem::path(FontFile(font)).filename().string(), face.File)
        << face.Family << (face.Bold ? " bold" : "") << (face.Italic ? " italic" : "");
  }
}

// The result is a file plus flags for the styles that file lacks. Bold italic "arial" gets the
// bold file with a faked slant, while "Courier New" gets the italic file with faked weight. Plain
// "Comic Sans MS" gets a bold file and no flag, as nothing is lacking.
TEST(FontTable, AFaceNotBundledIsTheFamilysNearestWithWhatItLacksSynthesised) {
  struct Case {
    const char* Family;
    bool Bold, Italic;
    const char* File;
    bool FakeBold, FakeItalic, Known;
  };
  const Case cases[] = {
      {"Arial", true, false, "LiberationSans-Bold.ttf", false, false, true},
      {"arial", true, true, "LiberationSans-Bold.ttf", false, true, true},
      {"Courier New", true, true, "LiberationMono-Italic.ttf", true, false, true},
      {"Comic Sans MS", false, false, "ComicNeue-Bold.otf", false, false, true},
      {"Nonesuch", false, false, "LiberationSans-Regular.ttf", false, false, false},
      {"", true, false, "LiberationSans-Bold.ttf", false, false, false},
  };
  for (const Case& c : cases) {
    FontMatch r;
    // The return value only tells whether the family was known; r is filled in either way, so
    // "Nonesuch" returns false and still names LiberationSans-Regular.
    EXPECT_EQ(MatchBundledFont("/fonts", c.Family, c.Bold, c.Italic, r), c.Known) << c.Family;
    EXPECT_EQ(r.File, std::string("/fonts/") + c.File) << c.Family;
    EXPECT_EQ(r.FakeBold, c.FakeBold) << c.Family;
    EXPECT_EQ(r.FakeItalic, c.FakeItalic) << c.Family;
  }
}

}  // namespace
}  // namespace orv
