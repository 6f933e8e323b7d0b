// Key settings and pad-to-key translation for the desktop shell.
#include "app/input_map.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <sys/stat.h>

#include "base/text_bytes.h"
#include "platform/user_folders.h"
#include "base/text_case.h"

namespace orv {

namespace {

// Turns key settings text and pad state into the key codes the game reads. The name tables resolve
// what a settings line says, and LoadText writes the result into two lookups, keys to game keys
// and pad buttons to game keys, where 0 means "sends nothing". The desktop shell asks FromKey for
// each keyboard event, while PadKeys::Update compares the pad's keys with those it held last time
// and returns only the changes, so it relies on seeing successive states in order.
struct Named {
  const char* Name;
  int Code;
};

constexpr Named kGameKeys[] = {
    {"Left", key::kLeft}, {"Up", key::kUp}, {"Right", key::kRight}, {"Down", key::kDown},
    {"Z", key::kZ},       {"X", key::kX},   {"A", key::kA},         {"Q", key::kQ},
    {"Escape", key::kEscape}, {"Shift", key::kShift},
};

// Letters, digits and F1 to F12 are missing here because DesktopKeyByName computes their codes.
// Return and Enter are two names for code 13.
constexpr Named kDesktopKeys[] = {
    {"Backspace", 8}, {"Tab", 9},       {"Return", 13},   {"Enter", 13},    {"Shift", 16},
    {"Ctrl", 17},     {"Alt", 18},      {"Pause", 19},    {"CapsLock", 20}, {"Escape", 27},
    {"Space", 32},    {"PageUp", 33},   {"PageDown", 34}, {"End", 35},      {"Home", 36},
    {"Left", 37},     {"Up", 38},       {"Right", 39},    {"Down", 40},     {"Insert", 45},
    {"Delete", 46},   {"Semicolon", 186}, {"Equals", 187}, {"Comma", 188},  {"Minus", 189},
    {"Period", 190},  {"Slash", 191},   {"Backquote", 192}, {"LeftBracket", 219},
    {"Backslash", 220}, {"RightBracket", 221}, {"Quote", 222},
};

// Indexed by PadButton value: PadButtonByName returns the position as the button number, so the
// order must follow the enum.
constexpr const char* kPadNames[kPadButtonCount] = {
    "South", "East", "West", "North", "Back", "Guide", "Start", "LeftStick", "RightStick",
    "LeftShoulder", "RightShoulder", "DPadUp", "DPadDown", "DPadLeft", "DPadRight",
};


// Empty items are dropped, so "A,,B" gives two names and an empty right-hand side gives none,
// which LoadText takes as "no key at all".
std::vector<std::string> SplitList(const std::string& s) {
  std::vector<std::string> out;
  std::stringstream in(s);
  for (std::string item; std::getline(in, item, ',');) {
    item = Trim(item);
    if (!item.empty()) out.push_back(item);
  }
  return out;
}

constexpr int kArrowOrder[] = {key::kDown, key::kLeft, key::kUp, key::kRight};

bool IsArrow(int k) { return k == key::kDown || k == key::kLeft || k == key::kUp || k == key::kRight; }

}  // namespace

int GameKeyByName(const std::string& name) {
  for (const Named& k : kGameKeys)
    if (EqualNoCase(name, k.Name)) return k.Code;
  return 0;
}

int DesktopKeyByName(const std::string& name) {
  for (const Named& k : kDesktopKeys)
    if (EqualNoCase(name, k.Name)) return k.Code;
  // The cast matters: isalnum and toupper are undefined for negative char values, which bytes
  // above 127 can be.
  if (name.size() == 1 && std::isalnum(static_cast<unsigned char>(name[0])))
    return std::toupper(static_cast<unsigned char>(name[0]));
  if (name.size() >= 2 && (name[0] == 'F' || name[0] == 'f')) {
    char* end = nullptr;
    long n = std::strtol(name.c_str() + 1, &end, 10);
    // The whole rest must be a number: "F5" gives 116, while "F5x" and "F13" fall through to 0.
    if (*end == '\0' && n >= 1 && n <= 12) return 111 + static_cast<int>(n);
  }
  return 0;
}

int PadButtonByName(const std::string& name) {
  for (int i = 0; i < kPadButtonCount; ++i)
    if (EqualNoCase(name, kPadNames[i])) return i;
  // Not 0 as in the key lookups, since 0 is a real button.
  return -1;
}

InputMap::InputMap() {
  auto bind = [&](PadButton b, int k) { pad_[static_cast<int>(b)] = k; };
  bind(PadButton::South, key::kZ);
  bind(PadButton::East, key::kX);
  bind(PadButton::West, key::kA);
  bind(PadButton::North, key::kQ);
  bind(PadButton::Start, key::kEscape);
  bind(PadButton::LeftShoulder, key::kShift);
  bind(PadButton::RightShoulder, key::kShift);
  bind(PadButton::DPadUp, key::kUp);
  bind(PadButton::DPadDown, key::kDown);
  bind(PadButton::DPadLeft, key::kLeft);
  bind(PadButton::DPadRight, key::kRight);
}

// A key without an entry passes through as itself, so keys_ holds only the changes from the
// default; an entry of 0 silences the key.
int InputMap::FromKey(int vk) const {
  auto it = keys_.find(vk);
  return it == keys_.end() ? vk : it->second;
}

int InputMap::FromPad(PadButton b) const {
  int i = static_cast<int>(b);
  return i >= 0 && i < kPadButtonCount ? pad_[i] : 0;
}

// True means the file was read, even if some of its lines were reported in `problems`. Files over
// 1 MiB are refused.
bool InputMap::LoadFile(const std::string& path, std::vector<std::string>& problems) {
  struct stat st {};
  // Only a regular file: a folder or a pipe named by mistake must not stop the game.
  if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_size > (1 << 20)) return false;
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::stringstream text;
  text << in.rdbuf();
  LoadText(text.str(), path, problems);
  return true;
}

