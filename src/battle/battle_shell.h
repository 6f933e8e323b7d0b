// The battle demo as the shell sees it: a Screen that owns its BattleScreen.
#pragma once

#include <memory>

#include "core/screen.h"
#include "core/services.h"

namespace orv {

struct BattleScreen;

std::unique_ptr<Screen> MakeBattleScreen(Services& services);
// The battle demo behind a screen made by MakeBattleScreen, for tests and tools; null for another.
BattleScreen* BattleOf(Screen* s);

}  // namespace orv
