// A temporary program folder with the headless services over it: what the tests' worlds stand on.
#pragma once

#include <cstdint>

#include "core/headless_services.h"
#include "support/temp_dir.h"

namespace orv::test {

struct HeadlessWorld {
  explicit HeadlessWorld(uint32_t startTick) : Headless(Dir.Path(), startTick) {}

  TempDir Dir;
  HeadlessServices Headless;
  FakeTickSource& Ticks = Headless.Ticks;
  SoundDevice* const Sound = &Headless.Sound();
  ScriptedMessageBoxes& Boxes = Headless.Boxes;
  Random& Rng = Headless.Rng;
  Services& Svc = Headless.Svc;
};

}  // namespace orv::test
