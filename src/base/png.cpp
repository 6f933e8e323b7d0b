// PNG screenshots through libpng's simplified writer.
#include "base/png.h"

#include <png.h>

#include <vector>

namespace orv {

std::string SavePng(const std::string& path, const Picture& picture) {
  if (picture.Empty()) return "cannot write an empty picture";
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
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(picture.Width());
  image.height = static_cast<png_uint_32>(picture.Height());
  image.format = PNG_FORMAT_RGB;
  if (!png_image_write_to_file(&image, path.c_str(), 0, rgb.data(), 0, nullptr)) {
    std::string problem = path + ": " + image.message;
    png_image_free(&image);
    return problem;
  }
  return "";
}

}  // namespace orv