void InputMap::LoadText(const std::string& text, const std::string& fileName, std::vector<std::string>& problems) {
  std::stringstream in(text);
  std::string section;
  int lineNo = 0;
  // A file of bad lines would flood the terminal before the first frame: a few dozen say enough.
  // Each is escaped, so control bytes never reach the terminal and a 0 byte cuts nothing short.
  constexpr size_t kShownProblems = 40;
  // With 45 bad lines, 40 are listed and one closing line counts the other 5.
  size_t shown = 0, unshown = 0;
  for (std::string line; std::getline(in, line);) {
    ++lineNo;
    auto problem = [&](const std::string& what) {
      if (shown == kShownProblems) {
        ++unshown;
        return;
      }
      ++shown;
      problems.push_back(Printable(fileName + ":" + std::to_string(lineNo) + ": " + what));
    };
    line = Trim(line);
    // Comment marks count only at the start of a line; after a binding they become part of the
    // last key name.
    if (line.empty() || line[0] == '#' || line[0] == ';') continue;
    if (line.front() == '[') {
      if (line.back() != ']') {
        problem("section name not closed with ]");
        // Forgetting the section keeps the bindings below from landing in the previous one; they
        // are reported as outside instead.
        section = "";
        continue;
      }
      // Both brackets are present here, so the length is at least 2 and the subtraction cannot
      // wrap.
      section = Trim(line.substr(1, line.size() - 2));
      if (!EqualNoCase(section, "keyboard") && !EqualNoCase(section, "gamepad"))
        problem("unknown section [" + section + "] (known: [keyboard], [gamepad])");
      continue;
    }
    size_t eq = line.find('=');
    if (eq == std::string::npos) {
      problem("expected GAMEKEY = KEY, KEY...");
      continue;
    }
    const std::string gameName = Trim(line.substr(0, eq));
    const int game = GameKeyByName(gameName);
    if (game == 0) {
      problem("unknown game key \"" + gameName + "\" (known: Left Up Right Down Z X A Q Escape Shift)");
      continue;
    }
    const std::vector<std::string> names = SplitList(line.substr(eq + 1));
    if (EqualNoCase(section, "keyboard")) {
      std::vector<int> vks;
      // The loop goes on after a bad name so that each one is reported, but a single bad name
      // leaves the old binding whole.
      bool ok = true;
      for (const std::string& n : names) {
        int vk = DesktopKeyByName(n);
        if (vk == 0) {
          problem("unknown key \"" + n + "\"; " + gameName + " keeps its keys");
          ok = false;
        }
        vks.push_back(vk);
      }
      if (!ok) continue;
      // The listed keys replace the game key's own: the keys that sent it send nothing now,
      // unless listed again.
      for (auto& [from, to] : keys_)
        if (to == game) to = 0;
      // The game key's own key has no entry until a setting touches it, so the loop above misses
      // it. If an earlier line gave that key to another game key, it stays there: "X = Z" followed
      // by "Z = X" swaps the two.
      if (FromKey(game) == game) keys_[game] = 0;
      // A key listed for two game keys goes to the later line.
      for (int vk : vks) keys_[vk] = game;
    } else if (EqualNoCase(section, "gamepad")) {
      std::vector<int> buttons;
      bool ok = true;
      for (const std::string& n : names) {
        int b = PadButtonByName(n);
        if (b < 0) {
          problem("unknown pad button \"" + n + "\"; " + gameName + " keeps its buttons");
          ok = false;
        }
        buttons.push_back(b);
      }
      if (!ok) continue;
      // Unlike keys_, pad_ has a slot for each button, so clearing the matches is enough.
      for (int& to : pad_)
        if (to == game) to = 0;
      for (int b : buttons) pad_[b] = game;
    } else {
      problem("binding outside [keyboard] or [gamepad]");
    }
  }
  if (unshown > 0) problems.push_back(Printable(fileName) + ": " + std::to_string(unshown) + " more problems not shown");
}

