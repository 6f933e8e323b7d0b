// Readers and the writer of the encoded field scheme.
#include "core/data_file.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

#include "base/failure.h"
#include "core/numbers.h"
#include "base/data_read.h"
#include "base/ini.h"

namespace orv {

std::string ReadIniValue(const std::string& section, const std::string& key, const std::string& file) {
  return IniRead(file, section, key);
}

std::string DecodeField(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (unsigned char c : text) out += static_cast<char>(c / kCodeFactor);
  return out;
}

std::string DecodeDataField(const std::string& rawValue, const std::string& rawLength, const std::string& where) {
  // A missing length key simply means no value; only a length that is there but does not
  // decode is worth a line in the fault log.
  if (rawLength.empty()) return "";
  const std::string length = DecodeField(rawLength);
  const std::string value = DecodeField(rawValue);
  int32_t n = 0;
  Guarded([&] {
    std::string digits = length.size() > 4 ? length.substr(4, 2) : std::string();
    n = ToInt32(digits, where);
  });
  if (n < 0) return "";  // a negative cut fails: nothing is returned
  if (value.size() <= 4) return "";
  return value.substr(4, static_cast<size_t>(n));
}

std::string ReadDataField(const std::string& key, const std::string& lengthKey, const std::string& file) {
  if (key.empty()) return "";
  return DecodeDataField(ReadIniValue("GEN", key, file), ReadIniValue("GEN", lengthKey, file), file + ":" + lengthKey);
}

std::string EncodeProblem(const std::string& value) {
  if (value.size() > 99) return "value has " + std::to_string(value.size()) + " characters; at most 99 fit";
  for (unsigned char c : value) {
    if (c < 32 || c > 126) {
      char buf[64];
      std::snprintf(buf, sizeof buf, "character code %u cannot be stored", static_cast<unsigned>(c));
      return buf;
    }
  }
  return "";
}

std::string EncodeText(const std::string& plain) {
  std::string out;
  out.reserve(plain.size());
  for (unsigned char c : plain) out += static_cast<char>(c * kCodeFactor);
  return out;
}


namespace {

struct IniText {
  bool readable = true;  // false: the file exists but is no data file to rewrite (a folder, too large)
  std::vector<std::string> lines;
  const char* eol = "\r\n";  // kept as the file has it
};

IniText LoadIniText(const std::string& file) {
  IniText t;
  std::string text;
  if (!ReadDataFile(file, text)) {
    // A missing file is made anew; anything else that cannot be read must not be replaced.
    std::error_code ec;
    t.readable = file.find('\0') == std::string::npos && !std::filesystem::exists(file, ec) && !ec;
    return t;
  }
  if (text.find("\r\n") == std::string::npos && text.find('\n') != std::string::npos) t.eol = "\n";
  size_t pos = 0;
  while (pos < text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(pos, end - pos);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    t.lines.push_back(line);
    pos = end + 1;
  }
  return t;
}

void SetIniLine(IniText& t, const std::string& section, const std::string& key, const std::string& value) {
  auto& lines = t.lines;
  const std::string entry = key + "=" + value;
  int sectionLine = -1, sectionEnd = static_cast<int>(lines.size());
  // Lines are read as the game reads them, so the key replaced is the one the game would find.
  for (int i = 0; i < static_cast<int>(lines.size()); ++i) {
    const IniLine l = ParseIniLine(lines[i]);
    if (l.kind != IniLine::Kind::kSection) continue;
    if (sectionLine >= 0) {
      sectionEnd = i;
      break;
    }
    if (EqualNoCase(l.name, section)) sectionLine = i;
  }
  if (sectionLine < 0) {
    if (!lines.empty() && !Trim(lines.back()).empty()) lines.push_back("");
    lines.push_back("[" + section + "]");
    lines.push_back(entry);
    return;
  }
  for (int i = sectionLine + 1; i < sectionEnd; ++i) {
    const IniLine l = ParseIniLine(lines[i]);
    if (l.kind == IniLine::Kind::kKey && EqualNoCase(l.name, key)) {
      lines[i] = entry;
      return;
    }
  }
  // After the section's last non-blank line, so blank separators stay between sections.
  int at = sectionEnd;
  while (at > sectionLine + 1 && Trim(lines[at - 1]).empty()) --at;
  lines.insert(lines.begin() + at, entry);
}

// Written beside the file and renamed over it, so a failed write leaves the old file whole.
bool SaveIniText(const std::string& file, const IniText& t) {
  const std::string tmp = file + ".tmp";
  bool ok;
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    for (const auto& l : t.lines) out << l << t.eol;
    out.flush();
    ok = static_cast<bool>(out);
  }
  if (ok && std::rename(tmp.c_str(), file.c_str()) == 0) return true;
  std::remove(tmp.c_str());
  return false;
}

}  // namespace

bool WriteIniValue(const std::string& file, const std::string& section, const std::string& key,
                   const std::string& value) {
  IniText t = LoadIniText(file);
  if (!t.readable) return false;
  SetIniLine(t, section, key, value);
  return SaveIniText(file, t);
}

std::string WriteDataField(const std::string& file, const std::string& key, const std::string& lengthKey,
                           const std::string& value) {
  if (key.empty() || lengthKey.empty()) return "the key and the length key must not be empty";
  if (EqualNoCase(key, lengthKey)) return "the key and the length key must differ";
  std::string problem = EncodeProblem(value);
  if (!problem.empty()) return problem;
  char len[3];
  std::snprintf(len, sizeof len, "%02zu", value.size());
  std::string filler = kFieldFiller;
  // Both keys in one write: the file never holds a value without its length.
  IniText t = LoadIniText(file);
  if (!t.readable) return "cannot read " + file + ": " + DataFileProblem(file);
  SetIniLine(t, "GEN", key, EncodeText(filler + value));
  SetIniLine(t, "GEN", lengthKey, EncodeText(filler + len));
  return SaveIniText(file, t) ? "" : "cannot write " + file;
}

}  // namespace orv
