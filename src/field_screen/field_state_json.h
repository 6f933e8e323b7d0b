// The field screen's state as JSON, keyed by the game's own names, for state dumps and tests.
#pragma once

#include <nlohmann/json.hpp>

namespace orv {

struct FieldScreen;
struct FieldState;
struct PartyMember;

// Every field state variable, the coins and the party, and the active objects and enabled
// rectangles of the open level (each with its table number as "Index"). Arrays numbered from 1
// start with entry 1. "LevelPath" is relative to the program folder, written with "\" as the
// game writes it ("\LinkMap.olvl").
nlohmann::json DumpFieldState(const FieldState& s);
nlohmann::json DumpFieldState(const FieldScreen& f);  // of a fresh capture

nlohmann::json DumpPartyMember(const PartyMember& m);

}  // namespace orv
