// The field screen: its state, start sequence, frame loop and close handler, as the shell sees them.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/party.h"
#include "core/services.h"
#include "field/level.h"
#include "platform/picture.h"
#include "platform/picture_list.h"
#include "platform/text.h"

namespace orv {

// The program's globals: the party, and the level tables refilled for every level.
struct Game : PartyState, LevelTables {
  bool operator==(const Game&) const = default;
};

inline constexpr int kFieldWidth = 320;
inline constexpr int kFieldHeight = 240;
inline constexpr int kCharacterPictures = 21;  // 1..16 walking, 17..21 the mind-read pose

// Lines of a page as the box last wrapped them: typed-out pages are wrapped once, not every frame.
struct WrappedPage {
  std::string Page;     // the words' text the lines were made from
  int32_t Shown = -1;   // how many words were shown
  int32_t Width = -1;   // the box width wrapped to
  std::array<std::string, 4> Lines;

  bool operator==(const WrappedPage&) const = default;
};

// The talk box's state.
struct TalkState {
  std::vector<std::string> TalkPages;  // from 0; shared with the mind-read view
  int32_t TalkPage = 0;
  int32_t TalkBoxX = 0, TalkBoxY = 0;
  int32_t TalkBoxWidth = 0, TalkBoxHeight = 0;
  bool ShowTalkIcon = false;
  int32_t IconBoxX = 0, IconBoxY = 0;
  int32_t IconBoxWidth = 0, IconBoxHeight = 0;
  int32_t ArrowX = 0, ArrowY = 0;
  int32_t ArrowFrame = 0;
  uint8_t ArrowBob = 0;
  int32_t WordClock = 0;
  bool PageComplete = false;
  uint8_t ChoiceState = 0;  // 0 no question, 1 "Yes" selected, 2 "No" selected, 3 answered
  std::string YesReply, NoReply;
  WrappedPage Wrapped;

  bool operator==(const TalkState&) const = default;
};

// The mind-read view's state.
struct MindReadState {
  int32_t MindReadTarget = 0;
  int32_t SavedDirection = 0;
  int32_t MindBoxX = 0, MindBoxY = 0;
  int32_t MindBoxWidth = 0, MindBoxHeight = 0;
  std::array<MapObject, 7> MindGlyphs;  // [1..6]; only X, Y, Width, Height are used
  WrappedPage Wrapped;

  bool operator==(const MindReadState&) const = default;
};

// The level script's state.
struct CinematicState {
  int32_t CinStepIndex = 0;
  int32_t CinWait = 0;
  bool CinWaitsForZ = false;  // the pause is released by Z, not by counting down
  bool CinematicRunning = false;
  std::string CinLeadFacing;
  std::array<uint8_t, 101> CinFlags{};  // [1..100]

  bool operator==(const CinematicState&) const = default;
};

// One entry of the menu item table: a menu slot's cursor or selection value, label, place and size.
struct MenuItem {
  int32_t State = 0;
  std::string Text;
  int32_t X = 0, Y = 0;
  int32_t Height = 0, Width = 0;

  bool operator==(const MenuItem&) const = default;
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

  bool operator==(const MenuScreenState&) const = default;
};

// The field screen's own variables: everything but the frame clock, the pictures and the links to
// the rest of the program. Plain values, so two states compare as a whole.
struct FieldVars {
  Pixel BackColor = kBlack;      // what Cls fills the back buffer with
  bool QuitRequested = false;    // set by the close handler: the shell ends the program
  bool Started = false;          // the start sequence runs on the first activation only

  // Frame loop.
  bool GameRunning = false;
  int32_t FrameInterval = 0;
  std::string MenuState;
  bool Talking = false;
  bool MindReading = false;
  bool TalkEnabled = false;
  bool MindReadEnabled = false;
  std::string LeadName;
  std::string LevelPath;  // program folder + "\" + name + ".olvl", as written
  uint32_t LevelOpens = 0;  // how often a level was opened (it plays music and reads files)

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
  bool LastSaved = false;  // whether a placement by numbers was made yet

  // Menu background colour cycle and pointer wobble.
  int32_t SwapRed = 0, SwapGreen = 0, SwapBlue = 0;
  int32_t PointerBob = 0;

  // Level variables.
  int32_t LevelWidth = 0, LevelHeight = 0;
  std::string TileSet;
  int16_t RetreatX = 0, RetreatY = 0;
  int64_t LevelPictureBytes = 0;  // picture memory the open level has taken, for its budget

  TalkState Talk;
  MindReadState Mind;
  CinematicState Cin;
  MenuScreenState Menu;

  bool operator==(const FieldVars&) const = default;
};

struct FieldScreen : FieldVars {
  FieldScreen(Game& game, Services& services);

  Game& G;
  Services& Svc;

  // The frame clock: when the last pass looked, and when the last frame was drawn.
  uint32_t TickNow = 0;
  uint32_t LastFrameTick = 0;

  Picture BackBuffer;  // 320 x 240

  // Hidden picture holders; a list ending in M holds the masks of the list without the M.
  PictureList imgTile{"imgTile"}, imgTileM{"imgTileM"};
  PictureList imgTileSet{"imgTileSet"}, imgTileSetM{"imgTileSetM"};
  PictureList imgMirror{"imgMirror"}, imgMirrorM{"imgMirrorM"};
  Picture picBGImage;
  Picture BGTiles;  // the background square repeated along a row; the drawing's own cache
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
