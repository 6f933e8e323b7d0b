// The content builder: pictures from pixel text and drawing code, levels and data files with
// their encoded fields, and the start-up chime. Output is deterministic and written only where
// the bytes change.
#include "builder.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>

#include "art.h"
#include "core/data_file.h"
#include "base/failure.h"
#include "pixel_text.h"
#include "base/gif.h"
#include "base/png.h"
#include "base/text_case.h"
#include "field/level.h"

namespace orv::content {

namespace fs = std::filesystem;

namespace {

constexpr const char* kManifest = ".content-manifest";
constexpr const char* kTempDir = ".content-tmp";

std::string ReadBytes(const fs::path& path, bool* ok = nullptr) {
  std::ifstream in(path, std::ios::binary);
  if (ok) *ok = static_cast<bool>(in);
  if (!in) return "";
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::string Generic(const fs::path& p) { return p.generic_string(); }

// Every regular file below dir, relative to it, in a fixed order.
std::vector<std::string> SortedFiles(const fs::path& dir) {
  std::vector<std::string> files;
  std::error_code ec;
  if (!fs::is_directory(dir, ec)) return files;
  for (auto it = fs::recursive_directory_iterator(dir, ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec)) {
    if (it->is_regular_file(ec)) files.push_back(Generic(fs::relative(it->path(), dir)));
  }
  std::sort(files.begin(), files.end());
  return files;
}

bool EndsWith(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// One file of the program folder, ready to be compared with what is there.
struct Output {
  std::string path;    // relative to the program folder, "/" separators
  std::string bytes;
  std::string source;  // what made it, for the duplicate message
};

// ---- Pictures ----

struct PixelFile {
  std::string rel;  // under pictures/, without ".txt"
  PixelSource source;
  bool resolving = false;
  bool done = false;
  Picture picture;
};

bool ResolvePixel(std::map<std::string, PixelFile>& files, PixelFile& f, std::vector<std::string>& errors) {
  if (f.done) return true;
  const std::string name = "pictures/" + f.rel + ".txt";
  if (f.source.kind == PixelSource::Kind::Grid) {
    f.picture = f.source.picture;
    f.done = true;
    return true;
  }
  if (f.resolving) {
    errors.push_back(name + ":" + std::to_string(f.source.otherLine) + ": derives from itself through \"" +
                     f.source.other + "\"");
    return false;
  }
  auto it = files.find(f.source.other);
  if (it == files.end()) {
    errors.push_back(name + ":" + std::to_string(f.source.otherLine) + ": no pixel-text picture \"" +
                     f.source.other + "\" (pictures/" + f.source.other + ".txt)");
    return false;
  }
  f.resolving = true;
  bool ok = ResolvePixel(files, it->second, errors);
  f.resolving = false;
  if (!ok) return false;
  f.picture = f.source.kind == PixelSource::Kind::MirrorOf ? MirrorOf(it->second.picture) : MaskOf(it->second.picture);
  f.done = true;
  return true;
}

// GIF bytes of a picture, written through the game's own writer.
bool GifBytes(const Picture& picture, const fs::path& tempDir, std::string& bytes, std::string& problem) {
  const fs::path tmp = tempDir / "picture.gif";
  problem = SaveGif(tmp.string(), picture);
  if (!problem.empty()) return false;
  bool ok = false;
  bytes = ReadBytes(tmp, &ok);
  std::error_code ec;
  fs::remove(tmp, ec);
  if (!ok) problem = "cannot read back " + tmp.string();
  return ok;
}

void CollectPictures(const fs::path& contentDir, const fs::path& tempDir, std::vector<Output>& outputs,
                     std::vector<std::string>& errors) {
  const fs::path pictures = contentDir / "pictures";
  std::map<std::string, PixelFile> files;
  for (const std::string& rel : SortedFiles(pictures)) {
    if (!EndsWith(rel, ".txt")) continue;
    PixelFile f;
    f.rel = rel.substr(0, rel.size() - 4);
    std::string error;
    if (!ParsePixelText(ReadBytes(pictures / rel), "pictures/" + rel, f.source, error)) {
      errors.push_back(error);
      continue;
    }
    files.emplace(f.rel, std::move(f));
  }
  for (auto& [rel, f] : files) {
    if (!ResolvePixel(files, f, errors)) continue;
    Output out{rel + ".gif", "", "pictures/" + rel + ".txt:1"};
    std::string problem;
    if (!GifBytes(f.picture, tempDir, out.bytes, problem)) {
      errors.push_back(out.source + ": " + problem);
      continue;
    }
    outputs.push_back(std::move(out));
  }
  // Code-drawn pieces, in a fixed order whatever the order of static registration.
  std::vector<const ArtPiece*> pieces;
  for (const ArtPiece& piece : ArtRegistry()) pieces.push_back(&piece);
  std::stable_sort(pieces.begin(), pieces.end(), [](auto* a, auto* b) { return a->Path < b->Path; });
  for (const ArtPiece* piece : pieces) {
    const std::string where = "tools/orvanta-build-content: " + piece->Path;
    if (!EndsWith(piece->Path, ".gif") || piece->Path.front() == '/' || piece->Path.find("..") != std::string::npos ||
        piece->Path.find('\\') != std::string::npos) {
      errors.push_back(where + ": a drawn picture needs a relative \"/\" path ending in \".gif\"");
      continue;
    }
    if (!errors.empty()) {
      // The build stops anyway; the path still takes part in the duplicate check.
      outputs.push_back({piece->Path, "", where});
      continue;
    }
    Picture picture = piece->Paint();
    if (picture.Empty() || picture.Width() > kMaxGifSide || picture.Height() > kMaxGifSide) {
      errors.push_back(where + ": drawn picture is empty or too large");
      continue;
    }
    Output out{piece->Path, "", where};
    std::string problem;
    if (!GifBytes(picture, tempDir, out.bytes, problem)) {
      errors.push_back(where + ": " + problem);
      continue;
    }
    outputs.push_back(std::move(out));
  }
}

// ---- Levels and data files ----

// Copies an INI source; its section "ENCODED" holds plain key=value pairs that become encoded
// fields of section "GEN", written by the game's own field writer.
bool BuildDataFile(const fs::path& source, const std::string& name, const fs::path& tempDir, std::string& bytes,
                   std::vector<std::string>& errors) {
  std::istringstream in(ReadBytes(source));
  std::string plain, line, section;
  std::set<std::string> genKeys;
  struct Field {
    std::string key, value;
    int line;
  };
  std::vector<Field> fields;
  std::set<std::string> fieldKeys;
  bool ok = true;
  int lineNo = 0;
  while (std::getline(in, line)) {
    ++lineNo;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const std::string t = Trim(line);
    if (!t.empty() && t[0] == '[') {
      size_t close = t.find(']');
      section = Upper(Trim(t.substr(1, close == std::string::npos ? std::string::npos : close - 1)));
      if (section == "ENCODED") continue;
    }
    if (section != "ENCODED") {
      plain += line + "\r\n";
      size_t eq = t.find('=');
      if (section == "GEN" && eq != std::string::npos && t[0] != ';') genKeys.insert(Upper(Trim(t.substr(0, eq))));
      continue;
    }
    if (t.empty() || t[0] == ';') continue;
    size_t eq = t.find('=');
    if (eq == std::string::npos || eq == 0) {
      errors.push_back(name + ":" + std::to_string(lineNo) + ": an encoded field is written KEY=value");
      ok = false;
      continue;
    }
    Field f{Trim(t.substr(0, eq)), Trim(t.substr(eq + 1)), lineNo};
    std::string lengthKey = LengthKeyOf(f.key);
    for (const std::string& k : {Upper(f.key), Upper(lengthKey)}) {
      if (fieldKeys.count(k) || genKeys.count(k)) {
        errors.push_back(name + ":" + std::to_string(lineNo) + ": key " + k + " is written twice in section GEN");
        ok = false;
      }
    }
    std::string problem = EncodeProblem(f.value);
    if (!problem.empty()) {
      errors.push_back(name + ":" + std::to_string(lineNo) + ": " + f.key + ": " + problem);
      ok = false;
    }
    fieldKeys.insert(Upper(f.key));
    fieldKeys.insert(Upper(lengthKey));
    fields.push_back(std::move(f));
  }
  if (!ok) return false;
  const fs::path tmp = tempDir / "data.ini";
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    out << plain;
    if (!out) {
      errors.push_back(name + ":1: cannot write " + tmp.string());
      return false;
    }
  }
  for (const Field& f : fields) {
    std::string problem = WriteDataField(tmp.string(), f.key, LengthKeyOf(f.key), f.value);
    if (!problem.empty()) {
      errors.push_back(name + ":" + std::to_string(f.line) + ": " + f.key + ": " + problem);
      ok = false;
    }
  }
  bytes = ReadBytes(tmp);
  std::error_code ec;
  fs::remove(tmp, ec);
  return ok;
}

void CollectData(const fs::path& contentDir, const fs::path& tempDir, std::vector<Output>& outputs,
                 std::vector<std::string>& errors) {
  auto add = [&](const fs::path& source, const std::string& name, const std::string& outPath) {
    Output out{outPath, "", name + ":1"};
    if (BuildDataFile(source, name, tempDir, out.bytes, errors)) outputs.push_back(std::move(out));
  };
  for (const std::string& rel : SortedFiles(contentDir / "levels"))
    if (EndsWith(rel, ".olvl") && rel.find('/') == std::string::npos)
      add(contentDir / "levels" / rel, "levels/" + rel, rel);
  for (const std::string& rel : SortedFiles(contentDir / "data"))
    if (EndsWith(rel, ".dat")) add(contentDir / "data" / rel, "data/" + rel, "Data/" + rel);
  if (fs::exists(contentDir / "tileset.ini")) add(contentDir / "tileset.ini", "tileset.ini", "tileset.ini");
}

// ---- Writing ----

bool WriteIfChanged(const fs::path& path, const std::string& bytes, bool& changed) {
  bool exists = false;
  changed = false;
  if (ReadBytes(path, &exists) == bytes && exists) return true;
  std::error_code ec;
  fs::create_directories(path.parent_path(), ec);
  const fs::path tmp = path.string() + ".tmp";
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    out << bytes;
    if (!out) return false;
  }
  fs::rename(tmp, path, ec);
  changed = !ec;
  return !ec;
}

}  // namespace

std::string LengthKeyOf(const std::string& key) {
  size_t digits = key.size();
  while (digits > 0 && key[digits - 1] >= '0' && key[digits - 1] <= '9') --digits;
  return key.substr(0, digits) + "L" + key.substr(digits);
}

std::string ChimeWav() {
  // A small bell: three struck notes, each a few decaying partials, then a soft tail.
  constexpr int kRate = 22050;
  constexpr double kPi = 3.14159265358979323846;
  const int total = kRate * 3 / 2;
  struct Note {
    double start, freq, gain;
  };
  const Note notes[] = {{0.00, 659.26, 0.50}, {0.16, 987.77, 0.42}, {0.32, 1318.51, 0.38}};
  const double partials[][2] = {{1.0, 1.0}, {2.0, 0.35}, {2.76, 0.18}, {5.40, 0.06}};
  std::vector<int16_t> samples(total);
  for (int i = 0; i < total; ++i) {
    const double t = static_cast<double>(i) / kRate;
    double v = 0;
    for (const Note& n : notes) {
      if (t < n.start) continue;
      const double u = t - n.start;
      const double attack = std::min(1.0, u / 0.004);
      for (const auto& p : partials) v += n.gain * p[1] * attack * std::exp(-u * (2.2 + p[0])) * std::sin(2 * kPi * n.freq * p[0] * u);
    }
    const double fadeOut = std::min(1.0, (total - i) / (0.05 * kRate));
    v = std::clamp(v * 0.55 * fadeOut, -1.0, 1.0);
    samples[i] = static_cast<int16_t>(std::lround(v * 32000));
  }
  std::string wav;
  auto put32 = [&](uint32_t v) {
    for (int b = 0; b < 4; ++b) wav += static_cast<char>((v >> (8 * b)) & 255);
  };
  auto put16 = [&](uint16_t v) {
    wav += static_cast<char>(v & 255);
    wav += static_cast<char>(v >> 8);
  };
  const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
  wav += "RIFF";
  put32(36 + dataBytes);
  wav += "WAVEfmt ";
  put32(16);
  put16(1);  // PCM
  put16(1);  // mono
  put32(kRate);
  put32(kRate * 2);
  put16(2);
  put16(16);
  wav += "data";
  put32(dataBytes);
  for (int16_t s : samples) put16(static_cast<uint16_t>(s));
  return wav;
}

std::string ContactSheet(const std::string& dirText, const std::string& prefix, const std::string& pngPath,
                         int scale) {
  const fs::path dir(dirText);
  std::vector<std::pair<std::string, Picture>> pictures;
  for (const std::string& rel : SortedFiles(dir)) {
    if (!EndsWith(rel, ".gif") || rel.rfind(prefix, 0) != 0) continue;
    try {
      pictures.emplace_back(rel, LoadGif((dir / rel).string()));
    } catch (const StepFailed&) {
    }
  }
  if (pictures.empty()) return "no pictures below " + dirText + " starting with \"" + prefix + "\"";
  const int kSheetWidth = 1400, kGap = 6;
  int x = kGap, y = kGap, rowH = 0, height = kGap;
  std::vector<std::pair<int, int>> places;
  for (const auto& [rel, pic] : pictures) {
    const int w = pic.Width() * scale, h = pic.Height() * scale;
    if (x + w + kGap > kSheetWidth && x > kGap) {
      x = kGap;
      y += rowH + kGap;
      rowH = 0;
    }
    places.emplace_back(x, y);
    x += w + kGap;
    rowH = std::max(rowH, h);
    height = std::max(height, y + h + kGap);
  }
  Picture sheet(kSheetWidth, std::min(height, kMaxGifSide * 2), Rgb(40, 40, 48));
  for (size_t i = 0; i < pictures.size(); ++i) {
    const Picture& pic = pictures[i].second;
    for (int py = 0; py < pic.Height() * scale; ++py)
      for (int px = 0; px < pic.Width() * scale; ++px) {
        Pixel c = pic.Get(px / scale, py / scale);
        if (c == kBlack) c = ((px / 4 + py / 4) % 2) ? Rgb(150, 150, 160) : Rgb(120, 120, 130);
        sheet.Set(places[i].first + px, places[i].second + py, c);
      }
  }
  return SavePng(pngPath, sheet);
}

BuildReport BuildContent(const std::string& contentDirText, const std::string& outDirText) {
  BuildReport report;
  const fs::path contentDir(contentDirText), outDir(outDirText);
  std::error_code ec;
  if (!fs::is_directory(contentDir, ec)) {
    report.errors.push_back(contentDirText + ":0: not a folder");
    return report;
  }
  const fs::path tempDir = outDir / kTempDir;
  fs::create_directories(tempDir, ec);
  if (ec) {
    report.errors.push_back(outDirText + ":0: cannot create " + tempDir.string());
    return report;
  }

  std::vector<Output> outputs;
  CollectPictures(contentDir, tempDir, outputs, report.errors);
  CollectData(contentDir, tempDir, outputs, report.errors);
  outputs.push_back({"halvent.wav", ChimeWav(), "tools/orvanta-build-content: halvent.wav"});

  // Two sources for one file would make the result depend on the order of writing.
  std::map<std::string, const Output*> byPath;
  for (const Output& out : outputs) {
    std::string key = Upper(out.path);  // the game finds files without regard to letter case
    auto [it, fresh] = byPath.emplace(key, &out);
    if (!fresh) report.errors.push_back(out.source + ": " + out.path + " is also made by " + it->second->source);
  }
  fs::remove_all(tempDir, ec);
  if (!report.errors.empty()) return report;

  std::set<std::string> made;
  for (const Output& out : outputs) {
    bool changed = false;
    if (!WriteIfChanged(outDir / out.path, out.bytes, changed)) {
      report.errors.push_back(out.source + ": cannot write " + (outDir / out.path).string());
      continue;
    }
    made.insert(out.path);
    changed ? ++report.written : ++report.unchanged;
  }
  // Outputs of the last build that no source makes any more.
  std::istringstream old(ReadBytes(outDir / kManifest));
  for (std::string line; std::getline(old, line);) {
    if (line.empty() || made.count(line) || line.find("..") != std::string::npos) continue;
    if (fs::remove(outDir / line, ec)) ++report.removed;
  }
  std::string manifest;
  for (const std::string& path : made) manifest += path + "\n";
  bool changed = false;
  WriteIfChanged(outDir / kManifest, manifest, changed);
  return report;
}

}  // namespace orv::content

