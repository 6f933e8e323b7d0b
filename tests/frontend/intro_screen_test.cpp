// The front end's panels and handlers: hover texts, the log-in and new-user steps with the session
// socket (a real listener on 127.0.0.1), the options, the do-nothing controls and the quit question.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/music_settings.h"
#include "frontend/intro_state_json.h"
#include "frontend/intro_world.h"
#include "platform/events.h"

namespace orv {
namespace {

// A TCP listener on 127.0.0.1 at a free port, closed at the end of the test.
class Listener {
 public:
  Listener() {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof a;
    if (fd_ < 0 || ::bind(fd_, reinterpret_cast<sockaddr*>(&a), len) != 0 || ::listen(fd_, 4) != 0 ||
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len) != 0)
      ADD_FAILURE() << "cannot listen on 127.0.0.1";
    port_ = ntohs(a.sin_port);
  }
  ~Listener() { Stop(); }
  void Stop() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
  }
  int Port() const { return port_; }

 private:
  int fd_ = -1;
  int port_ = 0;
};

// Polls the socket until it has looked up and connected or failed (locally: milliseconds).
int SettledState(ClientSocket& socket) {
  for (int i = 0; i < 5000; ++i) {
    const int state = socket.State();
    if (state != ClientSocket::kConnecting && state != ClientSocket::kResolving) return state;
    ::usleep(1000);
  }
  return socket.State();
}

TEST(FrontEnd, LoadSetsTheGlobalsAndEveryPanelStartsHidden) {
  test::IntroWorld w;
  IntroScreen& s = *w.Screen;
  EXPECT_EQ(s.ServerAddress, FrontEndSettings{}.DefaultServerAddress);
  EXPECT_EQ(s.GameVersion, "0.2");
  EXPECT_EQ(s.MapX, 24);
  EXPECT_EQ(s.MapW, 357);
  EXPECT_EQ(s.MapH, 182);
  for (const char* f : {"framChoose", "framNewUser", "framOptions"}) EXPECT_FALSE(w[f].Visible) << f;
  ASSERT_TRUE(IntroCompose(s));
  EXPECT_EQ(s.BackBuffer.Width(), 398);
  EXPECT_EQ(s.BackBuffer.Height(), 183);
  EXPECT_EQ(s.BackBuffer.Get(0, 168), Rgb(255, 0, 0));  // the red bar starts at the left
}

TEST(FrontEnd, HoveringTheIconsDescribesThemAndShowsTheCustomPointer) {
  test::IntroWorld w;
  IntroScreen& s = *w.Screen;
  w.FinishIntro();
  w.Click("cmdLogin");
  struct Case {
    const char* over;
    const char* description;
    bool cursor;
  } cases[] = {{"imgNewUser", "New User", true}, {"imgLogin", "Log-In", true},
               {"imgOptions", "Options", true},  {"framChoose", "", false}};
  for (const Case& c : cases) {
    IntroMouseMove(s, 145 + 12, 152 + 12);  // start each case over another icon (imgLogin)
    const Control& target = w[c.over];
    const int x = c.over == std::string("framChoose") ? 20 : target.Left + 3;
    const int y = c.over == std::string("framChoose") ? 20 : target.Top + 3;
    IntroMouseMove(s, x, y);
    EXPECT_EQ(w["lblDesc"].Text, c.description) << c.over;
    EXPECT_EQ(s.CustomCursor, c.cursor) << c.over;
  }
  // Over a label inside the panel the description stays.
  IntroMouseMove(s, w["imgNewUser"].Left + 3, w["imgNewUser"].Top + 3);
  IntroMouseMove(s, w["lblDesc"].Left + 2, w["lblDesc"].Top + 2);
  EXPECT_EQ(w["lblDesc"].Text, "New User");
}

