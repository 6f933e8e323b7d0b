// The field screen: its state, start sequence, frame loop and close handler, as the shell sees them.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "core/party.h"
#include "core/services.h"
#include "field/level.h"
#include "platform/picture.h"
#include "platform/picture_list.h"
#include "platform/text.h"

namespace orv {

// The program's globals: the party, and the level tables refilled for every level.
struct Game : PartyState, LevelTables {};

inline constexpr int kFieldWidth = 320;
inline constexpr int kFieldHeight = 240;
inline constexpr int kCharacterPictures = 21;  // 1..16 walking, 17..21 the mind-read pose

// The talk box's state; the talk box fills in the rest when it arrives.
struct TalkState {
  int32_t TalkBoxWidth = 0, TalkBoxHeight = 0;
};

// The mind-read view's state; the view fills in the rest when it arrives.
struct MindReadState {
  int32_t MindReadTarget = 0;
  int32_t MindBoxWidth = 0, MindBoxHeight = 0;
  std::array<MapObject, 7> MindGlyphs;  // [1..6]; only X, Y, Width, Height are used
};

// The level script's state; the script runner fills in the rest when it arrives.
struct CinematicState {
  int32_t CinStepIndex = 0;
};

// One entry of the menu item table: a menu slot's cursor or selection value, label, place and size.
struct MenuItem {
  int32_t State = 0;
  std::string Text;
  int32_t X = 0, Y = 0;
  int32_t Height = 0, Width = 0;
};

inline constexpr int kMenuItems = 20;

// The field menus' state. The item table is never cleared: the cursors of one menu are what the
// next menu starts from.
struct MenuScreenState {
  std::array<MenuItem, kMenuItems + 1> MenuItems;         // [1..20]
  std::array<std::string, kMenuItems + 1> SlotPicture;    // file each imgMenu slot holds, "" when none
  Font TextFont;                                          // the screen font the menus draw with
  Pixel TextColour = kWhite;
  std::string Line;  // a text being composed; reused so that composing allocates nothing once warm
};

struct FieldScreen {
  FieldScreen(Game& game, Services& services);

  Game& G;
  Services& Svc;

  Picture BackBuffer;            // 320 x 240
  Pixel BackColor = kBlack;      // what Cls fills the back buffer with
  bool QuitRequested = false;    // set by the close handler: the shell ends the program
  bool Started = false;          // the start sequence runs on the first activation only

  // Frame loop.
  bool GameRunning = false;
  int32_t FrameInterval = 0;
  uint32_t TickNow = 0;
  uint32_t LastFrameTick = 0;
  std::string MenuState;
  bool Talking = false;
  bool MindReading = false;
  bool TalkEnabled = false;
  bool MindReadEnabled = false;
  std::string LeadName;
  std::string LevelPath;  // program folder + "\" + name + ".olvl", as written

  // The lead character and the scroll.
  int32_t PlayerX = 0, PlayerY = 0;
  int32_t PlayerWidth = 0, PlayerHeight = 0;
  double ScrollX = 0, ScrollY = 0;
  int32_t Direction = 0;
  std::array<int32_t, 5> KeyHeld{};  // [1..4]: Down, Left, Up, Right
  int32_t WalkSpeed = 0;
  int32_t AnimTick = 0;
  bool NoClip = false;

  // Last placement by numbers when a level link was taken.
  int32_t LastPlayerX = 0, LastPlayerY = 0;
  double LastScrollX = 0, LastScrollY = 0;

  // Menu background colour cycle and pointer wobble.
  int32_t SwapRed = 0, SwapGreen = 0, SwapBlue = 0;
  int32_t PointerBob = 0;

  // Level variables.
  int32_t LevelWidth = 0, LevelHeight = 0;
  std::string TileSet;
  int16_t RetreatX = 0, RetreatY = 0;

  TalkState Talk;
  MindReadState Mind;
  CinematicState Cin;
  MenuScreenState Menu;

  // Hidden picture holders; a list ending in M holds the masks of the list without the M.
  PictureList imgTile{"imgTile"}, imgTileM{"imgTileM"};
  PictureList imgTileSet{"imgTileSet"}, imgTileSetM{"imgTileSetM"};
  PictureList imgMirror{"imgMirror"}, imgMirrorM{"imgMirrorM"};
  Picture picBGImage;
  PictureList imgChar{"imgChar"}, imgCharM{"imgCharM"};
  PictureList imgNPC{"imgNPC"}, imgNPCM{"imgNPCM"};
  PictureList imgTalk{"imgTalk"}, imgTalkM{"imgTalkM"};
  PictureList imgMenu{"imgMenu"}, imgMenuM{"imgMenuM"};
};

// Start sequence up to the frame loop, each step guarded; the shell then runs the loop.
void FieldActivate(FieldScreen& f);

// One pass of the frame loop: reads the tick and draws a frame into BackBuffer when one is due.
// Returns whether it drew.
bool GameLoopPass(FieldScreen& f);

// How long the shell may wait for events before the next pass would draw a frame.
uint32_t MsUntilNextFrame(const FieldScreen& f);

void FieldKeyDown(FieldScreen& f, int keyCode, bool shift);
void FieldKeyUp(FieldScreen& f, int keyCode, bool shift);

// The close handler: releases the tile pictures and asks the shell to end the program.
void FieldClose(FieldScreen& f);

// A path written as program folder + "\..." (or relative to it), made openable.
std::string ProgramPath(const FieldScreen& f, const std::string& written);

}  // namespace orv
