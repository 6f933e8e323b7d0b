// One field frame and one level opening on a generated stress level, beside a memcpy of the
// back buffer in the same run.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "core/failure.h"
#include "core/paths.h"
#include "field/field_screen.h"
#include "field/level.h"
#include "field/walking.h"
#include "platform/gif.h"
#include "platform/message_box.h"
#include "platform/sound.h"
#include "platform/tick.h"

namespace orv {
namespace {

constexpr int kLevelSide = 2000;
constexpr int kObjects = 200;
constexpr int kPictures = 40;
constexpr int kObjectSide = 64;
constexpr int kRectangles = 30;

void Save(const std::filesystem::path& file, const Picture& p) {
  std::filesystem::create_directories(file.parent_path());
  const std::string why = SaveGif(file.string(), p);
  if (!why.empty()) throw std::runtime_error(why);
}

// A ring: opaque border, see-through inside, so pixel tests that meet the inside scan their
// whole overlap before they can answer.
Picture Ring(int side, Pixel colour) {
  Picture p(side, side, colour);
  FillRect(p, 6, 6, side - 12, side - 12, kBlack);
  return p;
}

// The stress level. Spread: the objects on a grid over the whole level, as a large map holds
// them. Crowded: half of them packed on the screen around the lead, overlapping, the worst case
// for drawing (their masked area is several screens). Walkable rectangles lie around the lead.
std::string StressLevelText(bool crowded) {
  std::string t = "[GEN]\nSWIDTH=" + std::to_string(kLevelSide) + "\nSHEIGHT=" + std::to_string(kLevelSide) +
                  "\nTILESET=stress\nMUSIC=none\n[OBJECTS]\n";
  constexpr int kColumns = 15, kSpacing = kLevelSide / kColumns;
  for (int i = 1; i <= kObjects; ++i) {
    const std::string n = std::to_string(i);
    int x = ((i - 1) % kColumns) * kSpacing + 20, y = ((i - 1) / kColumns) * kSpacing + 20;
    if (crowded && i <= kObjects / 2) {
      x = 720 + ((i - 1) % 10) * 40;
      y = 760 + ((i - 1) / 10) * 30;
    }
    t += "PIC" + n + "=" + std::to_string(1 + i % kPictures) + "\nX" + n + "=" + std::to_string(x) + "\nY" + n +
         "=" + std::to_string(y) + "\nTALK" + n + "=T\n1STTALK" + n + "=Hello there%nSecond page\n";
    if (i % 7 == 0) t += "MI" + n + "=T\n";
  }
  t += "[LAYERS]\n";
  for (int i = 1; i <= kRectangles; ++i) {
    const std::string n = std::to_string(i);
    t += "X" + n + "=" + std::to_string(800 + i * 13) + "\nY" + n + "=" + std::to_string(820 + i * 7) + "\nW" + n +
         "=40\nH" + n + "=30\nEN" + n + "=T\nWA" + n + "=T\n";
  }
  return t;
}

struct StressWorld {
  std::filesystem::path Folder;
  FakeTickSource Ticks{1000};
  std::unique_ptr<SoundDevice> Sound = MakeSilentSound();
  ScriptedMessageBoxes Boxes;
  Random Rng;
  std::unique_ptr<Services> Svc;
  Game G;
  std::unique_ptr<FieldScreen> F;

