// Masks: only pure black is see-through, and masked drawing puts the picture over what is there.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>
#include <utility>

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

// AND with the mask, then OR with the picture, as two separate transfers: the general path. The
// fused drawing keeps to where both pictures have pixels, so the mask is cut to the picture first.
Picture TwoPasses(Picture dst, int x, int y, int w, int h, const Picture& picture, const Picture& mask, int sx,
                  int sy) {
  Picture cut(std::min(picture.Width(), mask.Width()), std::min(picture.Height(), mask.Height()));
  Blit(cut, 0, 0, cut.Width(), cut.Height(), mask, 0, 0);
  Blit(dst, x, y, w, h, cut, sx, sy, RasterOp::And);
  Blit(dst, x, y, w, h, picture, sx, sy, RasterOp::Or);
  return dst;
}

// Drawing through the picture's own generated mask skips reading the mask; the pixels must be
// those of the two passes exactly, at every edge, with the mask larger than the picture, and for
// pixels with stray top bits.
TEST(DrawMasked, OwnGeneratedMaskGivesExactlyTheTwoPasses) {
  Picture picture = Backdrop(9, 7);
  for (int i = 0; i < 9 * 7; i += 3) picture.Set(i % 9, i / 9, kBlack);
  picture.Set(4, 4, 0xFF000000);  // black colour bits, a stray top byte
  picture.Set(5, 4, 0x7F123456);
  Picture small, large(12, 10, Rgb(9, 9, 9));
  GenerateMask(picture, small);
  GenerateMask(picture, large);
  ASSERT_TRUE(small.IsMaskOf(picture));
  ASSERT_TRUE(large.IsMaskOf(picture));
  struct Place {
    int x, y, w, h, sx, sy;
  } places[] = {{0, 0, 9, 7, 0, 0},   {3, 2, 9, 7, 0, 0},       {-4, -3, 9, 7, 0, 0}, {8, 6, 9, 7, 0, 0},
                {1, 1, 5, 4, 2, 1},   {1, 1, 12, 10, -2, -1},   {0, 0, 9, 7, 5, 5},   {-1, 2, 30, 30, 0, 0},
                {INT_MIN, INT_MAX, 9, 7, 0, 0}};
  for (const Place& p : places)
    for (const Picture* mask : {&small, &large}) {
      SCOPED_TRACE(std::to_string(p.x) + "," + std::to_string(p.y) + " mask " + std::to_string(mask->Width()));
      Picture dst(11, 8), drawn;
      for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 11; ++x) dst.Set(x, y, (x * 0x1F3D5B79u + y * 0x2468ACE1u) | (x == 3 ? 0xAB000000 : 0));
      drawn = dst;
      BlitMasked(drawn, p.x, p.y, p.w, p.h, picture, *mask, p.sx, p.sy);
      EXPECT_EQ(drawn, TwoPasses(dst, p.x, p.y, p.w, p.h, picture, *mask, p.sx, p.sy));
    }
}

// Once the picture or its mask changes, the mask is no longer the picture's own: drawing must
// read it again, stale as it may be.
TEST(DrawMasked, AMaskThatNoLongerMatchesItsPictureIsReadAgain) {
  struct Case {
    const char* change;
    bool stillOwn;
  } cases[] = {{"nothing", true},        {"pixel of the picture", false}, {"pixel of the mask", false},
               {"picture cleared", false}, {"picture copied", true},       {"picture moved", true},
               {"mask copied", true},     {"mask made from another picture", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.change);
    Picture picture = Backdrop(6, 5);
    picture.Set(1, 1, kBlack);
    picture.Set(2, 3, kBlack);
    Picture mask;
    GenerateMask(picture, mask);
    const std::string change = c.change;
    if (change == "pixel of the picture") picture.Set(2, 3, Rgb(1, 2, 3));
    if (change == "pixel of the mask") mask.Set(0, 0, kWhite);
    if (change == "picture cleared") picture.Clear(kBlack);
    if (change == "picture copied") picture = Picture(picture);
    if (change == "picture moved") {
      Picture moved = std::move(picture);
      EXPECT_TRUE(picture.Empty());
      picture = std::move(moved);
    }
    if (change == "mask copied") mask = Picture(mask);
    if (change == "mask made from another picture") GenerateMask(Backdrop(6, 5), mask);
    EXPECT_EQ(mask.IsMaskOf(picture), c.stillOwn);
    Picture drawn(8, 7, Rgb(70, 80, 90));
    const Picture before = drawn;
    DrawMasked(drawn, 1, 1, picture, mask);
    EXPECT_EQ(drawn, TwoPasses(before, 1, 1, 6, 5, picture, mask, 0, 0));
  }
}

}  // namespace
}  // namespace orv
