// Lays out, draws and answers the game's own message box.
#include "platform/question_box.h"

#include <algorithm>

#include "platform/events.h"
#include "platform/text.h"

namespace orv {

namespace {

// Composes a message box as a picture and turns keys and mouse input into one answer. The
// constructor fixes the size and the button rectangles; hit testing and Draw both use those
// rectangles, so what is seen is what can be clicked. Input changes Focused, Hovered, Pressed and
// Answer, and Draw shows the first two without changing anything in the box.
const Font kBoxFont{"Arial", 9};
constexpr int kMargin = 12;
constexpr int kIconSize = 32;
constexpr int kButtonW = 75, kButtonH = 23, kButtonGap = 8;
constexpr Pixel kFace = Rgb(240, 240, 240);
constexpr Pixel kButtonFace = Rgb(225, 225, 225);
constexpr Pixel kButtonHover = Rgb(229, 241, 251);
constexpr Pixel kBorder = Rgb(173, 173, 173);
constexpr Pixel kFocus = Rgb(0, 120, 215);
constexpr Pixel kInk = Rgb(0, 0, 0);

// Starts with one line, so empty text still gives one empty line. "\r" is dropped, which makes
// "\r\n" a single break, and a newline at the end adds an empty line.
std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines(1);
  for (char c : text) {
    if (c == '\n')
      lines.emplace_back();
    else if (c != '\r')
      lines.back() += c;
  }
  return lines;
}

Pixel IconColour(BoxIcon icon) {
  switch (icon) {
    case BoxIcon::Critical: return Rgb(200, 40, 40);
    case BoxIcon::Warning: return Rgb(220, 160, 0);
    default: return Rgb(30, 100, 200);
  }
}

// Warning and Information share "!" and differ by the colour of the disc.
const char* IconGlyph(BoxIcon icon) {
  switch (icon) {
    case BoxIcon::Question: return "?";
    case BoxIcon::Critical: return "x";
    default: return "!";
  }
}

// Tests pixel centres against the circle, with everything doubled to stay in whole numbers. For
// size 32, r is 16 and the limit 1024: the offset (-16, -1) gives 961 + 1 and is filled, the
// corner (-16, -16) gives 1922 and is not.
void DrawDisc(Picture& out, int x, int y, int size, Pixel colour) {
  const int r = size / 2;
  for (int dy = -r; dy < r; ++dy)
    for (int dx = -r; dx < r; ++dx)
      if ((2 * dx + 1) * (2 * dx + 1) + (2 * dy + 1) * (2 * dy + 1) <= 4 * r * r) FillRect(out, x + r + dx, y + r + dy, 1, 1, colour);
}

}  // namespace

QuestionBox::QuestionBox(const std::string& text, BoxIcon icon, BoxButtons buttons) : Icon(icon), Lines(SplitLines(text)) {
  if (buttons == BoxButtons::YesNo)
    Buttons = {{"Yes", BoxResult::Yes}, {"No", BoxResult::No}};
  else
    Buttons = {{"OK", BoxResult::Ok}};
  // Draw works out the same line height again; change both together, or the text no longer fits
  // the height computed here.
  const int lineH = TextHeight(kBoxFont) + 2;
  int textW = 0;
  for (const std::string& l : Lines) textW = std::max(textW, TextWidth(l, kBoxFont));
  const int iconW = icon == BoxIcon::None ? 0 : kIconSize + kMargin;
  const int textH = std::max(lineH * static_cast<int>(Lines.size()), icon == BoxIcon::None ? 0 : kIconSize);
  // The last button has no gap after it: two buttons take 2 * 83 - 8 = 158 pixels.
  const int buttonsW = static_cast<int>(Buttons.size()) * (kButtonW + kButtonGap) - kButtonGap;
  width_ = std::max(iconW + textW, buttonsW) + 2 * kMargin;
  width_ = std::max(width_, 200);
  height_ = kMargin + textH + kMargin + kButtonH + kMargin;
  // Aligns the row to the right margin. In a box of the least width, 200, Yes starts at 30 and No
  // at 113, ending at 188.
  int x = width_ - kMargin - buttonsW;
  for (BoxButton& b : Buttons) {
    b.X = x, b.Y = height_ - kMargin - kButtonH, b.W = kButtonW, b.H = kButtonH;
    x += kButtonW + kButtonGap;
  }
}

