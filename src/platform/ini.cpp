// A small INI reader: every call reads the file afresh, nothing is cached.
#include "platform/ini.h"

#include "platform/data_read.h"

namespace orv {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

}  // namespace

std::string IniTrim(const std::string& s) {
  size_t b = 0, e = s.size();
  while (b < e && IsBlank(s[b])) ++b;
  while (e > b && IsBlank(s[e - 1])) --e;
  return s.substr(b, e - b);
}

bool IniSameName(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

std::string IniRead(const std::string& path, const std::string& section, const std::string& key,
                    size_t maxChars) {
  std::string text;
  if (!ReadDataFile(path, text)) return "";  // a folder, pipe or oversized file reads as missing
  return IniReadText(text, section, key, maxChars);
}

std::string IniReadText(const std::string& text, const std::string& section, const std::string& key,
                        size_t maxChars) {
  if (section.empty() || key.empty()) return "";

  bool inSection = false;
  size_t pos = 0;
  while (pos < text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string::npos) end = text.size();
    std::string line = IniTrim(text.substr(pos, end - pos));
    pos = end + 1;
    if (line.empty() || line[0] == ';') continue;
    if (line[0] == '[') {
      size_t close = line.find(']');
      std::string name = IniTrim(line.substr(1, close == std::string::npos ? std::string::npos : close - 1));
      // The first section of that name is the one read; a later duplicate does not reopen it.
      if (inSection) return "";
      inSection = IniSameName(name, section);
      continue;
    }
    if (!inSection) continue;
    size_t eq = line.find('=');
    if (eq == std::string::npos) continue;
    if (!IniSameName(IniTrim(line.substr(0, eq)), key)) continue;
    std::string value = IniTrim(line.substr(eq + 1));
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front())
      value = value.substr(1, value.size() - 2);
    if (value.size() > maxChars) value.resize(maxChars);
    return value;
  }
  return "";
}

}  // namespace orv
