// Parser of pixel-text sources: "palette", "grid", "scale N", "mirror-of PATH", "mask-of PATH".
#include "pixel_text.h"

#include <map>
#include <vector>

#include "base/gif.h"

namespace orv::content {

namespace {

// Only the right end is trimmed. A leading blank stays and counts: it gives SplitWord an empty
// first word, and in the grid it is a cell like any other.
std::string TrimRight(std::string s) {
  while (!s.empty() && (s.back() == '\r' || s.back() == ' ' || s.back() == '\t')) s.pop_back();
  return s;
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Returns -1 for anything that is not a hex digit; callers must test for it before using the
// value.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Accepts both \n and \r\n endings. "a\nb\n" splits into "a", "b" and an empty piece that is
// dropped; empty text gives no lines at all.
std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  size_t pos = 0;
  while (pos <= text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(pos, end - pos);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
    if (end == text.size()) break;
    pos = end + 1;
  }
  // A final newline leaves one empty piece behind; it is not a line of the file.
  if (!lines.empty() && lines.back().empty()) lines.pop_back();
  return lines;
}

// "word rest": the first blank-separated word and what follows it, both trimmed.
void SplitWord(const std::string& line, std::string& word, std::string& rest) {
  size_t i = 0;
  while (i < line.size() && !IsBlank(line[i])) ++i;
  word = line.substr(0, i);
  while (i < line.size() && IsBlank(line[i])) ++i;
  // Blanks at the end of the line would remain here; ParsePixelText has already removed them with
  // TrimRight.
  rest = line.substr(i);
}

}  // namespace

// Exactly black pixels turn white and all others black, so even a nearly black colour counts as
// background.
Picture MaskOf(const Picture& picture) {
  Picture mask(picture.Width(), picture.Height());
  for (int y = 0; y < picture.Height(); ++y) {
    const Pixel* src = picture.Row(y);
    Pixel* dst = mask.Row(y);
    for (int x = 0; x < picture.Width(); ++x) dst[x] = src[x] == kBlack ? kWhite : kBlack;
  }
  return mask;
}

// Flips left to right into a new picture, leaving the source unchanged: at width 5, column 0 takes
// column 4.
Picture MirrorOf(const Picture& picture) {
  Picture out(picture.Width(), picture.Height());
  for (int y = 0; y < picture.Height(); ++y) {
    const Pixel* src = picture.Row(y);
    Pixel* dst = out.Row(y);
    for (int x = 0; x < picture.Width(); ++x) dst[x] = src[picture.Width() - 1 - x];
  }
  return out;
}

// Returns false with "file:line: problem" in error at the first fault, and out may then be partly
// filled. For a derived picture only the kind, path and line are set: the other picture is not
// read here, and out.picture is not drawn.
bool ParsePixelText(const std::string& text, const std::string& file, PixelSource& out, std::string& error) {
  enum class Section { Start, Palette, Grid };
  // Sections only move forward. Once the grid starts, each line is a row or a comment, so "scale"
  // has to come before it.
  Section section = Section::Start;
  std::map<char, Pixel> palette;
  std::vector<std::string> rows;
  int firstRowLine = 0;
  int scale = 1;
  bool sawScale = false, sawPalette = false;
  // Clears what an earlier call left. The checks below rely on a fresh source being of kind Grid
  // until a derived line changes it.
  out = PixelSource{};

  auto fail = [&](int line, const std::string& problem) {
    error = file + ":" + std::to_string(line) + ": " + problem;
    return false;
  };

  std::vector<std::string> lines = SplitLines(text);
  // Blank lines at the end are not rows of the grid.
  size_t lastLine = lines.size();
  while (lastLine > 0 && TrimRight(lines[lastLine - 1]).empty()) --lastLine;

  for (size_t i = 0; i < lastLine; ++i) {
    const int lineNo = static_cast<int>(i) + 1;
    std::string line = TrimRight(lines[i]);
    // Tested before the section, so it holds inside the grid too: a row cannot begin with '#', and
    // '#' can never be a palette character.
    if (!line.empty() && line[0] == '#') continue;
    if (section == Section::Grid) {
      if (line.empty()) return fail(lineNo, "blank line inside the grid");
      if (rows.empty()) firstRowLine = lineNo;
      if (!rows.empty() && line.size() != rows.front().size())
        return fail(lineNo, "row has " + std::to_string(line.size()) + " characters, the first row has " +
                                std::to_string(rows.front().size()));
      for (size_t x = 0; x < line.size(); ++x) {
        // Refusing unknown characters here is what lets the drawing loop at the end index the
        // palette without adding entries by accident.
        if (!palette.count(line[x]))
          return fail(lineNo, std::string("character '") + line[x] + "' (column " + std::to_string(x + 1) +
                                  ") is not in the palette");
      }
      rows.push_back(line);
      continue;
    }
    if (line.empty()) continue;
    std::string word, rest;
    SplitWord(line, word, rest);
    if (word == "palette") {
      if (out.kind != PixelSource::Kind::Grid) return fail(lineNo, "a derived picture has no palette");
      if (sawPalette) return fail(lineNo, "second \"palette\" line");
      if (!rest.empty()) return fail(lineNo, "\"palette\" takes nothing after it");
      sawPalette = true;
      section = Section::Palette;
    } else if (word == "grid") {
      if (out.kind != PixelSource::Kind::Grid) return fail(lineNo, "a derived picture has no grid");
      if (!sawPalette) return fail(lineNo, "\"grid\" before \"palette\"");
      if (!rest.empty()) return fail(lineNo, "\"grid\" takes nothing after it");
      section = Section::Grid;
    } else if (word == "scale") {
      if (sawScale) return fail(lineNo, "second \"scale\" line");
      int n = 0;
      // At most three digits are let through, so std::stoi cannot overflow or throw; "100" passes
      // this test and then fails the range check.
      bool digits = !rest.empty() && rest.size() <= 3;
      for (char c : rest) digits = digits && c >= '0' && c <= '9';
      if (digits) n = std::stoi(rest);
      if (!digits || n < 1 || n > 64) return fail(lineNo, "\"scale\" needs a whole number from 1 to 64");
      scale = n;
      sawScale = true;
    } else if (word == "mirror-of" || word == "mask-of") {
      // The first derived line changes the kind, so a second one is refused here as well.
      if (sawPalette || out.kind != PixelSource::Kind::Grid)
        return fail(lineNo, "\"" + word + "\" stands alone: no palette, grid or second source");
      if (rest.empty()) return fail(lineNo, "\"" + word + "\" needs the path of another picture");
      out.kind = word == "mirror-of" ? PixelSource::Kind::MirrorOf : PixelSource::Kind::MaskOf;
      out.other = rest;
      out.otherLine = lineNo;
    } else if (section == Section::Palette) {
      if (word.size() != 1) return fail(lineNo, "palette entry must be one character, blanks, and RRGGBB");
      if (rest.size() != 6) return fail(lineNo, "colour must be six hex digits (RRGGBB)");
      int value = 0;
      for (char c : rest) {
        int d = HexDigit(c);
        if (d < 0) return fail(lineNo, "colour must be six hex digits (RRGGBB)");
        // Builds the number digit by digit: "ff8000" goes 15, 255, 4088 and ends as 0xff8000. Six
        // digits always fit in an int.
        value = value * 16 + d;
      }
      if (palette.count(word[0])) return fail(lineNo, std::string("character '") + word[0] + "' defined twice");
      palette[word[0]] = static_cast<Pixel>(value);
    } else {
      return fail(lineNo, "unknown line \"" + line + "\"");
    }
  }

  if (out.kind != PixelSource::Kind::Grid) {
    // Checked only at the end because "scale" may stand before or after the derived line; the
    // message points at the derived line.
    if (sawScale) return fail(out.otherLine, "a derived picture takes no \"scale\"");
    return true;
  }
  if (section != Section::Grid) return fail(static_cast<int>(lastLine) + 1, "no \"grid\"");
  if (rows.empty()) return fail(static_cast<int>(lastLine) + 1, "the grid has no rows");
  // The size limit applies after scaling: 16 characters at scale 4 make a picture 64 wide.
  const int w = static_cast<int>(rows.front().size()) * scale;
  const int h = static_cast<int>(rows.size()) * scale;
  if (w > kMaxGifSide || h > kMaxGifSide)
    return fail(firstRowLine, "picture of " + std::to_string(w) + " x " + std::to_string(h) + " is too large");
  out.picture.Reset(w, h);
  for (int y = 0; y < h; ++y) {
    // Whole-number division repeats each row and character scale times: at scale 3, y = 0 to 2
    // read row 0 and y = 3 starts row 1.
    const std::string& row = rows[y / scale];
    Pixel* dst = out.picture.Row(y);
    for (int x = 0; x < w; ++x) dst[x] = palette[row[x / scale]];
  }
  return true;
}

}  // namespace orv::content