bool QuestionBox::Key(int keyCode) {
  const int n = static_cast<int>(Buttons.size());
  switch (keyCode) {
    // Adding n - 1 instead of subtracting 1 keeps the remainder from going negative, so the focus
    // wraps from the first button to the last.
    case key::kLeft: Focused = (Focused + n - 1) % n; break;
    case key::kRight:
    case key::kTab: Focused = (Focused + 1) % n; break;
    case key::kReturn:
    case key::kSpace: Answer = Buttons[static_cast<size_t>(Focused)].Result; break;
    case key::kEscape: Answer = EscapeAnswer(); break;
    case 'Y':
      // A box with a lone OK button ignores Y and N.
      if (n > 1) Answer = BoxResult::Yes;
      break;
    case 'N':
      if (n > 1) Answer = BoxResult::No;
      break;
    default: break;
  }
  // Tells whether the box has an answer at all, not whether this key gave it.
  return Answer.has_value();
}

int QuestionBox::ButtonAt(int x, int y) const {
  for (size_t i = 0; i < Buttons.size(); ++i) {
    const BoxButton& b = Buttons[i];
    // Right and lower edges are excluded, so a button covers exactly W by H pixels.
    if (x >= b.X && x < b.X + b.W && y >= b.Y && y < b.Y + b.H) return static_cast<int>(i);
  }
  return -1;
}

void QuestionBox::MouseMove(int x, int y) { Hovered = ButtonAt(x, y); }

void QuestionBox::MouseDown(int x, int y) {
  Pressed = ButtonAt(x, y);
  // A press beside the buttons leaves the focus where it was.
  if (Pressed >= 0) Focused = Pressed;
}

bool QuestionBox::MouseUp(int x, int y) {
  const int at = ButtonAt(x, y);
  // Both values are -1 when press and release miss the buttons, so equality alone would index with
  // -1.
  if (Pressed >= 0 && at == Pressed) Answer = Buttons[static_cast<size_t>(at)].Result;
  // Cleared whatever happened: a release elsewhere cancels the press.
  Pressed = -1;
  return Answer.has_value();
}

void QuestionBox::Draw(Picture& out) const {
  out.Reset(width_, height_);
  out.Clear(kFace);
  int textX = kMargin;
  if (Icon != BoxIcon::None) {
    DrawDisc(out, kMargin, kMargin, kIconSize, IconColour(Icon));
    const Font glyph{"Arial", 16, true};
    const char* g = IconGlyph(Icon);
    DrawText(out, kMargin + (kIconSize - TextWidth(g, glyph)) / 2, kMargin + (kIconSize - TextHeight(glyph)) / 2, g,
             glyph, kWhite);
    textX += kIconSize + kMargin;
  }
  const int lineH = TextHeight(kBoxFont) + 2;
  const int textH = lineH * static_cast<int>(Lines.size());
  // Text shorter than the icon is centred beside it; taller text starts at the margin.
  int y = kMargin + std::max(0, (Icon == BoxIcon::None ? 0 : kIconSize) - textH) / 2;
  for (const std::string& l : Lines) {
    DrawText(out, textX, y, l, kBoxFont, kInk);
    y += lineH;
  }
  for (size_t i = 0; i < Buttons.size(); ++i) {
    const BoxButton& b = Buttons[i];
    const bool focused = static_cast<int>(i) == Focused;
    FillRect(out, b.X, b.Y, b.W, b.H, static_cast<int>(i) == Hovered ? kButtonHover : kButtonFace);
    DrawRectOutline(out, b.X, b.Y, b.X + b.W - 1, b.Y + b.H - 1, focused ? kFocus : kBorder);
    // A second outline one pixel further in makes the focused button's border two pixels thick.
    if (focused) DrawRectOutline(out, b.X + 1, b.Y + 1, b.X + b.W - 2, b.Y + b.H - 2, kFocus);
    DrawText(out, b.X + (b.W - TextWidth(b.Label, kBoxFont)) / 2, b.Y + (b.H - TextHeight(kBoxFont)) / 2, b.Label,
             kBoxFont, kInk);
  }
}

}  // namespace orv
