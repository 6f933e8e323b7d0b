// The window system of the browser version: presenting into the page's canvas, and the page's
// keyboard, mouse and focus events as the game's events.
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <deque>
#include <vector>

#include "platform/browser.h"

namespace orv {

namespace {

constexpr const char* kCanvas = "#canvas";

// The page's canvas takes the picture; its size follows the picture's, and the page's fit runs.
EM_JS(void, JsPresent, (const uint8_t* rgba, int w, int h), {
  // Opaque and desynchronized: the browser shows each picture without first composing it with
  // the page, which halves what a frame costs the page's thread. Made once, on the first picture.
  if (!Module.orvantaContext) {
    Module.orvantaCanvas = document.getElementById("canvas");
    Module.orvantaContext = Module.orvantaCanvas.getContext("2d", {alpha: false, desynchronized: true});
  }
  const canvas = Module.orvantaCanvas;
  if (canvas.width !== w || canvas.height !== h) {
    canvas.width = w;
    canvas.height = h;
    if (Module.orvantaFit) Module.orvantaFit();
  }
  if (w === 0 || h === 0) return;
  Module.orvantaContext.putImageData(new ImageData(new Uint8ClampedArray(HEAPU8.buffer, rgba, w * h * 4), w, h), 0, 0);
});

EM_JS(void, JsSetCaption, (const char* caption), { document.title = UTF8ToString(caption); });

// A picture for the pointer over the canvas (the page scales it with the game); null: the usual
// pointer.
EM_JS(void, JsSetCursor, (const uint8_t* rgba, int w, int h, int hotX, int hotY), {
  if (!Module.orvantaPage) return;
  if (!rgba) Module.orvantaPage.cursor(null);
  else Module.orvantaPage.cursor(new Uint8ClampedArray(HEAPU8.buffer, rgba, w * h * 4).slice(), w, h, hotX, hotY);
});

EM_JS(void, JsSetFullscreen, (int on), {
  if (Module.orvantaPage) Module.orvantaPage.fullscreen(!!on);
});

EM_JS(int, JsFullscreen, (), { return document.fullscreenElement ? 1 : 0; });

EM_JS(int, JsAsk, (const char* text, const char* title, int yesNo), {
  const message = UTF8ToString(title) + "\n\n" + UTF8ToString(text);
  if (yesNo) return window.confirm(message) ? 1 : 0;
  window.alert(message);
  return 1;
});

EM_JS(void, JsOfferDownload, (const char* path), {
  const name = UTF8ToString(path);
  const bytes = FS.readFile(name);
  FS.unlink(name);
  const link = document.createElement("a");
  link.href = URL.createObjectURL(new Blob([bytes], {type: "image/png"}));
  link.download = name.substring(name.lastIndexOf("/") + 1);
  document.body.appendChild(link);
  link.click();
  link.remove();
  setTimeout(() => URL.revokeObjectURL(link.href), 10000);
});

EM_JS(void, JsEnded, (), {
  if (Module.orvantaPage) Module.orvantaPage.ended();
});

// The page's key codes are the desktop's virtual keys for the keys the game knows; others (the
// system keys, media keys) are not the game's.
bool GameKey(unsigned long code) {
  if ((code >= 'A' && code <= 'Z') || (code >= '0' && code <= '9')) return true;
  if (code >= 96 && code <= 111 && code != 108) return true;  // the numeric keypad
  if (code >= 112 && code <= 123) return true;                 // F1 to F12
  static constexpr unsigned long kOthers[] = {8,   9,   13,  16,  17,  18,  19,  20,  27,  32,  33,  34,  35,
                                              36,  37,  38,  39,  40,  44,  45,  46,  144, 145, 186, 187, 188,
                                              189, 190, 191, 192, 219, 220, 221, 222};
  return std::find(std::begin(kOthers), std::end(kOthers), code) != std::end(kOthers);
}

// One character typed: the key's own text, not a name such as "Enter".
bool TypedText(const char* key) {
  const size_t n = std::strlen(key);
  if (n == 0 || n > 4) return false;
  const auto lead = static_cast<unsigned char>(key[0]);
  const size_t want = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
  return want == n && lead >= 0x20 && lead != 0x7F;
}

class BrowserWindowSystem;

class BrowserWindow : public Window {
 public:
  BrowserWindow(BrowserWindowSystem& system, uint32_t id, int width, int height)
      : system_(system), id_(id), width_(width), height_(height) {}
  ~BrowserWindow() override;

