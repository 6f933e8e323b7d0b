// Panels, pixel fonts, embedded sprites and element emblems for the code-drawn pictures.
#include "art_kit.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <string>
#include <vector>

namespace orv::content::art {

// The position in this table is the element number used elsewhere: ElementEmblem picks its shape
// and its tones with the same index, and the menu rows store it. Reordering the entries means
// reordering the emblem shapes and every stored element number with them.
const ElementTone kElements[6] = {
    {'E', Hex(0xeccb7a), Hex(0xb88a3a), Hex(0x6e4e1e)},  // earth
    {'F', Hex(0xffa060), Hex(0xe0402a), Hex(0x8a1c1c)},  // fire
    {'N', Hex(0xb0f08c), Hex(0x4cb84a), Hex(0x22702e)},  // wind
    {'W', Hex(0x94d4ff), Hex(0x3a84e0), Hex(0x1c3e8a)},  // water
    {'H', Hex(0xffb4d2), Hex(0xe0508c), Hex(0x8a2050)},  // heart
    {'D', Hex(0xcaa4f4), Hex(0x7a48c0), Hex(0x3a1e6a)},  // dark
};

// Each channel moves separately from a to b and is rounded to the nearest integer. The result goes
// back through Hex, so a mix that lands on pure black comes out as (0, 0, 1) and stays visible in
// masked pictures. t is not clamped, so callers must keep it within 0 to 1 or a channel can leave
// its range.
Pixel Mix(Pixel a, Pixel b, double t) {
  auto lerp = [t](int u, int v) { return static_cast<int>(std::lround(u + (v - u) * t)); };
  return Hex(Rgb(lerp(Red(a), Red(b)), lerp(Green(a), Green(b)), lerp(Blue(a), Blue(b))));
}

// The box is built by overpainting: the whole area in ink first, then the frame rings from the
// outside in, then the fill. Ink that is not painted over remains as the rim and the inner line,
// so the order of the steps matters. Width and height must each exceed 2 * frame + 4 for any fill
// to show.
void Panel(Picture& p, int x, int y, int w, int h, Pixel fill, int frame, const FrameTones& tones) {
  frame = std::clamp(frame, 1, 3);
  FillRect(p, x, y, w, h, kInk);  // the rim, and the dark line inside the frame
  for (int i = 1; i <= frame; ++i) {
    // Ring i lies i pixels inside the box edge. x2 and y2 are the last pixels inside the ring, not
    // one past it, hence the + 1 in the widths and heights below.
    const int x1 = x + i, y1 = y + i, x2 = x + w - 1 - i, y2 = y + h - 1 - i;
    // The outermost ring carries the bevel; inner rings are the plain frame colour.
    const Pixel hi = i == 1 ? tones.Hi : tones.Mid;
    // The shade belongs to the innermost ring. With frame 2, ring 1 gets highlight and body and
    // ring 2 gets body and shade; with frame 1 the single ring carries both highlight and shade.
    const Pixel lo = i == frame ? tones.Lo : tones.Mid;
    DrawRectOutline(p, x1, y1, x2, y2, tones.Mid);
    FillRect(p, x1, y1, x2 - x1 + 1, 1, hi);
    FillRect(p, x1, y1, 1, y2 - y1 + 1, hi);
    // The shade is drawn after the highlight, so it wins the two corners they share, bottom left
    // and top right.
    FillRect(p, x1, y2, x2 - x1 + 1, 1, lo);
    FillRect(p, x2, y1, 1, y2 - y1 + 1, lo);
  }
  // Rounded outer corners.
  for (int cx : {x + 1, x + w - 2})
    for (int cy : {y + 1, y + h - 2}) p.Set(cx, cy, kInk);
  // The offset counts one rim pixel, the frame and one inner dark line. A 100 x 30 panel with
  // frame 2 is filled from (4, 4) over 92 x 22 pixels, which is why many painters start their own
  // decoration at 4.
  FillRect(p, x + frame + 2, y + frame + 2, w - 2 * frame - 4, h - 2 * frame - 4, fill);
}

void Groove(Picture& p, int x, int y, int w) {
  FillRect(p, x, y, w, 1, kPanelDeep);
  // The light line is mixed from the default panel colour, about (76, 90, 138), so it suits boxes
  // filled with kPanel. A groove takes up two rows, y and y + 1.
  FillRect(p, x, y + 1, w, 1, Mix(kPanel, kFrameLo, 0.6));
}

// Each row gets a fractional band number, and a 4 x 4 threshold pattern decides for each pixel
// whether it takes that band or the next. This gives soft edges with no more than `steps` colours.
void Gradient(Picture& p, int x, int y, int w, int h, Pixel top, Pixel bottom, int steps) {
  static const int kBayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
  // At least two bands are needed, because steps - 1 is a divisor below.
  steps = std::max(steps, 2);
  for (int j = 0; j < h; ++j) {
    // The first row is exactly `top` and the last exactly `bottom`; a gradient one row high is all
    // `top`.
    const double t = h > 1 ? static_cast<double>(j) / (h - 1) : 0;
    const double band = t * (steps - 1);
    for (int i = 0; i < w; ++i) {
      const double frac = band - std::floor(band);
      // For a 42-row gradient of 5 steps starting at y = 4, row j = 5 has band 0.488, so frac * 16
      // is about 7.8. The thresholds in that pattern row are 12, 4, 14 and 6: pixels on 4 and 6
      // move up to band 1, the others stay in band 0. The pattern follows picture coordinates, so
      // neighbouring gradients line up.
      const int level =
          static_cast<int>(std::floor(band)) + (frac * 16 > kBayer[(y + j) & 3][(x + i) & 3] + 0.5 ? 1 : 0);
      p.Set(x + i, y + j, Mix(top, bottom, static_cast<double>(std::min(level, steps - 1)) / (steps - 1)));
    }
  }
}

namespace {

using Glyph = std::vector<std::string>;

// Rows of one glyph must be equally long, since the first row alone sets the advance. Widths may
// differ between glyphs, as with the 5-wide M and W. The table is built on the first call and
// lives until the program ends.
const std::map<char, Glyph>& SmallGlyphs() {
  static const std::map<char, Glyph> g = {
      {'A', {".#.", "#.#", "###", "#.#", "#.#"}},
      {'B', {"##.", "#.#", "##.", "#.#", "##."}},
      {'C', {".##", "#..", "#..", "#..", ".##"}},
      {'D', {"##.", "#.#", "#.#", "#.#", "##."}},
      {'E', {"###", "#..", "##.", "#..", "###"}},
      {'F', {"###", "#..", "##.", "#..", "#.."}},
      {'G', {".##", "#..", "#.#", "#.#", ".##"}},
      {'H', {"#.#", "#.#", "###", "#.#", "#.#"}},
      {'I', {"###", ".#.", ".#.", ".#.", "###"}},
      {'J', {"..#", "..#", "..#", "#.#", ".#."}},
      {'K', {"#.#", "#.#", "##.", "#.#", "#.#"}},
      {'L', {"#..", "#..", "#..", "#..", "###"}},
      {'M', {"#...#", "##.##", "#.#.#", "#...#", "#...#"}},
      {'N', {"#..#", "##.#", "#.##", "#..#", "#..#"}},
      {'O', {".#.", "#.#", "#.#", "#.#", ".#."}},
      {'P', {"##.", "#.#", "##.", "#..", "#.."}},
      {'Q', {".#.", "#.#", "#.#", "##.", ".##"}},
      {'R', {"##.", "#.#", "##.", "#.#", "#.#"}},
      {'S', {".##", "#..", ".#.", "..#", "##."}},
      {'T', {"###", ".#.", ".#.", ".#.", ".#."}},
      {'U', {"#.#", "#.#", "#.#", "#.#", "###"}},
      {'V', {"#.#", "#.#", "#.#", "#.#", ".#."}},
      {'W', {"#...#", "#...#", "#.#.#", "##.##", "#...#"}},
      {'X', {"#.#", "#.#", ".#.", "#.#", "#.#"}},
      {'Y', {"#.#", "#.#", ".#.", ".#.", ".#."}},
      {'Z', {"###", "..#", ".#.", "#..", "###"}},
      {'0', {"###", "#.#", "#.#", "#.#", "###"}},
      {'1', {".#.", "##.", ".#.", ".#.", "###"}},
      {'2', {"##.", "..#", ".#.", "#..", "###"}},
      {'3', {"##.", "..#", ".#.", "..#", "##."}},
      {'4', {"#.#", "#.#", "###", "..#", "..#"}},
      {'5', {"###", "#..", "##.", "..#", "##."}},
      {'6', {".##", "#..", "###", "#.#", "###"}},
      {'7', {"###", "..#", ".#.", ".#.", ".#."}},
      {'8', {"###", "#.#", "###", "#.#", "###"}},
      {'9', {"###", "#.#", "###", "..#", "##."}},
      {' ', {"..", "..", "..", "..", ".."}},
      {'.', {".", ".", ".", ".", "#"}},
      {',', {"..", "..", "..", ".#", "#."}},
      {'!', {"#", "#", "#", ".", "#"}},
      {'?', {"##.", "..#", ".#.", "...", ".#."}},
      {':', {".", "#", ".", "#", "."}},
      {'-', {"...", "...", "###", "...", "..."}},
      {'/', {"..#", "..#", ".#.", "#..", "#.."}},
      {'\'', {"#", "#", ".", ".", "."}},
      {'+', {"...", ".#.", "###", ".#.", "..."}},
      {'(', {".#", "#.", "#.", "#.", ".#"}},
      {')', {"#.", ".#", ".#", ".#", "#."}},
      {'<', {"..#", ".#.", "#..", ".#.", "..#"}},
      {'>', {"#..", ".#.", "..#", ".#.", "#.."}},
  };
  return g;
}

// This set has no glyphs for + ( ) < and >, so those characters vanish from large text. Key help
// that shows "<>" has to use the small font.
const std::map<char, Glyph>& LargeGlyphs() {
  static const std::map<char, Glyph> g = {
      {'A', {".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
      {'B', {"####.", "#...#", "#...#", "####.", "#...#", "#...#", "####."}},
      {'C', {".###.", "#...#", "#....", "#....", "#....", "#...#", ".###."}},
      {'D', {"####.", "#...#", "#...#", "#...#", "#...#", "#...#", "####."}},
      {'E', {"#####", "#....", "#....", "####.", "#....", "#....", "#####"}},
      {'F', {"#####", "#....", "#....", "####.", "#....", "#....", "#...."}},
      {'G', {".###.", "#...#", "#....", "#.###", "#...#", "#...#", ".####"}},
      {'H', {"#...#", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
      {'I', {"###", ".#.", ".#.", ".#.", ".#.", ".#.", "###"}},
      {'J', {"..###", "...#.", "...#.", "...#.", "#..#.", "#..#.", ".##.."}},
      {'K', {"#...#", "#..#.", "#.#..", "##...", "#.#..", "#..#.", "#...#"}},
      {'L', {"#....", "#....", "#....", "#....", "#....", "#....", "#####"}},
      {'M', {"#...#", "##.##", "#.#.#", "#.#.#", "#...#", "#...#", "#...#"}},
      {'N', {"#...#", "#...#", "##..#", "#.#.#", "#..##", "#...#", "#...#"}},
      {'O', {".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
      {'P', {"####.", "#...#", "#...#", "####.", "#....", "#....", "#...."}},
      {'Q', {".###.", "#...#", "#...#", "#...#", "#.#.#", "#..#.", ".##.#"}},
      {'R', {"####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"}},
      {'S', {".####", "#....", "#....", ".###.", "....#", "....#", "####."}},
      {'T', {"#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."}},
      {'U', {"#...#", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
      {'V', {"#...#", "#...#", "#...#", "#...#", "#...#", ".#.#.", "..#.."}},
      {'W', {"#...#", "#...#", "#...#", "#.#.#", "#.#.#", "#.#.#", ".#.#."}},
      {'X', {"#...#", "#...#", ".#.#.", "..#..", ".#.#.", "#...#", "#...#"}},
      {'Y', {"#...#", "#...#", ".#.#.", "..#..", "..#..", "..#..", "..#.."}},
      {'Z', {"#####", "....#", "...#.", "..#..", ".#...", "#....", "#####"}},
      {'0', {".###.", "#...#", "#..##", "#.#.#", "##..#", "#...#", ".###."}},
      {'1', {"..#..", ".##..", "..#..", "..#..", "..#..", "..#..", ".###."}},
      {'2', {".###.", "#...#", "....#", "...#.", "..#..", ".#...", "#####"}},
      {'3', {"####.", "....#", "....#", ".###.", "....#", "....#", "####."}},
      {'4', {"...#.", "..##.", ".#.#.", "#..#.", "#####", "...#.", "...#."}},
      {'5', {"#####", "#....", "####.", "....#", "....#", "#...#", ".###."}},
      {'6', {"..##.", ".#...", "#....", "####.", "#...#", "#...#", ".###."}},
      {'7', {"#####", "....#", "...#.", "..#..", ".#...", ".#...", ".#..."}},
      {'8', {".###.", "#...#", "#...#", ".###.", "#...#", "#...#", ".###."}},
      {'9', {".###.", "#...#", "#...#", ".####", "....#", "...#.", ".##.."}},
      {' ', {"...", "...", "...", "...", "...", "...", "..."}},
      {'.', {".", ".", ".", ".", ".", ".", "#"}},
      {',', {"..", "..", "..", "..", "..", ".#", "#."}},
      {'!', {"#", "#", "#", "#", "#", ".", "#"}},
      {'?', {".###.", "#...#", "....#", "...#.", "..#..", ".....", "..#.."}},
      {':', {".", ".", "#", ".", ".", "#", "."}},
      {'-', {"....", "....", "....", "####", "....", "....", "...."}},
      {'/', {"....#", "...#.", "...#.", "..#..", ".#...", ".#...", "#...."}},
      {'\'', {"#", "#", ".", ".", ".", ".", "."}},
  };
  return g;
}

// The cast to unsigned char is required because toupper is undefined for negative values other
// than EOF. A null result means the font lacks the character; a valid pointer refers into the
// static table and stays good.
const Glyph* Find(char c, Font font) {
  const auto& table = font == Font::Small ? SmallGlyphs() : LargeGlyphs();
  auto it = table.find(static_cast<char>(std::toupper(static_cast<unsigned char>(c))));
  return it == table.end() ? nullptr : &it->second;
}

}  // namespace

// This adds up the same advances as Text, so the two must change together for centring to stay
// right. Unknown characters count for nothing.
int TextWidth(std::string_view text, Font font, int scale) {
  int w = 0;
  for (char c : text)
    if (const Glyph* g = Find(c, font)) w += (static_cast<int>((*g)[0].size()) + 1) * scale;
  // The gap after the last glyph is removed: "YES" in the large font is 3 * 6 - 1 = 17 pixels.
  // Text with no drawable character gives 0 instead of a negative width.
  return w > 0 ? w - scale : 0;
}

// x serves as the cursor and y is the top row of the letters. Pixels marked '.' are left alone, so
// the background shows through.
void Text(Picture& p, int x, int y, std::string_view text, Pixel colour, Font font, int scale) {
  for (char c : text) {
    const Glyph* g = Find(c, font);
    // An unknown character is dropped without moving the cursor, which leaves no gap.
    if (!g) continue;
    for (size_t row = 0; row < g->size(); ++row)
      for (size_t col = 0; col < (*g)[row].size(); ++col)
        if ((*g)[row][col] == '#')
          FillRect(p, x + static_cast<int>(col) * scale, y + static_cast<int>(row) * scale, scale, scale, colour);
    x += (static_cast<int>((*g)[0].size()) + 1) * scale;
  }
}

void ShadowText(Picture& p, int x, int y, std::string_view text, Pixel colour, Pixel shadow, Font font, int scale) {
  // The shadow goes first so the letters cover it. Its offset stays one pixel whatever the scale.
  Text(p, x + 1, y + 1, text, shadow, font, scale);
  Text(p, x, y, text, colour, font, scale);
}

// Characters with no matching ink, '.' included, leave the picture as it is. Rows may differ in
// length.
void Sprite(Picture& p, int x, int y, const std::vector<std::string_view>& rows, const std::vector<Ink>& inks) {
  int j = 0;
  for (std::string_view row : rows) {
    for (size_t i = 0; i < row.size(); ++i) {
      // The search does not stop at a match, so if a key is listed twice the later ink wins.
      for (const Ink& ink : inks)
        if (ink.Key == row[i]) p.Set(x + static_cast<int>(i), y + j, ink.Colour);
    }
    ++j;
  }
}

// All six shapes share the letters k, L, M and D, and the element's tones are put in at drawing
// time, so a change in kElements recolours the emblem too.
void ElementEmblem(Picture& p, int x, int y, int element) {
  static const std::vector<std::string_view> kShapes[6] = {
      {"...k...", "..kLk..", ".kLMMk.", ".kMMDk.", "kLMMDDk", "kMMDDDk", ".kkkkk."},  // a rock peak
      {"..k....", ".kLk.k.", ".kLMkLk", "kLMMMLk", "kMMLMMk", "kMDDDMk", ".kkkkk."},  // a flame
      {"....kk.", "..kkLMk", ".kLMMDk", "kLMMDk.", "kMMDk..", "kDkk...", "k......"},  // a leaf on the wind
      {"...k...", "..kLk..", ".kLMMk.", "kLMMMDk", "kMMMDDk", "kMMDDDk", ".kkkkk."},  // a drop
      {".kk.kk.", "kLMkMMk", "kLMMMDk", "kMMMMDk", ".kMMDk.", "..kDk..", "...k..."},  // a heart
      {"..kkk..", ".kLLk..", "kLMk...", "kMMk...", "kMMDk.k", ".kDDDkk", "..kkk.."},  // a crescent
  };
  // An index outside the table is pulled to the nearest end: -1 draws earth and 6 draws dark.
  const ElementTone& t = kElements[std::clamp(element, 0, 5)];
  Sprite(p, x, y, kShapes[std::clamp(element, 0, 5)], {{'k', kInk}, {'L', t.Light}, {'M', t.Mid}, {'D', t.Dark}});
}

double Hash(int x, int y, int seed) {
  // Unsigned arithmetic makes the overflow wrap in a defined way and accepts negative coordinates.
  // The same inputs therefore give the same texture on each build; changing a constant moves every
  // mote.
  uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u +
               static_cast<uint32_t>(seed) * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  // Folding the high half into the low half matters because the result below is taken from the low
  // 24 bits.
  h ^= h >> 16;
  // The largest value is 0xffffff / 0x1000000, just under 1. A test such as Hash(...) < 0.012
  // picks roughly 1.2% of positions.
  return (h & 0xffffff) / static_cast<double>(0x1000000);
}

}  // namespace orv::content::art