  StressWorld() {
    Folder = std::filesystem::temp_directory_path() / ("orvanta-field-bench-" + std::to_string(::getpid()));
    std::filesystem::remove_all(Folder);
    Picture bg(50, 50);
    for (int y = 0; y < 50; ++y)
      for (int x = 0; x < 50; ++x) bg.Set(x, y, Rgb(20 + (x / 10) * 8, 90 + (y / 10) * 8, 30));
    Save(Folder / "Images/Background/stress.gif", bg);
    for (int p = 0; p < kPictures; ++p)
      Save(Folder / "Images/Map" / MapPictureName(p), Ring(kObjectSide, Rgb(40 + p * 5, 200 - p * 3, 90)));
    Picture sprite(16, 24, Rgb(200, 60, 40));
    FillRect(sprite, 0, 0, 3, 3, kBlack);
    for (const char* s : {"D1", "D2", "L1", "L2", "U1", "U2", "R1", "R2", "DL1", "DL2", "UL1", "UL2", "UR1", "UR2",
                          "DR1", "DR2"})
      Save(Folder / "Images/Character" / (std::string("Tobrin") + s + ".gif"), sprite);
    std::ofstream(Folder / "Stress.olvl", std::ios::binary) << StressLevelText(false);
    std::ofstream(Folder / "Crowded.olvl", std::ios::binary) << StressLevelText(true);
    ForgetPathCache();

    Svc = std::make_unique<Services>(Services{Folder.string(), Ticks, *Sound, Boxes, Rng, {}});
    F = std::make_unique<FieldScreen>(G, *Svc);
    FieldActivate(*F);  // LinkMap is missing: the start sequence skips it
  }

  // Opens a level and stands the lead in its middle, walking left and right at once: the walk
  // and its collision pass run every frame while the position stays put.
  void Enter(const std::string& level) {
    F->LevelPath = Folder.string() + "\\" + level + ".olvl";
    OpenLevel(*F);
    F->PlayerX = 160;
    F->PlayerY = 120;
    F->ScrollX = 700;
    F->ScrollY = 740;
    F->KeyHeld[2] = F->KeyHeld[4] = 1;
    Faults().Clear();
  }
  ~StressWorld() {
    std::error_code ec;
    std::filesystem::remove_all(Folder, ec);
  }
};

StressWorld& World() {
  static StressWorld world;
  return world;
}

// One whole frame as the frame loop draws it: clear, background, map, walking with collisions.
void FieldFrame(benchmark::State& state, const char* level) {
  StressWorld& w = World();
  w.Enter(level);
  int onScreen = 0;
  for (int k = 1; k <= kMaxObjects; ++k) {
    const MapObject& o = w.G.Objects[k];
    onScreen += o.Active && o.X - w.F->ScrollX > -kObjectSide && o.X - w.F->ScrollX < kFieldWidth &&
                o.Y - w.F->ScrollY > -kObjectSide && o.Y - w.F->ScrollY < kFieldHeight;
  }
  for (auto _ : state) {
    w.Ticks.Advance(21);
    if (!GameLoopPass(*w.F)) state.SkipWithError("no frame drawn");
    benchmark::DoNotOptimize(w.F->BackBuffer.Data());
    benchmark::ClobberMemory();
  }
  int touched = 0;
  for (int k = 1; k <= kMaxObjects; ++k) touched += w.G.Objects[k].Touched;
  state.counters["objects_on_screen"] = onScreen;
  state.counters["objects_touched"] = touched;
}
void BM_FieldFrame(benchmark::State& state) { FieldFrame(state, "Stress"); }
BENCHMARK(BM_FieldFrame);
void BM_FieldFrameCrowded(benchmark::State& state) { FieldFrame(state, "Crowded"); }
BENCHMARK(BM_FieldFrameCrowded);

// The floor for a frame: copying one back buffer's bytes.
void BM_FieldBackBufferMemcpy(benchmark::State& state) {
  std::vector<Pixel> from(kFieldWidth * kFieldHeight, Rgb(1, 2, 3)), to(kFieldWidth * kFieldHeight);
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), from.size() * sizeof(Pixel));
    benchmark::DoNotOptimize(to.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(from.size() * sizeof(Pixel)));
}
BENCHMARK(BM_FieldBackBufferMemcpy);

void BM_OpenStressLevel(benchmark::State& state) {
  StressWorld& w = World();
  w.Enter("Stress");
  for (auto _ : state) {
    OpenLevel(*w.F);
    Faults().Clear();
    benchmark::DoNotOptimize(w.G.Objects[kObjects].TileIndex);
  }
  state.counters["pictures"] = w.F->imgTile.HighestIndex();
}
BENCHMARK(BM_OpenStressLevel)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace orv
