// Scripts for the headless runner: one command a line, "#" starts a comment.
#pragma once

#include <string>
#include <vector>

#include "platform/events.h"

namespace orv {

struct ScriptCommand {
  enum class Kind { Wait, KeyDown, KeyUp, Shot, State, Move, Click, Type, Answer, Close, Touch } What;
  int Line = 0;
  int Count = 0;  // Wait: frames of the field, or ticks of the 35 ms timers
  int X = 0, Y = 0;  // Move / Click: window pixels
  bool Yes = false;  // Answer
  int Key = 0;    // KeyDown / KeyUp: virtual key code
  bool Shift = false;
  std::string Name;  // Shot / State; Type: the text; Touch: the file, relative to the program folder
  std::string From;  // Touch: the file whose bytes it gets, "" for a new modification time only
};

// Parses script text. On an error returns false with "line N: problem" in `error`.
bool ParseScript(const std::string& text, std::vector<ScriptCommand>& commands, std::string& error);

// A command's input as the events a window would have sent (none for the other commands): the
// headless runner's and the soak's one way to make input.
std::vector<Event> ScriptEvents(const ScriptCommand& c);
// The same for one key or one mouse event, without a command.
Event KeyEvent(EventType type, int key, bool shift = false);
Event MouseEvent(EventType type, int x, int y);

// Left, Up, Right, Down, Z, X, A, Q, Escape, Shift, Return, Backspace, Tab, or a number; -1 when
// unknown.
int ScriptKeyCode(const std::string& name);

}  // namespace orv