namespace orv::content {

// Writes the pictures the drawing code and the pixel text make as PNG files under outDir, and
// the table of map pictures and derived pictures beside them.
std::string ExportPictures(const std::string& contentDirText, const std::string& outDirText, const std::string& mapTable) {
  const fs::path contentDir(contentDirText), outDir(outDirText), pictures = contentDir / "pictures";
  std::map<int, std::string> mapFiles;
  std::istringstream lines(mapTable);
  std::string table, line;
  for (; std::getline(lines, line);) {
    table += line + "\n";
    std::istringstream words(line);
    std::string kind, file;
    int number = -1;
    if (words >> kind >> number >> file && kind == "map") mapFiles[number] = file;
  }
  std::map<std::string, PixelFile> files;
  std::vector<std::string> errors;
  for (const std::string& rel : SortedFiles(pictures)) {
    if (!EndsWith(rel, ".txt")) continue;
    PixelFile f;
    f.rel = rel.substr(0, rel.size() - 4);
    std::string error;
    if (!ParsePixelText(ReadBytes(pictures / rel), "pictures/" + rel, f.source, error)) return error;
    files.emplace(f.rel, std::move(f));
  }
  std::string derived;
  const auto write = [&](const std::string& rel, const Picture& picture) {
    std::error_code ec;
    fs::create_directories((outDir / rel).parent_path(), ec);
    return SavePng((outDir / rel).string(), picture, true);
  };
  for (auto& [rel, f] : files) {
    if (f.source.kind == PixelSource::Kind::Grid) {
      if (std::string why = write(rel + ".png", f.source.picture); !why.empty()) return why;
    } else {
      derived += std::string(f.source.kind == PixelSource::Kind::MirrorOf ? "mirror " : "mask ") + rel + " " +
                 f.source.other + "\n";
    }
  }
  for (const ArtPiece& piece : ArtRegistry()) {
    std::string rel = piece.Path.substr(0, piece.Path.size() - 4) + ".png";
    if (piece.Path.rfind("Images/Map/", 0) == 0) {
      const std::string name = piece.Path.substr(11);
      rel.clear();
      for (const auto& [number, file] : mapFiles)
        if (MapPictureName(number) == name) rel = "Images/Map/" + file;
      if (rel.empty()) return "no name in the table for " + piece.Path;
    }
    if (std::string why = write(rel, piece.Paint()); !why.empty()) return why;
  }
  std::ofstream out(outDir / "table.txt", std::ios::binary | std::ios::trunc);
  out << table << "\n# Pictures made from another.\n" << derived;
  return out.flush() ? "" : "cannot write the table";
}

}  // namespace orv::content
