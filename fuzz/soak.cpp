// The random-event soak: EVENTS random key presses, held walks, clicks, typing, answers and close
// requests over every window of the bundled world. Between them a tour makes for what has not been
// reached yet: it watches the intro, opens every front-end panel, walks planned paths to the links
// toward levels not seen, opens every menu, talks, reads a mind and opens the battle. The session
// socket talks to a loopback listener the soak runs, keys go through random key settings and into
// a recording, and F12 saves screenshots. Reports what it reached, read from the game's state, and
// its peak memory; a sanitizer finding ends it with an error, a level or screen never reached
// with exit code 3.
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <queue>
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
#include "core/headless_services.h"
#include "base/failure.h"
#include "field/collision.h"
#include "field_screen/field_screen.h"
#include "field_screen/field_shell.h"
#include "app/script_clock.h"
#include "field/level.h"
#include "platform/socket.h"
#include "frontend/intro_screen.h"
#include "frontend/intro_shell.h"
#include "platform/events.h"
#include "platform/message_box.h"
#include "platform/sound.h"
#include "platform/tick.h"
#include "support/music_files.h"

namespace orv {
namespace {

// The screens' insides, which the soak reads to know what it reached; null when not open.
FieldScreen* FieldIn(Program& p) { return FieldOf(p.At(ScreenId::Field)); }
const FieldScreen* FieldIn(const Program& p) { return FieldOf(p.At(ScreenId::Field)); }
IntroScreen* IntroIn(Program& p) { return IntroOf(p.At(ScreenId::Intro)); }
const IntroScreen* IntroIn(const Program& p) { return IntroOf(const_cast<Screen*>(p.At(ScreenId::Intro))); }

// A fresh program after this many events, so every window's start is soaked again.
constexpr long kEventsPerRun = 20000;
// Each leg of the tour counts as one event; a leg is taken at the start of a run and then at this
// many per thousand events until everything has been reached.
constexpr int kTourPerMille = 30;

// Every screen the game has, as Note names them from the game's state: the front end's intro
// stages, title and panels, the field with its boxes, level scripts and menus, and the battle.
const char* const kEveryScreen[] = {
    "intro/stage 0", "intro/stage 1", "intro/stage 2", "intro/stage 3", "intro/title", "intro/choice panel",
    "intro/log-in fields", "intro/new-user fields", "intro/new-user panel", "intro/options panel", "field",
    "field/talk", "field/mind read", "field/level script", "field/menu MainMenu", "field/menu LumethMenu",
    "field/menu LumChooseMenu", "field/menu KivriMenu", "field/menu KivriChooseState", "field/menu KivriTradeMenu",
    "field/menu ItemMenu", "field/menu StatusMenu", "field/menu StatusElementMenu", "battle"};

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

// The piece of the bundled world the soak replaces with files that once froze or bloated the game,
// so the tour plays a level whose music is hostile.
constexpr const char* kHostilePiece = "pier.ogg";

std::string HostileMusic(long run) {
  switch (run % 3) {
    case 0: return test::MidiWithEndlessTrack();
    case 1: return test::DenseMidi(20000);
    default: return test::OggVorbis(2, 44100, 0.5, 8, 192000);
  }
}

// The world as built, with its music folder of its own: links to every file but the hostile piece.
// Returns the folder to play, or "" when it cannot be made.
std::string HostileMusicWorld(const std::string& world, const std::string& into) {
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::remove_all(into, ec);
  fs::create_directories(fs::path(into) / "Music", ec);
  if (ec) return "";
  for (const fs::directory_entry& e : fs::directory_iterator(world, ec)) {
    const std::string name = e.path().filename().string();
    if (name == "Music") continue;
    fs::create_symlink(fs::absolute(e.path()), fs::path(into) / name, ec);
    if (ec) return "";
  }
  // A world whose music was never rendered still gets its hostile piece.
  if (!fs::is_directory(fs::path(world) / "Music", ec)) return into;
  for (const fs::directory_entry& e : fs::directory_iterator(fs::path(world) / "Music", ec)) {
    if (e.path().filename() == kHostilePiece) continue;
    fs::create_symlink(fs::absolute(e.path()), fs::path(into) / "Music" / e.path().filename(), ec);
    if (ec) return "";
  }
  return ec ? "" : into;
}

// The real mixer under SDL's dummy driver, counting what became of the hostile piece.
class WatchedSound : public SoundDevice {
 public:
  explicit WatchedSound(SoundDevice& real) : real_(real) {}
  void PlayWav(const std::string& path) override { real_.PlayWav(path); }
  std::string PlayMusic(const std::string& path, bool repeat) override {
    std::string why = real_.PlayMusic(path, repeat);
    if (std::filesystem::path(path).filename() == kHostilePiece) ++hostilePlays, hostileRefused += !why.empty();
    return why;
  }
  void FadeOutMusic() override { real_.FadeOutMusic(); }
  void SetMusicVolume(int percent) override { real_.SetMusicVolume(percent); }
  int Pump() override { return real_.Pump(); }
  int CloseAll(std::string& errorText) override { return real_.CloseAll(errorText); }
  std::string LastSound() const override { return real_.LastSound(); }
  std::string Problem() const override { return real_.Problem(); }

