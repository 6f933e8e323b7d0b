// The SDL shell under the dummy video driver: presenting scaled pictures and translating events.
// SDL events are pushed straight into SDL's queue, so the translation is tested end to end.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "platform/window.h"

namespace orv {
namespace {

// Sets up a window system at scale 2 with an 8 x 6 game picture, so the real window is 16 x 12
// pixels. Events travel from SDL's queue to the test: they are built by hand or by Key, pushed by
// Through and come back translated from WaitEvent. Pictures travel the other way, in through
// Present and out again through ReadBack. The queue is shared by everything that uses SDL, so
// leftovers are drained before a pushed event is judged.
class SdlWindowTest : public testing::Test {
 protected:
  void SetUp() override {
    // SDL reads this variable when its video subsystem starts, so it is set before the window
    // system is made.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    system_ = MakeSdlWindowSystem(2);
    ASSERT_NE(system_, nullptr);
    window_ = system_->Open("Orvanta", 8, 6, false);
    ASSERT_NE(window_, nullptr);
    // Opening a window can queue events of its own; they are dropped here so that a test starts
    // from a quiet queue.
    Drain();
  }
  void TearDown() override {
    // The window goes before the system it came from; WindowOutlivingItsSystemGoesQuiet covers the
    // opposite order.
    window_.reset();
    system_.reset();
  }

  void Drain() {
    // A timeout of 0 does not wait, so the loop ends at the first empty result.
    while (system_->WaitEvent(0)) {
    }
  }

  // SDL ends each polling round at a marker it queues; draining first puts the pushed event at
  // the head of a fresh round.
  std::optional<Event> Through(SDL_Event e) {
    Drain();
    // SDL_PushEvent returns 1 when the event was queued, 0 when a filter dropped it and a negative
    // number on error. It copies the event, so the address of the parameter is enough.
    EXPECT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    // An empty result means the event was passed over, which some tests expect.
    return system_->WaitEvent(0);
  }

  // Builds a key event addressed to the test's window, with no modifier held and no repeat unless
  // asked.
  SDL_Event Key(Uint32 type, SDL_Keycode sym, Uint16 mod = 0, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = type;
    e.key.windowID = window_->Id();
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.key.repeat = repeat;
    e.key.keysym.sym = sym;
    // Derived from the key code, so both fields describe the same key.
    e.key.keysym.scancode = SDL_GetScancodeFromKey(sym);
    // The modifiers travel inside the event, so no Shift or Ctrl key has to be pressed first.
    e.key.keysym.mod = mod;
    return e;
  }

  // Declared ahead of window_: members are destroyed in reverse order, so the window would still
  // go first without TearDown.
  std::unique_ptr<WindowSystem> system_;
  std::unique_ptr<Window> window_;
};

TEST_F(SdlWindowTest, PresentsThePictureScaledByWholePixels) {
  Picture frame(8, 6);
  // The channels peak at 210, 200 and 120, so none overflows a byte, and no two pixels share a
  // colour: a shifted or mirrored picture cannot pass.
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < 8; ++x) frame.Set(x, y, Rgb(x * 30, y * 40, (x + y) * 10));
  window_->SetCaption("Orvanta 2");
  window_->SetCursor(Picture(4, 4, kWhite), 1, 1);
  window_->Present(frame);
  EXPECT_EQ(window_->LastError(), "");
  Picture shown;
  ASSERT_TRUE(window_->ReadBack(shown));
  // ReadBack gives the picture its size: 8 x 2 is 16 across, 6 x 2 is 12 down.
  ASSERT_EQ(shown.Width(), 16);
  ASSERT_EQ(shown.Height(), 12);
  // One game pixel fills a 2 x 2 block, so shown (5, 3) must equal frame (2, 1).
  for (int y = 0; y < 12; ++y)
    for (int x = 0; x < 16; ++x) ASSERT_EQ(shown.Get(x, y), frame.Get(x / 2, y / 2)) << x << "," << y;

