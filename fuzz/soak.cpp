// The random-event soak: EVENTS random key presses, held walks, clicks, typing, answers and close
// requests over every window of the bundled world. Walks make for the level's link rectangles, so
// every level is reached; the session socket talks to a loopback listener the soak runs, keys go
// through random key settings and into a recording, and F12 saves screenshots. Reports what it
// reached and its peak memory; a sanitizer finding ends it with an error.
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "app/input_map.h"
#include "app/input_recorder.h"
#include "app/program.h"
#include "app/screenshot_file.h"
#include "app/script.h"
#include "platform/failure.h"
#include "field/level.h"
#include "platform/socket.h"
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

// A TCP listener on 127.0.0.1 for the session socket: it takes each connection and answers it
// with garbage, a reset or silence.
class LoopbackListener {
 public:
  LoopbackListener() {
    fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof a;
    if (fd_ < 0 || ::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(fd_, 4) != 0 ||
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len) != 0) {
      if (fd_ >= 0) ::close(fd_);
      fd_ = -1;
      return;
    }
    port_ = ntohs(a.sin_port);
  }
  ~LoopbackListener() {
    for (int c : open_) ::close(c);
    if (fd_ >= 0) ::close(fd_);
  }
  int Port() const { return port_; }
  long Accepted() const { return accepted_; }

  void Serve(std::mt19937_64& rng) {
    if (fd_ < 0) return;
    for (int c; (c = ::accept4(fd_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC)) >= 0;) {
      ++accepted_;
      switch (rng() % 3) {
        case 0: {
          static const char kGarbage[] = "\x00\xff\r\nHELLO %n%s\x1b[2J";
          (void)!::write(c, kGarbage, sizeof kGarbage);
          ::close(c);
          break;
        }
        case 1: {
          linger reset{1, 0};  // closes with a reset
          ::setsockopt(c, SOL_SOCKET, SO_LINGER, &reset, sizeof reset);
          ::close(c);
          break;
        }
        default:
          open_.push_back(c);  // silence, for a while
      }
    }
    while (open_.size() > 8) {
      ::close(open_.front());
      open_.erase(open_.begin());
    }
  }

 private:
  int fd_ = -1, port_ = 0;
  long accepted_ = 0;
  std::vector<int> open_;
};

struct Soak {
  explicit Soak(uint64_t seed, std::string world) : rng(seed), folder(std::move(world)) {}

