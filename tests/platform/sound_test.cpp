// Sound devices with SDL's dummy audio driver: what was asked, missing files, closing, music
// fading from one piece to the next, and sounds past the data limits.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "platform/sound.h"
#include "support/music_files.h"
#include "support/temp_dir.h"

namespace orv {
namespace {

// A short 8-bit mono WAV of silence.
std::string TinyWav(int samples, uint32_t rate = 8000) {
  auto le32 = [](uint32_t v) { return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; };
  auto le16 = [](uint16_t v) { return std::string{char(v), char(v >> 8)}; };
  std::string data(static_cast<size_t>(samples), '\x80');
  std::string fmt = le16(1) + le16(1) + le32(rate) + le32(rate) + le16(1) + le16(8);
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

// Waits (on the dummy driver's real clock) until the device has no more work for the shell.
bool PumpUntilSettled(SoundDevice& sound) {
  for (int i = 0; i < 200; ++i) {
    const int due = sound.Pump();
    if (due < 0) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(due));
  }
  return false;
}

TEST_F(SdlSoundTest, MusicStartsFadesIntoTheNextPieceAndStops) {
  test::TempDir dir;
  const std::string a = dir.Write("a.wav", TinyWav(80000)), b = dir.Write("b.wav", TinyWav(80000));
  auto sound = MakeSdlSound();
  if (!sound->Problem().empty()) GTEST_SKIP() << sound->Problem();
  EXPECT_EQ(sound->PlayMusic(a, true), "");
  EXPECT_EQ(sound->Pump(), -1) << "nothing played before: the piece starts at once";
  EXPECT_TRUE(Mix_PlayingMusic());
  // The next piece waits for the first to fade; the shell is asked back meanwhile.
  EXPECT_EQ(sound->PlayMusic(b, false), "");
  EXPECT_EQ(Mix_FadingMusic(), MIX_FADING_OUT);
  EXPECT_GE(sound->Pump(), 0);
  ASSERT_TRUE(PumpUntilSettled(*sound));
  EXPECT_TRUE(Mix_PlayingMusic());
  EXPECT_EQ(Mix_FadingMusic(), MIX_NO_FADING);
  // Fading into silence, then stopping with nothing left playing.
  sound->FadeOutMusic();
  ASSERT_TRUE(PumpUntilSettled(*sound));
  EXPECT_FALSE(Mix_PlayingMusic());
  EXPECT_EQ(sound->PlayMusic(a, true), "");
  std::string text;
  EXPECT_EQ(sound->CloseAll(text), 0);
  EXPECT_FALSE(Mix_PlayingMusic());
  EXPECT_EQ(sound->Pump(), -1);
}

TEST_F(SdlSoundTest, MusicThatCannotPlaySaysWhy) {
  test::TempDir dir;
  const std::string junk = dir.Write("junk.ogg", "OggS but not really");
  auto sound = MakeSdlSound();
  if (!sound->Problem().empty()) GTEST_SKIP() << sound->Problem();
  EXPECT_NE(sound->PlayMusic(dir / "missing.ogg", true), "");
  EXPECT_NE(sound->PlayMusic(junk, true), "");
  EXPECT_NE(sound->PlayMusic(dir.Path(), true), "");
  EXPECT_FALSE(Mix_PlayingMusic());
}

// A valid 20 MB start-up sound took the front end to almost 1 GB: the file is now refused by the
// data reader's 8 MB rule, and a smaller file that would grow past the limit once converted
// (a slow 8-bit rate becomes 16-bit stereo at the mixer's rate) is refused too.
TEST_F(SdlSoundTest, TwentyMegabyteWavIsRefused) {
  test::TempDir dir;
  const std::string huge = dir.Write("halvent.wav", TinyWav(20 << 20, 44100));
  const std::string slow = dir.Write("slow.wav", TinyWav(7 << 20, 4000));
  const std::string small = dir.Write("small.wav", TinyWav(4000));
  auto sound = MakeSdlSound();
  if (!sound->Problem().empty()) GTEST_SKIP() << sound->Problem();
  for (const std::string& refused : {huge, slow}) {
    sound->PlayWav(refused);
    EXPECT_EQ(sound->LastSound(), refused);
    EXPECT_FALSE(Mix_Playing(0)) << refused;
  }
  sound->PlayWav(small);
  EXPECT_TRUE(Mix_Playing(0));
}

TEST(WavProblem, TellsWhatCannotPlay) {
  struct Case {
    std::string bytes;
    std::string fragment;  // "" for a sound that plays
  };
  const Case cases[] = {
      {TinyWav(4000), ""},
      {TinyWav(7 << 20, 4000), "MB once converted"},
      {"RIFF", "not a WAV"},
      {"", "not a WAV"},
      {TinyWav(4000).substr(0, 30), "not a WAV"},
  };
  for (const Case& c : cases) {
    const std::string why = WavProblem(c.bytes);
    if (c.fragment.empty())
      EXPECT_EQ(why, "");
    else
      EXPECT_NE(why.find(c.fragment), std::string::npos) << why;
  }
}

// RIFF pieces for WAVs laid out by hand.
std::string Le32(uint32_t v) { return {char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; }
std::string Chunk(const std::string& id, const std::string& body, uint32_t declared) { return id + Le32(declared) + body; }
std::string Chunk(const std::string& id, const std::string& body) { return Chunk(id, body, uint32_t(body.size())); }
// 16-bit stereo PCM at 44.1 kHz.
const std::string kStereoFmt = Chunk("fmt ", std::string("\x01\x00\x02\x00\x44\xac\x00\x00\x10\xb1\x02\x00\x04\x00\x10\x00", 16));
std::string Riff(const std::string& chunks, uint32_t declared) { return "RIFF" + Le32(declared) + "WAVE" + chunks; }
std::string Riff(const std::string& chunks) { return Riff(chunks, uint32_t(chunks.size() + 4)); }

// A data chunk declaring 0xFFFFFFFF bytes in an 85-byte file had SDL allocate 4 GB, which took
// 12 s under the sanitizers: the header is checked against the file before SDL sees it.
TEST(WavProblem, DataChunkDeclaringFourGigabytesIsRefusedFromItsHeader) {
  const std::string wav = Riff(kStereoFmt + Chunk("data", std::string(41, '\x10'), 0xFFFFFFFFu), 0x34);
  ASSERT_EQ(wav.size(), 85u);
  const std::string why = WavProblem(wav);
  EXPECT_NE(why.find("data chunk declares 4294967295 bytes, the file holds 41"), std::string::npos) << why;
}

// What SDL plays stays playable; chunks that run past the end of the file are refused.
TEST(WavProblem, ChunkSizesAreCheckedAgainstTheFile) {
  const std::string samples(16, '\x10');
  struct Case {
    const char* what;
    std::string bytes;
    std::string fragment;  // "" for a sound that plays
  };
  const Case cases[] = {
      {"plain", Riff(kStereoFmt + Chunk("data", samples)), ""},
      {"odd LIST chunk, padded", Riff(kStereoFmt + Chunk("LIST", "abcde") + '\0' + Chunk("data", samples)), ""},
      {"LIST chunk before fmt", Riff(Chunk("LIST", "abcd") + kStereoFmt + Chunk("data", samples)), ""},
      {"fact chunk", Riff(kStereoFmt + Chunk("fact", Le32(4)) + Chunk("data", samples)), ""},
      {"odd data chunk without its pad at the end", Riff(kStereoFmt + Chunk("data", samples + 'x')), ""},
      {"RIFF size short of the file", Riff(kStereoFmt + Chunk("data", samples) + std::string(25, 'x'), 0x34), ""},
      {"RIFF size of a stream", Riff(kStereoFmt + Chunk("data", samples), 0xFFFFFFFFu), ""},
      {"chunk after the data running past the end", Riff(kStereoFmt + Chunk("data", samples) + Chunk("LIST", "ab", 900)), ""},
      {"data chunk 4 bytes short", Riff(kStereoFmt + Chunk("data", samples, 20)), "data chunk declares 20 bytes, the file holds 16"},
      {"fmt chunk past the end", Riff(Chunk("fmt ", kStereoFmt.substr(8), 0xFFFFFFF0u) + Chunk("data", samples)), "fmt  chunk declares"},
      {"LIST chunk past the end", Riff(kStereoFmt + Chunk("LIST", "ab", 900) + Chunk("data", samples)), "LIST chunk declares"},
      {"no data chunk", Riff(kStereoFmt + Chunk("LIST", "abcd")), "no data chunk"},
      {"control bytes in a chunk name", Riff(kStereoFmt + Chunk("\x1b[2J", "ab", 900)), "?[2J chunk declares"},
  };
  for (const Case& c : cases) {
    const std::string why = WavProblem(c.bytes);
    if (c.fragment.empty())
      EXPECT_EQ(why, "") << c.what;
    else
      EXPECT_NE(why.find(c.fragment), std::string::npos) << c.what << ": " << why;
  }
}

// A piece is judged by its name: a ".wav" must be a WAV, anything else Ogg Vorbis, at a rate and a
// channel count the mixer plays sensibly.
TEST(MusicProblem, APieceIsWhatItsNameSays) {
  const std::string wav = TinyWav(4000, 22050);
  std::string slowWav = TinyWav(4000, 22050);
  slowWav.replace(24, 4, Le32(1));
  std::string otherCodec = test::OggVorbis(1, 22050, 0.2);
  if (const size_t at = otherCodec.find("\x01vorbis"); at != std::string::npos) otherCodec.replace(at, 7, "\x01opus!!");
  struct Case {
    const char* what;
    std::string name, bytes;
    std::string fragment;  // "" for a piece that plays
  };
  const Case cases[] = {
      {"Ogg Vorbis", "a.ogg", test::OggVorbis(1, 22050, 0.2), ""},
      {"stereo at 48 kHz", "a.OGG", test::OggVorbis(2, 48000, 0.2), ""},
      {"no extension at all", "Music/a", test::OggVorbis(2, 44100, 0.2), ""},
      {"MIDI named .ogg", "crossroads.ogg", test::MidiWithEndlessTrack(), "not an Ogg Vorbis file"},
      {"dense MIDI named .ogg", "crossroads.ogg", test::DenseMidi(200000), "not an Ogg Vorbis file"},
      {"MIDI named .wav", "crossroads.wav", test::MidiWithEndlessTrack(), "not a WAV sound"},
      {"a claimed rate of 1 Hz", "a.ogg", test::OggVorbis(1, 22050, 0.2, -1, 1), "1 channel at 1 Hz"},
      {"8 channels at 192 kHz", "a.ogg", test::OggVorbis(2, 44100, 0.2, 8, 192000), "8 channels at 192000 Hz"},
      {"no channels", "a.ogg", test::OggVorbis(1, 22050, 0.2, 0), "0 channels"},
      {"Ogg of another codec", "a.ogg", otherCodec, "not Vorbis"},
      {"an Ogg page cut short", "a.ogg", test::OggVorbis(1, 22050, 0.2).substr(0, 40), "cut short"},
      {"WAV named .wav", "inn.wav", wav, ""},
      {"WAV named .ogg", "inn.ogg", wav, "not an Ogg Vorbis file"},
      {"Ogg named .wav", "inn.wav", test::OggVorbis(1, 22050, 0.2), "not a WAV sound"},
      {"WAV at 1 Hz", "inn.wav", slowWav, "1 channel at 1 Hz"},
      {"empty", "a.ogg", "", "not an Ogg Vorbis file"},
  };
  for (const Case& c : cases) {
    if (c.what != std::string("empty")) {
      ASSERT_FALSE(c.bytes.empty()) << c.what << ": the encoder made nothing";
    }
    const std::string why = MusicProblem(c.name, c.bytes);
    if (c.fragment.empty())
      EXPECT_EQ(why, "") << c.what;
    else
      EXPECT_NE(why.find(c.fragment), std::string::npos) << c.what << ": " << why;
    EXPECT_EQ(why.find('\n'), std::string::npos) << c.what;
  }
}

TEST_F(SdlSoundTest, OggVorbisPlaysAndLoops) {
  test::TempDir dir;
  const std::string piece = dir.Write("Music/village.ogg", test::OggVorbis(2, 44100, 0.3));
  auto sound = MakeSdlSound();
  if (!sound->Problem().empty()) GTEST_SKIP() << sound->Problem();
  EXPECT_EQ(sound->PlayMusic(piece, true), "");
  EXPECT_TRUE(Mix_PlayingMusic());
  EXPECT_EQ(Mix_GetMusicType(nullptr), MUS_OGG);
  std::this_thread::sleep_for(std::chrono::milliseconds(500));  // longer than the piece: it loops
  EXPECT_EQ(sound->Pump(), -1);
  EXPECT_TRUE(Mix_PlayingMusic());
}

// A 26-byte MIDI file saved as a level's ".ogg" went to the mixer's synthesiser, whose thread then
// held the audio lock for good: the game froze in its next call into the mixer. Run by ctest with
// a time limit, so a hang fails the test.
TEST(MusicHang, MidiSavedAsOggIsRefusedWithOneLine) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  test::TempDir dir;
  const std::string village = dir.Write("Music/village.ogg", test::OggVorbis(1, 22050, 2.0));
  const std::string tiny = dir.Write("Music/crossroads.ogg", test::MidiWithEndlessTrack());
  const std::string dense = dir.Write("Music/dense.ogg", test::DenseMidi(200000));
  auto sound = MakeSdlSound();
  if (!sound->Problem().empty()) GTEST_SKIP() << sound->Problem();
  for (const std::string& midi : {tiny, dense}) {
    ASSERT_EQ(sound->PlayMusic(village, true), "");
    const std::string why = sound->PlayMusic(midi, true);
    EXPECT_NE(why.find("not an Ogg Vorbis file"), std::string::npos) << why;
    ASSERT_TRUE(PumpUntilSettled(*sound));
    EXPECT_FALSE(Mix_PlayingMusic()) << "the piece before fades out";
  }
  std::string text;
  EXPECT_EQ(sound->CloseAll(text), 0);
}

// Whatever a decoder does on the mixer's thread, the game's thread never waits for it without
// bound: a mixer that stops answering leaves the game silent, said once on stderr.
TEST(MusicHang, StuckMixerThreadLeavesTheGameSilent) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  test::TempDir dir;
  const std::string piece = dir.Write("Music/village.ogg", test::OggVorbis(1, 22050, 2.0));
  const std::string other = dir.Write("Music/inn.ogg", test::OggVorbis(1, 22050, 2.0));
  auto sound = MakeSdlSound();
  if (!sound->Problem().empty()) GTEST_SKIP() << sound->Problem();
  ASSERT_EQ(sound->PlayMusic(piece, true), "");
  static std::atomic<bool> hold{false};
  static std::atomic<bool> held{false};
  // An effect on the mixed output stands in for a decoder that never returns.
  auto stall = [](int, void*, int, void*) {
    while (hold) {
      held = true;
      SDL_Delay(5);
    }
  };
  const Mix_EffectFunc_t stallEffect = stall;
  hold = true;
  ASSERT_NE(Mix_RegisterEffect(MIX_CHANNEL_POST, stallEffect, nullptr, nullptr), 0);
  while (!held) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  testing::internal::CaptureStderr();
  for (int frame = 0; frame < 10; ++frame) sound->Pump();
  sound->PlayMusic(other, true);
  sound->FadeOutMusic();
  sound->PlayWav(piece);
  for (int frame = 0; frame < 10; ++frame) EXPECT_EQ(sound->Pump(), -1);
  std::string text;
  EXPECT_EQ(sound->CloseAll(text), 0);
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "orvanta: the sound device stopped answering: the game goes on silent\n");
  EXPECT_NE(sound->Problem(), "");
  hold = false;  // the device can now be closed
  Mix_UnregisterEffect(MIX_CHANNEL_POST, stallEffect);
  sound.reset();
  EXPECT_EQ(Mix_QuerySpec(nullptr, nullptr, nullptr), 0) << "closed once the mixer answered again";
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
