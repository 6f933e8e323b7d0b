// The INI line reader; lookups read the file afresh on every call, nothing is cached.
#include "base/ini.h"

#include "base/data_read.h"

namespace orv {

// The name and value are views into the caller's text and must not outlive it.
IniLine ParseIniLine(std::string_view raw) {
  const std::string_view line = TrimmedView(raw);
  IniLine out;
  if (line.empty() || line[0] == ';') return out;
  if (line[0] == '[') {
    const size_t close = line.find(']');
    out.kind = IniLine::Kind::kSection;
    // For "[ab] x", close is 3 and two characters are taken, giving "ab"; without a "]" the rest
    // of the line is the name.
    out.name = TrimmedView(line.substr(1, close == std::string_view::npos ? std::string_view::npos : close - 1));
    return out;
  }
  const size_t eq = line.find('=');
  if (eq == std::string_view::npos) return out;
  out.kind = IniLine::Kind::kKey;
  out.name = TrimmedView(line.substr(0, eq));
  // Only the first "=" splits, so "a=b=c" gives the key "a" and the value "b=c".
  out.value = TrimmedView(line.substr(eq + 1));
  return out;
}

bool IniReader::Next() {
  while (pos_ < text_.size()) {
    size_t end = text_.find('\n', pos_);
    if (end == std::string_view::npos) end = text_.size();
    line_ = ParseIniLine(text_.substr(pos_, end - pos_));
    // After a last line without "\n" this is one past the size, which ends the loop before substr
    // could see it.
    pos_ = end + 1;
    switch (line_.kind) {
      case IniLine::Kind::kNothing:
        break;
      case IniLine::Kind::kSection:
        // A failed insert means the name came before in some letter case; reading_ then stays
        // false, and key lines are skipped until a new section name.
        reading_ = sections_.insert(Lower(line_.name)).second;
        what_ = reading_ ? What::kSection : What::kRepeatedSection;
        keys_.clear();
        return true;
      case IniLine::Kind::kKey:
        if (!reading_) break;
        // Without trackKeys_ the test stops early and keys_ stays empty.
        what_ = !trackKeys_ || keys_.insert(Lower(line_.name)).second ? What::kKey : What::kRepeatedKey;
        return true;
    }
  }
  return false;
}

std::string IniReader::Value(size_t maxChars) const {
  std::string_view v = line_.value;
  // The length test keeps a lone quote from counting as both ends. Quotes go before the cut, so
  // they don't use up maxChars.
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) v = v.substr(1, v.size() - 2);
  return std::string(v.substr(0, maxChars));
}

std::string IniRead(const std::string& path, const std::string& section, const std::string& key,
                    size_t maxChars) {
  std::string text;
  if (!ReadDataFile(path, text)) return "";  // a folder, pipe or oversized file reads as missing
  return IniReadText(text, section, key, maxChars);
}

std::string IniReadText(std::string_view text, const std::string& section, const std::string& key,
                        size_t maxChars) {
  if (section.empty() || key.empty()) return "";
  IniReader r(text);
  bool inSection = false;
  while (r.Next()) {
    if (r.Kind() == IniReader::What::kSection || r.Kind() == IniReader::What::kRepeatedSection) {
      // Reading on could find nothing, since the reader skips the keys of a repeated section.
      if (inSection) return "";  // the section's only occurrence that counts has ended
      inSection = r.Kind() == IniReader::What::kSection && EqualNoCase(r.Name(), section);
    } else if (inSection && EqualNoCase(r.Name(), key)) {
      return r.Value(maxChars);
    }
  }
  return "";
}

}  // namespace orv
