// What a screen reaches outside itself when no desktop is there: a fake clock, a silent sound
// device, message boxes answered from a list, and the program's generator. The headless runner,
// the tests, the benchmarks and the fuzz targets all start their screens on it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "core/services.h"

namespace orv {

class HeadlessServices {
 public:
  explicit HeadlessServices(std::string programFolder, uint32_t startTick = 0);
  // With the caller's sound device (a fake that remembers what played) instead of silence.
  HeadlessServices(std::string programFolder, uint32_t startTick, SoundDevice& sound);
  HeadlessServices(const HeadlessServices&) = delete;
  HeadlessServices& operator=(const HeadlessServices&) = delete;

 private:
  std::unique_ptr<SoundDevice> silent_;  // before Svc, which refers to it

 public:
  FakeTickSource Ticks;
  ScriptedMessageBoxes Boxes;
  Random Rng;
  Services Svc;

  SoundDevice& Sound() { return Svc.Sound; }
};

}  // namespace orv
