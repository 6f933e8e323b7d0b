// The headless runner: the real screens on a fake clock, driven by a script, on the shell loop
// over the window system with no windows. On the field every wait step is one frame; on the front
// end and the battle demo it is one 35 ms timer tick.
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <vector>

#include "app/program.h"
#include "app/run.h"
#include "app/screen_state_json.h"
#include "app/script.h"
#include "app/script_clock.h"
#include "app/shell_loop.h"
#include "base/failure.h"
#include "core/headless_services.h"
#include "base/data_read.h"
#include "platform/null_window.h"
#include "base/png.h"

namespace orv {

namespace {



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

// The script's file steps (touch, shot, state): "" when they went through, else why not.
std::string FileStep(const Options& options, const ScriptCommand& c, Program& program) {
  switch (c.What) {
    case ScriptCommand::Kind::Touch:
      return Touch(options.DataDir, c);
    case ScriptCommand::Kind::Shot:
      program.BringUpToDate(program.Focus());  // what the window shows now
      return SavePng(options.OutDir + "/" + c.Name + ".png", program.Shown(program.Focus()));
    case ScriptCommand::Kind::State: {
      const std::string path = options.OutDir + "/" + c.Name + ".json";
      std::ofstream out(path, std::ios::binary | std::ios::trunc);
      // Field texts arrive converted from Latin-1; any other bytes that are not UTF-8 (typed by
      // a script, say) are replaced rather than making the dump throw.
      out << DumpProgramState(program).dump(2, ' ', false, nlohmann::json::error_handler_t::replace) << "\n";
      return out ? "" : "cannot write " + path;
    }
    default:
      return "";
  }
}

// Reads and parses the script and makes the output folder; false with the message on `err`.
bool PrepareRun(const Options& options, std::vector<ScriptCommand>& commands, std::ostream& err) {
  std::string text, why;
  if (!ReadDataFile(options.ScriptFile, text, &why)) {
    err << "orvanta: cannot read script " << options.ScriptFile << ": " << why << "\n";
    return false;
  }
  std::string problem;
  if (!ParseScript(text, commands, problem)) {
    err << options.ScriptFile << ": " << problem << "\n";
    return false;
  }
  std::error_code ec;
  std::filesystem::create_directories(options.OutDir, ec);
  if (!std::filesystem::is_directory(options.OutDir)) {
    err << "orvanta: cannot make output folder " << options.OutDir << "\n";
    return false;
  }
  return true;
}

}  // namespace

int RunHeadless(const Options& options, std::ostream& err) {
  std::vector<ScriptCommand> commands;
  if (!PrepareRun(options, commands, err)) return 2;

  HeadlessServices headless(options.DataDir, kScriptClockStart);
  NullWindowSystem windows(headless.Boxes);
  auto socket = MakeTcpClientSocket();
  Program program(headless.Svc, socket.get(), options.FrontEnd);
  ShellSettings settings;
  settings.Watch = options.Watch;  // looked at before every step, as the desktop looks between passes
  ShellLoop loop(program, windows, headless.Ticks, settings, err);
  loop.SetBeforePass([&] { AdvanceScriptStep(program, headless.Ticks); });
  ScreenId first = ScreenId::Intro;
  ScreenFromName(options.Screen, first);
  program.Open(first);
  if (std::string why; options.Continue && !program.ContinueSaved(first, why))
    err << "orvanta: --continue: " << why << "; a new game starts\n";
  if (std::string why; !options.Level.empty() && !program.StartAt(first, options.Level, options.At, why))
    err << "orvanta: --level: " << why << "; the game starts as it always does\n";

  for (const ScriptCommand& c : commands) {
    if (program.QuitRequested()) break;
    if (c.What == ScriptCommand::Kind::Wait) {
      for (int i = 0; i < c.Count && !program.QuitRequested(); ++i) loop.Step(0);
      continue;
    }
    if (c.What == ScriptCommand::Kind::Answer) headless.Boxes.Answers.push_back(c.Yes ? BoxResult::Yes : BoxResult::No);
    if (std::string why = FileStep(options, c, program); !why.empty()) {
      err << options.ScriptFile << ": line " << c.Line << ": " << why << "\n";
      return 2;
    }
    // Input reaches the window that has the focus now, by the shell's one way for events.
    loop.SyncWindows();
    for (Event e : ScriptEvents(c)) {
      e.WindowId = loop.WindowOf(program.Focus());
      windows.Push(e);
    }
    loop.Pump(0);
  }
  return 0;
}

}  // namespace orv
