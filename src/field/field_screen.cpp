// The field screen's start sequence, frame loop and close handler.
#include "field/field_screen.h"

#include "core/failure.h"
#include "core/numbers.h"
#include "core/paths.h"
#include "dialogue/mind_read.h"
#include "dialogue/talk.h"
#include "field/cinematic.h"
#include "field/level.h"
#include "field/map_draw.h"
#include "field/walking.h"
#include "menus/item_menu.h"
#include "menus/kivri_menu.h"
#include "menus/kivri_trade.h"
#include "menus/lumeth_menu.h"
#include "menus/main_menu.h"
#include "menus/status_menu.h"
#include "menus/menu_common.h"
#include "platform/tick.h"

namespace orv {

namespace {

constexpr int32_t kFrameInterval = 20;

// Menus that cover the whole screen: no background and no map under them.
bool IsFullScreenMenu(const std::string& m) {
  return m == "StatusElementMenu" || m == "StatusMenu" || m == "ItemMenu" || m == "KivriTradeMenu" ||
         m == "KivriChooseState" || m == "KivriMenu" || m == "LumethMenu" || m == "LumChooseMenu";
}

void DrawFrame(FieldScreen& f) {
  const bool drawsMap = !IsFullScreenMenu(f.MenuState);
  // Where the background will paint every pixel, the clear would only be painted over.
  if (!drawsMap || f.MindReading || !BackgroundCoversScreen(f)) f.BackBuffer.Clear(f.BackColor);

  if (drawsMap) {
    if (f.MindReading) {
      Guarded([&] { SwapBGColor(f); });
    } else {
      Guarded([&] { DrawBG(f); });
    }
    Guarded([&] { DrawMap(f); });
    // The level script's characters stand over the map and under the talk box; once the script
    // has ended, the ones it left visible stay.
    if (f.Cin.CinematicRunning)
      Guarded([&] { subCinematic(f); });
    else
      Guarded([&] { DrawNPCs(f); });
  }

  if (f.Talking) {
    Guarded([&] { DrawTalk(f); });
  } else if (f.MindReading) {
    Guarded([&] { DrawMindRead(f); });
  } else if (f.MenuState.empty() && !f.Cin.CinematicRunning) {
    Guarded([&] { DrawCharacter(f); });
  }

  if (f.MenuState.empty()) {
    if (f.TalkEnabled) Guarded([&] { CheckTalk(f); });
    if (f.MindReadEnabled) Guarded([&] { CheckMindRead(f); });
  }

  // Each test sees the MenuState that the routines before it left.
  if (f.MenuState == "MainMenu") {
    Guarded([&] { DrawMainMenu(f); });
  }
  if (f.MenuState == "LumethMenu" || f.MenuState == "LumChooseMenu") {
    Guarded([&] { DrawLumethMenu(f); });
  }
  if (f.MenuState == "KivriMenu" || f.MenuState == "KivriChooseState") {
    Guarded([&] { DrawKivriMenu(f); });
  }
  if (f.MenuState == "KivriTradeMenu") {
    Guarded([&] { DrawKivriTradeMenu(f); });
  }
  if (f.MenuState == "ItemMenu") {
    Guarded([&] { DrawItemMenu(f); });
  }
  if (f.MenuState == "StatusMenu" || f.MenuState == "StatusElementMenu") {
    Guarded([&] { DrawStatusMenu(f); });
  }
  // Refresh is the shell's: it presents BackBuffer after a pass that drew.
}

}  // namespace

FieldScreen::FieldScreen(Game& game, Services& services)
    : G(game), Svc(services), BackBuffer(kFieldWidth, kFieldHeight, kBlack) {}

std::string ProgramPath(const FieldScreen& f, const std::string& written) {
  const std::string& folder = f.Svc.ProgramFolder;
  if (written.compare(0, folder.size(), folder) == 0) return ResolvePath(folder, written.substr(folder.size()));
  return ResolvePath(folder, written);
}

void FieldActivate(FieldScreen& f) {
  // A second activation would start a second loop inside the first; the screen starts once.
  if (f.Started) return;
  f.Started = true;

  Guarded([&] { f.SwapRed = 120, f.SwapGreen = 120, f.SwapBlue = 120; });
  Guarded([&] { f.PointerBob = 0; });
  Guarded([&] { f.BackColor = kBlack; });
  Guarded([&] { f.ScrollX = 0, f.ScrollY = 50; });
  Guarded([&] { f.PlayerY = 120, f.PlayerX = 60, f.Direction = 1, f.FrameInterval = kFrameInterval; });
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

void FieldClose(FieldScreen& f) {
  // Element 0 stays with its list: asking to remove it would only fail, and a clean shutdown
  // has nothing to report.
  for (int i = 1, last = f.imgTile.HighestIndex(); i <= last; ++i) {
    Guarded([&] { f.imgTile.Remove(i); });
    Guarded([&] { f.imgTileM.Remove(i); });
  }
  f.QuitRequested = true;
}

}  // namespace orv
