// The intro: the growing red bar under the logo, three story captions, the map zooming in with
// the wagon and the ship travelling over it, and at the end the title and the buttons.
#include "core/numbers.h"
#include "frontend/intro_screen.h"

namespace orv {

namespace {

constexpr Pixel kLightCyan = Rgb(192, 255, 255);
constexpr int kWagonW = 46, kWagonH = 24;
constexpr int kShipW = 19, kShipH = 30;

void SetVisible(IntroScreen& s, const char* name, bool visible) { s.Controls.At(name).Visible = visible; }

int Round(double v) { return static_cast<int>(RoundHalfEven(v)); }

}  // namespace

void TimeLineTick(IntroScreen& s) {
  Control& line = s.Controls.At("lneHalvent");
  line.Width += 5;  // the line's end, X2; it keeps growing while hidden and paces every stage
  s.Dirty = true;
  if (line.Width < kIntroWidth) return;
  Control& story = s.Controls.At("lblStory");
  switch (s.IntroStage) {
    case 0:
      SetVisible(s, "imgHalvent", false);
      line.Visible = false;
      line.Width = 0;
      s.IntroStage = 1;
      story.Text = kStoryCaptions[0];
      story.Visible = true;
      break;
    case 1:
      s.IntroStage = 2;
      story.Text = kStoryCaptions[1];
      line.Width = 0;
      break;
    case 2:
      // A new background colour clears the window's image to it.
      s.BackColor = kLightCyan;
      s.Image.Clear(s.BackColor);
      story.Visible = false;
      s.timeLine.Stop();
      s.timeZoom.Start(s.Svc.Ticks.Now());
      line.Width = 0;
      break;
    case 3:
      for (const char* b : {"cmdBattle", "cmdMap", "cmdLogin"}) SetVisible(s, b, true);
      s.timeLine.Stop();
      story.Visible = false;
      SetVisible(s, "lblTitle", true);
      break;
    default:
      break;
  }
}

void TimeZoomTick(IntroScreen& s) {
  const double w = kIntroWidth;
  s.Dirty = true;
  if (s.MapW <= 1.5 * w) {
    s.MapX = Round(s.MapX - 1.25);
    s.MapY = Round(s.MapY - 1.25);
    s.MapW += 2;
    s.MapH += 2;
  }
  // Once the map covers the whole window the clear would be painted over at once: skip it.
  const bool covered = s.MapX <= 0 && s.MapY <= 0 && s.MapX + s.MapW >= kIntroWidth &&
                       s.MapY + s.MapH >= kIntroHeight && s.picMap.Width() > 0 && s.picMap.Height() > 0;
  if (!covered) s.Image.Clear(s.BackColor);
  StretchBlit(s.Image, s.MapX, s.MapY, s.MapW, s.MapH, s.picMap, 0, 0, s.picMap.Width(), s.picMap.Height());
  if (s.MapW >= 1.5 * w) {
    const int px = Round(s.WagonLeft), py = Round(s.WagonTop);
    if (s.MapY < 0) {
      // The wagon stays where it is on the window; the map moves under it.
      Blit(s.Image, px, py, kWagonW, kWagonH, s.imgWagon[0], 0, 0, RasterOp::And);
      Blit(s.Image, px, py, kWagonW, kWagonH, s.imgWagon[1], 0, 0, RasterOp::Or);
      s.MapX = Round(s.MapX + 0.5);
      s.MapY = Round(s.MapY + 1.5);
    } else {
      Blit(s.Image, px, py, kShipW, kShipH, s.imgWagon[3], 0, 0, RasterOp::And);
      Blit(s.Image, px, py, kShipW, kShipH, s.imgWagon[2], 0, 0, RasterOp::Or);
      s.MapY = 0;
      s.WagonTop -= 1.5;
      s.WagonLeft -= 0.5;
    }
    if (s.WagonTop <= 10) {
      s.timeZoom.Stop();
      s.Image.Clear(s.BackColor);
      Control& story = s.Controls.At("lblStory");
      story.Text = kStoryCaptions[2];
      story.Visible = true;
      s.IntroStage += 1;
      s.timeLine.Start(s.Svc.Ticks.Now());
      return;
    }
  }
}

bool IntroPlaying(const IntroScreen& s) { return s.timeLine.Enabled || s.timeZoom.Enabled; }

void SkipIntro(IntroScreen& s) {
  // The ticks themselves, run without waiting: the end is the very state the timers reach. The
  // whole intro is a few hundred ticks; the bound only guards against a picture that never lets
  // the zoom end.
  for (int tick = 0; tick < 100000 && IntroPlaying(s); ++tick) {
    if (s.timeLine.Enabled)
      TimeLineTick(s);
    else
      TimeZoomTick(s);
  }
  s.timeLine.Stop();
  s.timeZoom.Stop();
}

}  // namespace orv
