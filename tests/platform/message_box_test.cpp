// The scripted message boxes answer from their queue and log every box.
#include <gtest/gtest.h>

#include "platform/message_box.h"

namespace orv {
namespace {

TEST(ScriptedMessageBoxes, AnswersFromTheQueueThenDefaults) {
  ScriptedMessageBoxes boxes;
  // One answer for three boxes: the first uses it up, and the other two fall back on their
  // buttons' defaults, No for YesNo and Ok for Ok.
  boxes.Answers = {BoxResult::Yes};
  EXPECT_EQ(boxes.Show("Quit?", "Orvanta", BoxIcon::Question, BoxButtons::YesNo), BoxResult::Yes);
  EXPECT_EQ(boxes.Show("Quit?", "Orvanta", BoxIcon::Question, BoxButtons::YesNo), BoxResult::No);
  EXPECT_EQ(boxes.Show("Broken", "MCI ERROR", BoxIcon::Critical, BoxButtons::Ok), BoxResult::Ok);
  // Stops the test here if a box went unlogged, because Log[2] below would then be out of range.
  ASSERT_EQ(boxes.Log.size(), 3u);
  EXPECT_EQ(boxes.Log[2].Text, "Broken");
  EXPECT_EQ(boxes.Log[2].Title, "MCI ERROR");
  EXPECT_EQ(boxes.Log[2].Icon, BoxIcon::Critical);
  EXPECT_EQ(boxes.Log[2].Buttons, BoxButtons::Ok);
  EXPECT_TRUE(boxes.Answers.empty());
}

}  // namespace
}  // namespace orv
