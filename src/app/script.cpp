// Parsing headless scripts.
#include "app/script.h"

#include <cctype>
#include <cstdlib>
#include <sstream>

#include "platform/events.h"

namespace orv {

// Turns the text of a headless script into a list of commands, and the input commands among them
// into window events. ParseScript cuts each line at "#", splits it into words and picks a branch
// by the first one; a command joins the list only after its branch has accepted the arguments. Key
// names go through ScriptKeyCode, and file names through SafeName or InsideFolder. ScriptEvents
// works later, on a finished command, and builds its key and mouse events with KeyEvent and
// MouseEvent.
int ScriptKeyCode(const std::string& name) {
  static const struct {
    const char* name;
    int code;
  } kKeys[] = {
      {"Left", key::kLeft}, {"Up", key::kUp}, {"Right", key::kRight},   {"Down", key::kDown},
      {"Z", key::kZ},       {"X", key::kX},   {"A", key::kA},           {"Q", key::kQ},
      {"Escape", key::kEscape}, {"Shift", key::kShift}, {"Return", key::kReturn},
      {"Backspace", key::kBackspace}, {"Tab", key::kTab},
  };
  // Case counts: "left" matches nothing here and then fails the length test below.
  for (const auto& k : kKeys)
    if (name == k.name) return k.code;
  // Three digits at most keep atoi from overflowing; "0255" is refused for its length alone.
  if (name.empty() || name.size() > 3) return -1;
  for (char c : name)
    if (c < '0' || c > '9') return -1;
  int code = std::atoi(name.c_str());
  // "300" passes the digit test and is turned away here.
  return code <= 255 ? code : -1;
}

namespace {

// A name becomes a file in the output folder: keep it a plain file name.
bool SafeName(const std::string& n) {
  // Both dot names consist of allowed characters, so the loop below would let them through.
  if (n.empty() || n == "." || n == "..") return false;
  // No separator is allowed, so the name cannot reach another folder. The cast is needed because
  // isalnum is undefined for negative char values.
  for (char c : n)
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' || c == '.')) return false;
  return true;
}

// A file of the program folder named by a script: relative, and never climbing out with "..".
bool InsideFolder(const std::string& p) {
  if (p.empty() || p[0] == '/' || p[0] == '\\') return false;
  size_t start = 0;
  // With <= an empty last part, as after a trailing slash, is still looked at; start then becomes
  // size + 1 and the loop ends.
  while (start <= p.size()) {
    size_t end = p.find_first_of("/\\", start);
    if (end == std::string::npos) end = p.size();
    // Only a part of exactly two dots is refused: "a/../b" fails at start 2, while "a..b" passes.
    if (p.compare(start, end - start, "..") == 0 && end - start == 2) return false;
    start = end + 1;
  }
  return true;
}

// A window pixel coordinate: a whole number, negative allowed (outside the window).
bool ParseCoordinate(const std::string& text, int& into) {
  char* end = nullptr;
  long n = std::strtol(text.c_str(), &end, 10);
  // Empty text needs its own test, since strtol would give 0 with nothing left over. A number too
  // large for long comes back as the type's limit and fails the range. On failure `into` keeps its
  // value.
  if (text.empty() || *end != '\0' || n < -100000 || n > 100000) return false;
  into = static_cast<int>(n);
  return true;
}

}  // namespace

// Stops at the first bad line. `commands` is only appended to, so commands from earlier lines stay
// in it on failure.
bool ParseScript(const std::string& text, std::vector<ScriptCommand>& commands, std::string& error) {
  std::istringstream in(text);
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    // Cut before the command is known, so "type a#b" types just "a".
    if (size_t hash = line.find('#'); hash != std::string::npos) line.resize(hash);
    std::istringstream words(line);
    std::vector<std::string> w;
    for (std::string word; words >> word;) w.push_back(word);
    // Blank and comment lines are skipped after being counted, which keeps the numbers in messages
    // true to the text.
    if (w.empty()) continue;
    auto fail = [&](const std::string& why) {
      error = "line " + std::to_string(number) + ": " + why;
      return false;
    };
    ScriptCommand c{};
    c.Line = number;
    if (w[0] == "wait") {
      if (w.size() != 2) return fail("wait takes one number of frames");
      char* end = nullptr;
      long n = std::strtol(w[1].c_str(), &end, 10);
      // The word cannot be empty here, so checking the end is enough; 0 frames is accepted.
      if (*end != '\0' || n < 0 || n > 1000000) return fail("\"" + w[1] + "\" is not a number of frames");
      c.What = ScriptCommand::Kind::Wait;
      c.Count = static_cast<int>(n);
    } else if (w[0] == "down" || w[0] == "up") {
      // A third word is good only as "down KEY shift", so a key-up command never carries Shift.
      if (w.size() < 2 || w.size() > 3 || (w.size() == 3 && (w[0] != "down" || w[2] != "shift")))
        return fail(w[0] == "down" ? "down takes KEY [shift]" : "up takes KEY");
      c.What = w[0] == "down" ? ScriptCommand::Kind::KeyDown : ScriptCommand::Kind::KeyUp;
      c.Key = ScriptKeyCode(w[1]);
      if (c.Key < 0) return fail("unknown key \"" + w[1] + "\"");
      c.Shift = w.size() == 3;
    } else if (w[0] == "move" || w[0] == "click") {
      if (w.size() != 3 || !ParseCoordinate(w[1], c.X) || !ParseCoordinate(w[2], c.Y))
        return fail(w[0] + " takes two whole numbers X Y");
      c.What = w[0] == "move" ? ScriptCommand::Kind::Move : ScriptCommand::Kind::Click;
    } else if (w[0] == "type") {
      // Everything after "type " is typed, blanks included.
      const size_t at = line.find("type") + 4;
      // Skips just the one character after the word: "type  hi" with two blanks types " hi".
      std::string typed = at < line.size() ? line.substr(at + 1) : "";
      while (!typed.empty() && typed.back() == '\r') typed.pop_back();
      if (typed.empty()) return fail("type takes the TEXT to type");
      c.What = ScriptCommand::Kind::Type;
      c.Name = typed;
    } else if (w[0] == "answer") {
      if (w.size() != 2 || (w[1] != "yes" && w[1] != "no")) return fail("answer takes yes or no");
      c.What = ScriptCommand::Kind::Answer;
      c.Yes = w[1] == "yes";
    } else if (w[0] == "close") {
      if (w.size() != 1) return fail("close takes nothing");
      c.What = ScriptCommand::Kind::Close;
    } else if (w[0] == "shot" || w[0] == "state") {
      if (w.size() != 2) return fail(w[0] + " takes one NAME");
      if (!SafeName(w[1])) return fail("\"" + w[1] + "\" is not a plain file name (letters, digits, - _ .)");
      c.What = w[0] == "shot" ? ScriptCommand::Kind::Shot : ScriptCommand::Kind::State;
      c.Name = w[1];
    } else if (w[0] == "touch") {
      if (w.size() < 2 || w.size() > 3) return fail("touch takes FILE [FROM]");
      // The file touched and the one its bytes come from obey the same rule.
      for (size_t i = 1; i < w.size(); ++i)
        if (!InsideFolder(w[i])) return fail("\"" + w[i] + "\" is not a file inside the program folder");
      c.What = ScriptCommand::Kind::Touch;
      c.Name = w[1];
      c.From = w.size() == 3 ? w[2] : "";
    } else {
      return fail("unknown command \"" + w[0] + "\"");
    }
    commands.push_back(c);
  }
  return true;
}

