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
#include <string>
#include <vector>

namespace orv {

namespace {

// Writes the rows in `pixels` (libpng's simplified `format`) to path, never half: a temporary
// file of our own beside it, renamed over it once fully written.
std::string WritePng(const std::string& path, int width, int height, png_uint_32 format, const png_byte* pixels) {
  // A device, a FIFO or a folder is never written to nor replaced.
  struct stat st {};
  if (::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) return path + ": not a regular file";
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
  image.width = static_cast<png_uint_32>(width);
  image.height = static_cast<png_uint_32>(height);
  image.format = format;
  std::string why;
  if (!png_image_write_to_stdio(&image, file, 0, pixels, 0, nullptr)) why = image.message;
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

}  // namespace

std::string SavePng(const std::string& path, const Picture& picture, bool blackSeeThrough) {
  if (picture.Empty()) return "cannot write an empty picture";
  const size_t channels = blackSeeThrough ? 4 : 3;
  std::vector<png_byte> rgb(static_cast<size_t>(picture.Width()) * picture.Height() * channels);
  png_byte* out = rgb.data();
  for (int y = 0; y < picture.Height(); ++y) {
    const Pixel* row = picture.Row(y);
    for (int x = 0; x < picture.Width(); ++x) {
      *out++ = static_cast<png_byte>(Red(row[x]));
      *out++ = static_cast<png_byte>(Green(row[x]));
      *out++ = static_cast<png_byte>(Blue(row[x]));
      if (blackSeeThrough) *out++ = row[x] == kBlack ? 0 : 255;
    }
  }
  return WritePng(path, picture.Width(), picture.Height(), blackSeeThrough ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB, rgb.data());
}

std::string SavePng(const std::string& path, const RgbaImage& image) {
  if (image.Width <= 0 || image.Height <= 0 || image.Rgba.size() != static_cast<size_t>(image.Width) * image.Height * 4)
    return "cannot write an empty or inconsistent image";
  return WritePng(path, image.Width, image.Height, PNG_FORMAT_RGBA, image.Rgba.data());
}

std::string ReadPng(const std::string& bytes, RgbaImage& out, int maxSide) {
  out = RgbaImage{};
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) {
    std::string why = image.message[0] ? image.message : "not a PNG file";
    png_image_free(&image);
    return why;
  }
  if (image.width == 0 || image.height == 0 || image.width > static_cast<png_uint_32>(maxSide) ||
      image.height > static_cast<png_uint_32>(maxSide)) {
    png_image_free(&image);
    return std::to_string(image.width) + " x " + std::to_string(image.height) + " pixels: sides must be 1 to " +
           std::to_string(maxSide);
  }
  image.format = PNG_FORMAT_RGBA;
  std::vector<uint8_t> rgba(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr)) {
    std::string why = image.message;
    png_image_free(&image);
    return why;
  }
  out.Width = static_cast<int>(image.width);
  out.Height = static_cast<int>(image.height);
  out.Rgba = std::move(rgba);
  return "";
}

}  // namespace orv
