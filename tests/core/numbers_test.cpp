// Text-to-number conversion and ties-to-even rounding.
#include <gtest/gtest.h>

#include "base/failure.h"
#include "core/numbers.h"

namespace orv {
namespace {

// Checks ToInt32, ToInt16 and RoundToInt32 with values on both sides of their rounding and range
// limits. A text or number that cannot be taken has to end in StepFailed, so the tests look for
// the exception and not for a substitute value. Ties go to the even neighbour: 2.5 gives 2, but
// 3.5 gives 4.
TEST(Numbers, AcceptedFormsRoundTiesToEven) {
  struct Case {
    const char* text;
    int32_t expected;
  } cases[] = {
      {"0", 0},     {"42", 42},   {"-7", -7},    {"+5", 5},    {"  12  ", 12}, {"2.5", 2},
      {"3.5", 4},   {"-2.5", -2}, {"1.49", 1},   {"1.51", 2},  {"0.5", 0},     {"1.5", 2},
      {".5", 0},    {"7.", 7},    {"\t9\r", 9},  {"2147483647", 2147483647},  {"-2147483648", INT32_MIN},
  };
  for (const auto& c : cases) EXPECT_EQ(ToInt32(c.text), c.expected) << c.text;
}

TEST(Numbers, RejectsWhatIsNotANumber) {
  for (const char* bad : {"", " ", "abc", "12abc", "1 2", "0x10", "1e3", "--1", "+", ".", "2147483648",
                          "-2147483649", "Infinity", "nan"}) {
    EXPECT_THROW(ToInt32(bad), StepFailed) << bad;
  }
}

TEST(Numbers, SixteenBitRange) {
  EXPECT_EQ(ToInt16("32767"), 32767);
  EXPECT_EQ(ToInt16("-32768"), -32768);
  // Range is judged after rounding, so a fraction above the largest value still fits as long as it
  // rounds down.
  EXPECT_EQ(ToInt16("32767.4"), 32767);
  EXPECT_THROW(ToInt16("32768"), StepFailed);
  EXPECT_THROW(ToInt16("32767.5"), StepFailed);  // rounds to 32768
  EXPECT_THROW(ToInt16("-32769"), StepFailed);
}

TEST(Numbers, FailureNamesWhatWasRead) {
  try {
    ToInt32("abc", "Level1.olvl:SWIDTH");
    FAIL() << "no failure";
  } catch (const StepFailed& e) {
    // The label passed as the second argument has to reach what(), so that a failure tells which
    // file and key held the text.
    EXPECT_NE(std::string(e.what()).find("Level1.olvl:SWIDTH"), std::string::npos);
  }
}

TEST(Numbers, RoundToInt32RefusesOverflow) {
  EXPECT_EQ(RoundToInt32(0.6), 1);
  EXPECT_EQ(RoundToInt32(-0.5), 0);
  EXPECT_THROW(RoundToInt32(3e9), StepFailed);
}

}  // namespace
}  // namespace orv
