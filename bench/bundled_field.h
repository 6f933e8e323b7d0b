// The field screen on the bundled world of the build folder, and the timing of its whole frames,
// shared by the benchmarks that measure a dialogue or a menu over it.
#pragma once

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "alloc_count.h"
#include "base/failure.h"
#include "core/headless_services.h"
#include "field_screen/field_screen.h"
#include "platform/message_box.h"
#include "platform/process_info.h"
#include "platform/sound.h"
#include "platform/tick.h"

namespace orv::bench {

// The bundled world is built beside the programs: in the benchmark's folder or one above it.
inline std::string WorldFolder() {
  const std::filesystem::path exe = ExecutablePath();
  if (exe.empty()) return "";
  for (auto dir = exe.parent_path(); !dir.empty(); dir = dir.parent_path()) {
    if (std::filesystem::exists(dir / "LinkMap.olvl")) return dir.string();
    if (dir == dir.root_path()) break;
  }
  return "";
}

struct BundledField {
  std::string Folder = WorldFolder();
  HeadlessServices Headless{Folder, 1000};
  FakeTickSource& Ticks = Headless.Ticks;
  Services& Svc = Headless.Svc;
  Game G;
  std::unique_ptr<FieldScreen> F;

  // Started on the first level; with no world found, F exists but was never activated.
  BundledField() {
    F = std::make_unique<FieldScreen>(G, Svc);
    if (!Folder.empty()) FieldActivate(*F);
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      Ticks.Advance(21);
      GameLoopPass(*F);
    }
  }
};

// Times whole frames as they stand, with the allocations each frame makes and the faults raised.
inline void TimeFrames(benchmark::State& state, BundledField& w) {
  Faults().Clear();
  const uint64_t before = Allocations();
  for (auto _ : state) {
    w.Ticks.Advance(21);
    if (!GameLoopPass(*w.F)) state.SkipWithError("no frame drawn");
    benchmark::DoNotOptimize(w.F->BackBuffer.Data());
    benchmark::ClobberMemory();
  }
  state.counters["allocations_per_frame"] =
      static_cast<double>(Allocations() - before) / static_cast<double>(state.iterations());
  state.counters["faults"] = static_cast<double>(Faults().Entries().size());
}

}  // namespace orv::bench
