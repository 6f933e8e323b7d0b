// A front end over a small world of solid-colour pictures, on a fake clock, for the front end's tests.
#pragma once

#include <memory>

#include "support/headless_world.h"
#include "base/failure.h"
#include "frontend/intro_screen.h"
#include "platform/message_box.h"
#include "platform/sound.h"
#include "platform/tick.h"
#include "support/temp_dir.h"
#include "support/tiny_world.h"

namespace orv::test {

// The three colours differ, so one pixel of the image tells which picture lies on top there. The
// intro test reads (113, 121) as map colour, then wagon colour, then ship colour.
inline constexpr Pixel kMapColour = Rgb(40, 140, 60);
inline constexpr Pixel kWagonColour = Rgb(150, 90, 30);
inline constexpr Pixel kShipColour = Rgb(240, 240, 250);

// The map's 357 by 182 pixels match the MapW and MapH that the tests expect straight after
// loading, so a change of size here must be made there too.
inline void WriteFrontEndPictures(const TempDir& w) {
  const std::string d = "Images/FrontEnd/";
  WriteSolidGif(w, d + "Map.gif", 357, 182, kMapColour);
  WriteSolidGif(w, d + "Wagon.gif", 46, 24, kWagonColour);
  WriteSolidGif(w, d + "WagonMask.gif", 46, 24, kBlack);  // every pixel of the wagon shows
  WriteSolidGif(w, d + "Ship.gif", 19, 30, kShipColour);
  WriteSolidGif(w, d + "ShipMask.gif", 19, 30, kBlack);
  WriteSolidGif(w, d + "Halvent.gif", 402, 46, Rgb(200, 200, 210));
  WriteSolidGif(w, d + "Solvane.gif", 131, 61, Rgb(30, 60, 120));
  for (const char* icon : {"NewUser", "Login", "Options", "Complete", "CompleteNewChar", "CancelNewChar",
                           "RestoreDefaultIP", "SaveOptions", "CloseOptions"})
    WriteSolidGif(w, d + icon + ".gif", 25, 25, Rgb(90, 160, 220));
  WriteSolidGif(w, d + "Cursor.gif", 16, 16, kWhite);
}

// The socket is a plain pointer that this world does not own. A test declares its socket before
// the world, so that the socket is destroyed after the screen using it.
struct IntroWorld : test::HeadlessWorld {
  explicit IntroWorld(ClientSocket* socket = nullptr, FrontEndSettings settings = {}) : HeadlessWorld(5000) {
    WriteFrontEndPictures(Dir);
    // The log is shared by the whole program. Clearing it before IntroLoad drops the faults of
    // earlier worlds but keeps those of this load.
    Faults().Clear();
    Screen = std::make_unique<IntroScreen>(Svc, socket, std::move(settings));
    IntroLoad(*Screen);
  }

  // One 35 ms timer tick.
  void Tick(int n = 1) {
    // Each step of the clock gets its own poll, so a test can stop between two ticks and look at
    // the state.
    for (int i = 0; i < n; ++i) {
      Ticks.Advance(35);
      IntroPoll(*Screen);
    }
  }
  // Runs the whole intro to its title and buttons.
  void FinishIntro() { Tick(80 * 4 + 254); }
  // The click goes to a position, not to the control itself, so it takes the same path as a real
  // mouse: move, press, release. A control 25 pixels wide is hit at Left + 12.
  void Click(const std::string& control) {
    const Control& c = Screen->Controls.At(control);
    const int x = c.Left + c.Width / 2, y = c.Top + c.Height / 2;
    IntroMouseMove(*Screen, x, y);
    IntroMouseDown(*Screen, x, y, 1);
    IntroMouseUp(*Screen, x, y, 1);
  }
  // Text input goes to the box with the focus, so the click has to come first.
  void Type(const std::string& control, const std::string& text) {
    Click(control);
    IntroTextInput(*Screen, text);
  }
  Control& operator[](const std::string& control) { return Screen->Controls.At(control); }

  // Members of the derived struct are destroyed before the base, so the screen goes before the
  // services it refers to.
  std::unique_ptr<IntroScreen> Screen;
};

}  // namespace orv::test
