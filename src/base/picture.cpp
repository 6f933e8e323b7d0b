// Pictures and their raster operations: every operation clips once, then runs a tight row loop.
#include "base/picture.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <type_traits>
#include <utility>

namespace orv {

Picture::Picture(int width, int height, Pixel fill) { Reset(width, height, fill); }

Picture::Picture(Picture&& o) noexcept
    : width_(std::exchange(o.width_, 0)), height_(std::exchange(o.height_, 0)), pixels_(std::move(o.pixels_)),
      contentId_(std::exchange(o.contentId_, 0)), maskId_(std::exchange(o.maskId_, 0)),
      maskFor_(std::exchange(o.maskFor_, 0)) {
  o.pixels_.clear();
}

Picture& Picture::operator=(Picture&& o) noexcept {
  if (this != &o) {
    width_ = std::exchange(o.width_, 0);
    height_ = std::exchange(o.height_, 0);
    pixels_ = std::move(o.pixels_);
    o.pixels_.clear();
    contentId_ = std::exchange(o.contentId_, 0);
    maskId_ = std::exchange(o.maskId_, 0);
    maskFor_ = std::exchange(o.maskFor_, 0);
  }
  return *this;
}

uint64_t Picture::ContentId() const {
  static std::atomic<uint64_t> last{0};
  if (contentId_ == 0) contentId_ = last.fetch_add(1, std::memory_order_relaxed) + 1;
  return contentId_;
}

void Picture::MarkAsMaskOf(const Picture& picture) {
  if (&picture == this) return;  // a picture overwritten by its own mask no longer holds the picture
  maskFor_ = picture.ContentId();
  maskId_ = ContentId();
}

void Picture::Reset(int width, int height, Pixel fill) {
  contentId_ = 0;
  if (width <= 0 || height <= 0) width = height = 0;
  width_ = width;
  height_ = height;
  pixels_.assign(static_cast<size_t>(width) * static_cast<size_t>(height), fill);
}

void Picture::Clear(Pixel colour) {
  contentId_ = 0;
  std::fill(pixels_.begin(), pixels_.end(), colour);
}

Pixel Picture::Get(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return kBlack;
  return pixels_[static_cast<size_t>(y) * width_ + x];
}

void Picture::Set(int x, int y, Pixel colour) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  contentId_ = 0;
  pixels_[static_cast<size_t>(y) * width_ + x] = colour;
}

namespace {

// A transfer of a w x h block from (sx, sy) to (dx, dy), after clipping to both pictures.
struct Span {
  int dx, dy, sx, sy, w, h;
  bool Empty() const { return w <= 0 || h <= 0; }
};

// Trims the block so that both its source and destination lie inside their pictures; a cut on
// one side moves the other side by the same amount. 64-bit: positions near the int limits must
// not overflow.
Span Clip(int dx, int dy, int w, int h, int sx, int sy, int srcW, int srcH, int dstW, int dstH) {
  if (w <= 0 || h <= 0) return {0, 0, 0, 0, 0, 0};
  auto axis = [](long long& d, long long& s, long long& len, long long dLim, long long sLim) {
    long long cut = std::max({0LL, -d, -s});
    d += cut;
    s += cut;
    len -= cut;
    len = std::min({len, dLim - d, sLim - s});
    return len > 0;
  };
  long long x = dx, y = dy, u = sx, v = sy, cw = w, ch = h;
  if (!axis(x, u, cw, dstW, srcW) || !axis(y, v, ch, dstH, srcH)) return {0, 0, 0, 0, 0, 0};
  return {static_cast<int>(x), static_cast<int>(y), static_cast<int>(u), static_cast<int>(v), static_cast<int>(cw),
          static_cast<int>(ch)};
}

// A rectangle clipped to one picture.
struct Rect {
  int x, y, w, h;
  bool Empty() const { return w <= 0 || h <= 0; }
};

Rect ClipRect(int x, int y, int w, int h, int width, int height) {
  if (w <= 0 || h <= 0) return {0, 0, 0, 0};
  long long x1 = std::max<long long>(x, 0), y1 = std::max<long long>(y, 0);
  long long x2 = std::min<long long>(static_cast<long long>(x) + w, width);
  long long y2 = std::min<long long>(static_cast<long long>(y) + h, height);
  if (x2 <= x1 || y2 <= y1) return {0, 0, 0, 0};
  return {static_cast<int>(x1), static_cast<int>(y1), static_cast<int>(x2 - x1), static_cast<int>(y2 - y1)};
}

// The operation is a template argument so each inner loop compiles to one straight instruction.
template <RasterOp Op>
inline Pixel Apply(Pixel d, Pixel p) {
  if constexpr (Op == RasterOp::Copy) return p;
  else if constexpr (Op == RasterOp::And) return d & p;
  else return d | p;
}

template <RasterOp Op>
void BlitRows(Picture& dst, const Picture& src, const Span& s) {
  for (int row = 0; row < s.h; ++row) {
    Pixel* d = dst.Row(s.dy + row) + s.dx;
    const Pixel* p = src.Row(s.sy + row) + s.sx;
    if constexpr (Op == RasterOp::Copy) {
      // memmove: src and dst may be the same picture.
      std::memmove(d, p, static_cast<size_t>(s.w) * sizeof(Pixel));
    } else {
      for (int i = 0; i < s.w; ++i) d[i] = Apply<Op>(d[i], p[i]);
    }
  }
}

// Calls f with the operation as a compile-time constant.
template <class F>
void WithOp(RasterOp op, F&& f) {
  switch (op) {
    case RasterOp::Copy: f(std::integral_constant<RasterOp, RasterOp::Copy>{}); break;
    case RasterOp::And: f(std::integral_constant<RasterOp, RasterOp::And>{}); break;
    case RasterOp::Or: f(std::integral_constant<RasterOp, RasterOp::Or>{}); break;
  }
}

}  // namespace

