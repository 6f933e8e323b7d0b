// The INI line reader; lookups read the file afresh on every call, nothing is cached.
#include "platform/ini.h"

#include "platform/data_read.h"

namespace orv {

namespace {

// Turns INI text into lines of three kinds and looks up single values in them. IniRead loads the
// file and hands its text to IniReadText, which steps an IniReader through it; each step has
// ParseIniLine sort one line into a section, a key or nothing. The reader remembers the section
// names it has met, in folded form, so that a section's second occurrence is reported as a repeat
// and its keys are passed over.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

// The result is a view into the caller's characters, so it lives no longer than they do. A string
// of blanks gives an empty view.
std::string_view Trimmed(std::string_view s) {
  size_t b = 0, e = s.size();
  while (b < e && IsBlank(s[b])) ++b;
  while (e > b && IsBlank(s[e - 1])) --e;
  return s.substr(b, e - b);
}

// Only A-Z: a Latin-1 capital must not match its small letter, whatever the C library's locale.
char Folded(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

std::string IniTrim(std::string_view s) { return std::string(Trimmed(s)); }

std::string IniFold(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = Folded(c);
  return out;
}

bool IniSameName(std::string_view a, std::string_view b) {
  // Besides being quick, this keeps the loop from reading past the end of b.
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (Folded(a[i]) != Folded(b[i])) return false;
  return true;
}

IniLine ParseIniLine(std::string_view raw) {
  const std::string_view line = Trimmed(raw);
  IniLine out;
  if (line.empty() || line[0] == ';') return out;
  if (line[0] == '[') {
    const size_t close = line.find(']');
    out.kind = IniLine::Kind::kSection;
    // For "[ab]" the bracket is at 3, so 2 characters are taken from 1. Without a closing bracket
    // the rest of the line is the name; text after the bracket is dropped.
    out.name = Trimmed(line.substr(1, close == std::string_view::npos ? std::string_view::npos : close - 1));
    return out;
  }
  // The first "=" splits the line, so "a=b=c" is key "a" with value "b=c".
  const size_t eq = line.find('=');
  if (eq == std::string_view::npos) return out;
  out.kind = IniLine::Kind::kKey;
  out.name = Trimmed(line.substr(0, eq));
  out.value = Trimmed(line.substr(eq + 1));
  return out;
}

bool IniReader::Next() {
  while (pos_ < text_.size()) {
    size_t end = text_.find('\n', pos_);
    if (end == std::string_view::npos) end = text_.size();
    line_ = ParseIniLine(text_.substr(pos_, end - pos_));
    // Steps over the newline. After a last line without one this passes the end of the text, which
    // ends the loop on the next call.
    pos_ = end + 1;
    switch (line_.kind) {
      case IniLine::Kind::kNothing:
        break;
      case IniLine::Kind::kSection:
        reading_ = sections_.insert(IniFold(line_.name)).second;
        what_ = reading_ ? What::kSection : What::kRepeatedSection;
        // Repeated keys are judged within one section, so each heading starts a new set.
        keys_.clear();
        return true;
      case IniLine::Kind::kKey:
        if (!reading_) break;
        // With trackKeys_ off nothing is inserted and duplicates also come out as kKey.
        what_ = !trackKeys_ || keys_.insert(IniFold(line_.name)).second ? What::kKey : What::kRepeatedKey;
        return true;
    }
  }
  return false;
}

std::string IniReader::Value(size_t maxChars) const {
  std::string_view v = line_.value;
  // The length check keeps a lone quote mark from counting as a pair. Quotes go before the cut, so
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
      if (inSection) return "";  // the section's only occurrence that counts has ended
      inSection = r.Kind() == IniReader::What::kSection && IniSameName(r.Name(), section);
    } else if (inSection && IniSameName(r.Name(), key)) {
      // Returning at the first match means that later duplicates of the key have no effect.
      return r.Value(maxChars);
    }
  }
  return "";
}

}  // namespace orv
