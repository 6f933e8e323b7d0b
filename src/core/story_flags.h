// The story's flags and the conditions and effects that level files write about them. One reader
// for the field, the linter and the level picture, so all three agree on what a text means.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace orv {

inline constexpr int kStoryFlagCount = 100;  // flags 1..100
inline constexpr int kStoryFlagMaxValue = 255;
using StoryFlags = std::array<uint8_t, kStoryFlagCount + 1>;  // [1..100]; element 0 unused

// "N" (flag N is not 0), "!N" (flag N is 0) or "N=V" (flag N equals V).
struct FlagCondition {
  enum class Test : uint8_t { NotZero, Zero, Equals };
  int Flag = 0;
  Test Kind = Test::NotZero;
  int Value = 0;

  bool operator==(const FlagCondition&) const = default;
};

// "N=V": flag N becomes V.
struct FlagEffect {
  int Flag = 0;
  int Value = 0;

  bool operator==(const FlagEffect&) const = default;
};

// Each returns "" when `text` reads (blanks around it and around "=" are allowed), else what is
// wrong with it, for a message that names the file and key; `out` is set only on success.
std::string ParseCondition(std::string_view text, FlagCondition& out);
std::string ParseEffect(std::string_view text, FlagEffect& out);

bool Holds(const FlagCondition& c, const StoryFlags& flags);
// True when the flag's value changed.
bool Apply(const FlagEffect& e, StoryFlags& flags);

// The canonical text: what ParseCondition and ParseEffect read back to the same value.
std::string ConditionText(const FlagCondition& c);
std::string EffectText(const FlagEffect& e);

}  // namespace orv
