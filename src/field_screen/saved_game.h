// Save and continue: what the player cannot rebuild from the world's files (the level and the
// lead's place, the party as the menus left it, the coins, the story's flags), as readable,
// versioned text, taken from the same capture of the field as the state dump and the resting check.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/party.h"
#include "core/story_flags.h"
#include "field/level.h"

namespace orv {

struct FieldScreen;
struct FieldState;

inline constexpr int kSaveVersion = 1;
// A save is a few kilobytes; a file far larger is no save of ours.
inline constexpr size_t kMaxSaveBytes = 1 << 20;

struct SavedGame {
  std::string Level;  // relative to the program folder, as the level tables write it: "\Name.olvl"
  int32_t PlayerX = 0, PlayerY = 0, Direction = 0;
  double ScrollX = 0, ScrollY = 0;
  int32_t LastPlayerX = 0, LastPlayerY = 0;
  double LastScrollX = 0, LastScrollY = 0;
  bool LastSaved = false;
  bool ScenePlaying = false;  // the level's script was running: it plays again from its start
  StoryFlags Flags{};
  std::vector<std::pair<int, int>> TalkCounts;  // object, its TalkCount where that is not 1
  std::array<MapNpc, kMaxNpcs + 1> Npcs;        // [1..10]
  PartyState Party;

  bool operator==(const SavedGame&) const = default;
};

// What a save keeps of a capture of the field.
SavedGame CaptureGame(const FieldState& state);
SavedGame CaptureGame(const FieldScreen& f);  // of a fresh capture
std::string SaveText(const SavedGame& s);
// Reads a save's text; "" when it reads, else one line saying why it is refused.
std::string ReadSaveText(const std::string& text, SavedGame& out);

// Opens the saved level and puts everything back. Refuses, changing nothing, a save whose level
// is gone or does not read; "" when it was restored, else why not.
std::string RestoreGame(FieldScreen& f, const SavedGame& s);

// Where the player's own save (F5) goes: $XDG_DATA_HOME/orvanta/save.ini, and where the game saves
// by itself (a link taken, quitting): autosave.ini beside it; "" when there is no such folder.
std::string SaveFilePath();
std::string AutoSaveFilePath();
// The newer of two saves that exist, by their files' times; "" when neither exists.
std::string NewestSave(const std::string& a, const std::string& b);

// The whole round: capture and write; read, check and restore. "" on success, else why not.
std::string SaveGameTo(const FieldScreen& f, const std::string& path);
std::string LoadGameFrom(FieldScreen& f, const std::string& path);

}  // namespace orv
