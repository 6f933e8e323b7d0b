// Story flags: the conditions and effects the levels write about them, each read with the game's
// own reader, and over the whole world the flags that are read but never set or set but never read.
#include <map>

#include "checks.h"
#include "core/numbers.h"
#include "core/story_flags.h"
#include "field/level.h"

namespace orv::lint {

namespace {

struct Place {
  std::string file, key;
};

// Where each flag is read and set, in reading order.
struct FlagUse {
  std::map<int, std::vector<Place>> reads, sets;
};

void Condition(Context& c, FlagUse& use, const std::string& file, const std::string& section, const std::string& key) {
  const std::string text = c.Read(file, section, key);
  if (text.empty()) return;
  FlagCondition cond;
  if (const std::string problem = ParseCondition(text, cond); !problem.empty()) {
    c.Report(file, key, "condition: " + problem);
    return;
  }
  use.reads[cond.Flag].push_back({file, key});
}

// Returns whether the key holds an effect that reads.
bool Effect(Context& c, FlagUse& use, const std::string& file, const std::string& key) {
  const std::string text = c.Read(file, "OBJECTS", key);
  if (text.empty()) return false;
  FlagEffect effect;
  if (const std::string problem = ParseEffect(text, effect); !problem.empty()) {
    c.Report(file, key, "effect: " + problem);
    return false;
  }
  use.sets[effect.Flag].push_back({file, key});
  return true;
}

// A talk text with a yes/no question: the mark-up the talk box answers.
bool AsksQuestion(const std::string& text) { return text.find("%ynstart") != std::string::npos; }

void Objects(Context& c, FlagUse& use, const std::string& file) {
  for (int i = 1; i <= kLevelKeysRead; ++i) {
    const std::string n = std::to_string(i);
    if (c.Read(file, "OBJECTS", "PIC" + n).empty()) break;  // the game reads no object past a gap
    Condition(c, use, file, "OBJECTS", "IF" + n);
    const bool talks = c.Read(file, "OBJECTS", "TALK" + n) == "T";
    if (Effect(c, use, file, "SET" + n) && !talks)
      c.Report(file, "SET" + n, "object " + n + " does not talk (no TALK" + n + "=T): the effect is never applied");
    const std::string first = c.Read(file, "OBJECTS", "1STTALK" + n), second = c.Read(file, "OBJECTS", "2NDTALK" + n);
    const bool asks = talks && (AsksQuestion(first) || AsksQuestion(second));
    for (const char* answer : {"YES", "NO"})
      if (Effect(c, use, file, answer + n) && !asks)
        c.Report(file, answer + n, "object " + n + " asks no yes/no question (\"%ynstart\"): the effect is never applied");
    if (Effect(c, use, file, "MRSET" + n) && c.Read(file, "OBJECTS", "MR" + n) != "T")
      c.Report(file, "MRSET" + n, "object " + n + " has no mind to read (no MR" + n + "=T): the effect is never applied");
  }
}

void Rectangles(Context& c, FlagUse& use, const std::string& file) {
  for (int i = 1; i <= kLevelLayersRead; ++i) {
    const std::string n = std::to_string(i);
    if (c.Read(file, "LAYERS", "X" + n).empty()) break;
    Condition(c, use, file, "LAYERS", "IF" + n);
  }
}

// The script's condition, and its steps that set a flag (the flag in STRCON, the value in INTCON).
// A step the script check already reports as doing nothing sets nothing here, nor does a step
// after the one that ends the script (999, or 13 which opens another level).
void Script(Context& c, FlagUse& use, const std::string& file) {
  Condition(c, use, file, "CIN", "IF");
  int end = 0;
  for (int i = 1; i <= kMaxCinSteps; ++i) {
    const std::string n = std::to_string(i);
    int32_t flag = 0, value = 0;
    try {
      const auto kind = static_cast<CinStepKind>(ToInt32(c.Read(file, "CIN", "TYPE" + n)));
      if (!end && (kind == CinStepKind::End || kind == CinStepKind::ChangeLevel)) end = i;
      if (kind != CinStepKind::SetFlag) continue;
      ToInt32(c.Read(file, "CIN", "CHAR" + n));
      flag = ToInt32(c.Read(file, "CIN", "STRCON" + n));
      value = ToInt32(c.Read(file, "CIN", "INTCON" + n));
    } catch (const StepFailed&) {
      continue;
    }
    if (flag < 1 || flag > kStoryFlagCount) continue;
    if (value < 0 || value > kStoryFlagMaxValue) {
      c.Report(file, "INTCON" + n, "flag value " + std::to_string(value) + " is out of range (0 to " +
                                       std::to_string(kStoryFlagMaxValue) + "): the step sets nothing");
      continue;
    }
    if (end) {
      c.Report(file, "TYPE" + n, "step " + n + " comes after the script ends at step " + std::to_string(end) +
                                     ": flag " + std::to_string(flag) + " is never set");
      continue;
    }
    use.sets[flag].push_back({file, "STRCON" + n});
  }
}

}  // namespace

void LintStoryFlags(Context& c, const std::vector<std::string>& levels) {
  FlagUse use;
  for (const std::string& file : levels) {
    if (!c.Unreadable(file).empty()) continue;  // reported with the level
    Objects(c, use, file);
    Rectangles(c, use, file);
    Script(c, use, file);
  }
  for (const auto& [flag, places] : use.reads)
    if (!use.sets.count(flag))
      for (const Place& p : places)
        c.Report(p.file, p.key, "flag " + std::to_string(flag) + " is read here but nothing in the world sets it: "
                                "it stays 0");
  for (const auto& [flag, places] : use.sets)
    if (!use.reads.count(flag))
      for (const Place& p : places)
        c.Report(p.file, p.key, "flag " + std::to_string(flag) + " is set here but nothing in the world reads it");
}

}  // namespace orv::lint
