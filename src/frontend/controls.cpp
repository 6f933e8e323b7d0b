// Drawing and hit-testing the front end's controls.
#include "frontend/controls.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace orv {

namespace {

// Paints form controls into a picture and finds the one under a point. ControlSet keeps the
// controls in one vector, so an index serves as identity, parent link and z-order at once. Draw
// walks it upwards and hands what is shown to DrawOne, which picks the painter for the kind;
// HitTest walks it downwards, so what was painted last is found first. The UTF-8 helpers at the
// end let text boxes edit and mask whole characters instead of bytes.
constexpr Pixel kButtonFace = Rgb(212, 208, 200);
constexpr Pixel kButtonShadow = Rgb(128, 128, 128);
constexpr Pixel kButtonLight = kWhite;
constexpr Pixel kCheckBack = kWhite;
constexpr int kBoxRadius = 6;
const char* const kBullet = "\xE2\x80\xA2";

// Splits text into lines that fit the width, breaking between words (and at "\n").
std::vector<std::string> Wrap(const std::string& text, const Font& font, int width) {
  // The loop runs while start <= size, so empty text still gives one empty line and a trailing
  // "\n" gives one more.
  std::vector<std::string> lines;
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string paragraph = text.substr(start, end - start), line;
    size_t i = 0;
    while (i < paragraph.size()) {
      size_t space = paragraph.find(' ', i);
      if (space == std::string::npos) space = paragraph.size();
      std::string word = paragraph.substr(i, space - i);
      std::string candidate = line.empty() ? word : line + " " + word;
      // A word wider than the width is not split: with the line empty it is taken as it is and
      // sticks out.
      if (!line.empty() && TextWidth(candidate, font) > width) {
        lines.push_back(line);
        line = word;
      } else {
        line = candidate;
      }
      i = space + 1;
    }
    lines.push_back(line);
    start = end + 1;
  }
  return lines;
}

void DrawLabel(Picture& dst, const Control& c) {
  if (c.Opaque) FillRect(dst, c.Left, c.Top, c.Width, c.Height, c.BackColor);
  if (c.Text.empty()) return;
  const auto lines = Wrap(c.Text, c.TextFont, c.Width);
  const int lineH = TextHeight(c.TextFont);
  int y = c.Top;
  // Three lines of 20 pixels in a height of 185 start (185 - 60) / 2 = 62 pixels down; lines
  // taller than the label give a negative offset and start above it.
  if (c.Middle) y += (c.Height - lineH * static_cast<int>(lines.size())) / 2;
  for (const std::string& line : lines) {
    int x = c.Left;
    if (c.Centred) x += (c.Width - TextWidth(line, c.TextFont)) / 2;
    DrawText(dst, x, y, line, c.TextFont, c.ForeColor);
    y += lineH;
  }
}

// One line of text in a box, its end kept in view; `caret` draws the insertion bar after it.
void DrawFieldText(Picture& dst, const Control& c, const std::string& text, bool caret) {
  const int pad = 2;
  // The caret's two pixels are taken off beforehand, so the bar drawn after the text stays inside
  // the box: a width of 105 leaves 99 with a caret and 101 without.
  const int room = c.Width - 2 * pad - (caret ? 2 : 0);
  std::string shown = text;
  // Drop characters from the front until the rest fits: the end of what is typed stays visible.
  while (!shown.empty() && TextWidth(shown, c.TextFont) > room) {
    // Counts the lead byte and its continuation bytes, so that erasing cannot leave half a
    // character at the front.
    size_t n = 1;
    while (n < shown.size() && (static_cast<unsigned char>(shown[n]) & 0xC0) == 0x80) ++n;
    shown.erase(0, n);
  }
  const int h = TextHeight(c.TextFont);
  const int y = c.Top + (c.Height - h) / 2;
  DrawText(dst, c.Left + pad, y, shown, c.TextFont, c.ForeColor);
  if (caret) {
    const int x = c.Left + pad + TextWidth(shown, c.TextFont) + 1;
    FillRect(dst, x, y + 1, 1, h - 2, c.ForeColor);
  }
}

