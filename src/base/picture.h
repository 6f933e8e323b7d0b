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
  Picture(const Picture&) = default;
  Picture& operator=(const Picture&) = default;
  // A picture moved from is left empty.
  Picture(Picture&& o) noexcept;
  Picture& operator=(Picture&& o) noexcept;

  int Width() const { return width_; }
  int Height() const { return height_; }
  bool Empty() const { return width_ == 0 || height_ == 0; }

  // Resizes to width x height filled with `fill` (negative sizes give an empty picture).
  void Reset(int width, int height, Pixel fill = kBlack);
  void Clear(Pixel colour);

  // Outside the picture, reads give 0 (black) and writes do nothing.
  Pixel Get(int x, int y) const;
  void Set(int x, int y, Pixel colour);

  // Writable access counts as a change of the pixels (see ContentId): write through the pointer
  // right away, not after the picture has been identified again.
  Pixel* Row(int y) {
    contentId_ = 0;
    return pixels_.data() + static_cast<size_t>(y) * width_;
  }
  const Pixel* Row(int y) const { return pixels_.data() + static_cast<size_t>(y) * width_; }
  Pixel* Data() {
    contentId_ = 0;
    return pixels_.data();
  }
  const Pixel* Data() const { return pixels_.data(); }

  // Same size and pixels.
  bool operator==(const Picture& o) const {
    return width_ == o.width_ && height_ == o.height_ && pixels_ == o.pixels_;
  }

  // A number that stays the same while the pixels do: any change (Set, Clear, Reset, writable
  // Row or Data) forgets it, and the next call hands out a new one. Copies share it.
  uint64_t ContentId() const;
  // Records that this picture was just generated as the mask of `picture` (white where it is
  // black, black elsewhere), so drawing can skip reading it while neither has changed since.
  void MarkAsMaskOf(const Picture& picture);
  bool IsMaskOf(const Picture& picture) const {
    return maskId_ != 0 && contentId_ == maskId_ && picture.contentId_ != 0 && picture.contentId_ == maskFor_;
  }

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<Pixel> pixels_;
  mutable uint64_t contentId_ = 0;  // 0: changed since last identified
  uint64_t maskId_ = 0;             // this picture's ContentId when it was made a mask
  uint64_t maskFor_ = 0;            // the ContentId of the picture it is the mask of
};

enum class RasterOp { Copy, And, Or };

// Every operation below clips to both pictures (negative places, partial overlaps, zero or
// negative sizes) and never touches memory outside them. `src` and `dst` may be the same
// picture only for non-overlapping rectangles.

// Transfers src's rectangle (sx, sy, w, h) to dst at (dx, dy) combined by `op`.
void Blit(Picture& dst, int dx, int dy, int w, int h, const Picture& src, int sx, int sy,
          RasterOp op = RasterOp::Copy);

// Copies `count` pixels between rows that do not overlap. Out of line on purpose: where a caller
// knows its rows to be short, the compiler would otherwise inline a string-move instruction that
// some processors run at a fraction of the library copy's speed.
void CopyPixels(Pixel* dst, const Pixel* src, size_t count);

// AND with the mask, then OR with the picture, in one pass; the same result as the two Blits.
// A mask generated from the picture and unchanged since is not read: the picture alone says
// which pixels it keeps.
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
