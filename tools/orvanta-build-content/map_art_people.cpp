// Code-drawn villagers standing on the map (facing the player), the village dog, and the
// ferry captain of the pier's scene.
#include <cmath>

#include "art.h"
#include "map_art_kit.h"
#include "map_art_pics.h"

namespace orv::content {

namespace {

using namespace kit;

enum Headwear { kHair, kStrawHat, kKnitCap, kScarf, kHood, kBald };

struct Look {
  Pixel skin, skinShade;
  Pixel hair;
  Headwear head;
  Pixel hat;
  Pixel tunic, tunicShade;
  Pixel legs;
  bool beard = false;
  bool apron = false;
  bool moustache = false;
  bool pack = false;
  bool braid = false;
  bool tufts = false;
  bool freckles = false;
  bool skirt = false;
  Pixel shadow = C(0x2c4426);  // the ground under the feet: grass unless said otherwise
};

// Villagers stand on a shadow that reaches 8 rows below their feet. The lead stops where his
// head meets their lowest opaque row, so the shadow keeps him in front of them, not on them.
constexpr int kPersonHeight = 40;

// A dithered oval under the feet, only where the figure left the ground clear.
void GroundShadow(Picture& p, double cx, double cy, double rx, double ry, Pixel c) {
  for (int y = 0; y < p.Height(); ++y)
    for (int x = 0; x < p.Width(); ++x) {
      const double dx = (x + 0.5 - cx) / rx, dy = (y + 0.5 - cy) / ry;
      if (dx * dx + dy * dy > 1 || p.Get(x, y) != kClear) continue;
      if ((x + y) % 2 == 0 || dx * dx + dy * dy < 0.45) p.Set(x, y, c);
    }
}

Picture Person(const Look& l, bool child = false) {
  const int w = 24, h = kPersonHeight;
  Picture p(w, h);
  const int top = child ? 8 : 1;
  const int cx = 12;
  // Legs and feet.
  const int legTop = child ? 25 : 24;
  if (l.skirt) {
    for (int y = legTop - 2; y < 30; ++y) Fill(p, cx - 6 - (y - legTop) / 3, y, 12 + 2 * ((y - legTop) / 3), 1, l.tunicShade);
  } else {
    Fill(p, cx - 5, legTop, 4, 6, l.legs);
    Fill(p, cx + 1, legTop, 4, 6, l.legs);
  }
  Fill(p, cx - 6, 30, 5, 2, C(0x42281a));
  Fill(p, cx + 1, 30, 5, 2, C(0x42281a));
  // Pack behind the shoulders.
  if (l.pack) {
    Fill(p, cx - 10, top + 12, 20, 12, C(0x8a5a30));
    Fill(p, cx - 10, top + 12, 20, 2, C(0xa87040));
  }
  // Body and arms.
  const int bodyTop = top + 13;
  for (int y = bodyTop; y < legTop; ++y) Fill(p, cx - 6, y, 12, 1, y > legTop - 3 ? l.tunicShade : l.tunic);
  Fill(p, cx + 3, bodyTop, 3, legTop - bodyTop, l.tunicShade);
  Fill(p, cx - 8, bodyTop + 1, 3, 8, l.tunic);
  Fill(p, cx + 5, bodyTop + 1, 3, 8, l.tunicShade);
  Fill(p, cx - 8, bodyTop + 9, 3, 2, l.skin);
  Fill(p, cx + 5, bodyTop + 9, 3, 2, l.skinShade);
  Fill(p, cx - 6, legTop - 4, 12, 1, C(0x5a3a22));  // belt
  if (l.apron) Fill(p, cx - 4, bodyTop + 3, 8, legTop - bodyTop + 2, C(0xf4f0e6));
  // Head.
  Ellipse(p, cx, top + 7.5, 6, 6.5, l.skin);
  Fill(p, cx + 3, top + 4, 3, 8, l.skinShade);
  Fill(p, cx - 3, top + 8, 2, 2, C(0x2e2450));
  Fill(p, cx + 1, top + 8, 2, 2, C(0x2e2450));
  p.Set(cx - 3, top + 8, C(0xffffff));
  p.Set(cx + 1, top + 8, C(0xffffff));
  p.Set(cx, top + 11, l.skinShade);
  if (l.freckles) {
    p.Set(cx - 4, top + 10, C(0xc07048));
    p.Set(cx + 3, top + 10, C(0xc07048));
  }
  // Hair and headwear.
  switch (l.head) {
    case kHair:
      for (int y = top; y < top + 5; ++y) Fill(p, cx - 6 + (y == top ? 2 : 0), y, 12 - (y == top ? 4 : 0), 1, l.hair);
      Fill(p, cx - 7, top + 3, 2, 7, l.hair);
      Fill(p, cx + 5, top + 3, 2, 7, l.hair);
      break;
    case kStrawHat:
      Fill(p, cx - 10, top + 4, 20, 2, l.hat);
      Ellipse(p, cx, top + 3, 6, 3.5, l.hat);
      Fill(p, cx - 6, top + 4, 12, 1, C(0xa0402e));
      break;
    case kKnitCap:
      Ellipse(p, cx, top + 3.5, 6.5, 4.5, l.hat);
      Fill(p, cx - 7, top + 4, 14, 2, C(0xe8e0d0));
      p.Set(cx, top - 1 < 0 ? 0 : top - 1, l.hat);
      break;
    case kScarf:
      Ellipse(p, cx, top + 4, 7, 5, l.hat);
      Fill(p, cx - 7, top + 4, 2, 9, l.hat);
      Fill(p, cx + 5, top + 4, 2, 9, l.hat);
      Fill(p, cx - 5, top + 4, 10, 1, C(0xf2c84a));
      break;
    case kHood:
      Ellipse(p, cx, top + 6, 8, 8, l.hat);
      Ellipse(p, cx, top + 8, 5, 5.5, l.skin);
      Fill(p, cx - 3, top + 8, 2, 2, C(0x6a8a9a));
      Fill(p, cx + 1, top + 8, 2, 2, C(0x6a8a9a));
      p.Set(cx - 5, top + 3, C(0x7ab84a));
      p.Set(cx + 4, top + 2, C(0x7ab84a));
      break;
    case kBald:
      p.Set(cx - 2, top + 2, C(0xffe8d0));
      p.Set(cx - 1, top + 2, C(0xffe8d0));
      break;
  }
  if (l.beard) {
    Ellipse(p, cx, top + 13, 5, 4, l.hair);
    Fill(p, cx - 2, top + 11, 4, 1, l.hair);
  }
  if (l.moustache) Fill(p, cx - 4, top + 11, 8, 2, l.hair);
  if (l.braid) Fill(p, cx + 6, top + 6, 2, 14, l.hair);
  if (l.tufts) {
    Ellipse(p, cx - 7, top + 2, 2.5, 2.5, l.hair);
    Ellipse(p, cx + 7, top + 2, 2.5, 2.5, l.hair);
  }
  Outline(p);
  GroundShadow(p, cx, 34, 11, 6, l.shadow);
  return p;
}

Picture DogFigure() {
  Picture p(24, 18);
  const Pixel fur = C(0xd8b070), shade = C(0xb08850), dark = C(0x6a4a2a);
  Ellipse(p, 13, 10, 8, 4.5, fur);
  Fill(p, 8, 12, 3, 5, shade);
  Fill(p, 16, 12, 3, 5, shade);
  Ellipse(p, 5.5, 7, 4.5, 4, fur);
  Fill(p, 1, 7, 3, 3, fur);
  p.Set(1, 7, dark);
  p.Set(5, 6, C(0x2e2450));
  Fill(p, 6, 3, 3, 5, shade);  // the floppy ear
  Line(p, 20, 8, 23, 4, fur);
  Line(p, 20, 9, 23, 5, shade);
  Fill(p, 9, 13, 8, 1, shade);
  Outline(p);
  return p;
}

// The dog stands in a taller picture, so that it is drawn over the lead who comes from above
// (objects under 20 rows never are), on a long shadow that keeps the lead coming from below off
// its back.
Picture Dog() {
  Picture p(24, 36);
  Stamp(p, DogFigure(), 0, 8);
  GroundShadow(p, 13, 29.5, 11, 6.5, C(0x2c4426));
  return p;
}

// Bram asleep at his corner table: head on his folded arms, a mug at his elbow. The table is
// part of the picture, so he is solid and can be woken from every side.
Picture BramAsleep() {
  Picture p(40, 46);
  const Pixel tunic = C(0x5a8a5a), tunicShade = C(0x3e6a42), skin = C(0xa86a44), skinShade = C(0x86502e);
  Fill(p, 10, 12, 20, 14, tunic);
  Fill(p, 24, 12, 6, 14, tunicShade);
  Ellipse(p, 20, 19, 6.5, 5.5, skin);
  Fill(p, 23, 16, 3, 7, skinShade);
  p.Set(17, 15, C(0xd89a70));
  p.Set(18, 15, C(0xd89a70));
  Fill(p, 7, 22, 26, 5, tunic);
  Fill(p, 7, 25, 26, 2, tunicShade);
  Fill(p, 6, 23, 3, 3, skin);
  Fill(p, 31, 23, 3, 3, skinShade);
  Fill(p, 15, 24, 10, 1, C(0x3a2418));  // the moustache peeking out
  Fill(p, 2, 27, 36, 6, C(0xa87848));
  Fill(p, 2, 27, 36, 1, C(0xc89868));
  Fill(p, 2, 33, 36, 2, C(0x6a4426));
  Fill(p, 4, 35, 4, 6, C(0x6a4426));
  Fill(p, 32, 35, 4, 6, C(0x5a3a22));
  Fill(p, 31, 20, 5, 7, C(0xd8d0c0));
  Fill(p, 31, 20, 5, 2, C(0xf4ecd8));
  Fill(p, 36, 22, 1, 3, C(0xd8d0c0));
  const Pixel z = C(0xf4f0e6);
  Fill(p, 28, 6, 4, 1, z);
  p.Set(30, 7, z);
  p.Set(29, 8, z);
  Fill(p, 28, 9, 4, 1, z);
  Fill(p, 34, 1, 3, 1, z);
  p.Set(35, 2, z);
  Fill(p, 34, 3, 3, 1, z);
  Outline(p);
  GroundShadow(p, 20, 40, 18, 5.5, C(0x3a2414));
  return p;
}

const Pixel kSkin = C(0xf6cfa6), kSkinShade = C(0xd9a077);
const Pixel kSkinTan = C(0xd8a070), kSkinTanShade = C(0xb07850);
const Pixel kSkinDark = C(0xa86a44), kSkinDarkShade = C(0x86502e);

ArtRegistrar rOdda(MapPath(pics::kOdda), [] {
  Look l{kSkinTan, kSkinTanShade, C(0x5a3020), kScarf, C(0x4f9140), C(0xb05a48), C(0x92263a), C(0x6b4426)};
  l.pack = true;
  l.skirt = true;
  return Person(l);
});
ArtRegistrar rMaro(MapPath(pics::kMaro), [] {
  Look l{kSkin, kSkinShade, C(0xf0f0f4), kHair, 0, C(0x8a5a34), C(0x6a4426), C(0x5a3a22)};
  l.beard = true;
  return Person(l);
});
ArtRegistrar rWren(MapPath(pics::kWren), [] {
  Look l{kSkin, kSkinShade, C(0xd8602a), kHair, 0, C(0x6c98e6), C(0x3c6cc4), C(0x8a6a4a)};
  l.tufts = true;
  l.freckles = true;
  return Person(l, true);
});
ArtRegistrar rHobb(MapPath(pics::kHobb), [] {
  Look l{kSkinTan, kSkinTanShade, C(0x7a5034), kStrawHat, C(0xf2d878), C(0xf4ecd8), C(0xd6c8a8), C(0x3c6cc4)};
  l.apron = false;
  return Person(l);
});
ArtRegistrar rIlsa(MapPath(pics::kIlsa), [] {
  Look l{kSkin, kSkinShade, C(0x3a2418), kHair, 0, C(0x9a2a3a), C(0x72202c), C(0x5a3a22)};
  l.apron = true;
  l.braid = true;
  l.skirt = true;
  l.shadow = C(0x3a2414);  // the inn's floor boards
  return Person(l);
});
ArtRegistrar rBram(MapPath(pics::kBram), [] { return BramAsleep(); });
ArtRegistrar rElowen(MapPath(pics::kElowen), [] {
  Look l{kSkin, kSkinShade, C(0x8a9a7a), kHood, C(0x6a8a6a), C(0x6a8a6a), C(0x4a6a4e), C(0x4a4a3a)};
  l.skirt = true;
  return Person(l);
});
ArtRegistrar rPell(MapPath(pics::kPell), [] {
  // Young and beardless under a red knit cap, as his face icon shows him.
  Look l{kSkinTan, kSkinTanShade, C(0xa09080), kKnitCap, C(0xb83a3a), C(0xf2c84a), C(0xc8a030), C(0x3a4a6a)};
  l.shadow = C(0x9a8458);  // sand
  return Person(l);
});
ArtRegistrar rDog(MapPath(pics::kBiscuit), [] { return Dog(); });
ArtRegistrar rHesk("Images/NPCs/Hesk.gif", [] {
  Look l{kSkinDark, kSkinDarkShade, C(0x2a2a2a), kKnitCap, C(0x2a3a5a), C(0x2a3a6a), C(0x1e2a4e), C(0x3a3a48)};
  l.beard = true;
  l.shadow = C(0x4a3a2a);  // the pier's planks
  return Person(l);
});

}  // namespace

}  // namespace orv::content