void CopyPixels(Pixel* dst, const Pixel* src, size_t count) { std::memcpy(dst, src, count * sizeof(Pixel)); }

void Blit(Picture& dst, int dx, int dy, int w, int h, const Picture& src, int sx, int sy, RasterOp op) {
  Span s = Clip(dx, dy, w, h, sx, sy, src.Width(), src.Height(), dst.Width(), dst.Height());
  if (s.Empty()) return;
  WithOp(op, [&](auto o) { BlitRows<o.value>(dst, src, s); });
}

// Masked drawing runs for every sprite of every frame; where the CPU has wider vectors, a second
// copy of the loop uses them (chosen once, when the program loads).
#if defined(__x86_64__) && defined(__has_attribute)
#if __has_attribute(target_clones)
#define ORV_WIDE_VECTORS __attribute__((target_clones("avx2", "default")))
#endif
#endif
#ifndef ORV_WIDE_VECTORS
#define ORV_WIDE_VECTORS
#endif

namespace {
ORV_WIDE_VECTORS
void MaskedRows(Pixel* __restrict d, size_t dStride, const Pixel* __restrict p, size_t pStride,
                const Pixel* __restrict m, size_t mStride, int w, int h) {
  for (int row = 0; row < h; ++row, d += dStride, p += pStride, m += mStride)
    for (int i = 0; i < w; ++i) d[i] = (d[i] & m[i]) | p[i];
}

// The same through the picture's own generated mask, worked out from the picture as it goes
// instead of read: one stream fewer.
ORV_WIDE_VECTORS
void KeyedRows(Pixel* __restrict d, size_t dStride, const Pixel* __restrict p, size_t pStride, int w, int h) {
  for (int row = 0; row < h; ++row, d += dStride, p += pStride)
    for (int i = 0; i < w; ++i) d[i] = (d[i] & ((p[i] & 0xFFFFFF) == 0 ? kWhite : kBlack)) | p[i];
}
}  // namespace

void BlitMasked(Picture& dst, int dx, int dy, int w, int h, const Picture& picture, const Picture& mask, int sx,
                int sy) {
  // Clip against the smaller of picture and mask so that both reads stay inside.
  int srcW = std::min(picture.Width(), mask.Width());
  int srcH = std::min(picture.Height(), mask.Height());
  Span s = Clip(dx, dy, w, h, sx, sy, srcW, srcH, dst.Width(), dst.Height());
  if (s.Empty()) return;
  if (mask.IsMaskOf(picture)) {
    KeyedRows(dst.Row(s.dy) + s.dx, static_cast<size_t>(dst.Width()), picture.Row(s.sy) + s.sx,
              static_cast<size_t>(picture.Width()), s.w, s.h);
    return;
  }
  MaskedRows(dst.Row(s.dy) + s.dx, static_cast<size_t>(dst.Width()), picture.Row(s.sy) + s.sx,
             static_cast<size_t>(picture.Width()), mask.Row(s.sy) + s.sx, static_cast<size_t>(mask.Width()), s.w, s.h);
}

