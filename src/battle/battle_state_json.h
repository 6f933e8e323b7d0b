// The battle demo's state as JSON, for state dumps and tests.
#pragma once

#include <nlohmann/json.hpp>

namespace orv {

struct BattleScreen;

nlohmann::json DumpBattleState(const BattleScreen& b);

}  // namespace orv