TEST(FrontEnd, LoginWithAnEmptyNameOrPasswordDoesNothing) {
  Listener server;
  auto socket = MakeTcpClientSocket();
  FrontEndSettings settings;
  settings.RemotePort = server.Port();
  test::IntroWorld w(socket.get(), settings);
  w.FinishIntro();
  w.Click("cmdLogin");
  w.Click("imgLogin");
  EXPECT_EQ(w["lblGen(3)"].Text, "Log-In:");
  EXPECT_TRUE(w["txtUserName"].Visible);
  w.Click("imgComplete");
  EXPECT_EQ(socket->State(), ClientSocket::kClosed);
  w.Type("txtUserName", "Tobrin");
  w.Click("imgComplete");
  EXPECT_EQ(socket->State(), ClientSocket::kClosed);
  EXPECT_FALSE(w["framNewUser"].Visible);
  EXPECT_TRUE(Faults().Entries().empty());
}

TEST(FrontEnd, LoginConnectsToTheServerAndNeverShowsThePassword) {
  Listener server;
  auto socket = MakeTcpClientSocket();
  FrontEndSettings settings;
  settings.RemotePort = server.Port();
  test::IntroWorld w(socket.get(), settings);
  w.FinishIntro();
  w.Click("cmdLogin");
  w.Click("imgLogin");
  w.Type("txtUserName", "Tobrin");
  w.Type("txtPassword", "hunter2");
  w.Click("imgComplete");
  EXPECT_EQ(SettledState(*socket), ClientSocket::kConnected) << socket->LastError();
  IntroCompose(*w.Screen);
  const std::string dump = DumpIntroState(*w.Screen).dump();
  EXPECT_EQ(dump.find("hunter2"), std::string::npos);
  EXPECT_EQ(DumpIntroState(*w.Screen)["Controls"]["txtPassword"]["Text"], "\u2022\u2022\u2022\u2022\u2022\u2022\u2022");
  // A second OK closes the open connection first and connects again.
  w.Click("imgComplete");
  EXPECT_EQ(SettledState(*socket), ClientSocket::kConnected);
}

TEST(FrontEnd, AServerNamedByHostNameIsLookedUpWithoutWaiting) {
  Listener server;
  auto socket = MakeTcpClientSocket();
  FrontEndSettings settings;
  settings.RemotePort = server.Port();
  settings.DefaultServerAddress = "localhost";  // may name ::1 first: the next address is tried
  test::IntroWorld w(socket.get(), settings);
  w.FinishIntro();
  w.Click("cmdLogin");
  w.Click("imgLogin");
  w.Type("txtUserName", "Tobrin");
  w.Type("txtPassword", "pw");
  w.Click("imgComplete");
  EXPECT_EQ(SettledState(*socket), ClientSocket::kConnected) << socket->LastError();
  // A name that cannot exist fails later, into the fault log, never on the spot.
  w.Screen->ServerAddress = "no-such-host.invalid";
  Faults().Clear();
  w.Click("imgComplete");
  EXPECT_EQ(SettledState(*socket), ClientSocket::kError);
  EXPECT_TRUE(Faults().Contains("cannot look up")) << socket->LastError();
}

TEST(FrontEnd, AFailedConnectionIsSwallowedAndLogged) {
  int freePort = 0;
  {
    Listener gone;
    freePort = gone.Port();
  }
  auto socket = MakeTcpClientSocket();
  FrontEndSettings settings;
  settings.RemotePort = freePort;
  test::IntroWorld w(socket.get(), settings);
  w.FinishIntro();
  w.Click("cmdLogin");
  w.Click("imgLogin");
  w.Type("txtUserName", "Tobrin");
  w.Type("txtPassword", "pw");
  w.Click("imgComplete");
  IntroPoll(*w.Screen);
  EXPECT_EQ(SettledState(*socket), ClientSocket::kError);
  EXPECT_TRUE(Faults().Contains("cannot connect")) << (Faults().Entries().empty() ? "" : Faults().Entries()[0]);
  EXPECT_TRUE(w.Boxes.Log.empty());  // nothing reaches the player
  // An address that names nothing fails at once; the step is skipped the same way.
  w.Screen->ServerAddress = "";
  Faults().Clear();
  w.Click("imgComplete");
  EXPECT_FALSE(Faults().Entries().empty());
  EXPECT_EQ(socket->State(), ClientSocket::kError);
}

