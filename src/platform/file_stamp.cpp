// A stat call: cheap enough to look between frames, and it sees a save however the editor makes it.
#include "platform/file_stamp.h"

#include <sys/stat.h>

namespace orv {

FileStamp StampOf(const std::string& path) {
  struct stat st{};
  FileStamp s;
  if (::stat(path.c_str(), &st) != 0) return s;
  s.Exists = true;
  s.ModifiedNs = int64_t{st.st_mtim.tv_sec} * 1000000000 + st.st_mtim.tv_nsec;
  s.Size = st.st_size;
  s.Inode = st.st_ino;
  return s;
}

}  // namespace orv
