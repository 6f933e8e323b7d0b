// Mask generation and masked drawing, each beside a memcpy of the same bytes in the same run.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "core/mask.h"

namespace orv {
namespace {

// A sprite-like picture: about a third see-through, the rest varied colours.
Picture Sprite(int w, int h) {
  Picture p(w, h);
  uint32_t state = 12345;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      state = state * 1664525u + 1013904223u;
      p.Set(x, y, (state >> 24) % 3 == 0 ? kBlack : (state >> 8) & 0xFFFFFF);
    }
  return p;
}

void Account(benchmark::State& state, int w, int h) {
  state.SetItemsProcessed(state.iterations() * w * h);
  state.SetBytesProcessed(state.iterations() * w * h * static_cast<int64_t>(sizeof(Pixel)));
}

void BM_GenerateMask(benchmark::State& state) {
  const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
  const Picture picture = Sprite(w, h);
  Picture mask(w, h);
  for (auto _ : state) {
    GenerateMask(picture, mask);
    benchmark::DoNotOptimize(mask.Data());
    benchmark::ClobberMemory();
  }
  Account(state, w, h);
}
BENCHMARK(BM_GenerateMask)->Args({64, 64})->Args({320, 240});

// The floor for any pass over w x h pixels: copying their bytes.
void BM_Memcpy(benchmark::State& state) {
  const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
  const Picture from = Sprite(w, h);
  Picture to(w, h);
  const size_t bytes = static_cast<size_t>(w) * h * sizeof(Pixel);
  for (auto _ : state) {
    std::memcpy(to.Data(), from.Data(), bytes);
    benchmark::DoNotOptimize(to.Data());
    benchmark::ClobberMemory();
  }
  Account(state, w, h);
}
BENCHMARK(BM_Memcpy)->Args({64, 64})->Args({320, 240});

// A 64 x 64 sprite drawn through its mask onto the 320 x 240 back buffer.
void BM_DrawMasked(benchmark::State& state) {
  const Picture picture = Sprite(64, 64);
  Picture mask;
  GenerateMask(picture, mask);
  Picture backBuffer = Sprite(320, 240);
  for (auto _ : state) {
    DrawMasked(backBuffer, 101, 77, picture, mask);
    benchmark::DoNotOptimize(backBuffer.Data());
    benchmark::ClobberMemory();
  }
  Account(state, 64, 64);
}
BENCHMARK(BM_DrawMasked);

}  // namespace
}  // namespace orv
