// GIF loading of small files written here with giflib, broken files, and the save round trip.
#include <gif_lib.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "base/failure.h"
#include "base/gif.h"
#include "support/temp_dir.h"

namespace orv {
namespace {

// What a test GIF holds: a logical screen, one image placed on it, a global palette.
struct GifSpec {
  int screenW = 0, screenH = 0;
  int left = 0, top = 0, w = 0, h = 0;
  std::vector<Pixel> palette;      // padded to a power of two
  std::vector<uint8_t> indices;    // w * h, row by row in natural order
  int transparent = -1;
  bool interlaced = false;
  bool writeRows = true;           // false: stop after the image descriptor
};

// Returns void because the ASSERT macros need it. A failed ASSERT leaves only this helper, and the
// calling test carries on, already marked as failed.
void WriteGif(const std::string& path, const GifSpec& s) {
  // A GIF colour table holds a power of two of entries, at least 2. Four colours give 2 bits, one
  // colour gives 1 bit, and the entries left over stay black.
  int bits = 1;
  while ((1 << bits) < static_cast<int>(s.palette.size())) ++bits;
  std::vector<GifColorType> colours(static_cast<size_t>(1) << bits, GifColorType{0, 0, 0});
  for (size_t i = 0; i < s.palette.size(); ++i)
    colours[i] = {static_cast<GifByteType>(Red(s.palette[i])), static_cast<GifByteType>(Green(s.palette[i])),
                  static_cast<GifByteType>(Blue(s.palette[i]))};
  ColorMapObject* map = GifMakeMapObject(1 << bits, colours.data());
  int err = 0;
  // The false turns off giflib's check for an existing file, so a test may write the same path
  // again.
  GifFileType* gif = EGifOpenFileName(path.c_str(), false, &err);
  ASSERT_NE(gif, nullptr);
  // Graphics control extensions belong to GIF89a. The version goes out with the screen descriptor,
  // so it has to be chosen before that call.
  EGifSetGifVersion(gif, true);
  ASSERT_EQ(EGifPutScreenDesc(gif, s.screenW, s.screenH, bits, 0, map), GIF_OK);
  // The transparent index travels in a graphics control block, which applies to the image after it
  // and so must be written before the image descriptor.
  if (s.transparent >= 0) {
    GraphicsControlBlock gcb{};
    gcb.TransparentColor = s.transparent;
    GifByteType ext[4];
    size_t n = EGifGCBToExtension(&gcb, ext);
    ASSERT_EQ(EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(n), ext), GIF_OK);
  }
  // The null colour map means the image has no palette of its own and uses the global one.
  ASSERT_EQ(EGifPutImageDesc(gif, s.left, s.top, s.w, s.h, s.interlaced, nullptr), GIF_OK);
  if (s.writeRows) {
    // An interlaced image is stored in pass order: rows 0, 8, ...; 4, 12, ...; 2, 6, ...; 1, 3, ...
    std::vector<int> order;
    // giflib writes lines in the order they are handed over, so the caller does the interlacing.
    // With 11 rows the order is 0, 8, then 4, then 2, 6, 10, then 1, 3, 5, 7, 9.
    if (s.interlaced) {
      for (int y = 0; y < s.h; y += 8) order.push_back(y);
      for (int y = 4; y < s.h; y += 8) order.push_back(y);
      for (int y = 2; y < s.h; y += 4) order.push_back(y);
      for (int y = 1; y < s.h; y += 2) order.push_back(y);
    } else {
      for (int y = 0; y < s.h; ++y) order.push_back(y);
    }
    for (int y : order) {
      // Rows are cut from the naturally ordered indices by y, so interlacing changes only when a
      // row is written, not what it holds. The copy is needed because EGifPutLine takes a
      // non-const pointer.
      std::vector<GifPixelType> row(s.indices.begin() + y * s.w, s.indices.begin() + (y + 1) * s.w);
      ASSERT_EQ(EGifPutLine(gif, row.data(), s.w), GIF_OK);
    }
  }
  EGifCloseFile(gif, &err);
  GifFreeMapObject(map);
}

// kGrey is one step away from black in each channel, so a loader that mixed up dark colours with
// transparent ones would be caught.
const Pixel kRed = Rgb(255, 0, 0), kGreen = Rgb(0, 200, 0), kBlue = Rgb(0, 0, 255), kGrey = Rgb(1, 1, 1);

// The top row reads red, green, blue and the bottom row grey, blue, green. Tests take a copy and
// change only the fields they are about.
GifSpec TwoByThree() {
  GifSpec s;
  s.screenW = s.w = 3;
  s.screenH = s.h = 2;
  s.palette = {kRed, kGreen, kBlue, kGrey};
  s.indices = {0, 1, 2, 3, 2, 1};
  return s;
}

// Expects a StepFailed whose message names the file and contains `fragment`.
void ExpectFails(const std::string& path, const std::string& fragment = "") {
  // Only StepFailed is caught, so an exception of another type escapes and fails the test too.
  try {
    LoadGif(path);
    ADD_FAILURE() << path << " loaded";
  } catch (const StepFailed& e) {
    std::string what = e.what();
    EXPECT_NE(what.find(path), std::string::npos) << what;
    EXPECT_NE(what.find(fragment), std::string::npos) << what;
  }
}

TEST(LoadGif, PaletteColours) {
  test::TempDir dir;
  WriteGif(dir / "a.gif", TwoByThree());
  Picture p = LoadGif(dir / "a.gif");
  ASSERT_EQ(p.Width(), 3);
  ASSERT_EQ(p.Height(), 2);
  const Pixel expected[] = {kRed, kGreen, kBlue, kGrey, kBlue, kGreen};
  // i runs row by row: i = 4 is column 1 of row 1, whose index 2 is blue.
  for (int i = 0; i < 6; ++i) EXPECT_EQ(p.Get(i % 3, i / 3), expected[i]) << i;
}

TEST(LoadGif, TransparentIndexBecomesPureBlack) {
  test::TempDir dir;
  GifSpec s = TwoByThree();
  // Index 2 is used at (2, 0) and (1, 1), so exactly those two pixels must turn black.
  s.transparent = 2;  // blue
  WriteGif(dir / "t.gif", s);
  Picture p = LoadGif(dir / "t.gif");
  EXPECT_EQ(p.Get(2, 0), kBlack);
  EXPECT_EQ(p.Get(1, 1), kBlack);
  EXPECT_EQ(p.Get(0, 0), kRed);
  EXPECT_EQ(p.Get(0, 1), kGrey);  // nearly black, but not the transparent index
  EXPECT_EQ(p.Get(2, 1), kGreen);
}

TEST(LoadGif, InterlacedRowsComeBackInOrder) {
  test::TempDir dir;
  GifSpec s;
  s.screenW = s.w = 2;
  s.screenH = s.h = 11;  // every pass has rows, and the last ones are partial
  // Row y uses palette entry y, whose red is y * 10 + 5, so row 10 must read 105. Each row has its
  // own colour and a misplaced one shows up.
  for (int i = 0; i < 16; ++i) s.palette.push_back(Rgb(i * 10 + 5, 0, 0));
  for (int y = 0; y < s.h; ++y) s.indices.insert(s.indices.end(), {static_cast<uint8_t>(y), static_cast<uint8_t>(y)});
  s.interlaced = true;
  WriteGif(dir / "i.gif", s);
  Picture p = LoadGif(dir / "i.gif");
  for (int y = 0; y < s.h; ++y) EXPECT_EQ(p.Get(1, y), Rgb(y * 10 + 5, 0, 0)) << "row " << y;
}

TEST(LoadGif, ImageOnALargerScreenSitsOnBlack) {
  test::TempDir dir;
  GifSpec s = TwoByThree();
  s.screenW = 6;
  s.screenH = 4;
  // The 3 by 2 image now covers columns 2 to 4 and rows 1 to 2, so (4, 2) is its last pixel and
  // (1, 1) lies just left of it.
  s.left = 2;
  s.top = 1;
  WriteGif(dir / "s.gif", s);
  Picture p = LoadGif(dir / "s.gif");
  ASSERT_EQ(p.Width(), 6);
  ASSERT_EQ(p.Height(), 4);
  EXPECT_EQ(p.Get(2, 1), kRed);
  EXPECT_EQ(p.Get(4, 2), kGreen);
  EXPECT_EQ(p.Get(0, 0), kBlack);
  EXPECT_EQ(p.Get(5, 3), kBlack);
  EXPECT_EQ(p.Get(1, 1), kBlack);
}

TEST(LoadGif, ImageReachingPastItsScreenWidensThePicture) {
  test::TempDir dir;
  GifSpec s = TwoByThree();
  // The image spans columns 1 to 3 and rows 0 to 1, so the picture must grow from 2 by 1 to 4 by
  // 2, and (3, 1) is the image's last pixel.
  s.screenW = 2;
  s.screenH = 1;
  s.left = 1;
  WriteGif(dir / "w.gif", s);
  Picture p = LoadGif(dir / "w.gif");
  EXPECT_EQ(p.Width(), 4);
  EXPECT_EQ(p.Height(), 2);
  EXPECT_EQ(p.Get(3, 1), kGreen);
}

TEST(LoadGif, SizeLimitIsCheckedBeforeDecoding) {
  test::TempDir dir;
  struct Case {
    const char* name;
    int screenW, screenH, w, h;
    bool loads;
  } cases[] = {
      {"screen at the limit", kMaxGifSide, 1, 1, 1, true},
      {"screen one past the limit", kMaxGifSide + 1, 1, 1, 1, false},
      {"screen of 5000 x 5000", 5000, 5000, 1, 1, false},
      {"image of 5000 x 5000 on a small screen", 1, 1, 5000, 5000, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GifSpec s;
    s.screenW = c.screenW;
    s.screenH = c.screenH;
    s.w = c.w;
    s.h = c.h;
    s.palette = {kRed, kGreen};
    s.indices.assign(static_cast<size_t>(c.w) * c.h, 1);
    s.writeRows = c.loads;  // the huge ones claim their size and carry no pixels at all
    std::string path = dir / "big.gif";
    WriteGif(path, s);
    if (c.loads) {
      Picture p = LoadGif(path);
      EXPECT_EQ(p.Width(), c.screenW);
      EXPECT_EQ(p.Get(0, 0), kGreen);
    } else {
      // These files hold no pixel data, so the message must speak of the size: a complaint about
      // missing pixels would mean that decoding had been tried first.
      ExpectFails(path, "too large");
    }
  }
}

TEST(LoadGif, BrokenFilesFailNamingTheFile) {
  test::TempDir dir;
  WriteGif(dir / "good.gif", TwoByThree());
  const std::string good = dir.Read("good.gif");
  // The header and screen descriptor take 13 bytes, the four-colour palette 12 and the image
  // descriptor 10, so the palette ends at byte 25 and the descriptor at 35. A file longer than 30
  // bytes makes even the 30-byte cut a real one.
  ASSERT_GT(good.size(), 30u);
  ExpectFails(dir / "missing.gif");
  ExpectFails(dir.Write("empty.gif", ""));
  ExpectFails(dir.Write("text.gif", "this is not a picture at all"));
  // The explicit length of 16 keeps the zero bytes; without it the string would end at the first
  // of them, after 8 bytes.
  ExpectFails(dir.Write("png.gif", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16)));
  std::filesystem::create_directories(dir / "folder.gif");
  ExpectFails(dir / "folder.gif");
  // Cut inside the header, the palette, the descriptor and the pixel data.
  for (size_t keep : {size_t{4}, size_t{11}, size_t{20}, size_t{30}, good.size() - 6})
    ExpectFails(dir.Write("cut" + std::to_string(keep) + ".gif", good.substr(0, keep)));
}

TEST(SaveGif, RoundTripUpTo256Colours) {
  test::TempDir dir;
  Picture p(16, 16);
  // Red equals i, so all 256 pixels differ and the palette is full, with no index to spare.
  for (int i = 0; i < 256; ++i) p.Set(i % 16, i / 16, Rgb(i, 255 - i, (i * 7) & 255));
  ASSERT_EQ(SaveGif(dir / "p.gif", p), "");
  EXPECT_EQ(LoadGif(dir / "p.gif"), p);

  Picture one(3, 2, kBlack);  // a single colour still makes a valid palette
  ASSERT_EQ(SaveGif(dir / "one.gif", one), "");
  EXPECT_EQ(LoadGif(dir / "one.gif"), one);
}

TEST(SaveGif, SameColoursSameBytes) {
  test::TempDir dir;
  Picture a(4, 4, kRed);
  a.Set(1, 1, kBlue);
  a.Set(3, 2, kGreen);
  // The same picture built in another order must give the same file.
  Picture b(4, 4, kGreen);
  // The fill covers every green pixel, so b ends up equal to a although green was its first colour
  // and the two dots are set in reverse order. A palette that followed the drawing history would
  // give different bytes.
  FillRect(b, 0, 0, 4, 4, kRed);
  b.Set(3, 2, kGreen);
  b.Set(1, 1, kBlue);
  ASSERT_EQ(SaveGif(dir / "a.gif", a), "");
  ASSERT_EQ(SaveGif(dir / "a2.gif", a), "");
  ASSERT_EQ(SaveGif(dir / "b.gif", b), "");
  EXPECT_EQ(dir.Read("a.gif"), dir.Read("a2.gif"));
  EXPECT_EQ(dir.Read("a.gif"), dir.Read("b.gif"));
}

TEST(SaveGif, RefusalsAreReported) {
  test::TempDir dir;
  Picture many(17, 16);
  // Pixels 0 to 255 differ in red and pixel 256 has green 1 instead of 0, which makes 257 colours,
  // one more than a GIF palette can hold.
  for (int i = 0; i < 257; ++i) many.Set(i % 17, i / 17, Rgb(i & 255, i >> 8, 3));
  EXPECT_NE(SaveGif(dir / "many.gif", many), "");
  // The refusal must also leave no partly written file behind.
  EXPECT_FALSE(std::filesystem::exists(dir / "many.gif"));
  EXPECT_NE(SaveGif(dir / "empty.gif", Picture()), "");
  EXPECT_NE(SaveGif(dir / "no/such/folder/x.gif", Picture(1, 1)), "");
}

}  // namespace
}  // namespace orv
