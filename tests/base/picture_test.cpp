// Raster operations against a per-pixel model, at every edge, and on hand-checked pixels.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "base/picture.h"

namespace orv {
namespace {

// Rows of characters: '.' black, 'A'..'Z' distinct colours; makes failures readable.
Picture Art(const std::vector<std::string>& rows) {
  // The width comes from the first row, so there must be at least one row and the others must not
  // be shorter.
  Picture p(static_cast<int>(rows[0].size()), static_cast<int>(rows.size()));
  // The letter's code is stored as red, with green 7 and blue 9 as a mark. ArtOf looks for that
  // mark to turn the pixel back into its letter.
  for (int y = 0; y < p.Height(); ++y)
    for (int x = 0; x < p.Width(); ++x) p.Set(x, y, rows[y][x] == '.' ? kBlack : Rgb(rows[y][x], 7, 9));
  return p;
}

std::string ArtOf(const Picture& p) {
  std::string s;
  for (int y = 0; y < p.Height(); ++y) {
    for (int x = 0; x < p.Width(); ++x) {
      Pixel c = p.Get(x, y);
      // A colour that is neither black nor marked with 7 and 9 prints as '?', so a wrongly mixed
      // pixel shows in the text instead of passing for a letter.
      s += c == kBlack ? '.' : (Green(c) == 7 && Blue(c) == 9 ? static_cast<char>(Red(c)) : '?');
    }
    s += '\n';
  }
  return s;
}

// Pictures whose bits overlap partly, so that copy, AND and OR all give different results.
Picture Pattern(int w, int h, int seed) {
  Picture p(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) p.Set(x, y, Rgb(x * 37 + seed, y * 53 + seed * 3, (x ^ y) * 29 + seed * 7));
  return p;
}

// The destination pixel is the left operand and is ignored by Copy. ModelBlit relies on this as
// the definition of each operation.
Pixel Apply(RasterOp op, Pixel d, Pixel s) {
  return op == RasterOp::Copy ? s : op == RasterOp::And ? (d & s) : (d | s);
}

// The coordinates are long long because ModelBlit passes sums that may not fit an int.
bool Inside(const Picture& p, long long x, long long y) { return x >= 0 && y >= 0 && x < p.Width() && y < p.Height(); }

// The definition, pixel by pixel over the destination: offset (i, j) of the block is written
// when it lies inside the block and both of its ends lie inside their pictures.
Picture ModelBlit(Picture dst, int dx, int dy, int w, int h, const Picture& src, int sx, int sy, RasterOp op,
                  bool flip = false) {
  Picture out = dst;
  for (int y = 0; y < dst.Height(); ++y)
    for (int x = 0; x < dst.Width(); ++x) {
      // Widening before the subtraction matters for the extreme cases: x = 0 with dx = INT_MIN
      // gives i = 2147483648, one more than an int can hold.
      long long i = static_cast<long long>(x) - dx, j = static_cast<long long>(y) - dy;
      if (i < 0 || j < 0 || i >= w || j >= h) continue;
      // Flipping mirrors within the block, not within the source picture. With sx = 1 and w = 3, i
      // = 0 reads column 3 and i = 2 reads column 1. Only u changes; rows keep their order.
      long long u = flip ? static_cast<long long>(sx) + w - 1 - i : sx + i, v = sy + j;
      if (!Inside(src, u, v)) continue;
      out.Set(x, y, Apply(op, dst.Get(x, y), src.Get(static_cast<int>(u), static_cast<int>(v))));
    }
  return out;
}

// dx, dy place the block in the destination, w, h give its size, and sx, sy its corner in the
// source. All may be negative or reach outside; the table is shared by the plain, flipped and
// masked tests.
struct BlitCase {
  const char* name;
  int dx, dy, w, h, sx, sy;
};
// Destination 7 x 5, source 5 x 4.
const BlitCase kBlitCases[] = {
    {"inside", 1, 1, 3, 2, 1, 1},
    {"whole source", 0, 0, 5, 4, 0, 0},
    {"past left edge", -2, 1, 4, 2, 0, 0},
    {"past right edge", 5, 1, 4, 2, 0, 0},
    {"past top edge", 1, -3, 3, 4, 0, 0},
    {"past bottom edge", 1, 3, 3, 4, 0, 0},
    {"source before left", 1, 1, 4, 2, -2, 0},
    {"source past right", 1, 1, 4, 2, 3, 0},
    {"source before top", 1, 1, 3, 3, 0, -2},
    {"source past bottom", 1, 1, 3, 3, 0, 2},
    {"both negative", -1, -1, 4, 4, -1, -1},
    {"larger than both", -3, -2, 100, 100, -1, 0},
    {"zero width", 1, 1, 0, 2, 0, 0},
    {"zero height", 1, 1, 2, 0, 0, 0},
    {"negative width", 3, 1, -2, 2, 0, 0},
    {"negative height", 1, 3, 2, -2, 0, 0},
    {"wholly right", 7, 0, 3, 3, 0, 0},
    {"wholly below", 0, 5, 3, 3, 0, 0},
    {"wholly left", -3, 0, 3, 3, 0, 0},
    {"source wholly outside", 0, 0, 3, 3, 5, 0},
    {"extreme negative place", INT_MIN, INT_MIN, INT_MAX, INT_MAX, 0, 0},
    {"extreme positive place", INT_MAX - 1, 0, INT_MAX, 2, 0, 0},
    {"extreme source", 0, 0, 3, 3, INT_MIN, INT_MAX},
};
const RasterOp kOps[] = {RasterOp::Copy, RasterOp::And, RasterOp::Or};

TEST(Raster, BlitMatchesModelAtEveryEdge) {
  const Picture src = Pattern(5, 4, 11);
  for (const BlitCase& c : kBlitCases)
    for (RasterOp op : kOps) {
      SCOPED_TRACE(std::string(c.name) + " op " + std::to_string(static_cast<int>(op)));
      Picture dst = Pattern(7, 5, 200);
      // The model has to run before Blit, which changes dst in place. ModelBlit takes its own
      // copy, so both start from the same pixels.
      Picture expected = ModelBlit(dst, c.dx, c.dy, c.w, c.h, src, c.sx, c.sy, op);
      Blit(dst, c.dx, c.dy, c.w, c.h, src, c.sx, c.sy, op);
      EXPECT_EQ(dst, expected);
    }
}

// Clipping a flipped block on one side must drop source columns from the other. In "past left
// edge" (dx = -2, w = 4, sx = 0) the columns i = 0 and 1 are cut, so source columns 3 and 2
// vanish, and columns 1 and 0 land at x = 0 and 1.
TEST(Raster, FlipBlitMatchesModelAtEveryEdge) {
  const Picture src = Pattern(5, 4, 11);
  for (const BlitCase& c : kBlitCases)
    for (RasterOp op : kOps) {
      SCOPED_TRACE(std::string(c.name) + " op " + std::to_string(static_cast<int>(op)));
      Picture dst = Pattern(7, 5, 200);
      Picture expected = ModelBlit(dst, c.dx, c.dy, c.w, c.h, src, c.sx, c.sy, op, true);
      FlipBlit(dst, c.dx, c.dy, c.w, c.h, src, c.sx, c.sy, op);
      EXPECT_EQ(dst, expected);
    }
}

TEST(Raster, BlitMaskedEqualsAndThenOr) {
  const Picture picture = Pattern(5, 4, 11);
  // The mask is a pattern of mixed bits and not just black and white, so the test holds BlitMasked
  // to (destination AND mask) OR picture bit by bit, not to a choice between two pixels.
  Picture mask = Pattern(5, 4, 90);
  for (const BlitCase& c : kBlitCases) {
    SCOPED_TRACE(c.name);
    Picture fused = Pattern(7, 5, 200), twoPass = fused;
    BlitMasked(fused, c.dx, c.dy, c.w, c.h, picture, mask, c.sx, c.sy);
    // AND has to come first. With OR first, the mask would also clear bits of the picture just
    // drawn.
    Blit(twoPass, c.dx, c.dy, c.w, c.h, mask, c.sx, c.sy, RasterOp::And);
    Blit(twoPass, c.dx, c.dy, c.w, c.h, picture, c.sx, c.sy, RasterOp::Or);
    EXPECT_EQ(fused, twoPass);
  }
}

TEST(Raster, BlitMaskedNeverReadsPastASmallerMask) {
  const Picture picture = Pattern(5, 4, 11);
  // A white mask keeps all destination bits, and these are black, so inside the 2 x 2 mask the
  // result is the picture's own pixel. The block is 5 x 4, so most of it has no mask pixel to
  // read.
  const Picture mask(2, 2, kWhite);
  Picture dst(7, 5, kBlack);
  BlitMasked(dst, 0, 0, 5, 4, picture, mask, 0, 0);
  EXPECT_EQ(dst.Get(1, 1), picture.Get(1, 1));
  EXPECT_EQ(dst.Get(2, 0), kBlack);  // beyond the mask: left alone
  EXPECT_EQ(dst.Get(0, 2), kBlack);
}

TEST(Raster, OperationsCombineBits) {
  // Worked by byte, FF 00 FF with 0F 0F 0F: AND gives 0F 00 0F and OR gives FF 0F FF. These fixed
  // numbers check the operations without the model.
  struct Case {
    RasterOp op;
    Pixel expected;
  } cases[] = {{RasterOp::Copy, 0x0F0F0F}, {RasterOp::And, 0x0F000F}, {RasterOp::Or, 0xFF0FFF}};
  for (const Case& c : cases) {
    Picture dst(1, 1, 0xFF00FF), src(1, 1, 0x0F0F0F);
    Blit(dst, 0, 0, 1, 1, src, 0, 0, c.op);
    EXPECT_EQ(dst.Get(0, 0), c.expected) << static_cast<int>(c.op);
  }
}

TEST(Raster, FlipBlitMirrorsEachRow) {
  Picture dst(4, 2);
  FlipBlit(dst, 0, 0, 4, 2, Art({"ABCD", "EFGH"}), 0, 0);
  EXPECT_EQ(ArtOf(dst), "DCBA\nHGFE\n");
}

// The expected rows fit sampling at pixel centres, source = (2i + 1) * sw / (2 * dw) rounded down.
// Halving ABCD gives 1 * 4 / 4 = 1 and 3 * 4 / 4 = 3, so B and D and not A and C. Growing ABC to 5
// gives 0, 0, 1, 2, 2, so AABCC.
TEST(Raster, StretchBlitNearestPixel) {
  struct Case {
    const char* name;
    std::vector<std::string> src;
    int dw, dh;
    std::string expected;
  } cases[] = {
      {"doubles", {"AB", "CD"}, 4, 4, "AABB\nAABB\nCCDD\nCCDD\n"},
      {"same size copies", {"ABC"}, 3, 1, "ABC\n"},
      {"halves", {"ABCD"}, 2, 1, "BD\n"},
      {"odd growth", {"ABC"}, 5, 1, "AABCC\n"},
      {"one pixel fills", {"A"}, 3, 2, "AAA\nAAA\n"},
  };
  for (const Case& c : cases) {
    Picture src = Art(c.src);
    Picture dst(c.dw, c.dh);
    StretchBlit(dst, 0, 0, c.dw, c.dh, src, 0, 0, src.Width(), src.Height());
    EXPECT_EQ(ArtOf(dst), c.expected) << c.name;
  }
}

// A clipped stretch shows exactly the matching part of the same stretch drawn unclipped into a
// larger canvas from a padded source; pixels that would come from the padding stay as they were.
TEST(Raster, StretchBlitClipsLikeTheUnclippedResult) {
  const Picture src = Pattern(5, 4, 11);
  // The margin must be wide enough that the shifted rectangles need no clipping: dx = -20 with dw
  // = 40 covers 20 to 59 of a canvas 87 wide. The INT_MIN / 2 case still starts outside, but it
  // ends at x = 38, left of the window that is compared.
  const int pad = 40;
  Picture paddedSrc(5 + 2 * pad, 4 + 2 * pad, 0x123456);
  Blit(paddedSrc, pad, pad, 5, 4, src, 0, 0);
  // White where the padded source is the real source: stretched the same way, it tells which
  // destination pixels the real source feeds.
  Picture realPart(5 + 2 * pad, 4 + 2 * pad, kBlack);
  FillRect(realPart, pad, pad, 5, 4, kWhite);
  struct Case {
    int dx, dy, dw, dh, sx, sy, sw, sh;
  } cases[] = {
      {-3, -2, 11, 9, 0, 0, 5, 4}, {4, 3, 8, 8, 0, 0, 5, 4},  {-20, 1, 40, 3, 1, 1, 3, 2},
      {2, 2, 3, 3, -2, -1, 5, 4},  {0, 0, 7, 5, 3, 2, 4, 4},  {1, 0, 3, 5, -3, 0, 10, 4},
      {0, 0, 0, 5, 0, 0, 5, 4},    {0, 0, 7, 5, 0, 0, -5, 4}, {0, 0, 7, -5, 0, 0, 5, 4},
      {0, 0, 7, 5, 0, 0, 5, 0},    {INT_MIN / 2, 0, INT_MAX / 2, 2, 0, 0, 5, 4},
  };
  for (const Case& c : cases)
    for (RasterOp op : kOps) {
      SCOPED_TRACE(std::to_string(c.dx) + "," + std::to_string(c.dy) + " " + std::to_string(c.dw) + "x" +
                   std::to_string(c.dh) + " op " + std::to_string(static_cast<int>(op)));
      // The starting pixels are kept apart from dst, since they also go into the canvas and into
      // the expected picture.
      const Picture before = Pattern(7, 5, 200);
      Picture dst = before;
      StretchBlit(dst, c.dx, c.dy, c.dw, c.dh, src, c.sx, c.sy, c.sw, c.sh, op);

      Picture canvas(7 + 2 * pad, 5 + 2 * pad, 0x654321);
      Blit(canvas, pad, pad, 7, 5, before, 0, 0);
      Picture fed(7 + 2 * pad, 5 + 2 * pad, kBlack);
      // Both places move by the same margin while the sizes stay as they are, so each destination
      // pixel picks the same source pixel as in the clipped call.
      StretchBlit(canvas, c.dx + pad, c.dy + pad, c.dw, c.dh, paddedSrc, c.sx + pad, c.sy + pad, c.sw, c.sh, op);
      // The case's operation is left out on purpose of the map: ANDing onto the black fed would
      // leave it black and mark no pixel as fed.
      StretchBlit(fed, c.dx + pad, c.dy + pad, c.dw, c.dh, realPart, c.sx + pad, c.sy + pad, c.sw, c.sh);
      // Starting from the old pixels and copying only the fed ones leaves those that would show
      // padding unchanged.
      Picture expected = before;
      for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 7; ++x)
          if (fed.Get(x + pad, y + pad) == kWhite) expected.Set(x, y, canvas.Get(x + pad, y + pad));
      EXPECT_EQ(dst, expected);
    }
}

// Both corners belong to the outline, so 1,1 to 3,3 is three pixels wide. Clipping must not pull a
// side back to the picture's edge: from -1,-1 to 2,2 only the sides at x = 2 and y = 2 show, and
// an outline from -1 to 5 around a 5 x 5 picture draws nothing.
TEST(Raster, RectOutlineIncludesBothCorners) {
  struct Case {
    const char* name;
    int x1, y1, x2, y2;
    std::string expected;
  } cases[] = {
      {"inside", 1, 1, 3, 3, ".....\n.AAA.\n.A.A.\n.AAA.\n.....\n"},
      {"corners swapped", 3, 3, 1, 1, ".....\n.AAA.\n.A.A.\n.AAA.\n.....\n"},
      {"one pixel", 2, 2, 2, 2, ".....\n.....\n..A..\n.....\n.....\n"},
      {"flat line", 0, 4, 4, 4, ".....\n.....\n.....\n.....\nAAAAA\n"},
      {"past top left", -1, -1, 2, 2, "..A..\n..A..\nAAA..\n.....\n.....\n"},
      {"past bottom right", 2, 2, 9, 9, ".....\n.....\n..AAA\n..A..\n..A..\n"},
      {"wider than picture", -100, 1, 100, 3, ".....\nAAAAA\n.....\nAAAAA\n.....\n"},
      {"around the picture", -1, -1, 5, 5, ".....\n.....\n.....\n.....\n.....\n"},
      {"extreme corners", INT_MIN, INT_MIN, INT_MAX, INT_MAX, ".....\n.....\n.....\n.....\n.....\n"},
  };
  for (const Case& c : cases) {
    Picture p(5, 5);
    DrawRectOutline(p, c.x1, c.y1, c.x2, c.y2, Rgb('A', 7, 9));
    EXPECT_EQ(ArtOf(p), c.expected) << c.name;
  }
}

// Here the last two numbers are a size, not a corner, and a negative size draws nothing rather
// than being swapped. In the extreme case INT_MIN + INT_MAX is -1, so the rectangle ends before
// pixel 0.
TEST(Raster, FillRectClips) {
  struct Case {
    const char* name;
    int x, y, w, h;
    std::string expected;
  } cases[] = {
      {"inside", 1, 1, 2, 1, "....\n.AA.\n....\n"},
      {"past every edge", -5, -5, 50, 50, "AAAA\nAAAA\nAAAA\n"},
      {"past bottom right", 3, 2, 9, 9, "....\n....\n...A\n"},
      {"zero size", 1, 1, 0, 1, "....\n....\n....\n"},
      {"negative size", 3, 2, -2, -1, "....\n....\n....\n"},
      {"extreme", INT_MIN, INT_MIN, INT_MAX, INT_MAX, "....\n....\n....\n"},
  };
  for (const Case& c : cases) {
    Picture p(4, 3);
    FillRect(p, c.x, c.y, c.w, c.h, Rgb('A', 7, 9));
    EXPECT_EQ(ArtOf(p), c.expected) << c.name;
  }
}

TEST(Picture, PixelAccessOutsideIsHarmless) {
  Picture p(3, 2, kWhite);
  // Valid x is 0 to 2 and valid y is 0 to 1, so {3, 0} and {0, 2} are the first places outside.
  // The picture is white, so a black answer cannot have come from one of its pixels.
  const int outside[][2] = {{-1, 0}, {0, -1}, {3, 0}, {0, 2}, {INT_MIN, INT_MAX}};
  for (const auto& xy : outside) {
    EXPECT_EQ(p.Get(xy[0], xy[1]), kBlack);
    p.Set(xy[0], xy[1], 0x123456);
  }
  // Comparing the whole picture also catches an outside Set that landed in a neighbouring row.
  EXPECT_EQ(p, Picture(3, 2, kWhite));
  p.Set(2, 1, 0x123456);
  EXPECT_EQ(p.Get(2, 1), 0x123456u);
}

TEST(Picture, ResetClearAndEmptySizes) {
  Picture p(4, 3, kWhite);
  p.Clear(0x010203);
  EXPECT_EQ(p, Picture(4, 3, 0x010203));
  // One negative side makes the whole picture 0 x 0; the height of 5 is not kept.
  p.Reset(-1, 5);
  EXPECT_TRUE(p.Empty());
  EXPECT_EQ(p.Width(), 0);
  EXPECT_EQ(p.Height(), 0);
  Picture target(3, 3, kWhite);
  Blit(target, 0, 0, 3, 3, p, 0, 0);  // an empty source changes nothing
  FillRect(p, 0, 0, 3, 3, kWhite);    // nor can an empty destination be drawn on
  EXPECT_EQ(target, Picture(3, 3, kWhite));
}

}  // namespace
}  // namespace orv