TEST(FrontEnd, NewUserModeSkipsTheChecksAndProceedStoresTheShownNames) {
  Listener server;
  auto socket = MakeTcpClientSocket();
  FrontEndSettings settings;
  settings.RemotePort = server.Port();
  test::IntroWorld w(socket.get(), settings);
  IntroScreen& s = *w.Screen;
  w.FinishIntro();
  w.Click("cmdLogin");
  w.Click("imgNewUser");
  EXPECT_TRUE(s.NewUserMode);
  EXPECT_EQ(w["lblGen(3)"].Text, "New User:");
  w.Click("imgComplete");  // empty name and password: not checked in this mode
  ASSERT_TRUE(w["framNewUser"].Visible);
  EXPECT_EQ(socket->State(), ClientSocket::kClosed);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(w["cmbNewChar(" + std::to_string(i) + ")"].Items.size(), 11u);
  w.Click("imgCompleteNewChar");  // three times "Borrek": stored as picked
  EXPECT_EQ(s.ChosenCompanions[1], "Borrek");
  EXPECT_EQ(s.ChosenCompanions[2], "Borrek");
  EXPECT_EQ(s.ChosenCompanions[3], "Borrek");
  EXPECT_EQ(SettledState(*socket), ClientSocket::kConnected);
  // The lower arrow of the second list steps to the next name.
  const Control& list = w["cmbNewChar(1)"];
  const int ax = list.Left + list.Width - 3, ay = list.Top + list.Height - 3;
  IntroMouseDown(s, ax, ay, 1);
  IntroMouseUp(s, ax, ay, 1);
  IntroKeyDown(s, key::kDown);  // the list has the focus now
  w.Click("imgCompleteNewChar");
  EXPECT_EQ(s.ChosenCompanions[2], "Lusa");
  w.Click("imgCancelNewChar");
  EXPECT_FALSE(w["framNewUser"].Visible);
  EXPECT_TRUE(w["framChoose"].Visible);
}

TEST(FrontEnd, SaveTakesTheAddressAsTypedEvenEmpty) {
  test::IntroWorld w;
  IntroScreen& s = *w.Screen;
  w.FinishIntro();
  w.Click("cmdLogin");
  w.Click("imgLogin");
  w.Click("imgOptions");
  EXPECT_FALSE(w["txtUserName"].Visible);
  ASSERT_TRUE(w["framOptions"].Visible);
  w.Click("txtServerIP");
  for (int i = 0; i < 20; ++i) IntroKeyDown(s, key::kBackspace);
  w.Click("imgSaveOptions");
  EXPECT_EQ(s.ServerAddress, "");
  EXPECT_FALSE(w["framOptions"].Visible);
  w.Click("imgOptions");
  w.Type("txtServerIP", "10.1.2.3");
  w.Click("imgCloseOptions");  // Cancel keeps the old address
  EXPECT_EQ(s.ServerAddress, "");
  w.Click("imgOptions");
  w.Click("imgSaveOptions");
  EXPECT_EQ(s.ServerAddress, "10.1.2.3");
}

TEST(FrontEnd, RestoreDefaultAndTheCheckBoxesChangeNothingElse) {
  test::IntroWorld w;
  IntroScreen& s = *w.Screen;
  w.FinishIntro();
  w.Click("cmdLogin");
  w.Click("imgOptions");
  auto withoutChecks = [&] {
    nlohmann::json j = DumpIntroState(s);
    j["Controls"].erase("chkLogChat");
    j["Controls"].erase("chkMusic");
    j.erase("CustomCursor");  // the pointer over an icon or not
    return j;
  };
  const nlohmann::json before = withoutChecks();
  w.Click("imgRestoreDefaultIP");
  w.Click("chkLogChat");
  w.Click("chkMusic");
  EXPECT_EQ(withoutChecks(), before);
  EXPECT_TRUE(w["chkLogChat"].Value);
  EXPECT_FALSE(w["chkMusic"].Value);
}

