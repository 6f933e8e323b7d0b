// The front end's state as JSON, for state dumps and tests.
#include "frontend/intro_state_json.h"

#include "frontend/intro_screen.h"

namespace orv {

namespace {

using nlohmann::json;

// Turns the front end's live state into one JSON object, copying values and changing nothing.
// DumpIntroState writes the plain variables first, then walks the control set and lets DumpControl
// describe each control under its name. DumpControl adds to the common fields whatever its kind
// needs, with KindName supplying the readable kind.
const char* KindName(ControlKind k) {
  switch (k) {
    case ControlKind::Frame:
      return "Frame";
    case ControlKind::Label:
      return "Label";
    case ControlKind::Shape:
      return "Shape";
    case ControlKind::TextBox:
      return "TextBox";
    case ControlKind::ListBox:
      return "ListBox";
    case ControlKind::CheckBox:
      return "CheckBox";
    case ControlKind::Image:
      return "Image";
    case ControlKind::Button:
      return "Button";
    case ControlKind::Line:
      return "Line";
  }
  return "";
}

// "Visible" is the control's own flag, while "Shown" is the control set's answer for that index,
// so a dump can tell the two apart.
json DumpControl(const ControlSet& set, int i) {
  const Control& c = set[i];
  json j = {{"Kind", KindName(c.Kind)}, {"Visible", c.Visible}, {"Shown", set.Shown(i)},
            {"Left", c.Left},           {"Top", c.Top},         {"Width", c.Width},
            {"Height", c.Height}};
  switch (c.Kind) {
    case ControlKind::TextBox:
      j["Text"] = ShownText(c);  // a password only as its bullets
      break;
    case ControlKind::Label:
    case ControlKind::Button:
      j["Text"] = c.Text;
      break;
    case ControlKind::CheckBox:
      j["Text"] = c.Text;
      j["Value"] = c.Value;
      break;
    case ControlKind::ListBox:
      j["ListIndex"] = c.ListIndex;
      // An index outside the list, such as -1 for no selection, gives an empty text instead of
      // reading past Items.
      j["Text"] = c.ListIndex >= 0 && c.ListIndex < static_cast<int>(c.Items.size()) ? c.Items[c.ListIndex] : "";
      break;
    case ControlKind::Line:
      j["X2"] = c.Width;
      break;
    default:
      break;
  }
  return j;
}

}  // namespace

json DumpIntroState(IntroScreen& s) {
  json j;
  j["ServerAddress"] = s.ServerAddress;
  j["NewUserMode"] = s.NewUserMode;
  // Element 0 is left out because companions are numbered from 1, so JSON index 0 holds companion
  // 1.
  j["ChosenCompanions"] = json::array({s.ChosenCompanions[1], s.ChosenCompanions[2], s.ChosenCompanions[3]});
  j["GameVersion"] = s.GameVersion;
  j["IntroStage"] = s.IntroStage;
  j["MapX"] = s.MapX;
  j["MapY"] = s.MapY;
  j["MapW"] = s.MapW;
  j["MapH"] = s.MapH;
  j["WagonLeft"] = s.WagonLeft;
  j["WagonTop"] = s.WagonTop;
  j["timeLine"] = s.timeLine.Enabled;
  j["timeZoom"] = s.timeZoom.Enabled;
  j["BackColor"] = {Red(s.BackColor), Green(s.BackColor), Blue(s.BackColor)};
  // Without a socket the state reads as closed, so the field is present either way.
  j["SocketState"] = s.Socket ? s.Socket->State() : ClientSocket::kClosed;
  j["CustomCursor"] = s.CustomCursor;
  // Focused is -1 when no control has the focus, and must not be used as an index then.
  j["Focused"] = s.Focused >= 0 ? s.Controls[s.Focused].Name : "";
  json controls = json::object();
  // The name is the key, so two controls with the same name would leave only the later one in the
  // dump.
  for (int i = 0; i < s.Controls.Count(); ++i) controls[s.Controls[i].Name] = DumpControl(s.Controls, i);
  j["Controls"] = controls;
  return j;
}

}  // namespace orv
