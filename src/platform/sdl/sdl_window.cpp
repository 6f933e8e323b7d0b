// The SDL window shell: fixed-size windows presenting a Picture scaled by a whole factor, SDL events
// turned into the desktop's virtual-key events, colour cursors and the game's own message boxes.
#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/question_box.h"
#include "platform/sdl/x11_errors.h"
#include "base/view_fit.h"
#include "platform/window.h"

namespace orv {

namespace {

// SDL key symbols with a desktop virtual key of their own.
struct KeyName {
  SDL_Keycode Sym;
  int Vk;
};
constexpr KeyName kKeyTable[] = {
    {SDLK_BACKSPACE, 8},     {SDLK_TAB, 9},           {SDLK_RETURN, 13},      {SDLK_KP_ENTER, 13},
    {SDLK_LSHIFT, 16},       {SDLK_RSHIFT, 16},       {SDLK_LCTRL, 17},       {SDLK_RCTRL, 17},
    {SDLK_LALT, 18},         {SDLK_RALT, 18},         {SDLK_PAUSE, 19},       {SDLK_CAPSLOCK, 20},
    {SDLK_ESCAPE, 27},       {SDLK_SPACE, 32},        {SDLK_PAGEUP, 33},      {SDLK_PAGEDOWN, 34},
    {SDLK_END, 35},          {SDLK_HOME, 36},         {SDLK_LEFT, 37},        {SDLK_UP, 38},
    {SDLK_RIGHT, 39},        {SDLK_DOWN, 40},         {SDLK_PRINTSCREEN, 44}, {SDLK_INSERT, 45},
    {SDLK_DELETE, 46},       {SDLK_KP_0, 96},         {SDLK_KP_1, 97},        {SDLK_KP_2, 98},
    {SDLK_KP_3, 99},         {SDLK_KP_4, 100},        {SDLK_KP_5, 101},       {SDLK_KP_6, 102},
    {SDLK_KP_7, 103},        {SDLK_KP_8, 104},        {SDLK_KP_9, 105},       {SDLK_KP_MULTIPLY, 106},
    {SDLK_KP_PLUS, 107},     {SDLK_KP_MINUS, 109},    {SDLK_KP_PERIOD, 110},  {SDLK_KP_DIVIDE, 111},
    {SDLK_F1, 112},          {SDLK_F2, 113},          {SDLK_F3, 114},         {SDLK_F4, 115},
    {SDLK_F5, 116},          {SDLK_F6, 117},          {SDLK_F7, 118},         {SDLK_F8, 119},
    {SDLK_F9, 120},          {SDLK_F10, 121},         {SDLK_F11, 122},        {SDLK_F12, 123},
    {SDLK_NUMLOCKCLEAR, 144}, {SDLK_SCROLLLOCK, 145}, {SDLK_SEMICOLON, 186},  {SDLK_EQUALS, 187},
    {SDLK_COMMA, 188},       {SDLK_MINUS, 189},       {SDLK_PERIOD, 190},     {SDLK_SLASH, 191},
    {SDLK_BACKQUOTE, 192},   {SDLK_LEFTBRACKET, 219}, {SDLK_BACKSLASH, 220},  {SDLK_RIGHTBRACKET, 221},
    {SDLK_QUOTE, 222},
};

// The desktop virtual key of an SDL key, 0 for keys the desktop has no code for. Letters and
// digits follow the keyboard layout; where the layout gives no Latin letter, the key's position.
int VirtualKey(SDL_Keycode sym, SDL_Scancode scancode) {
  if (sym >= SDLK_a && sym <= SDLK_z) return 'A' + (sym - SDLK_a);
  if (sym >= SDLK_0 && sym <= SDLK_9) return '0' + (sym - SDLK_0);
  for (const KeyName& k : kKeyTable)
    if (k.Sym == sym) return k.Vk;
  if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z) return 'A' + (scancode - SDL_SCANCODE_A);
  if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9) return '1' + (scancode - SDL_SCANCODE_1);
  if (scancode == SDL_SCANCODE_0) return '0';
  return 0;
}

