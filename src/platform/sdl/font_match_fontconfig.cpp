// Font matching on the desktop: fontconfig, with the configuration's metric-compatible stand-ins.
#include <fontconfig/fontconfig.h>

#include <cstdio>
#include <string_view>
#include <vector>

#include "platform/sdl/font_match.h"

// fontconfig leaks a few bytes while parsing its configuration, once per process (FcInit alone
// does it); without this every sanitizer build that draws text would fail at exit. Under X, SDL's
// session-bus connection leaves one buffer of about 1 KB that libdbus reallocated itself (the
// only frame above realloc is libdbus's own, without symbols): the desktop build failed at exit
// on it. Both are named by library, as nothing of ours is on those stacks.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libfontconfig.so\n"
         "leak:libdbus-1.so.3\n";
}

// A suppression that took is no news: the sanitized game ends as quietly as the release one, and
// the linter's report holds only its own lines.
extern "C" const char* __lsan_default_options() { return "print_suppressions=0"; }

namespace orv {

namespace {

bool SameName(std::string_view a, std::string_view b) {
  return a.size() == b.size() && FcStrCmpIgnoreCase(reinterpret_cast<const FcChar8*>(std::string(a).c_str()),
                                                    reinterpret_cast<const FcChar8*>(std::string(b).c_str())) == 0;
}

}  // namespace

bool StartFontMatching() {
  if (FcInit()) return true;
  std::fprintf(stderr, "text: fontconfig did not start\n");
  return false;
}

// Asks fontconfig for the face; true when the face is the family asked for or one that the
// configuration binds to it as a stand-in (Liberation Sans for Arial), not a generic default.
bool MatchFont(const std::string& family, bool bold, bool italic, FontMatch& r) {
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);

  // The names the configuration bound strongly: the family and its metric-compatible aliases.
  std::vector<std::string> wanted;
  FcPatternIter iter;
  FcPatternIterStart(pattern, &iter);
  do {
    if (FcPatternIterIsValid(pattern, &iter) == FcFalse) break;
    if (std::string_view(FcPatternIterGetObject(pattern, &iter)) != FC_FAMILY) continue;
    for (int i = 0; i < FcPatternIterValueCount(pattern, &iter); ++i) {
      FcValue value;
      FcValueBinding binding;
      if (FcPatternIterGetValue(pattern, &iter, i, &value, &binding) == FcResultMatch && value.type == FcTypeString &&
          binding != FcValueBindingWeak)
        wanted.emplace_back(reinterpret_cast<const char*>(value.u.s));
    }
  } while (FcPatternIterNext(pattern, &iter));

  FcResult result;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  FcPatternDestroy(pattern);
  if (!match) return false;

  bool familyOk = false;
  FcChar8* s = nullptr;
  for (int i = 0; FcPatternGetString(match, FC_FAMILY, i, &s) == FcResultMatch; ++i)
    for (const auto& w : wanted) familyOk = familyOk || SameName(reinterpret_cast<const char*>(s), w);
  if (FcPatternGetString(match, FC_FILE, 0, &s) == FcResultMatch) r.File = reinterpret_cast<const char*>(s);
  int weight = FC_WEIGHT_REGULAR, slant = FC_SLANT_ROMAN;
  FcPatternGetInteger(match, FC_WEIGHT, 0, &weight);
  FcPatternGetInteger(match, FC_SLANT, 0, &slant);
  r.FakeBold = bold && weight < FC_WEIGHT_DEMIBOLD;
  r.FakeItalic = italic && slant == FC_SLANT_ROMAN;
  FcPatternDestroy(match);
  return familyOk && !r.File.empty();
}

}  // namespace orv