  // A picture of another size shows what fits and never reads past its own pixels.
  window_->SetCursor(Picture(), 0, 0);
  // 3 x 2 game pixels cover 6 x 4 window pixels: (5, 3) is the last white corner and (6, 3), just
  // right of it, is black.
  window_->Present(Picture(3, 2, kWhite));
  EXPECT_EQ(window_->LastError(), "");
  ASSERT_TRUE(window_->ReadBack(shown));
  EXPECT_EQ(shown.Get(5, 3), kWhite);
  EXPECT_EQ(shown.Get(6, 3), kBlack);
  // Larger than the 8 x 6 game area both ways; only the absence of an error is checked.
  window_->Present(Picture(20, 20, kWhite));
  EXPECT_EQ(window_->LastError(), "");
}

TEST_F(SdlWindowTest, KeysBecomeDesktopVirtualKeys) {
  // The expected numbers are Windows virtual-key codes. Letters take their upper-case ASCII value,
  // so SDLK_a (97) becomes 65. Both Shift keys share 16 and both Enter keys share 13, while keypad
  // 5 has its own code, 101.
  struct Case {
    SDL_Keycode sym;
    int vk;
  } cases[] = {
      {SDLK_LEFT, 37},  {SDLK_UP, 38},       {SDLK_RIGHT, 39},     {SDLK_DOWN, 40},   {SDLK_ESCAPE, 27},
      {SDLK_RETURN, 13}, {SDLK_KP_ENTER, 13}, {SDLK_LSHIFT, 16},   {SDLK_RSHIFT, 16}, {SDLK_SPACE, 32},
      {SDLK_BACKSPACE, 8}, {SDLK_TAB, 9},     {SDLK_a, 65},         {SDLK_q, 81},      {SDLK_x, 88},
      {SDLK_z, 90},     {SDLK_0, 48},        {SDLK_9, 57},         {SDLK_F1, 112},    {SDLK_DELETE, 46},
      {SDLK_LCTRL, 17}, {SDLK_KP_5, 101},    {SDLK_PERIOD, 190},
  };
  for (const Case& c : cases) {
    auto e = Through(Key(SDL_KEYDOWN, c.sym));
    // The result is dereferenced below, so a missing event has to end the test here.
    ASSERT_TRUE(e) << SDL_GetKeyName(c.sym);
    EXPECT_EQ(e->Type, EventType::KeyDown);
    EXPECT_EQ(e->Key, c.vk) << SDL_GetKeyName(c.sym);
    EXPECT_EQ(e->WindowId, window_->Id());
    // Holds for the two Shift keys as well: the flag follows the modifier bits, which are 0 here,
    // and not the key pressed.
    EXPECT_FALSE(e->Shift);
  }
}

TEST_F(SdlWindowTest, TypedTextArrivesAsTextWithItsWindow) {
  SDL_Event e{};
  e.type = SDL_TEXTINPUT;
  e.text.windowID = window_->Id();
  // Five bytes and the terminator fit SDL's fixed text array; anything longer than that array
  // would overrun it.
  std::strcpy(e.text.text, "\xC3\xA9t\xC3\xA9");  // what a layout made of the keys, UTF-8
  auto typed = Through(e);
  ASSERT_TRUE(typed);
  EXPECT_EQ(typed->Type, EventType::TextInput);
  EXPECT_EQ(typed->Text, "\xC3\xA9t\xC3\xA9");
  EXPECT_EQ(typed->WindowId, window_->Id());
}

TEST_F(SdlWindowTest, ShiftRepeatAndRelease) {
  auto shifted = Through(Key(SDL_KEYDOWN, SDLK_x, KMOD_LSHIFT));
  ASSERT_TRUE(shifted);
  EXPECT_EQ(shifted->Key, key::kX);
  EXPECT_TRUE(shifted->Shift);
  // ShiftState is a set of bits: Shift alone gives 1, and Ctrl adds 2 to make the 3 below.
  EXPECT_EQ(shifted->ShiftState, 1);
  auto chord = Through(Key(SDL_KEYDOWN, SDLK_x, KMOD_LSHIFT | KMOD_LCTRL));
  ASSERT_TRUE(chord);
  EXPECT_EQ(chord->ShiftState, 3);  // Shift with Ctrl is not "Shift alone"

  // Auto-repeat is a further key-down, as the desktop delivers it.
  auto repeated = Through(Key(SDL_KEYDOWN, SDLK_LEFT, 0, 1));
  ASSERT_TRUE(repeated);
  EXPECT_EQ(repeated->Type, EventType::KeyDown);
  EXPECT_EQ(repeated->Key, key::kLeft);

  // The right Shift key this time, and on a release: both sides and both directions must set the
  // flag.
  auto released = Through(Key(SDL_KEYUP, SDLK_z, KMOD_RSHIFT));
  ASSERT_TRUE(released);
  EXPECT_EQ(released->Type, EventType::KeyUp);
  EXPECT_EQ(released->Key, key::kZ);
  EXPECT_TRUE(released->Shift);

  // A key without a desktop code is passed over, not delivered as key 0.
  EXPECT_FALSE(Through(Key(SDL_KEYDOWN, SDLK_APPLICATION)));
}

TEST_F(SdlWindowTest, MouseInGamePixels) {
  SDL_Event move{};
  move.type = SDL_MOUSEMOTION;
  move.motion.windowID = window_->Id();
  // Window pixels are halved and rounded down: (7, 11) becomes game pixel (3, 5).
  move.motion.x = 7;
  move.motion.y = 11;
  auto m = Through(move);
  ASSERT_TRUE(m);
  EXPECT_EQ(m->Type, EventType::MouseMove);
  EXPECT_EQ(m->X, 3);
  EXPECT_EQ(m->Y, 5);

  SDL_Event click{};
  click.type = SDL_MOUSEBUTTONDOWN;
  click.button.windowID = window_->Id();
  click.button.button = SDL_BUTTON_RIGHT;
  // 15 is the last window column and must land in the last game column, 7.
  click.button.x = 15;
  click.button.y = 0;
  auto c = Through(click);
  ASSERT_TRUE(c);
  EXPECT_EQ(c->Type, EventType::MouseDown);
  // Right is 3 and left is 1, as SDL numbers them.
  EXPECT_EQ(c->Button, 3);
  EXPECT_EQ(c->X, 7);
  EXPECT_EQ(c->Y, 0);

  // The position is kept from the press; only the type and the button change.
  click.type = SDL_MOUSEBUTTONUP;
  click.button.button = SDL_BUTTON_LEFT;
  auto u = Through(click);
  ASSERT_TRUE(u);
  EXPECT_EQ(u->Type, EventType::MouseUp);
  EXPECT_EQ(u->Button, 1);
}

TEST_F(SdlWindowTest, WindowEventsAndQuit) {
  // Restored reports as Expose too, since in both cases the picture may need showing again.
  struct Case {
    Uint8 windowEvent;
    EventType expected;
  } cases[] = {{SDL_WINDOWEVENT_FOCUS_GAINED, EventType::Activate}, {SDL_WINDOWEVENT_FOCUS_LOST, EventType::Deactivate},
               {SDL_WINDOWEVENT_CLOSE, EventType::Close},
               {SDL_WINDOWEVENT_EXPOSED, EventType::Expose}, {SDL_WINDOWEVENT_RESTORED, EventType::Expose}};
  for (const Case& c : cases) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = window_->Id();
    e.window.event = c.windowEvent;
    auto got = Through(e);
    ASSERT_TRUE(got);
    EXPECT_EQ(got->Type, c.expected);
    EXPECT_EQ(got->WindowId, window_->Id());
  }
  SDL_Event moved{};  // nothing the game needs to know
  moved.type = SDL_WINDOWEVENT;
  moved.window.event = SDL_WINDOWEVENT_MOVED;
  EXPECT_FALSE(Through(moved));

