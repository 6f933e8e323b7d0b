// Every menu driven by a long run of keys over parties that stretch the data: no Kivri, ten Kivri,
// empty names, MaxHP 0. Nothing may crash, and the cursors stay where the keys keep them.
#include <gtest/gtest.h>

#include <set>

#include "menu_world.h"

namespace orv {
namespace {

using test::MenuWorld;

void TenKivri(MenuWorld& w) {
  for (int i = 1; i <= kPartySize; ++i) {
    std::vector<std::array<std::string, 3>> ten;
    for (int k = 1; k <= 10; ++k)
      ten.push_back({"Kivri" + std::to_string(k), std::string(1, kElements[k % 6]), k % 3 ? "SET" : "STANDBY"});
    w.Kivri(i, ten);
    w.G.Party[i].KivriCountE = 255;  // far more balls than the column can show
  }
}

TEST(MenuKeys, ALongRunOfKeysOverOddPartiesNeverLeavesTheMenus) {
  struct Case {
    const char* what;
    void (*party)(MenuWorld&);
  } cases[] = {
      {"no Kivri", [](MenuWorld&) {}},
      {"ten Kivri", TenKivri},
      {"empty names", [](MenuWorld& w) {
         for (int i = 1; i <= kPartySize; ++i) w.G.Party[i] = PartyMember{};
       }},
      {"MaxHP 0", [](MenuWorld& w) {
         TenKivri(w);
         w.G.Party[3].MaxHP = 0;
         w.G.Party[2].MaxPP = 0;
       }},
  };
  const std::set<std::string> states = {"",           "MainMenu",         "LumethMenu",     "LumChooseMenu",
                                        "KivriMenu",  "KivriChooseState", "KivriTradeMenu", "ItemMenu",
                                        "StatusMenu", "StatusElementMenu"};
  // X rarer than the others, so that the walk gets deep into the menus before it backs out.
  const int keys[] = {key::kRight, key::kZ, key::kDown, key::kA,    key::kZ, key::kLeft, key::kUp,
                      key::kRight, key::kZ, key::kX,    key::kDown, key::kZ, key::kRight, key::kLeft};
  for (const auto& c : cases) {
    MenuWorld w;
    c.party(w);
    std::set<std::string> seen;
    Random walk;  // fixed start: the same walk every run
    int opened = 0;
    for (int step = 0; step < 1500; ++step) {
      if (w.F.Menu.State == MenuState::None) {
        // Back on the field: open the next icon's menu in turn, so that every menu gets its share.
        SetMainMenu(w.F);
        for (int k = 0; k < opened % 4; ++k) w.Key(key::kRight);
        w.Key(key::kZ);
        ++opened;
      }
      w.Key(keys[walk.Below(static_cast<int32_t>(std::size(keys)))]);
      w.Frame();
      const std::string state = MenuStateName(w.F.Menu.State);
      seen.insert(state);
      ASSERT_TRUE(states.count(state)) << c.what << ": " << state;
      if (state.rfind("Kivri", 0) == 0) {
        ASSERT_GE(w.Cursor(1), 0);
        ASSERT_LE(w.Cursor(1), 3);
        ASSERT_GE(w.Cursor(2), 0);
        ASSERT_LE(w.Cursor(2), 6) << c.what;
      }
    }
    EXPECT_TRUE(seen.count("KivriMenu")) << c.what;
    EXPECT_TRUE(seen.count("StatusElementMenu")) << c.what;
    const bool canOpenLumeth = std::string(c.what) != "empty names";  // no sprite without a name
    EXPECT_EQ(seen.count("LumChooseMenu") == 1, canOpenLumeth) << c.what;
    const bool canTrade = std::string(c.what) == "ten Kivri" || std::string(c.what) == "MaxHP 0";
    EXPECT_EQ(seen.count("KivriTradeMenu") == 1, canTrade) << c.what;
  }
}

}  // namespace
}  // namespace orv
