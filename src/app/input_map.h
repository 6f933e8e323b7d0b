// Which desktop keys and pad buttons send the game's keys: the defaults, the player's key
// settings file, and the pad's state turned into key-down/key-up pairs.
#pragma once

#include <array>
#include <map>
#include <string>
#include <vector>

#include "platform/events.h"

namespace orv {

// A pad as the shell last saw it. Stick axes run from -32768 to 32767, y growing downwards.
struct PadState {
  std::array<bool, kPadButtonCount> Buttons{};
  int StickX = 0, StickY = 0;
};

// Stick deflection below this (of 32767) is the stick at rest.
inline constexpr int kStickDeadZone = 9000;

// The game keys a player can bind, by their names in the settings file.
int GameKeyByName(const std::string& name);           // virtual key, 0 when unknown
int DesktopKeyByName(const std::string& name);        // virtual key, 0 when unknown
int PadButtonByName(const std::string& name);         // PadButton as int, -1 when unknown

class InputMap {
 public:
  InputMap();  // the defaults: every key sends itself, the pad as the game's own keys

  // The game key a desktop key sends; the key itself when no setting names it, 0 when a
  // setting took it away from the game key it sent.
  int FromKey(int vk) const;
  // The game key a pad button sends, 0 for none.
  int FromPad(PadButton b) const;

  // Reads a settings file over the current map. Each problem is one "file:line: ..." text; a
  // bad entry leaves that game key's binding as it was. Returns false when the file cannot be read.
  bool LoadFile(const std::string& path, std::vector<std::string>& problems);
  void LoadText(const std::string& text, const std::string& fileName, std::vector<std::string>& problems);

 private:
  std::map<int, int> keys_;  // desktop key -> game key (0: sends nothing)
  std::array<int, kPadButtonCount> pad_{};
};

// The settings file the player's configuration folder holds: $XDG_CONFIG_HOME/orvanta/keys.ini,
// else ~/.config/orvanta/keys.ini; "" when neither variable is set.
std::string DefaultKeySettingsPath();

// Turns pad states into the key events a keyboard would have sent: a game key goes down when the
// first button or stick direction holding it does, and up when the last one lets go.
class PadKeys {
 public:
  // The events from the last state to this one: releases first, then presses, arrows in the
  // order Down, Left, Up, Right so a diagonal forms the way two held keys form it.
  std::vector<Event> Update(const InputMap& map, const PadState& state);
  // Releases everything held (focus lost, pad unplugged).
  std::vector<Event> ReleaseAll();
  bool ShiftHeld() const;

 private:
  std::map<int, bool> held_;
};

// The arrows a stick position holds: none inside the dead zone, otherwise one of eight
// directions (two arrows for a diagonal).
std::vector<int> StickArrows(int x, int y);

}  // namespace orv
