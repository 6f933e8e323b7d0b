// The talk box's and the mind read's state over the field they open on.
#pragma once

#include <cstdint>

#include "dialogue/mind_read.h"
#include "dialogue/talk.h"
#include "field/field.h"

namespace orv {

struct DialogueVars {
  bool Talking = false;
  bool MindReading = false;
  // The mind read's background colour cycle.
  int32_t SwapRed = 0, SwapGreen = 0, SwapBlue = 0;
  TalkState Talk;
  MindReadState Mind;

  bool operator==(const DialogueVars&) const = default;
};

// The screen as the talk box and the mind read see it: the field below and their own state.
struct DialogueField : virtual Field, DialogueVars {
  DialogueField(Game& game, Services& services) : Field(game, services) {}
};

// A level closing closes both boxes and takes their sizes from their pictures again.
void ClearDialogue(DialogueField& f);

}  // namespace orv
