// The headless runner: the real screens on a fake clock, driven by a script, no window, no audio
// device. On the field every wait step is one frame; on the front end and the battle demo it is
// one 35 ms timer tick.
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <vector>

#include "app/level_watch.h"
#include "app/program.h"
#include "app/run.h"
#include "app/screen_state_json.h"
#include "app/script.h"
#include "platform/failure.h"
#include "platform/data_read.h"
#include "platform/png.h"

namespace orv {

namespace {

// One frame: the clock moves to the first tick at which a pass draws.
void RunFrame(FieldScreen& f, FakeTickSource& ticks) {
  ticks.Advance(MsUntilNextFrame(f));
  // A pass whose time has come always draws; the bound only guards against a broken screen.
  for (int tries = 0; tries < 1000 && !GameLoopPass(f); ++tries) ticks.Advance(1);
}

constexpr uint32_t kTimerTick = 35;

// One step of `wait`: a field frame, or a timer tick of the other windows.
void Step(Program& p, FakeTickSource& ticks) {
  if (p.Focus() == ScreenId::Field && p.Field) {
    RunFrame(*p.Field, ticks);
  } else {
    ticks.Advance(kTimerTick);
  }
  p.Pass();
}

Event MouseEvent(EventType type, int x, int y) {
  Event e;
  e.Type = type;
  e.X = x;
  e.Y = y;
  e.Button = 1;
  return e;
}

// The script's "touch": FILE gets FROM's bytes the way an editor saves (a new file renamed over the
// old one), or only a modification time later than the one it had. "" or why it failed.
std::string Touch(const std::string& folder, const ScriptCommand& c) {
  namespace fs = std::filesystem;
  const fs::path file = fs::path(folder) / c.Name;
  std::error_code ec;
  if (!c.From.empty()) {
    std::string bytes, why;
    if (!ReadDataFile((fs::path(folder) / c.From).string(), bytes, &why)) return "cannot read " + c.From + ": " + why;
    const fs::path temp = file.string() + ".saving";
    {
      std::ofstream out(temp, std::ios::binary | std::ios::trunc);
      out << bytes;
      if (!out.flush()) return "cannot write " + temp.string();
    }
    fs::rename(temp, file, ec);
    return ec ? "cannot replace " + c.Name + ": " + ec.message() : "";
  }
  const auto before = fs::last_write_time(file, ec);
  if (ec) return "cannot touch " + c.Name + ": " + ec.message();
  // Two saves within one tick of the file system's clock would carry the same time.
  fs::last_write_time(file, std::max(fs::file_time_type::clock::now(), before + std::chrono::milliseconds(1)), ec);
  return ec ? "cannot touch " + c.Name + ": " + ec.message() : "";
}

}  // namespace

int RunHeadless(const Options& options, std::ostream& err) {
  std::string text, why;
  if (!ReadDataFile(options.ScriptFile, text, &why)) {
    err << "orvanta: cannot read script " << options.ScriptFile << ": " << why << "\n";
    return 2;
  }
  std::vector<ScriptCommand> commands;
  std::string problem;
  if (!ParseScript(text, commands, problem)) {
    err << options.ScriptFile << ": " << problem << "\n";
    return 2;
  }
  std::error_code ec;
  std::filesystem::create_directories(options.OutDir, ec);
  if (!std::filesystem::is_directory(options.OutDir)) {
    err << "orvanta: cannot make output folder " << options.OutDir << "\n";
    return 2;
  }

  FakeTickSource ticks(1000);
  auto sound = MakeSilentSound();
  ScriptedMessageBoxes boxes;
  Random rng;
  Services services{options.DataDir, ticks, *sound, boxes, rng, {}};
  auto socket = MakeTcpClientSocket();
  Program program(services, socket.get(), options.FrontEnd);
  ScreenId first = ScreenId::Intro;
  ScreenFromName(options.Screen, first);
  program.Open(first);
  LevelWatch watch;

  for (const ScriptCommand& c : commands) {
    if (program.QuitRequested()) break;
    const ScreenId focus = program.Focus();
    switch (c.What) {
      case ScriptCommand::Kind::Wait:
        for (int i = 0; i < c.Count && !program.QuitRequested(); ++i) {
          // Between frames, as the desktop looks between passes.
          if (options.Watch) watch.Poll(program, err);
          Step(program, ticks);
        }
        break;
      case ScriptCommand::Kind::KeyDown:
      case ScriptCommand::Kind::KeyUp: {
        Event e;
        e.Type = c.What == ScriptCommand::Kind::KeyDown ? EventType::KeyDown : EventType::KeyUp;
        e.Key = c.Key;
        e.Shift = c.Shift;
        e.ShiftState = c.Shift ? 1 : 0;
        program.Handle(focus, e);
        break;
      }
      case ScriptCommand::Kind::Move:
        program.Handle(focus, MouseEvent(EventType::MouseMove, c.X, c.Y));
        break;
      case ScriptCommand::Kind::Click:
        for (EventType t : {EventType::MouseMove, EventType::MouseDown, EventType::MouseUp})
          program.Handle(focus, MouseEvent(t, c.X, c.Y));
        break;
      case ScriptCommand::Kind::Type: {
        Event e;
        e.Type = EventType::TextInput;
        e.Text = c.Name;
        program.Handle(focus, e);
        break;
      }
      case ScriptCommand::Kind::Answer:
        boxes.Answers.push_back(c.Yes ? BoxResult::Yes : BoxResult::No);
        break;
      case ScriptCommand::Kind::Close:
        program.Close(focus);
        break;
      case ScriptCommand::Kind::Touch:
        if (std::string why = Touch(options.DataDir, c); !why.empty()) {
          err << options.ScriptFile << ": line " << c.Line << ": " << why << "\n";
          return 2;
        }
        break;
      case ScriptCommand::Kind::Shot: {
        if (program.Intro) IntroCompose(*program.Intro);  // what the front end shows now
        const std::string path = options.OutDir + "/" + c.Name + ".png";
        if (std::string why = SavePng(path, program.Shown(focus)); !why.empty()) {
          err << options.ScriptFile << ": line " << c.Line << ": " << why << "\n";
          return 2;
        }
        break;
      }
      case ScriptCommand::Kind::State: {
        const std::string path = options.OutDir + "/" + c.Name + ".json";
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        // Field texts arrive converted from Latin-1; any other bytes that are not UTF-8 (typed
        // by a script, say) are replaced rather than making the dump throw.
        out << DumpProgramState(program).dump(2, ' ', false, nlohmann::json::error_handler_t::replace) << "\n";
        if (!out) {
          err << options.ScriptFile << ": line " << c.Line << ": cannot write " << path << "\n";
          return 2;
        }
        break;
      }
    }
  }
  return 0;
}

}  // namespace orv