void DrawArrow(Picture& dst, int cx, int cy, bool up, Pixel colour) {
  // Rows grow 1, 3, 5, 7 pixels wide from the tip; up puts the tip at cy - 2 and the base at cy +
  // 1, down swaps them.
  for (int row = 0; row < 4; ++row) {
    int y = up ? cy - 2 + row : cy + 1 - row;
    FillRect(dst, cx - row, y, 2 * row + 1, 1, colour);
  }
}

void DrawListBox(Picture& dst, const Control& c, bool focused) {
  FillRect(dst, c.Left, c.Top, c.Width, c.Height, c.BackColor);
  const std::string item =
      c.ListIndex >= 0 && c.ListIndex < static_cast<int>(c.Items.size()) ? c.Items[c.ListIndex] : "";
  // A copy narrowed by the arrow bar makes DrawFieldText trim the item before it runs under the
  // arrows.
  Control text = c;
  text.Width = c.Width - kListBarWidth;
  DrawFieldText(dst, text, item, false);
  if (focused) DrawRectOutline(dst, c.Left, c.Top, c.Left + text.Width - 1, c.Top + c.Height - 1, Rgb(120, 180, 210));
  // The scroll arrows: the upper half steps back, the lower half forward.
  const int bx = c.Left + c.Width - kListBarWidth;
  // IntroMouseDown splits the bar at the same Height / 2; change both together, or the arrows no
  // longer match what a click does.
  const int half = c.Height / 2;
  FillRect(dst, bx, c.Top, kListBarWidth, c.Height, Rgb(0, 72, 104));
  FillRect(dst, bx, c.Top + half, kListBarWidth, 1, kBoxFill);
  DrawArrow(dst, bx + kListBarWidth / 2, c.Top + half / 2, true, c.ForeColor);
  DrawArrow(dst, bx + kListBarWidth / 2, c.Top + half + (c.Height - half) / 2, false, c.ForeColor);
}

void DrawCheckBox(Picture& dst, const Control& c) {
  FillRect(dst, c.Left, c.Top, c.Width, c.Height, c.BackColor);
  const int box = 13;
  const int bx = c.Left + 1, by = c.Top + (c.Height - box) / 2;
  FillRect(dst, bx, by, box, box, kCheckBack);
  DrawRectOutline(dst, bx, by, bx + box - 1, by + box - 1, kButtonShadow);
  if (c.Value) {
    // A tick: down from the left, then up to the right, two pixels thick.
    const int pts[][2] = {{3, 6}, {4, 7}, {5, 8}, {6, 7}, {7, 6}, {8, 5}, {9, 4}};
    // Every point paints a column one pixel wide and three tall, centred on its y.
    for (const auto& p : pts) FillRect(dst, bx + p[0], by + p[1] - 1, 1, 3, kBlack);
  }
  const int h = TextHeight(c.TextFont);
  DrawText(dst, bx + box + 4, c.Top + (c.Height - h) / 2, c.Text, c.TextFont, c.ForeColor);
}

void DrawButton(Picture& dst, const Control& c) {
  const int x2 = c.Left + c.Width - 1, y2 = c.Top + c.Height - 1;
  // The order matters: the black right and bottom edges come last and cover the corners where the
  // light and shadow edges end.
  FillRect(dst, c.Left, c.Top, c.Width, c.Height, kButtonFace);
  FillRect(dst, c.Left, c.Top, c.Width - 1, 1, kButtonLight);
  FillRect(dst, c.Left, c.Top, 1, c.Height - 1, kButtonLight);
  FillRect(dst, c.Left + 1, y2 - 1, c.Width - 2, 1, kButtonShadow);
  FillRect(dst, x2 - 1, c.Top + 1, 1, c.Height - 2, kButtonShadow);
  FillRect(dst, c.Left, y2, c.Width, 1, kBlack);
  FillRect(dst, x2, c.Top, 1, c.Height, kBlack);
  const int w = TextWidth(c.Text, c.TextFont), h = TextHeight(c.TextFont);
  DrawText(dst, c.Left + (c.Width - w) / 2, c.Top + (c.Height - h) / 2, c.Text, c.TextFont, kBlack);
}

