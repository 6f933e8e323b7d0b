// Everything a player's run holds around the game, on a window system and clock of the host's:
// the services, the program, the key and music settings, the recorder, the shell loop and its
// comforts. The desktop runs its loop to the end; the browser calls one turn per frame.
#pragma once

#include <memory>
#include <ostream>

#include "app/desktop_comforts.h"
#include "app/input_map.h"
#include "app/input_recorder.h"
#include "app/options.h"
#include "app/program.h"
#include "app/shell_loop.h"
#include "core/random.h"
#include "core/services.h"
#include "platform/socket.h"
#include "platform/sound.h"

namespace orv {

class DesktopSession {
 public:
  // `sound` is the device the game plays on. With `fieldRests` an idle field stops drawing until
  // input comes, so that an idle game costs next to nothing.
  DesktopSession(const Options& options, WindowSystem& windows, TickSource& clock, std::unique_ptr<SoundDevice> sound,
                 bool fieldRests = true);
  DesktopSession(const DesktopSession&) = delete;
  DesktopSession& operator=(const DesktopSession&) = delete;

  // Opens the recording when one was asked for and the first screen: 0, or 2 (said on stderr)
  // when the recording cannot be made.
  int Start();
  // After the loop: closes the recording; 0, or 1 when it could not be written whole.
  int Finish();

  ShellLoop& Loop() { return loop_; }
  Program& Game() { return program_; }
  PausableTickSource& Ticks() { return ticks_; }
  // Called with the file of every screenshot saved (the browser offers it as a download); the
  // player is told where it went either way.
  void OnScreenshot(std::function<void(const std::string&)> saved);

 private:
  const Options options_;
  PausableTickSource ticks_;
  std::unique_ptr<SoundDevice> sound_;
  AnsweredBoxes boxes_;
  Random rng_;
  Services services_;
  std::unique_ptr<ClientSocket> socket_;
  Program program_;
  const InputMap keys_;
  InputRecorder recorder_;
  ShellLoop loop_;
  DesktopComforts comforts_;
};

}  // namespace orv