  uint32_t Id() const override { return id_; }
  void Present(const Picture& picture) override;
  void SetFullscreen(bool on) override { JsSetFullscreen(on ? 1 : 0); }
  bool Fullscreen() const override { return JsFullscreen() != 0; }
  void SetCaption(const std::string& caption) override;
  void Show(bool visible) override;
  void SetCursor(const Picture& picture, int hotX, int hotY) override;
  bool ReadBack(Picture& shown) override {
    shown = last_;
    return !last_.Empty();
  }

  // Puts this window on the page: its caption, its pointer and its last picture.
  void ShowOnPage();
  // Puts its last picture on the canvas.
  void Repaint();
  int Width() const { return width_; }
  int Height() const { return height_; }
  bool Visible() const { return visible_; }

 private:
  BrowserWindowSystem& system_;
  uint32_t id_;
  int width_, height_;
  bool visible_ = true;
  std::string caption_;
  Picture last_;
  std::vector<uint8_t> cursor_;
  int cursorW_ = 0, cursorH_ = 0, hotX_ = 0, hotY_ = 0;
};

// Questions as the browser's own dialogs; their text also goes to the page's console.
class BrowserBoxes : public MessageBoxes {
 public:
  BoxResult Show(const std::string& text, const std::string& title, BoxIcon, BoxButtons buttons) override {
    std::printf("%s: %s\n", title.c_str(), text.c_str());
    if (buttons == BoxButtons::Ok) {
      JsAsk(text.c_str(), title.c_str(), 0);
      return BoxResult::Ok;
    }
    return JsAsk(text.c_str(), title.c_str(), 1) ? BoxResult::Yes : BoxResult::No;
  }
};

BrowserWindowSystem* g_system = nullptr;
std::function<void()> g_wake;

class BrowserWindowSystem : public WindowSystem {
 public:
  BrowserWindowSystem() {
    g_system = this;
    // Keys reach the game while the canvas has the page's focus, so the page's own controls
    // still take typing.
    emscripten_set_keydown_callback(kCanvas, this, true, &BrowserWindowSystem::OnKey);
    emscripten_set_keyup_callback(kCanvas, this, true, &BrowserWindowSystem::OnKey);
    emscripten_set_mousemove_callback(kCanvas, this, true, &BrowserWindowSystem::OnMouse);
    emscripten_set_mousedown_callback(kCanvas, this, true, &BrowserWindowSystem::OnMouse);
    emscripten_set_mouseup_callback(kCanvas, this, true, &BrowserWindowSystem::OnMouse);
    emscripten_set_focus_callback(kCanvas, this, true, &BrowserWindowSystem::OnFocus);
    emscripten_set_touchstart_callback(kCanvas, this, true, &BrowserWindowSystem::OnTouch);
    emscripten_set_touchmove_callback(kCanvas, this, true, &BrowserWindowSystem::OnTouch);
    emscripten_set_touchend_callback(kCanvas, this, true, &BrowserWindowSystem::OnTouch);
    emscripten_set_touchcancel_callback(kCanvas, this, true, &BrowserWindowSystem::OnTouch);
    emscripten_set_blur_callback(kCanvas, this, true, &BrowserWindowSystem::OnFocus);
  }
  ~BrowserWindowSystem() override {
    emscripten_html5_remove_all_event_listeners();
    g_system = nullptr;
  }

  std::unique_ptr<Window> Open(const std::string& caption, int width, int height, bool) override {
    auto w = std::make_unique<BrowserWindow>(*this, ++lastId_, width, height);
    order_.push_back(w.get());
    w->SetCaption(caption);
    w->ShowOnPage();
    return w;
  }

