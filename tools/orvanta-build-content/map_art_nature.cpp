// Code-drawn nature for the field levels: trees, bushes, rocks, flowers, stumps, the ground
// squares behind every level, and the cliff and cave pieces.
#include <cmath>

#include "art.h"
#include "map_art_kit.h"
#include "map_art_pics.h"

namespace orv::content {

namespace {

using namespace kit;

// The ramps run from light to dark because the shading treats 0 as lit and 1 as shadow. They must
// stay above the registrars at the end, since objects in one file are initialised in order and the
// drawing functions read them.
const Ramp kLeaf{0x9ccf5a, 0x6fb04a, 0x4f9140, 0x3a7338, 0x2b5630, 0x1f3f2a};
const Ramp kDarkLeaf{0x6fa04e, 0x4f8442, 0x3a6a3a, 0x2b5232, 0x203e2a, 0x172e22};
const Ramp kBirchLeaf{0xc8dc6a, 0xa4c85a, 0x80ac4c, 0x5f8c40, 0x476c36};
const Ramp kBark{0x9a6a42, 0x7a5034, 0x5e3c28, 0x44291c};
const Ramp kStone{0xc4c0b8, 0xa29e98, 0x84807c, 0x666260, 0x4a4848};
const Ramp kCaveStone{0x8a7f8e, 0x6e6474, 0x564e5e, 0x413a4a, 0x2e2a36};

// Paints from back to front: trunk, crown clumps, then speckles. Outline comes last because it
// inks round whatever is opaque by then. For 64 by 84 the trunk is 9 wide from x = 28 and the
// crown takes the top 56 rows.
Picture Tree(int w, int h, const Ramp& leaf, int seed) {
  Picture p(w, h);
  const int trunkW = std::max(6, w / 7);
  const int trunkX = w / 2 - trunkW / 2;
  const int crownH = h * 2 / 3;
  // Trunk with roots, lit on the left.
  for (int y = crownH - 8; y < h - 1; ++y)
    for (int x = trunkX; x < trunkX + trunkW; ++x) {
      double t = static_cast<double>(x - trunkX) / trunkW + (Noise(x, y, seed) - 0.5) * 0.3;
      p.Set(x, y, kBark.At(t));
    }
  Fill(p, trunkX - 2, h - 4, trunkW + 4, 3, kBark[2]);
  Fill(p, trunkX - 3, h - 2, 3, 1, kBark[3]);
  Fill(p, trunkX + trunkW, h - 2, 3, 1, kBark[3]);
  // Crown: a few overlapping shaded clumps, back ones darker.
  const double cx = w / 2.0, r = w / 2.0 - 1.5;
  // This clump reaches just below crownH, while the trunk starts 8 rows above it, so the two
  // overlap and no gap can show. The radius stops 1.5 pixels short of the sides to leave room for
  // the ink.
  ShadedBlob(p, cx, crownH * 0.55, r, crownH * 0.48, leaf, seed);
  // Each clump gets its own seed so that the same grain does not run through all of them. The side
  // clumps stay within the width of the big one.
  ShadedBlob(p, cx - r * 0.45, crownH * 0.45, r * 0.55, crownH * 0.3, leaf, seed + 1);
  ShadedBlob(p, cx + r * 0.4, crownH * 0.62, r * 0.55, crownH * 0.3, leaf, seed + 2);
  ShadedBlob(p, cx - r * 0.1, crownH * 0.25, r * 0.5, crownH * 0.25, leaf, seed + 3);
  // Leaf highlights and dark speckles.
  for (int y = 0; y < crownH; ++y)
    for (int x = 0; x < w; ++x) {
      // Speckling only opaque pixels keeps the crown's silhouette as the clumps left it. About 5
      // in 100 turn lightest, in the upper left only, and about 6 in 100 turn darkest anywhere.
      if (p.Get(x, y) == kClear) continue;
      double n = Noise(x, y, seed + 9);
      if (n < 0.05 && x < cx && y < crownH / 2) p.Set(x, y, leaf[0]);
      else if (n > 0.94) p.Set(x, y, leaf[leaf.colours.size() - 1]);
    }
  Outline(p);
  return p;
}

Picture Pine(int w, int h, int seed) {
  Picture p(w, h);
  const Ramp needles{0x5f9a58, 0x45804a, 0x336a40, 0x255434, 0x1a3e2a};
  Fill(p, w / 2 - 3, h - 14, 6, 13, kBark[1]);
  Fill(p, w / 2 - 3, h - 14, 2, 13, kBark[0]);
  const int tiers = 4;
  for (int t = 0; t < tiers; ++t) {
    // Each tier starts halfway down the one before. With h = 84 the tops are 0, 14, 28 and 42 and
    // each tier is 28 rows high, so the last ends at row 70, where the trunk begins. Lower tiers
    // are painted over the upper ones.
    const int top = t * (h - 14) / (tiers + 1);
    const int bottom = top + (h - 14) * 2 / (tiers + 1);
    // The tiers widen downwards: at w = 44 the half width is about 12 for the first and 21 for the
    // last.
    const double half = (w / 2.0 - 1) * (0.45 + 0.55 * (t + 1) / tiers);
    for (int y = top; y < bottom && y < h - 8; ++y) {
      // f runs from 0 at the tip to just under 1 at the base and sets both width and shade. In the
      // last 15 in 100, noise taken by column and tier, not by row, drops whole columns and so
      // cuts teeth.
      const double f = static_cast<double>(y - top) / (bottom - top);
      const double hw = half * f;
      for (int x = static_cast<int>(w / 2.0 - hw); x <= static_cast<int>(w / 2.0 + hw); ++x) {
        double s = (x - (w / 2.0 - hw)) / (2 * hw + 1);
        double tone = 0.15 + 0.6 * s + 0.25 * f + (Noise(x, y, seed) - 0.5) * 0.3;
        // Jagged lower edge of each tier.
        if (f > 0.85 && Noise(x, t, seed + 5) < 0.5) continue;
        p.Set(x, y, needles.At(tone));
      }
    }
  }
  Outline(p);
  return p;
}

Picture Bush(int w, int h, const Ramp& leaf, int seed, bool berries) {
  Picture p(w, h);
  ShadedBlob(p, w * 0.35, h * 0.55, w * 0.33, h * 0.42, leaf, seed);
  ShadedBlob(p, w * 0.65, h * 0.55, w * 0.33, h * 0.42, leaf, seed + 1);
  ShadedBlob(p, w * 0.5, h * 0.4, w * 0.32, h * 0.36, leaf, seed + 2);
  if (berries)
    for (int i = 0; i < w * h / 40; ++i) {
      // Here i numbers the berry and the second argument picks a separate random number for it, so
      // x and y are not tied together. The other scattering loops use Noise the same way. A 30 by
      // 22 bush gets 16 tries.
      int x = static_cast<int>(Noise(i, 1, seed) * w), y = static_cast<int>(Noise(i, 2, seed) * h);
      // A berry is two pixels, light then dark. The try is dropped unless both lie on leaves, so
      // no berry hangs over the edge.
      if (p.Get(x, y) != kClear && p.Get(x + 1, y) != kClear) {
        p.Set(x, y, C(0xd8403a));
        p.Set(x + 1, y, C(0x92263a));
      }
    }
  Outline(p);
  return p;
}

Picture Rock(int w, int h, const Ramp& stone, int seed) {
  Picture p(w, h);
  ShadedBlob(p, w * 0.5, h * 0.58, w * 0.48, h * 0.42, stone, seed, 0.2);
  ShadedBlob(p, w * 0.42, h * 0.45, w * 0.32, h * 0.32, stone, seed + 1, 0.2);
  // A crack.
  int x = w / 2, y = h / 3;
  for (int i = 0; i < h / 3; ++i) {
    // The crack goes down one row per step and drifts right about half the time, never left. Clear
    // pixels are skipped, so it cannot add to the rock's shape.
    if (p.Get(x, y) != kClear) p.Set(x, y, stone[stone.colours.size() - 1]);
    y += 1;
    x += Noise(i, 0, seed) < 0.5 ? 1 : 0;
  }
  Outline(p);
  return p;
}

Picture Flowers(int w, int h, int seed, Pixel petal, Pixel centre) {
  Picture p(w, h);
  const Pixel stem = C(0x3a7338);
  for (int i = 0; i < w * h / 28; ++i) {
    // The margins leave room for the whole cross of petals and the stem: at 28 by 18, x is 1 to 25
    // and y is 2 to 15, so one pixel more on each side still fits.
    int x = 1 + static_cast<int>(Noise(i, 3, seed) * (w - 3)), y = 2 + static_cast<int>(Noise(i, 4, seed) * (h - 4));
    p.Set(x, y + 1, stem);
    p.Set(x - 1, y, petal);
    p.Set(x + 1, y, petal);
    p.Set(x, y - 1, petal);
    p.Set(x, y, centre);
  }
  return p;
}

Picture GrassTuft(int w, int h, int seed, const Ramp& blades) {
  Picture p(w, h);
  for (int i = 0; i < w; i += 2) {
    // A blade is at least half the height and always shorter than h when h is even: 6 to 11 pixels
    // for h = 12. Its upper half shifts one pixel sideways, and the shade runs from dark at the
    // root to light at the tip.
    int len = h / 2 + static_cast<int>(Noise(i, 0, seed) * h / 2);
    int lean = Noise(i, 1, seed) < 0.5 ? -1 : 1;
    for (int k = 0; k < len; ++k) p.Set(i + (k > len / 2 ? lean : 0), h - 1 - k, blades.At(static_cast<double>(len - k) / len));
  }
  return p;
}

Picture Stump(int w, int h) {
  Picture p(w, h);
  Fill(p, 3, h / 3, w - 6, h - h / 3 - 1, kBark[1]);
  for (int y = h / 3; y < h - 1; ++y) {
    p.Set(3, y, kBark[0]);
    p.Set(w - 4, y, kBark[3]);
    if (y % 3 == 0) p.Set(w / 2, y, kBark[2]);
  }
  Fill(p, 1, h - 3, w - 2, 2, kBark[2]);
  // The cut face is drawn after the trunk so that its lower half covers the trunk's flat top edge.
  // Its radius of w / 2 - 3 matches the trunk's width.
  Ellipse(p, w / 2.0, h / 3.0, w / 2.0 - 3, h / 5.0, C(0xd9b27c));
  Ellipse(p, w / 2.0, h / 3.0, w / 4.0, h / 10.0, C(0xb88c5a));
  Outline(p);
  return p;
}

Picture Log(int w, int h) {
  Picture p(w, h);
  for (int y = 3; y < h - 2; ++y)
    for (int x = 3; x < w - 4; ++x) p.Set(x, y, kBark.At(static_cast<double>(y - 3) / (h - 5) + (Noise(x, y, 7) - 0.5) * 0.25));
  // The sawn end is painted over the right end of the body, hiding its straight edge. The green
  // flecks then sit on row 2, just above the body's first row.
  Ellipse(p, w - 5, h / 2.0, 4, h / 2.0 - 2, C(0xd9b27c));
  Ellipse(p, w - 5, h / 2.0, 2, h / 4.0, C(0xb88c5a));
  for (int x = 6; x < w - 10; x += 7) p.Set(x, 2, C(0x6fb04a));
  Outline(p);
  return p;
}

Picture Mushrooms(int w, int h) {
  Picture p(w, h);
  for (int i = 0; i < 5; ++i) {
    int x = 3 + static_cast<int>(Noise(i, 9, 3) * (w - 7)), y = 4 + static_cast<int>(Noise(i, 8, 3) * (h - 7));
    Fill(p, x, y, 2, 3, C(0xf0e6d0));
    // The cap is centred between the two stalk columns and painted over the stalk, whose top two
    // rows it hides. The ranges of x and y keep each cap and stalk inside the picture.
    Ellipse(p, x + 1, y, 3, 2, C(0xd8403a));
    p.Set(x, y - 1, C(0xffffff));
  }
  return p;
}

// Grass square for the levels' background: wraps at 50 pixels.
Picture GroundSquare(const Ramp& ground, int seed, double speckle, Pixel blade, Pixel flower) {
  Picture p(50, 50);
  for (int y = 0; y < 50; ++y)
    for (int x = 0; x < 50; ++x) {
      // The soft patches wrap at 50 and the fine grain has no pattern to break, so neighbouring
      // squares join without a seam. The sum can reach 1.15, which At clamps to the darkest
      // colour.
      double t = Smooth(x, y, 10, seed, 50) * 0.8 + Noise(x, y, seed + 1) * 0.35;
      p.Set(x, y, ground.At(t));
    }
  for (int i = 0; i < 30; ++i) {
    int x = static_cast<int>(Noise(i, 1, seed) * 50), y = static_cast<int>(Noise(i, 2, seed) * 50);
    // speckle is the chance that a try leaves a blade: 0.7 gives about 21 from the 30 tries.
    if (Noise(i, 3, seed) < speckle) {
      p.Set(x, y, blade);
      // Adding 49 modulo 50 means one row up with wrapping: a blade at row 0 gets its tip at row
      // 49, which is the foot of the square above.
      p.Set(x, (y + 49) % 50, blade);
    }
  }
  // kClear stands for no flowers here. Painting it would punch see-through holes in the ground.
  if (flower != kClear) {
    for (int i = 0; i < 3; ++i) {
      int x = static_cast<int>(Noise(i, 5, seed) * 48), y = static_cast<int>(Noise(i, 6, seed) * 48);
      p.Set(x, y, flower);
    }
  }
  return p;
}

Picture FloorPlanks() {
  Picture p(50, 50);
  const Ramp wood{0xc8925a, 0xb07a48, 0x9a6a3e, 0x845a34};
  for (int y = 0; y < 50; ++y)
    for (int x = 0; x < 50; ++x) {
      int plank = y / 10;
      // The smooth part depends on x and the plank, not on y, so a patch of tone runs the full
      // height of its plank. Odd planks are 0.1 darker to set neighbours apart.
      double t = 0.2 + Smooth(x, plank * 7, 12, 41, 50) * 0.5 + Noise(x, y, 42) * 0.25 + (plank % 2) * 0.1;
      Pixel c = wood.At(t);
      if (y % 10 == 9) c = C(0x5e3c28);
      // Stepping by 23 staggers the joints: planks 0 to 4 break at x = 0, 23, 46, 19 and 42. The
      // nail below sits 4 pixels to the right of each joint, wrapping from 50 to 0 on plank 2.
      int seam = (plank * 23) % 50;
      if (x == seam && y % 10 != 9) c = C(0x6e4a2e);
      p.Set(x, y, c);
    }
  for (int plank = 0; plank < 5; ++plank) p.Set((plank * 23 + 4) % 50, plank * 10 + 4, C(0x5e3c28));
  return p;
}

Picture CaveFloor() {
  Picture p(50, 50);
  const Ramp floor{0x5e5566, 0x524a5a, 0x463f4e, 0x3b3543};
  for (int y = 0; y < 50; ++y)
    for (int x = 0; x < 50; ++x) p.Set(x, y, floor.At(Smooth(x, y, 12, 51, 50) * 0.7 + Noise(x, y, 52) * 0.4));
  for (int i = 0; i < 8; ++i) {
    // Scaling by 49 keeps x at 48 or less, so the dark pixel to the right of each chip still fits.
    int x = static_cast<int>(Noise(i, 1, 53) * 49), y = static_cast<int>(Noise(i, 2, 53) * 49);
    p.Set(x, y, C(0x7a7086));
    p.Set(x + 1, y, C(0x2e2a36));
  }
  return p;
}

Picture SandSquare() {
  Picture p(50, 50);
  const Ramp sand{0xf2dfa4, 0xe8d090, 0xdcc080, 0xcdb070};
  for (int y = 0; y < 50; ++y)
    for (int x = 0; x < 50; ++x) {
      // The wave repeats every 25 pixels across and every 12.5 down. Both divide 50 evenly, so the
      // ripples carry on across the square's edges.
      double ripple = 0.5 + 0.5 * std::sin((x + y * 2.0) * 2 * 3.14159265358979 / 25.0);
      p.Set(x, y, sand.At(ripple * 0.35 + Noise(x, y, 61) * 0.5));
    }
  return p;
}

Picture CliffWall(int w, int h, const Ramp& stone, int seed) {
  Picture p(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // Ragged top edge and blocky strata.
      const double top = 6 + Smooth(x, 0, 9, seed, 0) * 10;
      if (y < top) continue;
      // Layers are 9 rows high, and the smooth shift of 0 to 5 rows makes them wave along the
      // wall. With a shift of 4, row 14 becomes 18 and starts band 2.
      const int band = (y + static_cast<int>(Smooth(x, 3, 14, seed + 1) * 6)) / 9;
      // The tone cycles over three layers. Dividing x by 5 gives each run of five columns one
      // noise value, which makes blocks, and the last five rows are darkened as a foot.
      double t = 0.15 + (band % 3) * 0.2 + (Noise(x / 5, band, seed) - 0.5) * 0.3 + (y > h - 6 ? 0.35 : 0);
      // The first row of each layer becomes a dark joint. The shift must be the same as for band,
      // or the joints would leave the layer edges.
      if ((y + static_cast<int>(Smooth(x, 3, 14, seed + 1) * 6)) % 9 == 0) t = 0.95;
      p.Set(x, y, stone.At(t));
    }
  // Grass lip along the top.
  for (int x = 0; x < w; ++x) {
    // This must stay the same formula as in the loop above, so that the grass follows the ragged
    // edge. Each of the three rows drops about one pixel in five.
    const int top = static_cast<int>(6 + Smooth(x, 0, 9, seed, 0) * 10);
    for (int k = 0; k < 3; ++k)
      if (Noise(x, k, seed) < 0.8) p.Set(x, top + k, k == 0 ? C(0x8cc05a) : C(0x5f9a48));
  }
  Outline(p);
  return p;
}

Picture CaveMouth() {
  Picture p = CliffWall(112, 88, kStone, 77);
  // The dark opening in the middle of the face; very dark but not see-through.
  Ellipse(p, 56, 66, 22, 26, C(0x3b3543));
  // Each darker ellipse is smaller and centred lower, so the shade deepens inwards and the lighter
  // bands are widest at the top. The fill then squares off the foot of the hole down to the
  // picture's last row.
  Ellipse(p, 56, 68, 18, 23, C(0x1e1a24));
  Ellipse(p, 56, 72, 13, 18, C(0x0a080e));
  Fill(p, 38, 80, 36, 8, C(0x0a080e));
  // A few rocks on the threshold.
  Ellipse(p, 36, 84, 5, 3, kStone[1]);
  Ellipse(p, 78, 85, 6, 3, kStone[2]);
  Outline(p);
  return p;
}

Picture Stalagmite(int w, int h, int seed) {
  Picture p(w, h);
  for (int y = 0; y < h; ++y) {
    // Using y + 1 gives the tip some width. The power 0.8 widens faster than a straight cone near
    // the top: half way down an 18 by 36 one, the half width is about 4.6 instead of 4.
    double half = (w / 2.0 - 1) * std::pow(static_cast<double>(y + 1) / h, 0.8);
    for (int x = static_cast<int>(w / 2.0 - half); x <= static_cast<int>(w / 2.0 + half); ++x)
      p.Set(x, y, kCaveStone.At(0.1 + (x - w / 2.0 + half) / (2 * half + 1) * 0.7 + (Noise(x, y, seed) - 0.5) * 0.2));
  }
  Outline(p);
  return p;
}

Picture Crystal() {
  Picture p(26, 34);
  const Ramp glow{0xe8f8ff, 0xa8e4ff, 0x6cc4f0, 0x4a8cd8, 0x3a5cb0};
  auto shard = [&](double baseX, int top, double half, double lean) {
    for (int y = top; y < 30; ++y) {
      double f = static_cast<double>(y - top) / (30 - top);
      // The lean moves only the tip and fades to nothing at the base, so the side shards spread
      // from a common foot. Full width is reached 40 in 100 of the way down.
      double cx = baseX + lean * (1 - f);
      double hw = half * std::min(1.0, f * 2.5);
      for (int x = static_cast<int>(cx - hw); x <= static_cast<int>(cx + hw); ++x)
        p.Set(x, y, glow.At(0.1 + (x - cx + hw) / (2 * hw + 1) * 0.8));
    }
  };
  shard(13, 2, 4.5, 0);
  shard(7, 10, 3.5, -3);
  shard(19, 12, 3.5, 3);
  // Drawn after the shards, so the stone covers their cut-off lower ends.
  Ellipse(p, 13, 31, 11, 3, kCaveStone[2]);
  p.Set(12, 6, C(0xffffff));
  p.Set(12, 7, C(0xffffff));
  Outline(p, C(0x1c2450));
  return p;
}

Picture GlowPool() {
  Picture p(64, 32);
  Ellipse(p, 32, 16, 31, 15, kCaveStone[3]);
  Ellipse(p, 32, 16, 28, 13, C(0x2f6f9a));
  // The lighter ellipses move up and left, in keeping with the light on the shaded blobs.
  Ellipse(p, 30, 14, 20, 8, C(0x4a9cc8));
  Ellipse(p, 27, 12, 8, 3, C(0x8fd8f0));
  return p;
}

Picture CaveRockMass(int w, int h, int seed) {
  Picture p(w, h);
  for (int i = 0; i < 6; ++i) {
    double cx = w * (0.15 + 0.7 * Noise(i, 0, seed)), cy = h * (0.4 + 0.35 * Noise(i, 1, seed));
    ShadedBlob(p, cx, cy, w * 0.22, h * 0.38, kCaveStone, seed + i, 0.2);
  }
  // The broad mass goes over the six clumps and ties them together, leaving them to show where
  // they stick out past it.
  ShadedBlob(p, w * 0.5, h * 0.62, w * 0.48, h * 0.36, kCaveStone, seed + 7, 0.2);
  Outline(p);
  return p;
}

Picture Torch() {
  Picture p(12, 28);
  Fill(p, 5, 10, 3, 17, C(0x6b4426));
  Fill(p, 3, 8, 7, 3, C(0x4a4848));
  // The flame is painted after the holder and reaches down to row 9, over the holder's rows 8 and
  // 9, so it seems to rise from inside.
  Ellipse(p, 6.5, 5, 4, 5, C(0xf08a2a));
  Ellipse(p, 6.5, 6, 2.5, 3.5, C(0xf8d040));
  p.Set(6, 4, C(0xfff4b0));
  Outline(p);
  return p;
}

// A tunnel opening in the cave's rock: a rough arch of cave stone round a dark hole, mist
// drifting out of it. Walked into (the level's link lies in the hole), so drawn beneath the lead.
Picture Tunnel() {
  Picture p(96, 88);
  for (int y = 0; y < 88; ++y)
    for (int x = 0; x < 96; ++x) {
      // The centre lies on the bottom edge, so only the upper half of the ellipse shows, as an
      // arch. The smooth noise below takes up to 0.18 off the limit and roughens the rim.
      const double dx = (x - 48) / 48.0, dy = (y - 88) / 86.0;
      if (dx * dx + dy * dy > 1 - Smooth(x, y, 7, 131) * 0.18) continue;
      const int band = (y + static_cast<int>(Smooth(x, 3, 12, 132) * 5)) / 8;
      p.Set(x, y, kCaveStone.At(0.1 + (band % 3) * 0.22 + (Noise(x / 4, band, 133) - 0.5) * 0.3));
    }
  Ellipse(p, 48, 66, 23, 30, C(0x2e2a36));
  Ellipse(p, 48, 69, 19, 27, C(0x17141c));
  Ellipse(p, 48, 74, 14, 22, C(0x0a080e));
  Fill(p, 30, 80, 36, 8, C(0x0a080e));
  for (int y = 56; y < 88; ++y)
    for (int x = 30; x < 66; ++x) {
      // The mist thickens downwards: at row 72 the factor is 0.5, so the noise must pass 0.7 to
      // show, and above row 68 nothing can.
      const double density = Smooth(x, y, 6, 134) * (y - 56) / 32.0;
      // Matching the exact colour of the innermost hole keeps mist off the stone and the lighter
      // bands, so this must follow the ellipses and use the same value.
      if (p.Get(x, y) == C(0x0a080e) && density > 0.35 && (x + y) % 2 == 0) p.Set(x, y, C(0x8a94a0));
    }
  Outline(p);
  return p;
}

// Daylight falling in where the cave opens to the outside: a pale fan of light over a few worn
// steps. Walked over, drawn beneath the lead.
Picture CaveExit() {
  Picture p(80, 40);
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 80; ++x) {
      // The fan's half width grows from 14 at the top to about 39 at the bottom.
      const double spread = 14 + y * 0.65;
      const double dx = std::abs(x - 40) / spread;
      if (dx > 1) continue;
      const double light = (1 - dx) * (0.35 + y / 60.0);
      // The edge fades in two stages: below 0.12 nothing is drawn, and up to 0.3 only every other
      // pixel is.
      if (light < 0.12 || (light < 0.3 && (x + y) % 2 == 0)) continue;
      p.Set(x, y, Dither(C(0x8a8070), C(0xf8ecc0), std::min(1.0, light * 1.4), x, y));
    }
  for (int step = 0; step < 3; ++step) Fill(p, 24 - step * 3, 18 + step * 7, 32 + step * 6, 1, C(0x6a6050));
  return p;
}

Picture Mist() {
  Picture p(96, 64);
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 96; ++x) {
      const double dx = (x - 48) / 48.0, dy = (y - 32) / 32.0;
      const double d = dx * dx + dy * dy;
      if (d > 1) continue;
      const double density = (1 - d) * (0.5 + Smooth(x, y, 8, 91) * 0.8);
      if (density < 0.25) continue;
      p.Set(x, y, Dither(C(0xb8c4c8), C(0xe4eef0), std::min(1.0, density), x, y));
      // Thin mist loses every other pixel, in a checkerboard. Outline is left out on purpose of
      // the shape: each of these holes touches opaque pixels and would fill with ink.
      if ((x + y) % 2 == 0 && density < 0.55) p.Set(x, y, kClear);
    }
  return p;
}

