// The field screen as the shell sees it: a Screen that owns the game's tables and the field, lets
// an idle field rest, counts its frames and follows its level's files.
#pragma once

#include <memory>

#include "core/screen.h"
#include "core/services.h"

namespace orv {

struct FieldScreen;

std::unique_ptr<Screen> MakeFieldScreen(Services& services);
// The field behind a screen made by MakeFieldScreen, for tests and tools; null for another.
FieldScreen* FieldOf(Screen* s);
const FieldScreen* FieldOf(const Screen* s);

}  // namespace orv
