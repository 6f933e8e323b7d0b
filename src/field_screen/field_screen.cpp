// The field screen's start sequence, frame loop and key dispatch: the field, then what stands over it.
#include "field_screen/field_screen.h"

#include <array>
#include <optional>

#include "core/numbers.h"
#include "dialogue/mind_read.h"
#include "dialogue/talk.h"
#include "field/field_keys.h"
#include "field/level.h"
#include "field/map_draw.h"
#include "field/walking.h"
#include "menus/item_menu.h"
#include "menus/kivri_menu.h"
#include "menus/kivri_trade.h"
#include "menus/lumeth_menu.h"
#include "menus/main_menu.h"
#include "menus/status_menu.h"
#include "platform/events.h"
#include "base/failure.h"
#include "platform/tick.h"
#include "field_screen/cinematic.h"

namespace orv {

namespace {

constexpr int32_t kFrameInterval = 20;

// Over the map, the talk box or else the mind read; at most one of them shows.
constexpr std::array kDialogue = {&kTalkBox, &kMindRead};

// The menus, in the order the frame draws them and the keys look for the one open. A new menu is
// its own file pair (its Overlay), its state in MenuState with its name, and one line here;
// FieldMenus.EveryMenuStateShowsExactlyOneMenu fails while the line is missing.
constexpr std::array kMenus = {
    &kMainMenu, &kLumethMenu, &kKivriMenu, &kKivriTradeMenu, &kItemMenu, &kStatusMenu,
};

template <class List>
bool Covers(const List& overlays, const FieldScreen& f) {
  for (const auto* o : overlays)
    if (o->CoversMap && o->Showing(f)) return true;
  return false;
}

void DrawFrame(FieldScreen& f) {
  const bool drawsMap = !Covers(kDialogue, f) && !Covers(kMenus, f);
  // Where the background will paint every pixel, the clear would only be painted over.
  if (!drawsMap || f.MindReading || !BackgroundCoversScreen(f)) f.BackBuffer.Clear(f.BackColor);

  if (drawsMap) {
    if (f.MindReading) {
      Guarded([&] { SwapBGColor(f); });
    } else {
      Guarded([&] { DrawBG(f); });
    }
    const std::optional<int32_t> read = f.MindReading ? std::optional(f.Mind.MindReadTarget) : std::nullopt;
    Guarded([&] { DrawMap(f, read); });
    // The level script's characters stand over the map and under the talk box; once the script
    // has ended, the ones it left visible stay.
    if (f.Cin.CinematicRunning)
      Guarded([&] { subCinematic(f); });
    else
      Guarded([&] { DrawNPCs(f); });
  }

  const Overlay<DialogueField>* dialogue = nullptr;
  for (const Overlay<DialogueField>* d : kDialogue)
    if (!dialogue && d->Showing(f)) dialogue = d;
  if (dialogue) {
    Guarded([&] { dialogue->Draw(f); });
  } else if (f.Menu.State == MenuState::None && !f.Cin.CinematicRunning) {
    Guarded([&] { DrawCharacter(f); });
  }

  if (f.Menu.State == MenuState::None) {
    if (f.TalkEnabled) Guarded([&] { CheckTalkOrMenu(f); });
    if (f.MindReadEnabled) Guarded([&] { CheckMindRead(f); });
  }

  // Each menu sees the MenuState that the ones before it left.
  for (const Overlay<MenuField>* m : kMenus)
    if (m->Showing(f)) Guarded([&] { m->Draw(f); });
  // Refresh is the shell's: it presents BackBuffer after a pass that drew.
}

// Only the menu open when the key arrived acts, even when its action opens another menu.
void MenuKeyDown(FieldScreen& f, int keyCode) {
  if (f.Menu.State == MenuState::None) {
    if (keyCode == key::kX) f.WalkSpeed = 3;  // running while X is held
    return;
  }
  for (const Overlay<MenuField>* m : kMenus) {
    if (!m->Showing(f)) continue;
    // A menu that cannot open must not end the program: the failing action is given up.
    Guarded([&] { m->Key(f, keyCode); });
    return;
  }
}

}  // namespace

std::span<const Overlay<MenuField>* const> FieldMenus() { return kMenus; }

void FieldScreen::ResetOverlays() {
  ClearDialogue(*this);
  Menu.State = MenuState::None;
}

void CheckTalkOrMenu(FieldScreen& f) {
  CheckTalk(f);
  if (f.TalkEnabled) SetMainMenu(f);
}

void FieldActivate(FieldScreen& f) {
  // A second activation would start a second loop inside the first; the screen starts once.
  if (f.Started) return;
  f.Started = true;

  Guarded([&] { f.SwapRed = 120, f.SwapGreen = 120, f.SwapBlue = 120; });
  Guarded([&] { f.PointerBob = 0; });
  Guarded([&] { f.BackColor = kBlack; });
  Guarded([&] { f.ScrollX = 0, f.ScrollY = 50; });
  Guarded([&] { f.PlayerY = 120, f.PlayerX = 60, f.Direction = kHeadingDown, f.FrameInterval = kFrameInterval; });
  Guarded([&] { f.KeyHeld.fill(0); });
  Guarded([&] { f.LeadName = "Tobrin"; });
  Guarded([&] { LoadPartyData(f.G, f.Svc.ProgramFolder, f.Svc.Rng); });
  Guarded([&] { LoadTalk(f); });
  Guarded([&] { f.GameRunning = true; });
  Guarded([&] { f.WalkSpeed = static_cast<int32_t>(RoundHalfEven(1.5)); });
  Guarded([&] { LoadCharacter(f); });
  Guarded([&] { ClearLevel(f); });
  Guarded([&] { f.LevelPath = f.Svc.ProgramFolder + "\\LinkMap.olvl"; });
  Guarded([&] { OpenLevel(f); });
}

bool GameLoopPass(FieldScreen& f) {
  if (!f.GameRunning || f.QuitRequested) return false;
  f.TickNow = f.Svc.Ticks.Now();
  if (static_cast<int64_t>(TicksSince(f.TickNow, f.LastFrameTick)) <= f.FrameInterval) return false;
  f.LastFrameTick = f.TickNow;
  DrawFrame(f);
  return true;
}

uint32_t MsUntilNextFrame(const FieldScreen& f) {
  if (!f.GameRunning || f.QuitRequested) return 0;
  const int64_t elapsed = TicksSince(f.Svc.Ticks.Now(), f.LastFrameTick);
  const int64_t due = static_cast<int64_t>(f.FrameInterval) + 1;  // drawn only when MORE than the interval passed
  return elapsed >= due ? 0 : static_cast<uint32_t>(due - elapsed);
}

void FieldKeyDown(FieldScreen& f, int keyCode, bool shift) {
  if (keyCode == key::kEscape) {
    FieldClose(f);
    return;
  }

  // While a level script runs the player watches: no walking, no talk or mind-read requests.
  const bool watching = f.Cin.CinematicRunning;
  if (f.Menu.State == MenuState::None && !f.Talking && !f.MindReading && !watching) WalkKeyDown(f, keyCode);

  // The talk box takes every key; otherwise Z releases the script's pause, or asks for a talk, or
  // pages the mind read on.
  if (kTalkBox.Showing(f)) {
    kTalkBox.Key(f, keyCode);
  } else if (keyCode == key::kZ && !ReleaseCinematicPause(f)) {
    if (!f.MindReading && !watching) f.TalkEnabled = true;
    if (kMindRead.Showing(f)) kMindRead.Key(f, keyCode);
  }
  if (keyCode == key::kA && !f.MindReading && !f.Talking && !watching) f.MindReadEnabled = true;

  MenuKeyDown(f, keyCode);

  if (f.Menu.State == MenuState::None && shift) f.NoClip = !f.NoClip;

  if (keyCode == key::kQ) MakeAllReadable(f);
}

void FieldKeyUp(FieldScreen& f, int keyCode, bool /*shift*/) {
  WalkKeyUp(f, keyCode);  // in every state, menus included
  if (keyCode == key::kZ) f.TalkEnabled = false;  // Z held asks for a talk; released, no longer
  if (keyCode == key::kX) f.WalkSpeed = 2;
}

}  // namespace orv
