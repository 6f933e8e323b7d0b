// orvanta-level-picture: one PNG of a whole level, as the game draws it.
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <string>

#include "level_picture.h"
#include "base/png.h"

namespace {

const char* kUsage =
    "usage: orvanta-level-picture [--data DIR] [--overlay] LEVEL OUT.png\n"
    "  LEVEL      a level of the program folder (Gullhaven or Gullhaven.olvl)\n"
    "  OUT.png    a regular file outside the program folder, replaced only once fully written\n"
    "  --data DIR the program folder (default: the current folder)\n"
    "  --overlay  mark walls (red; orange where walkable or passable), links (blue, with their\n"
    "             target level), talkers (yellow), readable minds (violet) and where links of\n"
    "             the other levels let the lead in (green); objects and rectangles shown only\n"
    "             while a story flag condition holds get a dashed white frame and their condition\n";

// Whether path, once its links are followed, names something inside folder (or folder itself).
bool Inside(const std::string& path, const std::string& folder) {
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::path base = fs::weakly_canonical(fs::absolute(folder, ec), ec);
  if (ec || base.empty()) return true;  // in doubt, the world is spared
  const fs::path target = fs::weakly_canonical(fs::absolute(path, ec), ec);
  if (ec) return true;
  const auto [b, t] = std::mismatch(base.begin(), base.end(), target.begin(), target.end());
  return b == base.end() || (std::next(b) == base.end() && b->empty());
}

// Why the picture may not go to out: the world's own files are never replaced, and a device, a
// FIFO or a folder is never written to (the writer replaces a regular file only, and only once
// the whole picture is written).
std::string OutputProblem(const std::string& out, const std::string& folder) {
  if (Inside(out, folder)) return "it lies inside the program folder " + folder;
  struct stat st {};
  if (::stat(out.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) return "it is not a regular file";
  return "";
}

}  // namespace

int main(int argc, char** argv) {
  orv::LevelPictureRequest request;
  request.Folder = ".";
  std::string out;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--help" || a == "-h") {
      std::fputs(kUsage, stdout);
      return 0;
    } else if (a == "--overlay") {
      request.Overlay = true;
    } else if (a == "--data" && i + 1 < argc) {
      request.Folder = argv[++i];
    } else if (!a.empty() && a[0] == '-') {
      std::fprintf(stderr, "orvanta-level-picture: unknown argument \"%s\"\n%s", a.c_str(), kUsage);
      return 2;
    } else if (request.Level.empty()) {
      request.Level = a;
    } else if (out.empty()) {
      out = a;
    } else {
      std::fprintf(stderr, "orvanta-level-picture: one LEVEL and one OUT.png\n%s", kUsage);
      return 2;
    }
  }
  if (request.Level.empty() || out.empty()) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  if (std::string why = OutputProblem(out, request.Folder); !why.empty()) {
    std::fprintf(stderr, "orvanta-level-picture: cannot write %s: %s\n", out.c_str(), why.c_str());
    return 1;
  }
  orv::Picture picture;
  std::vector<std::string> problems;
  if (std::string why = orv::DrawLevelPicture(request, picture, problems); !why.empty()) {
    std::fprintf(stderr, "orvanta-level-picture: %s\n", why.c_str());
    return 1;
  }
  for (const std::string& p : problems) std::fprintf(stderr, "orvanta-level-picture: skipped: %s\n", p.c_str());
  if (std::string why = orv::SavePng(out, picture); !why.empty()) {
    std::fprintf(stderr, "orvanta-level-picture: %s\n", why.c_str());
    return 1;
  }
  return 0;
}
