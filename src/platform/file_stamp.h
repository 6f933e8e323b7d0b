// What a file looked like when last seen, to notice that it changed on disk.
#pragma once

#include <cstdint>
#include <string>

namespace orv {

// Any difference is a change: a save that replaced the file has a new inode even when its time
// and size came out the same.
struct FileStamp {
  bool Exists = false;
  int64_t ModifiedNs = 0;
  int64_t Size = 0;
  uint64_t Inode = 0;

  bool operator==(const FileStamp&) const = default;
};

FileStamp StampOf(const std::string& path);

}  // namespace orv
