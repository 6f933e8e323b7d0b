// The front end as the shell sees it: a Screen that owns its IntroScreen.
#pragma once

#include <memory>

#include "core/screen.h"
#include "core/services.h"
#include "frontend/front_end_settings.h"
#include "platform/socket.h"

namespace orv {

struct IntroScreen;

std::unique_ptr<Screen> MakeIntroScreen(Services& services, ClientSocket* socket, FrontEndSettings settings);
// The front end behind a screen made by MakeIntroScreen, for tests and tools; null for another.
IntroScreen* IntroOf(Screen* s);

}  // namespace orv
