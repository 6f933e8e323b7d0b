// Text drawing with SDL_ttf; family names are resolved by font_match.h, fonts and rendered strings
// are cached so that menus redrawing the same texts every frame open and allocate nothing.
#include "platform/text.h"
#include "base/text_bytes.h"
#include "platform/sdl/font_match.h"

#include <SDL_ttf.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <set>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <vector>

namespace orv {

namespace {

using Resolved = FontMatch;

// Text rendered once: which pixels of its box are ink.
struct Rendered {
  int W = 0, H = 0;
  std::vector<uint8_t> Ink;
};

bool ValidUtf8(const std::string& text) {
  size_t i = 0, n = text.size();
  while (i < n) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    size_t extra = c < 0x80 ? 0 : (c >= 0xC2 && c <= 0xDF) ? 1 : (c >= 0xE0 && c <= 0xEF) ? 2 : (c >= 0xF0 && c <= 0xF4) ? 3 : 4;
    if (extra == 4 || n - i <= extra) return false;
    for (size_t k = 1; k <= extra; ++k)
      if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return false;
    i += extra + 1;
  }
  return true;
}

// Valid UTF-8 passes; anything else is taken as the Latin-1 bytes of desktop-era data files.
std::string ToUtf8(const std::string& text) { return ValidUtf8(text) ? text : Latin1ToUtf8(text); }

// Cache keys compare through string views, so a lookup with the caller's strings copies nothing:
// menus draw the same texts every frame and must not allocate doing it.
struct FaceKey {
  std::string Family;
  bool Bold, Italic;
};
struct InkKey {
  TTF_Font* Font;
  std::string Text;
};
struct ViewLess {
  using is_transparent = void;
  static auto View(const FaceKey& k) { return std::tuple<std::string_view, bool, bool>(k.Family, k.Bold, k.Italic); }
  static auto View(const std::tuple<std::string_view, bool, bool>& k) { return k; }
  static auto View(const InkKey& k) { return std::pair<TTF_Font*, std::string_view>(k.Font, k.Text); }
  static auto View(const std::pair<TTF_Font*, std::string_view>& k) { return k; }
  template <class A, class B>
  bool operator()(const A& a, const B& b) const {
    return View(a) < View(b);
  }
};

class TextSystem {
 public:
  static TextSystem& Get() {
    static TextSystem system;
    return system;
  }

  const Resolved& Resolve(const std::string& family, bool bold, bool italic) {
    auto it = resolved_.find(std::tuple<std::string_view, bool, bool>(family, bold, italic));
    if (it != resolved_.end()) return it->second;
    Resolved r;
    bool found = MatchFont(family, bold, italic, r);
    if (!found) {
      Resolved fallback;
      if (MatchFont("sans-serif", bold, italic, fallback) || !fallback.File.empty()) r = fallback;
      if (warned_.insert(family).second)
        std::fprintf(stderr, "font family \"%s\" not found; using %s\n", family.c_str(),
                     r.File.empty() ? "nothing" : r.File.c_str());
    }
    return resolved_.emplace(FaceKey{family, bold, italic}, r).first->second;
  }

  // The open font for this face and pixel size, or null when not even the fallback opens.
  TTF_Font* Open(const Font& font) {
    if (!ready_) return nullptr;
    const Resolved& r = Resolve(font.Family, font.Bold, font.Italic);
    int px = PixelSize(font.SizePt);
    int style = (r.FakeBold ? TTF_STYLE_BOLD : 0) | (r.FakeItalic ? TTF_STYLE_ITALIC : 0) |
                (font.Underline ? TTF_STYLE_UNDERLINE : 0);
    auto key = std::make_tuple(&r, px, style);
    auto it = fonts_.find(key);
    if (it != fonts_.end()) return it->second;
    TTF_Font* f = r.File.empty() ? nullptr : TTF_OpenFont(r.File.c_str(), px);
    if (!f) {
      if (warned_.insert("open:" + r.File).second)
        std::fprintf(stderr, "cannot open font %s: %s\n", r.File.c_str(), TTF_GetError());
    } else {
      TTF_SetFontStyle(f, style);
      // Monochrome hinting fits outlines to whole pixels, which is what solid rendering wants.
      TTF_SetFontHinting(f, TTF_HINTING_MONO);
    }
    fonts_.emplace(key, f);
    return f;
  }

