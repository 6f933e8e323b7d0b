// Field frames with the talk box open on a full page (icon and arrow) and with the mind-read view,
// on the bundled world of the build folder; compare with BM_FieldBackBufferMemcpy of the same run.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "bundled_field.h"
#include "base/failure.h"
#include "dialogue/mind_read.h"
#include "dialogue/talk.h"
#include "field_screen/field_screen.h"
#include "field/level.h"
#include "platform/message_box.h"
#include "platform/sound.h"
#include "platform/tick.h"

namespace orv {
namespace {

// Four full lines in the bundled talk box, and a second page so that the arrow shows.
constexpr const char* kFullPage =
    "Well met, traveller! Odda is the name, and trinkets are the game. A lucky charm, polished this very "
    "morning, and only the one left for you.%nSecond page";

// Standing beside Odda, the crossroads' peddler.
struct BundledWorld : bench::BundledField {
  bool Ready = false;
  BundledWorld() {
    Ready = F->LevelWidth > 0 && F->imgTalk.HighestIndex() >= 15;
    F->PlayerX = 160, F->PlayerY = 122, F->ScrollX = 312, F->ScrollY = 108;
    Faults().Clear();
  }
};

BundledWorld& World() {
  static BundledWorld world;
  return world;
}

void BM_FieldFrameTalkBoxFullPage(benchmark::State& state) {
  BundledWorld& w = World();
  if (!w.Ready) return state.SkipWithError("the bundled world is not beside the program");
  OpenTalkBox(*w.F, 174, 138, kFullPage, "Odda");
  w.Frames(200);  // typed out
  if (!w.F->Talking || !w.F->Talk.PageComplete || w.F->Talk.Wrapped.Lines[3].empty())
    return state.SkipWithError("the page is not a full four-line page");
  bench::TimeFrames(state, w);
  state.counters["lines"] = 4;
  w.F->Talking = false;
}
BENCHMARK(BM_FieldFrameTalkBoxFullPage);

void BM_FieldFrameMindRead(benchmark::State& state) {
  BundledWorld& w = World();
  if (!w.Ready) return state.SkipWithError("the bundled world is not beside the program");
  w.F->MindReadEnabled = true;
  w.Frames(3);
  if (!w.F->MindReading) return state.SkipWithError("the mind read did not start");
  bench::TimeFrames(state, w);
}
BENCHMARK(BM_FieldFrameMindRead);

}  // namespace
}  // namespace orv
