// Picture holder lists: element 0 from the start, the rest created and removed, failures named.
#include <gtest/gtest.h>

#include <functional>

#include "base/failure.h"
#include "base/picture_list.h"

namespace orv {
namespace {

TEST(PictureList, ElementZeroExistsAndStays) {
  PictureList list("imgTile");
  EXPECT_TRUE(list.Exists(0));
  EXPECT_EQ(list.HighestIndex(), 0);
  list[0].Reset(2, 2, kWhite);
  EXPECT_EQ(list.At(0).Width(), 2);
  // Element 0 can neither be removed nor created a second time, and the failed calls must leave it
  // in place.
  EXPECT_THROW(list.Remove(0), StepFailed);
  EXPECT_THROW(list.Create(0), StepFailed);
  EXPECT_TRUE(list.Exists(0));
}

TEST(PictureList, CreateRemoveAndHighestIndex) {
  PictureList list("imgChar");
  list.Create(5).Reset(3, 1, kWhite);
  list.Create(2);
  // The highest index is that of the highest element present, not a count: elements 0, 2 and 5
  // give 5, and without 5 the answer drops to 2.
  EXPECT_EQ(list.HighestIndex(), 5);
  EXPECT_EQ(list[5], Picture(3, 1, kWhite));
  EXPECT_TRUE(list[2].Empty());
  EXPECT_FALSE(list.Exists(3));
  list.Remove(5);
  EXPECT_EQ(list.HighestIndex(), 2);
  list.Create(5);  // a removed element can be created again, empty
  EXPECT_TRUE(list[5].Empty());
}

TEST(PictureList, FailuresNameTheListAndIndex) {
  PictureList list("imgMenu");
  // Only 0 and 1 exist from here on, so creating 1 is a duplicate and 4, 7 and 9 are missing.
  list.Create(1);
  // The const reference makes the call pick the const operator[], which has to fail in the same
  // way.
  const PictureList& readOnly = list;
  struct Case {
    const char* name;
    std::function<void()> step;
    const char* fragment;
  } cases[] = {
      {"create existing", [&] { list.Create(1); }, "imgMenu(1)"},
      {"create negative", [&] { list.Create(-3); }, "imgMenu(-3)"},
      {"remove missing", [&] { list.Remove(7); }, "imgMenu(7)"},
      {"read missing", [&] { list.At(4); }, "imgMenu(4)"},
      {"read missing const", [&] { (void)readOnly[9]; }, "imgMenu(9)"},
  };
  for (const Case& c : cases) {
    try {
      c.step();
      // Reached only when the step did not throw; the loop still goes on to the next case.
      ADD_FAILURE() << c.name << ": no failure";
    } catch (const StepFailed& e) {
      EXPECT_NE(std::string(e.what()).find(c.fragment), std::string::npos) << c.name << ": " << e.what();
    }
  }
  // No failed step may leave an element behind.
  EXPECT_EQ(list.HighestIndex(), 1);
}

}  // namespace
}  // namespace orv
