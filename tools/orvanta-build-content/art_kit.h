// Shared tools of the code-drawn interface, front-end and battle pictures: the palette, framed
// panels, two pixel fonts for lettering baked into pictures, and small embedded pixel sprites.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "base/picture.h"

namespace orv::content::art {

// Never pure black, which the game treats as see-through in masked pictures.
constexpr Pixel Hex(uint32_t rgb) { return rgb == 0 ? Rgb(0, 0, 1) : static_cast<Pixel>(rgb); }

// The interface palette, shared by every menu, talk and front-end picture.
inline constexpr Pixel kInk = Hex(0x241a2e);        // outlines and the outer rim of boxes
inline constexpr Pixel kPanel = Hex(0x1c2650);      // inside of menu boxes
inline constexpr Pixel kPanelBand = Hex(0x23306a);  // header bands and inner wells
inline constexpr Pixel kPanelDeep = Hex(0x141b3c);  // sunken areas (gauges, separators)
inline constexpr Pixel kFrameHi = Hex(0xe4ecff);    // frame highlight (top and left)
inline constexpr Pixel kFrame = Hex(0xb8c8f0);      // frame body
inline constexpr Pixel kFrameLo = Hex(0x6c7cb0);    // frame shade (bottom and right)
inline constexpr Pixel kGold = Hex(0xf2c84a);
inline constexpr Pixel kGoldLo = Hex(0xb07c28);
inline constexpr Pixel kLabel = Hex(0x9fb4e8);  // baked captions, quieter than the game's white text
inline constexpr Pixel kWhite = Hex(0xfcf8f0);

// The six elements in the game's order E, F, N, W, H, D: light, mid and dark tone of each.
struct ElementTone {
  char Letter;
  Pixel Light, Mid, Dark;
};
extern const ElementTone kElements[6];

// The three tones of a box frame: highlight (top, left), body, shade (bottom, right).
struct FrameTones {
  Pixel Hi, Mid, Lo;
};
inline constexpr FrameTones kSteel{kFrameHi, kFrame, kFrameLo};

// A framed box: dark rim, bevelled frame `frame` pixels wide (1 to 3), a dark inner line, then
// `fill`. The outer corners take the rim colour so the box reads as rounded when copied opaque.
void Panel(Picture& p, int x, int y, int w, int h, Pixel fill = kPanel, int frame = 2,
           const FrameTones& tones = kSteel);
// A horizontal groove across a panel (a dark line over a light one).
void Groove(Picture& p, int x, int y, int w);
// Vertical gradient between two colours in `steps` bands, ordered-dithered at band edges.
void Gradient(Picture& p, int x, int y, int w, int h, Pixel top, Pixel bottom, int steps);
// Mixes two colours, t = 0 gives a, 1 gives b.
Pixel Mix(Pixel a, Pixel b, double t);

// Lettering. The small font is 5 pixels high, capitals only (lower case is drawn as capitals);
// the large font is 7 pixels high. `scale` enlarges each font pixel.
enum class Font { Small, Large };
int TextWidth(std::string_view text, Font font, int scale = 1);
void Text(Picture& p, int x, int y, std::string_view text, Pixel colour, Font font, int scale = 1);
// Text with a one-pixel drop shadow down and right.
void ShadowText(Picture& p, int x, int y, std::string_view text, Pixel colour, Pixel shadow, Font font, int scale = 1);

// A small pixel sprite given as rows of characters; '.' is left untouched.
struct Ink {
  char Key;
  Pixel Colour;
};
void Sprite(Picture& p, int x, int y, const std::vector<std::string_view>& rows, const std::vector<Ink>& inks);

// The 7 x 7 emblem of element index 0..5 (E, F, N, W, H, D) with its top-left at (x, y).
void ElementEmblem(Picture& p, int x, int y, int element);

// Stable value in [0, 1) for a position and seed, for texture without a random generator.
double Hash(int x, int y, int seed);

}  // namespace orv::content::art
