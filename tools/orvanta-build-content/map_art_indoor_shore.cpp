// Code-drawn pieces of the inn's interior and of the shore and pier.
#include <cmath>

#include "art.h"
#include "map_art_kit.h"
#include "map_art_pics.h"

namespace orv::content {

namespace {

using namespace kit;

// Draws scenery with arithmetic alone: a function takes a fresh picture, lays down ground colours
// by position and noise, then paints details over them, so later calls cover earlier ones. Many of
// them finish with Outline, which has to come after the shapes it works on. Noise is given fixed
// seeds, which keeps the shapes repeatable. The ramps run from light to dark, so index 0 serves as
// a lit edge and the last as shadow. The registrars at the end tie a drawing, with its size, to an
// output path.
const Ramp kWood{0xb07a48, 0x9a6a3e, 0x7a5034, 0x5e3c28, 0x44291c};
const Ramp kDarkWood{0x7a5034, 0x5e3c28, 0x4a2e20, 0x382218};
const Ramp kWater{0x7ac8e8, 0x5ab0dc, 0x4898c8, 0x3a80b4, 0x2e6a9c};

// ---- Inn ----

Picture BackWall(int w, int h) {
  // The lowest 14 rows are the wainscot whatever the height: at h = 64 the plaster takes rows 0 to
  // 49 and the wood 50 to 63. Beams are 4 columns wide and come every 80, starting at the left
  // edge.
  Picture p(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      Pixel c;
      if (y < h - 14) {
        // Plaster above with beams.
        c = (x % 80 < 4) ? kDarkWood[1] : Ramp{0xeee2c8, 0xe2d4b6, 0xd4c4a4}.At(Noise(x, y, 3) * 0.6 + y * 0.01);
        if (y < 5) c = kDarkWood[0];
      } else {
        // Wainscot.
        c = ((x % 16) == 15) ? kWood[3] : kWood.At(0.1 + (y - (h - 14)) * 0.05);
        if (y == h - 14) c = kWood[0];
      }
      p.Set(x, y, c);
    }
  // Windows with the sky outside, and a framed picture.
  for (int wx = 40; wx < w - 40; wx += 160) {
    // The frame is 2 pixels larger than the glass on each side, and the glass is painted into it.
    // At a width of 480 the windows start at 40, 200 and 360, which leaves free the place of the
    // framed picture at 116 to 143.
    Fill(p, wx - 2, 12, 36, 26, kDarkWood[1]);
    Fill(p, wx, 14, 32, 22, C(0x9ad0f0));
    Fill(p, wx, 26, 32, 10, C(0xb8e0f4));
    Fill(p, wx + 15, 14, 2, 22, kDarkWood[1]);
    Fill(p, wx, 24, 32, 2, kDarkWood[1]);
  }
  Fill(p, 116, 14, 28, 20, C(0xc8a040));
  Fill(p, 119, 17, 22, 14, C(0x5a9ac8));
  Fill(p, 119, 25, 22, 6, C(0x4f9140));
  Ellipse(p, 135, 21, 3, 3, C(0xf2e6a0));
  Outline(p);
  return p;
}

Picture SideWall(int w, int h) {
  // Dividing y by 6 in the noise makes a value last for six rows, which draws the grain out into
  // upright streaks.
  Picture p(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) p.Set(x, y, (y % 24 == 0) ? kDarkWood[3] : kDarkWood.At(0.1 + x * 0.06 + Noise(x, y / 6, 4) * 0.2));
  return p;
}

// The front wall of the room with the doorway cut out of its middle (see-through there).
Picture FrontWall(int w, int h, int gap) {
  Picture p(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // Skipped pixels keep the see-through state of the new picture. With w = 480 and gap = 40
      // these are columns 221 to 259, so the opening is 39 wide.
      if (std::abs(x - w / 2) < gap / 2) continue;
      p.Set(x, y, y < 4 ? kDarkWood[0] : kDarkWood.At(0.2 + Noise(x / 8, y, 5) * 0.3 + (x % 16 == 0 ? 0.4 : 0)));
    }
  return p;
}

Picture Rug(int w, int h) {
  Picture p(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // The distance to the nearest edge picks the border: 0 and 1 dark, 2 to 4 gold, 5 and 6 red.
      // Further in, the summed distances from the centre repeat every 12 and give nested diamonds.
      // The border tests must come first, or the diamonds would run through to the edge.
      const int b = std::min(std::min(x, w - 1 - x), std::min(y, h - 1 - y));
      Pixel c = C(0x9a2a3a);
      if (b < 2) c = C(0x5a1a26);
      else if (b < 5) c = C(0xd8a040);
      else if (b < 7) c = C(0x72202c);
      else if ((std::abs(x - w / 2) + std::abs(y - h / 2)) % 12 < 3) c = C(0xd8a040);
      else if ((std::abs(x - w / 2) + std::abs(y - h / 2)) % 12 < 5) c = C(0x2e4a7a);
      p.Set(x, y, c);
    }
  // Tassels.
  for (int x = 2; x < w - 2; x += 3) {
    // Clearing one pixel in three leaves threads two wide, at 3 and 4, 6 and 7 and so on. This has
    // to follow the fill, which covers these rows too.
    p.Set(x, 0, kClear);
    p.Set(x, h - 1, kClear);
  }
  return p;
}

Picture Table(int w, int h) {
  Picture p(w, h);
  // The parts are stacked from the height: at h = 34 the top takes rows 1 to 24, the front edge 25
  // to 27 and the legs 28 to 32. Changing one offset opens a gap or an overlap with the next.
  Fill(p, 1, 1, w - 2, h - 10, kWood[1]);
  Fill(p, 1, 1, w - 2, 2, kWood[0]);
  for (int x = 1; x < w - 1; x += 8) Fill(p, x, 3, 1, h - 12, kWood[2]);
  Fill(p, 1, h - 9, w - 2, 3, kWood[3]);
  Fill(p, 3, h - 6, 4, 5, kWood[3]);
  Fill(p, w - 7, h - 6, 4, 5, kWood[4]);
  // A mug and a plate.
  Fill(p, 8, 5, 5, 6, C(0xd8d0c0));
  Fill(p, 8, 5, 5, 2, C(0xf4ecd8));
  Ellipse(p, w - 14, 9, 6, 3, C(0xf4f0e6));
  Ellipse(p, w - 14, 9, 3, 1.5, C(0xc85a3a));
  Outline(p);
  return p;
}

Picture Chair() {
  Picture p(16, 22);
  Fill(p, 2, 1, 12, 9, kWood[1]);
  Fill(p, 4, 3, 8, 1, kWood[3]);
  Fill(p, 4, 6, 8, 1, kWood[3]);
  Fill(p, 1, 10, 14, 4, kWood[0]);
  Fill(p, 2, 14, 2, 7, kWood[2]);
  Fill(p, 12, 14, 2, 7, kWood[3]);
  Outline(p);
  return p;
}

Picture Counter(int w, int h) {
  Picture p(w, h);
  Fill(p, 1, 1, w - 2, 6, kWood[0]);
  Fill(p, 1, 7, w - 2, h - 8, kDarkWood[1]);
  for (int x = 1; x < w - 1; x += 14) Fill(p, x, 7, 2, h - 8, kDarkWood[3]);
  Fill(p, 1, 6, w - 2, 1, kWood[3]);
  // Bottles and a bell on top.
  const uint32_t bottles[] = {0x4a8a4a, 0x8a3a2a, 0x3a5a8a, 0xc8a040};
  // Bottles stand 7 apart from column 10, so the last ends at 33; a narrow counter would push the
  // bell, placed from the right edge, into them.
  for (int i = 0; i < 4; ++i) {
    Fill(p, 10 + i * 7, 0, 3, 5, C(bottles[i]));
    p.Set(11 + i * 7, 0, C(0xf4ecd8));
  }
  Ellipse(p, w - 20, 3, 4, 3, C(0xf2c84a));
  Outline(p);
  return p;
}

Picture Fireplace() {
  Picture p(52, 60);
  const Ramp brick{0xc87a5a, 0xb06a4c, 0x985a40, 0x7a4a36};
  for (int y = 0; y < 60; ++y)
    for (int x = 0; x < 52; ++x) {
      // Bricks are 10 by 5 with odd rows shifted by half a brick. Noise is taken per brick, not
      // per pixel, so a brick has one shade. In row 1 column 4 is a joint, since 4 + 5 leaves 9.
      const int row = y / 5;
      Pixel c = brick.At(Noise((x + (row % 2) * 5) / 10, row, 6) * 0.7);
      if (y % 5 == 4 || (x + (row % 2) * 5) % 10 == 9) c = C(0x8a8070);
      p.Set(x, y, c);
    }
  Fill(p, 0, 28, 52, 4, kWood[1]);
  // The ellipse gives the rounded top of the opening and the rectangle carries it down to the
  // floor. The fire goes on next and the log last, so that it lies in front of the flames.
  Ellipse(p, 26, 48, 14, 14, C(0x2a1a1a));
  Fill(p, 12, 48, 28, 12, C(0x2a1a1a));
  Ellipse(p, 26, 55, 9, 6, C(0xf08a2a));
  Ellipse(p, 26, 56, 5, 4, C(0xf8d040));
  Fill(p, 16, 57, 20, 2, kWood[3]);
  Outline(p);
  return p;
}

Picture Bed() {
  Picture p(36, 52);
  Fill(p, 1, 1, 34, 50, kWood[2]);
  Fill(p, 4, 4, 28, 44, C(0xf4f0e6));
  Ellipse(p, 18, 11, 10, 5, C(0xffffff));
  Fill(p, 4, 18, 28, 30, C(0x5a7cc0));
  // Folds every 6 rows, from 18 to 42, all within the blanket.
  for (int y = 18; y < 48; y += 6) Fill(p, 4, y, 28, 1, C(0x4862a0));
  Fill(p, 1, 1, 34, 3, kWood[0]);
  Outline(p);
  return p;
}

Picture Shelf() {
  Picture p(44, 52);
  Fill(p, 1, 1, 42, 50, kDarkWood[1]);
  Fill(p, 3, 3, 38, 46, kDarkWood[3]);
  const uint32_t spines[] = {0x9a2a3a, 0x3a5a8a, 0x4a8a4a, 0xc8a040, 0x6a4a8a, 0xb05a30};
  for (int shelf = 0; shelf < 3; ++shelf) {
    const int base = 16 + shelf * 15;
    Fill(p, 3, base, 38, 2, kWood[1]);
    for (int b = 0; b < 9; ++b) {
      // Books stand on the board, so the height is taken upwards from base. It may not pass 13:
      // the board above ends 13 rows higher, at row 17 for the shelf with base 31. A noise value
      // of 0.5 gives 8 + 2 = 10.
      const int hgt = 8 + static_cast<int>(Noise(b, shelf, 7) * 5);
      Fill(p, 4 + b * 4, base - hgt, 3, hgt, C(spines[(b + shelf * 2) % 6]));
    }
  }
  Outline(p);
  return p;
}

Picture Plant() {
  Picture p(18, 26);
  Fill(p, 4, 17, 10, 8, C(0xb06a4c));
  Fill(p, 3, 16, 12, 2, C(0xc87a5a));
  const Ramp leaf{0x7fbf5a, 0x4f9140, 0x2b5630};
  // The leaves come after the pot and reach down to its rim, which they partly hide.
  ShadedBlob(p, 9, 9, 7, 8, leaf, 8);
  Outline(p);
  return p;
}

Picture DoorMat() {
  Picture p(40, 14);
  for (int y = 0; y < 14; ++y)
    for (int x = 0; x < 40; ++x) p.Set(x, y, ((x + y) % 4 < 2) ? C(0xb89a62) : C(0x9e8250));
  Fill(p, 0, 0, 40, 1, C(0x846a40));
  Fill(p, 0, 13, 40, 1, C(0x846a40));
  return p;
}

// ---- Shore ----

Picture Sea(int w, int h, int seed) {
  Picture p(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // The shade deepens from 0.15 at the top by up to 0.6 towards the bottom, with slow noise on
      // top. The product with 0.6 is formed before dividing by h, so the division is not an
      // integer one.
      double t = 0.15 + y * 0.6 / h + Smooth(x, y, 10, seed) * 0.3;
      p.Set(x, y, kWater.At(t));
    }
  // Wave glints.
  for (int i = 0; i < w * h / 120; ++i) {
    // The number of glints follows the area, 240 for a sea of 240 by 120. Taking 6 off the width
    // leaves room for the longest glint at the right edge.
    int x = static_cast<int>(Noise(i, 1, seed) * (w - 6)), y = static_cast<int>(Noise(i, 2, seed) * h);
    Fill(p, x, y, 3 + static_cast<int>(Noise(i, 3, seed) * 4), 1, C(0xc8ecf8));
  }
  return p;
}

Picture Surf(int w) {
  Picture p(w, 14);
  for (int x = 0; x < w; ++x) {
    // The waterline is chosen per column and the bands hang from it. For an edge of 7, rows 0 to 4
    // are water, 5 and 6 foam, 7 and 8 thin water, 9 and 10 a checkered wet sand; the rest stays
    // see-through so the beach shows.
    const int edge = 4 + static_cast<int>(Smooth(x, 0, 8, 71) * 6);
    for (int y = 0; y < 14; ++y) {
      if (y < edge - 2) p.Set(x, y, kWater[1]);
      else if (y < edge) p.Set(x, y, C(0xf4fcff));
      else if (y < edge + 2) p.Set(x, y, C(0xd8ecf0));
      else if (y < edge + 4 && (x + y) % 2 == 0) p.Set(x, y, C(0xd2c48c));
    }
  }
  return p;
}

Picture Boat() {
  Picture p(68, 30);
  for (int y = 6; y < 26; ++y) {
    const double f = (y - 6) / 20.0;
    // Squaring f makes the hull nearly upright at first and then curve in quickly: the inset is 0
    // at the top, 3 halfway down and 12 in the last row.
    const int inset = static_cast<int>(f * f * 14);
    for (int x = 2 + inset; x < 66 - inset; ++x) p.Set(x, y, y < 10 ? C(0xf4f0e6) : kWood.At(0.1 + f * 0.8));
  }
  Fill(p, 10, 6, 48, 2, C(0xd8483a));
  Fill(p, 12, 10, 44, 6, kWood[3]);
  Fill(p, 30, 0, 3, 12, kWood[2]);
  Line(p, 20, 14, 50, 12, kWood[0]);
  Outline(p);
  return p;
}

Picture Shell() {
  Picture p(10, 8);
  Ellipse(p, 5, 5, 4.5, 3.5, C(0xf8d8c8));
  // The ribs fan out from one point at the bottom to columns 2, 4, 6 and 8.
  for (int x = 2; x < 9; x += 2) Line(p, 5, 7, x, 2, C(0xe0a890));
  return p;
}

Picture Driftwood() {
  Picture p(44, 12);
  for (int x = 2; x < 42; ++x) {
    // The cast cuts towards zero, so the middle is 5, 6 or 7 and the log bends by one pixel either
    // way. Its shadow row then lies no lower than 9.
    const int mid = 6 + static_cast<int>(std::sin(x * 0.25) * 1.5);
    Fill(p, x, mid - 2, 1, 4, x % 7 == 0 ? C(0x9a8a78) : C(0xc8b8a0));
    p.Set(x, mid + 2, C(0x8a7a68));
  }
  Line(p, 30, 5, 36, 1, C(0xc8b8a0));
  Outline(p);
  return p;
}

Picture Pier(int w, int h) {
  Picture p(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // The first noise is shared by a board piece of 12 by 7 and sets its tone; the second
      // changes per pixel and gives the grain.
      Pixel c = kWood.At(0.15 + Noise(x / 12, y / 7, 81) * 0.4 + Noise(x, y, 82) * 0.2);
      if (y % 7 == 6) c = kWood[4];
      if (x < 2 || x >= w - 2) c = kWood[3];
      p.Set(x, y, c);
    }
  // Nails start at row 3 and step by 7 like the boards, so they stay clear of the dark gaps at
  // rows 6, 13 and on.
  for (int y = 3; y < h; y += 7) {
    p.Set(4, y, C(0x6a6a7a));
    p.Set(w - 5, y, C(0x6a6a7a));
  }
  return p;
}

Picture Post() {
  Picture p(12, 26);
  Fill(p, 2, 4, 8, 21, kWood[2]);
  Fill(p, 2, 4, 2, 21, kWood[0]);
  Ellipse(p, 6, 4, 4, 2.5, kWood[1]);
  Fill(p, 1, 12, 10, 3, C(0xd8c890));  // rope
  Outline(p);
  return p;
}

Picture NetRack() {
  Picture p(44, 40);
  Fill(p, 2, 4, 3, 35, kWood[2]);
  Fill(p, 39, 4, 3, 35, kWood[3]);
  Fill(p, 0, 4, 44, 3, kWood[1]);
  // Two sets of diagonals make the mesh. The 100 is a multiple of 4, so it keeps x - y positive
  // without moving the lines.
  for (int y = 7; y < 32; ++y)
    for (int x = 5; x < 39; ++x)
      if ((x + y) % 4 == 0 || (x - y + 100) % 4 == 0) p.Set(x, y, C(0xd8c890));
  Ellipse(p, 14, 22, 3, 2, C(0xf08a2a));
  Ellipse(p, 30, 26, 3, 2, C(0xf08a2a));
  Outline(p);
  return p;
}

Picture Lighthouse() {
  Picture p(48, 132);
  for (int y = 28; y < 128; ++y) {
    // The tower widens downwards, from a half width of 10 at row 28 to almost 19 at row 127.
    const double half = 10 + (y - 28) * 0.09;
    for (int x = static_cast<int>(24 - half); x < static_cast<int>(24 + half); ++x) {
      // Bands are 20 rows high and start with red, so five fit into the 100 rows and the lowest is
      // red again.
      const bool red = ((y - 28) / 20) % 2 == 0;
      // Runs from about 0 at the left edge to 1 at the right, whatever the width of the row, so
      // the shading follows the taper.
      const double s = (x - 24 + half) / (2 * half);
      Pixel c = red ? Ramp{0xe85a48, 0xd8483a, 0xb0382e, 0x882a24}.At(s) : Ramp{0xfaf6ee, 0xece6da, 0xd4ccbc, 0xb8b0a0}.At(s);
      p.Set(x, y, c);
    }
  }
  Fill(p, 10, 124, 28, 7, C(0x8a8478));
  Fill(p, 20, 112, 8, 12, kWood[3]);
  Fill(p, 12, 24, 24, 4, C(0x3a3a48));
  Fill(p, 15, 10, 18, 14, C(0x3a3a48));
  // The lamp room stands dark: nobody has lit the lamp since its keeper left. Cold glass, an
  // unlit lens and the window bars.
  Fill(p, 17, 12, 14, 10, C(0x4a5a70));
  Fill(p, 17, 12, 4, 10, C(0x7a8ca4));
  Ellipse(p, 24, 17, 3, 3.5, C(0x8a7a5a));
  Fill(p, 23, 12, 1, 10, C(0x3a3a48));
  // The roof is built upwards from row 9, just above the lamp room, losing one column per row: 20
  // wide at its foot, 11 at the top.
  for (int y = 0; y < 10; ++y) Fill(p, 14 + y / 2, 9 - y, 20 - y, 1, C(0xb0382e));
  Outline(p);
  return p;
}

Picture DuneGrass() {
  Picture p(22, 16);
  const Ramp blades{0xd8d890, 0xb8c070, 0x98a858};
  for (int i = 0; i < 11; ++i) {
    const int x = 1 + i * 2, len = 7 + static_cast<int>(Noise(i, 0, 91) * 8);
    // The remainder of i gives blades that lean left, stand upright or lean right in turn. A
    // leaning blade moves one column for every 5 rows, so it is 2 columns over at k = 10.
    for (int k = 0; k < len; ++k) p.Set(x + (k * (i % 3 - 1)) / 5, 15 - k, blades.At(static_cast<double>(k) / len));
  }
  return p;
}

Picture Ferry() {
  Picture p(112, 52);
  for (int y = 20; y < 48; ++y) {
    const double f = (y - 20) / 28.0;
    // The same curve as the boat's hull, with the inset growing towards 18.
    const int inset = static_cast<int>(f * f * 18);
    for (int x = 2 + inset; x < 110 - inset; ++x) p.Set(x, y, y < 25 ? C(0xf4f0e6) : Ramp{0x4a6ab0, 0x3a5a9a, 0x2e4a80}.At(f));
  }
  // The cabin goes down to row 21 while the hull begins at 20, and the overlap leaves no gap
  // between them.
  Fill(p, 30, 6, 50, 16, C(0xf4f0e6));
  Fill(p, 30, 6, 50, 3, C(0xd8483a));
  for (int x = 36; x < 78; x += 10) Fill(p, x, 12, 6, 5, C(0x9ad0f0));
  Fill(p, 64, 0, 6, 8, C(0x3a3a48));
  Fill(p, 64, 0, 6, 2, C(0xd8483a));
  Outline(p);
  return p;
}

// A strip along the tideline that blocks walking; a tileset tile, never drawn.
Picture TideLine() {
  Picture p(240, 8);
  Fill(p, 0, 0, 240, 8, C(0x4898c8));
  return p;
}

ArtRegistrar rSeaBg("Images/Background/Sea.gif", [] {
  Picture p(50, 50);
  for (int y = 0; y < 50; ++y)
    for (int x = 0; x < 50; ++x) p.Set(x, y, kWater.At(0.3 + Smooth(x, y, 10, 73, 50) * 0.45 + Noise(x, y, 74) * 0.15));
  for (int i = 0; i < 10; ++i) {
    // Glints are 4 wide and x is scaled by 46, so they end inside the 50 columns.
    const int x = static_cast<int>(Noise(i, 1, 75) * 46), y = static_cast<int>(Noise(i, 2, 75) * 50);
    Fill(p, x, y, 4, 1, C(0xc8ecf8));
  }
  return p;
});
// Registrars are built during static initialisation, in the order written. They must stay below
// the ramps, which are then ready before a drawing could run. The back and front walls share the
// width 480 so that they close the same room.
ArtRegistrar rBack(MapPath(pics::kBackWall), [] { return BackWall(480, 64); });
ArtRegistrar rSide(MapPath(pics::kSideWall), [] { return SideWall(14, 400); });
ArtRegistrar rFront(MapPath(pics::kFrontWall), [] { return FrontWall(480, 14, 40); });
ArtRegistrar rRug(MapPath(pics::kRug), [] { return Rug(104, 64); });
ArtRegistrar rTable(MapPath(pics::kTable), [] { return Table(52, 34); });
ArtRegistrar rChair(MapPath(pics::kChair), [] { return Chair(); });
ArtRegistrar rCounter(MapPath(pics::kCounter), [] { return Counter(140, 30); });
ArtRegistrar rFire(MapPath(pics::kFireplace), [] { return Fireplace(); });
ArtRegistrar rBed(MapPath(pics::kBed), [] { return Bed(); });
ArtRegistrar rShelf(MapPath(pics::kShelf), [] { return Shelf(); });
ArtRegistrar rPlant(MapPath(pics::kPlant), [] { return Plant(); });
ArtRegistrar rMat(MapPath(pics::kDoorMat), [] { return DoorMat(); });
ArtRegistrar rSea(MapPath(pics::kSea), [] { return Sea(240, 120, 72); });
ArtRegistrar rSurf(MapPath(pics::kSurf), [] { return Surf(240); });
ArtRegistrar rBoat(MapPath(pics::kBoat), [] { return Boat(); });
ArtRegistrar rShell(MapPath(pics::kShell), [] { return Shell(); });
ArtRegistrar rDrift(MapPath(pics::kDriftwood), [] { return Driftwood(); });
ArtRegistrar rPier(MapPath(pics::kPier), [] { return Pier(56, 210); });
ArtRegistrar rPost(MapPath(pics::kPost), [] { return Post(); });
ArtRegistrar rNet(MapPath(pics::kNetRack), [] { return NetRack(); });
ArtRegistrar rLight(MapPath(pics::kLighthouse), [] { return Lighthouse(); });
ArtRegistrar rDune(MapPath(pics::kDuneGrass), [] { return DuneGrass(); });
ArtRegistrar rFerry(MapPath(pics::kFerry), [] { return Ferry(); });
ArtRegistrar rTide(MapPath(pics::kTideLine), [] { return TideLine(); });

}  // namespace

}  // namespace orv::content
