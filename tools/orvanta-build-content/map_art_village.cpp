// Code-drawn village pieces: houses, the inn, the hermit's hut, fences, roads and the small
// things that fill a street.
#include <cmath>

#include "art.h"
#include "map_art_kit.h"
#include "map_art_pics.h"

namespace orv::content {

namespace {

using namespace kit;

// Colours run from light to dark. Code below also picks them by index, up to kWood[4] and
// kStoneWall[3], so shortening a ramp breaks those lookups.
const Ramp kWood{0xb07a48, 0x9a6a3e, 0x7a5034, 0x5e3c28, 0x44291c};
const Ramp kPlaster{0xf4ead2, 0xe8dcc0, 0xd6c8a8, 0xbfae8c};
const Ramp kStoneWall{0xb8b4ac, 0x9e9a92, 0x86827c, 0x6a6662};
const Ramp kDirt{0xd8b47c, 0xcaa46c, 0xbc965e, 0xaa8652};

// Passed to House as a braced list in this order: roof, walls, timber, mossy.
struct HouseStyle {
  Ramp roof;
  Ramp walls;
  // True draws dark posts over a plain wall; false cuts joints into the wall instead, whatever
  // ramp it uses.
  bool timber;
  bool mossy;
};

// Shingled roof over a timbered or stone front; door at the bottom middle.
Picture House(int w, int h, const HouseStyle& s, int seed, int doorOffset = 0) {
  Picture p(w, h);
  // For a house 100 high the roof takes rows 0 to 54 and the walls start at row 51. The four
  // shared rows leave no gap, because the roof is painted later and covers them.
  const int roofH = h * 11 / 20;
  const int wallTop = roofH - 4;
  const int eave = 4;
  // Walls.
  for (int y = wallTop; y < h - 1; ++y)
    for (int x = eave; x < w - eave; ++x) {
      // A larger t means a darker colour. The noise is centred on zero so it only roughens the
      // tone, while the strip at the right end is darkened as the side away from the light.
      double t = 0.1 + (Noise(x, y, seed) - 0.5) * 0.3 + (x > w - eave - 8 ? 0.45 : 0);
      // Courses are 7 rows high with a dark joint in the last row. Upright joints come every 12
      // pixels and move 5 to the left per course: x = 12 and 24 in the first, 7 and 19 in the
      // second.
      if (!s.timber && ((y - wallTop) % 7 == 6 || (x + ((y - wallTop) / 7) * 5) % 12 == 0)) t = 0.95;
      p.Set(x, y, s.walls.At(t));
    }
  if (s.timber) {
    // A 112-wide house gets posts at x = 4, 30, 56 and 82. The loop ends before the right corner,
    // so that post is drawn on its own at 105. Door and windows are painted later and hide any
    // post behind them.
    for (int x = eave; x < w - eave; x += (w - 2 * eave) / 4) Fill(p, x, wallTop, 3, h - 1 - wallTop, kWood[3]);
    Fill(p, w - eave - 3, wallTop, 3, h - 1 - wallTop, kWood[3]);
    Fill(p, eave, wallTop + 2, w - 2 * eave, 3, kWood[3]);
  }
  Fill(p, eave, h - 5, w - 2 * eave, 4, kStoneWall[2]);
  for (int x = eave; x < w - eave; x += 6) p.Set(x, h - 4, kStoneWall[3]);
  // Door.
  const int doorW = 16, doorH = 24, doorX = w / 2 - doorW / 2 + doorOffset, doorY = h - 1 - doorH;
  // The frame goes down first, 2 pixels wider on each side and at the top, and the planks then
  // leave only its rim showing.
  Fill(p, doorX - 2, doorY - 2, doorW + 4, doorH + 2, kWood[4]);
  for (int y = doorY; y < h - 1; ++y)
    for (int x = doorX; x < doorX + doorW; ++x) p.Set(x, y, (x - doorX) % 5 == 4 ? kWood[3] : kWood.At(0.2 + (y - doorY) * 0.02));
  p.Set(doorX + doorW - 4, doorY + doorH / 2, C(0xf2c84a));
  Fill(p, doorX - 3, h - 2, doorW + 6, 1, kStoneWall[1]);
  // Windows, warm light inside.
  auto window = [&](int wx, int wy) {
    // Each window paints from back to front: frame, pane, brighter upper pane, crossbars, then a
    // sill 2 pixels wider on both sides.
    Fill(p, wx - 1, wy - 1, 16, 14, kWood[4]);
    Fill(p, wx, wy, 14, 12, C(0xf8e08a));
    Fill(p, wx, wy, 14, 5, C(0xfff2c0));
    Fill(p, wx + 6, wy, 2, 12, kWood[3]);
    Fill(p, wx, wy + 5, 14, 2, kWood[3]);
    Fill(p, wx - 2, wy + 12, 18, 2, kWood[2]);
  };
  const int winY = wallTop + 10;
  // A window appears only where more than 24 pixels of wall lie beside the door, and is centred
  // there. In the 96-wide house with offset -16 the door starts at x = 24, leaving 20 on the left,
  // so no window; the right side has 52 and gets one at x = 59.
  if (doorX - eave > 24) window(eave + (doorX - eave) / 2 - 7, winY);
  if (w - eave - (doorX + doorW) > 24) window(doorX + doorW + (w - eave - doorX - doorW) / 2 - 7, winY);
  // Roof: shingle rows, lighter at the top, a darker band at each row's foot.
  for (int y = 0; y < roofH; ++y) {
    const double f = static_cast<double>(y) / roofH;
    // The roof narrows toward the ridge by up to 18 percent of the width on each side. At 112 wide
    // it starts 20 pixels in at the top and reaches the full width at its foot, overhanging the
    // walls by the eave.
    const int inset = static_cast<int>((1 - f) * w * 0.18);
    const int row = y / 5;
    for (int x = inset; x < w - inset; ++x) {
      // Dividing x by 6 and using the row number makes neighbouring pixels share one noise value,
      // so the tone changes in patches rather than as single-pixel grain.
      double t = 0.1 + f * 0.5 + (Noise(x / 6 + row * 3, row, seed) - 0.5) * 0.25;
      if (y % 5 == 4) t += 0.3;
      // Odd rows shift their joints by 4, half of the 8-pixel shingle, so joints never line up
      // between neighbouring rows.
      if (((x + (row % 2) * 4) % 8) == 0) t += 0.25;
      if (s.mossy && Smooth(x, y, 7, seed + 3) > 0.62) {
        // Moss reuses the t worked out for the shingle, so rows and joints still show through the
        // green.
        p.Set(x, y, Ramp{0x7fae52, 0x5f9140, 0x4a7838}.At(t));
        continue;
      }
      p.Set(x, y, s.roof.At(t));
    }
  }
  // Ridge and chimney.
  Fill(p, static_cast<int>(w * 0.18), 0, w - 2 * static_cast<int>(w * 0.18), 2, s.roof[s.roof.colours.size() - 1]);
  // Painted after the roof, which would otherwise cover it; it starts at row 0, level with the
  // ridge.
  const int chimX = w * 2 / 3;
  Fill(p, chimX, 0, 10, roofH / 3, kStoneWall[1]);
  Fill(p, chimX + 7, 0, 3, roofH / 3, kStoneWall[3]);
  Fill(p, chimX - 1, 0, 12, 3, kStoneWall[2]);
  // Eave shadow on the wall.
  for (int x = eave; x < w - eave; ++x) p.Set(x, roofH, s.walls[s.walls.colours.size() - 1]);
  Outline(p);
  return p;
}

// Paints from back to front: roof, posts, rope and bucket, stone ring, then the dark opening. The
// opening must come last, since it covers the top stones and the bucket's lower rows, making the
// ring look hollow.
Picture Well() {
  Picture p(34, 40);
  // Roof.
  for (int y = 0; y < 10; ++y)
    for (int x = 8 - y * 7 / 10; x < 26 + y * 7 / 10; ++x) p.Set(x, y, Ramp{0xc0503a, 0xa0402e, 0x803222}.At(y / 10.0 + (x % 4 == 0 ? 0.3 : 0)));
  Fill(p, 4, 10, 3, 16, kWood[2]);
  Fill(p, 27, 10, 3, 16, kWood[3]);
  Fill(p, 7, 14, 20, 2, kWood[1]);
  Fill(p, 16, 16, 2, 6, C(0x8a8070));
  Fill(p, 14, 21, 6, 5, kWood[2]);
  // Stone ring.
  for (int y = 24; y < 39; ++y)
    for (int x = 2; x < 32; ++x) {
      double t = ((x / 5 + (y - 24) / 4) % 2) * 0.25 + (Noise(x, y, 5) - 0.5) * 0.2 + (x > 26 ? 0.4 : 0);
      if ((y - 24) % 4 == 3 || (x + ((y - 24) / 4) * 2) % 5 == 0) t = 0.95;
      p.Set(x, y, kStoneWall.At(t));
    }
  Ellipse(p, 17, 25, 14, 3, C(0x243048));
  Outline(p);
  return p;
}

// Posts repeat every 12 pixels and the rails run from edge to edge. With a width that is a
// multiple of 12, as 96 is, pieces laid side by side keep the same post spacing.
Picture FenceH(int w) {
  Picture p(w, 18);
  for (int x = 0; x < w; x += 12) {
    Fill(p, x + 1, 1, 4, 16, kWood[1]);
    Fill(p, x + 4, 1, 1, 16, kWood[3]);
    p.Set(x + 2, 0, kWood[1]);
    p.Set(x + 3, 0, kWood[1]);
  }
  Fill(p, 0, 5, w, 3, kWood[0]);
  Fill(p, 0, 7, w, 1, kWood[2]);
  Fill(p, 0, 11, w, 3, kWood[0]);
  Fill(p, 0, 13, w, 1, kWood[2]);
  Outline(p);
  return p;
}

Picture FenceV(int h) {
  Picture p(10, h);
  // Each 12-row segment closes with a dark line at its foot. A height of 72 gives six whole
  // segments; a height that is no multiple of 12 would start one that runs past the bottom.
  for (int y = 0; y < h; y += 12) {
    Fill(p, 2, y, 5, 12, kWood[1]);
    Fill(p, 6, y, 1, 12, kWood[3]);
    Fill(p, 2, y + 11, 5, 1, kWood[3]);
  }
  Fill(p, 3, 0, 2, h, kWood[0]);
  Outline(p);
  return p;
}

// The upper board comes to a point on the right at row 10, the lower one on the left at row 21.
// The distance from that middle row shortens each line, by 4 pixels at the board's top and bottom.
Picture Signpost() {
  Picture p(36, 40);
  Fill(p, 16, 6, 4, 33, kWood[2]);
  Fill(p, 16, 6, 1, 33, kWood[0]);
  // Two arrow boards.
  for (int y = 6; y < 15; ++y)
    for (int x = 2; x < 32 - std::abs(y - 10); ++x) p.Set(x, y, kWood.At(0.05 + (y - 6) * 0.05));
  for (int y = 17; y < 26; ++y)
    for (int x = 4 + std::abs(y - 21); x < 34; ++x) p.Set(x, y, kWood.At(0.1 + (y - 17) * 0.05));
  for (int x = 6; x < 26; x += 3) p.Set(x, 10, kWood[4]);
  for (int x = 10; x < 30; x += 3) p.Set(x, 21, kWood[4]);
  Fill(p, 13, 37, 10, 2, C(0x5f9140));
  Outline(p);
  return p;
}

Picture Stall() {
  Picture p(68, 52);
  // Striped awning.
  for (int y = 0; y < 14; ++y)
    for (int x = 2 + (14 - y) / 3; x < 66 - (14 - y) / 3; ++x) {
      // Stripes are 8 wide and counted from x = 2. The scallops below use the same sum, so each
      // one continues the colour of the stripe above it; change both together.
      bool red = ((x - 2) / 8) % 2 == 0;
      p.Set(x, y, red ? (y > 10 ? C(0xa0302a) : C(0xd8483a)) : (y > 10 ? C(0xd8ccb0) : C(0xf4ecd8)));
    }
  for (int x = 2; x < 66; x += 8) Ellipse(p, x + 4, 14, 4, 2, ((x - 2) / 8) % 2 == 0 ? C(0xd8483a) : C(0xf4ecd8));
  Fill(p, 4, 14, 3, 36, kWood[2]);
  Fill(p, 61, 14, 3, 36, kWood[3]);
  // Counter with goods.
  Fill(p, 2, 32, 64, 18, kWood[1]);
  Fill(p, 2, 32, 64, 3, kWood[0]);
  for (int x = 2; x < 66; x += 9) Fill(p, x, 35, 1, 15, kWood[3]);
  const uint32_t goods[] = {0xe84a3a, 0xf2c84a, 0x7ab84a, 0xf08a2a, 0xc85a9a, 0x8a5230};
  // Twelve goods run through the six colours twice, at centres from x = 8 to 58.6.
  for (int i = 0; i < 12; ++i) Ellipse(p, 8 + i * 4.6, 30, 2.6, 2.6, C(goods[i % 6]));
  Outline(p);
  return p;
}

Picture Barrel() {
  Picture p(18, 22);
  for (int y = 1; y < 21; ++y) {
    // The half-width follows half a sine wave, from about 7 at the ends to 8.5 in the middle. The
    // shading below divides by it, so each row goes from light at its left edge to dark at its
    // right, however wide it is.
    const double bulge = 7 + 1.5 * std::sin(3.14159265358979 * y / 21.0);
    for (int x = static_cast<int>(9 - bulge); x < static_cast<int>(9 + bulge); ++x)
      p.Set(x, y, kWood.At(0.1 + (x - 9 + bulge) / (2 * bulge) * 0.7));
  }
  for (int y : {4, 16}) Fill(p, 2, y, 14, 2, C(0x5a5a66));
  Ellipse(p, 9, 2.5, 6.5, 2, kWood[0]);
  Outline(p);
  return p;
}

Picture Crate() {
  Picture p(22, 22);
  Fill(p, 1, 1, 20, 20, kWood[1]);
  for (int y = 1; y < 21; y += 5) Fill(p, 1, y, 20, 1, kWood[3]);
  Line(p, 2, 2, 19, 19, kWood[2]);
  Line(p, 2, 3, 18, 19, kWood[2]);
  // The light top and dark right edge come after the diagonal brace and cover its ends.
  Fill(p, 1, 1, 20, 2, kWood[0]);
  Fill(p, 19, 1, 2, 20, kWood[3]);
  Outline(p);
  return p;
}

Picture HayBale() {
  Picture p(30, 22);
  const Ramp hay{0xf8e08a, 0xeacb6a, 0xd6b24e, 0xb8923a};
  for (int y = 2; y < 21; ++y)
    for (int x = 1; x < 29; ++x) p.Set(x, y, hay.At(0.1 + (y - 2) * 0.03 + Noise(x, y, 3) * 0.4 + (x > 24 ? 0.3 : 0)));
  for (int x : {8, 20}) Fill(p, x, 2, 2, 19, C(0x9a6a3e));
  Outline(p);
  return p;
}

// Hobb's turnip rows: furrows of dark soil, each turnip a pale shoulder under a tuft of leaves.
// Walked over between the rows, drawn beneath everything.
Picture Turnips(int w, int rows) {
  // Three rows make a picture 42 high, with soil in rows 3 to 11, 17 to 25 and 31 to 39. The rows
  // between stay clear, and the 3 rows above the first bed leave room for leaves that rise one row
  // over the soil.
  const int rowStep = 14;
  Picture p(w, rows * rowStep);
  for (int r = 0; r < rows; ++r) {
    const int y0 = r * rowStep + 3;
    for (int y = y0; y < y0 + 9; ++y)
      for (int x = 1; x < w - 1; ++x) p.Set(x, y, Noise(x, y, 71) < 0.5 ? C(0x6a4a2e) : C(0x5a3e26));
    // Odd rows start 5 pixels further right, about half the 11-pixel spacing, so the turnips stand
    // staggered. Stopping at w - 8 keeps the last one on the soil.
    for (int x = 6 + (r % 2) * 5; x < w - 8; x += 11) {
      Ellipse(p, x + 2.5, y0 + 6, 3, 2.5, C(0xf0e6f0));
      Fill(p, x, y0 + 4, 5, 2, C(0xa85a9a));
      Fill(p, x + 1, y0, 1, 4, C(0x5aa83a));
      Fill(p, x + 3, y0 - 1, 1, 5, C(0x4a9a2e));
      p.Set(x, y0, C(0x7ac84a));
      p.Set(x + 4, y0, C(0x7ac84a));
    }
  }
  Outline(p, C(0x3e2a1a));
  return p;
}

// A dirt road with ragged grassy edges; walked on, drawn beneath everything.
Picture Road(int w, int h, bool horizontal, int seed) {
  Picture p(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // Naming the axes by direction lets one loop draw both kinds of road: the ragged edges
      // always follow the length, and only the width is trimmed.
      const int across = horizontal ? y : x, along = horizontal ? x : y, span = horizontal ? h : w;
      // The two edges sample different lines of the same noise, 0 and 5, so they wander
      // independently instead of mirroring each other.
      const double edge = 2 + Smooth(along, 0, 7, seed) * 5;
      const double edge2 = 2 + Smooth(along, 5, 7, seed) * 5;
      if (across < edge || across > span - 1 - edge2) continue;
      double t = Smooth(x, y, 6, seed + 1) * 0.6 + Noise(x, y, seed) * 0.4;
      if (across < edge + 2 || across > span - 3 - edge2) t += 0.35;
      p.Set(x, y, kDirt.At(t));
    }
  // One pebble for every 90 pixels of picture, so 106 tries on a 240 by 40 road. Those landing on
  // the clear margin are dropped, or specks would lie on the grass beside the road.
  for (int i = 0; i < w * h / 90; ++i) {
    int x = static_cast<int>(Noise(i, 1, seed) * w), y = static_cast<int>(Noise(i, 2, seed) * h);
    if (p.Get(x, y) != kClear) p.Set(x, y, C(0x9a8064));
  }
  return p;
}

Picture Plaza(int w, int h) {
  Picture p(w, h);
  const Ramp cobble{0xd4ccbc, 0xc2baa8, 0xb0a896, 0x9c9482};
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const double dx = (x + 0.5 - w / 2.0) / (w / 2.0), dy = (y + 0.5 - h / 2.0) / (h / 2.0);
      // Cubing the distances gives a shape between an oval and a rectangle: a point at 0.79 on
      // both axes sums to about 0.99 and is still inside, where a true oval would have ended near
      // 0.71.
      const double d = std::pow(std::abs(dx), 3) + std::pow(std::abs(dy), 3);
      if (d > 1 - Smooth(x, y, 5, 8) * 0.12) continue;
      // Row and column number the stones, giving each a single tone. The shift for odd rows must
      // match the one in the joint test below, or tones would change in the middle of a stone.
      const int row = y / 6, col = (x + (row % 2) * 4) / 8;
      double t = Noise(col, row, 9) * 0.6;
      if (y % 6 == 5 || (x + (row % 2) * 4) % 8 == 7) t = 0.95;
      p.Set(x, y, cobble.At(t));
    }
  return p;
}

Picture LampPost() {
  Picture p(14, 44);
  Fill(p, 6, 10, 3, 32, C(0x3a3a48));
  Fill(p, 6, 10, 1, 32, C(0x6a6a7a));
  Fill(p, 3, 40, 9, 3, C(0x3a3a48));
  Fill(p, 2, 1, 11, 10, C(0x3a3a48));
  Fill(p, 4, 3, 7, 6, C(0xf8e08a));
  Fill(p, 5, 3, 3, 3, C(0xfff4c8));
  Outline(p);
  return p;
}

Picture Chest() {
  Picture p(22, 18);
  Fill(p, 1, 6, 20, 11, kWood[1]);
  for (int y = 2; y < 7; ++y) Fill(p, 1 + (y < 4 ? 1 : 0), y, 20 - (y < 4 ? 2 : 0), 1, kWood.At(0.05 * (y - 2)));
  Fill(p, 1, 6, 20, 1, kWood[3]);
  for (int x : {4, 16}) Fill(p, x, 2, 2, 15, C(0xc8a040));
  Fill(p, 9, 7, 4, 4, C(0xf2c84a));
  p.Set(10, 9, C(0x44291c));
  Outline(p);
  return p;
}

Picture Woodpile() {
  Picture p(40, 22);
  for (int row = 0; row < 3; ++row)
    for (int i = 0; i < 5 - row; ++i) {
      // Each row up has one log fewer and moves 3.5 to the right, half the 7-pixel spacing, so the
      // logs rest in the gaps below: five, four, then three.
      const double cx = 6 + i * 7 + row * 3.5, cy = 17 - row * 6;
      Ellipse(p, cx, cy, 3.6, 3.2, kWood[2]);
      Ellipse(p, cx, cy, 2.4, 2, C(0xd9b27c));
      p.Set(static_cast<int>(cx), static_cast<int>(cy), C(0xb88c5a));
    }
  Outline(p);
  return p;
}

Picture Cart() {
  Picture p(60, 38);
  Fill(p, 4, 8, 44, 16, kWood[1]);
  Fill(p, 4, 8, 44, 3, kWood[0]);
  for (int x = 4; x < 48; x += 11) Fill(p, x, 11, 1, 13, kWood[3]);
  Fill(p, 48, 18, 12, 2, kWood[2]);
  // Load of hay and a sack.
  Ellipse(p, 20, 8, 14, 6, C(0xeacb6a));
  Ellipse(p, 36, 7, 7, 6, C(0xd6c8a8));
  // Wheels come after the body and load so that they stand in front of the cart.
  for (double cx : {14.0, 40.0}) {
    Ellipse(p, cx, 28, 8.5, 8.5, kWood[3]);
    Ellipse(p, cx, 28, 6, 6, kWood[1]);
    Ellipse(p, cx, 28, 1.5, 1.5, kWood[4]);
    Line(p, static_cast<int>(cx) - 5, 28, static_cast<int>(cx) + 5, 28, kWood[3]);
    Line(p, static_cast<int>(cx), 23, static_cast<int>(cx), 33, kWood[3]);
  }
  Outline(p);
  return p;
}

// Globals in one source file are set up in the order they are written, so the ramps must stay
// above the registrars whose painters use them.
ArtRegistrar rHouseRed(MapPath(pics::kHouseRed), [] {
  return House(112, 100, {Ramp{0xe0705a, 0xc85a46, 0xa84638, 0x88362c, 0x6a2a24}, kPlaster, true, false}, 41);
});
ArtRegistrar rHouseBlue(MapPath(pics::kHouseBlue), [] {
  return House(96, 92, {Ramp{0x7a9ad8, 0x5a7cc0, 0x4862a0, 0x384c80, 0x2a3a62}, kStoneWall, false, false}, 42, -16);
});
ArtRegistrar rInn(MapPath(pics::kInn), [] {
  return House(152, 116, {Ramp{0x8ab060, 0x6e9448, 0x587a3a, 0x44602e, 0x344a24}, kPlaster, true, false}, 43);
});
// Wooden walls without timber: the joint pattern is drawn in the kWood colours. This is the one
// mossy roof.
ArtRegistrar rHut(MapPath(pics::kHut), [] {
  return House(88, 84, {Ramp{0xb89a62, 0x9e8250, 0x846a40, 0x6a5434, 0x524028}, kWood, false, true}, 44);
});
ArtRegistrar rWell(MapPath(pics::kWell), [] { return Well(); });
ArtRegistrar rFenceH(MapPath(pics::kFenceH), [] { return FenceH(96); });
ArtRegistrar rFenceV(MapPath(pics::kFenceV), [] { return FenceV(72); });
ArtRegistrar rSign(MapPath(pics::kSignpost), [] { return Signpost(); });
ArtRegistrar rStall(MapPath(pics::kStall), [] { return Stall(); });
ArtRegistrar rBarrel(MapPath(pics::kBarrel), [] { return Barrel(); });
ArtRegistrar rCrate(MapPath(pics::kCrate), [] { return Crate(); });
ArtRegistrar rHay(MapPath(pics::kHayBale), [] { return HayBale(); });
// The flag must agree with the longer side. Swapped, the ragged edges would run along the short
// ends and the long sides would be cut straight.
ArtRegistrar rRoadH(MapPath(pics::kRoadH), [] { return Road(240, 40, true, 45); });
ArtRegistrar rRoadV(MapPath(pics::kRoadV), [] { return Road(40, 240, false, 46); });
ArtRegistrar rPlaza(MapPath(pics::kPlaza), [] { return Plaza(150, 116); });
ArtRegistrar rLamp(MapPath(pics::kLampPost), [] { return LampPost(); });
ArtRegistrar rChest(MapPath(pics::kChest), [] { return Chest(); });
ArtRegistrar rWoodpile(MapPath(pics::kWoodpile), [] { return Woodpile(); });
ArtRegistrar rCart(MapPath(pics::kCart), [] { return Cart(); });
ArtRegistrar rTurnips(MapPath(pics::kTurnips), [] { return Turnips(150, 3); });

}  // namespace

}  // namespace orv::content
