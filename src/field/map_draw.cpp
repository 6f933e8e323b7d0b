// The level's background squares, its objects around the lead character, and tileset loading.
#include "field/map_draw.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "core/data_file.h"
#include "base/failure.h"
#include "core/numbers.h"
#include "field/field.h"
#include "base/gif.h"

namespace orv {

namespace {

constexpr int kSquare = 50;       // background squares are this many pixels a side
constexpr int kTallObject = 20;   // objects at least this high can stand in front of the lead character
constexpr int kLastDrawnObject = kMaxObjects - 1;  // the table's last entry is never drawn

// A level position on the screen, rounded ties to even.
int32_t OnScreen(int32_t level, double scroll) { return RoundToInt32(level - scroll); }

// The background squares on the screen, for a whole-pixel scroll: they cover screen columns
// [X0, X1) and rows [Y0, Y1). Whole is false for a scroll with a fraction (or one too far out to
// hold), which takes the square-by-square path with its rounding.
struct BgGrid {
  bool Whole = false;
  int32_t ScrollX = 0, ScrollY = 0;
  int X0 = 0, X1 = 0, Y0 = 0, Y1 = 0;
};

constexpr double kFarScroll = 1 << 30;

bool WholeScroll(double s, int32_t& out) {
  if (!(s > -kFarScroll && s < kFarScroll) || static_cast<int32_t>(s) != s) return false;
  out = static_cast<int32_t>(s);
  return true;
}

// The squares are counted as the square-by-square path counts them.
int32_t SquareCount(int32_t levelSize) { return RoundToInt32(levelSize / static_cast<double>(kSquare) + 1); }

BgGrid Grid(const Field& f) {
  BgGrid g;
  if (f.picBGImage.Width() < kSquare || f.picBGImage.Height() < kSquare || !WholeScroll(f.ScrollX, g.ScrollX) ||
      !WholeScroll(f.ScrollY, g.ScrollY))
    return g;
  g.Whole = true;
  auto span = [](int32_t squares, int32_t scroll, int screen, int& from, int& to) {
    const int64_t first = -int64_t{scroll}, end = int64_t{std::max(squares, 0)} * kSquare - scroll;
    from = static_cast<int>(std::clamp<int64_t>(first, 0, screen));
    to = static_cast<int>(std::clamp<int64_t>(end, 0, screen));
  };
  span(SquareCount(f.LevelWidth), g.ScrollX, kFieldWidth, g.X0, g.X1);
  span(SquareCount(f.LevelHeight), g.ScrollY, kFieldHeight, g.Y0, g.Y1);
  return g;
}

// The background square repeated along one row, wide enough for any screen row to be one copy.
// Rebuilt whenever the picture's square no longer matches it (a new level, a new picture).
const Picture& TiledRow(Field& f) {
  constexpr int kWidth = (kFieldWidth / kSquare + 2) * kSquare;
  Picture& strip = f.BGTiles;
  bool current = strip.Width() == kWidth && strip.Height() == kSquare;
  for (int y = 0; current && y < kSquare; ++y)
    current = std::memcmp(strip.Row(y), f.picBGImage.Row(y), kSquare * sizeof(Pixel)) == 0;
  if (!current) {
    strip.Reset(kWidth, kSquare);
    for (int x = 0; x < kWidth; x += kSquare) Blit(strip, x, 0, kSquare, kSquare, f.picBGImage, 0, 0);
  }
  return strip;
}

// Square by square, each position rounded: the general path.
void DrawBGSquares(Field& f) {
  const int32_t cols = SquareCount(f.LevelWidth);
  const int32_t rows = SquareCount(f.LevelHeight);
  // Squares off the screen would be clipped away whole, so only the visible ones are transferred.
  for (int32_t r = 0; r < rows; ++r) {
    const int32_t y = OnScreen(r * kSquare, f.ScrollY);
    if (y >= kFieldHeight) break;
    if (y + kSquare <= 0) continue;
    for (int32_t c = 0; c < cols; ++c) {
      const int32_t x = OnScreen(c * kSquare, f.ScrollX);
      if (x >= kFieldWidth) break;
      if (x + kSquare <= 0) continue;
      Blit(f.BackBuffer, x, y, kSquare, kSquare, f.picBGImage, 0, 0);
    }
  }
}

// Masked drawing of element i of a picture list and its mask list. A missing picture or mask
// skips that transfer only; without useMask the picture is ORed straight onto what is there.
void DrawListed(Picture& dst, const PictureList& pictures, const PictureList& masks, int i, int32_t x, int32_t y,
                int32_t w, int32_t h, bool useMask) {
  const Picture* mask = nullptr;
  const Picture* picture = nullptr;
  if (useMask) Guarded([&] { mask = &masks.At(i); });
  Guarded([&] { picture = &pictures.At(i); });
  if (mask && picture && mask->Width() == picture->Width() && mask->Height() == picture->Height()) {
    BlitMasked(dst, x, y, w, h, *picture, *mask, 0, 0);
    return;
  }
  if (mask) Blit(dst, x, y, w, h, *mask, 0, 0, RasterOp::And);
  if (picture) Blit(dst, x, y, w, h, *picture, 0, 0, RasterOp::Or);
}

void DrawObject(Field& f, int k, std::optional<int32_t> readTarget) {
  const MapObject& o = f.G.Objects[k];
  Guarded([&] {
    const int32_t x = OnScreen(o.X, f.ScrollX), y = OnScreen(o.Y, f.ScrollY);
    // Wholly off the screen every transfer would be clipped away: skip the picture look-ups too.
    if (x >= kFieldWidth || y >= kFieldHeight || int64_t{x} + o.Width <= 0 || int64_t{y} + o.Height <= 0) return;
    const bool useMask = !readTarget || k == *readTarget;
    if (o.Mirrored)
      DrawListed(f.BackBuffer, f.imgMirror, f.imgMirrorM, o.TileIndex, x, y, o.Width, o.Height, useMask);
    else
      DrawListed(f.BackBuffer, f.imgTile, f.imgTileM, o.TileIndex, x, y, o.Width, o.Height, useMask);
  });
}

bool IsDrawn(const MapObject& o) { return o.Active && o.TileSetName == "0"; }

// Tall solid objects whose top lies below the lead character's are drawn over him.
bool StandsInFront(const Field& f, const MapObject& o) {
  return o.Y - f.ScrollY > f.PlayerY && o.Height >= kTallObject && !o.Walkable;
}

}  // namespace

bool BackgroundCoversScreen(const Field& f) {
  const BgGrid g = Grid(f);
  return g.Whole && g.X0 <= 0 && g.X1 >= kFieldWidth && g.Y0 <= 0 && g.Y1 >= kFieldHeight;
}

void DrawBG(Field& f) {
  const BgGrid g = Grid(f);
  if (!g.Whole) {
    DrawBGSquares(f);
    return;
  }
  if (g.X1 <= g.X0 || g.Y1 <= g.Y0) return;
  const Picture& strip = TiledRow(f);
  // Screen x lies at level x + scroll, and the squares start at level 0, so a screen pixel shows
  // the square's pixel at the level position modulo the square's side.
  const int64_t sx = int64_t{g.X0} + g.ScrollX, sy = int64_t{g.Y0} + g.ScrollY;
  const int column = static_cast<int>(sx % kSquare);
  const size_t count = static_cast<size_t>(g.X1 - g.X0);
  for (int y = g.Y0, row = static_cast<int>(sy % kSquare); y < g.Y1; ++y, row = row + 1 == kSquare ? 0 : row + 1)
    CopyPixels(f.BackBuffer.Row(y) + g.X0, strip.Row(row) + column, count);
}

void DrawMap(Field& f, std::optional<int32_t> readTarget) {
  auto& objects = f.G.Objects;
  // Within a pass the higher numbers go first, so a lower-numbered object ends up on top.
  for (int k = kLastDrawnObject; k >= 1; --k) {
    MapObject& o = objects[k];
    if (!IsDrawn(o) || StandsInFront(f, o)) continue;
    o.InFront = false;
    DrawObject(f, k, readTarget);
  }

  DrawListed(f.BackBuffer, f.imgChar, f.imgCharM, f.Direction, f.PlayerX, f.PlayerY, f.PlayerWidth, f.PlayerHeight,
             true);

  for (int k = kLastDrawnObject; k >= 1; --k) {
    MapObject& o = objects[k];
    if (!IsDrawn(o) || !StandsInFront(f, o)) continue;
    o.InFront = true;
    DrawObject(f, k, readTarget);
  }
}

void LoadTileset(Field& f) {
  const std::string description = ProgramPath(f, "\\tileset.ini");
  const std::string key = f.TileSet + "MAX";
  const std::string countText = ReadIniValue("GEN", key, description);
  const int16_t count = countText.empty() ? 1 : ToInt16(countText, description + ":[GEN]" + key);

  for (int k = 1, last = f.imgTileSet.HighestIndex(); k <= last; ++k) {
    f.imgTileSet.Remove(k);
    f.imgTileSetM.Remove(k);
  }
  const std::string folder = "\\Images\\Tileset\\" + f.TileSet + "\\";
  for (int k = 1; k <= count; ++k) {
    f.imgTileSet.Create(k);
    f.imgTileSetM.Create(k);
    f.imgTileSet[k] = LoadLevelPicture(f, folder + std::to_string(k) + ".gif", 1);
    f.imgTileSetM[k] = LoadLevelPicture(f, folder + std::to_string(k) + "M.gif", 1);
  }
}

}  // namespace orv
