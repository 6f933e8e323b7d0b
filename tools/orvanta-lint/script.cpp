// A level's script ([CIN]): its keys, each step's character and texts, and whether it ends.
#include "checks.h"

#include "core/numbers.h"
#include "field/level.h"
#include "base/text_case.h"

namespace orv::lint {

namespace {

// How far the game looks for step keys (it plays only the first kMaxCinSteps).
constexpr int kCinScan = kLevelKeysRead;

bool ActsOnNpc(CinStepKind k) { return k >= CinStepKind::PlaceNpc && k <= CinStepKind::FacingI; }

// The step kinds the game plays; any other code is a step that does nothing.
bool Known(CinStepKind k) {
  switch (k) {
    case CinStepKind::ShowNpc:
    case CinStepKind::PlaceNpc:
    case CinStepKind::WalkLeft:
    case CinStepKind::WalkRight:
    case CinStepKind::WalkDown:
    case CinStepKind::WalkUp:
    case CinStepKind::Talk:
    case CinStepKind::Frame0:
    case CinStepKind::Frame1:
    case CinStepKind::Frame2:
    case CinStepKind::Frame3:
    case CinStepKind::FacingJ:
    case CinStepKind::FacingI:
    case CinStepKind::ChangeLevel:
    case CinStepKind::Wait:
    case CinStepKind::WaitForZ:
    case CinStepKind::LeadUp:
    case CinStepKind::LeadDown:
    case CinStepKind::LeadLeft:
    case CinStepKind::LeadRight:
    case CinStepKind::SetFlag:
      return true;
    case CinStepKind::End:
      break;
  }
  return false;
}

void CheckKeys(Context& c, const std::string& file, const std::vector<IniKeys::Key>& keys) {
  static const std::set<std::string> kStepKeys = {"TYPE", "XPOS", "YPOS", "STRCON", "INTCON", "CHAR", "DESC"};
  for (const auto& k : keys) {
    auto [name, n] = SplitNumbered(k.name);
    if (name == "IF" && n < 0) continue;  // the script's condition (flags.cpp)
    if (!kStepKeys.count(name) || n < 1) c.Report(file, k.name, "unknown key in [CIN], never read");
    else if (name == "TYPE" && n > kMaxCinSteps && n <= kCinScan) c.Report(file, k.name, "step " + std::to_string(n) + " is beyond " + std::to_string(kMaxCinSteps) + ", ignored");
    else if (name == "TYPE" && n > kCinScan) c.Report(file, k.name, "step " + std::to_string(n) + " is beyond " + std::to_string(kCinScan) + ", never read");
  }
}

// The step's character and what its kind reads: the text it says, the level it changes to, the
// script variable it sets. False when the step names no character: the game does nothing more with it.
bool CheckStep(Context& c, Links& links, const std::string& file, const std::string& n, CinStepKind kind,
               const std::set<std::string>& npcs) {
  const std::string charNo = c.Read(file, "CIN", "CHAR" + n);
  int32_t npc = 0;
  try {
    npc = ToInt32(charNo);
  } catch (const StepFailed&) {
    c.Report(file, "CHAR" + n, charNo.empty() ? "missing NPC number: the step does nothing"
                                              : "\"" + charNo + "\" is not an NPC number: the step does nothing");
    return false;
  }
  const std::string str = c.Read(file, "CIN", "STRCON" + n);
  if (ActsOnNpc(kind) && (npc < 1 || npc > kMaxNpcs))
    c.Report(file, "CHAR" + n, "NPC number " + charNo + " is outside 1 to " + std::to_string(kMaxNpcs));
  else if (ActsOnNpc(kind) && !npcs.count(std::to_string(npc)))
    c.Report(file, "CHAR" + n, "no character " + charNo + " in [CCHAR]");
  switch (kind) {
    case CinStepKind::ShowNpc:
      if (!npcs.count("pic:" + str)) c.Report(file, "STRCON" + n, "show step names no character of [CCHAR]: \"" + str + "\"");
      break;
    case CinStepKind::Talk:
      if (str.empty()) c.Report(file, "STRCON" + n, "talk step without a text");
      else CheckTalkText(c, file, "STRCON" + n, str);
      break;
    case CinStepKind::ChangeLevel:
      if (str.empty() || !c.Exists(str)) c.Report(file, "STRCON" + n, "change-level step names no level file: \"" + str + "\"");
      else links.to[Lower(file)].insert(Lower(c.Shown(str)));
      c.Int16(file, "XPOS" + n, c.Read(file, "CIN", "XPOS" + n));
      c.Int16(file, "YPOS" + n, c.Read(file, "CIN", "YPOS" + n));
      break;
    case CinStepKind::SetFlag: {
      int32_t flag = 0;
      try {
        flag = ToInt32(str);
      } catch (const StepFailed&) {
        flag = 0;
      }
      if (flag < 1 || flag > kCinFlagCount)
        c.Report(file, "STRCON" + n, "script variable \"" + str + "\" is not a number from 1 to " +
                                         std::to_string(kCinFlagCount));
      break;
    }
    default:
      break;
  }
  return true;
}

}  // namespace

void LintScript(Context& c, Links& links, const std::string& file, const IniKeys& keys,
                const std::set<std::string>& npcs) {
  auto it = keys.sections.find("CIN");
  if (it == keys.sections.end()) return;
  CheckKeys(c, file, it->second);
  bool anyStep = false, ends = false;
  for (int i = 1; i <= kMaxCinSteps; ++i) {
    const std::string n = std::to_string(i);
    const std::string type = c.Read(file, "CIN", "TYPE" + n);
    if (type.empty()) continue;
    anyStep = true;
    if (!c.Int32(file, "TYPE" + n, type)) continue;
    const auto kind = static_cast<CinStepKind>(ToInt32(type));
    ends = ends || kind == CinStepKind::End || kind == CinStepKind::ChangeLevel;
    for (const char* k : {"XPOS", "YPOS", "INTCON"}) {
      std::string v = c.Read(file, "CIN", k + n);
      if (!v.empty()) c.Int32(file, k + n, v);
    }
    if (kind == CinStepKind::End) continue;
    if (!CheckStep(c, links, file, n, kind, npcs)) continue;
    if (!Known(kind)) c.Report(file, "TYPE" + n, "step code " + type + " does nothing");
  }
  // A level with a script plays it when it opens and the lead waits until it ends.
  if (anyStep && !ends)
    c.Report(file, "CIN", "the script never ends (no step 999 or 13): the lead character cannot walk on this level");
}

}  // namespace orv::lint
