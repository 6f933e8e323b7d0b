// The random-event soak: EVENTS random key presses, held walks, clicks, typing, answers and close
// requests over every window of the bundled world, wandering through its level links. Reports the
// levels and screens it saw and its peak memory; a sanitizer finding ends it with an error.
#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <string>

#include "app/program.h"
#include "core/failure.h"
#include "frontend/intro_screen.h"
#include "platform/events.h"
#include "platform/message_box.h"
#include "platform/sound.h"
#include "platform/tick.h"

namespace orv {
namespace {

constexpr uint32_t kTimerTick = 35;
// A fresh program after this many events, so every window's start is soaked again.
constexpr long kEventsPerRun = 20000;

struct Soak {
  explicit Soak(uint64_t seed, std::string world) : rng(seed), folder(std::move(world)) {}

  std::mt19937_64 rng;
  std::string folder;
  std::set<std::string> levels, screens;
  long runs = 0, quits = 0;

  int Pick(int n) { return static_cast<int>(rng() % static_cast<uint64_t>(n)); }
  bool Chance(int percent) { return Pick(100) < percent; }

  // One step of time: a field frame, or a timer tick of the other windows.
  static void Step(Program& p, FakeTickSource& ticks) {
    if (p.Focus() == ScreenId::Field && p.Field) {
      FieldScreen& f = *p.Field;
      ticks.Advance(MsUntilNextFrame(f));
      for (int tries = 0; tries < 1000 && !GameLoopPass(f); ++tries) ticks.Advance(1);
    } else {
      ticks.Advance(kTimerTick);
    }
    p.Pass();
  }

  void Note(const Program& p) {
    const ScreenId focus = p.Focus();
    std::string screen = ScreenName(focus);
    if (focus == ScreenId::Field && p.Field) {
      const FieldScreen& f = *p.Field;
      std::string level = f.LevelPath.substr(f.LevelPath.find_last_of("\\/") + 1);
      for (char& c : level) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      levels.insert(level);
      if (!f.MenuState.empty()) screen += "/menu " + f.MenuState;
      if (f.Talking) screen += "/talk";
      if (f.MindReading) screen += "/mind read";
      if (f.Cin.CinematicRunning) screen += "/level script";
    } else if (focus == ScreenId::Intro && p.Intro) {
      screen += p.Intro->NewUserMode ? "/new user" : "/stage " + std::to_string(p.Intro->IntroStage);
    }
    screens.insert(screen);
  }

  Event Key(EventType type, int code, bool shift = false) {
    Event e;
    e.Type = type;
    e.Key = code;
    e.Shift = shift;
    e.ShiftState = shift ? 1 : 0;
    return e;
  }

  Event Mouse(EventType type, int x, int y) {
    Event e;
    e.Type = type;
    e.X = x;
    e.Y = y;
    e.Button = 1;
    return e;
  }

  std::string RandomText() {
    static const char* const kPieces[] = {"a", "Z", "7", " ", ".", "-", "\xc3\xa9", "\xe2\x82\xac", "\xe9", "\x01", "%n",
                                          "127.0.0.1", "Tobrin"};
    std::string t;
    for (int i = 0, n = 1 + Pick(6); i < n; ++i) t += kPieces[Pick(13)];
    return t;
  }

