// Reading and evaluating the conditions and effects of level files.
#include <gtest/gtest.h>

#include "core/story_flags.h"

namespace orv {
namespace {

// Covers the path from text to flag: a condition or effect is parsed, then Holds tests it against
// the flags or Apply writes to them. The parsers return "" on success and otherwise a text that
// says what is wrong, so each test checks that result before it uses the parsed value. Flags are
// numbered from 1 to 100 and hold 0 to 255.
TEST(StoryFlags, ConditionsReadAndHold) {
  StoryFlags flags{};
  // Flag 3 holds 2, so a bare "3" is true for being non-zero, while "3=1" is false because the
  // value must match exactly.
  flags[3] = 2;
  flags[100] = 255;
  struct Case {
    const char* text;
    bool holds;
    const char* canonical;
  } cases[] = {
      {"3", true, "3"},        {"4", false, "4"},        {"!3", false, "!3"},     {"!4", true, "!4"},
      {"3=2", true, "3=2"},    {"3=1", false, "3=1"},    {"4=0", true, "4=0"},    {" 3 = 2 ", true, "3=2"},
      {"100=255", true, "100=255"}, {"! 4", true, "!4"}, {"1", false, "1"},
  };
  for (const auto& c : cases) {
    FlagCondition cond;
    ASSERT_EQ(ParseCondition(c.text, cond), "") << c.text;
    EXPECT_EQ(Holds(cond, flags), c.holds) << c.text;
    EXPECT_EQ(ConditionText(cond), c.canonical) << c.text;
    FlagCondition again;
    // The canonical text must parse back to an equal condition, so writing a condition out and
    // reading it again loses nothing.
    ASSERT_EQ(ParseCondition(ConditionText(cond), again), "");
    EXPECT_EQ(again, cond) << c.text;
  }
}

TEST(StoryFlags, MalformedConditionsAndEffectsSayWhy) {
  struct Case {
    const char* text;
    bool effect;
    const char* problemPart;
  } cases[] = {
      {"", false, "empty"},          {"0", false, "out of range"},   {"101", false, "out of range"},
      {"-1", false, "not a flag"},   {"1.5", false, "not a flag"},   {"x", false, "not a flag"},
      {"1=256", false, "out of range"}, {"1=", false, "not a flag value"}, {"!1=2", false, "mixes"},
      {"=3", false, "not a flag"},   {"!", false, "not a flag"},     {"1=-1", false, "not a flag value"},
      {"5", true, "not FLAG=VALUE"}, {"0=1", true, "out of range"},  {"5=300", true, "out of range"},
      {"", true, "empty"},           {"5=a", true, "not a flag value"}, {"99999999999=1", true, "not a flag"},
  };
  for (const auto& c : cases) {
    std::string problem;
    if (c.effect) {
      // 7,7 is a marker: if a refused text had changed either field, the comparison below would
      // show it.
      FlagEffect e{7, 7};
      problem = ParseEffect(c.text, e);
      EXPECT_EQ(e, (FlagEffect{7, 7})) << "a refused text leaves the effect alone: " << c.text;
    } else {
      FlagCondition cond;
      problem = ParseCondition(c.text, cond);
    }
    // Only a part of the message is compared, so its wording can change around that part.
    EXPECT_NE(problem.find(c.problemPart), std::string::npos) << c.text << " -> " << problem;
  }
}

TEST(StoryFlags, EffectsApplyAndReportChange) {
  StoryFlags flags{};
  FlagEffect e;
  ASSERT_EQ(ParseEffect(" 12 = 7 ", e), "");
  EXPECT_EQ(EffectText(e), "12=7");
  // Apply returns whether the stored value changed, not whether the effect was valid. Going from 7
  // back to 0 below therefore counts as a change too.
  EXPECT_TRUE(Apply(e, flags));
  EXPECT_EQ(flags[12], 7);
  EXPECT_FALSE(Apply(e, flags)) << "the same value again is no change";
  ASSERT_EQ(ParseEffect("12=0", e), "");
  EXPECT_TRUE(Apply(e, flags));
  EXPECT_EQ(flags[12], 0);
}

}  // namespace
}  // namespace orv
