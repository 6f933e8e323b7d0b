// The program's generator: the same sequence on every run, values in [0, 1).
#include <gtest/gtest.h>

#include "core/random.h"

namespace orv {
namespace {

TEST(Random, FixedStartStateAndRange) {
  Random a, b;
  int seen[3] = {0, 0, 0};
  for (int i = 0; i < 3000; ++i) {
    double v = a.Next();
    ASSERT_GE(v, 0.0);
    ASSERT_LT(v, 1.0);
    ASSERT_EQ(v, b.Next());
    ++seen[static_cast<int>(v * 3)];
  }
  for (int n : seen) EXPECT_GT(n, 800);  // each third of the range is drawn
  double first = Random().Next();
  a.Reset();
  EXPECT_EQ(a.Next(), first);
}

}  // namespace
}  // namespace orv
