// Mask generation and masked drawing; the mask is made once per loaded picture.
#include "core/mask.h"

namespace orv {

void GenerateMask(const Picture& picture, Picture& mask) {
  const int w = picture.Width(), h = picture.Height();
  if (mask.Width() < w || mask.Height() < h) mask.Reset(w, h);
  for (int y = 0; y < h; ++y) {
    const Pixel* __restrict p = picture.Row(y);
    Pixel* __restrict m = mask.Row(y);
    // Branch-free so the compiler can vectorise the row.
    for (int x = 0; x < w; ++x) m[x] = (p[x] & 0xFFFFFF) == 0 ? kWhite : kBlack;
  }
  mask.MarkAsMaskOf(picture);
}

void DrawMasked(Picture& dst, int x, int y, const Picture& picture, const Picture& mask) {
  BlitMasked(dst, x, y, picture.Width(), picture.Height(), picture, mask, 0, 0);
}

}  // namespace orv
