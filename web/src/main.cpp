// The browser version's entry: the player's run on the page's canvas, one turn of the shell loop
// whenever work is due (a timer), and at the next frame after input. The page passes the command
// line (web/page/orvanta-page.js); the world and the fonts are in the program's file system under
// /orvanta and /fonts.
//
// The test build (ORVANTA_WEB_TEST_CLOCK) also takes --test-clock: the game then runs on the
// headless runner's clock instead of the real one, time moving only by orvanta_wait(), one script
// "wait" step at a time, so a browser test can hold the page to the native runner's pictures
// pixel for pixel. The page a player gets has no such clock: the flag is an unknown option there.
#include <emscripten.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "app/desktop_session.h"
#include "app/screen_state_json.h"
#include "app/script_clock.h"
#include "base/failure.h"
#include "platform/browser.h"

namespace orv {
namespace {

constexpr const char* kProgramFolder = "/orvanta";
constexpr int kFrameMs = 16;     // a frame of the browser's
constexpr int kTestIdleMs = 500;  // on the test clock only input brings work

struct BrowserRun {
  std::unique_ptr<WindowSystem> Windows;
  RealTickSource RealClock;
  FakeTickSource TestClock{kScriptClockStart};
  bool UsesTestClock = false;
  std::unique_ptr<DesktopSession> Session;
  bool Ended = false;
  int SleepMs = 0;  // how long the loop's timer waits between turns; 0: the next frame
};

BrowserRun* g_run = nullptr;

void End(int code) {
  g_run->Ended = true;
  emscripten_cancel_main_loop();
  if (code == 0) code = g_run->Session->Finish();
  std::printf("orvanta: the game has ended (%d)\n", code);
  TellPageEnded();
}

void Frame() {
  BrowserRun& run = *g_run;
  if (run.Ended) return;
  const double started = emscripten_get_now();
  ShellLoop& loop = run.Session->Loop();
  if (run.UsesTestClock) {
    // Input is handled as it comes; time moves only when the test says.
    loop.Pump(0);
  } else if (!loop.Step(0)) {
    End(1);
    return;
  }
  if (run.Session->Game().QuitRequested()) {
    End(0);
    return;
  }
  // The next turn comes when the next work is due: a timer, not every frame the browser draws,
  // since each frame the page asks for costs its thread more than the game's own work.
  // The browser counts the wait from this turn's start.
  const int idle = run.UsesTestClock ? kTestIdleMs : loop.IdleMs();
  const int sleep = std::max(idle + static_cast<int>(std::ceil(emscripten_get_now() - started)), 1);
  if (sleep != run.SleepMs) {
    run.SleepMs = sleep;
    emscripten_set_main_loop_timing(EM_TIMING_SETTIMEOUT, sleep);
  }
}

// Input while the next turn is more than a frame away: the turn comes at the next frame.
void Wake() {
  if (!g_run || g_run->Ended || g_run->SleepMs <= kFrameMs) return;
  g_run->SleepMs = 0;
  emscripten_cancel_main_loop();
  emscripten_set_main_loop(Frame, 0, false);
}

}  // namespace
}  // namespace orv

// Test clock only: the input that has come, then `steps` steps of a script's "wait".
extern "C" EMSCRIPTEN_KEEPALIVE void orvanta_wait(int steps) {
  using namespace orv;
  if (!g_run || !g_run->UsesTestClock || g_run->Ended) return;
  ShellLoop& loop = g_run->Session->Loop();
  loop.Pump(0);
  for (int i = 0; i < steps && !g_run->Session->Game().QuitRequested(); ++i) {
    loop.Step(0);
    // A field frame is drawn by the clock's step, before the loop's own pass: shown here.
    loop.PresentAll();
  }
  if (g_run->Session->Game().QuitRequested()) End(0);
}

#if ORVANTA_WEB_TEST_CLOCK
// Test clock only: the page's Module.orvantaState gets the state dump a script's "state" writes.
EM_JS(void, JsTakeState, (const char* json), { Module.orvantaState = UTF8ToString(json); });

extern "C" EMSCRIPTEN_KEEPALIVE void orvanta_state() {
  using namespace orv;
  if (!g_run || !g_run->UsesTestClock) return;
  g_run->Session->Loop().Pump(0);
  const std::string json = DumpProgramState(g_run->Session->Game()).dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
  JsTakeState(json.c_str());
}
#endif

int main(int argc, char** argv) {
  using namespace orv;
  auto* run = new BrowserRun;  // lives as long as the page
  std::vector<const char*> args;
  for (int i = 0; i < argc; ++i) {
#if ORVANTA_WEB_TEST_CLOCK
    if (std::strcmp(argv[i], "--test-clock") == 0) {
      run->UsesTestClock = true;
      continue;
    }
#endif
    args.push_back(argv[i]);
  }
  std::string error;
  auto options = ParseOptions(static_cast<int>(args.size()), args.data(), kProgramFolder, error);
  if (!options || options->Headless) {
    std::fprintf(stderr, "orvanta: %s\n", options ? "the browser version has no headless runner" : error.c_str());
    TellPageEnded();
    return 2;
  }
  Faults().SetEcho(options->Verbose);
  run->Windows = MakeBrowserWindowSystem();
  if (run->UsesTestClock) {
    // As the headless runner runs: its clock, silence, and a field that draws every frame.
    run->Session = std::make_unique<DesktopSession>(*options, *run->Windows, run->TestClock, MakeSilentSound(), false);
    run->Session->Loop().SetBeforePass([run] { AdvanceScriptStep(run->Session->Game(), run->TestClock); });
  } else {
    run->Session = std::make_unique<DesktopSession>(*options, *run->Windows, run->RealClock, MakeSdlSound());
  }
  run->Session->OnScreenshot(OfferDownload);
  g_run = run;
  if (const int code = run->Session->Start(); code != 0) {
    TellPageEnded();
    return code;
  }
  // The first window is there before the page's first input, which would otherwise have no
  // window to go to.
  run->Session->Loop().SyncWindows();
  // The first turn comes with the browser's next frame, the later ones when Frame's timer says;
  // nothing here ever waits.
  OnBrowserInput(Wake);
  emscripten_set_main_loop(Frame, 0, false);
  return 0;
}
