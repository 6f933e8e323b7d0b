// Sound devices with SDL's dummy audio driver: what was asked, missing files, closing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/sound.h"
#include "support/temp_dir.h"

namespace orv {
namespace {

// A short 8-bit mono WAV of silence.
std::string TinyWav(int samples) {
  auto le32 = [](uint32_t v) { return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; };
  auto le16 = [](uint16_t v) { return std::string{char(v), char(v >> 8)}; };
  std::string data(static_cast<size_t>(samples), '\x80');
  std::string fmt = le16(1) + le16(1) + le32(8000) + le32(8000) + le16(1) + le16(8);
  std::string body = "WAVE" + std::string("fmt ") + le32(16) + fmt + "data" + le32(samples) + data;
  return "RIFF" + le32(static_cast<uint32_t>(body.size())) + body;
}

class SdlSoundTest : public testing::Test {
 protected:
  void SetUp() override { setenv("SDL_AUDIODRIVER", "dummy", 1); }
};

TEST_F(SdlSoundTest, SecondSoundReplacesTheFirst) {
  test::TempDir dir;
  const std::string a = dir.Write("a.wav", TinyWav(4000)), b = dir.Write("b.wav", TinyWav(800));
  auto sound = MakeSdlSound();
  sound->PlayWav(a);
  EXPECT_EQ(sound->LastSound(), a);
  sound->PlayWav(b);
  EXPECT_EQ(sound->LastSound(), b);
  sound->PlayMusic(a, true);
  std::string text = "stale";
  EXPECT_EQ(sound->CloseAll(text), 0);
  EXPECT_EQ(text, "");
  sound->PlayWav(a);  // still usable after closing everything
  EXPECT_EQ(sound->LastSound(), a);
}

TEST_F(SdlSoundTest, MissingFilesPlayNothingAndSayNothing) {
  test::TempDir dir;
  const std::string junk = dir.Write("junk.wav", "not a sound");
  testing::internal::CaptureStderr();
  auto sound = MakeSdlSound();
  sound->PlayWav(dir / "missing.wav");
  EXPECT_EQ(sound->LastSound(), dir / "missing.wav");
  sound->PlayWav(junk);
  sound->PlayMusic(dir / "missing.ogg", true);
  sound->PlayMusic(junk, false);
  std::string text;
  EXPECT_EQ(sound->CloseAll(text), 0);
  sound.reset();
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

TEST_F(SdlSoundTest, ClosingWithNothingOpenSucceeds) {
  auto sound = MakeSdlSound();
  std::string text;
  EXPECT_EQ(sound->CloseAll(text), 0);
  EXPECT_EQ(sound->CloseAll(text), 0);
  EXPECT_EQ(sound->LastSound(), "");
}

TEST(SilentSound, RemembersWhatWasAskedAndClosesCleanly) {
  auto sound = MakeSilentSound();
  sound->PlayWav("x/halvent.wav");
  sound->PlayMusic("x/battle.ogg", false);
  EXPECT_EQ(sound->LastSound(), "x/halvent.wav");
  std::string text = "stale";
  EXPECT_EQ(sound->CloseAll(text), 0);
  EXPECT_EQ(text, "");
}

}  // namespace
}  // namespace orv
