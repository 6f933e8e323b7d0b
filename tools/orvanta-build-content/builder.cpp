// The content builder: pictures from image files and the picture table, levels and data files with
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

#include "core/data_file.h"
#include "base/failure.h"
#include "base/gif.h"
#include "base/picture_table.h"
#include "base/png.h"
#include "base/text_case.h"
#include "field/level.h"

namespace orv::content {

namespace fs = std::filesystem;

namespace {

// Turns a content folder into a program folder in two stages. Pictures, data files and the chime
// first become Output records in memory, with problems gathered along the way so that one run can
// report many of them. BuildContent then checks that no two records share a path, and stops there
// if an error was found. Otherwise it compares the records with the disk, writes those that differ
// and removes outputs that the previous manifest lists but this build did not make. ContactSheet
// stands apart from this path and reads finished GIFs back for viewing.
constexpr const char* kManifest = ".content-manifest";
constexpr const char* kTempDir = ".content-tmp";
constexpr const char* kTilesetName = "map-pictures.tsx";  // beside the table, in the sources

// A file that cannot be opened gives an empty string, just as an empty file does; pass ok where
// the two must be told apart. The picture table and the manifest are read without it, so a missing
// one counts as empty.
std::string ReadBytes(const fs::path& path, bool* ok = nullptr) {
  std::ifstream in(path, std::ios::binary);
  if (ok) *ok = static_cast<bool>(in);
  if (!in) return "";
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::string Generic(const fs::path& p) { return p.generic_string(); }

// Every regular file below dir, relative to it, in a fixed order.
std::vector<std::string> SortedFiles(const fs::path& dir) {
  // A folder that does not exist gives an empty list, so a content folder may lack pictures,
  // levels or data. The error_code handed to the iterator makes a failed step end the walk instead
  // of throwing.
  std::vector<std::string> files;
  std::error_code ec;
  if (!fs::is_directory(dir, ec)) return files;
  for (auto it = fs::recursive_directory_iterator(dir, ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec)) {
    if (it->is_regular_file(ec)) files.push_back(Generic(fs::relative(it->path(), dir)));
  }
  // Directory iteration has no specified order; sorting keeps messages and outputs in the same
  // order from run to run.
  std::sort(files.begin(), files.end());
  return files;
}

// The size test must come first, since the unsigned subtraction after it would wrap for a string
// shorter than the tail.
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

// White where the picture is the see-through black, black elsewhere: the mask a picture drawn
// through its mask needs.
Picture MaskOf(const Picture& picture) {
  // The comparison with kBlack is exact, and it works because PictureFromImage moves opaque black
  // to (0, 0, 1). A see-through pixel turns white here, while a visible near-black one turns
  // black.
  Picture mask(picture.Width(), picture.Height());
  for (int y = 0; y < picture.Height(); ++y) {
    const Pixel* src = picture.Row(y);
    Pixel* dst = mask.Row(y);
    for (int x = 0; x < picture.Width(); ++x) dst[x] = src[x] == kBlack ? kWhite : kBlack;
  }
  return mask;
}

Picture MirrorOf(const Picture& picture) {
  Picture out(picture.Width(), picture.Height());
  for (int y = 0; y < picture.Height(); ++y) {
    const Pixel* src = picture.Row(y);
    Pixel* dst = out.Row(y);
    // With a width of 4, columns 0, 1, 2, 3 are taken from 3, 2, 1, 0.
    for (int x = 0; x < picture.Width(); ++x) dst[x] = src[picture.Width() - 1 - x];
  }
  return out;
}

// GIF bytes of a picture, written through the game's own writer.
bool GifBytes(const Picture& picture, const fs::path& tempDir, std::string& bytes, std::string& problem) {
  // The name is fixed, so pictures must pass through here one at a time; the file is removed again
  // once its bytes are read.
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

// An image file as the game's picture: fully transparent pixels become the see-through black,
// opaque pure black the nearest visible colour (an artist never needs to know the rule).
bool PictureFromImage(const std::string& bytes, const std::string& name, Picture& out, std::vector<std::string>& errors) {
  RgbaImage image;
  if (std::string why = ReadPng(bytes, image, kMaxGifSide); !why.empty()) {
    errors.push_back(name + ": " + why);
    return false;
  }
  out.Reset(image.Width, image.Height);
  long partly = 0;
  // Insertion stops once the set holds 257 colours, which is enough to know the limit is passed
  // without storing the colours of a whole photograph. The see-through black takes one of the 256
  // places if the picture uses it.
  std::set<Pixel> colours;
  const uint8_t* p = image.Rgba.data();
  for (int y = 0; y < image.Height; ++y)
    for (int x = 0; x < image.Width; ++x, p += 4) {
      Pixel c = kBlack;
      if (p[3] == 255) {
        c = Rgb(p[0], p[1], p[2]);
        if (c == kBlack) c = Rgb(0, 0, 1);
      } else if (p[3] != 0) {
        // Alpha from 1 to 254 is only counted, so an image with a thousand such pixels gives one
        // message. The pixel stays kBlack, but that picture is never delivered because the method
        // returns false.
        ++partly;
      }
      out.Set(x, y, c);
      if (colours.size() <= 256) colours.insert(c);
    }
  if (partly > 0)
    errors.push_back(name + ": " + std::to_string(partly) +
                     " pixels are partly transparent; the game draws a pixel fully or not at all");
  if (colours.size() > 256)
    errors.push_back(name + ": more than 256 colours (with the see-through black); a GIF holds 256");
  return partly == 0 && colours.size() <= 256;
}

// An entry comes either from a PNG, with made null and the picture already loaded, or from a table
// line, with the picture filled in by ResolveTable. The made pointer leads into the PictureTable,
// which must therefore outlive the entry.
struct TablePicture {
  std::string source;  // what made it, for messages: "pictures/...png" or "pictures/table.txt:LINE"
  const PictureTable::Made* made = nullptr;
  bool resolving = false, done = false, ok = false;
  Picture picture;
};

// Makes a derived picture by first resolving the one it comes from, to whatever depth, so table
// lines may stand in any order. The result is remembered in done and ok, which keeps an entry from
// being made or reported twice. When the source fails, nothing is added here, because its own
// problem has already been reported.
bool ResolveTable(std::map<std::string, TablePicture>& all, TablePicture& t, std::vector<std::string>& errors) {
  if (t.done) return t.ok;
  if (!t.made) return t.done = true, t.ok = !t.picture.Empty();
  // Meeting an entry that is still being resolved means a circle. If A is made from B and B from
  // A, resolving A enters B, which comes back to A and stops here; both then end as done and not
  // ok.
  if (t.resolving) {
    errors.push_back(t.source + ": " + t.made->Output + " is made from itself through " + t.made->Source);
    return false;
  }
  auto it = all.find(t.made->Source);
  if (it == all.end()) {
    errors.push_back(t.source + ": no picture " + t.made->Source + " (pictures/" + t.made->Source + ".png)");
    t.done = true;
    return false;
  }
  t.resolving = true;
  const bool ok = ResolveTable(all, it->second, errors);
  t.resolving = false;
  t.done = true;
  if (!ok) return false;
  t.picture = t.made->How == PictureTable::Made::Kind::Mirror ? MirrorOf(it->second.picture) : MaskOf(it->second.picture);
  return t.ok = true;
}

// Where the levels place map pictures: number -> "levels/FILE:LINE: PICn".
std::multimap<int, std::string> MapPicturesUsed(const fs::path& levels) {
  std::multimap<int, std::string> used;
  for (const std::string& rel : SortedFiles(levels)) {
    std::istringstream in(ReadBytes(levels / rel));
    int n = 0;
    for (std::string line; std::getline(in, line);) {
      ++n;
      // The key must start in the first column and have nothing but digits between PIC and the
      // equals sign. PIC3=12 counts as a use of picture 12, while PICTURE=12 is passed over.
      if (line.size() < 5 || !EqualNoCase(line.substr(0, 3), "PIC")) continue;
      const size_t eq = line.find('=');
      if (eq == std::string::npos || line.find_first_not_of("0123456789", 3) != eq) continue;
      const std::string value = Trim(line.substr(eq + 1));
      // At most five digits are accepted, so std::stoi cannot overflow and throw.
      if (!value.empty() && value.size() < 6 && value.find_first_not_of("0123456789") == std::string::npos)
        used.emplace(std::stoi(value), "levels/" + rel + ":" + std::to_string(n) + ": " + line.substr(0, eq));
    }
  }
  return used;
}

// The Tiled tileset of the map pictures, one tile per table number (the tile's id is the number),
// each showing its PNG source, so the map editor shows a changed picture without a build. Objects
// stand on their top-left corner, as the game places them, so Tiled's Y is the level file's Y.
// `built`: the built world's copy (Images/Map/map-pictures.tsx), showing the GIFs beside it.
std::string MapTileset(const PictureTable& table, const std::map<std::string, TablePicture>& all, bool built) {
  // Width and height start at 1 so that a tileset without pictures still has a valid tile size;
  // otherwise they grow to the largest picture.
  int width = 1, height = 1, count = 0;
  std::string tiles;
  for (const auto& [number, entry] : table.Map) {
    const std::string file = entry.File;
    const auto it = all.find("Images/Map/" + file.substr(0, file.size() - 4));
    // Entries without a usable picture are left out here without a message, since CollectPictures
    // reports them.
    if (it == all.end() || it->second.picture.Empty()) continue;
    const Picture& p = it->second.picture;
    width = std::max(width, p.Width());
    height = std::max(height, p.Height());
    ++count;
    tiles += " <tile id=\"" + std::to_string(number) + "\">\n  <image width=\"" + std::to_string(p.Width()) +
             "\" height=\"" + std::to_string(p.Height()) + "\" source=\"" +
             (built ? MapPictureName(number) : "Images/Map/" + file) + "\"/>\n </tile>\n";
  }
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<!-- Made by orvanta-build-content from table.txt: edit the table, not this file. -->\n"
         "<tileset version=\"1.8\" tiledversion=\"1.8.2\" name=\"map-pictures\" tilewidth=\"" +
         std::to_string(width) + "\" tileheight=\"" + std::to_string(height) + "\" tilecount=\"" +
         std::to_string(count) + "\" columns=\"0\" objectalignment=\"topleft\">\n <grid orientation=\"orthogonal\" width=\"1\" height=\"1\"/>\n" + tiles +
         "</tileset>\n";
}

// Works in an order that matters: read the table, load the PNGs, check the table against them, add
// the derived entries, and only then resolve, measure and encode. Derived entries must all be in
// the map before the first is resolved, because one may be made from another. The source-side
// tileset is handed back as text so that the caller can hold it until the build is known to have
// no errors.
void CollectPictures(const fs::path& contentDir, const fs::path& tempDir, std::vector<Output>& outputs,
                     std::vector<std::string>& errors, std::vector<std::string>& warnings, std::string& tileset) {
  const fs::path pictures = contentDir / "pictures";
  const std::string tableName = "pictures/table.txt";
  // Without a table there are no map pictures, nothing made from another and no size rules.
  std::vector<std::string> problems;
  const PictureTable table = ReadPictureTable(ReadBytes(pictures / "table.txt"), problems);
  for (const std::string& p : problems) errors.push_back(tableName + ":" + p);

  // Every picture by its path under pictures/ without the extension, and the file it becomes.
  std::map<std::string, TablePicture> all;
  std::map<std::string, std::string> outputOf;
  for (const std::string& rel : SortedFiles(pictures)) {
    // The build writes the tileset file into this same folder, so without this test the next build
    // would report it as not being a PNG.
    if (rel == "table.txt" || rel == kTilesetName) continue;
    const std::string name = "pictures/" + rel;
    if (!EndsWith(Lower(rel), ".png")) {
      errors.push_back(name + ": not a PNG file (pictures are PNG images)");
      continue;
    }
    const std::string path = rel.substr(0, rel.size() - 4);
    std::string output = path + ".gif";
    if (rel.rfind("Images/Map/", 0) == 0) {
      // The 11 is the length of "Images/Map/". What remains is the name looked up in the table,
      // and the number found there, not the artist's file name, decides the output name.
      const int number = table.NumberOf(rel.substr(11));
      if (number < 0) {
        errors.push_back(name + ": no map number for it in " + tableName + " (add \"map NUMBER " + rel.substr(11) + "\")");
        continue;
      }
      output = "Images/Map/" + MapPictureName(number);
    }
    TablePicture& t = all[path];
    t.source = name;
    // A picture that failed stays in the map as an empty one. Table lines that refer to it still
    // find it and fail quietly, instead of adding a misleading message that there is no such
    // picture.
    if (!PictureFromImage(ReadBytes(pictures / rel), name, t.picture, errors)) t.picture = Picture();
    outputOf[path] = output;
  }
  for (const auto& [number, entry] : table.Map)
    if (!EndsWith(Lower(entry.File), ".png") || !all.count("Images/Map/" + entry.File.substr(0, entry.File.size() - 4)))
      errors.push_back(tableName + ":" + std::to_string(entry.Line) + ": no file pictures/Images/Map/" + entry.File);
  for (const PictureTable::Made& m : table.MadeFrom) {
    // Indexing creates the entry when the name is new. A source that is already set means that a
    // PNG or an earlier table line has taken the name, and that first claim is kept.
    TablePicture& t = all[m.Output];
    if (t.made || !t.source.empty()) {
      errors.push_back(tableName + ":" + std::to_string(m.Line) + ": " + m.Output + " is also " + t.source);
      continue;
    }
    t.source = tableName + ":" + std::to_string(m.Line);
    // The pointer stays valid because table is a local that is not changed after it is read.
    t.made = &m;
    outputOf[m.Output] = m.Output + ".gif";
  }
  for (auto& [path, t] : all) {
    // Resolving adds nothing to the map, so this loop and the references held inside the recursion
    // stay valid. A later entry may already have been resolved as the source of an earlier one,
    // and then returns its stored result.
    if (!ResolveTable(all, t, errors)) continue;
    if (const PictureTable::Size* size = table.SizeFor(path);
        size && (t.picture.Width() != size->Width || t.picture.Height() != size->Height)) {
      errors.push_back(t.source + ": " + std::to_string(t.picture.Width()) + " x " + std::to_string(t.picture.Height()) +
                       " pixels; the screen's layout needs " + std::to_string(size->Width) + " x " +
                       std::to_string(size->Height) + " (" + tableName + ":" + std::to_string(size->Line) + ")");
      continue;
    }
    Output out{outputOf[path], "", t.source};
    std::string problem;
    if (!GifBytes(t.picture, tempDir, out.bytes, problem)) {
      errors.push_back(t.source + ": " + problem);
      continue;
    }
    outputs.push_back(std::move(out));
  }
  tileset = MapTileset(table, all, false);
  // The two copies differ only in the image paths: the source one points at PNGs under Images/Map,
  // the built one at the numbered GIFs beside it.
  outputs.push_back({"Images/Map/" + std::string(kTilesetName), MapTileset(table, all, true), tableName});
  // Characters of a level's script are "PIC" keys too, but of section CCHAR, naming NPC pictures:
  // only values that are numbers are map pictures.
  const std::multimap<int, std::string> used = MapPicturesUsed(contentDir / "levels");
  for (const auto& [number, where] : used)
    if (!table.Map.count(number))
      warnings.push_back(where + ": no map picture " + std::to_string(number) + " in " + tableName +
                         " (the game shows nothing there)");
  for (const auto& [number, entry] : table.Map)
    if (!used.count(number))
      warnings.push_back(tableName + ":" + std::to_string(entry.Line) + ": map picture " + std::to_string(number) + " (" +
                         entry.File + ") is used by no level");
}

// ---- Levels and data files ----

// Copies an INI source; its section "ENCODED" holds plain key=value pairs that become encoded
// fields of section "GEN", written by the game's own field writer.
bool BuildDataFile(const fs::path& source, const std::string& name, const fs::path& tempDir, std::string& bytes,
                   std::vector<std::string>& errors) {
  // Works in two passes. The first splits the source into plain lines and encoded fields and
  // reports what is wrong with either; the second puts the plain text into a temporary file, lets
  // WriteDataField add the fields to it one by one, and reads the result back. The second pass is
  // not reached if the first found an error.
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
    // Dropping the carriage return here and adding it again on output gives the same bytes whether
    // the source was saved with CRLF or LF line ends.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const std::string t = Trim(line);
    if (!t.empty() && t[0] == '[') {
      size_t close = t.find(']');
      // For "[gen]" the bracket is found at 4, so three characters are taken and the section is
      // GEN. Without a closing bracket the rest of the line is the name.
      section = Upper(Trim(t.substr(1, close == std::string::npos ? std::string::npos : close - 1)));
      // The ENCODED header itself is not copied. The next header of another name ends the section
      // and goes to the plain text like an ordinary line.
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
    // A field takes up two keys in GEN, its own and the one for its length, so both are tested:
    // STAT0 also claims STATL0. Upper case is used throughout because keys differing only in case
    // count as the same.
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
    // The inner block closes the stream before WriteDataField is given the same path, so the plain
    // text is fully on disk by then.
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    out << plain;
    if (!out) {
      errors.push_back(name + ":1: cannot write " + tmp.string());
      return false;
    }
  }
  // Fields go in source order, which keeps the result repeatable. A failure does not end the loop,
  // so later fields can still report theirs.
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

// Levels are taken from the top of their folder only and land in the root of the program folder.
// Data files may lie in subfolders, which are kept: data/a/b.dat becomes Data/a/b.dat. A file that
// fails adds its errors and no output.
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
  // A missing file and an empty one both read as "", so exists is needed to make sure that an
  // empty output is still created the first time.
  if (ReadBytes(path, &exists) == bytes && exists) return true;
  std::error_code ec;
  fs::create_directories(path.parent_path(), ec);
  // The bytes go to a neighbour of the target, which is then renamed over it. If the write fails,
  // the old file is left as it was.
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

// Steps back over the trailing digits to find where the L goes: NAME10 becomes NAMEL10, NAME
// becomes NAMEL, and a digit inside the name is not taken for an index.
std::string LengthKeyOf(const std::string& key) {
  size_t digits = key.size();
  while (digits > 0 && key[digits - 1] >= '0' && key[digits - 1] <= '9') --digits;
  return key.substr(0, digits) + "L" + key.substr(digits);
}

std::string ChimeWav() {
  // A small bell: three struck notes, each a few decaying partials, then a soft tail.
  constexpr int kRate = 22050;
  constexpr double kPi = 3.14159265358979323846;
  // One and a half seconds, which is 33075 samples.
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
      // Each note rises over its first 4 milliseconds, reaching half strength at 2, because a
      // sudden start would be heard as a click.
      const double attack = std::min(1.0, u / 0.004);
      // The decay rate grows with the partial, so the high ones die first: 3.2 per second for the
      // fundamental, 7.6 for the one at 5.40 times its pitch.
      for (const auto& p : partials) v += n.gain * p[1] * attack * std::exp(-u * (2.2 + p[0])) * std::sin(2 * kPi * n.freq * p[0] * u);
    }
    // The last 0.05 seconds are drawn down towards zero, so the sound does not break off while the
    // notes are still ringing.
    const double fadeOut = std::min(1.0, (total - i) / (0.05 * kRate));
    v = std::clamp(v * 0.55 * fadeOut, -1.0, 1.0);
    // After the clamp the largest value is 32000, which fits a 16-bit sample.
    samples[i] = static_cast<int16_t>(std::lround(v * 32000));
  }
  std::string wav;
  // Bytes are put out lowest first, as WAV requires, whatever the byte order of the machine
  // running the build.
  auto put32 = [&](uint32_t v) {
    for (int b = 0; b < 4; ++b) wav += static_cast<char>((v >> (8 * b)) & 255);
  };
  auto put16 = [&](uint16_t v) {
    wav += static_cast<char>(v & 255);
    wav += static_cast<char>(v >> 8);
  };
  const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
  wav += "RIFF";
  // The size counts what follows this field: 4 bytes of "WAVE", 24 for the format chunk, 8 for the
  // data header and then the samples. With 66150 bytes of samples it is 66186.
  put32(36 + dataBytes);
  wav += "WAVEfmt ";
  put32(16);
  put16(1);  // PCM
  put16(1);  // mono
  put32(kRate);
  // Bytes per second, then bytes per sample frame, then bits per sample. These follow from 16-bit
  // mono and must change together with it.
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
    // A GIF that cannot be loaded is left off the sheet, so one bad file does not prevent a look
    // at the others.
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
    // The second condition keeps a picture wider than the sheet at the start of its row; without
    // it such a picture would first open another, empty row.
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
        // The checker is measured in sheet pixels, so its squares stay 4 wide at any scale.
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
  // Temporary files live inside the program folder under one fixed name, so two builds into the
  // same folder must not run at once.
  const fs::path tempDir = outDir / kTempDir;
  fs::create_directories(tempDir, ec);
  if (ec) {
    report.errors.push_back(outDirText + ":0: cannot create " + tempDir.string());
    return report;
  }

  std::vector<Output> outputs;
  std::string tileset;
  CollectPictures(contentDir, tempDir, outputs, report.errors, report.warnings, tileset);
  CollectData(contentDir, tempDir, outputs, report.errors);
  outputs.push_back({"halvent.wav", ChimeWav(), "tools/orvanta-build-content: halvent.wav"});

  // Two sources for one file would make the result depend on the order of writing.
  std::map<std::string, const Output*> byPath;
  // The map keeps pointers into outputs, so nothing may be added to that vector from here on.
  for (const Output& out : outputs) {
    std::string key = Upper(out.path);  // the game finds files without regard to letter case
    auto [it, fresh] = byPath.emplace(key, &out);
    if (!fresh) report.errors.push_back(out.source + ": " + out.path + " is also made by " + it->second->source);
  }
  // Removed before the error check, so that a build that stops there leaves no temporary folder
  // behind.
  fs::remove_all(tempDir, ec);
  if (!report.errors.empty()) return report;

  // The map editor's tileset lives with the sources it shows; kept in step here, written only when
  // the table or a picture's size changed.
  if (bool changed = false; fs::is_directory(contentDir / "pictures") &&
                            !WriteIfChanged(contentDir / "pictures" / kTilesetName, tileset, changed))
    report.errors.push_back("pictures/" + std::string(kTilesetName) + ": cannot write it");

  // Being a sorted set, it also gives the manifest a fixed order.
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
    // Only names from the old manifest are considered for removal, so files put into the program
    // folder by hand stay. A line with two dots in it is passed over, as it could lead out of that
    // folder.
    if (line.empty() || made.count(line) || line.find("..") != std::string::npos) continue;
    // Removing a file that is already gone returns false and is not counted.
    if (fs::remove(outDir / line, ec)) ++report.removed;
  }
  std::string manifest;
  for (const std::string& path : made) manifest += path + "\n";
  bool changed = false;
  WriteIfChanged(outDir / kManifest, manifest, changed);
  return report;
}

}  // namespace orv::content

