// What an idle field costs on its way to resting: a snapshot of the field's state, taken and
// compared on each frame whose picture did not change.
#include <benchmark/benchmark.h>

#include "field_screen/field_rest.h"
#include "bundled_field.h"

namespace orv::bench {
namespace {

void BM_FieldRestSnapshot(benchmark::State& state) {
  BundledField w;
  if (w.Folder.empty()) {
    state.SkipWithError("no bundled world beside the benchmark");
    return;
  }
  w.Frames(3);
  FieldState before, now;
  CaptureField(*w.F, before);
  for (auto _ : state) {
    CaptureField(*w.F, now);
    if (!(now == before)) state.SkipWithError("an idle field changed");
  }
}
BENCHMARK(BM_FieldRestSnapshot);

}  // namespace
}  // namespace orv::bench
