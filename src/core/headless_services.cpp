// The headless service set.
#include "core/headless_services.h"

#include <utility>

namespace orv {

// Wires the fake clock, scripted boxes and generator into Svc, together with either an owned
// silent device or the caller's.
HeadlessServices::HeadlessServices(std::string programFolder, uint32_t startTick)
    : silent_(MakeSilentSound()),
      Ticks(startTick),
      Svc{std::move(programFolder), Ticks, *silent_, Boxes, Rng, {}} {}

// Leaves silent_ null; the caller keeps ownership of sound.
HeadlessServices::HeadlessServices(std::string programFolder, uint32_t startTick, SoundDevice& sound)
    : Ticks(startTick), Svc{std::move(programFolder), Ticks, sound, Boxes, Rng, {}} {}

}  // namespace orv
