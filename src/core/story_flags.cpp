/*
 * Reads the short flag texts into conditions and effects, tests or applies them to the flag array,
 * and writes them back as text. The parsers split at "=" and pass each number through one digit
 * reader. Problems travel back as message strings, where an empty one means success, and a result
 * is built in a local and copied out only when every part was good. Testing and applying check the
 * flag number again, since a default-built condition or effect has flag 0.
 */
#include "core/story_flags.h"

#include "base/text_case.h"

namespace orv {

namespace {

// Plain decimal digits only: a sign, a fraction or an exponent in a flag number is a typing slip.
bool WholeNumber(std::string_view s, int max, int& out) {
  s = TrimmedView(s);
  // Six digits at most keep v within 999999, so the sum below cannot overflow. Leading zeros
  // count: "007" reads as 7, but "0000007" is refused.
  if (s.empty() || s.size() > 6) return false;
  int v = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return false;
    v = v * 10 + (c - '0');
  }
  if (v > max) return false;
  out = v;
  return true;
}

std::string ReadFlag(std::string_view s, int& flag) {
  // The limit is the largest six-digit number, so 101 gets past here and is reported as out of
  // range, not as unreadable.
  if (!WholeNumber(s, 999999, flag)) return "\"" + std::string(TrimmedView(s)) + "\" is not a flag number";
  if (flag < 1 || flag > kStoryFlagCount)
    return "flag " + std::to_string(flag) + " is out of range (1 to " + std::to_string(kStoryFlagCount) + ")";
  return "";
}

std::string ReadValue(std::string_view s, int& value) {
  int v = 0;
  if (!WholeNumber(s, 999999, v)) return "\"" + std::string(TrimmedView(s)) + "\" is not a flag value";
  if (v > kStoryFlagMaxValue)
    return "value " + std::to_string(v) + " is out of range (0 to " + std::to_string(kStoryFlagMaxValue) + ")";
  value = v;
  return "";
}

}  // namespace

std::string ParseCondition(std::string_view text, FlagCondition& out) {
  std::string_view s = TrimmedView(text);
  if (s.empty()) return "the condition is empty";
  FlagCondition c;
  const size_t eq = s.find('=');
  std::string problem;
  if (s.front() == '!') {
    if (eq != std::string_view::npos) return "\"" + std::string(s) + "\" mixes \"!\" and \"=\"";
    c.Kind = FlagCondition::Test::Zero;
    // Blanks after the "!" are trimmed by the number reader, so "! 12" means the same as "!12".
    problem = ReadFlag(s.substr(1), c.Flag);
  } else if (eq != std::string_view::npos) {
    c.Kind = FlagCondition::Test::Equals;
    problem = ReadFlag(s.substr(0, eq), c.Flag);
    // Only the first "=" splits: "1=2=3" leaves "2=3" as the value, which is refused.
    if (problem.empty()) problem = ReadValue(s.substr(eq + 1), c.Value);
  } else {
    problem = ReadFlag(s, c.Flag);
  }
  if (problem.empty()) out = c;
  return problem;
}

std::string ParseEffect(std::string_view text, FlagEffect& out) {
  std::string_view s = TrimmedView(text);
  if (s.empty()) return "the effect is empty";
  const size_t eq = s.find('=');
  if (eq == std::string_view::npos) return "\"" + std::string(s) + "\" is not FLAG=VALUE";
  FlagEffect e;
  std::string problem = ReadFlag(s.substr(0, eq), e.Flag);
  if (problem.empty()) problem = ReadValue(s.substr(eq + 1), e.Value);
  if (problem.empty()) out = e;
  return problem;
}

bool Holds(const FlagCondition& c, const StoryFlags& flags) {
  // A flag out of range fails every kind of test, even the one for zero.
  if (c.Flag < 1 || c.Flag > kStoryFlagCount) return false;
  const int v = flags[static_cast<size_t>(c.Flag)];
  switch (c.Kind) {
    case FlagCondition::Test::NotZero:
      return v != 0;
    case FlagCondition::Test::Zero:
      return v == 0;
    case FlagCondition::Test::Equals:
      return v == c.Value;
  }
  return false;
}

bool Apply(const FlagEffect& e, StoryFlags& flags) {
  if (e.Flag < 1 || e.Flag > kStoryFlagCount) return false;
  auto& slot = flags[static_cast<size_t>(e.Flag)];
  // Values up to 255 fit the byte, and ParseEffect lets nothing larger through.
  const auto v = static_cast<uint8_t>(e.Value);
  if (slot == v) return false;
  slot = v;
  return true;
}

std::string ConditionText(const FlagCondition& c) {
  switch (c.Kind) {
    case FlagCondition::Test::NotZero:
      return std::to_string(c.Flag);
    case FlagCondition::Test::Zero:
      return "!" + std::to_string(c.Flag);
    case FlagCondition::Test::Equals:
      return std::to_string(c.Flag) + "=" + std::to_string(c.Value);
  }
  return "";
}

std::string EffectText(const FlagEffect& e) { return std::to_string(e.Flag) + "=" + std::to_string(e.Value); }

}  // namespace orv