  std::optional<Event> WaitEvent(int) override {
    // A page never waits: the browser calls the next frame.
    if (queue_.empty()) return std::nullopt;
    Event e = queue_.front();
    queue_.pop_front();
    return e;
  }

  MessageBoxes& Boxes() override { return boxes_; }

  // The window on the canvas: the visible one shown last.
  BrowserWindow* Top() const {
    for (auto it = order_.rbegin(); it != order_.rend(); ++it)
      if ((*it)->Visible()) return *it;
    return nullptr;
  }
  void Raise(BrowserWindow* w) {
    order_.erase(std::remove(order_.begin(), order_.end(), w), order_.end());
    order_.push_back(w);
    w->ShowOnPage();
  }
  void Lowered() {
    if (BrowserWindow* top = Top())
      top->ShowOnPage();
    else
      JsPresent(nullptr, 0, 0);
  }
  void Forget(BrowserWindow* w) {
    const bool wasTop = Top() == w;
    order_.erase(std::remove(order_.begin(), order_.end(), w), order_.end());
    if (wasTop) Lowered();
  }

  // For the page's buttons: a key pressed and let go, or the shown window's close box.
  void Press(int key) {
    for (EventType t : {EventType::KeyDown, EventType::KeyUp}) {
      Event e;
      e.Type = t;
      e.Key = key;
      Push(e);
    }
  }
  void CloseTop() {
    Event e;
    e.Type = EventType::Close;
    Push(e);
  }
  // The page's on-screen buttons: the game's own key, whatever the key settings say; `shift` when
  // the on-screen Shift is held.
  void SendGameKey(int key, bool down, bool shift) {
    Event e;
    e.Type = down ? EventType::KeyDown : EventType::KeyUp;
    e.Key = key;
    e.GameKey = true;
    e.Shift = shift;
    e.ShiftState = shift ? 1 : 0;
    Push(e);
  }
  // A game pad as the page polls it: the desktop's pad events, through the same pad settings.
  void Pad(EventType type, int pad, int button, int x, int y) {
    Event e;
    e.Type = type;
    e.Pad = pad;
    e.Button = button;
    e.X = x;
    e.Y = y;
    Push(e);
  }

 private:
  void Push(Event e) {
    const BrowserWindow* top = Top();
    if (!top) return;
    e.WindowId = top->Id();
    queue_.push_back(e);
    if (g_wake) g_wake();
  }

  static EM_BOOL OnKey(int type, const EmscriptenKeyboardEvent* k, void* self) {
    auto& s = *static_cast<BrowserWindowSystem*>(self);
    // The browser's own shortcuts (Ctrl+R, Ctrl+W...) and F1 to F10 stay the browser's (F5 its
    // reload), but for F9, which loads the saved game as on the desktop.
    if (k->ctrlKey || k->metaKey || (k->keyCode >= 112 && k->keyCode <= 121 && k->keyCode != 120)) return EM_FALSE;
    Event e;
    e.Type = type == EMSCRIPTEN_EVENT_KEYDOWN ? EventType::KeyDown : EventType::KeyUp;
    e.Shift = k->shiftKey;
    e.ShiftState = (k->shiftKey ? 1 : 0) | (k->altKey ? 4 : 0);
    if (GameKey(k->keyCode)) {
      e.Key = static_cast<int>(k->keyCode);
      s.Push(e);
    }
    // Typed text follows its key, as the desktop sends it.
    if (e.Type == EventType::KeyDown && !k->altKey && TypedText(k->key)) {
      Event text;
      text.Type = EventType::TextInput;
      text.Text = k->key;
      s.Push(text);
    }
    return EM_TRUE;  // not the page's: no scrolling by arrows or Space, no going back by Backspace
  }

