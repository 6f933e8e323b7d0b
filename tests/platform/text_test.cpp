// Text: families resolved to the installed stand-in faces, ink in the asked colour, clipping.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "platform/text.h"

namespace orv {
namespace {

// Draws text into small pictures in memory and judges it by its pixels, its measured size and the
// font file chosen. Face describes a font, the text functions take that description, and CountInk
// tells how much was drawn. Ink and paper differ in every channel, so a drawn pixel is not
// mistaken for an untouched one. The expected file names need the Liberation and Comic Neue fonts
// installed.
const Pixel kInk = Rgb(250, 200, 10);
const Pixel kPaper = Rgb(0, 0, 90);

Font Face(const std::string& family, double pt = 8, bool bold = false, bool italic = false, bool underline = false) {
  Font f;
  f.Family = family;
  f.SizePt = pt;
  f.Bold = bold;
  f.Italic = italic;
  f.Underline = underline;
  return f;
}

// Counts exact matches only, so a pixel blended with the paper would not count.
int CountInk(const Picture& p) {
  int n = 0;
  for (int y = 0; y < p.Height(); ++y)
    for (int x = 0; x < p.Width(); ++x) n += p.Get(x, y) == kInk;
  return n;
}

// Without a slash, npos + 1 wraps to 0 and the whole string is returned.
std::string FileName(const std::string& path) { return path.substr(path.find_last_of('/') + 1); }

TEST(Text, FamiliesResolveToTheirStandIns) {
  struct Case {
    const char* family;
    bool bold, italic;
    const char* file;
  } cases[] = {
      {"Arial", false, false, "LiberationSans-Regular.ttf"},
      {"Arial", true, false, "LiberationSans-Bold.ttf"},
      {"Arial", false, true, "LiberationSans-Italic.ttf"},
      {"Arial", true, true, "LiberationSans-BoldItalic.ttf"},
      {"arial", false, false, "LiberationSans-Regular.ttf"},
      {"Courier New", false, false, "LiberationMono-Regular.ttf"},
      {"Courier New", true, false, "LiberationMono-Bold.ttf"},
      {"Comic Sans MS", false, false, "ComicNeue-Regular.otf"},
      {"Comic Sans MS", true, false, "ComicNeue-Bold.otf"},
  };
  // Only the last part of the path is compared, as font directories differ between systems.
  for (const Case& c : cases)
    EXPECT_EQ(FileName(FontFile(Face(c.family, 8, c.bold, c.italic))), c.file)
        << c.family << (c.bold ? " bold" : "") << (c.italic ? " italic" : "");
}

TEST(Text, MissingFamilyFallsBackOnceAndStillDraws) {
  const Font missing = Face("Orvanta Nonexistent Family");
  // Capturing starts before the first lookup, because the notice is expected once; no other test
  // here uses this family name, so it cannot have been spent earlier.
  testing::internal::CaptureStderr();
  std::string file = FontFile(missing);
  Picture p(80, 20, kPaper);
  DrawText(p, 0, 0, "Hello", missing, kInk);
  DrawText(p, 0, 0, "Hello", missing, kInk);
  std::string said = testing::internal::GetCapturedStderr();
  EXPECT_FALSE(file.empty());
  EXPECT_GT(CountInk(p), 10);
  EXPECT_NE(said.find("Orvanta Nonexistent Family"), std::string::npos) << said;
  // The first and last occurrence are the same, so one lookup and two drawings gave a single
  // notice.
  EXPECT_EQ(said.find("Orvanta Nonexistent Family"), said.rfind("Orvanta Nonexistent Family")) << said;
}

TEST(Text, InkStaysInsideItsBoxInOneColour) {
  const Font f = Face("Arial");
  const std::string text = "Quenby 42";
  const int x = 7, y = 5, w = TextWidth(text, f), h = TextHeight(f);
  ASSERT_GT(w, 0);
  // 8 points at 96 pixels per inch is about 11 pixels; the line is a little taller.
  EXPECT_GE(h, 11);
  EXPECT_LE(h, 16);
  Picture p(100, 30, kPaper);
  DrawText(p, x, y, text, f, kInk);
  EXPECT_GT(CountInk(p), 40);
  for (int py = 0; py < p.Height(); ++py)
    for (int px = 0; px < p.Width(); ++px) {
      Pixel c = p.Get(px, py);
      // The box is half open: with x = 7, the last column allowed is 7 + w - 1.
      bool inBox = px >= x && py >= y && px < x + w && py < y + h;
      // Solid rendering: every pixel is either left alone or takes the ink colour exactly.
      EXPECT_TRUE(c == kPaper || (c == kInk && inBox)) << px << "," << py;
    }
}

TEST(Text, StylesAndSizesChangeTheInk) {
  const std::string text = "Status Items";
  EXPECT_GT(TextWidth(text, Face("Arial", 8, true)), TextWidth(text, Face("Arial", 8)));
  EXPECT_GT(TextHeight(Face("Arial", 16)), TextHeight(Face("Arial", 8)));
  // Each font draws the same text at the same place on fresh paper, so the counts differ only
  // through the font.
  auto ink = [&](const Font& f) {
    Picture p(120, 30, kPaper);
    DrawText(p, 0, 0, text, f, kInk);
    return CountInk(p);
  };
  EXPECT_GT(ink(Face("Arial", 8, false, false, true)), ink(Face("Arial", 8)));
  EXPECT_GT(ink(Face("Arial", 8, true)), ink(Face("Arial", 8)));
}

TEST(Text, ClippedTextIsThePartThatFits) {
  const Font f = Face("Courier New", 10);
  const std::string text = "Clip me";
  // Large enough that every pixel of every clipped picture below has its counterpart here.
  Picture whole(120, 60, kPaper);
  DrawText(whole, 60, 30, text, f, kInk);
  // The first two cut the text at the left, the first also at the top. The last two start at or
  // past the 40 x 20 picture's bottom or right edge, so their part must stay blank.
  const int offsets[][2] = {{-4, -3}, {-15, 2}, {30, 20}, {50, -8}};
  for (const auto& o : offsets) {
    SCOPED_TRACE(std::to_string(o[0]) + "," + std::to_string(o[1]));
    Picture part(40, 20, kPaper);
    DrawText(part, o[0], o[1], text, f, kInk);
    // Moves each pixel to where the same text stands in the whole picture. Over all offsets, x
    // runs from 10 to 114 and y from 10 to 57, inside 120 x 60.
    for (int y = 0; y < part.Height(); ++y)
      for (int x = 0; x < part.Width(); ++x)
        ASSERT_EQ(part.Get(x, y), whole.Get(x - o[0] + 60, y - o[1] + 30)) << x << "," << y;
  }
  Picture tiny(3, 3, kPaper);
  DrawText(tiny, 1000000, -1000000, text, f, kInk);
  DrawText(tiny, -1000000, 1, text, f, kInk);
  // Adding a text size to INT_MAX or negating INT_MIN does not fit an int, so these positions test
  // the clipping arithmetic itself.
  DrawText(tiny, INT_MIN, 1, text, f, kInk);
  DrawText(tiny, 1, INT_MIN, text, f, kInk);
  DrawText(tiny, INT_MAX, INT_MAX, text, f, kInk);
  EXPECT_EQ(tiny, Picture(3, 3, kPaper));
}

TEST(Text, Latin1BytesDrawAsTheirCharacters) {
  const Font f = Face("Arial", 10);
  Picture latin1(60, 20, kPaper), utf8(60, 20, kPaper);
  // A lone E9 byte is not valid UTF-8 and is taken as Latin-1; C3 A9 is the same letter in UTF-8.
  DrawText(latin1, 0, 0, "Caf\xe9", f, kInk);
  DrawText(utf8, 0, 0, "Caf\xc3\xa9", f, kInk);
  EXPECT_EQ(latin1, utf8);
  // Measuring must read the bytes as drawing does, or the box would not match the ink.
  EXPECT_EQ(TextWidth("Caf\xe9", f), TextWidth("Caf\xc3\xa9", f));
}

TEST(Text, EmptyTextDrawsNothing) {
  Picture p(10, 10, kPaper);
  DrawText(p, 0, 0, "", Face("Arial"), kInk);
  EXPECT_EQ(p, Picture(10, 10, kPaper));
  EXPECT_EQ(TextWidth("", Face("Arial")), 0);
}

}  // namespace
}  // namespace orv
