// Whole-factor fitting of a game picture into a window of any size.
#include "base/view_fit.h"

#include <algorithm>

namespace orv {

ViewFit FitView(int windowWidth, int windowHeight, int pictureWidth, int pictureHeight) {
  ViewFit v;
  if (pictureWidth <= 0 || pictureHeight <= 0) return v;
  v.Scale = std::max(1, std::min(windowWidth / pictureWidth, windowHeight / pictureHeight));
  v.Width = pictureWidth * v.Scale;
  v.Height = pictureHeight * v.Scale;
  // Halving the difference of two ints cannot overflow for window sizes a desktop can have.
  v.X = (windowWidth - v.Width) / 2;
  v.Y = (windowHeight - v.Height) / 2;
  return v;
}

int UnfitCoordinate(int windowPos, int offset, int scale) {
  if (scale < 1) scale = 1;
  int v = windowPos - offset;
  return v >= 0 ? v / scale : -((-v + scale - 1) / scale);
}

}  // namespace orv
