// The game's own message box: its answers to keys and the mouse, and a layout that holds its text.
#include <gtest/gtest.h>

#include "platform/events.h"
#include "platform/question_box.h"
#include "platform/text.h"

namespace orv {
namespace {

// Each case feeds its keys in order to a new box; nullopt means the box is still waiting. With two
// buttons the focus wraps, so Tab twice is back on Yes and Left from Yes reaches No. The letters
// answer at once wherever the focus is, but do nothing on an Ok box.
TEST(QuestionBox, KeysMoveTheFocusAndAnswer) {
  struct Case {
    BoxButtons buttons;
    std::vector<int> keys;
    std::optional<BoxResult> answer;
  } cases[] = {
      {BoxButtons::YesNo, {key::kReturn}, BoxResult::Yes},  // Yes is the default
      {BoxButtons::YesNo, {key::kSpace}, BoxResult::Yes},
      {BoxButtons::YesNo, {key::kEscape}, BoxResult::No},
      {BoxButtons::YesNo, {key::kRight, key::kReturn}, BoxResult::No},
      {BoxButtons::YesNo, {key::kTab, key::kTab, key::kReturn}, BoxResult::Yes},
      {BoxButtons::YesNo, {key::kLeft, key::kReturn}, BoxResult::No},
      {BoxButtons::YesNo, {'N'}, BoxResult::No},
      {BoxButtons::YesNo, {key::kRight, 'Y'}, BoxResult::Yes},
      {BoxButtons::YesNo, {key::kZ, key::kDown}, std::nullopt},
      {BoxButtons::Ok, {key::kEscape}, BoxResult::Ok},
      {BoxButtons::Ok, {'N', 'Y'}, std::nullopt},
      {BoxButtons::Ok, {key::kRight, key::kReturn}, BoxResult::Ok},
  };
  for (const Case& c : cases) {
    QuestionBox box("Are you sure you want to quit?", BoxIcon::Question, c.buttons);
    for (int k : c.keys) box.Key(k);
    // Only the first key labels a failure, so no case may have an empty key list.
    EXPECT_EQ(box.Answer, c.answer) << "keys from " << c.keys.front();
  }
}

TEST(QuestionBox, APressAndAReleaseOnTheSameButtonAnswer) {
  QuestionBox box("Are you sure you want to quit?", BoxIcon::Question, BoxButtons::YesNo);
  const BoxButton yes = box.Buttons[0], no = box.Buttons[1];
  // The press is on Yes and the release on No, so neither button may answer.
  box.MouseDown(yes.X + 2, yes.Y + 2);
  EXPECT_FALSE(box.MouseUp(no.X + 2, no.Y + 2)) << "released elsewhere: no answer";
  box.MouseDown(2, 2);  // outside every button
  EXPECT_FALSE(box.MouseUp(2, 2));
  // X + W - 1 and Y + H - 1 are the last pixel still inside the button. The release lands on
  // another pixel of it, which is enough.
  box.MouseDown(no.X + no.W - 1, no.Y + no.H - 1);
  EXPECT_TRUE(box.MouseUp(no.X + 1, no.Y + 1));
  EXPECT_EQ(box.Answer, BoxResult::No);
  QuestionBox closed("Broken", BoxIcon::Critical, BoxButtons::YesNo);
  // Closing without a choice counts as No on a YesNo box, the same as Escape.
  closed.Close();
  EXPECT_EQ(closed.Answer, BoxResult::No);
}

TEST(QuestionBox, HoldsItsLinesAndButtonsInsideItself) {
  const std::string longLine = "A line long enough to widen the box well past its least width of two hundred";
  QuestionBox box("Short\n" + longLine, BoxIcon::Warning, BoxButtons::YesNo);
  // Only the newline splits the text; the long line stays whole and the box grows to fit it.
  ASSERT_EQ(box.Lines.size(), 2u);
  EXPECT_GE(box.Width(), TextWidth(longLine, Font{"Arial", 9}) + 32);
  // Starts without a size: Draw has to give the picture the box's own.
  Picture p;
  box.Draw(p);
  EXPECT_EQ(p.Width(), box.Width());
  EXPECT_EQ(p.Height(), box.Height());
  for (const BoxButton& b : box.Buttons) {
    EXPECT_GE(b.X, 0);
    EXPECT_LE(b.X + b.W, box.Width());
    EXPECT_LE(b.Y + b.H, box.Height());
    EXPECT_NE(p.Get(b.X, b.Y), p.Get(1, 1)) << b.Label << ": its frame is drawn";
  }
}

}  // namespace
}  // namespace orv