  long hostilePlays = 0, hostileRefused = 0;

 private:
  SoundDevice& real_;
};

struct Soak {
  explicit Soak(uint64_t seed, std::string world) : rng(seed), folder(std::move(world)) {}

  std::mt19937_64 rng;
  std::string folder;
  std::set<std::string> levels, screens, socketStates;
  std::set<std::string> bundled;                          // the world's levels, lower case
  std::map<std::string, std::set<std::string>> linksOut;  // level -> levels its links lead to
  long runs = 0, quits = 0;
  LoopbackListener listener;
  long connects = 0, keySettingsProblems = 0, recordedLines = 0, recordingsReplayable = 0, recordings = 0,
       screenshots = 0, screenshotFailures = 0, linkWalks = 0, tourLegs = 0, tourWalks = 0, tourWalksArrived = 0;
  std::string scratch = (std::filesystem::temp_directory_path() / ("orvanta-soak-" + std::to_string(::getpid()))).string();
  std::unique_ptr<SoundDevice> mixer = MakeSdlSound();
  WatchedSound sound{*mixer};
  bool hostileWorld = false;  // folder has the hostile piece, rewritten each run
  // Arrivals through a link: each is probed once the field is free, in all four directions.
  const FieldScreen* arrivalField = nullptr;
  uint32_t linksSeen = 0;
  bool arrivalPending = false;
  long arrivalsProbed = 0;
  std::vector<std::string> traps;

  static constexpr int kArrows[] = {key::kDown, key::kLeft, key::kUp, key::kRight};

  int Pick(int n) { return static_cast<int>(rng() % static_cast<uint64_t>(n)); }
  bool Chance(int percent) { return Pick(100) < percent; }

  // One step of time as a script's "wait 1" takes it: a field frame, or a timer tick of the other
  // windows.
  static void Step(Program& p, FakeTickSource& ticks) {
    AdvanceScriptStep(p, ticks);
    p.Pass();
  }

  static std::string LevelName(const std::string& path) {
    std::string level = path.substr(path.find_last_of("\\/") + 1);
    for (char& c : level) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return level;
  }

  // What the focused window shows, read from its state; the field's level and links are learnt too.
  void Note(const Program& p) {
    const ScreenId focus = p.Focus();
    std::string screen = ScreenName(focus);
    if (focus == ScreenId::Field && FieldIn(p)) {
      const FieldScreen& f = *FieldIn(p);
      const std::string level = LevelName(f.LevelPath);
      levels.insert(level);
      for (int i = 1; i <= kMaxLayers; ++i) {
        const MapLayer& l = f.G.Layers[i];
        if (l.Enabled && l.IsLink) linksOut[level].insert(LevelName(l.LinkLevel + ".olvl"));
      }
      if (f.Menu.State != MenuState::None) screen += std::string("/menu ") + MenuStateName(f.Menu.State);
      if (f.Talking) screen += "/talk";
      if (f.MindReading) screen += "/mind read";
      if (f.Cin.CinematicRunning) screen += "/level script";
    } else if (focus == ScreenId::Intro && IntroIn(p)) {
      const IntroScreen& s = *IntroIn(p);
      const auto shown = [&](const char* name) {
        const int i = s.Controls.Find(name);
        return i >= 0 && s.Controls.Shown(i);
      };
      if (shown("framNewUser"))
        screen += "/new-user panel";
      else if (shown("framOptions"))
        screen += "/options panel";
      else if (shown("txtUserName"))
        screen += s.NewUserMode ? "/new-user fields" : "/log-in fields";
      else if (shown("framChoose"))
        screen += "/choice panel";
      else if (IntroPlaying(s))
        screen += "/stage " + std::to_string(s.IntroStage);
      else
        screen += "/title";
    }
    screens.insert(screen);
  }

  bool ScreensAllReached() const {
    for (const char* s : kEveryScreen)
      if (!screens.count(s)) return false;
    return true;
  }
  bool TourDone() const { return ScreensAllReached() && std::includes(levels.begin(), levels.end(), bundled.begin(), bundled.end()); }
  bool Missing(const std::string& screen) const { return !screens.count(screen); }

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
    for (int k : held) p.Handle(p.Focus(), KeyEvent(EventType::KeyUp, k));
    held.clear();
  }

  // Holds exactly the arrows in `want`: what no longer belongs is let go, the rest pressed anew.
  void Hold(Program& p, InputRecorder& rec, std::vector<int>& held, const std::vector<int>& want) {
    if (want == held) return;
    Release(p, held);
    for (int k : want) {
      rec.Key(true, k, false, p.Typing());
      p.Handle(p.Focus(), KeyEvent(EventType::KeyDown, k));
    }
    held = want;
  }

