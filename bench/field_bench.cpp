// Field frames (standing, walking and scrolling, crowded), the desktop shell's presenting of a
// frame, and one level opening, on a generated stress level; beside a memcpy of the back buffer.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "core/headless_services.h"
#include "base/failure.h"
#include "core/paths.h"
#include "field_screen/field_screen.h"
#include "platform/file_stamp.h"
#include "field/level.h"
#include "field/level_reopen.h"
#include "field/walking.h"
#include "base/gif.h"
#include "platform/message_box.h"
#include "platform/window.h"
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
  HeadlessServices Headless{"", 1000};
  FakeTickSource& Ticks = Headless.Ticks;
  Services& Svc = Headless.Svc;
  Game G;
  std::unique_ptr<FieldScreen> F;

  StressWorld() {
    Folder = std::filesystem::temp_directory_path() / ("orvanta-field-bench-" + std::to_string(::getpid()));
    std::filesystem::remove_all(Folder);
    Picture bg(50, 50);
    for (int y = 0; y < 50; ++y)
      for (int x = 0; x < 50; ++x) bg.Set(x, y, Rgb(20 + (x / 10) * 8, 90 + (y / 10) * 8, 30));
    Save(Folder / "Images/Background/stress.gif", bg);
    for (int p = 1; p <= kPictures; ++p)
      Save(Folder / "Images/Map" / MapPictureName(p), Ring(kObjectSide, Rgb(40 + p * 5, 200 - p * 3, 90)));
    Picture sprite(16, 24, Rgb(200, 60, 40));
    FillRect(sprite, 0, 0, 3, 3, kBlack);
    for (const char* s : {"D1", "D2", "L1", "L2", "U1", "U2", "R1", "R2", "DL1", "DL2", "UL1", "UL2", "UR1", "UR2",
                          "DR1", "DR2"})
      Save(Folder / "Images/Character" / (std::string("Tobrin") + s + ".gif"), sprite);
    std::ofstream(Folder / "Stress.olvl", std::ios::binary) << StressLevelText(false);
    std::ofstream(Folder / "Crowded.olvl", std::ios::binary) << StressLevelText(true);
    ForgetPathCache();

    Svc.ProgramFolder = Folder.string();
    F = std::make_unique<FieldScreen>(G, Svc);
    FieldActivate(*F);  // LinkMap is missing: the start sequence skips it
    // The talk box's pictures (box, mind-read box, its two glyphs), whose sizes every level
    // opening reads: stand-ins where the start sequence left none.
    for (int i = 0; i <= 3; ++i) {
      if (!F->imgTalk.Exists(i)) F->imgTalk.Create(i);
      if (F->imgTalk[i].Empty()) F->imgTalk[i].Reset(40 + i, 30 + i, Rgb(10, 10, 80));
    }
    Faults().Clear();
  }

  // Opens a level with the lead standing at (x, y) of it, the screen scrolled so that he is in
  // its middle. Returns the faults of the opening: the stress levels must load without one.
  std::vector<std::string> Enter(const std::string& level, int x, int y) {
    Faults().Clear();
    F->LevelPath = Folder.string() + "\\" + level + ".olvl";
    OpenLevel(*F);
    std::vector<std::string> faults = Faults().Entries();
    Faults().Clear();
    F->PlayerX = kCentreX;
    F->PlayerY = kCentreY;
    F->ScrollX = x - kCentreX;
    F->ScrollY = y - kCentreY;
    F->KeyHeld.fill(0);
    F->Direction = 1;
    return faults;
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

// A level position between two rows of the stress level's object grid, free to walk along:
// the lead's feet stay clear of the rows above and below.
constexpr int kFreeX = 860, kFreeY = 890;
// The crowded level's pack of objects, with the lead in it.
constexpr int kCrowdX = 860, kCrowdY = 860;
// A walk turns round after this many frames, so it scrolls back and forth over the same stretch.
constexpr int kWalkFrames = 150;

// Opens the level, or ends the benchmark with an error naming every fault of the opening.
bool EnterOrFail(benchmark::State& state, const std::string& level, int x, int y) {
  const std::vector<std::string> faults = World().Enter(level, x, y);
  if (faults.empty()) return true;
  for (const std::string& f : faults) std::fprintf(stderr, "%s: %s\n", level.c_str(), f.c_str());
  state.SkipWithError((level + " raised " + std::to_string(faults.size()) + " faults, the first: " + faults[0]).c_str());
  return false;
}

int ObjectsOnScreen(const StressWorld& w) {
  int n = 0;
  for (int k = 1; k <= kMaxObjects; ++k) {
    const MapObject& o = w.G.Objects[k];
    n += o.Active && o.X - w.F->ScrollX > -kObjectSide && o.X - w.F->ScrollX < kFieldWidth &&
         o.Y - w.F->ScrollY > -kObjectSide && o.Y - w.F->ScrollY < kFieldHeight;
  }
  return n;
}

// Holds Right, then Left, kWalkFrames each: the lead stays at the centre and the level scrolls.
void Walk(StressWorld& w, int64_t frame) {
  const bool right = (frame / kWalkFrames) % 2 == 0;
  w.F->KeyHeld[4] = right;
  w.F->KeyHeld[2] = !right;
}

// One whole frame as the frame loop draws it: clear, background, map, walking with collisions.
void FieldFrame(benchmark::State& state, const char* level, int x, int y, bool walking) {
  StressWorld& w = World();
  if (!EnterOrFail(state, level, x, y)) return;
  const int onScreen = ObjectsOnScreen(w);
  const double scrollFrom = w.F->ScrollX;
  double scrolled = 0;
  int64_t frame = 0;
  for (auto _ : state) {
    if (walking) Walk(w, frame++);
    const double before = w.F->ScrollX;
    w.Ticks.Advance(21);
    if (!GameLoopPass(*w.F)) state.SkipWithError("no frame drawn");
    scrolled += before > w.F->ScrollX ? before - w.F->ScrollX : w.F->ScrollX - before;
    benchmark::DoNotOptimize(w.F->BackBuffer.Data());
    benchmark::ClobberMemory();
  }
  if (walking && state.iterations() > 1 && scrolled == 0) state.SkipWithError("the walk never scrolled");
  if (!Faults().Entries().empty()) state.SkipWithError(("a frame raised a fault: " + Faults().Entries()[0]).c_str());
  int touched = 0;
  for (int k = 1; k <= kMaxObjects; ++k) touched += w.G.Objects[k].Touched;
  state.counters["objects_on_screen"] = onScreen;
  state.counters["objects_touched"] = touched;
  state.counters["scrolled_px_per_frame"] = state.iterations() ? scrolled / state.iterations() : 0;
  w.F->ScrollX = scrollFrom;
}
void BM_FieldFrameStanding(benchmark::State& state) { FieldFrame(state, "Stress", kFreeX, kFreeY, false); }
BENCHMARK(BM_FieldFrameStanding);
void BM_FieldFrameWalking(benchmark::State& state) { FieldFrame(state, "Stress", kFreeX, kFreeY, true); }
BENCHMARK(BM_FieldFrameWalking);
void BM_FieldFrameCrowded(benchmark::State& state) { FieldFrame(state, "Crowded", kCrowdX, kCrowdY, false); }
BENCHMARK(BM_FieldFrameCrowded);

// A window of the game's desktop shell: a real X window where a display is set, otherwise SDL's
// dummy driver (which shows nothing but runs the same conversion and presenting code).
struct ShellWindow {
  std::unique_ptr<WindowSystem> Windows;
  std::unique_ptr<Window> W;
  std::string Driver;
  ShellWindow() {
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY") && !std::getenv("SDL_VIDEODRIVER"))
      setenv("SDL_VIDEODRIVER", "dummy", 1);
    Driver = std::getenv("SDL_VIDEODRIVER") ? std::getenv("SDL_VIDEODRIVER") : "display";
    Windows = MakeSdlWindowSystem(2);
    if (Windows) W = Windows->Open("Orvanta benchmark", kFieldWidth, kFieldHeight, false);
  }
  // The shell's work after a frame is drawn: compare with what the window shows, and present
  // (convert and hand over) only a changed frame.
  void AfterFrame(const Picture& backBuffer, Picture& shown) {
    if (backBuffer == shown) return;
    W->Present(backBuffer);
    shown = backBuffer;
    while (Windows->WaitEvent(0)) {
    }
  }
};

ShellWindow* Shell(benchmark::State& state) {
  static ShellWindow shell;
  if (!shell.W) {
    state.SkipWithError("no window could be opened");
    return nullptr;
  }
  state.SetLabel(shell.Driver);
  return &shell;
}

// The shell's part alone: two different frames in turn, so every one is compared and presented.
void BM_DesktopPresent(benchmark::State& state) {
  ShellWindow* shell = Shell(state);
  if (!shell) return;
  StressWorld& w = World();
  if (!EnterOrFail(state, "Stress", kFreeX, kFreeY)) return;
  Picture frames[2];
  for (Picture& p : frames) {
    w.Ticks.Advance(21);
    Walk(w, 0);
    GameLoopPass(*w.F);
    p = w.F->BackBuffer;
  }
  if (frames[0] == frames[1]) state.SkipWithError("the two frames are the same");
  Picture shown;
  int64_t frame = 0;
  for (auto _ : state) {
    shell->AfterFrame(frames[frame++ % 2], shown);
    benchmark::ClobberMemory();
  }
  if (!shell->W->LastError().empty()) state.SkipWithError(("presenting failed: " + shell->W->LastError()).c_str());
}
// The whole process's CPU time: an OpenGL driver in software works in threads of its own.
BENCHMARK(BM_DesktopPresent)->MeasureProcessCPUTime();

// The whole frame of the walking lead on the desktop: drawing, then the shell's part.
void BM_DesktopFrameWalking(benchmark::State& state) {
  ShellWindow* shell = Shell(state);
  if (!shell) return;
  StressWorld& w = World();
  if (!EnterOrFail(state, "Stress", kFreeX, kFreeY)) return;
  Picture shown;
  int64_t frame = 0;
  for (auto _ : state) {
    Walk(w, frame++);
    w.Ticks.Advance(21);
    if (!GameLoopPass(*w.F)) state.SkipWithError("no frame drawn");
    shell->AfterFrame(w.F->BackBuffer, shown);
    benchmark::ClobberMemory();
  }
  if (!shell->W->LastError().empty()) state.SkipWithError(("presenting failed: " + shell->W->LastError()).c_str());
}
BENCHMARK(BM_DesktopFrameWalking)->MeasureProcessCPUTime();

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
  if (!EnterOrFail(state, "Stress", kFreeX, kFreeY)) return;
  for (auto _ : state) {
    OpenLevel(*w.F);
    if (!Faults().Entries().empty()) {
      state.SkipWithError(("opening raised a fault: " + Faults().Entries()[0]).c_str());
      break;
    }
    benchmark::DoNotOptimize(w.G.Objects[kObjects].TileIndex);
  }
  state.counters["pictures"] = w.F->imgTile.HighestIndex();
}
BENCHMARK(BM_OpenStressLevel)->Unit(benchmark::kMillisecond);