  static EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* m, void* self) {
    auto& s = *static_cast<BrowserWindowSystem*>(self);
    const BrowserWindow* top = s.Top();
    if (!top) return EM_FALSE;
    Event e;
    e.Type = type == EMSCRIPTEN_EVENT_MOUSEMOVE ? EventType::MouseMove
             : type == EMSCRIPTEN_EVENT_MOUSEDOWN ? EventType::MouseDown
                                                  : EventType::MouseUp;
    ToGame(*top, m->targetX, m->targetY, e);
    e.Button = m->button == 0 ? 1 : m->button == 1 ? 2 : 3;
    e.Shift = m->shiftKey;
    s.Push(e);
    return e.Type != EventType::MouseMove;
  }

  // Page pixels to the shown window's pixels: the canvas is the picture scaled by the page.
  static void ToGame(const BrowserWindow& top, long x, long y, Event& e) {
    double cssW = 0, cssH = 0;
    emscripten_get_element_css_size(kCanvas, &cssW, &cssH);
    const double scaleX = cssW > 0 ? cssW / top.Width() : 1, scaleY = cssH > 0 ? cssH / top.Height() : 1;
    e.X = static_cast<int>(static_cast<double>(x) / scaleX);
    e.Y = static_cast<int>(static_cast<double>(y) / scaleY);
  }

  // A finger on the picture is the mouse's left button: the first finger down moves and presses,
  // lifting it lets go; other fingers meanwhile are not the pointer's.
  static EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* t, void* self) {
    auto& s = *static_cast<BrowserWindowSystem*>(self);
    const BrowserWindow* top = s.Top();
    for (int i = 0; i < t->numTouches && top; ++i) {
      const EmscriptenTouchPoint& p = t->touches[i];
      if (!p.isChanged) continue;
      const bool starts = type == EMSCRIPTEN_EVENT_TOUCHSTART;
      if (starts ? s.finger_ >= 0 : p.identifier != s.finger_) continue;
      Event e;
      e.Button = 1;
      ToGame(*top, p.targetX, p.targetY, e);
      if (starts) {
        s.finger_ = p.identifier;
        e.Type = EventType::MouseMove;
        s.Push(e);
        e.Type = EventType::MouseDown;
      } else if (type == EMSCRIPTEN_EVENT_TOUCHMOVE) {
        e.Type = EventType::MouseMove;
      } else {
        s.finger_ = -1;
        e.Type = EventType::MouseUp;
      }
      s.Push(e);
    }
    return EM_TRUE;  // no mouse events made up after it, no scrolling or zooming the page
  }

  static EM_BOOL OnFocus(int type, const EmscriptenFocusEvent*, void* self) {
    auto& s = *static_cast<BrowserWindowSystem*>(self);
    // Losing the focus is losing it for every window; the one on the canvas gets it back.
    if (type == EMSCRIPTEN_EVENT_FOCUS) {
      Event e;
      e.Type = EventType::Activate;
      s.Push(e);
    } else {
      for (const BrowserWindow* w : s.order_) {
        Event e;
        e.Type = EventType::Deactivate;
        e.WindowId = w->Id();
        s.queue_.push_back(e);
      }
      if (g_wake) g_wake();
    }
    return EM_FALSE;
  }

  BrowserBoxes boxes_;
  std::deque<Event> queue_;
  std::vector<BrowserWindow*> order_;  // open windows, the one shown last at the back
  uint32_t lastId_ = 0;
  long finger_ = -1;  // the finger that is the pointer on the picture, -1 for none
};

BrowserWindow::~BrowserWindow() { system_.Forget(this); }

void BrowserWindow::Present(const Picture& picture) {
  last_ = picture;
  if (system_.Top() == this) Repaint();
}

void BrowserWindow::SetCaption(const std::string& caption) {
  caption_ = caption;
  if (system_.Top() == this) JsSetCaption(caption_.c_str());
}

void BrowserWindow::Show(bool visible) {
  if (visible == visible_) {
    if (visible) system_.Raise(this);
    return;
  }
  visible_ = visible;
  if (visible)
    system_.Raise(this);
  else
    system_.Lowered();
}