  // Walks the lead toward a link rectangle of the level, one leading to a level not seen yet when
  // there is one, holding the arrows that point at it; ends with the level change or after a while.
  void WalkToLink(Program& program, FakeTickSource& ticks, InputRecorder& rec) {
    const FieldScreen& here = *FieldIn(program);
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
      if (!FieldIn(program) || FieldIn(program)->LevelPath != level || FieldIn(program)->Menu.State != MenuState::None ||
          FieldIn(program)->Talking)
        break;
      if (step % 8 == 0) {
        const FieldScreen& f = *FieldIn(program);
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
        Hold(program, rec, held, want);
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

  std::string RandomText() {
    static const char* const kPieces[] = {"a", "Z", "7", " ", ".", "-", "\xc3\xa9", "\xe2\x82\xac", "\xe9", "\x01", "%n",
                                          "127.0.0.1", "Tobrin"};
    std::string t;
    for (int i = 0, n = 1 + Pick(6); i < n; ++i) t += kPieces[Pick(13)];
    return t;
  }

  // A lead who arrives through a link and cannot move in any direction for two seconds is trapped
  // (a newcomer once was): the first moment the field is free after an arrival, each arrow is
  // held in turn for half a second until one moves him or takes him on.
  void WatchArrivals(Program& p, FakeTickSource& ticks, InputRecorder& rec) {
    if (!InField(p)) return;
    const FieldScreen* f = FieldIn(p);
    if (f != arrivalField) {
      arrivalField = f;
      linksSeen = f->LinksTaken;
      arrivalPending = false;
      return;
    }
    if (f->LinksTaken != linksSeen) linksSeen = f->LinksTaken, arrivalPending = true;
    if (!arrivalPending || Busy(p)) return;
    arrivalPending = false;
    ++arrivalsProbed;
    const std::string level = f->LevelPath;
    const auto where = [&] { return std::make_pair(f->PlayerX + f->ScrollX, f->PlayerY + f->ScrollY); };
    const auto start = where();
    std::vector<int> held;
    bool moved = false;
    for (int a : kArrows) {
      Hold(p, rec, held, {a});
      for (int i = 0; i < 24 && !moved; ++i) {
        TourSteps(p, ticks, rec, 1);
        if (!InField(p) || FieldIn(p) != f || Busy(p)) moved = true;  // something else took over
        else moved = f->LevelPath != level || where() != start;
      }
      for (int k : held) rec.Key(false, k, false, p.Typing());
      Release(p, held);
      if (moved) return;
    }
    char line[400];
    std::snprintf(line, sizeof line, "%s at (%g, %g)", LevelName(level).c_str(), start.first, start.second);
    traps.push_back(line);
    std::printf("soak: finding: the lead cannot move in any direction for 2 s after arriving through a link: %s\n", line);
  }

  // ---- The tour: legs that make deliberately for what the random events have not reached yet.
  // What was reached is still only what Note reads from the game's state.

  static bool InField(const Program& p) { return p.Focus() == ScreenId::Field && FieldIn(p) && !p.QuitRequested(); }
  static bool Busy(const Program& p) {
    const FieldScreen& f = *FieldIn(p);
    return f.Menu.State != MenuState::None || f.Talking || f.MindReading || f.Cin.CinematicRunning;
  }

  void TourSteps(Program& p, FakeTickSource& ticks, InputRecorder& rec, int n) {
    for (int i = 0; i < n && !p.QuitRequested(); ++i) {
      Step(p, ticks);
      rec.Step();
      Note(p);
    }
  }

  // A key pressed and released as the player would, with the frames that follow each.
  void TourKey(Program& p, FakeTickSource& ticks, InputRecorder& rec, int code, int frames = 3) {
    rec.Key(true, code, false, p.Typing());
    p.Handle(p.Focus(), KeyEvent(EventType::KeyDown, code));
    TourSteps(p, ticks, rec, frames);
    rec.Key(false, code, false, p.Typing());
    p.Handle(p.Focus(), KeyEvent(EventType::KeyUp, code));
    TourSteps(p, ticks, rec, frames);
  }

  // A mouse click on the middle of a front-end control, wherever the window has it.
  void Click(Program& p, FakeTickSource& ticks, InputRecorder& rec, const char* name) {
    if (p.Focus() != ScreenId::Intro || !IntroIn(p)) return;
    const int i = IntroIn(p)->Controls.Find(name);
    if (i < 0) return;
    const Control& c = IntroIn(p)->Controls[i];
    ScriptCommand click{ScriptCommand::Kind::Click, {}, {}, {}, {}, {}, {}, {}, {}, {}};
    click.X = c.Left + c.Width / 2;
    click.Y = c.Top + c.Height / 2;
    for (const Event& e : ScriptEvents(click)) p.Handle(ScreenId::Intro, e);
    TourSteps(p, ticks, rec, 2);
  }

  void Type(Program& p, const std::string& text) {
    ScriptCommand type{ScriptCommand::Kind::Type, {}, {}, {}, {}, {}, {}, {}, {}, {}};
    type.Name = text;
    for (const Event& e : ScriptEvents(type)) p.Handle(p.Focus(), e);
  }

  bool FieldLeft() const {
    for (const char* s : kEveryScreen)
      if (std::string(s).rfind("field", 0) == 0 && Missing(s)) return true;
    return !std::includes(levels.begin(), levels.end(), bundled.begin(), bundled.end());
  }

  // The front end: its animation watched to the end, every panel opened by its icons, then the
  // window still missing opened by its control ("Map Demo" for the field, the title for the battle).
  void IntroLeg(Program& p, FakeTickSource& ticks, InputRecorder& rec) {
    for (int i = 0; i < 3000 && p.Focus() == ScreenId::Intro && IntroIn(p) && IntroPlaying(*IntroIn(p)); ++i)
      TourSteps(p, ticks, rec, 1);
    if (p.Focus() != ScreenId::Intro || !IntroIn(p) || IntroPlaying(*IntroIn(p)) || p.QuitRequested()) return;
    bool panelsLeft = false;
    for (const char* s : kEveryScreen)
      if (std::string(s).rfind("intro/", 0) == 0 && Missing(s)) panelsLeft = true;
    if (panelsLeft) {
      listener.Serve(rng);
      Click(p, ticks, rec, "cmdLogin");
      Click(p, ticks, rec, "imgLogin");
      Click(p, ticks, rec, "txtUserName");
      Type(p, "Tobrin");
      Click(p, ticks, rec, "txtPassword");
      Type(p, "Se cret");
      Click(p, ticks, rec, "imgComplete");  // connects to the loopback listener
      listener.Serve(rng);
      Click(p, ticks, rec, "imgNewUser");
      Click(p, ticks, rec, "imgComplete");
      Click(p, ticks, rec, "imgCompleteNewChar");
      listener.Serve(rng);
      Click(p, ticks, rec, "imgCancelNewChar");
      Click(p, ticks, rec, "imgOptions");
      Click(p, ticks, rec, "imgCloseOptions");
    }
    // Escape closes whatever panel is left over the title's buttons.
    if (p.Focus() == ScreenId::Intro && IntroIn(p) && !p.QuitRequested()) {
      const ControlSet& c = IntroIn(p)->Controls;
      for (const char* panel : {"framChoose", "framNewUser", "framOptions"})
        if (c.Find(panel) >= 0 && c.Shown(c.Find(panel))) {
          TourKey(p, ticks, rec, key::kEscape, 1);
          break;
        }
    }
    if (FieldLeft())
      Click(p, ticks, rec, "cmdMap");
    else if (Missing("battle"))
      Click(p, ticks, rec, "lblTitle");
  }

  // A cell of the walking plan: the sprite's top-left in level pixels.
  struct Cell {
    int X = 0, Y = 0;
  };
  static constexpr int kGrid = 4;

  // Puts the lead at a level point as the field keeps him: on the screen's middle but for the
  // level's ends.
  static void Place(FieldScreen& f, int x, int y) {
    const auto axis = [](int p, int level, int screen, int32_t& player, double& scroll) {
      const int s = std::clamp(p - screen / 2, 0, std::max(0, level - screen));
      scroll = s;
      player = p - s;
    };
    axis(x, f.LevelWidth, kFieldWidth, f.PlayerX, f.ScrollX);
    axis(y, f.LevelHeight, 240, f.PlayerY, f.ScrollY);
  }

  // Whether the lead's probe box, where he stands, meets a link rectangle: the link is then taken.
  static bool ProbeMeetsLink(const FieldScreen& f, const MapLayer& l) {
    const bool below = f.PlayerY > l.Y;
    const int64_t px = f.PlayerX + 5, py = below ? f.PlayerY - 10 : f.PlayerY + 2;
    const int64_t pw = f.PlayerWidth - 10, ph = below ? f.PlayerHeight - 10 : f.PlayerHeight;
    return CollisionDetection(px, py, pw, ph, std::llround(std::nearbyint(l.X - f.ScrollX)),
                              std::llround(std::nearbyint(l.Y - f.ScrollY)), l.Width, l.Height);
  }
  // Whether the lead's probe box meets an object's box: the object is then touched.
  static bool ProbeMeetsObject(const FieldScreen& f, const MapObject& o) {
    const int64_t py = o.InFront ? f.PlayerY - 8 : f.PlayerY + 16, ph = o.InFront ? f.PlayerHeight - 8 : f.PlayerHeight - 16;
    return CollisionDetection(f.PlayerX, py, f.PlayerWidth, ph, std::llround(std::nearbyint(o.X - f.ScrollX)),
                              std::llround(std::nearbyint(o.Y - f.ScrollY)), o.Width, o.Height);
  }

  // Whether the lead, placed off the level's edge, stands in a wall or an object's box: the
  // field's own test counts every such place as blocked, but links lie there too.
  static bool BlockedOffEdge(const FieldScreen& f) {
    for (int i = 1; i <= kMaxLayers; ++i) {
      const MapLayer& l = f.G.Layers[i];
      if (l.Enabled && !l.Walkable && ProbeMeetsLink(f, l)) return true;
    }
    for (int i = 1; i <= kMaxObjects; ++i) {
      const MapObject& o = f.G.Objects[i];
      if (o.Active && !o.Walkable && ProbeMeetsObject(f, o)) return true;
    }
    return false;
  }

  // A breadth-first plan on a grid over the level and a margin round it, tested with the field's
  // own blocking test: from where the lead stands to the nearest cell where goal holds. The lead
  // is put back after.
  static bool Plan(FieldScreen& f, const std::function<bool(const FieldScreen&)>& goal, std::vector<Cell>& path) {
    path.clear();
    constexpr int kMargin = 6;  // cells off each edge
    const int maxX = f.LevelWidth - f.PlayerWidth, maxY = f.LevelHeight - f.PlayerHeight;
    if (maxX < 0 || maxY < 0) return false;
    const int nx = maxX / kGrid + 1 + 2 * kMargin, ny = maxY / kGrid + 1 + 2 * kMargin;
    const auto levelX = [&](int cx) { return (cx - kMargin) * kGrid; };
    const auto levelY = [&](int cy) { return (cy - kMargin) * kGrid; };
    const int32_t savedX = f.PlayerX, savedY = f.PlayerY;
    const double savedSX = f.ScrollX, savedSY = f.ScrollY;
    const int sx = std::clamp(static_cast<int>(std::lround((savedX + savedSX) / kGrid)) + kMargin, 0, nx - 1);
    const int sy = std::clamp(static_cast<int>(std::lround((savedY + savedSY) / kGrid)) + kMargin, 0, ny - 1);
    std::vector<int> from(static_cast<size_t>(nx) * static_cast<size_t>(ny), -2);
    std::queue<int> open;
    const int start = sy * nx + sx;
    from[static_cast<size_t>(start)] = -1;
    open.push(start);
    int found = -1;
    while (!open.empty()) {
      const int c = open.front();
      open.pop();
      const int cx = c % nx, cy = c / nx, x = levelX(cx), y = levelY(cy);
      Place(f, x, y);
      if (goal(f)) {
        found = c;
        break;
      }
      const bool inside = x >= 0 && y >= 0 && x <= maxX && y <= maxY;
      // A goal may lie in a wall; nothing goes on through one.
      if (c != start && (inside ? LeadBlocked(f) : BlockedOffEdge(f))) continue;
      const int next[4][2] = {{cx + 1, cy}, {cx - 1, cy}, {cx, cy + 1}, {cx, cy - 1}};
      for (const auto& n : next) {
        if (n[0] < 0 || n[1] < 0 || n[0] >= nx || n[1] >= ny) continue;
        const int k = n[1] * nx + n[0];
        if (from[static_cast<size_t>(k)] != -2) continue;
        from[static_cast<size_t>(k)] = c;
        open.push(k);
      }
    }
    f.PlayerX = savedX;
    f.PlayerY = savedY;
    f.ScrollX = savedSX;
    f.ScrollY = savedSY;
    for (int c = found; c >= 0; c = from[static_cast<size_t>(c)]) path.push_back({levelX(c % nx), levelY(c / nx)});
    std::reverse(path.begin(), path.end());
    return found >= 0;
  }

  // Holds the arrows toward a point a few cells ahead on the plan, frame by frame, until done
  // holds, the plan's end is passed or the lead stops moving.
  bool Follow(Program& p, FakeTickSource& ticks, InputRecorder& rec, const std::vector<Cell>& path,
              const std::function<bool(const Program&)>& done) {
    const std::string level = FieldIn(p)->LevelPath;
    std::vector<int> held;
    size_t at = 0;
    int still = 0, lastX = INT_MIN, lastY = INT_MIN;
    bool arrived = false;
    for (int frame = 0; frame < 4000; ++frame) {
      if (done(p)) {
        arrived = true;
        break;
      }
      if (!InField(p) || FieldIn(p)->LevelPath != level || Busy(p)) break;
      const FieldScreen& f = *FieldIn(p);
      const int x = static_cast<int>(std::lround(f.PlayerX + f.ScrollX)), y = static_cast<int>(std::lround(f.PlayerY + f.ScrollY));
      long best = LONG_MAX;
      for (size_t k = at, end = std::min(path.size(), at + 24); k < end; ++k) {
        const long d = std::labs(path[k].X - x) + std::labs(path[k].Y - y);
        if (d < best) best = d, at = k;
      }
      const Cell& w = path[std::min(at + 3, path.size() - 1)];
      std::vector<int> want;
      if (w.Y > y + 1) want.push_back(key::kDown);
      if (w.X < x - 1) want.push_back(key::kLeft);
      if (w.Y < y - 1) want.push_back(key::kUp);
      if (w.X > x + 1) want.push_back(key::kRight);
      if (want.empty() && path.size() >= 2) {
        // At the end: lean on in the plan's last direction, into the link or the person.
        const Cell& a = path[path.size() - 2];
        const Cell& b = path.back();
        want.push_back(b.Y > a.Y ? key::kDown : b.X < a.X ? key::kLeft : b.Y < a.Y ? key::kUp : key::kRight);
      }
      Hold(p, rec, held, want);
      TourSteps(p, ticks, rec, 1);
      still = x == lastX && y == lastY ? still + 1 : 0;
      lastX = x;
      lastY = y;
      if (still > 40) break;
    }
    for (int k : held) rec.Key(false, k, false, p.Typing());
    Release(p, held);
    return arrived || done(p);
  }

  // Plans and walks, planning again from where the lead got stuck; a sidestep when no plan is found.
  bool WalkUntil(Program& p, FakeTickSource& ticks, InputRecorder& rec,
                 const std::function<bool(const FieldScreen&)>& goal, const std::function<bool(const Program&)>& done) {
    ++tourWalks;
    const std::string level = FieldIn(p)->LevelPath;
    for (int attempt = 0; attempt < 5; ++attempt) {
      if (!InField(p) || FieldIn(p)->LevelPath != level || Busy(p)) break;
      std::vector<Cell> path;
      if (Plan(*FieldIn(p), goal, path) && Follow(p, ticks, rec, path, done)) {
        ++tourWalksArrived;
        return true;
      }
      if (done(p)) break;
      const int sidestep = kArrows[Pick(4)];
      rec.Key(true, sidestep, false, p.Typing());
      p.Handle(p.Focus(), KeyEvent(EventType::KeyDown, sidestep));
      TourSteps(p, ticks, rec, 6);
      std::vector<int> held{sidestep};
      rec.Key(false, sidestep, false, p.Typing());
      Release(p, held);
    }
    return done(p);
  }

  // The first level on the way to a bundled level not reached yet, through the links learnt so far.
  std::string NextLevelToward(const std::string& here) const {
    std::map<std::string, std::string> firstHop;
    std::queue<std::string> open;
    firstHop[here] = "";
    open.push(here);
    while (!open.empty()) {
      const std::string at = open.front();
      open.pop();
      const auto out = linksOut.find(at);
      if (out == linksOut.end()) continue;
      for (const std::string& to : out->second) {
        if (firstHop.count(to)) continue;
        firstHop[to] = at == here ? to : firstHop[at];
        if (bundled.count(to) && !levels.count(to)) return firstHop[to];
        open.push(to);
      }
    }
    return "";
  }

  // Walks into a link of this level that leads to `to` (any link when `to` is "").
  void WalkToLevel(Program& p, FakeTickSource& ticks, InputRecorder& rec, const std::string& to) {
    FieldScreen& f = *FieldIn(p);
    std::vector<int> links;
    for (int i = 1; i <= kMaxLayers; ++i) {
      const MapLayer& l = f.G.Layers[i];
      if (l.Enabled && l.IsLink && (to.empty() || LevelName(l.LinkLevel + ".olvl") == to)) links.push_back(i);
    }
    if (links.empty()) return;
    const std::string from = f.LevelPath;
    WalkUntil(
        p, ticks, rec,
        [links](const FieldScreen& g) {
          for (int i : links)
            if (ProbeMeetsLink(g, g.G.Layers[i])) return true;
          return false;
        },
        [from](const Program& q) { return !FieldIn(q) || FieldIn(q)->LevelPath != from || FieldIn(q)->Cin.CinematicRunning; });
  }

  // Z on nobody opens the main menu; from it every menu and the menus they lead to, and back.
  void MenuLeg(Program& p, FakeTickSource& ticks, InputRecorder& rec) {
    const auto state = [&] { return InField(p) ? std::string(MenuStateName(FieldIn(p)->Menu.State)) : std::string("?"); };
    TourKey(p, ticks, rec, key::kZ);
    if (state() != "MainMenu") return;
    const auto selected = [&] {
      int k = 1;
      for (int i = 1; i <= 4; ++i)
        if (FieldIn(p)->Menu.MenuItems[static_cast<size_t>(i)].State == 0) k = i;
      return k;
    };
    for (int icon = 1; icon <= 4 && state() == "MainMenu"; ++icon) {
      for (int tries = 0; tries < 4 && selected() != icon; ++tries) TourKey(p, ticks, rec, key::kRight);
      TourKey(p, ticks, rec, key::kZ);
      if (icon == 1) {
        TourKey(p, ticks, rec, key::kZ);  // the list
      } else if (icon == 2) {
        TourKey(p, ticks, rec, key::kZ);      // choose the state of a Kivri
        TourKey(p, ticks, rec, key::kRight);  // another character: a trade
        TourKey(p, ticks, rec, key::kZ);
        TourKey(p, ticks, rec, key::kX);
      } else if (icon == 4) {
        TourKey(p, ticks, rec, key::kZ);  // the elements
      }
      for (int back = 0; back < 4 && state() != "MainMenu" && !state().empty() && state() != "?"; ++back)
        TourKey(p, ticks, rec, key::kX);
    }
    if (state() == "MainMenu") TourKey(p, ticks, rec, key::kX);
  }

  // To someone who talks; Z for the talk, then Q and A for mind reading, each paged to its end.
  void TalkLeg(Program& p, FakeTickSource& ticks, InputRecorder& rec) {
    std::vector<int> talkers;
    for (int i = 1; i <= kMaxObjects; ++i) {
      const MapObject& o = FieldIn(p)->G.Objects[i];
      if (o.Active && !o.Walkable && o.CanTalk) talkers.push_back(i);
    }
    if (talkers.empty()) {
      WalkToLevel(p, ticks, rec, "");
      return;
    }
    const bool there = WalkUntil(
        p, ticks, rec,
        [talkers](const FieldScreen& g) {
          for (int i : talkers)
            if (ProbeMeetsObject(g, g.G.Objects[i])) return true;
          return false;
        },
        [talkers](const Program& q) {
          if (!FieldIn(q)) return false;
          for (int i : talkers)
            if (FieldIn(q)->G.Objects[i].Touched) return true;
          return false;
        });
    if (!there || !InField(p)) return;
    TourKey(p, ticks, rec, key::kZ, 4);
    for (int i = 0; i < 100 && InField(p) && FieldIn(p)->Talking; ++i) TourKey(p, ticks, rec, key::kZ, 12);
    if (!InField(p) || FieldIn(p)->Menu.State != MenuState::None) return;
    TourKey(p, ticks, rec, key::kQ);
    TourKey(p, ticks, rec, key::kA, 4);
    for (int i = 0; i < 100 && InField(p) && FieldIn(p)->MindReading; ++i) TourKey(p, ticks, rec, key::kZ, 12);
  }

  // The field: boxes and menus closed, a level script played out, then the next thing missing.
  void FieldLeg(Program& p, FakeTickSource& ticks, InputRecorder& rec) {
    for (int i = 0; i < 4000 && InField(p) && FieldIn(p)->Cin.CinematicRunning; ++i) {
      if (FieldIn(p)->Cin.CinWaitsForZ)
        TourKey(p, ticks, rec, key::kZ, 2);
      else
        TourSteps(p, ticks, rec, 1);
    }
    for (int i = 0; i < 100 && InField(p) && (FieldIn(p)->Talking || FieldIn(p)->MindReading); ++i)
      TourKey(p, ticks, rec, key::kZ, 12);
    for (int i = 0; i < 6 && InField(p) && FieldIn(p)->Menu.State != MenuState::None; ++i) TourKey(p, ticks, rec, key::kX);
    if (!InField(p) || Busy(p)) return;
    // Shift alone toggles walking through walls, which takes no link either: off for the tour.
    if (FieldIn(p)->NoClip) {
      rec.Key(true, key::kShift, true, p.Typing());
      p.Handle(p.Focus(), KeyEvent(EventType::KeyDown, key::kShift, true));
      rec.Key(false, key::kShift, false, p.Typing());
      p.Handle(p.Focus(), KeyEvent(EventType::KeyUp, key::kShift));
      TourSteps(p, ticks, rec, 1);
    }
    const std::string next = NextLevelToward(LevelName(FieldIn(p)->LevelPath));
    if (!next.empty()) {
      WalkToLevel(p, ticks, rec, next);
    } else if (Missing("field/menu MainMenu") || Missing("field/menu LumethMenu") || Missing("field/menu LumChooseMenu") ||
               Missing("field/menu KivriMenu") || Missing("field/menu KivriChooseState") ||
               Missing("field/menu KivriTradeMenu") || Missing("field/menu ItemMenu") ||
               Missing("field/menu StatusMenu") || Missing("field/menu StatusElementMenu")) {
      MenuLeg(p, ticks, rec);
    } else if (Missing("field/talk") || Missing("field/mind read")) {
      TalkLeg(p, ticks, rec);
    } else if (FieldLeft()) {
      WalkToLevel(p, ticks, rec, "");  // a level script, somewhere on the way
    } else if (Missing("battle")) {
      // The field's close ends the program; the next run starts at the front end.
      TourKey(p, ticks, rec, key::kEscape, 1);
    }
  }

  void TourLeg(Program& p, FakeTickSource& ticks, InputRecorder& rec) {
    ++tourLegs;
    if (p.Focus() == ScreenId::Intro && IntroIn(p))
      IntroLeg(p, ticks, rec);
    else if (InField(p))
      FieldLeg(p, ticks, rec);
    else if (p.Focus() == ScreenId::Battle && p.IsOpen(ScreenId::Battle))
      TourSteps(p, ticks, rec, 20);
  }

  // Runs `events` events on one program; returns how many it used (fewer when the program ended).
  long Run(long events) {
    if (hostileWorld) {
      std::ofstream piece(std::filesystem::path(folder) / "Music" / kHostilePiece, std::ios::binary | std::ios::trunc);
      piece << HostileMusic(runs);
    }
    HeadlessServices headless(folder, 1000, sound);
    FakeTickSource& ticks = headless.Ticks;
    Services& services = headless.Svc;
    // The session socket talks to the soak's own listener.
    auto socket = MakeTcpClientSocket();
    FrontEndSettings settings;
    settings.DefaultServerAddress = "127.0.0.1";
    settings.RemotePort = listener.Port() > 0 ? listener.Port() : 1;
    Program program(services, socket.get(), settings);
    // While the tour is not done a run starts as the game does, at the front end.
    const int start = TourDone() ? Pick(10) : 0;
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
      program.Handle(id, KeyEvent(down ? EventType::KeyDown : EventType::KeyUp, mapped, shift));
    };

    static constexpr int kTaps[] = {key::kZ, key::kA, key::kX, key::kQ, key::kShift, key::kReturn, 32,
                                    key::kZ, key::kA, key::kReturn, 'M', '1', key::kTab, key::kBackspace};
    long used = 0;
    while (used < events && !program.QuitRequested()) {
      const ScreenId focus = program.Focus();
      const int roll = Pick(1000);
      ++used;
      if (!TourDone() && (used == 1 || Pick(1000) < kTourPerMille)) {
        TourLeg(program, ticks, rec);
      } else if (roll < 120 && focus == ScreenId::Field && FieldIn(program) && FieldIn(program)->Menu.State == MenuState::None &&
          !FieldIn(program)->Talking) {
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
        const int x = Pick(program.Width(focus) + 20) - 10, y = Pick(program.Height(focus) + 20) - 10;
        for (EventType t : {EventType::MouseMove, EventType::MouseDown, EventType::MouseUp})
          program.Handle(focus, MouseEvent(t, x, y));
      } else if (roll < 940) {
        program.Handle(focus, MouseEvent(EventType::MouseMove, Pick(program.Width(focus)), Pick(program.Height(focus))));
      } else if (roll < 970) {
        Event e;
        e.Type = EventType::TextInput;
        e.Text = RandomText();
        program.Handle(focus, e);
      } else if (roll < 997) {
        headless.Boxes.Answers.push_back(Chance(50) ? BoxResult::Yes : BoxResult::No);
      } else if (roll < 999) {
        program.Handle(focus, KeyEvent(EventType::KeyDown, key::kEscape));
        program.Handle(program.Focus(), KeyEvent(EventType::KeyUp, key::kEscape));
      } else {
        program.Close(focus);
      }
      Note(program);
      WatchArrivals(program, ticks, rec);
      listener.Serve(rng);
      // What the run remembers must not grow with its length.
      if (headless.Boxes.Log.size() > 100) headless.Boxes.Log.clear();
      if (headless.Boxes.Answers.size() > 20) headless.Boxes.Answers.clear();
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
  // The tour plays a level whose music is hostile, on the real mixer (SDL's dummy driver).
  const std::string hostile = orv::HostileMusicWorld(world, soak.scratch + "/world");
  if (hostile.empty()) {
    std::fprintf(stderr, "soak: cannot make the world with hostile music in %s\n", soak.scratch.c_str());
    return 2;
  }
  soak.folder = hostile;
  soak.hostileWorld = true;
  // The bundled levels: what the tour makes for, and what the report says was never reached.
  std::error_code listed;
  for (std::filesystem::directory_iterator d(world, listed), end; !listed && d != end; d.increment(listed)) {
    std::string name = d->path().filename().string();
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (name.size() > 5 && name.substr(name.size() - 5) == ".olvl") soak.bundled.insert(name);
  }
  for (long done = 0; done < events;) done += soak.Run(std::min(events - done, orv::kEventsPerRun));

  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  std::printf("soak: %ld events, seed %llu, %ld runs (%ld ended by the program)\n", events,
              static_cast<unsigned long long>(seed), soak.runs, soak.quits);
  size_t reached = 0;
  for (const auto& l : soak.bundled) reached += soak.levels.count(l);
  std::printf("levels visited: %zu of %zu bundled:", reached, soak.bundled.size());
  for (const auto& l : soak.levels) std::printf(" %s", l.c_str());
  for (const auto& l : soak.bundled)
    if (!soak.levels.count(l)) std::printf(" (not reached: %s)", l.c_str());
  size_t screensReached = 0, screensKnown = 0;
  for (const char* s : orv::kEveryScreen) ++screensKnown, screensReached += soak.screens.count(s);
  std::printf("\nscreens visited: %zu of %zu:", screensReached, screensKnown);
  for (const auto& s : soak.screens) std::printf(" [%s]", s.c_str());
  for (const char* s : orv::kEveryScreen)
    if (!soak.screens.count(s)) std::printf(" (not reached: %s)", s);
  std::printf("\nsocket: %ld connects, %ld taken by the loopback listener, states seen:", soak.connects,
              soak.listener.Accepted());
  for (const auto& s : soak.socketStates) std::printf(" %s", s.c_str());
  std::printf("\nkey settings: %ld runs, %ld problems reported\n", soak.runs, soak.keySettingsProblems);
  std::printf("recorder: %ld recordings, %ld read back, %ld lines\n", soak.recordings, soak.recordingsReplayable,
              soak.recordedLines);
  std::printf("screenshots (F12): %ld saved, %ld failed\n", soak.screenshots, soak.screenshotFailures);
  std::printf("link walks: %ld; tour: %ld legs, %ld planned walks, %ld arrived\n", soak.linkWalks, soak.tourLegs,
              soak.tourWalks, soak.tourWalksArrived);
  std::printf("arrivals through links: %ld probed, %zu trapped\n", soak.arrivalsProbed, soak.traps.size());
  std::printf("hostile music (%s): %ld plays, %ld refused\n", orv::kHostilePiece, soak.sound.hostilePlays,
              soak.sound.hostileRefused);
  std::printf("peak memory: %ld MB\n", usage.ru_maxrss / 1024);
  std::error_code ec;
  std::filesystem::remove_all(soak.scratch, ec);
  std::string closing;
  soak.sound.CloseAll(closing);
  // A hostile piece the mixer took, or a trapped lead, is a finding like a sanitizer's.
  if (soak.sound.hostileRefused != soak.sound.hostilePlays)
    std::printf("soak: finding: the mixer took a hostile piece of music\n");
  if (!soak.traps.empty() || soak.sound.hostileRefused != soak.sound.hostilePlays) return 4;
  const bool missed = soak.recordingsReplayable != soak.recordings || soak.screenshotFailures > 0;
  if (missed) return 1;
  // Not everything reached is no sanitizer finding, but the soak has not done its work.
  return reached == soak.bundled.size() && screensReached == screensKnown ? 0 : 3;
}
