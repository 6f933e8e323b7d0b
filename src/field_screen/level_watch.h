// --watch: the running field follows the open level's files. Between frames the shell asks the
// screen to look; when the level file or a picture it uses changed on disk, the level is reopened
// in place, or, when the file does not read, the old level stays and stderr says why.
#pragma once

#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/file_stamp.h"

namespace orv {

struct FieldScreen;

class LevelWatch {
 public:
  // Looks at the open level's files; reopens the level when they changed. True when it did.
  // `wake` runs just before a reopening, so that a resting screen draws the new level.
  bool Poll(FieldScreen& f, std::ostream& err, const std::function<void()>& wake);

 private:
  void Remember(const FieldScreen& f);

  std::string level_;    // the level file the stamps belong to
  uint32_t opens_ = 0;   // the field's count of level openings when they were taken
  std::vector<std::string> files_;
  std::vector<FileStamp> stamps_;
};

}  // namespace orv
