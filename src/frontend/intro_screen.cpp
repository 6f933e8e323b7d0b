// The front-end window: its controls at their places, the load handler, the panels' event
// handlers, the log-in and new-user steps, and the quit confirmation.
#include "frontend/intro_screen.h"

#include <algorithm>

#include "base/failure.h"
#include "core/mask.h"
#include "core/paths.h"
#include "core/sound.h"
#include "platform/events.h"
#include "base/gif.h"

namespace orv {

namespace {

// Runs the front-end window from the intro to the log-in panels. IntroLoad has to come first: it
// builds the controls the other functions look up by name, loads their pictures and starts the
// line timer. IntroPoll then fires the timers, and IntroCompose redraws when something has set
// Dirty. Mouse and key handlers first deal with a playing intro; after it, a completed click goes
// by control name to ClickControl, which switches panels, leaves a request in OpenRequest or goes
// on to LoginStep and NewUserStep, where the socket is connected.
constexpr Pixel kStoryGrey = Rgb(224, 224, 224);
constexpr Pixel kTitleColour = Rgb(192, 192, 0);
constexpr Pixel kCheckPurple = Rgb(64, 0, 64);

// Fills the three companion lists; a name's position here is its ListIndex, and NewUserStep hands
// on the name itself.
const char* const kCompanions[] = {"Borrek", "Tiven", "Lusa",   "Darro",   "Kessa", "Yuli",
                                   "Maren",  "Vorrak", "Sellith", "Grommik", "Zhenna"};

const char* const kInstructions =
    "Choose three companions to travel with Tobrin. No one may be chosen twice, and no more than "
    "two may share an element. You can change your party later in the game.";

// Builds controls in z-order; each helper returns the new control's index.
class Builder {
 public:
  // Keeps a reference, so the set has to outlive the builder.
  explicit Builder(ControlSet& set) : set_(set) {}

  int Frame(const std::string& name) {
    Control c = Base(name, ControlKind::Frame, -1, 0, 0, 401, 185);
    // Panels share one place and size and start hidden; a panel added later covers an earlier one
    // that is still shown.
    c.Visible = false;
    return set_.Add(std::move(c));
  }
  int Label(const std::string& name, int parent, int x, int y, const std::string& text, int w = 0, int h = 0) {
    Control c = Base(name, ControlKind::Label, parent, x, y, w, h);
    c.Text = text;
    // A width or height of 0 means measure the text. The measuring uses the control's default
    // font, so a label that gets another font afterwards needs its size given, as lblTitle and
    // lblStory do. The two spare pixels keep Wrap from breaking a one-line caption.
    if (w == 0) c.Width = TextWidth(text, c.TextFont) + 2;
    if (h == 0) c.Height = TextHeight(c.TextFont) + 2;
    return set_.Add(std::move(c));
  }
  int Box(const std::string& name, int parent, int x, int y, int w, int h) {
    Control c = Base(name, ControlKind::Shape, parent, x, y, w, h);
    c.BackColor = kBoxFill;
    return set_.Add(std::move(c));
  }
  int Text(const std::string& name, int parent, int x, int y, int w, int h, bool password = false) {
    Control c = Base(name, ControlKind::TextBox, parent, x, y, w, h);
    c.BackColor = kBoxFill;
    c.Password = password;
    return set_.Add(std::move(c));
  }
  int Icon(const std::string& name, int parent, int x, int y) {
    Control c = Base(name, ControlKind::Image, parent, x, y, 25, 25);
    // Makes IntroMouseMove switch to the custom pointer over the icon. The picture itself comes
    // later, from LoadIcon.
    c.HandCursor = true;
    return set_.Add(std::move(c));
  }
  int Image(const std::string& name, int parent, int x, int y, int w, int h) {
    return set_.Add(Base(name, ControlKind::Image, parent, x, y, w, h));
  }
  int Button(const std::string& name, int parent, int x, int y, const std::string& text) {
    Control c = Base(name, ControlKind::Button, parent, x, y, 97, 17);
    c.Text = text;
    // Buttons stay hidden until the last stage of the intro in TimeLineTick shows them.
    c.Visible = false;
    return set_.Add(std::move(c));
  }
  int Check(const std::string& name, int parent, int x, int y, const std::string& text, bool value) {
    Control c = Base(name, ControlKind::CheckBox, parent, x, y, 65, 17);
    c.Text = text;
    c.Value = value;
    c.BackColor = kCheckPurple;
    return set_.Add(std::move(c));
  }
  int List(const std::string& name, int parent, int x, int y) {
    Control c = Base(name, ControlKind::ListBox, parent, x, y, 121, 22);
    c.BackColor = kBoxFill;
    c.Items.assign(std::begin(kCompanions), std::end(kCompanions));
    return set_.Add(std::move(c));
  }
  // Use the reference at once: the next control added may move the stored ones.
  Control& operator[](int i) { return set_[i]; }

