// The browser version's window system and page services. All three of the game's windows share
// the page's one canvas: the window shown last is the one on it, and its events are theirs. The
// page (web/shell.html) scales the canvas by whole factors and offers fullscreen, a screenshot
// and a close button.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/window.h"

namespace orv {

// The window system on the page's canvas (id "canvas"); questions are the browser's own dialogs.
std::unique_ptr<WindowSystem> MakeBrowserWindowSystem();

// Called whenever the page's input has queued an event: a game that sleeps while nothing is due
// wakes at once.
void OnBrowserInput(std::function<void()> wake);

// Offers the file at `path` (of the program's file system) to the player as a download under
// its own name, then removes it.
void OfferDownload(const std::string& path);

// Tells the page the game has ended, so it can say so and offer to start again.
void TellPageEnded();

}  // namespace orv
