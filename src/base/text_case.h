// Blanks and letter case in the game's texts. Only A-Z fold: the texts are Latin-1 bytes, and a
// Latin-1 capital must not match its small letter whatever the C library's locale says.
#pragma once

#include <string>
#include <string_view>

namespace orv {

inline bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

// The text without blanks (space, tab, CR, VT, FF) at either end.
inline std::string_view TrimmedView(std::string_view s) {
  size_t b = 0, e = s.size();
  while (b < e && IsBlank(s[b])) ++b;
  while (e > b && IsBlank(s[e - 1])) --e;
  return s.substr(b, e - b);
}
inline std::string Trim(std::string_view s) { return std::string(TrimmedView(s)); }

inline char FoldedAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
inline std::string Lower(std::string_view text) {
  std::string s(text);
  for (char& c : s) c = FoldedAscii(c);
  return s;
}
inline std::string Upper(std::string_view text) {
  std::string s(text);
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return s;
}
inline bool EqualNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (FoldedAscii(a[i]) != FoldedAscii(b[i])) return false;
  return true;
}

}  // namespace orv
