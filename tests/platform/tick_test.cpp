// Tick counts: wrap-safe elapsed time and a real clock that moves forward.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/tick.h"

namespace orv {
namespace {

TEST(Ticks, ElapsedTimeAcrossTheWrap) {
  struct Case {
    uint32_t now, then, elapsed;
  } cases[] = {
      {100, 40, 60},
      {5, 0xFFFFFFF0u, 21},      // 0xFFFFFFF0 -> 2^32 is 16 ms, then 5 more
      {0, 0xFFFFFFFFu, 1},
      {0x7FFFFFFFu, 0xFFFFFFFFu, 0x80000000u},
      {123, 123, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(TicksSince(c.now, c.then), c.elapsed) << c.now << " - " << c.then;

  FakeTickSource fake(0xFFFFFFFAu);
  const uint32_t start = fake.Now();
  fake.Advance(25);
  EXPECT_EQ(fake.Now(), 19u);
  EXPECT_EQ(TicksSince(fake.Now(), start), 25u);
}

TEST(Ticks, RealClockMovesForward) {
  RealTickSource ticks;
  const uint32_t start = ticks.Now();
  std::this_thread::sleep_for(std::chrono::milliseconds(15));
  const uint32_t later = ticks.Now();
  EXPECT_GE(TicksSince(later, start), 15u);
  EXPECT_LT(TicksSince(later, start), 60000u);  // not wildly off, nor gone backwards
}

}  // namespace
}  // namespace orv