void DrawOne(Picture& dst, const Control& c, bool focused) {
  switch (c.Kind) {
    case ControlKind::Frame:
      FillRect(dst, c.Left, c.Top, c.Width, c.Height, c.BackColor);
      break;
    case ControlKind::Label:
      DrawLabel(dst, c);
      break;
    case ControlKind::Shape:
      DrawRoundedBox(dst, c.Left, c.Top, c.Width, c.Height, kBoxRadius, c.ForeColor, c.BackColor);
      break;
    case ControlKind::TextBox:
      FillRect(dst, c.Left, c.Top, c.Width, c.Height, c.BackColor);
      DrawFieldText(dst, c, ShownText(c), focused);
      break;
    case ControlKind::ListBox:
      DrawListBox(dst, c, focused);
      break;
    case ControlKind::CheckBox:
      DrawCheckBox(dst, c);
      break;
    case ControlKind::Image:
      if (!c.Pic.Empty()) {
        // Without a mask the picture is copied whole, black included.
        if (c.Mask.Empty())
          Blit(dst, c.Left, c.Top, c.Width, c.Height, c.Pic, 0, 0);
        else
          BlitMasked(dst, c.Left, c.Top, c.Width, c.Height, c.Pic, c.Mask, 0, 0);
      }
      break;
    case ControlKind::Button:
      DrawButton(dst, c);
      break;
    case ControlKind::Line:
      // Left, Top: the start; Width: the end's x; Height: the pen width, centred on the line.
      FillRect(dst, c.Left, c.Top - c.Height / 2, c.Width - c.Left + 1, c.Height, c.ForeColor);
      break;
  }
}

}  // namespace

int ControlSet::Add(Control c) {
  // A parent has to be added before its children. Its index is therefore lower, which puts the
  // frame behind its contents and lets the walks up the Parent links end at -1.
  assert(c.Parent < static_cast<int>(items_.size()));
  items_.push_back(std::move(c));
  return static_cast<int>(items_.size()) - 1;
}

int ControlSet::Find(const std::string& name) const {
  // With duplicate names the control added first wins.
  for (size_t i = 0; i < items_.size(); ++i)
    if (items_[i].Name == name) return static_cast<int>(i);
  return -1;
}

Control& ControlSet::At(const std::string& name) {
  const int i = Find(name);
  assert(i >= 0 && "no control of that name");
  // The reference points into the vector, so a later Add may invalidate it; an index stays good.
  return items_[static_cast<size_t>(i)];
}

bool ControlSet::Shown(int i) const {
  // An index of -1 skips the loop and counts as shown, so a caller with a possibly missing control
  // has to test the index itself.
  for (; i >= 0; i = items_[static_cast<size_t>(i)].Parent)
    if (!items_[static_cast<size_t>(i)].Visible) return false;
  return true;
}

int ControlSet::HitTest(int x, int y) const {
  for (int i = Count() - 1; i >= 0; --i) {
    const Control& c = items_[static_cast<size_t>(i)];
    // A line's Width holds an x coordinate, so the rectangle test below would not fit it. Labels
    // do take the mouse, and one lying over another control gets the hit.
    if (c.Kind == ControlKind::Shape || c.Kind == ControlKind::Line || !Shown(i)) continue;
    bool inside = true;
    // A control shows only inside its frames, so it takes the mouse only there too.
    for (int k = i; k >= 0 && inside; k = items_[static_cast<size_t>(k)].Parent) {
      const Control& r = items_[static_cast<size_t>(k)];
      // Positions are window coordinates, not relative to the frame. The right and bottom edges
      // are exclusive: Left 0 and Width 401 take x from 0 to 400.
      inside = x >= r.Left && x < r.Left + r.Width && y >= r.Top && y < r.Top + r.Height;
    }
    if (inside) return i;
  }
  return -1;
}

