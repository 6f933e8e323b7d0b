// A menu that stands still draws its frames without allocating: pictures, texts and their
// rendered lines are all made once.
#include <gtest/gtest.h>

#include "menu_world.h"
#include "support/alloc_count.h"

namespace orv {
namespace {

using test::MenuWorld;

TEST(MenuFrames, AStandingMenuAllocatesNothingPerFrame) {
  struct Case {
    const char* page;
    std::vector<int> keys;  // from a fresh main menu
  } cases[] = {
      {"MainMenu", {}},
      {"LumethMenu", {key::kZ}},
      {"LumChooseMenu", {key::kZ, key::kZ}},
      {"KivriMenu", {key::kRight, key::kZ}},
      {"KivriChooseState", {key::kRight, key::kZ, key::kZ, key::kLeft}},
      {"KivriTradeMenu", {key::kRight, key::kZ, key::kZ, key::kLeft, key::kZ}},
      {"ItemMenu", {key::kLeft, key::kLeft, key::kZ}},
      {"StatusMenu", {key::kLeft, key::kZ}},
      {"StatusElementMenu", {key::kLeft, key::kZ, key::kZ}},
  };
  MenuWorld w;
  std::vector<std::array<std::string, 3>> ten;
  for (int k = 1; k <= 10; ++k)
    ten.push_back({"Kivri number " + std::to_string(k), std::string(1, kElements[k % 6]), k % 2 ? "SET" : "STANDBY"});
  for (int i = 1; i <= kPartySize; ++i) w.Kivri(i, ten);
  for (int i = 1; i <= kPartySize; ++i) w.G.Party[i].Condition = "A condition longer than any short string";

  for (const auto& c : cases) {
    SetMainMenu(w.F);
    for (int k : c.keys) w.Key(k);
    ASSERT_STREQ(MenuStateName(w.F.Menu.State), c.page);
    for (int i = 0; i < 10; ++i) w.Frame();  // a whole wobble period: every text and position seen
    const long long before = test::AllocationCount();
    for (int i = 0; i < 16; ++i) w.Frame();
    EXPECT_EQ(test::AllocationCount() - before, 0) << c.page;
  }
  EXPECT_TRUE(Faults().Entries().empty()) << Faults().Entries().front();
}

TEST(MenuFrames, TheCounterSeesAnAllocation) {
  const long long before = test::AllocationCount();
  auto p = std::make_unique<std::string>(100, 'x');
  EXPECT_GE(test::AllocationCount() - before, 1);
}

}  // namespace
}  // namespace orv
