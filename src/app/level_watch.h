// --watch: the running game follows the open level's files. Between frames the shell asks the
// watch to look; when the level file or a picture it uses changed on disk, the level is reopened
// in place, or, when the file does not read, the old level stays and stderr says why.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace orv {

class Program;

// What a file looked like when last seen; any difference is a change (a save that replaced the
// file has a new inode even when its time and size came out the same).
struct FileStamp {
  bool Exists = false;
  int64_t ModifiedNs = 0;
  int64_t Size = 0;
  uint64_t Inode = 0;

  bool operator==(const FileStamp&) const = default;
};

FileStamp StampOf(const std::string& path);

class LevelWatch {
 public:
  // Looks at the open level's files; reopens the level when they changed. True when it did.
  bool Poll(Program& program, std::ostream& err);

 private:
  void Remember(Program& program);

  std::string level_;    // the level file the stamps belong to
  uint32_t opens_ = 0;   // the field's count of level openings when they were taken
  std::vector<std::string> files_;
  std::vector<FileStamp> stamps_;
};

}  // namespace orv
