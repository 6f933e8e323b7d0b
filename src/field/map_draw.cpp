// The level's background squares, its objects around the lead character, and tileset loading.
#include "field/map_draw.h"

#include <cstdint>

#include "core/data_file.h"
#include "core/failure.h"
#include "core/numbers.h"
#include "field/field_screen.h"
#include "platform/gif.h"

namespace orv {

namespace {

constexpr int kSquare = 50;       // background squares are this many pixels a side
constexpr int kTallObject = 20;   // objects at least this high can stand in front of the lead character
constexpr int kLastDrawnObject = kMaxObjects - 1;  // the table's last entry is never drawn

// A level position on the screen, rounded ties to even.
int32_t OnScreen(int32_t level, double scroll) { return RoundToInt32(level - scroll); }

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

void DrawObject(FieldScreen& f, int k) {
  const MapObject& o = f.G.Objects[k];
  Guarded([&] {
    const int32_t x = OnScreen(o.X, f.ScrollX), y = OnScreen(o.Y, f.ScrollY);
    // Wholly off the screen every transfer would be clipped away: skip the picture look-ups too.
    if (x >= kFieldWidth || y >= kFieldHeight || int64_t{x} + o.Width <= 0 || int64_t{y} + o.Height <= 0) return;
    const bool useMask = !f.MindReading || k == f.Mind.MindReadTarget;
    if (o.Mirrored)
      DrawListed(f.BackBuffer, f.imgMirror, f.imgMirrorM, o.TileIndex, x, y, o.Width, o.Height, useMask);
    else
      DrawListed(f.BackBuffer, f.imgTile, f.imgTileM, o.TileIndex, x, y, o.Width, o.Height, useMask);
  });
}

bool IsDrawn(const MapObject& o) { return o.Active && o.TileSetName == "0"; }

// Tall solid objects whose top lies below the lead character's are drawn over him.
bool StandsInFront(const FieldScreen& f, const MapObject& o) {
  return o.Y - f.ScrollY > f.PlayerY && o.Height >= kTallObject && !o.Walkable;
}

}  // namespace

void DrawBG(FieldScreen& f) {
  const int32_t cols = RoundToInt32(f.LevelWidth / static_cast<double>(kSquare) + 1);
  const int32_t rows = RoundToInt32(f.LevelHeight / static_cast<double>(kSquare) + 1);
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

void DrawMap(FieldScreen& f) {
  auto& objects = f.G.Objects;
  // Within a pass the higher numbers go first, so a lower-numbered object ends up on top.
  for (int k = kLastDrawnObject; k >= 1; --k) {
    MapObject& o = objects[k];
    if (!IsDrawn(o) || StandsInFront(f, o)) continue;
    o.InFront = false;
    DrawObject(f, k);
  }

  DrawListed(f.BackBuffer, f.imgChar, f.imgCharM, f.Direction, f.PlayerX, f.PlayerY, f.PlayerWidth, f.PlayerHeight,
             true);

  for (int k = kLastDrawnObject; k >= 1; --k) {
    MapObject& o = objects[k];
    if (!IsDrawn(o) || !StandsInFront(f, o)) continue;
    o.InFront = true;
    DrawObject(f, k);
  }
}

void LoadTileset(FieldScreen& f) {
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
