// PNG screenshots read back with libpng.
#include <gtest/gtest.h>
#include <png.h>

#include <vector>

#include "base/png.h"
#include "support/temp_dir.h"

namespace orv {
namespace {

TEST(SavePng, ReadsBackPixelForPixel) {
  test::TempDir dir;
  Picture p(5, 3);
  // The channels stay within 0 to 255 (at most 200, 200 and 255) and no two pixels are alike, so
  // swapped channels, rows or columns would show.
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 5; ++x) p.Set(x, y, Rgb(x * 50, y * 100, 255 - x * 20));
  ASSERT_EQ(SavePng(dir / "shot.png", p), "");

  png_image image{};
  // libpng's simplified reader wants a zeroed structure with its version set before the first
  // call.
  image.version = PNG_IMAGE_VERSION;
  ASSERT_TRUE(png_image_begin_read_from_file(&image, (dir / "shot.png").c_str())) << image.message;
  // The format must be chosen before PNG_IMAGE_SIZE, which works from it: 5 x 3 pixels of 3 bytes
  // are 45.
  image.format = PNG_FORMAT_RGB;
  ASSERT_EQ(image.width, 5u);
  ASSERT_EQ(image.height, 3u);
  std::vector<png_byte> rgb(PNG_IMAGE_SIZE(image));
  ASSERT_TRUE(png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) << image.message;
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 5; ++x) {
      const png_byte* px = &rgb[(y * 5 + x) * 3];
      EXPECT_EQ(Rgb(px[0], px[1], px[2]), p.Get(x, y)) << x << "," << y;
    }
}

TEST(SavePng, FailuresAreReported) {
  test::TempDir dir;
  // The missing folders are not made; the save returns a message instead.
  EXPECT_NE(SavePng(dir / "no/such/folder/shot.png", Picture(2, 2)), "");
  EXPECT_NE(SavePng(dir / "empty.png", Picture()), "");
}

}  // namespace
}  // namespace orv
