// An idle field stops drawing until input comes. Two programs play the same input on the bundled
// world, millisecond by millisecond, one letting the field rest and one drawing every frame: the
// picture shown and the state must be the same at every moment, and keys act on the same frames.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <functional>
#include <map>
#include <memory>
#include <random>
#include <vector>

#include "core/headless_services.h"
#include "field_screen/field_rest.h"
#include "field_screen/field_shell.h"
#include "field_screen/field_state_json.h"
#include "app/program.h"
#include "app/script.h"
#include "base/failure.h"
#include "platform/message_box.h"
#include "platform/sound.h"
#include "platform/tick.h"

namespace orv {
namespace {

constexpr uint32_t kFramePeriod = 21;  // a frame is drawn when more than 20 ticks have passed
constexpr unsigned kFieldBit = 1u << static_cast<unsigned>(ScreenId::Field);

struct FieldProgram {
  explicit FieldProgram(bool rests) {
    program.AllowRest(rests);
    program.Open(ScreenId::Field);
  }
  HeadlessServices headless{ORVANTA_BIN_DIR, 1000};
  FakeTickSource& ticks = headless.Ticks;
  Services& services = headless.Svc;
  Program program{services, nullptr, FrontEndSettings{}};
  int drawn = 0;
};

// The state as the frame leaves it; the tick of the last pass is the shell's business.
nlohmann::json StateOf(const FieldProgram& p) {
  nlohmann::json j = DumpFieldState(*FieldOf(p.program.At(ScreenId::Field)));
  j.erase("TickNow");
  return j;
}

// A headless script as key events at milliseconds: "wait N" lets N frames pass.
std::multimap<uint32_t, Event> Timeline(const std::string& script, uint32_t& end) {
  std::vector<ScriptCommand> commands;
  std::string error;
  EXPECT_TRUE(ParseScript(script, commands, error)) << error;
  std::multimap<uint32_t, Event> events;
  uint32_t at = 0;
  for (const ScriptCommand& c : commands) {
    if (c.What == ScriptCommand::Kind::Wait) at += kFramePeriod * static_cast<uint32_t>(c.Count);
    if (c.What != ScriptCommand::Kind::KeyDown && c.What != ScriptCommand::Kind::KeyUp) continue;
    Event e;
    e.Type = c.What == ScriptCommand::Kind::KeyDown ? EventType::KeyDown : EventType::KeyUp;
    e.Key = c.Key;
    events.emplace(at, e);
  }
  end = at;
  return events;
}

struct RestCase {
  const char* name;
  std::string script;
  int mostDrawnPercent;  // the resting program draws less than this share of the frames (the
                         // walking, typing and the scene's own moves are drawn)
};

constexpr const char* kPressZ = "down Z\nwait 1\nup Z\n";
const std::string kIdle = "wait 150\n";  // three seconds with nothing pressed

std::vector<RestCase> Cases() {
  const std::string toOdda = "wait 2\ndown Right\nwait 205\nup Right\ndown Down\nwait 30\nup Down\n";
  const std::string toPier =
      "wait 2\ndown Right\nwait 165\nup Right\ndown Down\nwait 300\nup Down\n"
      "down Right\nwait 106\nup Right\ndown Down\nwait 300\nup Down\n";
  std::string talk = toOdda + kIdle + kPressZ + kIdle + kPressZ + kIdle + "down Right\nwait 1\nup Right\n" + kIdle +
                     kPressZ + kIdle + kPressZ + kIdle + "down A\nwait 1\nup A\nwait 30\n" + kPressZ + kPressZ + kIdle;
  std::string pier = toPier + kIdle;
  for (int page = 0; page < 3; ++page) pier += std::string(kPressZ) + kIdle;
  pier += "down Up\nwait 10\nup Up\n" + kIdle;
  // Z with nobody near opens the main menu; X closes it. A key held against the level's edge
  // changes nothing either.
  const std::string menu = kIdle + "down Z\nwait 1\nup Z\nwait 100\ndown X\nwait 1\nup X\n" + kIdle +
                           "down Left\nwait 200\nup Left\n" + kIdle + "down Right\nwait 3\nup Right\nwait 2\n";
  // Random keys, held for random frames between random pauses, the same every run: mostly the
  // main menu and the pages behind it, whose still pictures rest between keys.
  std::mt19937 pick(20261215);
  const char* keys[] = {"Left", "Right", "Up", "Down", "Z", "X", "A", "Q"};
  std::string random = "wait 2\n";
  for (int i = 0; i < 150; ++i) {
    const std::string key = keys[pick() % 8];
    random += "down " + key + "\nwait " + std::to_string(1 + pick() % 20) + "\nup " + key + "\n";
    random += "wait " + std::to_string(1 + pick() % (i % 10 == 0 ? 100 : 20)) + "\n";
  }
  return {{"TalkQuestionAndMindRead", talk, 60},
          {"PierScene", pier, 85},
          {"MainMenuAndWalls", menu, 60},
          {"RandomKeys", random, 95}};
}

void PrintTo(const RestCase& c, std::ostream* os) { *os << c.name; }

class FieldRestTest : public ::testing::TestWithParam<RestCase> {};

TEST_P(FieldRestTest, ShowsAndDoesExactlyWhatEveryFrameDrawnWould) {
  const RestCase& c = GetParam();
  Faults().Clear();
  FieldProgram all(false), rests(true);
  uint32_t end = 0;
  const auto events = Timeline(c.script, end);
  end += 2 * kFramePeriod;
  FieldState allShot, restShot;

  for (uint32_t t = 1; t <= end; ++t) {
    all.ticks.Advance(1);
    rests.ticks.Advance(1);
    const unsigned a = all.program.Pass(), r = rests.program.Pass();
    all.drawn += (a & kFieldBit) != 0;
    rests.drawn += (r & kFieldBit) != 0;
    if ((a | r) & kFieldBit) {
      ASSERT_TRUE(all.program.Shown(ScreenId::Field) == rests.program.Shown(ScreenId::Field))
          << "the pictures part at " << t << " ms";
    }
    auto [from, to] = events.equal_range(t);
    for (auto it = from; it != to; ++it) {
      all.program.Handle(ScreenId::Field, it->second);
      rests.program.Handle(ScreenId::Field, it->second);
    }
    if (from != to) {
      // The snapshot the resting field compares itself with is the state, taken cheaply; the
      // dumps, dearer, only say where two states part.
      CaptureField(*FieldOf(all.program.At(ScreenId::Field)), allShot);
      CaptureField(*FieldOf(rests.program.At(ScreenId::Field)), restShot);
      if (!(allShot == restShot)) {
        ASSERT_EQ(StateOf(all), StateOf(rests)) << "the states part at " << t << " ms";
        FAIL() << "the states part at " << t << " ms, beyond what the state dump shows";
      }
      ASSERT_EQ(all.program.Frames(ScreenId::Field), rests.program.Frames(ScreenId::Field)) << t << " ms";
      ASSERT_FALSE(rests.program.Resting(ScreenId::Field));
    }
  }
  CaptureField(*FieldOf(all.program.At(ScreenId::Field)), allShot);
  CaptureField(*FieldOf(rests.program.At(ScreenId::Field)), restShot);
  EXPECT_TRUE(allShot == restShot) << "the runs end in different states";
  EXPECT_EQ(StateOf(all)["LevelPath"], StateOf(rests)["LevelPath"]);
  EXPECT_EQ(all.drawn, static_cast<int>(all.program.Frames(ScreenId::Field)));
  // The idle stretches really were rested through.
  EXPECT_LT(rests.drawn * 100, all.drawn * c.mostDrawnPercent) << rests.drawn << " of " << all.drawn;
}

INSTANTIATE_TEST_SUITE_P(BundledWorld, FieldRestTest, ::testing::ValuesIn(Cases()),
                         [](const auto& info) { return std::string(info.param.name); });

// What a frame can change without the picture showing it keeps the field awake; the frame clock
// does not.
TEST(FieldRest, TheSnapshotSeesWhatAFrameCanChangeButNotTheClock) {
  FieldProgram p(true);
  FieldScreen& f = *FieldOf(p.program.At(ScreenId::Field));
  FieldState before, after;
  const std::vector<std::pair<const char*, std::function<void()>>> changes = {
      {"a pause counting down", [&] { f.Cin.CinWait += 1; }},
      {"a menu cursor", [&] { f.Menu.MenuItems[3].State += 1; }},
      {"a random number drawn", [&] { f.Svc.Rng.Next(); }},
      {"a fault logged", [&] { Faults().Record("a step failed"); }},
      {"a fault logged past the log's bound",
       [&] {
         // Fill the log (it keeps a bounded number of entries), then one more.
         while (Faults().Recorded() <= Faults().Entries().size()) Faults().Record("the same step failed again");
         CaptureField(f, before);
         Faults().Record("and again");
       }},
      {"an object out of play moved", [&] { f.G.Objects[kMaxObjects].X += 1; }},
      {"a Kivri renamed", [&] { f.G.Party[2].Kivri[10].Name += "x"; }},
      {"a level opened again", [&] { f.LevelOpens += 1; }},
      {"a picture loaded", [&] { f.imgNPC.Create(f.imgNPC.HighestIndex() + 1); }},
  };
  for (const auto& [what, change] : changes) {
    CaptureField(f, before);
    change();
    CaptureField(f, after);
    EXPECT_FALSE(before == after) << what;
  }
  CaptureField(f, before);
  f.TickNow += 100, f.LastFrameTick += 100;
  CaptureField(f, after);
  EXPECT_TRUE(before == after);
  Faults().Clear();
}

}  // namespace
}  // namespace orv
