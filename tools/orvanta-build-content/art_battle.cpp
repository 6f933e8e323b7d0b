// The battle demo's arena panoramas, 440 x 200. The camera pans across them and the game
// repeats one beside the other, so every layer repeats exactly every 440 pixels.
#include <algorithm>
#include <cmath>

#include "art.h"
#include "art_kit.h"

namespace orv::content::art {
namespace {

constexpr int kW = 440, kH = 200;
constexpr double kTau = 6.283185307179586;

// A ridge line that repeats every kW pixels: a few sine waves with whole periods.
double Ridge(int x, double base, double a1, int k1, double a2, int k2, double a3, int k3, double phase) {
  const double t = kTau * x / kW;
  return base + a1 * std::sin(k1 * t + phase) + a2 * std::sin(k2 * t + phase * 1.7) +
         a3 * std::sin(k3 * t + phase * 2.3);
}

struct Theme {
  Pixel skyTop, skyMid, skyLow;
  Pixel cloud, cloudLo;
  Pixel far, farHi;
  Pixel hills, hillsLo;
  Pixel trees, treesHi;
  Pixel groundFar, groundMid, groundNear;
  Pixel grassHi, stone, stoneHi, stoneLo;
  Pixel dirt, dirtLo;
  bool night;
};

// Dithers between two colours so gradients stay within a handful of colours.
Pixel Band(Pixel a, Pixel b, double t, int x, int y) {
  static const int kBayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
  return t * 16 > kBayer[y & 3][x & 3] + 0.5 ? b : a;
}

Picture PaintArena(const Theme& th, int seed) {
  Picture p(kW, kH);
  // Sky in three dithered steps.
  for (int y = 0; y < 110; ++y)
    for (int x = 0; x < kW; ++x) {
      const double t = y / 110.0;
      p.Set(x, y, t < 0.5 ? Band(th.skyTop, th.skyMid, t * 2, x, y) : Band(th.skyMid, th.skyLow, (t - 0.5) * 2, x, y));
    }
  if (th.night) {
    for (int y = 2; y < 80; ++y)
      for (int x = 0; x < kW; ++x)
        if (Hash(x, y, seed) < 0.006) p.Set(x, y, Hash(x, y, seed + 1) < 0.3 ? kWhite : th.cloud);
    // The moon.
    for (int y = 8; y < 32; ++y)
      for (int x = 300; x < 324; ++x) {
        const double d = std::hypot(x - 311.5, y - 19.5), d2 = std::hypot(x - 316.5, y - 16.5);
        if (d < 10.5 && d2 > 8.5) p.Set(x, y, d < 9.5 ? Hex(0xf4f0d8) : Hex(0xc8c4b0));
      }
  }
  // Clouds: puffy banks with flat bottoms, placed where a repeating wave is high.
  for (int layer = 0; layer < 2; ++layer) {
    const double base = 30 + 24 * layer;
    for (int x = 0; x < kW; ++x) {
      const double t = kTau * x / kW;
      const double presence =
          std::sin((3 + 2 * layer) * t + seed * 1.1 + layer) + 0.45 * std::sin((7 + layer) * t + 0.3);
      if (presence < 0.25) continue;
      const double puff =
          std::fabs(std::sin((23 + 6 * layer) * t + layer)) * 3 + std::fabs(std::sin((11 + layer) * t)) * 3;
      const double top = base - (presence - 0.25) * 9 - puff;
      for (int y = static_cast<int>(top); y <= static_cast<int>(base) + 1; ++y)
        p.Set(x, y,
              y < top + 2 ? th.cloud
                          : (y >= base ? th.cloudLo : Band(th.cloud, th.cloudLo, (y - top) / (base - top + 1), x, y)));
    }
  }
  // Far mountains with lit slopes.
  for (int x = 0; x < kW; ++x) {
    const double top = Ridge(x, 78, 11, 2, 7, 5, 3, 11, 0.7 + seed);
    // Slopes facing the light (rising to the right) catch a band of highlight under the crest.
    const double slope =
        Ridge(x + 4, 78, 11, 2, 7, 5, 3, 11, 0.7 + seed) - Ridge(x - 4, 78, 11, 2, 7, 5, 3, 11, 0.7 + seed);
    for (int y = static_cast<int>(top); y < 110; ++y) p.Set(x, y, (slope > 1.0 && y < top + 7) ? th.farHi : th.far);
  }
  // Rolling hills, then a tree line along the horizon.
  for (int x = 0; x < kW; ++x) {
    const double top = Ridge(x, 96, 5, 3, 3, 8, 1.5, 19, 2.2 + seed);
    for (int y = static_cast<int>(top); y < 112; ++y) p.Set(x, y, y < top + 2 ? th.hills : th.hillsLo);
  }
  for (int x = 0; x < kW; ++x) {
    const double crowns =
        Ridge(x, 103, 2.5, 11, 2, 23, 1.5, 37, 0.9 + seed) - 3 * std::fabs(std::sin(kTau * x * 31 / kW));
    for (int y = static_cast<int>(crowns); y < 110; ++y)
      p.Set(x, y, (y < crowns + 2 && std::sin(kTau * x * 31 / kW) > 0) ? th.treesHi : th.trees);
  }
  // The arena floor: bands that grow lighter towards the camera, with tufts and pebbles.
  for (int y = 108; y < kH; ++y) {
    const double t = (y - 108) / static_cast<double>(kH - 108);
    for (int x = 0; x < kW; ++x) {
      Pixel c = t < 0.35 ? Band(th.groundFar, th.groundMid, t / 0.35, x, y)
                         : Band(th.groundMid, th.groundNear, (t - 0.35) / 0.65, x, y);
      p.Set(x, y, c);
    }
  }
  // A worn track across the foreground where the fighters stand.
  for (int x = 0; x < kW; ++x) {
    const double mid = 168 + 6 * std::sin(kTau * 2 * x / kW + seed) + 3 * std::sin(kTau * 5 * x / kW);
    for (int y = static_cast<int>(mid - 14); y <= static_cast<int>(mid + 14); ++y) {
      const double d = std::fabs(y - mid) / 14;
      if (d < 0.7 || Band(0, 1, (1 - d) / 0.3, x, y) == 1) p.Set(x, y, d < 0.35 ? th.dirt : th.dirtLo);
    }
  }
  for (int y = 112; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      const double h = Hash(x, y, seed + 7);
      const double density = 0.004 + 0.02 * (y - 112) / 88.0;
      if (h < density) {
        p.Set(x, y, th.grassHi);
        p.Set(x, y - 1, th.grassHi);
        if (y > 150) p.Set(x + 1, y - 2, th.grassHi);
      } else if (h > 1 - density * 0.25) {
        p.Set(x, y, th.stoneLo);
        p.Set(x + 1, y, th.stone);
      }
    }
  // Standing stones on the rim, repeating with the panorama.
  const int stones[] = {34, 121, 187, 268, 352, 407};
  for (int i = 0; i < 6; ++i) {
    const int sx = stones[i], h = 14 + (i * 7) % 9, base = 112 + (i % 3);
    for (int y = base - h; y < base; ++y)
      for (int x = sx; x < sx + 6; ++x) {
        const bool top = y < base - h + 2 && (x == sx || x == sx + 5);
        if (top) continue;
        p.Set(x % kW, y, x == sx ? kInk : (x < sx + 3 ? th.stoneHi : (x == sx + 5 ? kInk : th.stone)));
      }
    FillRect(p, sx, base, 6, 1, kInk);
  }
  return p;
}

Picture PaintArena1() {
  const Theme day{Hex(0x3a6ac8), Hex(0x6a9ae0), Hex(0xb8d8f0), Hex(0xffffff), Hex(0xd8e4f4), Hex(0x7a8ab8),
                  Hex(0xa8b4d8), Hex(0x5a8a4a), Hex(0x46723c), Hex(0x2e5a30), Hex(0x3e7a3a), Hex(0x6a9a4a),
                  Hex(0x7aaa52), Hex(0x8aba5a), Hex(0xb4dc78), Hex(0xa09a8a), Hex(0xd0ccbc), Hex(0x6a6458),
                  Hex(0xc8b07a), Hex(0xa89060), false};
  return PaintArena(day, 1);
}

Picture PaintArena2() {
  const Theme night{Hex(0x0c1030), Hex(0x1e2858), Hex(0x3a3c78), Hex(0xb8c0e8), Hex(0x5a6098), Hex(0x2a3060),
                    Hex(0x3e4680), Hex(0x1e3a30), Hex(0x162c26), Hex(0x0e2018), Hex(0x1c3828), Hex(0x24402c),
                    Hex(0x2c4c34), Hex(0x365a3c), Hex(0x58886a), Hex(0x5a5a6a), Hex(0x8a8aa0), Hex(0x34343e),
                    Hex(0x4a4a44), Hex(0x3a3c36), true};
  return PaintArena(night, 2);
}

const ArtRegistrar kArena1("Images/Battle/Arena1.gif", PaintArena1);
const ArtRegistrar kArena2("Images/Battle/Arena2.gif", PaintArena2);

}  // namespace
}  // namespace orv::content::art
