// Message boxes: the game's own on a desktop, a scripted stand-in when headless.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

namespace orv {

enum class BoxIcon { None, Information, Warning, Critical, Question };
enum class BoxButtons { Ok, YesNo };
enum class BoxResult { Ok, Yes, No };

class MessageBoxes {
 public:
  virtual ~MessageBoxes() = default;
  virtual BoxResult Show(const std::string& text, const std::string& title, BoxIcon icon, BoxButtons buttons) = 0;
  // The window the next box belongs to (it stays above it); 0 for none.
  virtual void SetOwner(uint32_t windowId) { (void)windowId; }
};

// Records every box and answers from a queue (Ok / No when the queue is empty).
class ScriptedMessageBoxes : public MessageBoxes {
 public:
  struct Shown {
    std::string Text, Title;
    BoxIcon Icon;
    BoxButtons Buttons;
  };
  BoxResult Show(const std::string& text, const std::string& title, BoxIcon icon, BoxButtons buttons) override;
  std::deque<BoxResult> Answers;
  std::vector<Shown> Log;
};

}  // namespace orv
