// The front-end window frmIntro: its state, controls and event handlers as the shell sees them.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "core/services.h"
#include "frontend/controls.h"
#include "frontend/front_end_settings.h"
#include "base/picture.h"
#include "base/picture_list.h"
#include "platform/socket.h"
#include "platform/window_timer.h"
#include "version.h"

namespace orv {

inline constexpr int kIntroWidth = 398;
inline constexpr int kIntroHeight = 183;
inline constexpr const char* kIntroCaption = "Orvanta 2 - " ORVANTA_VERSION;


struct IntroScreen {
  // `socket` may be null: the session steps are then skipped.
  IntroScreen(Services& services, ClientSocket* socket, FrontEndSettings settings = {});

  Services& Svc;
  ClientSocket* Socket;
  FrontEndSettings Settings;

  Picture Image;       // the window's persistent image, drawn into by the intro
  Picture BackBuffer;  // the image with the controls over it: what the window shows
  Pixel BackColor = kBlack;
  bool Dirty = true;   // BackBuffer must be composed again

  // Global data of the front end.
  std::string ServerAddress;
  bool NewUserMode = false;
  std::array<std::string, 4> ChosenCompanions;  // [1..3]
  std::string GameVersion;

  // The intro animation.
  int32_t IntroStage = 0;
  int32_t MapX = 0, MapY = 0, MapW = 0, MapH = 0;
  double WagonLeft = 112, WagonTop = 120;  // imgWagon(0)'s place: where wagon and ship are drawn
  WindowTimer timeLine, timeZoom;
  Picture picMap;                       // imgMap's picture
  PictureList imgWagon{"imgWagon"};     // 0 wagon mask, 1 wagon, 2 ship, 3 ship mask
  Picture picCursor;

  ControlSet Controls;
  int Focused = -1;   // the control with the keyboard focus
  int Pressed = -1;   // the control the mouse button went down on
  bool CustomCursor = false;  // the pointer is over a clickable icon

  // Asked of the shell: "battle" or "field" to show that window and hide this one.
  std::string OpenRequest;
  bool QuitRequested = false;
};

// Window load: the controls and pictures, then the load handler; starts the intro.
void IntroLoad(IntroScreen& s);
// Runs the timers due at the tick source's time; returns whether the window changed.
bool IntroPoll(IntroScreen& s);
// Milliseconds until a timer is due, -1 while none runs (the window then waits for input only).
int64_t IntroMsUntilTimer(IntroScreen& s);
// Composes BackBuffer when something changed; returns whether it did.
bool IntroCompose(IntroScreen& s);

void IntroMouseMove(IntroScreen& s, int x, int y);
void IntroMouseDown(IntroScreen& s, int x, int y, int button);
void IntroMouseUp(IntroScreen& s, int x, int y, int button);
void IntroTextInput(IntroScreen& s, const std::string& text);
void IntroKeyDown(IntroScreen& s, int keyCode);
// A shown text box has the keyboard focus: keys now spell what is typed (a name, a password).
bool IntroTyping(const IntroScreen& s);
// The window's close box: asks for confirmation.
void IntroCloseRequest(IntroScreen& s);

// Named handlers the mouse reaches; tests call them too.
void ClickControl(IntroScreen& s, const std::string& name);
void ShowLoginFields(IntroScreen& s, bool visible);
void LoginStep(IntroScreen& s);
void NewUserStep(IntroScreen& s);

// The intro's timers.
void TimeLineTick(IntroScreen& s);
void TimeZoomTick(IntroScreen& s);
// The intro is still playing (one of its timers runs).
bool IntroPlaying(const IntroScreen& s);
// Plays the rest of the intro at once: the window is left exactly as the intro's own end leaves
// it (title and buttons shown, timers stopped).
void SkipIntro(IntroScreen& s);

// The three story captions, in order.
extern const char* const kStoryCaptions[3];

}  // namespace orv