struct SdlCursorFree {
  void operator()(SDL_Cursor* c) const { SDL_FreeCursor(c); }
};
using CursorPtr = std::unique_ptr<SDL_Cursor, SdlCursorFree>;

class SdlWindowSystem;

class SdlWindow : public Window {
 public:
  SdlWindow(SdlWindowSystem& system, SDL_Window* window, SDL_Renderer* renderer, SDL_Texture* texture, int width,
            int height, int scale, bool keepsPicture)
      : system_(system), window_(window), renderer_(renderer), texture_(texture), width_(width), height_(height),
        scale_(scale), keepsPicture_(keepsPicture) {}
  ~SdlWindow() override;
  // Gives back the SDL objects; afterwards every call does nothing.
  void Release();

  uint32_t Id() const override { return window_ ? SDL_GetWindowID(window_) : 0; }

  void Present(const Picture& backBuffer) override {
    error_.clear();
    if (!window_) {
      error_ = "the window system has closed";
      return;
    }
    // A picture of another size shows its top-left part; the rest stays black.
    int w = std::min(width_, backBuffer.Width()), h = std::min(height_, backBuffer.Height());
    if (w > 0 && h > 0) {
      SDL_Rect area{0, 0, w, h};
      if (SDL_UpdateTexture(texture_, &area, backBuffer.Data(), backBuffer.Width() * static_cast<int>(sizeof(Pixel))) != 0)
        error_ = SDL_GetError();
    }
    shownW_ = w, shownH_ = h;
    DrawShown();
  }

  // Shows the last picture again from the texture, which still holds it: a window uncovered
  // or mapped late gets its picture back at once, also while the game is paused or asking.
  void Repaint() {
    if (window_) DrawShown();
  }

  void DrawShown() {
    const int w = shownW_, h = shownH_;
    int outW = 0, outH = 0;
    if (SDL_GetRendererOutputSize(renderer_, &outW, &outH) != 0) outW = width_ * scale_, outH = height_ * scale_;
    const ViewFit fit = FitView(outW, outH, width_, height_);
    // A picture filling the window paints every pixel, and clearing first would cost as much
    // again; only a renderer that draws into the window's own image may skip it (after a present
    // a graphics processor's buffer holds anything).
    if (MustClear(fit, w, h, outW, outH)) {
      SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
      if (SDL_RenderClear(renderer_) != 0) error_ = SDL_GetError();
    }
    if (w > 0 && h > 0) {
      SDL_Rect area{0, 0, w, h};
      SDL_Rect onScreen{fit.X, fit.Y, w * fit.Scale, h * fit.Scale};
      if (SDL_RenderCopy(renderer_, texture_, &area, &onScreen) != 0) error_ = SDL_GetError();
    }
    SDL_RenderPresent(renderer_);
  }

  void SetFullscreen(bool on) override {
    if (!window_) return;
    SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  }

  bool Fullscreen() const override {
    return window_ && (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  }

  // Window coordinates (mouse) to game pixels under the window's present fit.
  void ToGame(int wx, int wy, int& gx, int& gy) const {
    int winW = width_ * scale_, winH = height_ * scale_;
    if (window_) SDL_GetWindowSize(window_, &winW, &winH);
    const ViewFit fit = FitView(winW, winH, width_, height_);
    gx = UnfitCoordinate(wx, fit.X, fit.Scale);
    gy = UnfitCoordinate(wy, fit.Y, fit.Scale);
  }

  void SetCaption(const std::string& caption) override {
    if (window_) SDL_SetWindowTitle(window_, caption.c_str());
  }

  void Show(bool visible) override {
    if (!window_) return;
    if (visible) {
      SDL_ShowWindow(window_);
      SDL_RaiseWindow(window_);
    } else {
      SDL_HideWindow(window_);
    }
  }

  void SetCursor(const Picture& picture, int hotX, int hotY) override {
    if (!window_) return;
    cursor_.reset();
    if (!picture.Empty()) {
      // The pointer is scaled with the window so it keeps its size against the game's pixels.
      int w = picture.Width() * scale_, h = picture.Height() * scale_;
      SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
      if (s) {
        for (int y = 0; y < h; ++y) {
          auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + static_cast<size_t>(y) * s->pitch);
          const Pixel* src = picture.Row(y / scale_);
          for (int x = 0; x < w; ++x) {
            Pixel p = src[x / scale_];
            row[x] = p == kBlack ? 0 : (0xFF000000u | p);
          }
        }
        int hx = std::clamp(hotX * scale_, 0, w - 1), hy = std::clamp(hotY * scale_, 0, h - 1);
        cursor_.reset(SDL_CreateColorCursor(s, hx, hy));
        SDL_FreeSurface(s);
      }
    }
    if (SDL_GetMouseFocus() == window_) ApplyCursor();
  }

