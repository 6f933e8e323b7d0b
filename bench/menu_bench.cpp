// Whole field frames with a menu open, in the bundled world, beside a memcpy of the back buffer in
// the same run: the main menu over the first level, the Kivri menu with ten Kivri for every member,
// the Kivri trade and the status menu's element page.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bundled_field.h"
#include "base/failure.h"
#include "core/paths.h"
#include "field_screen/field_screen.h"
#include "menus/main_menu.h"
#include "platform/events.h"
#include "platform/message_box.h"
#include "platform/sound.h"
#include "platform/tick.h"

namespace orv {
namespace {

struct BundledWorld : bench::BundledField {
  BundledWorld() {
    if (!Folder.empty()) GiveEveryoneTenKivri();
  }

  // Ten Kivri for every member, taken in turn from all that the party holds, every element
  // counted so that each column shows ten balls.
  void GiveEveryoneTenKivri() {
    struct Held {
      std::string Name, Desc, Element;
    };
    std::vector<Held> all;
    for (int i = 1; i <= kPartySize; ++i)
      for (int k = 1; k <= G.Party[i].KivriCount; ++k)
        all.push_back({G.Party[i].Kivri[k].Name, G.Party[i].Kivri[k].Desc, G.Party[i].Kivri[k].Element});
    if (all.empty()) all.push_back({"Pebblit", "A stone that rolls where it is needed.", "E"});
    size_t next = 0;
    for (int i = 1; i <= kPartySize; ++i) {
      PartyMember& m = G.Party[i];
      for (int e = 1; e <= 6; ++e) m.KivriCountOf(e) = 0;
      for (int k = 1; k <= kMaxKivri; ++k, ++next) {
        const Held& h = all[next % all.size()];
        m.Kivri[k].Name = h.Name;
        m.Kivri[k].Desc = h.Desc;
        m.Kivri[k].Element = h.Element;
        m.Kivri[k].State = k % 3 ? "SET" : "STANDBY";
        for (int e = 1; e <= 6; ++e)
          if (h.Element == std::string(1, kElements[e - 1])) ++m.KivriCountOf(e);
      }
      m.KivriCount = kMaxKivri;
    }
  }

  void Key(int code) {
    FieldKeyDown(*F, code, false);
    FieldKeyUp(*F, code, false);
  }
};

BundledWorld& World() {
  static BundledWorld world;
  return world;
}

// Opens a menu page with `keys` from a fresh main menu and measures whole frames of it.
void MenuFrame(benchmark::State& state, const std::vector<int>& keys, const char* page) {
  BundledWorld& w = World();
  if (w.Folder.empty()) {
    state.SkipWithError("the bundled world was not found beside the benchmark");
    return;
  }
  SetMainMenu(*w.F);
  for (int k : keys) w.Key(k);
  if (std::string(MenuStateName(w.F->Menu.State)) != page) {
    state.SkipWithError(("could not open " + std::string(page) + ", got " + MenuStateName(w.F->Menu.State)).c_str());
    return;
  }
  w.Frames(20);  // warm the text caches
  bench::TimeFrames(state, w);
}

void BM_MainMenuFrame(benchmark::State& state) { MenuFrame(state, {}, "MainMenu"); }
BENCHMARK(BM_MainMenuFrame);

void BM_KivriMenuFrameTenKivriEach(benchmark::State& state) {
  MenuFrame(state, {key::kRight, key::kZ, key::kDown}, "KivriMenu");
}
BENCHMARK(BM_KivriMenuFrameTenKivriEach);

void BM_KivriTradeMenuFrame(benchmark::State& state) {
  MenuFrame(state, {key::kRight, key::kZ, key::kZ, key::kRight, key::kDown, key::kZ}, "KivriTradeMenu");
}
BENCHMARK(BM_KivriTradeMenuFrame);

void BM_StatusElementPageFrame(benchmark::State& state) {
  MenuFrame(state, {key::kLeft, key::kZ, key::kZ}, "StatusElementMenu");
}
BENCHMARK(BM_StatusElementPageFrame);

// The yardstick beside them: copying one 320 x 240 back buffer.
void BM_MenuBackBufferMemcpy(benchmark::State& state) {
  std::vector<Pixel> from(kFieldWidth * kFieldHeight, Rgb(1, 2, 3)), to(kFieldWidth * kFieldHeight);
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), from.size() * sizeof(Pixel));
    benchmark::DoNotOptimize(to.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_MenuBackBufferMemcpy);

}  // namespace
}  // namespace orv
