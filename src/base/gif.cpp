// GIF reading and writing with giflib: the first image onto a black logical screen, sizes checked
// before anything is allocated.
#include "base/gif.h"

#include <gif_lib.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <unordered_map>
#include <vector>

#include "base/failure.h"
#include "base/data_read.h"

namespace orv {

namespace {

struct GifReaderClose {
  void operator()(GifFileType* g) const {
    int err = 0;
    DGifCloseFile(g, &err);
  }
};
using GifReader = std::unique_ptr<GifFileType, GifReaderClose>;

// StepFailed is thrown directly: the platform library sits below core and does not link Fail().
[[noreturn]] void GifFail(const std::string& path, const std::string& what) {
  throw StepFailed("GIF " + path + ": " + what);
}

std::string GifError(int code) {
  const char* text = GifErrorString(code);
  return text ? text : "error " + std::to_string(code);
}

// Row order of an interlaced image: every 8th row from 0, every 8th from 4, every 4th from 2,
// every 2nd from 1.
std::vector<int> RowOrder(int height, bool interlaced) {
  std::vector<int> rows;
  rows.reserve(static_cast<size_t>(height));
  if (!interlaced) {
    for (int y = 0; y < height; ++y) rows.push_back(y);
    return rows;
  }
  static constexpr int kStart[] = {0, 4, 2, 1};
  static constexpr int kStep[] = {8, 8, 4, 2};
  for (int pass = 0; pass < 4; ++pass)
    for (int y = kStart[pass]; y < height; y += kStep[pass]) rows.push_back(y);
  return rows;
}

// Reads records up to the first image descriptor, noting the transparent index on the way.
// Returns false when the file ends without an image.
bool SeekFirstImage(GifFileType* gif, const std::string& path, int& transparent) {
  for (;;) {
    GifRecordType type;
    if (DGifGetRecordType(gif, &type) == GIF_ERROR) GifFail(path, GifError(gif->Error));
    switch (type) {
      case IMAGE_DESC_RECORD_TYPE:
        if (DGifGetImageDesc(gif) == GIF_ERROR) GifFail(path, GifError(gif->Error));
        return true;
      case EXTENSION_RECORD_TYPE: {
        int code = 0;
        GifByteType* block = nullptr;
        if (DGifGetExtension(gif, &code, &block) == GIF_ERROR) GifFail(path, GifError(gif->Error));
        if (code == GRAPHICS_EXT_FUNC_CODE && block && block[0] >= 4) {
          GraphicsControlBlock gcb;
          if (DGifExtensionToGCB(block[0], block + 1, &gcb) == GIF_OK) transparent = gcb.TransparentColor;
        }
        while (block) {
          if (DGifGetExtensionNext(gif, &block) == GIF_ERROR) GifFail(path, GifError(gif->Error));
        }
        break;
      }
      case TERMINATE_RECORD_TYPE:
        return false;
      default:
        GifFail(path, "unexpected record");
    }
  }
}

// giflib pulls its input through this; the whole file is already in memory.
struct MemoryInput {
  const std::string* bytes;
  size_t at = 0;
};

int ReadMemory(GifFileType* gif, GifByteType* into, int wanted) {
  auto* in = static_cast<MemoryInput*>(gif->UserData);
  const size_t n = std::min(static_cast<size_t>(std::max(wanted, 0)), in->bytes->size() - in->at);
  std::copy_n(in->bytes->data() + in->at, n, into);
  in->at += n;
  return static_cast<int>(n);
}

}  // namespace

Picture LoadGif(const std::string& path, int64_t maxPixels) {
  std::string bytes, why;
  if (!ReadDataFile(path, bytes, &why)) GifFail(path, why);
  return LoadGifBytes(bytes, path, maxPixels);
}

Picture LoadGifBytes(const std::string& bytes, const std::string& path, int64_t maxPixels) {
  int err = 0;
  MemoryInput input{&bytes};
  GifReader gif(DGifOpen(&input, ReadMemory, &err));
  if (!gif) GifFail(path, GifError(err));

  const int screenW = gif->SWidth, screenH = gif->SHeight;
  if (screenW > kMaxGifSide || screenH > kMaxGifSide)
    GifFail(path, "screen of " + std::to_string(screenW) + " x " + std::to_string(screenH) + " is too large");

  int transparent = NO_TRANSPARENT_COLOR;
  if (!SeekFirstImage(gif.get(), path, transparent)) GifFail(path, "no image");

  const GifImageDesc& desc = gif->Image;
  const int left = desc.Left, top = desc.Top, w = desc.Width, h = desc.Height;
  // An image reaching past a screen that is too small (or zero, as some writers leave it) widens
  // the picture rather than losing pixels.
  const int pictureW = std::max(screenW, left + w), pictureH = std::max(screenH, top + h);
  if (w > kMaxGifSide || h > kMaxGifSide || pictureW > kMaxGifSide || pictureH > kMaxGifSide)
    GifFail(path, "image of " + std::to_string(w) + " x " + std::to_string(h) + " at " + std::to_string(left) + ", " +
                      std::to_string(top) + " is too large");
  if (pictureW <= 0 || pictureH <= 0) GifFail(path, "empty picture");
  if (int64_t{pictureW} * pictureH > maxPixels)
    GifFail(path, std::to_string(pictureW) + " x " + std::to_string(pictureH) +
                      " pixels, more than the picture memory left for it (" + std::to_string(maxPixels) + " pixels)");

  const ColorMapObject* map = desc.ColorMap ? desc.ColorMap : gif->SColorMap;
  if (!map || !map->Colors || map->ColorCount <= 0) GifFail(path, "no colour table");
  // Index -> pixel for all 256 codes: indices past the table read as black, the transparent one too.
  Pixel palette[256] = {};
  for (int i = 0; i < std::min(map->ColorCount, 256); ++i)
    palette[i] = Rgb(map->Colors[i].Red, map->Colors[i].Green, map->Colors[i].Blue);
  if (transparent >= 0 && transparent < 256) palette[transparent] = kBlack;

  Picture picture(pictureW, pictureH, kBlack);
  std::vector<GifPixelType> line(static_cast<size_t>(std::max(w, 1)));
  for (int y : RowOrder(w > 0 ? h : 0, desc.Interlace)) {
    if (DGifGetLine(gif.get(), line.data(), w) == GIF_ERROR) GifFail(path, GifError(gif->Error));
    Pixel* row = picture.Row(top + y) + left;
    for (int x = 0; x < w; ++x) row[x] = palette[line[x]];
  }
  return picture;
}

std::string SaveGif(const std::string& path, const Picture& picture) {
  if (picture.Empty()) return "cannot write an empty picture";
  if (picture.Width() > 65535 || picture.Height() > 65535) return "picture too large for GIF";

  // Sorted colours make the palette, and so the file, depend on the picture alone.
  std::vector<Pixel> colours;
  {
    std::unordered_map<Pixel, int> seen;
    const Pixel* p = picture.Data();
    const size_t n = static_cast<size_t>(picture.Width()) * picture.Height();
    for (size_t i = 0; i < n; ++i) {
      if (seen.emplace(p[i], 0).second && seen.size() > 256)
        return "more than 256 colours";
    }
    for (const auto& kv : seen) colours.push_back(kv.first);
  }
  std::sort(colours.begin(), colours.end());
  std::unordered_map<Pixel, GifPixelType> index;
  for (size_t i = 0; i < colours.size(); ++i) index[colours[i]] = static_cast<GifPixelType>(i);

  int bits = 1;
  while ((1 << bits) < static_cast<int>(colours.size())) ++bits;
  std::vector<GifColorType> table(static_cast<size_t>(1) << bits, GifColorType{0, 0, 0});
  for (size_t i = 0; i < colours.size(); ++i)
    table[i] = GifColorType{static_cast<GifByteType>(Red(colours[i])), static_cast<GifByteType>(Green(colours[i])),
                            static_cast<GifByteType>(Blue(colours[i]))};
  ColorMapObject* map = GifMakeMapObject(1 << bits, table.data());
  if (!map) return "out of memory";

  int err = 0;
  GifFileType* gif = EGifOpenFileName(path.c_str(), false, &err);
  if (!gif) {
    GifFreeMapObject(map);
    return path + ": " + GifError(err);
  }
  std::string problem;
  // EGifPutScreenDesc copies the map, so ours is freed below in every case.
  if (EGifPutScreenDesc(gif, picture.Width(), picture.Height(), bits, 0, map) == GIF_ERROR ||
      EGifPutImageDesc(gif, 0, 0, picture.Width(), picture.Height(), false, nullptr) == GIF_ERROR) {
    problem = GifError(gif->Error);
  }
  std::vector<GifPixelType> line(static_cast<size_t>(picture.Width()));
  for (int y = 0; problem.empty() && y < picture.Height(); ++y) {
    const Pixel* row = picture.Row(y);
    for (int x = 0; x < picture.Width(); ++x) line[x] = index[row[x]];
    if (EGifPutLine(gif, line.data(), picture.Width()) == GIF_ERROR) problem = GifError(gif->Error);
  }
  GifFreeMapObject(map);
  if (EGifCloseFile(gif, &err) == GIF_ERROR && problem.empty()) problem = GifError(err);
  if (!problem.empty()) {
    std::remove(path.c_str());
    return path + ": " + problem;
  }
  return "";
}

}  // namespace orv
