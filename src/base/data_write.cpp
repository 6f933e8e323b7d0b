/*
 * Replaces a file in a fixed order: write a sibling file, flush it, close it, then rename it over
 * the target, so a reader of the path finds either the old bytes or all the new ones.
 */
#include "base/data_write.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace orv {

bool WriteFileWhole(const std::string& path, const std::string& bytes, std::string& why,
                    const std::function<bool()>& beforeRename) {
  const std::string temp = path + ".saving";
  // O_TRUNC drops what an interrupted save left under this name, and O_NOFOLLOW makes the open
  // fail if the name is a symbolic link.
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) {
    why = "cannot write " + temp + ": " + std::strerror(errno);
    return false;
  }
  const auto fail = [&](const std::string& what) {
    // The message is built first because close and unlink may overwrite errno.
    why = what + ": " + std::strerror(errno);
    ::close(fd);
    ::unlink(temp.c_str());
    return false;
  };
  // One write may take fewer bytes than asked, so the next starts where it stopped.
  for (size_t done = 0; done < bytes.size();) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return fail("cannot write " + temp);
    done += static_cast<size_t>(n);
  }
  if (::fsync(fd) != 0) return fail("cannot flush " + temp);
  if (::close(fd) != 0) {
    why = "cannot close " + temp + ": " + std::strerror(errno);
    ::unlink(temp.c_str());
    return false;
  }
  if (beforeRename && !beforeRename()) {
    ::unlink(temp.c_str());
    why = "interrupted before " + path + " was replaced";
    return false;
  }
  if (::rename(temp.c_str(), path.c_str()) != 0) {
    why = "cannot replace " + path + ": " + std::strerror(errno);
    ::unlink(temp.c_str());
    return false;
  }
  return true;
}

}  // namespace orv