  bool ReadBack(Picture& shown) override {
    if (!window_) return false;
    int w = width_ * scale_, h = height_ * scale_;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    shown.Reset(w, h);
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGB888, shown.Data(), w * static_cast<int>(sizeof(Pixel))) != 0)
      return false;
    for (int i = 0; i < w * h; ++i) shown.Data()[i] &= 0xFFFFFF;
    return true;
  }

  std::string LastError() const override { return error_; }

  // SDL has one pointer for the whole program: each window puts its own back on mouse entry.
  void ApplyCursor() { SDL_SetCursor(cursor_ ? cursor_.get() : SDL_GetDefaultCursor()); }

 private:
  SdlWindowSystem& system_;
  SDL_Window* window_;
  SDL_Renderer* renderer_;
  SDL_Texture* texture_;
  bool MustClear(const ViewFit& fit, int w, int h, int outW, int outH) const {
    return !keepsPicture_ || fit.X != 0 || fit.Y != 0 || w * fit.Scale < outW || h * fit.Scale < outH;
  }

  int width_, height_, scale_;
  int shownW_ = 0, shownH_ = 0;  // the part of the texture the last picture filled
  bool keepsPicture_;  // the renderer draws into the window's own image, which keeps its pixels
  CursorPtr cursor_;
  std::string error_;
};

// The game's own message box in a small window of its own, modal for the window that asked: it
// stays above that window, takes the keys and the mouse, and every window of the game keeps its
// picture while it is up.
class SdlMessageBoxes : public MessageBoxes {
 public:
  explicit SdlMessageBoxes(SdlWindowSystem& system) : system_(system) {}
  BoxResult Show(const std::string& text, const std::string& title, BoxIcon icon, BoxButtons buttons) override;
  void SetOwner(uint32_t windowId) override { owner_ = windowId; }

 private:
  SdlWindowSystem& system_;
  uint32_t owner_ = 0;
};

// How windows present: SDL's accelerated renderer where there is a graphics processor, its
// software renderer (drawing into the window's own X image, no OpenGL) where OpenGL could only
// run in software. Measured on a machine without one, in an X window: OpenGL in software costs
// about 86 MB more, a second creation of the window and several times the CPU per frame.
struct PresentChoice {
  Uint32 WindowFlags = 0;  // OpenGL from the start, so SDL never re-creates the window for it
  std::string Why;
};

// A kernel render node (or the proprietary driver's control device) means OpenGL can use a
// graphics processor, unless software rendering was asked for.
bool HasGraphicsProcessor() {
  const char* soft = SDL_getenv("LIBGL_ALWAYS_SOFTWARE");
  if (soft && *soft && std::strcmp(soft, "0") != 0) return false;
  std::error_code ec;
  for (std::filesystem::directory_iterator it("/dev/dri", ec), end; !ec && it != end; it.increment(ec))
    if (it->path().filename().string().rfind("renderD", 0) == 0) return true;
  return std::filesystem::exists("/dev/nvidiactl", ec);
}

PresentChoice ChoosePresenting() {
  PresentChoice c;
  if (SDL_getenv("SDL_RENDER_DRIVER")) {
    c.Why = "SDL_RENDER_DRIVER chose it";
  } else if (HasGraphicsProcessor()) {
    c.WindowFlags = SDL_WINDOW_OPENGL;
    c.Why = "a graphics processor was found";
  } else {
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    // Else SDL backs the window's own image with an OpenGL texture when it can, in software too.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    c.Why = "no graphics processor found, and OpenGL in software costs far more";
  }
  return c;
}

