// Box and mask tests, the collision pass after each walking step, and placement for a linked level.
#include "field/collision.h"

#include <algorithm>
#include <cstdint>

#include "core/data_file.h"
#include "base/failure.h"
#include "core/numbers.h"
#include "field/field.h"
#include "field/level.h"

namespace orv {

namespace {

// Boxes in 64 bits: an object placed at the far ends of the 32-bit range still lies somewhere on
// the screen's plane, merely far from the lead, instead of stopping the pass.
struct Box {
  int64_t X, Y, W, H;
};

bool Overlap(const Box& a, const Box& b) { return CollisionDetection(a.X, a.Y, a.W, a.H, b.X, b.Y, b.W, b.H); }

Box ScreenBox(const Field& f, int32_t x, int32_t y, int32_t w, int32_t h) {
  return {static_cast<int64_t>(RoundHalfEven(x - f.ScrollX)), static_cast<int64_t>(RoundHalfEven(y - f.ScrollY)), w,
          h};
}

// The lead character is tested with a box trimmed to his feet or body, depending on what he
// meets; a rectangle's Y is compared as stored, in level pixels, with his screen Y.
Box ProbeForLayer(const Field& f, const MapLayer& l) {
  const int64_t x = f.PlayerX, y = f.PlayerY, w = f.PlayerWidth, h = f.PlayerHeight;
  if (f.PlayerY > l.Y) return {x + 5, y - 10, w - 10, h - 10};
  return {x + 5, y + 2, w - 10, h};
}

Box ProbeForObject(const Field& f, const MapObject& o) {
  const int64_t x = f.PlayerX, y = f.PlayerY, w = f.PlayerWidth, h = f.PlayerHeight;
  if (o.InFront) return {x, y - 8, w, h - 8};
  return {x, y + 16, w, h - 16};
}

// Whether the lead, where he stands, meets object o's opaque pixels. Only called once the boxes
// overlap, so both lie near the screen and fit 32 bits.
bool MeetsObject(const Field& f, const MapObject& o, const Box& probe, const Box& box) {
  const auto n = [](int64_t v) { return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX)); };
  // The object's own mask is used even when it is drawn mirrored.
  return PixelDetection(f.imgCharM[f.Direction], n(probe.X), n(probe.Y), n(probe.W), n(probe.H),
                        f.imgTileM[o.TileIndex], n(box.X), n(box.Y), n(box.W), n(box.H));
}

void TakeLink(Field& f, const MapLayer& link) {
  const std::string destination = f.Svc.ProgramFolder + "\\" + link.LinkLevel + ".olvl";
  SetTobrinPos(f, link.LinkX, link.LinkY, destination);
  f.LevelPath = destination;
  OpenLevel(f);
  ++f.LinksTaken;
}

int32_t Placement(const std::string& text, const std::string& levelFile, const char* which) {
  return ToInt16(text, levelFile + ": link entry " + which);
}

// Whether the lead's sprite, as it stands, covers any point outside the level. A level smaller
// than the field counts as the field's size, where the scroll cannot move.
bool OutsideLevel(const Field& f) {
  const int64_t left = static_cast<int64_t>(RoundHalfEven(f.PlayerX + f.ScrollX));
  const int64_t top = static_cast<int64_t>(RoundHalfEven(f.PlayerY + f.ScrollY));
  const int64_t width = std::max<int64_t>(f.LevelWidth, kFieldWidth);
  const int64_t height = std::max<int64_t>(f.LevelHeight, kFieldHeight);
  return left < 0 || top < 0 || left + f.PlayerWidth > width || top + f.PlayerHeight > height;
}

}  // namespace

bool CollisionDetection(int64_t x1, int64_t y1, int64_t w1, int64_t h1, int64_t x2, int64_t y2, int64_t w2,
                        int64_t h2) {
  return x2 + w2 >= x1 && x1 + w1 >= x2 && y2 + h2 >= y1 && y1 + h1 >= y2;
}

bool PixelDetection(const Picture& mask1, int32_t x1, int32_t y1, int32_t w1, int32_t h1, const Picture& mask2,
                    int32_t x2, int32_t y2, int32_t w2, int32_t h2) {
  const int64_t r1 = int64_t{x1} + w1, b1 = int64_t{y1} + h1, r2 = int64_t{x2} + w2, b2 = int64_t{y2} + h2;
  if (x2 <= x1 && r1 <= r2 && y2 <= y1 && b1 <= b2) return true;
  if (x1 <= x2 && r2 <= r1 && y1 <= y2 && b2 <= b1) return true;

  // Outside a mask's picture nothing is opaque, so the search keeps to where both masks have pixels.
  const int64_t left = std::max<int64_t>(x1, x2);
  const int64_t top = std::max<int64_t>(y1, y2);
  const int64_t right = std::min({r1, r2, int64_t{x1} + mask1.Width(), int64_t{x2} + mask2.Width()});
  const int64_t bottom = std::min({b1, b2, int64_t{y1} + mask1.Height(), int64_t{y2} + mask2.Height()});
  for (int64_t y = top; y < bottom; ++y) {
    const Pixel* row1 = mask1.Row(static_cast<int>(y - y1)) + (left - x1);
    const Pixel* row2 = mask2.Row(static_cast<int>(y - y2)) + (left - x2);
    for (int64_t i = 0, n = right - left; i < n; ++i)
      if (row1[i] == kBlack && row2[i] == kBlack) return true;
  }
  return false;
}