  // The ink of a string in a font, rendered on first use.
  const Rendered* Render(TTF_Font* font, const std::string& text) {
    auto it = rendered_.find(std::pair<TTF_Font*, std::string_view>(font, text));
    if (it != rendered_.end()) return &it->second;
    // Typewriter text makes a new string every few frames; start over rather than grow forever.
    if (rendered_.size() >= kMaxRendered) rendered_.clear();
    Rendered out;
    // Solid (unblended) rendering: one colour, crisp edges after whole-factor scaling, and no
    // dark fringe pixels that a later mask would take for opaque ink.
    SDL_Surface* s = TTF_RenderUTF8_Solid(font, ToUtf8(text).c_str(), SDL_Color{255, 255, 255, 255});
    if (s) {
      out.W = s->w;
      out.H = s->h;
      out.Ink.resize(static_cast<size_t>(s->w) * s->h);
      SDL_LockSurface(s);
      for (int y = 0; y < s->h; ++y) {
        const uint8_t* row = static_cast<const uint8_t*>(s->pixels) + static_cast<size_t>(y) * s->pitch;
        for (int x = 0; x < s->w; ++x) out.Ink[static_cast<size_t>(y) * s->w + x] = row[x] != 0;
      }
      SDL_UnlockSurface(s);
      SDL_FreeSurface(s);
    }
    return &rendered_.emplace(InkKey{font, text}, std::move(out)).first->second;
  }

  static int PixelSize(double pt) {
    int px = static_cast<int>(std::lround(pt * 96.0 / 72.0));
    return std::max(px, 1);
  }

 private:
  static constexpr size_t kMaxRendered = 1024;

  TextSystem() {
    ready_ = TTF_Init() == 0;
    if (!ready_) std::fprintf(stderr, "text: %s\n", TTF_GetError());
    StartFontMatching();
  }
  ~TextSystem() {
    rendered_.clear();
    for (auto& [key, f] : fonts_)
      if (f) TTF_CloseFont(f);
    if (ready_) TTF_Quit();
  }

  bool ready_ = false;
  std::map<FaceKey, Resolved, ViewLess> resolved_;  // nodes stay put: fonts_ keys point into it
  std::map<std::tuple<const Resolved*, int, int>, TTF_Font*> fonts_;
  std::map<InkKey, Rendered, ViewLess> rendered_;
  std::set<std::string> warned_;
};

}  // namespace

void DrawText(Picture& dst, int x, int y, const std::string& text, const Font& font, Pixel colour) {
  if (text.empty()) return;
  auto& system = TextSystem::Get();
  TTF_Font* f = system.Open(font);
  if (!f) return;
  const Rendered* r = system.Render(f, text);
  // Clip the ink box to the picture once; the loop below then needs no checks. 64-bit: places
  // near the int limits must not overflow.
  const long long px = x, py = y;
  const int x0 = static_cast<int>(std::min<long long>(std::max(0LL, -px), r->W));
  const int y0 = static_cast<int>(std::min<long long>(std::max(0LL, -py), r->H));
  const int x1 = static_cast<int>(std::max<long long>(std::min<long long>(r->W, dst.Width() - px), 0));
  const int y1 = static_cast<int>(std::max<long long>(std::min<long long>(r->H, dst.Height() - py), 0));
  for (int row = y0; row < y1; ++row) {
    const uint8_t* ink = r->Ink.data() + static_cast<size_t>(row) * r->W + x0;
    Pixel* d = dst.Row(static_cast<int>(py + row)) + (px + x0);
    for (int col = 0; col < x1 - x0; ++col)
      if (ink[col]) d[col] = colour;
  }
}

int TextWidth(const std::string& text, const Font& font) {
  if (text.empty()) return 0;
  auto& system = TextSystem::Get();
  TTF_Font* f = system.Open(font);
  // The width of the cached ink: exactly what DrawText covers, and usually already rendered.
  return f ? system.Render(f, text)->W : 0;
}

int TextHeight(const Font& font) {
  TTF_Font* f = TextSystem::Get().Open(font);
  return f ? TTF_FontHeight(f) : 0;
}

std::string FontFile(const Font& font) { return TextSystem::Get().Resolve(font.Family, font.Bold, font.Italic).File; }

}  // namespace orv