// Each registrar pairs a file path with the function that draws it. Sizes and seeds are fixed
// here, so changing a seed changes that picture's texture on the next build.
ArtRegistrar rOak(MapPath(pics::kOak), [] { return Tree(64, 84, kLeaf, 11); });
ArtRegistrar rOakDark(MapPath(pics::kDarkOak), [] { return Tree(72, 92, kDarkLeaf, 12); });
ArtRegistrar rBirch(MapPath(pics::kBirch), [] { return Tree(42, 60, kBirchLeaf, 13); });
ArtRegistrar rPine(MapPath(pics::kPine), [] { return Pine(44, 84, 14); });
ArtRegistrar rBush(MapPath(pics::kBush), [] { return Bush(30, 22, kLeaf, 15, false); });
ArtRegistrar rBerry(MapPath(pics::kBerryBush), [] { return Bush(30, 22, kDarkLeaf, 16, true); });
ArtRegistrar rRock(MapPath(pics::kRock), [] { return Rock(32, 24, kStone, 17); });
ArtRegistrar rPebble(MapPath(pics::kPebble), [] { return Rock(16, 12, kStone, 18); });
ArtRegistrar rFlowersY(MapPath(pics::kFlowersYellow), [] { return Flowers(28, 18, 19, C(0xf2c84a), C(0xd87a2a)); });
ArtRegistrar rFlowersP(MapPath(pics::kFlowersPink), [] { return Flowers(28, 18, 20, C(0xf0a0c8), C(0xffffff)); });
ArtRegistrar rGrass(MapPath(pics::kGrassTuft), [] { return GrassTuft(16, 12, 21, Ramp{0x9ccf5a, 0x6fb04a, 0x4f9140}); });
ArtRegistrar rFern(MapPath(pics::kFern), [] { return GrassTuft(22, 16, 22, Ramp{0x7fbf5a, 0x4f9140, 0x2b5630}); });
ArtRegistrar rStump(MapPath(pics::kStump), [] { return Stump(24, 20); });
ArtRegistrar rLog(MapPath(pics::kLog), [] { return Log(52, 16); });
ArtRegistrar rMush(MapPath(pics::kMushrooms), [] { return Mushrooms(20, 14); });
ArtRegistrar rCliff(MapPath(pics::kCliff), [] { return CliffWall(160, 64, kStone, 23); });
ArtRegistrar rCaveMouth(MapPath(pics::kCaveMouth), [] { return CaveMouth(); });
ArtRegistrar rStalag(MapPath(pics::kStalagmite), [] { return Stalagmite(18, 36, 24); });
ArtRegistrar rCrystal(MapPath(pics::kCrystal), [] { return Crystal(); });
ArtRegistrar rPool(MapPath(pics::kGlowPool), [] { return GlowPool(); });
ArtRegistrar rCaveRock(MapPath(pics::kCaveRock), [] { return CaveRockMass(120, 72, 25); });
ArtRegistrar rCaveRockSmall(MapPath(pics::kCaveRockSmall), [] { return CaveRockMass(56, 40, 26); });
ArtRegistrar rCaveWall(MapPath(pics::kCaveWall), [] { return CliffWall(160, 56, kCaveStone, 27); });
ArtRegistrar rTorch(MapPath(pics::kTorch), [] { return Torch(); });
ArtRegistrar rMist(MapPath(pics::kMist), [] { return Mist(); });
ArtRegistrar rTunnel(MapPath(pics::kTunnel), [] { return Tunnel(); });
ArtRegistrar rCaveExit(MapPath(pics::kCaveExit), [] { return CaveExit(); });
// The mist of the looping tunnel, as a character of its scene: it speaks for the player's puzzlement.
ArtRegistrar rMistNpc("Images/NPCs/Mist.gif", [] { return Mist(); });

ArtRegistrar rGrassBg("Images/Background/Meadow.gif", [] {
  return GroundSquare(Ramp{0x8cc45c, 0x7cb852, 0x70ac4a, 0x62a044}, 31, 0.7, C(0x4f9140), C(0xf2e6a0));
});
ArtRegistrar rVillageBg("Images/Background/Village.gif", [] {
  return GroundSquare(Ramp{0x94c460, 0x84b856, 0x76ac4e, 0x6aa048}, 32, 0.5, C(0x5a9444), C(0xf0a0c8));
});
ArtRegistrar rForestBg("Images/Background/Forest.gif", [] {
  // Passing kClear leaves the forest floor without flowers, and the higher chance of 0.8 gives it
  // about 24 brown blades.
  return GroundSquare(Ramp{0x5c8c48, 0x507e42, 0x46703c, 0x3c6236}, 33, 0.8, C(0x7a5a34), kClear);
});
ArtRegistrar rFloorBg("Images/Background/Floor.gif", [] { return FloorPlanks(); });
ArtRegistrar rCaveBg("Images/Background/Cave.gif", [] { return CaveFloor(); });
ArtRegistrar rSandBg("Images/Background/Sand.gif", [] { return SandSquare(); });

}  // namespace

}  // namespace orv::content
