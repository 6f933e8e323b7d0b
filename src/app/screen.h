// What the shell asks of every screen, whichever it is: the few entry points of a window's
// content. The program holds one per open window and never asks which kind it is.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/events.h"
#include "platform/picture.h"

namespace orv {

struct BattleScreen;
struct FieldScreen;
struct IntroScreen;
class FieldRest;

class Screen {
 public:
  virtual ~Screen() = default;
  // Loads what the window shows when it opens.
  virtual void Activate() = 0;
  // Runs what is due at the tick source's time; true when the picture changed.
  virtual bool Pass() = 0;
  // Milliseconds until the screen has work, -1 when it waits for input only.
  virtual int64_t MsUntilWork() = 0;
  // Keys, the mouse, typed text and exposure, as the window received them.
  virtual void Input(const Event& e) = 0;
  // The window's close box; Quit: the whole program ends, without asking.
  virtual void Close() = 0;
  virtual void Quit() = 0;
  virtual bool QuitRequested() const = 0;
  // Keys spell a name or a password.
  virtual bool Typing() const { return false; }
  // Another window the screen asks the shell to open ("" for none); asking clears the request.
  virtual std::string TakeOpenRequest() { return ""; }
  virtual const Picture& Shown() const = 0;
  virtual nlohmann::json State() = 0;
};

std::unique_ptr<Screen> MakeIntroShell(IntroScreen& s);
// `rest` lets an idle field stop drawing until input comes.
std::unique_ptr<Screen> MakeFieldShell(FieldScreen& f, FieldRest& rest);
std::unique_ptr<Screen> MakeBattleShell(BattleScreen& b);

}  // namespace orv
