// The field: the level, the lead character and the scroll, the pictures they are drawn from and the
// level script's place. What stands over it (talk, mind read, menus) keeps its own state above.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/party.h"
#include "core/services.h"
#include "field/level.h"
#include "platform/file_stamp.h"
#include "base/picture.h"
#include "base/picture_list.h"
#include "platform/text.h"

namespace orv {

// The program's globals: the party, and the level tables refilled for every level.
struct Game : PartyState, LevelTables {
  bool operator==(const Game&) const = default;
};

inline constexpr int kFieldWidth = 320;
inline constexpr int kFieldHeight = 240;
inline constexpr int kCharacterPictures = 21;  // 1..16 walking, 17..21 the mind-read pose

// The lead character's ways, each the first of its two walking pictures in imgChar (the stride is
// the next). Direction holds a picture number: a way, its stride, or a mind-read pose.
enum Heading : int32_t {
  kHeadingDown = 1,
  kHeadingLeft = 3,
  kHeadingUp = 5,
  kHeadingRight = 7,
  kHeadingDownLeft = 9,
  kHeadingUpLeft = 11,
  kHeadingUpRight = 13,
  kHeadingDownRight = 15,
};

// The level script's state.
struct CinematicState {
  int32_t CinStepIndex = 0;
  int32_t CinWait = 0;
  bool CinWaitsForZ = false;  // the pause is released by Z, not by counting down
  bool CinematicRunning = false;
  Facing CinLeadFacing = Facing::None;
  StoryFlags CinFlags{};  // [1..100]: the story's flags

  bool operator==(const CinematicState&) const = default;
};

// The field's own variables: everything but the frame clock, the pictures and the links to
// the rest of the program. Plain values, so two states compare as a whole.
struct FieldVars {
  Pixel BackColor = kBlack;      // what Cls fills the back buffer with
  bool QuitRequested = false;    // set by the close handler: the shell ends the program
  bool Started = false;          // the start sequence runs on the first activation only

  // Frame loop.
  bool GameRunning = false;
  int32_t FrameInterval = 0;
  std::string LeadName;
  std::string LevelPath;  // program folder + "\" + name + ".olvl", as written
  uint32_t LevelOpens = 0;  // how often a level was opened (it plays music and reads files)

  // What the keys ask of what stands over the field.
  bool TalkEnabled = false;      // Z is held: the next frame looks for someone to talk to
  bool MindReadEnabled = false;  // A was pressed: the next frames look for a mind to read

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

  // Level variables.
  int32_t LevelWidth = 0, LevelHeight = 0;
  std::string TileSet;
  int16_t RetreatX = 0, RetreatY = 0;
  int64_t LevelPictureBytes = 0;  // picture memory the open level has taken, for its budget

  CinematicState Cin;

  bool operator==(const FieldVars&) const = default;
};

// The field as its own routines and everything drawn over it see it. The screen that composes the
// field with its overlays derives from it once (a virtual base), so each overlay's view of the
// screen shares this one field.
struct Field : FieldVars {
  Field(Game& game, Services& services);
  Field(const Field&) = delete;
  Field& operator=(const Field&) = delete;
  virtual ~Field() = default;

  // Closing a level closes whatever stands over the field; the composing screen knows what that is.
  virtual void ResetOverlays() = 0;

  Game& G;
  Services& Svc;

  // The frame clock: when the last pass looked, and when the last frame was drawn.
  uint32_t TickNow = 0;
  uint32_t LastFrameTick = 0;

  Picture BackBuffer;  // 320 x 240

  // The open level's file as it was when the opening read it, for --watch.
  FileStamp LevelFileStamp;
  // Links taken so far: the screen saves the game when the lead has entered a level through one.
  uint32_t LinksTaken = 0;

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

// The close handler: releases the tile pictures and asks the shell to end the program.
void FieldClose(Field& f);

// A path written as program folder + "\..." (or relative to it), made openable.
std::string ProgramPath(const Field& f, const std::string& written);
// The same path without the program folder ("\LinkMap.olvl"), as dumps and saves write it.
std::string ProgramRelative(const Field& f, const std::string& path);

}  // namespace orv