Event MouseEvent(EventType type, int x, int y) {
  Event e;
  e.Type = type;
  e.X = x;
  e.Y = y;
  // Set for moves as well; scripts have no way to name another button.
  e.Button = 1;
  return e;
}

Event KeyEvent(EventType type, int key, bool shift) {
  Event e;
  e.Type = type;
  e.Key = key;
  e.Shift = shift;
  // The field's shell reads ShiftState and not Shift, and 1 is the value it takes as Shift held
  // alone.
  e.ShiftState = shift ? 1 : 0;
  return e;
}

// The script's input as the events a window would have sent.
std::vector<Event> ScriptEvents(const ScriptCommand& c) {
  Event e;
  switch (c.What) {
    case ScriptCommand::Kind::KeyDown:
    case ScriptCommand::Kind::KeyUp:
      return {KeyEvent(c.What == ScriptCommand::Kind::KeyDown ? EventType::KeyDown : EventType::KeyUp, c.Key, c.Shift)};
    case ScriptCommand::Kind::Move:
      return {MouseEvent(EventType::MouseMove, c.X, c.Y)};
    case ScriptCommand::Kind::Click:
      // A click at 10 20 becomes a move, a press and a release, all at (10, 20), so the pointer is
      // there before the button goes down.
      return {MouseEvent(EventType::MouseMove, c.X, c.Y), MouseEvent(EventType::MouseDown, c.X, c.Y),
              MouseEvent(EventType::MouseUp, c.X, c.Y)};
    case ScriptCommand::Kind::Type:
      e.Type = EventType::TextInput;
      e.Text = c.Name;
      return {e};
    case ScriptCommand::Kind::Close:
      e.Type = EventType::Close;
      return {e};
    default:
      // Wait, Shot, State, Answer and Touch are not window input, so they give an empty list.
      return {};
  }
}

}  // namespace orv
