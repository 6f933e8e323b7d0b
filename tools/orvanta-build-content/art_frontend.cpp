// The front end's drawn pictures: the studio logo, the world map of the intro and the title plate.
#include <algorithm>
#include <cmath>

#include "art.h"
#include "art_kit.h"

namespace orv::content::art {
namespace {

// ---- studio logo, 402 x 46, shown on the black window over the growing red bar ----

Picture PaintHalvent() {
  Picture p(402, 46, Hex(0x000001));
  const char* name = "HALVENT";
  const int scale = 5;
  const int textW = TextWidth(name, Font::Large, scale);
  const int emblemW = 40, gap = 14;
  const int x0 = (402 - (emblemW + gap + textW)) / 2;
  // Emblem: a sun half-risen behind a line of vents, in the studio's red.
  const int cx = x0 + 20, cy = 36;
  for (int y = 4; y <= 36; ++y)
    for (int x = cx - 20; x <= cx + 20; ++x) {
      const double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy);
      if (d <= 19.5) {
        const double t = (cy - y) / 20.0;
        p.Set(x, y, d > 17.5 ? Hex(0x7a1010) : Mix(Hex(0xffd060), Hex(0xe02020), std::clamp(t * 1.2, 0.0, 1.0)));
      }
    }
  for (int i = 0; i < 5; ++i) FillRect(p, cx - 20, 19 + i * 4, 41, 1, Hex(0x000001));  // the vents
  FillRect(p, cx - 22, 37, 45, 2, Hex(0xe02020));
  // Lettering: a cold steel ramp with a dark drop shadow.
  const int tx = x0 + emblemW + gap, ty = 2;
  Text(p, tx + 2, ty + 2, name, Hex(0x301018), Font::Large, scale);
  Picture letters(textW, 7 * scale, Hex(0x000001));
  Text(letters, 0, 0, name, kWhite, Font::Large, scale);
  for (int y = 0; y < letters.Height(); ++y) {
    const Pixel c = Mix(Hex(0xffffff), Hex(0x8090b0), static_cast<double>(y) / (letters.Height() - 1));
    for (int x = 0; x < letters.Width(); ++x)
      if (letters.Get(x, y) == kWhite) p.Set(tx + x, ty + y, (y % scale == 0 && y < 8) ? kWhite : c);
  }
  const char* sub = "GAME WORKS";
  Text(p, tx + textW - TextWidth(sub, Font::Small, 1), ty + 7 * scale + 3, sub, Hex(0xc04040), Font::Small);
  return p;
}

// ---- the intro map, 357 x 182 ----
// The intro zooms into this map, then keeps a wagon still at one window spot while the map
// slides under it: the wagon seems to travel north along x = 138 from y = 109 to y = 57. A ship
// then sails from (128, 55) to about (108, 11). The road, the harbour and the open water are
// laid out along those tracks.

constexpr double kRoadX = 138, kRoadTop = 57, kRoadBottom = 112;
constexpr double kShipX0 = 129, kShipY0 = 54, kShipX1 = 100, kShipY1 = -4;

double SegmentDistance(double px, double py, double ax, double ay, double bx, double by) {
  const double vx = bx - ax, vy = by - ay;
  double t = ((px - ax) * vx + (py - ay) * vy) / (vx * vx + vy * vy);
  t = std::clamp(t, 0.0, 1.0);
  return std::hypot(px - (ax + t * vx), py - (ay + t * vy));
}

// Value noise that is smooth between lattice points.
double Smooth(double x, double y, double cell, int seed) {
  const double gx = x / cell, gy = y / cell;
  const int ix = static_cast<int>(std::floor(gx)), iy = static_cast<int>(std::floor(gy));
  const double fx = gx - ix, fy = gy - iy;
  const double sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
  const double a = Hash(ix, iy, seed), b = Hash(ix + 1, iy, seed), c = Hash(ix, iy + 1, seed),
               d = Hash(ix + 1, iy + 1, seed);
  return (a + (b - a) * sx) + ((c + (d - c) * sx) - (a + (b - a) * sx)) * sy;
}

// How much a point is land (> 0) or sea (< 0).
double Landness(double x, double y) {
  // The main continent fills the south and east, a western land reaches north, and an island
  // lies in the north-east; the ship's channel stays open water.
  double v = -1;
  v = std::max(v, 1 - std::hypot((x - 215) / 150, (y - 125) / 78));
  v = std::max(v, 1 - std::hypot((x - 48) / 52, (y - 80) / 95));
  v = std::max(v, 1 - std::hypot((x - 292) / 44, (y - 30) / 24));
  v = std::max(v, 1 - std::hypot((x - 35) / 26, (y - 12) / 16));
  v += (Smooth(x, y, 22, 5) - 0.5) * 0.55 + (Smooth(x, y, 9, 6) - 0.5) * 0.22;
  const double road = SegmentDistance(x, y, kRoadX, kRoadTop + 4, kRoadX, kRoadBottom + 6);
  if (road < 16) v = std::max(v, 0.25 * (1 - road / 16) + 0.05);
  const double ship = SegmentDistance(x, y, kShipX0, kShipY0, kShipX1, kShipY1);
  if (ship < 20) v = std::min(v, -0.3 * (1 - ship / 20) - 0.02);
  if (y < kRoadTop - 1 && std::fabs(x - kRoadX) < 26) v = std::min(v, -0.05);  // the bay of the harbour
  return v;
}

struct MapPalette {
  Pixel deep = Hex(0x1e4a8c), sea = Hex(0x2c64b0), shallow = Hex(0x4a8ad0), foam = Hex(0xb8e0f8);
  Pixel sand = Hex(0xe8d8a0), grass = Hex(0x6ab04c), grassLo = Hex(0x4e9040), grassHi = Hex(0x8cc860);
  Pixel forest = Hex(0x2e7038), forestHi = Hex(0x4a9848), forestLo = Hex(0x1c4c28);
  Pixel rock = Hex(0x9a8a78), rockHi = Hex(0xd8ccb8), rockLo = Hex(0x5c4e44), snow = Hex(0xf8f8ff);
  Pixel road = Hex(0xc89a5a), roadLo = Hex(0x8a6234), river = Hex(0x4a8ad0);
  Pixel roof = Hex(0xc83a2a), wall = Hex(0xf0e4c8);
};

void Tree(Picture& p, int x, int y, const MapPalette& c) {
  Sprite(p, x, y, {".hf.", "hfff", "ffFF", ".kk."},
         {{'h', c.forestHi}, {'f', c.forest}, {'F', c.forestLo}, {'k', Hex(0x5a3a22)}});
}

void Mountain(Picture& p, int x, int y, const MapPalette& c) {
  Sprite(p, x, y,
         {"....s....", "...sSr...", "..hSrrr..", "..hrrrrl.", ".hhrrrrl.", ".hrrrrlll", "hhrrrrlll", "kkkkkkkkk"},
         {{'s', c.snow}, {'S', c.snow}, {'h', c.rockHi}, {'r', c.rock}, {'l', c.rockLo}, {'k', Hex(0x4a3c34)}});
}

void Town(Picture& p, int x, int y, const MapPalette& c) {
  Sprite(p, x, y, {"..r...r..", ".rrr.rrrr", "rrrrrrrrr", ".wkw.wwkw", ".wkw.wwkw", ".kkk.kkkk"},
         {{'r', c.roof}, {'w', c.wall}, {'k', kInk}});
}

Picture PaintMap() {
  const MapPalette c;
  Picture p(357, 182);
  // Terrain.
  for (int y = 0; y < 182; ++y)
    for (int x = 0; x < 357; ++x) {
      const double v = Landness(x, y);
      Pixel px;
      if (v < -0.22)
        px = c.deep;
      else if (v < -0.08)
        px = c.sea;
      else if (v < -0.015)
        px = c.shallow;
      else if (v < 0)
        px = c.foam;
      else if (v < 0.04)
        px = c.sand;
      else {
        const double g = Smooth(x, y, 14, 9);
        px = g < 0.38 ? c.grassLo : (g > 0.66 ? c.grassHi : c.grass);
      }
      p.Set(x, y, px);
    }
  // Wave marks on open water.
  for (int y = 2; y < 180; y += 2)
    for (int x = 2; x < 354; ++x)
      if (Landness(x, y) < -0.2 && Hash(x, y, 3) < 0.012) {
        p.Set(x, y, c.shallow);
        p.Set(x + 1, y - 1, c.shallow);
        p.Set(x + 2, y, c.shallow);
      }
  // A river from the eastern hills down to the south coast.
  double rx = 262, ry = 70;
  for (int i = 0; i < 200 && Landness(rx, ry) > 0; ++i) {
    FillRect(p, static_cast<int>(rx), static_cast<int>(ry), 2, 2, c.river);
    ry += 0.6;
    rx += std::sin(i * 0.12) * 0.9 + 0.15;
  }
  // Mountains in the east and on the western land; forests where the ground is lush.
  for (int y = 4; y < 176; y += 6)
    for (int x = 4; x < 350; x += 7) {
      const int jx = x + static_cast<int>(Hash(x, y, 11) * 4), jy = y + static_cast<int>(Hash(x, y, 12) * 3);
      if (std::fabs(jx - kRoadX) < 12 && jy > kRoadTop - 6) continue;
      bool inland = true;
      for (int dy = -2; dy <= 9 && inland; dy += 3)
        for (int dx = -2; dx <= 10 && inland; dx += 3) inland = Landness(jx + dx, jy + dy) > 0.06;
      if (!inland) continue;
      const double ridge = Smooth(jx, jy, 30, 21);
      const bool eastRange = jx > 215 && jx < 320 && jy > 50 && jy < 105;
      if ((eastRange && ridge > 0.35) || (jx < 70 && ridge > 0.62)) {
        Mountain(p, jx, jy, c);
      } else if (Smooth(jx, jy, 16, 31) > 0.58) {
        Tree(p, jx, jy, c);
        if (Hash(jx, jy, 33) < 0.6) Tree(p, jx + 3, jy + 2, c);
      }
    }
  // Roads: the wagon's road north to the harbour, and one east towards the hills.
  for (int y = static_cast<int>(kRoadTop); y <= static_cast<int>(kRoadBottom) + 4; ++y) {
    const int x = static_cast<int>(kRoadX) - 1;
    FillRect(p, x, y, 2, 1, (y / 3) % 2 ? c.road : c.roadLo);
  }
  for (int x = static_cast<int>(kRoadX) + 5; x < 240; ++x) {
    const int y = static_cast<int>(kRoadBottom + 4 - (x - kRoadX) * 0.18 + std::sin(x * 0.08) * 3);
    if (Landness(x, y) > 0.03) FillRect(p, x, y, 1, 2, (x / 3) % 2 ? c.road : c.roadLo);
  }
  // Towns: home in the south, the harbour with its pier, a hill town and a western keep.
  Town(p, static_cast<int>(kRoadX) - 4, static_cast<int>(kRoadBottom) + 2, c);
  Town(p, static_cast<int>(kRoadX) - 4, static_cast<int>(kRoadTop) + 1, c);
  FillRect(p, static_cast<int>(kRoadX) - 1, static_cast<int>(kRoadTop) - 5, 2, 6, Hex(0x8a6234));
  Town(p, 238, 78, c);
  Town(p, 40, 96, c);
  Town(p, 286, 26, c);
  // A compass rose in the south-west sea and a thin frame.
  const int ox = 22, oy = 158;
  FillRect(p, ox - 8, oy, 17, 1, kWhite);
  FillRect(p, ox, oy - 8, 1, 17, kWhite);
  Sprite(p, ox - 2, oy - 11, {"..N..", ".NNN.", "NNNNN"}, {{'N', Hex(0xe04040)}});
  Text(p, ox - 1, oy - 17, "N", kWhite, Font::Small);
  DrawRectOutline(p, 0, 0, 356, 181, Hex(0x5a3a22));
  DrawRectOutline(p, 1, 1, 355, 180, Hex(0xe8d8a0));
  return p;
}

// ---- the title plate of the choice panel, 131 x 61 ----

Picture PaintSolvane() {
  Picture p(131, 61);
  const FrameTones gold{Hex(0xfff0a0), kGold, kGoldLo};
  Panel(p, 0, 0, 131, 61, Hex(0x006088), 2, gold);
  Gradient(p, 4, 4, 123, 53, Hex(0x0a78a8), Hex(0x00405c), 5);
  // Stars in the plate's sky.
  for (int y = 5; y < 30; ++y)
    for (int x = 5; x < 126; ++x)
      if (Hash(x, y, 77) < 0.02) p.Set(x, y, Hex(0xa8e0f8));
  const char* title = "SOLVANE";
  const int w = TextWidth(title, Font::Large, 2);
  const int tx = (131 - w) / 2, ty = 10;
  Text(p, tx + 1, ty + 2, title, Hex(0x002030), Font::Large, 2);
  Picture letters(w, 14, Hex(0x000001));
  Text(letters, 0, 0, title, kWhite, Font::Large, 2);
  for (int y = 0; y < 14; ++y)
    for (int x = 0; x < w; ++x)
      if (letters.Get(x, y) == kWhite) p.Set(tx + x, ty + y, Mix(Hex(0xfff4b0), Hex(0xd89020), y / 13.0));
  // A sword laid under the name.
  FillRect(p, 30, 31, 64, 2, Hex(0xd8e0f0));
  FillRect(p, 30, 33, 64, 1, Hex(0x8090b0));
  Sprite(p, 94, 30, {"gk.", "ggk", "gk."}, {{'g', Hex(0xd8e0f0)}, {'k', Hex(0x8090b0)}});
  FillRect(p, 26, 29, 2, 7, kGold);
  FillRect(p, 20, 31, 6, 2, Hex(0x8a5a30));
  const char* sub = "THE ORVANTA 2";
  ShadowText(p, (131 - TextWidth(sub, Font::Small)) / 2, 42, sub, Hex(0xe0f4ff), Hex(0x002030), Font::Small);
  return p;
}

const ArtRegistrar kHalvent("Images/FrontEnd/Halvent.gif", PaintHalvent);
const ArtRegistrar kMap("Images/FrontEnd/Map.gif", PaintMap);
const ArtRegistrar kSolvane("Images/FrontEnd/Solvane.gif", PaintSolvane);

}  // namespace
}  // namespace orv::content::art