void BrowserWindow::SetCursor(const Picture& picture, int hotX, int hotY) {
  // Black is see-through in a pointer picture.
  cursorW_ = picture.Width(), cursorH_ = picture.Height(), hotX_ = hotX, hotY_ = hotY;
  cursor_.assign(static_cast<size_t>(cursorW_) * cursorH_ * 4, 0);
  for (int y = 0; y < cursorH_; ++y)
    for (int x = 0; x < cursorW_; ++x) {
      const Pixel p = picture.Row(y)[x];
      uint8_t* d = &cursor_[(static_cast<size_t>(y) * cursorW_ + x) * 4];
      d[0] = static_cast<uint8_t>(Red(p)), d[1] = static_cast<uint8_t>(Green(p)), d[2] = static_cast<uint8_t>(Blue(p));
      d[3] = p == kBlack ? 0 : 255;
    }
  if (system_.Top() == this) JsSetCursor(cursor_.empty() ? nullptr : cursor_.data(), cursorW_, cursorH_, hotX_, hotY_);
}

void BrowserWindow::ShowOnPage() {
  JsSetCaption(caption_.c_str());
  JsSetCursor(cursor_.empty() ? nullptr : cursor_.data(), cursorW_, cursorH_, hotX_, hotY_);
  Repaint();
}

void BrowserWindow::Repaint() {
  if (last_.Empty()) {
    JsPresent(nullptr, 0, 0);
    return;
  }
  // The canvas wants red, green, blue and opaque alpha in that order.
  static std::vector<uint8_t> rgba;
  const int w = last_.Width(), h = last_.Height();
  rgba.resize(static_cast<size_t>(w) * h * 4);
  uint8_t* d = rgba.data();
  for (int y = 0; y < h; ++y) {
    const Pixel* row = last_.Row(y);
    for (int x = 0; x < w; ++x, d += 4) {
      const Pixel p = row[x];
      d[0] = static_cast<uint8_t>(p >> 16), d[1] = static_cast<uint8_t>(p >> 8), d[2] = static_cast<uint8_t>(p), d[3] = 255;
    }
  }
  JsPresent(rgba.data(), w, h);
}

}  // namespace

std::unique_ptr<WindowSystem> MakeBrowserWindowSystem() { return std::make_unique<BrowserWindowSystem>(); }

void OnBrowserInput(std::function<void()> wake) { g_wake = std::move(wake); }

void OfferDownload(const std::string& path) { JsOfferDownload(path.c_str()); }

void TellPageEnded() { JsEnded(); }

}  // namespace orv

// The page's buttons.
extern "C" {
EMSCRIPTEN_KEEPALIVE void orvanta_press_key(int key) {
  if (orv::g_system) orv::g_system->Press(key);
}
EMSCRIPTEN_KEEPALIVE void orvanta_close_window() {
  if (orv::g_system) orv::g_system->CloseTop();
}
EMSCRIPTEN_KEEPALIVE void orvanta_game_key(int key, int down, int shift) {
  if (orv::g_system) orv::g_system->SendGameKey(key, down != 0, shift != 0);
}
// The page's game pads: `button` a PadButton, stick axes from -32768 to 32767.
EMSCRIPTEN_KEEPALIVE void orvanta_pad_button(int pad, int button, int down) {
  if (orv::g_system && button >= 0 && button < orv::kPadButtonCount)
    orv::g_system->Pad(down ? orv::EventType::PadButtonDown : orv::EventType::PadButtonUp, pad, button, 0, 0);
}
EMSCRIPTEN_KEEPALIVE void orvanta_pad_stick(int pad, int x, int y) {
  if (orv::g_system) orv::g_system->Pad(orv::EventType::PadStick, pad, 0, x, y);
}
EMSCRIPTEN_KEEPALIVE void orvanta_pad_removed(int pad) {
  if (orv::g_system) orv::g_system->Pad(orv::EventType::PadRemoved, pad, 0, 0, 0);
}
}
