// The party of four and its coins, loaded from the player, character and Kivri files.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "core/random.h"

namespace orv {

inline constexpr int kPartySize = 4;
inline constexpr int kMaxKivri = 10;
inline constexpr const char* kElements = "EFNWHD";  // element e (1..6) is kElements[e - 1]

// One Kivri in a member's slot: what its file and the player file say of it. A trade moves the
// whole record, so nothing of a Kivri stays behind in the slot it left.
struct KivriRecord {
  std::string Name;
  std::string Desc;
  std::string Element;
  std::string AType;
  int32_t Spare = 0;
  int32_t Stat0 = 0, Stat1 = 0, Stat2 = 0, Stat3 = 0, Stat4 = 0, Stat5 = 0;
  std::string State;  // "SET" or "STANDBY"

  bool operator==(const KivriRecord&) const = default;
};

// Arrays numbered from 1 in the game's tables keep an unused element 0, so indices read as written.
struct PartyMember {
  std::string Name;
  std::string ElementType;
  int32_t Level = 0;
  int32_t Exp = 0;
  int32_t HP = 0;
  int32_t MaxHP = 0;
  int32_t MaxPP = 0;
  int32_t Attack = 0;
  int32_t Defense = 0;
  int32_t PP = 0;
  int32_t Agility = 0;
  int32_t Luck = 0;
  int32_t PowerBase = 0;
  int32_t ResistBase = 0;
  std::string Items;
  std::string Condition;
  std::string Strength;
  std::string Weakness;
  uint8_t KivriCountE = 0, KivriCountF = 0, KivriCountN = 0, KivriCountW = 0, KivriCountH = 0, KivriCountD = 0;
  std::array<int32_t, 7> Power{};   // [1..6]
  std::array<int32_t, 7> Resist{};  // [1..6]
  std::array<KivriRecord, kMaxKivri + 1> Kivri;  // [1..10]
  int32_t KivriCount = 0;

  // Count of element e (1..6), in the order E, F, N, W, H, D.
  uint8_t& KivriCountOf(int e);

  bool operator==(const PartyMember&) const = default;
};

struct PartyState {
  std::array<PartyMember, kPartySize + 1> Party;  // [1..4]
  int32_t Coins = 0;

  bool operator==(const PartyState&) const = default;
};

// A Kivri count as the player file gives it: a whole number from 0 to 255, else StepFailed.
uint8_t ToKivriCount(const std::string& text, const std::string& what);

// Fills the party from programFolder's "Data" files, drawing 12 values per member from rng.
void LoadPartyData(PartyState& party, const std::string& programFolder, Random& rng);

// Puts the Kivri `name` into slot `slot` (1..10) of member `character` (1..4) and reads its file.
void LoadKivriData(PartyState& party, int32_t character, int32_t slot, const std::string& name,
                   const std::string& programFolder);

}  // namespace orv
