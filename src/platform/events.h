// Input reaching the screens: key codes of the desktop's virtual keys, and window events.
#pragma once

#include <cstdint>
#include <string>

namespace orv {

namespace key {
inline constexpr int kBackspace = 8;
inline constexpr int kTab = 9;
inline constexpr int kShift = 16;
inline constexpr int kEscape = 27;
inline constexpr int kSpace = 32;
inline constexpr int kLeft = 37;
inline constexpr int kUp = 38;
inline constexpr int kRight = 39;
inline constexpr int kDown = 40;
inline constexpr int kA = 65;
inline constexpr int kQ = 81;
inline constexpr int kX = 88;
inline constexpr int kZ = 90;
inline constexpr int kReturn = 13;
inline constexpr int kF11 = 122;
inline constexpr int kF12 = 123;
}  // namespace key

// Expose: the window's content was lost (uncovered, restored) and must be presented again.
// TextInput: typed text after the keyboard layout and input method, in UTF-8.
// Deactivate: the window lost the keyboard focus (Activate: gained it).
// Pad events: a game pad's button (Button holds a PadButton), its left stick (X, Y from -32768 to
// 32767, y growing downwards), or the pad going away; Pad tells pads apart.
enum class EventType {
  None, KeyDown, KeyUp, Activate, Close, MouseMove, MouseDown, MouseUp, Quit, Expose, TextInput,
  Deactivate, PadButtonDown, PadButtonUp, PadStick, PadRemoved
};

// A game pad's buttons by their place, whatever the pad prints on them.
enum class PadButton {
  South, East, West, North, Back, Guide, Start, LeftStick, RightStick, LeftShoulder, RightShoulder,
  DPadUp, DPadDown, DPadLeft, DPadRight, Count
};
inline constexpr int kPadButtonCount = static_cast<int>(PadButton::Count);

struct Event {
  EventType Type = EventType::None;
  uint32_t WindowId = 0;  // which window of the shell
  int Key = 0;            // virtual key code (letters as capitals, digits as '0'..'9')
  bool Shift = false;      // a Shift key is held
  int ShiftState = 0;      // the desktop's modifier bits: 1 Shift, 2 Ctrl, 4 Alt
  int X = 0, Y = 0;       // client pixels, unscaled
  int Button = 0;         // 1 left, 2 middle, 3 right
  std::string Text;       // TextInput
  int Pad = 0;            // which pad, for pad events
  bool GameKey = false;   // Key is already the game's key (a page's on-screen button): no key setting applies
};

}  // namespace orv