  SDL_Event quit{};
  quit.type = SDL_QUIT;
  auto q = Through(quit);
  ASSERT_TRUE(q);
  EXPECT_EQ(q->Type, EventType::Quit);
}

TEST_F(SdlWindowTest, TheQuestionTakesTheKeysAndHandsAQuitBackToTheGame) {
  MessageBoxes& boxes = system_->Boxes();
  // The owner is set and the queue emptied first, so the box finds only the keys pushed below.
  boxes.SetOwner(window_->Id());
  Drain();
  // The key goes to the game's window as far as the desktop knows: the box is modal and takes it.
  SDL_Event right = Key(SDL_KEYDOWN, SDLK_RIGHT), enter = Key(SDL_KEYDOWN, SDLK_RETURN);
  // Show does not return until it has an answer and this is the only thread pushing keys, so they
  // must be queued before the call.
  SDL_PushEvent(&right);
  SDL_PushEvent(&enter);
  EXPECT_EQ(boxes.Show("Are you sure you want to quit?", "Are you sure?", BoxIcon::Question, BoxButtons::YesNo),
            BoxResult::No);
  // The letter answers by itself, with no Return after it.
  SDL_Event yes = Key(SDL_KEYDOWN, SDLK_y);
  SDL_PushEvent(&yes);
  EXPECT_EQ(boxes.Show("Are you sure you want to quit?", "Are you sure?", BoxIcon::Question, BoxButtons::YesNo),
            BoxResult::Yes);
  EXPECT_FALSE(system_->WaitEvent(0)) << "the keys the box took never reach the game";

  // Asked to end while the question is up: the safe answer, and the request waits for the game.
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  EXPECT_EQ(boxes.Show("Are you sure you want to quit?", "Are you sure?", BoxIcon::Question, BoxButtons::YesNo),
            BoxResult::No);
  bool quitCame = false;
  // An empty wait may only mean the end of one polling round, so up to five rounds are tried
  // before the quit counts as lost.
  for (int i = 0; i < 5 && !quitCame; ++i)
    while (auto after = system_->WaitEvent(0)) quitCame = quitCame || after->Type == EventType::Quit;
  EXPECT_TRUE(quitCame);
}