// --watch after a save: the file checked, the level reopened with the lead kept in place. It has
// to fit in one 20 ms frame.
void BM_ReopenStressLevel(benchmark::State& state) {
  StressWorld& w = World();
  if (!EnterOrFail(state, "Stress", kFreeX, kFreeY)) return;
  const std::string path = ProgramPath(*w.F, w.F->LevelPath);
  for (auto _ : state) {
    if (std::string why = LevelFileProblem(path); !why.empty()) {
      state.SkipWithError(("the stress level would not be reopened: " + why).c_str());
      break;
    }
    ReopenLevel(*w.F);
    if (!Faults().Entries().empty()) {
      state.SkipWithError(("reopening raised a fault: " + Faults().Entries()[0]).c_str());
      break;
    }
  }
  state.counters["pictures"] = w.F->imgTile.HighestIndex();
}
BENCHMARK(BM_ReopenStressLevel)->Unit(benchmark::kMillisecond);

// What an idle game with --watch does five times a second: look at the open level's files.
void BM_WatchIdleLook(benchmark::State& state) {
  StressWorld& w = World();
  if (!EnterOrFail(state, "Stress", kFreeX, kFreeY)) return;
  const std::vector<std::string> files = LevelSourceFiles(*w.F);
  for (auto _ : state)
    for (const std::string& f : files) benchmark::DoNotOptimize(StampOf(f));
  state.counters["files"] = static_cast<double>(files.size());
}
BENCHMARK(BM_WatchIdleLook)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace orv