std::string DefaultKeySettingsPath() {
  const std::string config = UserConfigFolder();
  return config.empty() ? "" : config + "/orvanta/keys.ini";
}

std::vector<int> StickArrows(int x, int y) {
  // Doubles, because the sum of two squared 16-bit extremes would overflow an int.
  const double dx = x, dy = y;
  if (dx * dx + dy * dy < static_cast<double>(kStickDeadZone) * kStickDeadZone) return {};
  // Eight sectors of 45 degrees, sector 0 centred on the right, counted towards down.
  constexpr double kPi = 3.14159265358979323846;
  int sector = static_cast<int>(std::lround(std::atan2(dy, dx) / (kPi / 4)));
  // atan2 gives -4 to 4 after rounding; straight up is -2 and becomes 6, and both -4 and 4 become
  // 4, left.
  sector = (sector + 8) % 8;
  static const std::vector<int> kSectors[8] = {
      {key::kRight}, {key::kDown, key::kRight}, {key::kDown}, {key::kDown, key::kLeft},
      {key::kLeft},  {key::kLeft, key::kUp},    {key::kUp},   {key::kUp, key::kRight},
  };
  return kSectors[sector];
}

// Keys are gathered by code, so two buttons bound to the same key, such as both shoulders on
// Shift, press it once and release it only when both are up. Moving the stick from right to
// down-right sends just Down, as Right stays held.
std::vector<Event> PadKeys::Update(const InputMap& map, const PadState& state) {
  std::map<int, bool> now;
  for (int i = 0; i < kPadButtonCount; ++i)
    if (state.Buttons[i])
      if (int k = map.FromPad(static_cast<PadButton>(i)); k != 0) now[k] = true;
  for (int k : StickArrows(state.StickX, state.StickY)) now[k] = true;

  std::vector<Event> out;
  auto emit = [&](EventType t, int k, bool shift) {
    Event e;
    e.Type = t;
    e.Key = k;
    e.Shift = shift;
    e.ShiftState = shift ? 1 : 0;
    out.push_back(e);
  };
  // Releases, in arrow order first so a diagonal unwinds as keys would.
  std::vector<int> order(std::begin(kArrowOrder), std::end(kArrowOrder));
  for (const auto& [k, held] : held_)
    if (!IsArrow(k)) order.push_back(k);
  for (const auto& [k, held] : now)
    if (!IsArrow(k) && std::find(order.begin(), order.end(), k) == order.end()) order.push_back(k);
  // Each event of this update carries the Shift state that holds after it, even Shift's own press
  // and release.
  const bool shiftAfter = now.count(key::kShift) > 0;
  // Releases go out before presses, so a stick flicked from left to right never has both arrows
  // down.
  for (int k : order)
    if (held_.count(k) && !now.count(k)) emit(EventType::KeyUp, k, shiftAfter);
  for (int k : order)
    if (!held_.count(k) && now.count(k)) emit(EventType::KeyDown, k, shiftAfter);
  held_ = std::move(now);
  return out;
}

// The default map does not matter, because with no button pressed it is never consulted. The
// releases are returned, not sent; DesktopComforts::Pause drops them since it has already let
// those keys go.
std::vector<Event> PadKeys::ReleaseAll() {
  PadState none;
  InputMap unused;
  return Update(unused, none);
}

bool PadKeys::ShiftHeld() const { return held_.count(key::kShift) > 0; }

}  // namespace orv
