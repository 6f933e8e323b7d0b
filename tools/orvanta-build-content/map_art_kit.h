// Small drawing kit for the code-drawn world pictures: shapes, outlines, ramps and a fixed hash
// for texture, so every picture comes out the same on every build.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "base/picture.h"

namespace orv::content::kit {

// Dark outline shared with the character art; never pure black, which is see-through.
inline constexpr Pixel kInk = Rgb(0x24, 0x1a, 0x2e);
inline constexpr Pixel kClear = kBlack;

// "Images/Map/" file of a picture number, with the game's zero padding ("001.gif", "0010.gif").
std::string MapPath(int pic);

// Colour from 0xRRGGBB, nudged off pure black so it never turns see-through.
constexpr Pixel C(uint32_t rgb) { return rgb == 0 ? Rgb(0, 0, 1) : static_cast<Pixel>(rgb); }

// A light-to-dark run of colours; At(t) picks by 0 (lightest) .. 1 (darkest).
struct Ramp {
  std::vector<Pixel> colours;
  Ramp(std::initializer_list<uint32_t> rgb);
  Pixel At(double t) const;
  Pixel operator[](size_t i) const { return colours[i < colours.size() ? i : colours.size() - 1]; }
};

// Stable pseudo-random value for a position: [0, 1).
double Noise(int x, int y, int seed);
// Smooth value noise on a grid of `cell` pixels, wrapping every `wrap` pixels when wrap > 0.
double Smooth(int x, int y, int cell, int seed, int wrap = 0);

void Fill(Picture& p, int x, int y, int w, int h, Pixel c);
// Filled ellipse with centre (cx, cy) and radii rx, ry (half-pixel accurate).
void Ellipse(Picture& p, double cx, double cy, double rx, double ry, Pixel c);
// Like Ellipse but shaded: light from the top left over `ramp`, plus noise of strength `grain`.
void ShadedBlob(Picture& p, double cx, double cy, double rx, double ry, const Ramp& ramp, int seed,
                double grain = 0.25);
void Line(Picture& p, int x0, int y0, int x1, int y1, Pixel c);
// Every see-through pixel next to an opaque one becomes `ink`.
void Outline(Picture& p, Pixel ink = kInk);
// Copies the opaque pixels of src onto dst at (x, y).
void Stamp(Picture& dst, const Picture& src, int x, int y);
// Horizontal dither between two colours along t (0..1) at pixel (x, y).
Pixel Dither(Pixel a, Pixel b, double t, int x, int y);

}  // namespace orv::content::kit
