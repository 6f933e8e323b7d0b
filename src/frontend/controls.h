// The front end's form controls, drawn by us over the window's persistent image: panels, labels,
// rounded boxes, text boxes, one-line list boxes, check boxes, picture icons, buttons and lines.
#pragma once

#include <string>
#include <vector>

#include "base/picture.h"
#include "platform/text.h"

namespace orv {

enum class ControlKind { Frame, Label, Shape, TextBox, ListBox, CheckBox, Image, Button, Line };

struct Control {
  std::string Name;
  ControlKind Kind = ControlKind::Label;
  int Parent = -1;  // index of the containing frame, -1 for the window itself
  int Left = 0, Top = 0, Width = 0, Height = 0;
  bool Visible = true;
  std::string Text;          // caption of labels, buttons and check boxes; contents of text boxes
  bool Value = false;        // check boxes
  std::vector<std::string> Items;  // list boxes
  int ListIndex = 0;
  Font TextFont{"Arial", 8.25};
  Pixel ForeColor = kWhite;
  Pixel BackColor = kBlack;
  bool Opaque = false;       // labels: fill BackColor behind the text
  bool Centred = false;      // labels: centre each line
  bool Middle = false;       // labels: centre the lines vertically
  bool Password = false;     // text boxes: show a bullet for every character
  bool HandCursor = false;   // images: the window's custom pointer while over it
  Picture Pic, Mask;         // images: drawn masked (black is see-through)
};

inline constexpr Pixel kBoxFill = Rgb(0, 96, 136);
inline constexpr int kListBarWidth = 13;  // the list box's scroll arrows on its right
inline constexpr size_t kMaxTextBoxBytes = 128;

class ControlSet {
 public:
  // Adds a control on top of the others (z-order is the order of adding); returns its index.
  int Add(Control c);
  int Find(const std::string& name) const;  // -1 when absent
  Control& operator[](int i) { return items_[static_cast<size_t>(i)]; }
  const Control& operator[](int i) const { return items_[static_cast<size_t>(i)]; }
  Control& At(const std::string& name);  // the control must exist
  int Count() const { return static_cast<int>(items_.size()); }
  const std::vector<Control>& All() const { return items_; }

  // Visible itself and in every containing frame.
  bool Shown(int i) const;
  // The topmost shown control under (x, y) that takes the mouse (shapes and lines do not), or -1.
  int HitTest(int x, int y) const;
  // Draws every shown control in z-order.
  void Draw(Picture& dst, int focused) const;

 private:
  std::vector<Control> items_;
};

// What a text box shows: the text, or a bullet for every character of a password.
std::string ShownText(const Control& c);
// Number of characters (not bytes) of UTF-8 text.
size_t CharCount(const std::string& utf8);
// Drops the last UTF-8 character.
void DropLastChar(std::string& utf8);
// Drops a last UTF-8 character that lacks some of its bytes.
void DropIncompleteLastChar(std::string& utf8);

// A rounded rectangle with a one-pixel border, corners of the given radius.
void DrawRoundedBox(Picture& dst, int x, int y, int w, int h, int radius, Pixel border, Pixel fill);

}  // namespace orv