// Music On is the player's music.ini choice: only Save keeps it, for this run (a piece playing
// fades) and for the next (the file, made with its folder, other settings kept).
TEST(FrontEnd, MusicOnIsSavedForGoodWithTheOptions) {
  test::IntroWorld w;
  test::TempDir config;
  const std::string file = config.Path() + "/orvanta/music.ini";
  SoundState& sound = w.Svc.SoundStatus;
  sound.SettingsFile = file;
  sound.MusicFile = "Music/village.ogg";  // the field's piece, playing on
  auto saved = [&] {
    MusicSettings m;
    std::vector<std::string> problems;
    EXPECT_TRUE(LoadMusicSettings(file, m, problems));
    EXPECT_TRUE(problems.empty());
    return m;
  };
  w.FinishIntro();
  w.Click("cmdLogin");
  w.Click("imgOptions");
  EXPECT_TRUE(w["chkMusic"].Value);
  w.Click("chkMusic");
  w.Click("imgCloseOptions");
  EXPECT_TRUE(sound.MusicOn);
  EXPECT_FALSE(std::filesystem::exists(file));

  w.Click("imgOptions");
  EXPECT_TRUE(w["chkMusic"].Value) << "Cancel forgets the click";
  w.Click("chkMusic");
  w.Click("imgSaveOptions");
  EXPECT_FALSE(sound.MusicOn);
  EXPECT_EQ(sound.MusicFile, "") << "the piece playing fades out";
  EXPECT_FALSE(saved().On);

  config.Write("orvanta/music.ini", "[Music]\nOn=no\nVolume=35\n");
  w.Click("imgOptions");
  EXPECT_FALSE(w["chkMusic"].Value);
  w.Click("chkMusic");
  w.Click("imgSaveOptions");
  EXPECT_TRUE(sound.MusicOn);
  EXPECT_TRUE(saved().On);
  EXPECT_EQ(saved().Volume, 35);

  // A file that cannot be written is reported; the run still follows the box.
  config.Write("blocked", "a file, not a folder");
  sound.SettingsFile = config.Path() + "/blocked/music.ini";
  w.Click("imgOptions");
  w.Click("chkMusic");
  testing::internal::CaptureStderr();
  w.Click("imgSaveOptions");
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_FALSE(sound.MusicOn);
  EXPECT_NE(err.find("blocked"), std::string::npos) << err;
}

TEST(FrontEnd, TypingGoesToTheFocusedBoxAndBackspaceTakesWholeCharacters) {
  test::IntroWorld w;
  IntroScreen& s = *w.Screen;
  w.FinishIntro();
  w.Click("cmdLogin");
  w.Click("imgLogin");
  w.Type("txtUserName", "Jos\xC3\xA9");
  IntroKeyDown(s, key::kBackspace);
  EXPECT_EQ(w["txtUserName"].Text, "Jos");
  IntroKeyDown(s, key::kTab);
  IntroTextInput(s, "ab\tc");  // control characters are not text
  EXPECT_EQ(w["txtPassword"].Text, "abc");
  IntroTextInput(s, std::string(500, 'x'));
  EXPECT_EQ(w["txtPassword"].Text.size(), kMaxTextBoxBytes);
  // A character that would not fit whole is left out, not cut.
  w["txtPassword"].Text.clear();
  IntroTextInput(s, std::string(kMaxTextBoxBytes - 2, 'x') + "\xE2\x82\xAC");
  EXPECT_EQ(w["txtPassword"].Text, std::string(kMaxTextBoxBytes - 2, 'x'));
}

TEST(FrontEnd, QuitQuestionNoKeepsTheWindowYesEndsTheProgram) {
  test::IntroWorld w;
  IntroScreen& s = *w.Screen;
  IntroCloseRequest(s);  // unanswered: No
  EXPECT_FALSE(s.QuitRequested);
  ASSERT_EQ(w.Boxes.Log.size(), 1u);
  EXPECT_EQ(w.Boxes.Log[0].Text, "Are you sure you want to quit?");
  EXPECT_EQ(w.Boxes.Log[0].Title, "Are you sure?");
  EXPECT_EQ(w.Boxes.Log[0].Buttons, BoxButtons::YesNo);
  w.Boxes.Answers.push_back(BoxResult::Yes);
  IntroCloseRequest(s);
  EXPECT_TRUE(s.QuitRequested);
}

