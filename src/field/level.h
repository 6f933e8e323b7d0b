// The level tables that every level refills, and the routines that open and clear a level.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "base/picture.h"
#include "core/story_flags.h"
#include "platform/file_stamp.h"

namespace orv {

struct Field;

// Table sizes; each table keeps an unused element 0 so that entries read as numbered.
inline constexpr int kMaxObjects = 300;
inline constexpr int kMaxLayers = 100;
inline constexpr int kMaxCinSteps = 25;
inline constexpr int kMaxNpcs = 10;
inline constexpr int kGenListSize = 20;
inline constexpr int kCinFlagCount = 100;  // script variables 1..100

// Map picture numbers outside 0..kMaxMapPic name no file the game ships.
inline constexpr int32_t kMaxMapPic = 32766;

// How far a level file is read: the tables are larger than any level fills.
inline constexpr int kLevelKeysRead = 200;
inline constexpr int kLevelLayersRead = 30;

// No level is wider or taller than 32767 pixels; an object placed farther out than this could
// never be met, and its place on the screen would not fit the drawing arithmetic: it is left out.
inline constexpr int32_t kObjectReach = 1000000;
inline bool WithinReach(int64_t place) { return place >= -kObjectReach && place <= kObjectReach; }

// Picture memory one level may take (pictures and their masks); pictures past it are left out.
inline constexpr int64_t kLevelPictureBudget = int64_t{256} << 20;

struct MapObject {
  int32_t Pic = 0;
  int32_t TileIndex = 0;
  bool Active = false;
  bool Walkable = false;
  uint8_t TalkCount = 0;
  bool CanTalk = false;
  std::string FirstTalk;
  std::string SecondTalk;
  bool CanMindRead = false;
  std::string MindReadText;
  bool Mirrored = false;
  int32_t TileType = 0;
  std::string TileSetName;
  int32_t X = 0, Y = 0;
  int32_t Height = 0, Width = 0;
  bool InFront = false;  // drawn over the lead character in the last frame
  bool Touched = false;  // the lead character's probe box overlapped it in the last collision pass
  std::string TalkIcon;
  // The story's hold on it: present only while If holds (Active is then Loaded and If); Set is
  // applied when a talk with it closes, Yes and No when its question is answered so, Read when a
  // mind read of it closes (reading a mind can move the story on).
  bool Loaded = false;
  std::optional<FlagCondition> If;
  std::optional<FlagEffect> Set, Yes, No, Read;

  bool operator==(const MapObject&) const = default;
};

struct MapLayer {
  bool Enabled = false;
  bool IsLink = false;
  std::string LinkLevel;
  std::string LinkX, LinkY;
  bool FlagRA = false;
  int32_t X = 0, Y = 0;
  int32_t Height = 0, Width = 0;
  bool FlagJU = false;
  bool Walkable = false;
  // Takes part in walking only while If holds (Enabled is then what the file says and If).
  bool EnabledInFile = false;
  std::optional<FlagCondition> If;

  bool operator==(const MapLayer&) const = default;
};

// What a script step does, by its TYPE number in the level file; a number not named here is a step
// that does nothing.
enum class CinStepKind : int32_t {
  ShowNpc = 0,
  PlaceNpc = 1,
  WalkLeft = 2,
  WalkRight = 3,
  WalkDown = 4,
  WalkUp = 5,
  Talk = 6,
  Frame0 = 7,  // the NPC's Frame "0" to "3"
  Frame1 = 8,
  Frame2 = 9,
  Frame3 = 10,
  FacingJ = 11,
  FacingI = 12,
  ChangeLevel = 13,
  Wait = 19,
  WaitForZ = 20,
  LeadUp = 21,
  LeadDown = 22,
  LeadLeft = 23,
  LeadRight = 24,
  SetFlag = 27,
  End = 999,
};

// An NPC's facing, and the one the script gives the lead: the four ways make DrawNPCs walk an NPC;
// "J" and "I" are kept and nothing reads them. The letters are what dumps show.
enum class Facing : char {
  None = 0,
  Left = 'L',
  Right = 'R',
  Up = 'U',
  Down = 'D',
  J = 'J',
  I = 'I',
};

// The facing as a text: its letter, "" for none.
std::string FacingText(Facing f);

struct CinStep {
  CinStepKind Kind = CinStepKind::ShowNpc;
  int32_t XPos = 0, YPos = 0;
  int32_t IntCon = 0;
  std::string StrCon;
  std::string Desc;
  std::string CharNo;

  bool operator==(const CinStep&) const = default;
};

// A character that the level's script moves; X and Y are screen pixels.
struct MapNpc {
  int32_t X = 0, Y = 0;
  std::string Pic;
  bool Visible = false;
  bool Walking = false;
  orv::Facing Facing = Facing::None;
  int32_t StepsLeft = 0;
  std::string IconText;
  std::string Frame;

  bool operator==(const MapNpc&) const = default;
};

struct GenEntry {
  std::string NText;
  std::string CText;
  bool AFlag = false;
  bool MFlag = false;

  bool operator==(const GenEntry&) const = default;
};

struct GenEntryM {
  std::string NText;
  bool UFlag = false;
  std::string LText;
  bool MFlag = false;

  bool operator==(const GenEntryM&) const = default;
};

struct LevelTables {
  std::array<MapObject, kMaxObjects + 1> Objects;    // [1..300]
  std::array<MapLayer, kMaxLayers + 1> Layers;       // [1..100]
  std::array<CinStep, kMaxCinSteps + 1> CinSteps;    // [1..25]
  std::array<MapNpc, kMaxNpcs + 1> Npcs;             // [1..10]
  std::array<GenEntry, kGenListSize + 1> GenListI;   // [1..20]
  std::array<GenEntry, kGenListSize + 1> GenListW;   // [1..20]
  std::array<GenEntry, kGenListSize + 1> GenListA;   // [1..20]
  std::array<GenEntryM, kGenListSize + 1> GenListM;  // [1..20]
  std::optional<FlagCondition> CinIf;  // the script plays on opening only while this holds

  bool operator==(const LevelTables&) const = default;
};

// Empties the level tables and removes the level's pictures; the level variables stay.
void ClearLevel(Field& f);

// Loads one of the level's pictures, charging `copies` pictures of its size (its mask included) to
// the level's picture budget; a picture that would go past the budget fails, naming it.
Picture LoadLevelPicture(Field& f, const std::string& written, int copies);

// A level file's bytes already read, with the file's stamp from just before the read.
struct LevelSource {
  std::string Text;
  FileStamp Stamp;
};

// Clears the old level, then reads the level file named by f.LevelPath (or takes `source`, the
// same file read already) and loads its pictures.
void OpenLevel(Field& f, const LevelSource* source = nullptr);

// File name of map picture number `pic` under "\Images\Map\" ("001.gif" for 0, "0010.gif" for 9).
std::string MapPictureName(int32_t pic);

}  // namespace orv