class SdlWindowSystem : public WindowSystem {
 public:
  SdlWindowSystem(int scale, bool verbose, PresentChoice choice)
      : scale_(std::max(1, scale)), verbose_(verbose), choice_(std::move(choice)), boxes_(*this) {}
  ~SdlWindowSystem() override {
    // Windows still held by callers lose their SDL objects now, while video is still up.
    while (!windows_.empty()) windows_.begin()->second->Release();
    for (auto& [id, pad] : pads_) SDL_GameControllerClose(pad);
    if (SDL_WasInit(SDL_INIT_GAMECONTROLLER)) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }

  std::unique_ptr<Window> Open(const std::string& caption, int width, int height, bool closeBox) override {
    (void)closeBox;  // SDL windows always carry one; a window without it simply gets no use from Close
    width = std::max(1, width);
    height = std::max(1, height);
    SDL_Window* window = SDL_CreateWindow(caption.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          width * scale_, height * scale_,
                                          SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE | choice_.WindowFlags);
    if (!window) return Refuse("window", nullptr, nullptr);
    // Smaller than 1x would cut the picture: the player can shrink the window only that far.
    SDL_SetWindowMinimumSize(window, width, height);
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, 0);
    if (!renderer) return Refuse("renderer", window, nullptr);
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer, &info);
    if (verbose_ && !told_) {
      told_ = true;
      std::fprintf(stderr, "orvanta: presenting with SDL's %s renderer (%s)\n", info.name ? info.name : "unknown",
                   choice_.Why.c_str());
    }
    // Picture pixels are 0x00RRGGBB words, which is RGB888 exactly: no conversion on upload.
    SDL_Texture* texture =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, width, height);
    if (!texture) return Refuse("texture", window, renderer);
    auto w = std::make_unique<SdlWindow>(*this, window, renderer, texture, width, height, scale_,
                                         (info.flags & SDL_RENDERER_SOFTWARE) != 0);
    windows_[SDL_GetWindowID(window)] = w.get();
    return w;
  }

  std::optional<Event> WaitEvent(int timeoutMs) override {
    const Uint64 deadline = SDL_GetTicks64() + static_cast<Uint64>(std::max(0, timeoutMs));
    for (;;) {
      Uint64 now = SDL_GetTicks64();
      int wait = now >= deadline ? 0 : static_cast<int>(deadline - now);
      SDL_Event e;
      int got = wait > 0 ? SDL_WaitEventTimeout(&e, wait) : SDL_PollEvent(&e);
      if (!got) return std::nullopt;
      if (auto translated = Translate(e)) return translated;
    }
  }

  MessageBoxes& Boxes() override { return boxes_; }

  void Forget(SDL_Window* window) { windows_.erase(SDL_GetWindowID(window)); }
  void Repaint(uint32_t windowId) {
    if (auto it = windows_.find(windowId); it != windows_.end()) it->second->Repaint();
  }
  int Scale() const { return scale_; }
  Uint32 WindowFlags() const { return choice_.WindowFlags; }

 private:
  std::unique_ptr<Window> Refuse(const char* what, SDL_Window* window, SDL_Renderer* renderer) {
    std::fprintf(stderr, "cannot create the %s: %s\n", what, SDL_GetError());
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
    return nullptr;
  }

  static int ShiftBits(Uint16 mod) {
    return ((mod & KMOD_SHIFT) ? 1 : 0) | ((mod & KMOD_CTRL) ? 2 : 0) | ((mod & KMOD_ALT) ? 4 : 0);
  }

  // The game's event for an SDL event, or nothing for events the game does not see.
  std::optional<Event> Translate(const SDL_Event& e) {
    Event out;
    switch (e.type) {
      case SDL_KEYDOWN:
      case SDL_KEYUP:
        // Auto-repeat arrives as further key-downs, as the desktop delivers it.
        out.Type = e.type == SDL_KEYDOWN ? EventType::KeyDown : EventType::KeyUp;
        out.WindowId = e.key.windowID;
        out.Key = VirtualKey(e.key.keysym.sym, e.key.keysym.scancode);
        out.Shift = (e.key.keysym.mod & KMOD_SHIFT) != 0;
        out.ShiftState = ShiftBits(e.key.keysym.mod);
        if (out.Key == 0) return std::nullopt;
        return out;
      case SDL_TEXTINPUT:
        out.Type = EventType::TextInput;
        out.WindowId = e.text.windowID;
        out.Text = e.text.text;
        return out;
      case SDL_MOUSEMOTION:
        out.Type = EventType::MouseMove;
        out.WindowId = e.motion.windowID;
        ToGame(e.motion.windowID, e.motion.x, e.motion.y, out);
        out.Shift = (SDL_GetModState() & KMOD_SHIFT) != 0;
        return out;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        out.Type = e.type == SDL_MOUSEBUTTONDOWN ? EventType::MouseDown : EventType::MouseUp;
        out.WindowId = e.button.windowID;
        ToGame(e.button.windowID, e.button.x, e.button.y, out);
        out.Button = e.button.button;
        out.Shift = (SDL_GetModState() & KMOD_SHIFT) != 0;
        return out;
      case SDL_WINDOWEVENT:
        out.WindowId = e.window.windowID;
        switch (e.window.event) {
          case SDL_WINDOWEVENT_FOCUS_GAINED:
            out.Type = EventType::Activate;
            return out;
          case SDL_WINDOWEVENT_FOCUS_LOST:
            out.Type = EventType::Deactivate;
            return out;
          case SDL_WINDOWEVENT_CLOSE:
            out.Type = EventType::Close;
            return out;
          case SDL_WINDOWEVENT_EXPOSED:
          case SDL_WINDOWEVENT_RESTORED:
          case SDL_WINDOWEVENT_SIZE_CHANGED:
            // Repainted here, so a paused or resting game shows its picture too.
            Repaint(e.window.windowID);
            out.Type = EventType::Expose;
            return out;
          case SDL_WINDOWEVENT_ENTER:
            if (auto it = windows_.find(e.window.windowID); it != windows_.end()) it->second->ApplyCursor();
            return std::nullopt;
          default:
            return std::nullopt;
        }
      case SDL_QUIT:
        out.Type = EventType::Quit;
        return out;
      case SDL_CONTROLLERDEVICEADDED:
        OpenPad(e.cdevice.which);
        return std::nullopt;
      case SDL_CONTROLLERDEVICEREMOVED:
        if (auto it = pads_.find(e.cdevice.which); it != pads_.end()) {
          SDL_GameControllerClose(it->second);
          pads_.erase(it);
        }
        out.Type = EventType::PadRemoved;
        out.Pad = e.cdevice.which;
        return out;
      case SDL_CONTROLLERBUTTONDOWN:
      case SDL_CONTROLLERBUTTONUP: {
        const int button = PadButtonOf(e.cbutton.button);
        if (button < 0) return std::nullopt;
        out.Type = e.type == SDL_CONTROLLERBUTTONDOWN ? EventType::PadButtonDown : EventType::PadButtonUp;
        out.Pad = e.cbutton.which;
        out.Button = button;
        return out;
      }
      case SDL_CONTROLLERAXISMOTION: {
        if (e.caxis.axis != SDL_CONTROLLER_AXIS_LEFTX && e.caxis.axis != SDL_CONTROLLER_AXIS_LEFTY) return std::nullopt;
        auto it = pads_.find(e.caxis.which);
        if (it == pads_.end()) return std::nullopt;
        out.Type = EventType::PadStick;
        out.Pad = e.caxis.which;
        out.X = SDL_GameControllerGetAxis(it->second, SDL_CONTROLLER_AXIS_LEFTX);
        out.Y = SDL_GameControllerGetAxis(it->second, SDL_CONTROLLER_AXIS_LEFTY);
        return out;
      }
      default:
        return std::nullopt;
    }
  }

  void ToGame(uint32_t windowId, int wx, int wy, Event& out) const {
    if (auto it = windows_.find(windowId); it != windows_.end()) {
      it->second->ToGame(wx, wy, out.X, out.Y);
    } else {
      out.X = wx / scale_;
      out.Y = wy / scale_;
    }
  }

  // Pads plugged in before start arrive as "added" events too, so this is the only place a pad
  // is opened.
  void OpenPad(int deviceIndex) {
    if (!SDL_IsGameController(deviceIndex)) return;
    SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex);
    if (!pad) return;
    const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
    if (pads_.count(id)) {
      SDL_GameControllerClose(pad);
      return;
    }
    pads_[id] = pad;
  }

  static int PadButtonOf(Uint8 b) {
    switch (b) {
      case SDL_CONTROLLER_BUTTON_A: return static_cast<int>(PadButton::South);
      case SDL_CONTROLLER_BUTTON_B: return static_cast<int>(PadButton::East);
      case SDL_CONTROLLER_BUTTON_X: return static_cast<int>(PadButton::West);
      case SDL_CONTROLLER_BUTTON_Y: return static_cast<int>(PadButton::North);
      case SDL_CONTROLLER_BUTTON_BACK: return static_cast<int>(PadButton::Back);
      case SDL_CONTROLLER_BUTTON_GUIDE: return static_cast<int>(PadButton::Guide);
      case SDL_CONTROLLER_BUTTON_START: return static_cast<int>(PadButton::Start);
      case SDL_CONTROLLER_BUTTON_LEFTSTICK: return static_cast<int>(PadButton::LeftStick);
      case SDL_CONTROLLER_BUTTON_RIGHTSTICK: return static_cast<int>(PadButton::RightStick);
      case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return static_cast<int>(PadButton::LeftShoulder);
      case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return static_cast<int>(PadButton::RightShoulder);
      case SDL_CONTROLLER_BUTTON_DPAD_UP: return static_cast<int>(PadButton::DPadUp);
      case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return static_cast<int>(PadButton::DPadDown);
      case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return static_cast<int>(PadButton::DPadLeft);
      case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return static_cast<int>(PadButton::DPadRight);
      default: return -1;
    }
  }

  int scale_;
  bool verbose_;
  bool told_ = false;  // the presenting path is said once, with the first window
  PresentChoice choice_;
  std::map<uint32_t, SdlWindow*> windows_;
  std::map<SDL_JoystickID, SDL_GameController*> pads_;
  SdlMessageBoxes boxes_;
};

