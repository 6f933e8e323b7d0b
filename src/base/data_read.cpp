// Whole-file reads with POSIX calls, so a pipe cannot block the open and a folder reads as absent.
#include "base/data_read.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace orv {

namespace {

std::string StatProblem(const struct stat& st) {
  if (S_ISDIR(st.st_mode)) return "is a folder";
  if (!S_ISREG(st.st_mode)) return "is not a regular file";
  if (static_cast<uintmax_t>(st.st_size) > kMaxDataFileBytes)
    return std::to_string(st.st_size) + " bytes, more than the " + std::to_string(kMaxDataFileBytes) +
           " a data file may have";
  return "";
}

bool Refuse(std::string* why, const std::string& problem) {
  if (why) *why = problem;
  return false;
}

}  // namespace

std::string DataFileProblem(const std::string& path) {
  // The name given to the system would stop at the 0 byte and name another file or the folder.
  if (path.find('\0') != std::string::npos) return "name holds a 0 byte";
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return std::strerror(errno);
  return StatProblem(st);
}

bool ReadDataFile(const std::string& path, std::string& bytes, std::string* why) {
  bytes.clear();
  if (path.find('\0') != std::string::npos) return Refuse(why, "name holds a 0 byte");
  // Non-blocking, so a pipe with no writer cannot hold the open; it is then refused by type.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return Refuse(why, std::strerror(errno));
  struct stat st {};
  std::string problem = ::fstat(fd, &st) != 0 ? std::strerror(errno) : StatProblem(st);
  if (problem.empty()) {
    bytes.reserve(static_cast<size_t>(st.st_size));
    char chunk[1 << 16];
    for (;;) {
      const ssize_t n = ::read(fd, chunk, sizeof chunk);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) {
        problem = std::strerror(errno);
        break;
      }
      if (n == 0) break;
      // The size was checked before reading; this catches a file that grows meanwhile.
      if (bytes.size() + static_cast<size_t>(n) > kMaxDataFileBytes) {
        problem = "grew past the size limit while being read";
        break;
      }
      bytes.append(chunk, static_cast<size_t>(n));
    }
  }
  ::close(fd);
  if (!problem.empty()) {
    bytes.clear();
    return Refuse(why, problem);
  }
  return true;
}

}  // namespace orv
