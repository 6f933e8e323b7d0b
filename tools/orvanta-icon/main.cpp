// Makes the desktop icon: a GIF of the world enlarged by a whole factor into a PNG.
#include <cstdio>
#include <cstdlib>

#include "base/failure.h"
#include "base/gif.h"
#include "base/png.h"

// The exit status is 2 for a wrong command line and 1 when loading or saving fails.
int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: orvanta-icon IN.gif OUT.png FACTOR\n");
    return 2;
  }
  // atoi gives 0 for a word such as "big", so the range test below turns that away too.
  const int factor = std::atoi(argv[3]);
  if (factor < 1 || factor > 16) {
    std::fprintf(stderr, "orvanta-icon: FACTOR must be 1 to 16\n");
    return 2;
  }
  try {
    const orv::Picture in = orv::LoadGif(argv[1]);
    orv::Picture out(in.Width() * factor, in.Height() * factor);
    // Both sides grow by the same factor: a 32 x 32 picture at factor 4 fills 128 x 128.
    orv::StretchBlit(out, 0, 0, out.Width(), out.Height(), in, 0, 0, in.Width(), in.Height());
    if (std::string why = orv::SavePng(argv[2], out); !why.empty()) {
      std::fprintf(stderr, "orvanta-icon: %s\n", why.c_str());
      return 1;
    }
  } catch (const orv::StepFailed& e) {
    std::fprintf(stderr, "orvanta-icon: %s\n", e.what());
    return 1;
  }
  return 0;
}