  std::mt19937_64 rng;
  std::string folder;
  std::set<std::string> levels, screens, socketStates;
  long runs = 0, quits = 0;
  LoopbackListener listener;
  long connects = 0, keySettingsProblems = 0, recordedLines = 0, recordingsReplayable = 0, recordings = 0,
       screenshots = 0, screenshotFailures = 0, linkWalks = 0;
  std::string scratch = (std::filesystem::temp_directory_path() / ("orvanta-soak-" + std::to_string(::getpid()))).string();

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
      if (f.Menu.State != MenuState::None) screen += std::string("/menu ") + MenuStateName(f.Menu.State);
      if (f.Talking) screen += "/talk";
      if (f.MindReading) screen += "/mind read";
      if (f.Cin.CinematicRunning) screen += "/level script";
    } else if (focus == ScreenId::Intro && p.Intro) {
      screen += p.Intro->NewUserMode ? "/new user" : "/stage " + std::to_string(p.Intro->IntroStage);
    }
    screens.insert(screen);
  }

  // Key settings for a run: pieces of good and bad lines.
  std::string RandomKeySettings() {
    static const char* const kLines[] = {"[keyboard]", "[gamepad]", "[mouse", "Z = Space, Return", "X = Backspace",
                                         "Left = A", "Up = W, Up", "Shift = F5", "Q = Nope", "Escape = \x1b[31m",
                                         "A = South", "Z = East, North", "junk", "= Z", "Down = \x01\x02"};
    std::string text;
    for (int i = 0, n = Pick(12); i < n; ++i) text += std::string(kLines[Pick(15)]) + "\n";
    return text;
  }

  static void Release(Program& p, std::vector<int>& held) {
    for (int k : held) {
      Event e;
      e.Type = EventType::KeyUp;
      e.Key = k;
      p.Handle(p.Focus(), e);
    }
    held.clear();
  }

  // Walks the lead toward a link rectangle of the level, one leading to a level not seen yet when
  // there is one, holding the arrows that point at it; ends with the level change or after a while.
  void WalkToLink(Program& program, FakeTickSource& ticks, InputRecorder& rec) {
    const FieldScreen& here = *program.Field;
    std::vector<int> links, fresh;
    for (int i = 1; i <= kMaxLayers; ++i) {
      const MapLayer& l = here.G.Layers[i];
      if (!l.Enabled || !l.IsLink) continue;
      links.push_back(i);
      std::string to = l.LinkLevel + ".olvl";
      for (char& c : to) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      if (!levels.count(to.substr(to.find_last_of("\\/") + 1))) fresh.push_back(i);
    }
    if (links.empty()) return;
    ++linkWalks;
    const MapLayer target = here.G.Layers[fresh.empty() ? links[Pick(static_cast<int>(links.size()))]
                                                     : fresh[Pick(static_cast<int>(fresh.size()))]];
    const std::string level = here.LevelPath;
    std::vector<int> held;
    for (int step = 0; step < 600 && !program.QuitRequested() && program.Focus() == ScreenId::Field; ++step) {
      if (!program.Field || program.Field->LevelPath != level || program.Field->Menu.State != MenuState::None ||
          program.Field->Talking)
        break;
      if (step % 8 == 0) {
        const FieldScreen& f = *program.Field;
        // Where the lead's feet are, against the rectangle's middle, in level pixels.
        const double x = f.PlayerX + f.ScrollX + f.PlayerWidth / 2.0, y = f.PlayerY + f.ScrollY + f.PlayerHeight;
        const double dx = target.X + target.Width / 2.0 - x, dy = target.Y + target.Height / 2.0 - y;
        std::vector<int> want;
        if (dx > 4) want.push_back(key::kRight);
        if (dx < -4) want.push_back(key::kLeft);
        if (dy > 4) want.push_back(key::kDown);
        if (dy < -4) want.push_back(key::kUp);
        // A wall in the way: a sidestep now and then.
        if (want.empty() || Chance(10)) want = {Pick(2) ? key::kUp : key::kDown, Pick(2) ? key::kLeft : key::kRight};
        if (want != held) {
          Release(program, held);
          for (int k : want) {
            rec.Key(true, k, false, program.Typing());
            program.Handle(program.Focus(), Key(EventType::KeyDown, k));
          }
          held = want;
        }
      }
      Step(program, ticks);
      rec.Step();
      if (step % 16 == 0) Note(program);
    }
    for (int k : held) rec.Key(false, k, false, program.Typing());
    Release(program, held);
    Note(program);
  }

  // F12: the shown picture into a scratch folder, as the desktop shell saves it.
  void Screenshot(const Program& program) {
    std::tm when{};
    when.tm_year = 126;
    when.tm_mday = 1 + static_cast<int>(screenshots % 28);
    std::string why;
    const std::string path = SaveScreenshot(scratch + "/shots", when, program.Shown(program.Focus()), why);
    if (path.empty()) {
      ++screenshotFailures;
      return;
    }
    ++screenshots;
    std::error_code ec;
    std::filesystem::remove(path, ec);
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
    // The session socket talks to the soak's own listener.
    auto socket = MakeTcpClientSocket();
    FrontEndSettings settings;
    settings.DefaultServerAddress = "127.0.0.1";
    settings.RemotePort = listener.Port() > 0 ? listener.Port() : 1;
    Program program(services, socket.get(), settings);
    const int start = Pick(10);
    program.Open(start < 2 ? ScreenId::Intro : start < 9 ? ScreenId::Field : ScreenId::Battle);
    ++runs;

    // Each run's keys pass through key settings of their own and into a recording.
    InputMap keyMap;
    std::vector<std::string> problems;
    keyMap.LoadText(RandomKeySettings(), "keys.ini", problems);
    keySettingsProblems += static_cast<long>(problems.size());
    std::filesystem::create_directories(scratch);
    const std::string recordingPath = scratch + "/recording.txt";
    InputRecorder rec;
    std::string why;
    if (!rec.Open(recordingPath, ScreenName(program.Focus()), why)) std::fprintf(stderr, "soak: %s\n", why.c_str());
    const auto press = [&](ScreenId id, int code, bool down, bool shift = false) {
      const int mapped = keyMap.FromKey(code);
      if (mapped == 0) return;
      rec.Key(down, mapped, shift, program.Typing());
      program.Handle(id, Key(down ? EventType::KeyDown : EventType::KeyUp, mapped, shift));
    };

    static constexpr int kArrows[] = {key::kDown, key::kLeft, key::kUp, key::kRight};
    static constexpr int kTaps[] = {key::kZ, key::kA, key::kX, key::kQ, key::kShift, key::kReturn, 32,
                                    key::kZ, key::kA, key::kReturn, 'M', '1', key::kTab, key::kBackspace};
    long used = 0;
    while (used < events && !program.QuitRequested()) {
      const ScreenId focus = program.Focus();
      const int roll = Pick(1000);
      ++used;
      if (roll < 120 && focus == ScreenId::Field && program.Field && program.Field->Menu.State == MenuState::None &&
          !program.Field->Talking) {
        WalkToLink(program, ticks, rec);
      } else if (roll < 350) {
        // A walk: an arrow (sometimes two) held for a while.
        const int a = kArrows[Pick(4)], b = Chance(20) ? kArrows[Pick(4)] : 0;
        press(focus, a, true);
        if (b) press(focus, b, true);
        for (int i = 0, n = 5 + Pick(Chance(15) ? 300 : 40); i < n && !program.QuitRequested(); ++i) {
          Step(program, ticks);
          rec.Step();
          if (i % 16 == 0) Note(program);
        }
        press(program.Focus(), a, false);
        if (b) press(program.Focus(), b, false);
      } else if (roll < 650) {
        const int k = kTaps[Pick(14)];
        press(focus, k, true, Chance(5));
        Step(program, ticks);
        rec.Step();
        press(program.Focus(), k, false);
      } else if (roll < 660) {
        Screenshot(program);
      } else if (roll < 680) {
        // The session socket, straight: a connect to the listener by address or by name, a look,
        // a close.
        listener.Serve(rng);
        const int what = Pick(4);
        Guarded([&] {
          if (what == 0) socket->Connect("127.0.0.1", settings.RemotePort), ++connects;
          else if (what == 1) socket->Connect("localhost", settings.RemotePort), ++connects;
          else if (what == 2) socket->Close();
        });
        for (int i = 0; i < 3; ++i) {
          Step(program, ticks);
          listener.Serve(rng);
        }
        socketStates.insert(std::to_string(socket->State()));
      } else if (roll < 800) {
        for (int i = 0, n = 1 + Pick(30); i < n && !program.QuitRequested(); ++i) Step(program, ticks), rec.Step();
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
      listener.Serve(rng);
      // What the run remembers must not grow with its length.
      if (boxes.Log.size() > 100) boxes.Log.clear();
      if (boxes.Answers.size() > 20) boxes.Answers.clear();
      if (Faults().Entries().size() > 1000) Faults().Clear();
    }
    if (program.QuitRequested()) ++quits;
    // The recording must read back as a script.
    rec.Close();
    ++recordings;
    std::ifstream in(recordingPath, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<ScriptCommand> commands;
    std::string error;
    if (ParseScript(text, commands, error) && rec.WriteError().empty())
      ++recordingsReplayable;
    else
      std::fprintf(stderr, "soak: the recording does not read back: %s%s\n", error.c_str(), rec.WriteError().c_str());
    recordedLines += static_cast<long>(commands.size());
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
  // The bundled levels, to say which were never reached.
  std::set<std::string> bundled;
  std::error_code listed;
  for (std::filesystem::directory_iterator d(world, listed), end; !listed && d != end; d.increment(listed)) {
    std::string name = d->path().filename().string();
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (name.size() > 5 && name.substr(name.size() - 5) == ".olvl") bundled.insert(name);
  }
  size_t reached = 0;
  for (const auto& l : bundled) reached += soak.levels.count(l);
  std::printf("levels visited: %zu of %zu bundled:", reached, bundled.size());
  for (const auto& l : soak.levels) std::printf(" %s", l.c_str());
  for (const auto& l : bundled)
    if (!soak.levels.count(l)) std::printf(" (not reached: %s)", l.c_str());
  std::printf("\nscreens visited: %zu:", soak.screens.size());
  for (const auto& s : soak.screens) std::printf(" [%s]", s.c_str());
  std::printf("\nsocket: %ld connects, %ld taken by the loopback listener, states seen:", soak.connects,
              soak.listener.Accepted());
  for (const auto& s : soak.socketStates) std::printf(" %s", s.c_str());
  std::printf("\nkey settings: %ld runs, %ld problems reported\n", soak.runs, soak.keySettingsProblems);
  std::printf("recorder: %ld recordings, %ld read back, %ld lines\n", soak.recordings, soak.recordingsReplayable,
              soak.recordedLines);
  std::printf("screenshots (F12): %ld saved, %ld failed\n", soak.screenshots, soak.screenshotFailures);
  std::printf("link walks: %ld\n", soak.linkWalks);
  std::printf("peak memory: %ld MB\n", usage.ru_maxrss / 1024);
  std::error_code ec;
  std::filesystem::remove_all(soak.scratch, ec);
  const bool missed = soak.recordingsReplayable != soak.recordings || soak.screenshotFailures > 0;
  return missed ? 1 : 0;
}