void CollisionPass(Field& f, bool& blocked) {
  // A frame takes one link at most: the pass stops with the level change, so levels whose links
  // cover each other's entry points cannot open one another over and over in a single frame.
  Game& g = f.G;
  for (int i = 1; i <= kMaxObjects; ++i) {
    if (i <= kMaxLayers && g.Layers[i].Enabled) {
      const MapLayer& l = g.Layers[i];
      if (Overlap(ProbeForLayer(f, l), ScreenBox(f, l.X, l.Y, l.Width, l.Height))) {
        if (!l.Walkable) blocked = true;
        if (l.IsLink) {
          TakeLink(f, MapLayer(l));
          return;
        }
      }
    }

    MapObject& o = g.Objects[i];
    if (o.Active && !o.Walkable) {
      const Box probe = ProbeForObject(f, o);
      const Box box = ScreenBox(f, o.X, o.Y, o.Width, o.Height);
      if (Overlap(probe, box)) {
        o.Touched = true;
        if (MeetsObject(f, o, probe, box)) blocked = true;
      } else {
        o.Touched = false;
      }
    }
  }
}

bool LeadBlocked(const Field& f) {
  if (OutsideLevel(f)) return true;
  const Game& g = f.G;
  for (int i = 1; i <= kMaxObjects; ++i) {
    if (i <= kMaxLayers && g.Layers[i].Enabled && !g.Layers[i].Walkable) {
      const MapLayer& l = g.Layers[i];
      if (Overlap(ProbeForLayer(f, l), ScreenBox(f, l.X, l.Y, l.Width, l.Height))) return true;
    }
    const MapObject& o = g.Objects[i];
    if (o.Active && !o.Walkable) {
      const Box probe = ProbeForObject(f, o);
      const Box box = ScreenBox(f, o.X, o.Y, o.Width, o.Height);
      if (Overlap(probe, box) && MeetsObject(f, o, probe, box)) return true;
    }
  }
  return false;
}

// One axis of a placement by numbers: the sprite stays on the screen's centre line except near
// the level's ends, and the level point lands on its top-left corner.
static void PlaceOnAxis(int32_t p, int32_t levelSize, int32_t screenSize, int32_t& player, double& scroll) {
  if (p <= screenSize / 2) {
    player = p;
    scroll = 0;
  } else if (p < levelSize - screenSize / 2) {
    player = screenSize / 2;
    scroll = p - screenSize / 2;
  } else {
    player = p - levelSize + screenSize;
    scroll = levelSize - screenSize;
  }
}

void SetTobrinPos(Field& f, const std::string& x, const std::string& y, const std::string& levelFile) {
  const std::string path = ProgramPath(f, levelFile);
  const int32_t w = ToInt16(ReadIniValue("GEN", "SWIDTH", path), path + ":[GEN]SWIDTH");
  const int32_t h = ToInt16(ReadIniValue("GEN", "SHEIGHT", path), path + ":[GEN]SHEIGHT");

  if (y == "%top") {
    f.PlayerY = 0;
    f.ScrollY = 0;
  } else if (y == "%bottom") {
    f.PlayerY = kFieldHeight - f.PlayerHeight;
    f.ScrollY = h - kFieldHeight;
  } else if (x == "%left") {
    f.PlayerX = 0;
    f.ScrollX = 0;
  } else if (x == "%right") {
    f.PlayerX = kFieldWidth - f.PlayerWidth;
    f.ScrollX = w - kFieldWidth;
  } else if (x == "%last" || y == "%last") {
    // Nothing saved yet would put the lead in the level's corner: the link is not taken instead.
    if (!f.LastSaved) throw StepFailed(path + ": link entry %last: no position saved yet");
    f.PlayerX = f.LastPlayerX;
    f.PlayerY = f.LastPlayerY;
    f.ScrollX = f.LastScrollX;
    f.ScrollY = f.LastScrollY;
  } else {
    // X first: a bad Y leaves the X already placed.
    PlaceOnAxis(Placement(x, path, "X"), w, kFieldWidth, f.PlayerX, f.ScrollX);
    PlaceOnAxis(Placement(y, path, "Y"), h, kFieldHeight, f.PlayerY, f.ScrollY);
    f.LastPlayerX = f.PlayerX;
    f.LastPlayerY = f.PlayerY;
    f.LastScrollX = f.ScrollX;
    f.LastScrollY = f.ScrollY;
    f.LastSaved = true;
  }
}

}  // namespace orv
