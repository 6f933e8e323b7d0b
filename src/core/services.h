// What a screen reaches outside itself: the program folder, time, sound, boxes, randomness.
#pragma once

#include <string>

#include "core/random.h"
#include "core/sound.h"
#include "platform/message_box.h"
#include "platform/sound.h"
#include "platform/tick.h"

namespace orv {

struct Services {
  std::string ProgramFolder;  // a real directory path, no trailing separator
  TickSource& Ticks;
  SoundDevice& Sound;
  MessageBoxes& Boxes;
  Random& Rng;
  SoundState SoundStatus;
};

}  // namespace orv
