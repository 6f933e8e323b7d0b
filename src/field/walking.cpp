// The lead character's pictures, and how each frame's walking step moves him or scrolls the level.
#include "field/walking.h"

#include <array>

#include "base/failure.h"
#include "core/mask.h"
#include "core/numbers.h"
#include "field/collision.h"
#include "field/field.h"
#include "base/gif.h"

namespace orv {

namespace {

constexpr int kWalkingPictures = 16;
constexpr int kFramesPerPicture = 4;  // the walking picture changes every fourth frame
constexpr double kDiagonalSlowdown = 1.15;

// Sprite picture k is LeadName + kSuffix[k]; odd numbers stand, even numbers are the second step.
constexpr std::array<const char*, kWalkingPictures + 1> kSuffix = {
    "",        "D1.gif",  "D2.gif",  "L1.gif",  "L2.gif",  "U1.gif",  "U2.gif",  "R1.gif",  "R2.gif",
    "DL1.gif", "DL2.gif", "UL1.gif", "UL2.gif", "UR1.gif", "UR2.gif", "DR1.gif", "DR2.gif"};

enum Arrow { kDown = 1, kLeft = 2, kUp = 3, kRight = 4 };

void Animate(Field& f, bool held) {
  if (held) {
    if (++f.AnimTick >= kFramesPerPicture) {
      f.AnimTick = 0;
      f.Direction += (f.Direction % 2 != 0) ? 1 : -1;
    }
  } else if (f.Direction % 2 == 0) {
    --f.Direction;
  }
}

void KeepScrollInLevel(Field& f) {
  if (f.ScrollY < 0) f.ScrollY = 0;
  if (f.ScrollY + kFieldHeight > f.LevelHeight) f.ScrollY = f.LevelHeight - kFieldHeight;
  if (f.ScrollX < 0) f.ScrollX = 0;
  if (f.ScrollX + kFieldWidth > f.LevelWidth) f.ScrollX = f.LevelWidth - kFieldWidth;
}

// On an axis whose scroll is at either end of the level the sprite moves; elsewhere the level scrolls.
struct Edges {
  bool X, Y;
};

// The sprite walks towards an end of the level freely, and away from it up to the centre line,
// from where the level scrolls instead.
void Move(Field& f, Edges& edge, int arrow, int32_t step) {
  const double lastX = f.LevelWidth - kFieldWidth, lastY = f.LevelHeight - kFieldHeight;
  switch (arrow) {
    case kDown:
      if (!edge.Y) {
        f.ScrollY += step;
      } else if (f.PlayerY < kCentreY || f.ScrollY != 0) {
        f.PlayerY += step;
      } else {
        f.PlayerY = kCentreY;
        edge.Y = false;
        f.ScrollY += step;
      }
      break;
    case kLeft:
      if (!edge.X) {
        f.ScrollX -= step;
      } else if (f.PlayerX > kCentreX || f.ScrollX != lastX) {
        f.PlayerX -= step;
      } else {
        f.PlayerX = kCentreX;
        edge.X = false;
        f.ScrollX -= step;
      }
      break;
    case kUp:
      if (!edge.Y) {
        f.ScrollY -= step;
      } else if (f.PlayerY > kCentreY || f.ScrollY != lastY) {
        f.PlayerY -= step;
      } else {
        f.PlayerY = kCentreY;
        edge.Y = false;
        f.ScrollY -= step;
      }
      break;
    case kRight:
      if (!edge.X) {
        f.ScrollX += step;
      } else if (f.PlayerX < kCentreX || f.ScrollX != 0) {
        f.PlayerX += step;
      } else {
        f.PlayerX = kCentreX;
        edge.X = false;
        f.ScrollX += step;
      }
      break;
  }
}

// Uses the edge flags as the move left them: a sprite that reached a centre line stays there and
// only the scroll part of the step is undone.
void StepBack(Field& f, const Edges& edge, int arrow, int32_t step) {
  switch (arrow) {
    case kDown:
      if (edge.Y) f.PlayerY -= step;
      else f.ScrollY -= step;
      break;
    case kLeft:
      if (edge.X) f.PlayerX += step;
      else f.ScrollX += step;
      break;
    case kUp:
      if (edge.Y) f.PlayerY += step;
      else f.ScrollY += step;
      break;
    case kRight:
      if (edge.X) f.PlayerX -= step;
      else f.ScrollX -= step;
      break;
  }
}

}  // namespace

void LoadCharacter(Field& f) {
  Guarded([&] {
    for (int k = 1, last = f.imgChar.HighestIndex(); k <= last; ++k) {
      f.imgChar.Remove(k);
      f.imgCharM.Remove(k);
    }
  });
  Guarded([&] {
    for (int k = 1; k <= kCharacterPictures; ++k) {
      f.imgChar.Create(k);
      f.imgCharM.Create(k);
    }
  });
  for (int k = 1; k <= kWalkingPictures; ++k)
    Guarded([&] { f.imgChar[k] = LoadGif(ProgramPath(f, "\\Images\\Character\\" + f.LeadName + kSuffix[k])); });
  for (int k = 1; k <= kWalkingPictures; ++k) Guarded([&] { GenerateMask(f.imgChar[k], f.imgCharM[k]); });
  Guarded([&] { f.PlayerWidth = f.imgChar[1].Width(); });
  Guarded([&] { f.PlayerHeight = f.imgChar[1].Height(); });
}

void DrawCharacter(Field& f) {
  int32_t heldCount = 0;
  for (int k = 1; k <= 4; ++k) heldCount += f.KeyHeld[k];
  Animate(f, f.KeyHeld[kDown] == 1 || f.KeyHeld[kLeft] == 1 || f.KeyHeld[kUp] == 1 || f.KeyHeld[kRight] == 1);

  KeepScrollInLevel(f);
  Edges edge{f.ScrollX == 0 || f.ScrollX == f.LevelWidth - kFieldWidth,
             f.ScrollY == 0 || f.ScrollY == f.LevelHeight - kFieldHeight};

  const int32_t step = heldCount < 2 ? f.WalkSpeed : RoundToInt32(f.WalkSpeed / kDiagonalSlowdown);
  for (int arrow : {kDown, kLeft, kUp, kRight})
    if (f.KeyHeld[arrow] == 1) Move(f, edge, arrow, step);
  if (step < 1) return;

  bool blocked = false;
  if (!f.NoClip) CollisionPass(f, blocked);
  if (!blocked) return;
  for (int arrow : {kDown, kLeft, kUp, kRight})
    if (f.KeyHeld[arrow] == 1) StepBack(f, edge, arrow, step);
}

}  // namespace orv
