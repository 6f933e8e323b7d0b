// A frame of the intro while the map zooms, and a frame of the battle demo while the camera turns,
// each beside a memcpy of its window's back buffer in the same run.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/headless_services.h"
#include "alloc_count.h"
#include "battle/battle_screen.h"
#include "base/failure.h"
#include "core/paths.h"
#include "frontend/intro_screen.h"
#include "base/gif.h"
#include "platform/message_box.h"
#include "platform/sound.h"
#include "platform/tick.h"

namespace orv {
namespace {

void Save(const std::filesystem::path& file, const Picture& p) {
  std::filesystem::create_directories(file.parent_path());
  const std::string why = SaveGif(file.string(), p);
  if (!why.empty()) throw std::runtime_error(why);
}

// A picture with detail in it (within a GIF's 256 colours), so no drawing path can take a
// shortcut through flat colour.
Picture Textured(int w, int h, int seed) {
  Picture p(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) p.Set(x, y, Rgb(30 + 12 * ((x + seed) % 16), 40 + 20 * ((y + seed) % 8), 60 + seed % 90));
  return p;
}

// A sprite with a see-through border and its mask.
void SaveSprite(const std::filesystem::path& folder, const std::string& name, int w, int h, int seed) {
  Picture p = Textured(w, h, seed);
  FillRect(p, 0, 0, w, 4, kBlack);
  FillRect(p, 0, 0, 4, h, kBlack);
  Picture m(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) m.Set(x, y, p.Get(x, y) == kBlack ? kWhite : kBlack);
  Save(folder / (name + ".gif"), p);
  Save(folder / (name + "M.gif"), m);
}

struct BenchWorld {
  std::filesystem::path Folder;
  HeadlessServices Headless{"", 1000};
  FakeTickSource& Ticks = Headless.Ticks;
  Services& Svc = Headless.Svc;

  BenchWorld() {
    Folder = std::filesystem::temp_directory_path() / ("orvanta-frontend-bench-" + std::to_string(::getpid()));
    std::filesystem::remove_all(Folder);
    const auto fe = Folder / "Images/FrontEnd";
    Save(fe / "Map.gif", Textured(357, 182, 1));
    Save(fe / "Wagon.gif", Textured(46, 24, 2));
    Save(fe / "WagonMask.gif", Picture(46, 24, kBlack));
    Save(fe / "Ship.gif", Textured(19, 30, 3));
    Save(fe / "ShipMask.gif", Picture(19, 30, kBlack));
    const auto battle = Folder / "Images/Battle";
    Save(battle / "Arena1.gif", Textured(440, 200, 4));
    Save(battle / "Arena2.gif", Textured(440, 200, 5));
    for (int k = 0; k < 4; ++k) {
      SaveSprite(battle, "HeroFront" + std::to_string(k), 54, 58, 10 + k);
      SaveSprite(battle, "HeroBack" + std::to_string(k), 52, 57, 20 + k);
      SaveSprite(battle, "FoeFront" + std::to_string(k), 35, 54, 30 + k);
      SaveSprite(battle, "FoeBack" + std::to_string(k), 36, 54, 40 + k);
    }
    ForgetPathCache();
    Svc.ProgramFolder = Folder.string();
  }
  ~BenchWorld() {
    std::error_code ec;
    std::filesystem::remove_all(Folder, ec);
  }
};

BenchWorld& World() {
  static BenchWorld world;
  return world;
}

void Memcpy(benchmark::State& state, int w, int h) {
  std::vector<Pixel> from(static_cast<size_t>(w) * h, Rgb(1, 2, 3)), to(from.size());
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), from.size() * sizeof(Pixel));
    benchmark::DoNotOptimize(to.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(from.size() * sizeof(Pixel)));
}

// One zoom tick late in the zoom, where the stretched map is largest, and the window's picture
// composed from it: what the window shows 28 times a second during the intro.
void BM_IntroZoomFrame(benchmark::State& state) {
  BenchWorld& w = World();
  IntroScreen s(w.Svc, nullptr);
  IntroLoad(s);
  for (int i = 0; i < 240; ++i) {  // to the start of the zoom
    w.Ticks.Advance(35);
    IntroPoll(s);
  }
  if (!s.timeZoom.Enabled) state.SkipWithError("the zoom did not start");
  const uint64_t before = bench::Allocations();
  int64_t frames = 0;
  for (auto _ : state) {
    // Tick 119's values: the next tick zooms once more and runs the wagon step too.
    s.MapX = 24 - 119;
    s.MapY = -119;
    s.MapW = 357 + 2 * 119;
    s.MapH = 182 + 2 * 119;
    TimeZoomTick(s);
    IntroCompose(s);
    ++frames;
    benchmark::DoNotOptimize(s.BackBuffer.Data());
    benchmark::ClobberMemory();
  }
  state.counters["allocations_per_frame"] = frames ? double(bench::Allocations() - before) / frames : 0;
}
BENCHMARK(BM_IntroZoomFrame);

void BM_IntroBackBufferMemcpy(benchmark::State& state) { Memcpy(state, kIntroWidth, kIntroHeight); }
BENCHMARK(BM_IntroBackBufferMemcpy);

// One timeBattle tick with Right held: the camera turns a step, the band moves, both combatants
// are drawn (the near one stretched) and the frame is complete.
void BM_BattleTurningFrame(benchmark::State& state) {
  BenchWorld& w = World();
  BattleScreen b(w.Svc);
  BattleLoad(b);
  b.Letterbox = -2;
  b.RightHeld = true;
  const uint64_t before = bench::Allocations();
  int64_t frames = 0;
  for (auto _ : state) {
    TimeBattleTick(b);
    ++frames;
    benchmark::DoNotOptimize(b.BackBuffer.Data());
    benchmark::ClobberMemory();
  }
  state.counters["allocations_per_frame"] = frames ? double(bench::Allocations() - before) / frames : 0;
}
BENCHMARK(BM_BattleTurningFrame);

void BM_BattleBackBufferMemcpy(benchmark::State& state) { Memcpy(state, kBattleWidth, kBattleHeight); }
BENCHMARK(BM_BattleBackBufferMemcpy);

}  // namespace
}  // namespace orv
