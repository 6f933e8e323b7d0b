// PNG pictures through libpng's simplified writer, written so that a failure never costs the
// target: a temporary file of our own beside it, renamed over it once fully written.
#include "base/png.h"

#include <fcntl.h>
#include <png.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

namespace orv {

std::string SavePng(const std::string& path, const Picture& picture) {
  if (picture.Empty()) return "cannot write an empty picture";
  // A device, a FIFO or a folder is never written to nor replaced.
  struct stat st {};
  if (::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) return path + ": not a regular file";
  std::vector<png_byte> rgb(static_cast<size_t>(picture.Width()) * picture.Height() * 3);
  png_byte* out = rgb.data();
  for (int y = 0; y < picture.Height(); ++y) {
    const Pixel* row = picture.Row(y);
    for (int x = 0; x < picture.Width(); ++x) {
      *out++ = static_cast<png_byte>(Red(row[x]));
      *out++ = static_cast<png_byte>(Green(row[x]));
      *out++ = static_cast<png_byte>(Blue(row[x]));
    }
  }
  // libpng's own file writer removes the file it fails to write, whatever that file was: it is
  // given a stream on a file of ours instead.
  std::string temp = path + ".XXXXXX";
  const int fd = ::mkstemp(temp.data());
  if (fd < 0) return path + ": " + std::strerror(errno);
#ifdef __EMSCRIPTEN__
  // The page's files live in its memory, where modes mean nothing (and fchmod is not there).
  std::FILE* file = ::fdopen(fd, "wb");
#else
  // mkstemp makes the file for its owner alone; a picture is as readable as any file the user makes.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  std::FILE* file = ::fchmod(fd, 0666 & ~mask) == 0 ? ::fdopen(fd, "wb") : nullptr;
#endif
  if (!file) {
    const std::string why = path + ": " + std::strerror(errno);
    ::close(fd);
    ::unlink(temp.c_str());
    return why;
  }
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(picture.Width());
  image.height = static_cast<png_uint_32>(picture.Height());
  image.format = PNG_FORMAT_RGB;
  std::string why;
  if (!png_image_write_to_stdio(&image, file, 0, rgb.data(), 0, nullptr)) why = image.message;
  png_image_free(&image);
  if (std::fflush(file) != 0 && why.empty()) why = std::strerror(errno);
  if (std::fclose(file) != 0 && why.empty()) why = std::strerror(errno);
  if (why.empty() && std::rename(temp.c_str(), path.c_str()) != 0) why = std::strerror(errno);
  if (!why.empty()) {
    ::unlink(temp.c_str());
    return path + ": " + why;
  }
  return "";
}

}  // namespace orv
