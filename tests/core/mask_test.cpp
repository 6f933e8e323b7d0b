// Masks: only pure black is see-through, and masked drawing puts the picture over what is there.
#include <gtest/gtest.h>

#include <climits>

#include "core/mask.h"

namespace orv {
namespace {

Picture Backdrop(int w, int h) {
  Picture p(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) p.Set(x, y, Rgb(40 + x * 20, 90 + y * 30, 200 - x * 10));
  return p;
}

TEST(GenerateMask, OnlyPureBlackIsSeeThrough) {
  const Pixel colours[] = {kBlack, Rgb(0, 0, 1), Rgb(0, 1, 0), Rgb(1, 0, 0), Rgb(128, 128, 128), kWhite};
  Picture picture(6, 1);
  for (int x = 0; x < 6; ++x) picture.Set(x, 0, colours[x]);
  Picture mask;
  GenerateMask(picture, mask);
  ASSERT_EQ(mask.Width(), 6);
  ASSERT_EQ(mask.Height(), 1);
  for (int x = 0; x < 6; ++x) EXPECT_EQ(mask.Get(x, 0), x == 0 ? kWhite : kBlack) << std::hex << colours[x];
}

TEST(GenerateMask, MaskHolderSizes) {
  Picture picture(3, 2, kBlack);
  picture.Set(1, 1, kWhite);
  struct Case {
    const char* name;
    int w, h, expectW, expectH;
  } cases[] = {{"empty holder grows", 0, 0, 3, 2},
               {"too narrow grows", 2, 5, 3, 2},
               {"too short grows", 5, 1, 3, 2},
               {"larger holder kept", 5, 4, 5, 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Picture mask(c.w, c.h, Rgb(9, 9, 9));
    GenerateMask(picture, mask);
    ASSERT_EQ(mask.Width(), c.expectW);
    ASSERT_EQ(mask.Height(), c.expectH);
    EXPECT_EQ(mask.Get(0, 0), kWhite);
    EXPECT_EQ(mask.Get(1, 1), kBlack);
    if (c.expectW > 3) {
      EXPECT_EQ(mask.Get(4, 3), Rgb(9, 9, 9));  // outside the picture: untouched
    }
  }
}

TEST(DrawMasked, PictureOverBackdropWithBlackSeeThrough) {
  Picture picture(3, 2, Rgb(0, 0, 1));
  picture.Set(1, 0, kBlack);
  picture.Set(2, 1, Rgb(200, 10, 10));
  Picture mask;
  GenerateMask(picture, mask);
  Picture dst = Backdrop(6, 5);
  const Picture before = dst;
  DrawMasked(dst, 2, 1, picture, mask);
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 6; ++x) {
      int px = x - 2, py = y - 1;
      bool covered = px >= 0 && py >= 0 && px < 3 && py < 2 && picture.Get(px, py) != kBlack;
      EXPECT_EQ(dst.Get(x, y), covered ? picture.Get(px, py) : before.Get(x, y)) << x << "," << y;
    }
  EXPECT_EQ(dst.Get(2, 1), Rgb(0, 0, 1));  // nearly black is drawn, not seen through
}

TEST(DrawMasked, AllBlackLeavesTheDestinationAndNoBlackCoversIt) {
  Picture dst = Backdrop(5, 4);
  const Picture before = dst;
  Picture black(5, 4, kBlack), mask;
  GenerateMask(black, mask);
  DrawMasked(dst, 0, 0, black, mask);
  EXPECT_EQ(dst, before);

  Picture solid(5, 4, Rgb(1, 2, 3));
  GenerateMask(solid, mask);
  DrawMasked(dst, 0, 0, solid, mask);
  EXPECT_EQ(dst, solid);
}

TEST(DrawMasked, TwiceEqualsOnceAndFusedEqualsTwoPasses) {
  Picture picture = Backdrop(4, 3);
  picture.Set(0, 0, kBlack);
  picture.Set(3, 2, kBlack);
  picture.Set(1, 1, kBlack);
  Picture mask;
  GenerateMask(picture, mask);
  const int places[][2] = {{0, 0}, {1, 1}, {-2, -1}, {4, 3}, {-3, 2}, {6, 0}, {INT_MIN, INT_MAX}};
  for (const auto& at : places) {
    SCOPED_TRACE(std::to_string(at[0]) + "," + std::to_string(at[1]));
    Picture once(6, 4, Rgb(70, 80, 90)), twice = once, twoPass = once;
    DrawMasked(once, at[0], at[1], picture, mask);
    DrawMasked(twice, at[0], at[1], picture, mask);
    DrawMasked(twice, at[0], at[1], picture, mask);
    Blit(twoPass, at[0], at[1], 4, 3, mask, 0, 0, RasterOp::And);
    Blit(twoPass, at[0], at[1], 4, 3, picture, 0, 0, RasterOp::Or);
    EXPECT_EQ(twice, once);
    EXPECT_EQ(once, twoPass);
  }
}

}  // namespace
}  // namespace orv
