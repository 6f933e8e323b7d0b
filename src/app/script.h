// Scripts for the headless runner: one command a line, "#" starts a comment.
#pragma once

#include <string>
#include <vector>

namespace orv {

struct ScriptCommand {
  enum class Kind { Wait, KeyDown, KeyUp, Shot, State } What;
  int Line = 0;
  int Count = 0;  // Wait: frames
  int Key = 0;    // KeyDown / KeyUp: virtual key code
  bool Shift = false;
  std::string Name;  // Shot / State
};

// Parses script text. On an error returns false with "line N: problem" in `error`.
bool ParseScript(const std::string& text, std::vector<ScriptCommand>& commands, std::string& error);

// Left, Up, Right, Down, Z, X, A, Q, Escape, Shift, Return, or a number; -1 when unknown.
int ScriptKeyCode(const std::string& name);

}  // namespace orv
