// The game's one INI line reader, and the single-value lookup the desktop INI reader offers.
#pragma once

#include "base/text_case.h"  // names compare and trim as text_case.h says

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_set>

namespace orv {

// The longest value a lookup returns; a longer one is cut to this many characters.
inline constexpr size_t kIniValueChars = 254;

// One line on its own: a section header, a key line, or neither (blank, comment, no "=").
// Blanks (space, tab, CR, VT, FF) around names and values are removed; a header's name runs from
// "[" to the first "]" or the line's end; the key is what comes before the first "=".
struct IniLine {
  enum class Kind { kNothing, kSection, kKey };
  Kind kind = Kind::kNothing;
  std::string_view name;   // section or key name, as written
  std::string_view value;  // key lines: the value as written, quotes still on
};
IniLine ParseIniLine(std::string_view line);

// Reads a whole INI text line by line the way every reader of the game's files does. Lines end
// at "\n" (so "\r\n" too); bytes are taken as they stand, Latin-1 or not. Names match with only
// A-Z folded. Only the first section of a name is read: a later one comes as kRepeatedSection
// and its keys are skipped, as are key lines before the first header.
class IniReader {
 public:
  enum class What { kSection, kRepeatedSection, kKey, kRepeatedKey };

  // With `trackKeys`, a key written again in its section comes as kRepeatedKey (a lookup reads
  // the first only); without, every key line comes as kKey and the caller keeps the first.
  explicit IniReader(std::string_view text, bool trackKeys = false) : text_(text), trackKeys_(trackKeys) {}

  // Moves to the next header or key line that counts; false at the end of the text.
  bool Next();

  What Kind() const { return what_; }
  std::string_view Name() const { return line_.name; }      // section or key, as written
  std::string_view Written() const { return line_.value; }  // as written, quotes still on
  // The value a lookup gives: quotes around the whole of it removed, cut to maxChars.
  std::string Value(size_t maxChars = kIniValueChars) const;

 private:
  std::string_view text_;
  size_t pos_ = 0;
  bool trackKeys_;
  bool reading_ = false;  // inside the first section of its name
  std::unordered_set<std::string> sections_, keys_;
  What what_ = What::kSection;
  IniLine line_;
};

// Sections in brackets, key=value lines; section and key names match without regard to letter
// case and the first match wins; blanks around the value are removed and a value wholly inside
// matching quotes loses them; lines starting with ";" are ignored; at most `maxChars` characters
// are returned. A missing file (or one that is no regular file, or too large), section or key gives "".
std::string IniRead(const std::string& path, const std::string& section, const std::string& key,
                    size_t maxChars = kIniValueChars);
// The same lookup in a file's bytes already read.
std::string IniReadText(std::string_view text, const std::string& section, const std::string& key,
                        size_t maxChars = kIniValueChars);


}  // namespace orv