TEST(FrontEnd, MapDemoAsksForTheFieldScreen) {
  test::IntroWorld w;
  w.FinishIntro();
  w.Click("cmdMap");
  EXPECT_EQ(w.Screen->OpenRequest, "field");
}

TEST(FrontEnd, ReturnSpaceEscapeOrAClickSkipTheIntroToTheStateItsEndLeaves) {
  test::IntroWorld whole;
  whole.FinishIntro();
  ASSERT_FALSE(IntroPlaying(*whole.Screen));
  IntroCompose(*whole.Screen);
  const nlohmann::json ended = DumpIntroState(*whole.Screen);
  struct Way {
    const char* name;
    std::function<void(test::IntroWorld&)> skip;
  } ways[] = {
      {"Return", [](test::IntroWorld& w) { IntroKeyDown(*w.Screen, key::kReturn); }},
      {"Space", [](test::IntroWorld& w) { IntroKeyDown(*w.Screen, key::kSpace); }},
      {"Escape", [](test::IntroWorld& w) { IntroKeyDown(*w.Screen, key::kEscape); }},
      // Where the Log In button will be: the click skips and does nothing more.
      {"click", [](test::IntroWorld& w) {
         IntroMouseDown(*w.Screen, 200, 135, 1);
         IntroMouseUp(*w.Screen, 200, 135, 1);
       }},
  };
  // During the red bar and the first caption, during the zoom, during the last caption.
  for (int ticks : {0, 90, 300, 560}) {
    for (const Way& way : ways) {
      SCOPED_TRACE(std::string(way.name) + " after " + std::to_string(ticks) + " ticks");
      test::IntroWorld w;
      w.Tick(ticks);
      ASSERT_TRUE(IntroPlaying(*w.Screen));
      way.skip(w);
      EXPECT_FALSE(IntroPlaying(*w.Screen));
      IntroCompose(*w.Screen);
      EXPECT_EQ(DumpIntroState(*w.Screen), ended);
      EXPECT_TRUE(w.Screen->BackBuffer == whole.Screen->BackBuffer) << "the picture differs from the intro's end";
    }
  }
  // Other keys leave the intro playing.
  test::IntroWorld w;
  IntroKeyDown(*w.Screen, key::kZ);
  EXPECT_TRUE(IntroPlaying(*w.Screen));
}

TEST(FrontEnd, EscapeOnAPanelGoesBackToTheTitleAndItsButtons) {
  test::IntroWorld title;
  title.FinishIntro();
  IntroCompose(*title.Screen);
  for (const char* icon : {"imgLogin", "imgNewUser", "imgOptions"}) {
    SCOPED_TRACE(icon);
    test::IntroWorld w;
    w.FinishIntro();
    w.Click("cmdLogin");
    w.Click(icon);
    if (std::string(icon) == "imgNewUser") w.Click("imgComplete");  // on to the new-user panel
    IntroKeyDown(*w.Screen, key::kEscape);
    for (const char* f : {"framChoose", "framNewUser", "framOptions", "txtUserName"}) EXPECT_FALSE(w[f].Visible) << f;
    EXPECT_FALSE(IntroTyping(*w.Screen));
    IntroCompose(*w.Screen);
    EXPECT_TRUE(w.Screen->BackBuffer == title.Screen->BackBuffer);
    // And the panel opens again as it did the first time.
    w.Click("cmdLogin");
    EXPECT_TRUE(w["framChoose"].Visible);
    EXPECT_FALSE(w["txtUserName"].Visible);
  }
}

TEST(FrontEnd, DeveloperMachineConnectsToItself) {
  auto socket = MakeTcpClientSocket();
  FrontEndSettings settings;
  settings.DeveloperAddress = socket->LocalIP();
  test::IntroWorld w(socket.get(), settings);
  EXPECT_EQ(w.Screen->ServerAddress, settings.DeveloperAddress);
}

}  // namespace
}  // namespace orv
