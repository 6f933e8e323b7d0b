// The talk box end to end: Z next to a villager on a small world, through the headless runner.
#include <gtest/gtest.h>

#include "headless_run.h"
#include "support/tiny_world.h"
#include "talk_world.h"

namespace orv {
namespace {

// The lead starts at level (60, 170); the villager (20 x 20) stands at his feet.
void WriteVillage(const test::TempDir& w, const std::string& text) {
  test::WriteLeadSprites(w);
  test::WriteTalkPictures(w);
  test::WriteSolidGif(w, "Images/Background/grass.gif", 50, 50, Rgb(40, 140, 60));
  // The level's PIC1=1 draws this file: map picture files are numbered one above the PIC value.
  test::WriteSolidGif(w, "Images/Map/002.gif", 20, 20, Rgb(150, 90, 20));
  w.Write("LinkMap.olvl", "[GEN]\nSWIDTH=640\nSHEIGHT=480\nTILESET=grass\n[OBJECTS]\nPIC1=1\nX1=70\nY1=170\nTALK1=T\n"
                          "1STTALK1=" + text + "\n2NDTALK1=%same\n");
}

// The second village says the "yes" reply as its whole text, so its page serves as the reference
// picture for the answered question.
TEST(TalkHeadless, AnsweredQuestionShowsExactlyThePageOfItsReplyAndClosingRestoresTheField) {
  test::TempDir asked, plain, askedOut, plainOut;
  WriteVillage(asked, "Play?%ynstart%[yes]Great fun!%[no]Boring.");
  WriteVillage(plain, "Great fun!");
  // Z does nothing while words are still being typed, so each wait before a Z lets the page
  // finish. "Yes" is preselected, so the second Z answers without an arrow key, and the third
  // closes the reply.
  test::ToolRun r = test::RunField(asked,
                                   "wait 2\nshot before\ndown Z\nwait 2\nup Z\nstate open\nwait 5\nshot question\n"
                                   "down Z\nup Z\nwait 20\nshot answered\nstate answered\n"
                                   "down Z\nup Z\nwait 2\nshot after\nstate after\n",
                                   askedOut);
  ASSERT_EQ(r.exitCode, 0) << r.output;
  r = test::RunField(plain, "wait 2\ndown Z\nwait 1\nup Z\nwait 20\nshot page\n", plainOut);
  ASSERT_EQ(r.exitCode, 0) << r.output;

  nlohmann::json open = test::StateOf(askedOut, "open");
  EXPECT_TRUE(open["Talking"]);
  EXPECT_EQ(open["TalkPages"], nlohmann::json::array({"Play?"}));
  EXPECT_EQ(open["ChoiceState"], 1);
  EXPECT_EQ(open["TalkBoxX"], 75);   // the villager's screen position + 5
  EXPECT_EQ(open["TalkBoxY"], 60);   // 170 - 50 scrolled, - 50 - 10
  // 3 means answered, with the reply on the page.
  EXPECT_EQ(test::StateOf(askedOut, "answered")["ChoiceState"], 3);
  EXPECT_FALSE(test::StateOf(askedOut, "after")["Talking"]);

  EXPECT_FALSE(test::SameShot(askedOut, "question", askedOut, "answered"));
  // Neither page has another after it, so no bobbing arrow can make the shots differ, though the
  // runs drew different numbers of frames. A leftover yes/no row would.
  EXPECT_TRUE(test::SameShot(askedOut, "answered", plainOut, "page"));
  EXPECT_TRUE(test::SameShot(askedOut, "before", askedOut, "after"));
}

}  // namespace
}  // namespace orv
