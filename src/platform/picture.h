// A W x H picture of 24-bit colours in 32-bit words, and the raster operations on it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace orv {

using Pixel = uint32_t;  // 0x00RRGGBB; the top byte is always 0

constexpr Pixel Rgb(int r, int g, int b) {
  return (static_cast<Pixel>(r & 255) << 16) | (static_cast<Pixel>(g & 255) << 8) | static_cast<Pixel>(b & 255);
}
constexpr int Red(Pixel p) { return (p >> 16) & 255; }
constexpr int Green(Pixel p) { return (p >> 8) & 255; }
constexpr int Blue(Pixel p) { return p & 255; }

inline constexpr Pixel kBlack = 0x000000;
inline constexpr Pixel kWhite = 0xFFFFFF;

class Picture {
 public:
  Picture() = default;
  Picture(int width, int height, Pixel fill = kBlack);

  int Width() const { return width_; }
  int Height() const { return height_; }
  bool Empty() const { return width_ == 0 || height_ == 0; }

  // Resizes to width x height filled with `fill` (negative sizes give an empty picture).
  void Reset(int width, int height, Pixel fill = kBlack);
  void Clear(Pixel colour);

  // Outside the picture, reads give 0 (black) and writes do nothing.
  Pixel Get(int x, int y) const;
  void Set(int x, int y, Pixel colour);

  Pixel* Row(int y) { return pixels_.data() + static_cast<size_t>(y) * width_; }
  const Pixel* Row(int y) const { return pixels_.data() + static_cast<size_t>(y) * width_; }
  Pixel* Data() { return pixels_.data(); }
  const Pixel* Data() const { return pixels_.data(); }

  bool operator==(const Picture& o) const = default;

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<Pixel> pixels_;
};

enum class RasterOp { Copy, And, Or };

// Every operation below clips to both pictures (negative places, partial overlaps, zero or
// negative sizes) and never touches memory outside them. `src` and `dst` may be the same
// picture only for non-overlapping rectangles.

// Transfers src's rectangle (sx, sy, w, h) to dst at (dx, dy) combined by `op`.
void Blit(Picture& dst, int dx, int dy, int w, int h, const Picture& src, int sx, int sy,
          RasterOp op = RasterOp::Copy);

// AND with the mask, then OR with the picture, in one pass; the same result as the two Blits.
void BlitMasked(Picture& dst, int dx, int dy, int w, int h, const Picture& picture, const Picture& mask,
                int sx, int sy);

// Stretches src's rectangle (sx, sy, sw, sh) onto dst's (dx, dy, dw, dh), nearest pixel.
void StretchBlit(Picture& dst, int dx, int dy, int dw, int dh, const Picture& src, int sx, int sy, int sw,
                 int sh, RasterOp op = RasterOp::Copy);

// Transfers src's rectangle (sx, sy, w, h) mirrored left to right.
void FlipBlit(Picture& dst, int dx, int dy, int w, int h, const Picture& src, int sx, int sy,
              RasterOp op = RasterOp::Copy);

// One-pixel outline of the rectangle with corners (x1, y1) and (x2, y2), both included.
void DrawRectOutline(Picture& dst, int x1, int y1, int x2, int y2, Pixel colour);

// Filled rectangle (x, y, w, h).
void FillRect(Picture& dst, int x, int y, int w, int h, Pixel colour);

}  // namespace orv