void StretchBlit(Picture& dst, int dx, int dy, int dw, int dh, const Picture& src, int sx, int sy, int sw, int sh,
                 RasterOp op) {
  if (dw <= 0 || dh <= 0 || sw <= 0 || sh <= 0) return;
  Rect r = ClipRect(dx, dy, dw, dh, dst.Width(), dst.Height());
  if (r.Empty() || src.Empty()) return;
  // Destination offset t takes the source pixel whose centre is nearest: floor((t + 0.5) * s / d).
  auto srcIndex = [](long long t, long long s, long long d) { return ((2 * t + 1) * s) / (2 * d); };
  // Source pixels outside src leave the destination untouched, as Blit's clipping does. The
  // mapping is monotonic, so the kept destination columns form one run [iFrom, iTo).
  thread_local std::vector<int> cols;  // grows to the widest call once, then never allocates
  cols.resize(static_cast<size_t>(r.w));
  int iFrom = r.w, iTo = 0;
  for (int i = 0; i < r.w; ++i) {
    long long c = sx + srcIndex(static_cast<long long>(r.x - dx) + i, sw, dw);
    if (c < 0 || c >= src.Width()) continue;
    cols[i] = static_cast<int>(c);
    iFrom = std::min(iFrom, i);
    iTo = i + 1;
  }
  if (iTo <= iFrom) return;
  WithOp(op, [&](auto o) {
    for (int row = 0; row < r.h; ++row) {
      long long sr = sy + srcIndex(static_cast<long long>(r.y - dy) + row, sh, dh);
      if (sr < 0 || sr >= src.Height()) continue;
      Pixel* d = dst.Row(r.y + row) + r.x;
      const Pixel* p = src.Row(static_cast<int>(sr));
      for (int i = iFrom; i < iTo; ++i) d[i] = Apply<o.value>(d[i], p[cols[i]]);
    }
  });
}

void FlipBlit(Picture& dst, int dx, int dy, int w, int h, const Picture& src, int sx, int sy, RasterOp op) {
  if (w <= 0 || h <= 0) return;
  // Destination offset i shows source column last - i. Clip the destination first, then drop
  // the offsets whose source lies outside src.
  Rect r = ClipRect(dx, dy, w, h, dst.Width(), dst.Height());
  if (r.Empty()) return;
  long long last = static_cast<long long>(sx) + w - 1;
  long long iFrom = std::max<long long>(r.x - static_cast<long long>(dx), last - (src.Width() - 1));
  long long iTo = std::min<long long>(r.x - static_cast<long long>(dx) + r.w, last + 1);
  long long jFrom = std::max<long long>(r.y - static_cast<long long>(dy), -static_cast<long long>(sy));
  long long jTo = std::min<long long>(r.y - static_cast<long long>(dy) + r.h, static_cast<long long>(src.Height()) - sy);
  if (iTo <= iFrom || jTo <= jFrom) return;
  int n = static_cast<int>(iTo - iFrom);
  int dCol = static_cast<int>(dx + iFrom), sCol = static_cast<int>(last - iFrom);
  WithOp(op, [&](auto o) {
    for (long long j = jFrom; j < jTo; ++j) {
      Pixel* d = dst.Row(static_cast<int>(dy + j)) + dCol;
      const Pixel* p = src.Row(static_cast<int>(sy + j)) + sCol;
      for (int k = 0; k < n; ++k) d[k] = Apply<o.value>(d[k], *(p - k));
    }
  });
}

void FillRect(Picture& dst, int x, int y, int w, int h, Pixel colour) {
  Rect r = ClipRect(x, y, w, h, dst.Width(), dst.Height());
  if (r.Empty()) return;
  for (int row = 0; row < r.h; ++row) std::fill_n(dst.Row(r.y + row) + r.x, r.w, colour);
}

void DrawRectOutline(Picture& dst, int x1, int y1, int x2, int y2, Pixel colour) {
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  // Pulling far-away corners in to just outside the picture keeps every visible edge where it
  // was and keeps the sizes below from overflowing.
  x1 = std::clamp(x1, -1, dst.Width());
  x2 = std::clamp(x2, -1, dst.Width());
  y1 = std::clamp(y1, -1, dst.Height());
  y2 = std::clamp(y2, -1, dst.Height());
  int w = x2 - x1 + 1, h = y2 - y1 + 1;
  FillRect(dst, x1, y1, w, 1, colour);
  FillRect(dst, x1, y2, w, 1, colour);
  FillRect(dst, x1, y1, 1, h, colour);
  FillRect(dst, x2, y1, 1, h, colour);
}

}  // namespace orv