 private:
  static Control Base(const std::string& name, ControlKind kind, int parent, int x, int y, int w, int h) {
    // What is not set here keeps the defaults of Control, such as white text on black and Visible
    // true.
    Control c;
    c.Name = name;
    c.Kind = kind;
    c.Parent = parent;
    c.Left = x;
    c.Top = y;
    c.Width = w;
    c.Height = h;
    return c;
  }
  ControlSet& set_;
};

// A captioned icon: the icon, and its caption in a rounded box beside it.
void IconWithCaption(Builder& b, int parent, const std::string& icon, int ix, int iy, const std::string& box,
                     int bx, int bw, const std::string& label, int lx, const std::string& text) {
  b.Icon(icon, parent, ix, iy);
  // The box goes in before the label, otherwise its fill would cover the caption. The label sits 5
  // pixels lower to come near the middle of the 25-pixel box.
  b.Box(box, parent, bx, iy, bw, 25);
  b.Label(label, parent, lx, iy + 5, text);
}

// The controls that showing the log-in fields makes visible.
const char* const kLoginFields[] = {"txtUserName", "txtPassword", "imgComplete", "lblGen(0)", "lblGen(1)",
                                    "lblGen(2)",   "lblGen(3)",   "shpUserName", "shpPassword", "shpComplete"};

void BuildControls(IntroScreen& s) {
  Builder b(s.Controls);
  // The intro's own controls on the window.
  b.Image("imgHalvent", -1, 0, 64, 402, 46);
  {
    const int line = b.Image("lneHalvent", -1, 0, 168, 1, 5);
    // Built as an image and turned into a line, for which Width is the x of its end. TimeLineTick
    // moves that end 5 pixels per tick and uses it as the intro's clock.
    b[line].Kind = ControlKind::Line;
    b[line].ForeColor = Rgb(255, 0, 0);
  }
  {
    const int title = b.Label("lblTitle", -1, 0, 32, "Solvane: The Orvanta 2", 401, 113);
    b[title].TextFont = Font{"Comic Sans MS", 20.25, true};
    b[title].ForeColor = kTitleColour;
    b[title].Centred = true;
    b[title].Visible = false;
  }
  b.Button("cmdLogin", -1, 168, 128, "Log In");
  b.Button("cmdMap", -1, 168, 144, "Map Demo");
  {
    // The map holder is never shown, so neither is the button inside it.
    const int map = b.Image("imgMap", -1, 24, 0, 357, 182);
    b[map].Visible = false;
    b.Button("cmdBattle", map, 144, 96, "Battle Demo");
  }
  {
    const int story = b.Label("lblStory", -1, 0, 0, kStoryCaptions[0], 401, 185);
    b[story].TextFont = Font{"Arial", 20.25, true};
    b[story].ForeColor = kStoryGrey;
    // The filled background hides the title and buttons beneath, which were added earlier, while a
    // caption is shown.
    b[story].Opaque = true;
    b[story].Centred = true;
    b[story].Middle = true;
    b[story].Visible = false;
  }

  // Choice panel with the log-in fields.
  const int choose = b.Frame("framChoose");
  b.Image("imgSolvane", choose, 136, 48, 131, 61);
  b.Icon("imgNewUser", choose, 120, 152);
  b.Icon("imgLogin", choose, 144, 152);
  b.Icon("imgOptions", choose, 168, 152);
  b.Box("shpDesc", choose, 192, 152, 97, 25);
  // Starts empty with a fixed size, since there is no text to measure; IntroMouseMove writes the
  // name of the icon under the pointer into it.
  b[b.Label("lblDesc", choose, 200, 156, "", 81, 17)].Centred = true;
  b[b.Label("lblGen(3)", choose, 160, 0, "Log-In:", 57, 0)].Centred = true;
  b.Label("lblGen(0)", choose, 128, 16, "Username:");
  b.Box("shpUserName", choose, 120, 29, 121, 25);
  b.Text("txtUserName", choose, 128, 32, 105, 19);
  b.Label("lblGen(1)", choose, 128, 96, "Password:");
  b.Box("shpPassword", choose, 120, 109, 121, 25);
  b.Text("txtPassword", choose, 128, 112, 105, 19, true);
  IconWithCaption(b, choose, "imgComplete", 240, 110, "shpComplete", 264, 33, "lblGen(2)", 272, "OK");
  // The fields have their own Visible flag besides the panel's, so showing framChoose brings up
  // just the icons at first.
  for (const char* name : kLoginFields) s.Controls.At(name).Visible = false;  // until New User or Log-In

  // New-user panel.
  const int newUser = b.Frame("framNewUser");
  b.Label("lblInstructions", newUser, 8, 0, kInstructions, 375, 54);
  for (int i = 0; i < 3; ++i) {
    // Rows start at y = 72, 96 and 120; lists 22 pixels high leave a gap of 2.
    const int y = 72 + 24 * i;
    // The number in brackets is part of the name, and NewUserStep builds the same "cmbNewChar(0)"
    // to "cmbNewChar(2)" to read the lists.
    const std::string n = "(" + std::to_string(i) + ")";
    b.List("cmbNewChar" + n, newUser, 16, y);
    b.Label("lblClass" + n, newUser, 144, y + 4, "Class:");
    b.Label("lblNewCharClass" + n, newUser, 184, y + 4, "Fire");
  }
  IconWithCaption(b, newUser, "imgCompleteNewChar", 232, 160, "shpProceed", 256, 49, "lblProceed", 261, "Proceed");
  IconWithCaption(b, newUser, "imgCancelNewChar", 304, 160, "shpCancelNewChar", 328, 49, "lblCancelNewChar", 333,
                  "Cancel");

  // Options panel.
  const int options = b.Frame("framOptions");
  b[b.Label("lblOptions", options, 160, 0, "Options:", 57, 0)].Centred = true;
  b.Label("lblServerIP", options, 16, 24, "Server IP Address:");
  b.Box("shpServerIP", options, 16, 40, 119, 25);
  b.Text("txtServerIP", options, 20, 43, 107, 19);
  IconWithCaption(b, options, "imgRestoreDefaultIP", 136, 40, "shpRestoreDefault", 160, 89, "lblRestoreDefault", 168,
                  "Restore Default");
  b.Check("chkLogChat", options, 16, 72, "Log Chat", false);
  // The tick set here is a placeholder: opening the options panel sets it from the sound status.
  b.Check("chkMusic", options, 16, 96, "Music On", true);
  IconWithCaption(b, options, "imgSaveOptions", 264, 152, "shpSave", 288, 41, "lblSave", 296, "Save");
  IconWithCaption(b, options, "imgCloseOptions", 328, 152, "shpCloseOptions", 352, 41, "lblCloseOptions", 357,
                  "Cancel");
}

Picture LoadFrontEndPicture(const IntroScreen& s, const std::string& name) {
  return LoadGif(ResolvePath(s.Svc.ProgramFolder, "\\Images\\FrontEnd\\" + name + ".gif"));
}

// An icon's picture with the mask that makes its black see-through.
void LoadIcon(IntroScreen& s, const std::string& control, const std::string& file) {
  Guarded([&] {
    Control& c = s.Controls.At(control);
    c.Pic = LoadFrontEndPicture(s, file);
    // The mask is made from the picture, so the load has to come first. DrawOne draws masked once
    // Mask is filled.
    GenerateMask(c.Pic, c.Mask);
  });
}

void LoadPictures(IntroScreen& s) {
  LoadIcon(s, "imgHalvent", "Halvent");
  LoadIcon(s, "imgSolvane", "Solvane");
  // These files carry the control's name without "img", so a new icon of this kind needs just its
  // name here.
  for (const char* name : {"NewUser", "Login", "Options", "Complete", "CompleteNewChar", "CancelNewChar",
                           "RestoreDefaultIP", "SaveOptions", "CloseOptions"})
    LoadIcon(s, std::string("img") + name, name);
  Guarded([&] { s.picMap = LoadFrontEndPicture(s, "Map"); });
  // The order is what TimeZoomTick indexes: 0 and 1 are the wagon's mask and picture, but 2 and 3
  // are the ship's picture and then its mask.
  const char* const wagon[] = {"WagonMask", "Wagon", "Ship", "ShipMask"};
  for (int i = 0; i < 4; ++i) {
    // Elements 1 to 3 are created before they are assigned; element 0 is used without that step.
    if (i > 0) s.imgWagon.Create(i);
    Guarded([&] { s.imgWagon[i] = LoadFrontEndPicture(s, wagon[i]); });
  }
  Guarded([&] { s.picCursor = LoadFrontEndPicture(s, "Cursor"); });
}

// The kinds that clicks and Tab can focus; check boxes and buttons react to clicks alone.
bool Focusable(const Control& c) { return c.Kind == ControlKind::TextBox || c.Kind == ControlKind::ListBox; }

void Show(IntroScreen& s, const char* name, bool visible) {
  s.Controls.At(name).Visible = visible;
  s.Dirty = true;
}

void StepList(Control& c, int by) {
  const int last = static_cast<int>(c.Items.size()) - 1;
  // Stops at both ends instead of wrapping round. For an empty list last is -1 and the outer max
  // still gives 0, so the index does not go negative.
  c.ListIndex = std::max(0, std::min(last, c.ListIndex + by));
}

// Closes the session socket when it is not closed; the socket steps are skipped without one.
void CloseSocketIfOpen(IntroScreen& s) {
  Guarded([&] {
    if (s.Socket && s.Socket->State() != ClientSocket::kClosed) s.Socket->Close();
  });
}

void ConnectSocket(IntroScreen& s) {
  Guarded([&] {
    // Uses the address as it stands now, including one saved in the options. IntroPoll keeps
    // looking at the socket afterwards so that the connect can finish.
    if (s.Socket) s.Socket->Connect(s.ServerAddress, s.Settings.RemotePort);
  });
}

}  // namespace

// TimeLineTick shows the first two captions as its stages pass, and TimeZoomTick the third when
// the map's journey ends.
const char* const kStoryCaptions[3] = {
    "Long ago the six elements slept, bound to the land of Solvane by the Kivri.",
    "Now the bonds are fraying, and the old roads whisper of storms to come.",
    "From a quiet village, a wagon sets out for the sea...",
};

IntroScreen::IntroScreen(Services& services, ClientSocket* socket, FrontEndSettings settings)
    : Svc(services), Socket(socket), Settings(std::move(settings)), Image(kIntroWidth, kIntroHeight, kBlack),
      BackBuffer(kIntroWidth, kIntroHeight, kBlack) {}

void IntroLoad(IntroScreen& s) {
  // Controls come before pictures, because LoadIcon finds its control by name. Call IntroLoad
  // once: a second call would add the controls again, while Find would go on returning the first
  // set.
  BuildControls(s);
  LoadPictures(s);
  // The load handler.
  s.ServerAddress = s.Settings.DefaultServerAddress;
  Guarded([&] {
    if (!s.Socket) return;
    const std::string local = s.Socket->LocalIP();
    // On the developer's machine the session goes to that machine's own address instead of the
    // default server.
    if (local == s.Settings.DeveloperAddress) s.ServerAddress = local;
  });
  s.GameVersion = "0.2";
  s.IntroStage = 0;
  PlaySoundFile(s.Svc.Sound, s.Svc.ProgramFolder, "halvent");
  // The hidden map holder gives the zoom its starting rectangle: 24, 0, 357 by 182.
  const Control& map = s.Controls.At("imgMap");
  s.MapX = map.Left;
  s.MapY = map.Top;
  s.MapW = map.Width;
  s.MapH = map.Height;
  // The options field starts with the address the session will use.
  s.Controls.At("txtServerIP").Text = s.ServerAddress;
  // The zoom timer is not started here; TimeLineTick starts it after the second caption.
  s.timeLine.Start(s.Svc.Ticks.Now());
  s.Dirty = true;
}

bool IntroPoll(IntroScreen& s) {
  const uint32_t now = s.Svc.Ticks.Now();
  if (s.timeLine.Fire(now)) TimeLineTick(s);
  if (s.timeZoom.Fire(now)) TimeZoomTick(s);
  // A connect in progress finishes (or fails, into the fault log) as the socket is looked at.
  if (s.Socket) Guarded([&] { s.Socket->State(); });
  // Dirty is reported but not cleared; IntroCompose does that once it has drawn.
  return s.Dirty;
}

int64_t IntroMsUntilTimer(IntroScreen& s) {
  const uint32_t now = s.Svc.Ticks.Now();
  // -1 stands for no timer due. With one timer at 30 ms and the other stopped the result is 30;
  // with both stopped and a connect under way it is 50.
  int64_t wait = -1;
  for (const WindowTimer* t : {&s.timeLine, &s.timeZoom}) {
    const int64_t ms = t->MsUntil(now);
    if (ms >= 0 && (wait < 0 || ms < wait)) wait = ms;
  }
  // While looking up or connecting, look at the socket now and then.
  if (s.Socket && (wait < 0 || wait > 50)) {
    const int state = s.Socket->State();
    if (state == ClientSocket::kResolving || state == ClientSocket::kConnecting) wait = 50;
  }
  return wait;
}

bool IntroCompose(IntroScreen& s) {
  if (!s.Dirty) return false;
  s.BackBuffer = s.Image;  // same size: copies without allocating
  // A focused control whose panel has been hidden is passed as -1, so no caret or focus frame is
  // drawn.
  s.Controls.Draw(s.BackBuffer, s.Focused >= 0 && s.Controls.Shown(s.Focused) ? s.Focused : -1);
  s.Dirty = false;
  return true;
}

void IntroMouseMove(IntroScreen& s, int x, int y) {
  const int hit = s.Controls.HitTest(x, y);
  // Set before the early return, so leaving the controls also puts the normal pointer back.
  s.CustomCursor = hit >= 0 && s.Controls[hit].HandCursor;
  if (hit < 0) return;
  const std::string& name = s.Controls[hit].Name;
  static const struct {
    const char* Control;
    // The framChoose entry clears the description when the pointer is on the bare panel; controls
    // not in the table leave it as it was.
    const char* Description;
  } kHover[] = {{"imgNewUser", "New User"}, {"imgLogin", "Log-In"}, {"imgOptions", "Options"}, {"framChoose", ""}};
  for (const auto& h : kHover) {
    if (name != h.Control) continue;
    std::string& desc = s.Controls.At("lblDesc").Text;
    // Comparing first avoids a redraw for every mouse move over the same icon.
    if (desc != h.Description) {
      desc = h.Description;
      s.Dirty = true;
    }
  }
}

void IntroMouseDown(IntroScreen& s, int x, int y, int button) {
  // A click during the intro skips it, and does nothing more.
  if (IntroPlaying(s)) {
    SkipIntro(s);
    // With no pressed control, the release that follows this click does not count as a click on
    // what now lies there.
    s.Pressed = -1;
    return;
  }
  if (button != 1) return;
  s.Pressed = s.Controls.HitTest(x, y);
  if (s.Pressed < 0) return;
  Control& c = s.Controls[s.Pressed];
  // A press on something that takes no focus leaves the focus where it was.
  if (Focusable(c)) {
    s.Focused = s.Pressed;
    s.Dirty = true;
  }
  // A list at Left 16 and Width 121 has its arrows from x = 124 on. The step happens on the press,
  // without waiting for the release.
  if (c.Kind == ControlKind::ListBox && x >= c.Left + c.Width - kListBarWidth) {
    StepList(c, y < c.Top + c.Height / 2 ? -1 : 1);
    s.Dirty = true;
  }
}

void IntroMouseUp(IntroScreen& s, int x, int y, int button) {
  if (button != 1) return;
  const int pressed = s.Pressed;
  // Cleared before the click is handled, so a second release without a new press does nothing.
  s.Pressed = -1;
  // A click is a press and a release on the same control.
  if (pressed >= 0 && s.Controls.HitTest(x, y) == pressed) ClickControl(s, s.Controls[pressed].Name);
}

void IntroTextInput(IntroScreen& s, const std::string& text) {
  if (s.Focused < 0 || !s.Controls.Shown(s.Focused)) return;
  Control& c = s.Controls[s.Focused];
  if (c.Kind != ControlKind::TextBox) return;
  for (char ch : text) {
    if (static_cast<unsigned char>(ch) < 0x20 || ch == 0x7F) continue;  // typed text only, no control codes
    // The limit counts bytes, not characters. With 127 bytes in the box, a two-byte letter gets
    // just its lead byte in, and the call after the loop takes that out again.
    if (c.Text.size() >= kMaxTextBoxBytes) break;
    c.Text += ch;
  }
  DropIncompleteLastChar(c.Text);  // a character cut at the length limit
  s.Dirty = true;
}

bool IntroTyping(const IntroScreen& s) {
  // The same tests as in IntroTextInput, so this is true when typed text would go into a box.
  return s.Focused >= 0 && s.Focused < s.Controls.Count() && s.Controls.Shown(s.Focused) &&
         s.Controls[s.Focused].Kind == ControlKind::TextBox;
}

// The panels over the title; Escape closes whichever is open.
const char* const kPanels[] = {"framChoose", "framNewUser", "framOptions"};

bool PanelShown(const IntroScreen& s) {
  // Needs the panels to have been built: a missing name gives -1, which Shown counts as shown.
  for (const char* name : kPanels)
    if (s.Controls.Shown(s.Controls.Find(name))) return true;
  return false;
}

void IntroKeyDown(IntroScreen& s, int keyCode) {
  if (IntroPlaying(s)) {
    // While the intro plays these three keys skip it and others are swallowed, so a key press does
    // not act on the controls as well.
    if (keyCode == key::kReturn || keyCode == key::kSpace || keyCode == key::kEscape) SkipIntro(s);
    return;
  }
  if (keyCode == key::kEscape && PanelShown(s)) {
    // Back to the title and its buttons; the panels open again as they did the first time.
    for (const char* name : kPanels) Show(s, name, false);
    // Hiding the panel leaves its fields' own flags set, so they are reset here; otherwise the
    // next Log In would open with them already showing.
    ShowLoginFields(s, false);
    s.Focused = -1;
    return;
  }
  const bool focusShown = s.Focused >= 0 && s.Controls.Shown(s.Focused);
  if (keyCode == key::kTab) {
    // The next shown text or list box, in the order of the panels.
    const int n = s.Controls.Count();
    for (int k = 1; k <= n; ++k) {
      // Starts just after the focus and wraps round: with 40 controls and the focus at 39, k = 1
      // gives 0. Without a shown focus the search begins at 0. At k = n it is back at the focused
      // control, which keeps the focus if it is the sole candidate.
      const int i = ((focusShown ? s.Focused : -1) + k + n) % n;
      if (Focusable(s.Controls[i]) && s.Controls.Shown(i)) {
        s.Focused = i;
        s.Dirty = true;
        break;
      }
    }
    return;
  }
  if (!focusShown) return;
  Control& c = s.Controls[s.Focused];
  if (c.Kind == ControlKind::TextBox && keyCode == key::kBackspace) {
    // Removes a whole character, which may be several bytes.
    DropLastChar(c.Text);
    s.Dirty = true;
  } else if (c.Kind == ControlKind::ListBox && (keyCode == key::kUp || keyCode == key::kDown)) {
    StepList(c, keyCode == key::kUp ? -1 : 1);
    s.Dirty = true;
  }
}

void IntroCloseRequest(IntroScreen& s) {
  const BoxResult r =
      s.Svc.Boxes.Show("Are you sure you want to quit?", "Are you sure?", BoxIcon::Question, BoxButtons::YesNo);
  // Sets a flag and leaves the closing to whoever reads it.
  if (r == BoxResult::Yes) s.QuitRequested = true;
  // No: the close is cancelled and the window stays.
}

void ShowLoginFields(IntroScreen& s, bool visible) {
  for (const char* name : kLoginFields) Show(s, name, visible);
}

void ClickControl(IntroScreen& s, const std::string& name) {
  // Set for every click, even one that changes nothing, so the branches that write a control
  // directly need not do it.
  s.Dirty = true;
  const int index = s.Controls.Find(name);
  // Check boxes are recognised by kind before the names are compared, so a new one toggles without
  // a branch of its own.
  if (index >= 0 && s.Controls[index].Kind == ControlKind::CheckBox) {
    s.Controls[index].Value = !s.Controls[index].Value;  // Music On is read when the options are saved
    return;
  }
  if (name == "cmdLogin") {
    Show(s, "framChoose", true);
  } else if (name == "cmdMap") {
    // Notes which screen is wanted; nothing is opened from within the click.
    s.OpenRequest = "field";
  } else if (name == "cmdBattle" || name == "lblTitle") {
    s.OpenRequest = "battle";
  } else if (name == "imgLogin" || name == "imgNewUser") {
    // Both icons open the same fields. The mode kept here changes the heading and decides in
    // LoginStep whether to connect or to show the companion panel.
    s.NewUserMode = name == "imgNewUser";
    s.Controls.At("lblGen(3)").Text = s.NewUserMode ? "New User:" : "Log-In:";
    ShowLoginFields(s, true);
    s.Focused = s.Controls.Find("txtUserName");
  } else if (name == "imgOptions") {
    // framChoose stays shown under the options panel, so it is back when that closes, with its
    // icons but without the log-in fields.
    ShowLoginFields(s, false);
    s.Controls.At("chkMusic").Value = s.Svc.SoundStatus.MusicOn;  // what plays now
    Show(s, "framOptions", true);
  } else if (name == "imgSaveOptions") {
    // Takes effect at the next connect; a connection already open is not touched.
    s.ServerAddress = s.Controls.At("txtServerIP").Text;
    SetMusicOn(s.Svc.Sound, s.Svc.SoundStatus, s.Controls.At("chkMusic").Value);
    Show(s, "framOptions", false);
  } else if (name == "imgCloseOptions") {
    // ServerAddress and the sound are written on Save alone, so closing this way leaves both as
    // they were.
    Show(s, "framOptions", false);
  } else if (name == "imgComplete") {
    LoginStep(s);
  } else if (name == "imgCompleteNewChar") {
    NewUserStep(s);
  } else if (name == "imgCancelNewChar") {
    Show(s, "framNewUser", false);
    Show(s, "framChoose", true);
  }
  // imgRestoreDefaultIP and the rest: nothing.
}

void LoginStep(IntroScreen& s) {
  // Done first in either mode, so that a new attempt does not start on a socket still in use.
  CloseSocketIfOpen(s);
  if (s.NewUserMode) {
    // No connect yet: NewUserStep does that after the companions are chosen. The panel was added
    // after framChoose and so covers it.
    Show(s, "framNewUser", true);
    return;
  }
  // Does nothing unless both fields hold text; the panel simply stays open.
  if (s.Controls.At("txtUserName").Text.empty() || s.Controls.At("txtPassword").Text.empty()) return;
  ConnectSocket(s);
}

void NewUserStep(IntroScreen& s) {
  CloseSocketIfOpen(s);
  for (int i = 1; i <= 3; ++i) {
    const Control& list = s.Controls.At("cmbNewChar(" + std::to_string(i - 1) + ")");
    // Slots run from 1 to 3 and lists from 0 to 2, so "cmbNewChar(0)" fills slot 1. StepList keeps
    // ListIndex inside a list that has items; an empty list gives an empty name.
    s.ChosenCompanions[i] = list.Items.empty() ? "" : list.Items[static_cast<size_t>(list.ListIndex)];
  }
  ConnectSocket(s);
}

}  // namespace orv