void ControlSet::Draw(Picture& dst, int focused) const {
  for (int i = 0; i < Count(); ++i)
    if (Shown(i)) DrawOne(dst, items_[static_cast<size_t>(i)], i == focused);
}

std::string ShownText(const Control& c) {
  if (!c.Password) return c.Text;
  std::string bullets;
  // Counting characters gives a two-byte letter one bullet, not two.
  for (size_t n = CharCount(c.Text); n > 0; --n) bullets += kBullet;
  return bullets;
}

size_t CharCount(const std::string& utf8) {
  size_t n = 0;
  // Continuation bytes have the form 10xxxxxx; counting the others counts characters, so "a" plus
  // a two-byte letter is 2, not 3.
  for (unsigned char ch : utf8)
    if ((ch & 0xC0) != 0x80) ++n;
  return n;
}

void DropLastChar(std::string& utf8) {
  while (!utf8.empty()) {
    const unsigned char ch = static_cast<unsigned char>(utf8.back());
    utf8.pop_back();
    // Popping stops after the first byte that is not a continuation byte, which is the character's
    // lead or a plain ASCII byte.
    if ((ch & 0xC0) != 0x80) break;
  }
}

void DropIncompleteLastChar(std::string& utf8) {
  size_t start = utf8.size();
  while (start > 0 && (static_cast<unsigned char>(utf8[start - 1]) & 0xC0) == 0x80) --start;
  if (start == 0) {
    utf8.clear();  // only continuation bytes: nothing whole is left
    return;
  }
  const unsigned char lead = static_cast<unsigned char>(utf8[start - 1]);
  // The lead byte tells the full length. For "a" E2 80 the lead E2 wants 3 bytes but 2 are there,
  // so the text is cut back to "a".
  const size_t want = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
  if (utf8.size() - (start - 1) < want) utf8.resize(start - 1);
}

void DrawRoundedBox(Picture& dst, int x, int y, int w, int h, int radius, Pixel border, Pixel fill) {
  if (w <= 0 || h <= 0) return;
  // Half the shorter side is the limit, so opposite corners cannot overlap: a box 8 pixels high
  // gets at most radius 4.
  radius = std::max(0, std::min({radius, w / 2, h / 2}));
  // How far row r (from the nearer edge) is indented by the corner's quarter circle.
  auto inset = [&](int r) {
    if (r >= radius) return 0;
    const double dy = radius - r - 0.5;
    // Measured at the row's middle. Radius 6 gives indents of 4, 2, 1, 1, 0, 0 for rows 0 to 5.
    return static_cast<int>(std::lround(radius - std::sqrt(std::max(0.0, double(radius) * radius - dy * dy))));
  };
  for (int r = 0; r < h; ++r) {
    const int edge = std::min(r, h - 1 - r);
    const int in = inset(edge);
    const int left = x + in, width = w - 2 * in;
    if (edge == 0) {
      FillRect(dst, left, y + r, width, 1, border);
      // The outermost rows are border from end to end and have no row nearer the edge to compare
      // with below.
      continue;
    }
    FillRect(dst, left, y + r, width, 1, fill);
    // The border joins the indents of this row and the row nearer the edge, so it has no gaps.
    const int outer = inset(edge - 1);
    // With radius 6, row 1 goes from indent 4 to 2 and needs 2 border pixels; rows with equal
    // indents still get 1.
    const int span = std::max(1, outer - in);
    FillRect(dst, left, y + r, span, 1, border);
    FillRect(dst, x + w - in - span, y + r, span, 1, border);
  }
}

}  // namespace orv
