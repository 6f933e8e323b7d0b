// The battle demo's state as JSON, for state dumps and tests.
#include "battle/battle_state_json.h"

#include "battle/battle_screen.h"

namespace orv {

using nlohmann::json;

// Copies the camera angles, letterbox, frame counters, held keys, timer switches and picture
// places of a BattleScreen into one JSON object; the screen itself is only read.
json DumpBattleState(const BattleScreen& b) {
  json j;
  j["Angle1"] = b.Angle1;
  j["Angle2"] = b.Angle2;
  j["Letterbox"] = b.Letterbox;
  j["BattleFrame"] = b.BattleFrame;
  j["BattleFrameTick"] = b.BattleFrameTick;
  j["RightHeld"] = b.RightHeld;
  j["LeftHeld"] = b.LeftHeld;
  j["timeBattle"] = b.timeBattle.Enabled;
  j["timeLumeth"] = b.timeLumeth.Enabled;
  // Each inner list of name and value pairs becomes an object; the array order follows the indices
  // of BGLeft and BGTop.
  j["picBG"] = json::array({{{"Left", b.BGLeft[0]}, {"Top", b.BGTop[0]}}, {{"Left", b.BGLeft[1]}, {"Top", b.BGTop[1]}}});
  j["picFront"] = {{"Left", b.Front1Left}, {"Top", b.Front1Top}};
  j["picFront2"] = {{"Left", b.Front2Left}, {"Top", b.Front2Top}};
  return j;
}

}  // namespace orv
