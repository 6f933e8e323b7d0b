// The field's state, captured in one place. The state dump, the save and the resting check all
// read this one capture, so what one of them sees the others see too.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "field_screen/field_screen.h"

namespace orv {

// The picture lists a capture records, in the order it lists them.
enum class PictureListId : int32_t {
  Tile, TileMask, TileSet, TileSetMask, Mirror, MirrorMask, Char, CharMask, Npc, NpcMask, Talk, TalkMask, Menu,
  MenuMask, Background
};

struct LoadedPicture {
  PictureListId List;
  int32_t Element, Width, Height;
  bool operator==(const LoadedPicture&) const = default;
};

// The frame clock: it only paces frames, so equal captures may differ in it.
struct FrameClock {
  uint32_t TickNow = 0, LastFrameTick = 0;
};

// Everything a field frame reads or changes apart from the clock and the back buffer: the
// screen's variables, the party and level tables, and what a frame can do beyond them (log a
// fault, draw a random number, load or drop a picture). Frames that leave equal captures (and
// pictures) left the field as they found it.
struct FieldState {
  FieldVars Vars;
  DialogueVars Dialogue;
  MenuVars Menus;
  Game Tables;
  std::string LevelFile;  // the open level relative to the program folder, "\" as the tables write it
  uint64_t Faults = 0;    // recorded so far
  uint64_t Random = 0;
  std::vector<LoadedPicture> Pictures;
  FrameClock Clock;  // for the dump; not compared

  bool operator==(const FieldState& o) const;  // every member but Clock: list a new one there
};

// Captures into `into`, reusing its storage (the resting check does this every quiet frame).
void CaptureField(const FieldScreen& f, FieldState& into);
FieldState CaptureField(const FieldScreen& f);

}  // namespace orv