SdlWindow::~SdlWindow() { Release(); }

void SdlWindow::Release() {
  if (!window_) return;
  system_.Forget(window_);
  if (SDL_GetMouseFocus() == window_) SDL_SetCursor(SDL_GetDefaultCursor());
  cursor_.reset();
  SDL_DestroyTexture(texture_);
  SDL_DestroyRenderer(renderer_);
  SDL_DestroyWindow(window_);
  window_ = nullptr;
  renderer_ = nullptr;
  texture_ = nullptr;
}

BoxResult SdlMessageBoxes::Show(const std::string& text, const std::string& title, BoxIcon icon, BoxButtons buttons) {
  QuestionBox box(text, icon, buttons);
  const BoxResult safe = buttons == BoxButtons::YesNo ? BoxResult::No : BoxResult::Ok;
  const int scale = system_.Scale();
  const int bw = box.Width() * scale, bh = box.Height() * scale;
  SDL_Window* owner = owner_ ? SDL_GetWindowFromID(owner_) : nullptr;
  int x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED;
  if (owner) {
    int ox = 0, oy = 0, ow = 0, oh = 0;
    SDL_GetWindowPosition(owner, &ox, &oy);
    SDL_GetWindowSize(owner, &ow, &oh);
    x = ox + (ow - bw) / 2, y = oy + (oh - bh) / 2;
  }
  SDL_Window* window = SDL_CreateWindow(title.c_str(), x, y, bw, bh, SDL_WINDOW_HIDDEN | system_.WindowFlags());
  SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, 0) : nullptr;
  SDL_Texture* texture =
      renderer ? SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, box.Width(), box.Height())
               : nullptr;
  if (!texture) {
    // No way to ask: say it where someone may read it and take the safe answer.
    std::fprintf(stderr, "%s: %s (no message box: %s)\n", title.c_str(), text.c_str(), SDL_GetError());
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
    return safe;
  }
  if (owner) SDL_SetWindowModalFor(window, owner);
  SDL_ShowWindow(window);
  SDL_RaiseWindow(window);
  const Uint32 id = SDL_GetWindowID(window);

  std::vector<SDL_Event> handBack;  // a request to quit waits for the game, after the answer
  Picture picture;
  bool dirty = true;
  while (!box.Answer) {
    if (dirty) {
      box.Draw(picture);
      SDL_UpdateTexture(texture, nullptr, picture.Data(), picture.Width() * static_cast<int>(sizeof(Pixel)));
      SDL_RenderCopy(renderer, texture, nullptr, nullptr);
      SDL_RenderPresent(renderer);
      dirty = false;
    }
    SDL_Event e;
    if (!SDL_WaitEventTimeout(&e, 250)) continue;
    switch (e.type) {
      case SDL_KEYDOWN:
        // The box is modal: whichever window the desktop sent the key to, it is the box's.
        box.Key(VirtualKey(e.key.keysym.sym, e.key.keysym.scancode));
        dirty = true;
        break;
      case SDL_MOUSEMOTION:
        if (e.motion.windowID == id) box.MouseMove(e.motion.x / scale, e.motion.y / scale), dirty = true;
        break;
      case SDL_MOUSEBUTTONDOWN:
        if (e.button.windowID == id && e.button.button == SDL_BUTTON_LEFT)
          box.MouseDown(e.button.x / scale, e.button.y / scale), dirty = true;
        break;
      case SDL_MOUSEBUTTONUP:
        if (e.button.windowID == id && e.button.button == SDL_BUTTON_LEFT)
          box.MouseUp(e.button.x / scale, e.button.y / scale), dirty = true;
        break;
      case SDL_WINDOWEVENT:
        if (e.window.windowID == id) {
          if (e.window.event == SDL_WINDOWEVENT_CLOSE) box.Close();
          dirty = true;
        } else if (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_RESTORED ||
                   e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
          system_.Repaint(e.window.windowID);
        } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
          SDL_RaiseWindow(window);  // the question stays in front until answered
        }
        break;
      case SDL_QUIT:
        handBack.push_back(e);
        box.Close();
        break;
      default:
        break;  // what is meant for the game's windows waits for no one: the box is modal
    }
  }
  SDL_DestroyTexture(texture);
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  for (SDL_Event& e : handBack) SDL_PushEvent(&e);
  return *box.Answer;
}

}  // namespace

std::unique_ptr<WindowSystem> MakeSdlWindowSystem(int scale, bool verbose) {
  // Nearest-pixel scaling keeps the game's pixels crisp; it must be set before textures exist.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
  // The front end asks before the program ends; closing its window must not end it behind its back.
  SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
  FilterExpectedX11Errors();
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "cannot start SDL video, no display found? %s\n", SDL_GetError());
    return nullptr;
  }
  // Without a display SDL quietly falls back to drivers that show nothing; a player would be left
  // with an invisible game that no key can reach. Those drivers serve only when asked for.
  const char* driver = SDL_GetCurrentVideoDriver();
  const bool invisible = driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
  if (invisible && !SDL_getenv("SDL_VIDEODRIVER")) {
    std::fprintf(stderr, "no display found (is DISPLAY or WAYLAND_DISPLAY set?); "
                         "for runs without a window use --headless\n");
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  // Typed text arrives as text events, so keyboard layouts and input methods work in text boxes.
  SDL_StartTextInput();
  // Pads are welcome but not needed: without the subsystem the keyboard is all there is.
  SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
  return std::make_unique<SdlWindowSystem>(scale, verbose, ChoosePresenting());
}

}  // namespace orv
