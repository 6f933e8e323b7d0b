// The drawing kit of the code-drawn world pictures.
#include "map_art_kit.h"

#include <algorithm>
#include <cmath>

namespace orv::content::kit {

// The zeros are picked from pic before one is added, so the padding changes one picture late: 8
// gives 009.gif, 9 gives 0010.gif and 99 gives 0100.gif.
std::string MapPath(int pic) {
  const char* zeros = pic <= 9 ? "00" : pic <= 99 ? "0" : "";
  return "Images/Map/" + std::string(zeros) + std::to_string(pic + 1) + ".gif";
}

Ramp::Ramp(std::initializer_list<uint32_t> rgb) {
  for (uint32_t c : rgb) colours.push_back(C(c));
}

Pixel Ramp::At(double t) const {
  // Callers add noise that can push t below 0 or above 1. The cap of 0.999 keeps the index in
  // range: with six colours it gives 5.994, so index 5. The ramp needs at least one colour.
  t = std::clamp(t, 0.0, 0.999);
  return colours[static_cast<size_t>(t * static_cast<double>(colours.size()))];
}

double Noise(int x, int y, int seed) {
  // Unsigned arithmetic wraps, so negative coordinates hash as well as positive ones. Keeping 24
  // bits and dividing by 2^24 keeps the result below 1.
  uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u +
               static_cast<uint32_t>(seed) * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  h ^= h >> 16;
  return static_cast<double>(h & 0xFFFFFF) / 16777216.0;
}

double Smooth(int x, int y, int cell, int seed, int wrap) {
  auto corner = [&](int cx, int cy) {
    if (wrap > 0) {
      // Corners are numbered modulo wrap / cell: with 50 and 10, corner 5 is corner 0 again, so
      // the right edge blends into the left. A wrap above 0 must be at least cell, or the modulo
      // divides by zero.
      int cells = wrap / cell;
      cx = ((cx % cells) + cells) % cells;
      cy = ((cy % cells) + cells) % cells;
    }
    return Noise(cx, cy, seed);
  };
  // Rounds down for negatives too: x = -1 with cell 10 gives cell -1 and fx 0.9, where plain
  // division would give cell 0.
  const int gx = x >= 0 ? x / cell : (x - cell + 1) / cell;
  const int gy = y >= 0 ? y / cell : (y - cell + 1) / cell;
  double fx = static_cast<double>(x - gx * cell) / cell, fy = static_cast<double>(y - gy * cell) / cell;
  fx = fx * fx * (3 - 2 * fx);
  fy = fy * fy * (3 - 2 * fy);
  const double a = corner(gx, gy), b = corner(gx + 1, gy), c = corner(gx, gy + 1), d = corner(gx + 1, gy + 1);
  return (a * (1 - fx) + b * fx) * (1 - fy) + (c * (1 - fx) + d * fx) * fy;
}

void Fill(Picture& p, int x, int y, int w, int h, Pixel c) {
  for (int j = std::max(0, y); j < std::min(p.Height(), y + h); ++j)
    for (int i = std::max(0, x); i < std::min(p.Width(), x + w); ++i) p.Set(i, j, c);
}

void Ellipse(Picture& p, double cx, double cy, double rx, double ry, Pixel c) {
  for (int y = static_cast<int>(cy - ry) - 1; y <= static_cast<int>(cy + ry) + 1; ++y)
    for (int x = static_cast<int>(cx - rx) - 1; x <= static_cast<int>(cx + rx) + 1; ++x) {
      const double dx = (x + 0.5 - cx) / rx, dy = (y + 0.5 - cy) / ry;
      if (dx * dx + dy * dy <= 1.0) p.Set(x, y, c);
    }
}

void ShadedBlob(Picture& p, double cx, double cy, double rx, double ry, const Ramp& ramp, int seed, double grain) {
  for (int y = static_cast<int>(cy - ry) - 1; y <= static_cast<int>(cy + ry) + 1; ++y)
    for (int x = static_cast<int>(cx - rx) - 1; x <= static_cast<int>(cx + rx) + 1; ++x) {
      const double dx = (x + 0.5 - cx) / rx, dy = (y + 0.5 - cy) / ry;
      const double d = dx * dx + dy * dy;
      if (d > 1.0) continue;
      // Light from the top left: darker towards the bottom right and the rim.
      double t = 0.35 + 0.35 * (dx + dy) / 1.4 + 0.3 * d;
      // The noise is centred on zero, so a grain of 0.25 shifts the tone by at most 0.125 either
      // way.
      t += (Noise(x, y, seed) - 0.5) * grain;
      p.Set(x, y, ramp.At(t));
    }
}

void Line(Picture& p, int x0, int y0, int x1, int y1, Pixel c) {
  const int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
  const int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
  int err = dx + dy;
  while (true) {
    p.Set(x0, y0, c);
    if (x0 == x1 && y0 == y1) break;
    const int e2 = 2 * err;
    // Both tests use the same e2, so one pass can step in x and y together, which makes the
    // diagonal moves.
    if (e2 >= dy) {
      err += dy;
      x0 += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y0 += sy;
    }
  }
}

void Outline(Picture& p, Pixel ink) {
  // Neighbours are read from this copy. Reading p itself would count fresh ink as opaque and let
  // it spread across the picture.
  Picture src = p;
  for (int y = 0; y < p.Height(); ++y)
    for (int x = 0; x < p.Width(); ++x) {
      if (src.Get(x, y) != kClear) continue;
      const bool edge = (x > 0 && src.Get(x - 1, y) != kClear) || (x + 1 < p.Width() && src.Get(x + 1, y) != kClear) ||
                        (y > 0 && src.Get(x, y - 1) != kClear) || (y + 1 < p.Height() && src.Get(x, y + 1) != kClear);
      if (edge) p.Set(x, y, ink);
    }
}

void Stamp(Picture& dst, const Picture& src, int x, int y) {
  for (int j = 0; j < src.Height(); ++j)
    for (int i = 0; i < src.Width(); ++i)
      if (src.Get(i, j) != kClear) dst.Set(x + i, y + j, src.Get(i, j));
}

Pixel Dither(Pixel a, Pixel b, double t, int x, int y) {
  static const int kBayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
  // The half keeps the ends pure: t = 0 gives a everywhere and t = 1 gives b everywhere, while 0.5
  // gives b on 8 of every 16 pixels.
  return t * 16 > kBayer[y & 3][x & 3] + 0.5 ? b : a;
}

}  // namespace orv::content::kit
