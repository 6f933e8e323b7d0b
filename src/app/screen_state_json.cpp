// The program's state dump: the focused screen's own, with the windows around it.
#include "app/screen_state_json.h"

#include "app/program.h"

namespace orv {

using nlohmann::json;

json DumpProgramState(Program& p) {
  json j = p.State(p.Focus());
  j["Screen"] = ScreenName(p.Focus());
  json windows = json::array();
  for (ScreenId s : kScreenIds)
    if (p.IsVisible(s)) windows.push_back(ScreenName(s));
  j["Windows"] = windows;
  return j;
}

}  // namespace orv
