// The scripted message boxes used headless and in tests.
#include "platform/message_box.h"

namespace orv {

BoxResult ScriptedMessageBoxes::Show(const std::string& text, const std::string& title, BoxIcon icon,
                                     BoxButtons buttons) {
  Log.push_back({text, title, icon, buttons});
  if (Answers.empty()) return buttons == BoxButtons::YesNo ? BoxResult::No : BoxResult::Ok;
  BoxResult answer = Answers.front();
  Answers.pop_front();
  return answer;
}

}  // namespace orv