TEST_F(SdlWindowTest, AnUncoveredWindowShowsItsPictureAgainAtOnce) {
  window_->Present(Picture(8, 6, Rgb(10, 200, 30)));
  // Something painted over the window (another window, a desktop starting late).
  SDL_Renderer* r = SDL_GetRenderer(SDL_GetWindowFromID(window_->Id()));
  ASSERT_NE(r, nullptr);
  // Blackens the window without going through Present. Otherwise the old picture would still be
  // there, and the check below would pass with nothing redrawn.
  SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
  SDL_RenderClear(r);
  SDL_RenderPresent(r);
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.windowID = window_->Id();
  e.window.event = SDL_WINDOWEVENT_EXPOSED;
  // The returned event does not matter. No Present follows, so the picture read back must have
  // been redrawn while WaitEvent handled the expose.
  Through(e);
  Picture shown;
  ASSERT_TRUE(window_->ReadBack(shown));
  EXPECT_EQ(shown.Get(3, 3), Rgb(10, 200, 30));
}

TEST_F(SdlWindowTest, ResizedWindowShowsWholePixelsCentredAndMapsTheMouseBack) {
  SDL_Window* sdl = SDL_GetWindowFromID(window_->Id());
  ASSERT_NE(sdl, nullptr);
  SDL_SetWindowSize(sdl, 30, 20);  // 3x fits (24 x 18), 3 columns and 1 row to spare on each side
  Drain();
  window_->Present(Picture(8, 6, kWhite));
  Picture shown;
  ASSERT_TRUE(window_->ReadBack(shown));
  ASSERT_EQ(shown.Width(), 30);
  ASSERT_EQ(shown.Height(), 20);
  // The picture covers columns 3 to 26 and rows 1 to 18; the probes lie on both sides of its
  // edges.
  EXPECT_EQ(shown.Get(2, 1), kBlack);
  EXPECT_EQ(shown.Get(3, 0), kBlack);
  EXPECT_EQ(shown.Get(3, 1), kWhite);
  EXPECT_EQ(shown.Get(26, 18), kWhite);
  EXPECT_EQ(shown.Get(27, 18), kBlack);

  SDL_Event move{};
  move.type = SDL_MOUSEMOTION;
  move.motion.windowID = window_->Id();
  // The border comes off before the division: x is 11, and (11 - 3) / 3 gives 2; for y, (1 - 1) /
  // 3 gives 0.
  move.motion.x = 3 + 3 * 2 + 2;  // inside game pixel 2
  move.motion.y = 1;
  auto m = Through(move);
  ASSERT_TRUE(m);
  EXPECT_EQ(m->X, 2);
  EXPECT_EQ(m->Y, 0);

  window_->SetFullscreen(true);
  EXPECT_TRUE(window_->Fullscreen());
  window_->SetFullscreen(false);
  EXPECT_FALSE(window_->Fullscreen());
}

TEST_F(SdlWindowTest, PadButtonsArriveByTheirPlace) {
  SDL_Event e{};
  e.type = SDL_CONTROLLERBUTTONDOWN;
  e.cbutton.which = 4;
  e.cbutton.button = SDL_CONTROLLER_BUTTON_B;
  auto got = Through(e);
  ASSERT_TRUE(got);
  EXPECT_EQ(got->Type, EventType::PadButtonDown);
  // B is the right-hand button in the Xbox layout SDL takes its names from, hence East.
  EXPECT_EQ(got->Button, static_cast<int>(PadButton::East));
  EXPECT_EQ(got->Pad, 4);
  e.type = SDL_CONTROLLERBUTTONUP;
  e.cbutton.button = SDL_CONTROLLER_BUTTON_DPAD_LEFT;
  got = Through(e);
  ASSERT_TRUE(got);
  EXPECT_EQ(got->Type, EventType::PadButtonUp);
  EXPECT_EQ(got->Button, static_cast<int>(PadButton::DPadLeft));
}

TEST_F(SdlWindowTest, WindowOutlivingItsSystemGoesQuiet) {
  // Turns the usual order round: the window is still held and called after its system is gone.
  system_.reset();
  window_->SetCaption("late");
  window_->SetCursor(Picture(2, 2, kWhite), 0, 0);
  window_->Present(Picture(8, 6, kWhite));
  // The late calls must return normally. Present leaves an error text, ReadBack reports failure
  // and Id gives 0, SDL's value for no window.
  EXPECT_NE(window_->LastError(), "");
  Picture shown;
  EXPECT_FALSE(window_->ReadBack(shown));
  EXPECT_EQ(window_->Id(), 0u);
}

TEST_F(SdlWindowTest, WaitingGivesUpAtTheTimeout) {
  const Uint64 start = SDL_GetTicks64();
  EXPECT_FALSE(system_->WaitEvent(30));
  // Five milliseconds of slack allow for coarse timers. There is no upper bound, so a busy machine
  // does not fail the test.
  EXPECT_GE(SDL_GetTicks64() - start, 25u);
  EXPECT_FALSE(system_->WaitEvent(0));
}

}  // namespace
}  // namespace orv
