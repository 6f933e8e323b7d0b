// The headless runner: the real screen code on a fake clock, driven by a script, no window,
// no audio device. Every pass of the loop is given enough time to draw one frame.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "app/field_state_json.h"
#include "app/run.h"
#include "app/script.h"
#include "core/failure.h"
#include "field/field_screen.h"
#include "platform/png.h"

namespace orv {

namespace {

// One frame: the clock moves to the first tick at which a pass draws.
void RunFrame(FieldScreen& f, FakeTickSource& ticks) {
  ticks.Advance(MsUntilNextFrame(f));
  // A pass whose time has come always draws; the bound only guards against a broken screen.
  for (int tries = 0; tries < 1000 && !GameLoopPass(f); ++tries) ticks.Advance(1);
}

}  // namespace

int RunHeadless(const Options& options, std::ostream& err) {
  std::ifstream in(options.ScriptFile, std::ios::binary);
  if (!in) {
    err << "orvanta: cannot read script " << options.ScriptFile << "\n";
    return 2;
  }
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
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
  auto game = std::make_unique<Game>();
  auto field = std::make_unique<FieldScreen>(*game, services);
  FieldScreen& f = *field;
  FieldActivate(f);

  for (const ScriptCommand& c : commands) {
    if (f.QuitRequested) break;
    switch (c.What) {
      case ScriptCommand::Kind::Wait:
        for (int i = 0; i < c.Count && !f.QuitRequested; ++i) RunFrame(f, ticks);
        break;
      case ScriptCommand::Kind::KeyDown:
        FieldKeyDown(f, c.Key, c.Shift);
        break;
      case ScriptCommand::Kind::KeyUp:
        FieldKeyUp(f, c.Key, c.Shift);
        break;
      case ScriptCommand::Kind::Shot: {
        const std::string path = options.OutDir + "/" + c.Name + ".png";
        if (std::string why = SavePng(path, f.BackBuffer); !why.empty()) {
          err << options.ScriptFile << ": line " << c.Line << ": " << why << "\n";
          return 2;
        }
        break;
      }
      case ScriptCommand::Kind::State: {
        const std::string path = options.OutDir + "/" + c.Name + ".json";
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << DumpFieldState(f).dump(2) << "\n";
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
