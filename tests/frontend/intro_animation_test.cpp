// The intro's timeline: stage changes every 80 ticks, the zoom, the wagon and the ship with their
// tick counts and end values, and the title and buttons at the end.
#include <gtest/gtest.h>

#include "core/headless_services.h"
#include "frontend/intro_world.h"

namespace orv {
namespace {

TEST(IntroAnimation, EachStageLastsEightyTicksOfTheLine) {
  test::IntroWorld w;
  IntroScreen& s = *w.Screen;
  EXPECT_EQ(w.Sound->LastSound().find("halvent.wav") != std::string::npos, true) << w.Sound->LastSound();
  w.Tick(79);
  EXPECT_EQ(s.IntroStage, 0);
  EXPECT_TRUE(w["imgHalvent"].Visible);
  EXPECT_EQ(w["lneHalvent"].Width, 1 + 5 * 79);
  w.Tick();  // the 80th: X2 = 401 reaches the window's width
  EXPECT_EQ(s.IntroStage, 1);
  EXPECT_FALSE(w["imgHalvent"].Visible);
  EXPECT_FALSE(w["lneHalvent"].Visible);
  EXPECT_TRUE(w["lblStory"].Visible);
  EXPECT_EQ(w["lblStory"].Text, kStoryCaptions[0]);
  w.Tick(79);
  EXPECT_EQ(s.IntroStage, 1);
  w.Tick();
  EXPECT_EQ(s.IntroStage, 2);
  EXPECT_EQ(w["lblStory"].Text, kStoryCaptions[1]);
  w.Tick(80);
  EXPECT_FALSE(s.timeLine.Enabled);
  EXPECT_TRUE(s.timeZoom.Enabled);
  EXPECT_FALSE(w["lblStory"].Visible);
  EXPECT_EQ(s.BackColor, Rgb(192, 255, 255));
}

TEST(IntroAnimation, ZoomWagonAndShipRunTheirTickCounts) {
  test::IntroWorld w;
  IntroScreen& s = *w.Screen;
  w.Tick(240);
  ASSERT_TRUE(s.timeZoom.Enabled);
  // Zoom: MapX and MapY lose 1.25 rounded to even each tick, so exactly 1 from these values.
  w.Tick(119);
  EXPECT_EQ(s.MapW, 357 + 2 * 119);
  EXPECT_EQ(s.MapX, 24 - 119);
  EXPECT_EQ(s.MapY, -119);
  EXPECT_EQ(s.Image.Get(113, 121), test::kMapColour);  // no wagon yet
  // Tick 120 ends the zoom step with MapW = 597 and runs the wagon step in the same tick.
  w.Tick();
  EXPECT_EQ(s.MapW, 597);
  EXPECT_EQ(s.MapX, -96);   // round(-96 + 0.5), ties to even
  EXPECT_EQ(s.MapY, -118);  // round(-120 + 1.5)
  EXPECT_EQ(s.Image.Get(113, 121), test::kWagonColour);
  w.Tick();  // tick 121: the last zoom step, and a wagon step
  EXPECT_EQ(s.MapW, 599);
  EXPECT_EQ(s.MapH, 424);
  EXPECT_EQ(s.MapY, -118);
  // The wagon travels until MapY reaches 0 in tick 180, each step 2 up, MapX held at -96.
  w.Tick(58);
  EXPECT_EQ(s.MapY, -2);
  EXPECT_EQ(s.MapX, -96);
  w.Tick();
  EXPECT_EQ(s.MapY, 0);
  EXPECT_EQ(s.WagonTop, 120);
  // Tick 181 sails the ship: the shared place moves 1.5 up and 0.5 left.
  w.Tick();
  EXPECT_EQ(s.WagonTop, 118.5);
  EXPECT_EQ(s.WagonLeft, 111.5);
  EXPECT_EQ(s.Image.Get(113, 121), test::kShipColour);
  // 74 ship ticks: tick 254 ends the zoom part.
  w.Tick(72);
  EXPECT_TRUE(s.timeZoom.Enabled);
  EXPECT_EQ(s.IntroStage, 2);
  w.Tick();
  EXPECT_FALSE(s.timeZoom.Enabled);
  EXPECT_TRUE(s.timeLine.Enabled);
  EXPECT_EQ(s.IntroStage, 3);
  EXPECT_EQ(s.MapX, -96);
  EXPECT_EQ(s.MapY, 0);
  EXPECT_EQ(s.MapW, 599);
  EXPECT_EQ(s.MapH, 424);
  EXPECT_EQ(s.WagonLeft, 75);
  EXPECT_EQ(s.WagonTop, 9);
  // The last tick cleared the image; the third caption is shown by its label.
  EXPECT_EQ(s.Image.Get(200, 100), Rgb(192, 255, 255));
  EXPECT_TRUE(w["lblStory"].Visible);
  EXPECT_EQ(w["lblStory"].Text, kStoryCaptions[2]);
}

TEST(IntroAnimation, EndsWithTheTitleAndTheButtonsAndNoTimerRunning) {
  test::IntroWorld w;
  IntroScreen& s = *w.Screen;
  w.Tick(80 * 4 + 254 - 1);
  EXPECT_FALSE(w["lblTitle"].Visible);
  EXPECT_FALSE(w["cmdLogin"].Visible);
  w.Tick();
  for (const char* c : {"lblTitle", "cmdLogin", "cmdMap", "cmdBattle"}) EXPECT_TRUE(w[c].Visible) << c;
  EXPECT_FALSE(s.Controls.Shown(s.Controls.Find("cmdBattle")));  // inside the hidden map holder
  EXPECT_FALSE(w["lblStory"].Visible);
  EXPECT_FALSE(s.timeLine.Enabled);
  EXPECT_FALSE(s.timeZoom.Enabled);
  EXPECT_EQ(IntroMsUntilTimer(s), -1);  // an idle front end waits for input only
}

TEST(IntroAnimation, TitleOpensTheBattleDemoOnlyOnceShown) {
  test::IntroWorld w;
  w.Tick(100);
  w.Click("lblTitle");
  EXPECT_EQ(w.Screen->OpenRequest, "");
  w.FinishIntro();
  w.Click("lblTitle");
  EXPECT_EQ(w.Screen->OpenRequest, "battle");
}

TEST(IntroAnimation, MissingPicturesAreSkippedAndTheIntroStillRuns) {
  test::TempDir empty;
  HeadlessServices headless(empty.Path(), 0);
  FakeTickSource& ticks = headless.Ticks;
  Services& svc = headless.Svc;
  Faults().Clear();
  IntroScreen s(svc, nullptr);
  IntroLoad(s);
  for (int i = 0; i < 80 * 4 + 254; ++i) {
    ticks.Advance(35);
    IntroPoll(s);
    IntroCompose(s);
  }
  EXPECT_TRUE(s.Controls.At("cmdLogin").Visible);
  EXPECT_TRUE(Faults().Contains("Map.gif"));
}

}  // namespace
}  // namespace orv
