// Where a window shows its game picture: the largest whole-number scale that fits, centred.
#pragma once

namespace orv {

struct ViewFit {
  int Scale = 1;          // whole factor, at least 1
  int X = 0, Y = 0;       // top-left of the scaled picture in the window; negative when it is cut
  int Width = 0, Height = 0;  // scaled size
};

// A window smaller than the picture shows it at 1x, centred, its edges cut: pixels never shrink
// or stretch unevenly.
ViewFit FitView(int windowWidth, int windowHeight, int pictureWidth, int pictureHeight);

// Window pixels back to game pixels under that fit (a point left of or above the picture is
// negative).
int UnfitCoordinate(int windowPos, int offset, int scale);

}  // namespace orv