  // Runs `events` events on one program; returns how many it used (fewer when the program ended).
  long Run(long events) {
    FakeTickSource ticks(1000);
    auto sound = MakeSilentSound();
    ScriptedMessageBoxes boxes;
    Random random;
    Services services{folder, ticks, *sound, boxes, random, {}};
    // No session socket: the front end's network steps are skipped.
    Program program(services, nullptr, FrontEndSettings{});
    const int start = Pick(10);
    program.Open(start < 2 ? ScreenId::Intro : start < 9 ? ScreenId::Field : ScreenId::Battle);
    ++runs;

    static constexpr int kArrows[] = {key::kDown, key::kLeft, key::kUp, key::kRight};
    static constexpr int kTaps[] = {key::kZ, key::kA, key::kX, key::kQ, key::kShift, key::kReturn, 32,
                                    key::kZ, key::kA, key::kReturn, 'M', '1', key::kTab, key::kBackspace};
    long used = 0;
    while (used < events && !program.QuitRequested()) {
      const ScreenId focus = program.Focus();
      const int roll = Pick(1000);
      ++used;
      if (roll < 350) {
        // A walk: an arrow (sometimes two) held for a while; long holds carry the lead through links.
        const int a = kArrows[Pick(4)], b = Chance(20) ? kArrows[Pick(4)] : 0;
        program.Handle(focus, Key(EventType::KeyDown, a));
        if (b) program.Handle(focus, Key(EventType::KeyDown, b));
        for (int i = 0, n = 5 + Pick(Chance(15) ? 300 : 40); i < n && !program.QuitRequested(); ++i) {
          Step(program, ticks);
          if (i % 16 == 0) Note(program);
        }
        program.Handle(program.Focus(), Key(EventType::KeyUp, a));
        if (b) program.Handle(program.Focus(), Key(EventType::KeyUp, b));
      } else if (roll < 650) {
        const int k = kTaps[Pick(14)];
        program.Handle(focus, Key(EventType::KeyDown, k, Chance(5)));
        Step(program, ticks);
        program.Handle(program.Focus(), Key(EventType::KeyUp, k));
      } else if (roll < 800) {
        for (int i = 0, n = 1 + Pick(30); i < n && !program.QuitRequested(); ++i) Step(program, ticks);
      } else if (roll < 900) {
        const int x = Pick(Program::Width(focus) + 20) - 10, y = Pick(Program::Height(focus) + 20) - 10;
        for (EventType t : {EventType::MouseMove, EventType::MouseDown, EventType::MouseUp})
          program.Handle(focus, Mouse(t, x, y));
      } else if (roll < 940) {
        program.Handle(focus, Mouse(EventType::MouseMove, Pick(Program::Width(focus)), Pick(Program::Height(focus))));
      } else if (roll < 970) {
        Event e;
        e.Type = EventType::TextInput;
        e.Text = RandomText();
        program.Handle(focus, e);
      } else if (roll < 997) {
        boxes.Answers.push_back(Chance(50) ? BoxResult::Yes : BoxResult::No);
      } else if (roll < 999) {
        program.Handle(focus, Key(EventType::KeyDown, key::kEscape));
        program.Handle(program.Focus(), Key(EventType::KeyUp, key::kEscape));
      } else {
        program.Close(focus);
      }
      Note(program);
      // What the run remembers must not grow with its length.
      if (boxes.Log.size() > 100) boxes.Log.clear();
      if (boxes.Answers.size() > 20) boxes.Answers.clear();
      if (Faults().Entries().size() > 1000) Faults().Clear();
    }
    if (program.QuitRequested()) ++quits;
    return used;
  }
};

}  // namespace
}  // namespace orv

int main(int argc, char** argv) {
  long events = 100000;
  uint64_t seed = 1;
  std::string world = ORVANTA_FUZZ_WORLD;
  if (argc > 1) events = std::strtol(argv[1], nullptr, 10);
  if (argc > 2) seed = std::strtoull(argv[2], nullptr, 10);
  if (argc > 3) world = argv[3];
  if (argc > 4 || events < 1) {
    std::fprintf(stderr, "usage: orvanta-soak [EVENTS] [SEED] [WORLD]\n");
    return 2;
  }
  orv::Soak soak(seed, world);
  for (long done = 0; done < events;) done += soak.Run(std::min(events - done, orv::kEventsPerRun));

  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  std::printf("soak: %ld events, seed %llu, %ld runs (%ld ended by the program)\n", events,
              static_cast<unsigned long long>(seed), soak.runs, soak.quits);
  std::printf("levels visited: %zu:", soak.levels.size());
  for (const auto& l : soak.levels) std::printf(" %s", l.c_str());
  std::printf("\nscreens visited: %zu:", soak.screens.size());
  for (const auto& s : soak.screens) std::printf(" [%s]", s.c_str());
  std::printf("\npeak memory: %ld MB\n", usage.ru_maxrss / 1024);
  return 0;
}
