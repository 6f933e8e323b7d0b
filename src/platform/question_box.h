// The picture of a message box the game draws itself (its quit question, its error notes): text,
// an icon and a row of buttons, composed in game pixels and presented like any window's picture.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/message_box.h"
#include "base/picture.h"

namespace orv {

struct BoxButton {
  std::string Label;
  BoxResult Result;
  int X = 0, Y = 0, W = 0, H = 0;
};

struct QuestionBox {
  QuestionBox(const std::string& text, BoxIcon icon, BoxButtons buttons);

  // Left/Right/Tab move the focus between the buttons, Return or Space press the focused one,
  // Escape answers No (or OK); Y and N answer directly. True once answered.
  bool Key(int keyCode);
  // The mouse, in the box's pixels: a press and a release over the same button answer it.
  void MouseMove(int x, int y);
  void MouseDown(int x, int y);
  bool MouseUp(int x, int y);
  // Closing the box itself answers as Escape does.
  void Close() { Answer = EscapeAnswer(); }

  void Draw(Picture& out) const;
  int Width() const { return width_; }
  int Height() const { return height_; }

  BoxIcon Icon;
  std::vector<std::string> Lines;
  std::vector<BoxButton> Buttons;
  int Focused = 0;   // the default button first
  int Hovered = -1;
  int Pressed = -1;
  std::optional<BoxResult> Answer;

 private:
  BoxResult EscapeAnswer() const { return Buttons.size() > 1 ? BoxResult::No : BoxResult::Ok; }
  int ButtonAt(int x, int y) const;
  int width_ = 0, height_ = 0;
};

}  // namespace orv
