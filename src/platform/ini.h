// Reading one value from an INI-style file, the way the desktop INI reader does it.
#pragma once

#include <string>

namespace orv {

// Sections in brackets, key=value lines; section and key names match without regard to letter
// case and the first match wins; blanks around the value are removed and a value wholly inside
// matching quotes loses them; lines starting with ";" are ignored; at most `maxChars` characters
// are returned. A missing file (or one that is no regular file, or too large), section or key gives "". Files are read as raw bytes; "\r\n" and
// "\n" both end lines.
std::string IniRead(const std::string& path, const std::string& section, const std::string& key,
                    size_t maxChars = 254);
// The same lookup in a file's bytes already read.
std::string IniReadText(const std::string& text, const std::string& section, const std::string& key,
                        size_t maxChars = 254);

// Helpers shared with the INI writer, so both read a line the same way.
bool IniSameName(const std::string& a, const std::string& b);  // letter case ignored
std::string IniTrim(const std::string& s);                     // blanks and "\r" removed at both ends

}  // namespace orv
