// orvanta-music-corpus FOLDER: writes the music fuzz target's seeds, the pieces that once froze
// or bloated the game among them, so no binary seed is kept by hand.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "support/music_files.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: orvanta-music-corpus FOLDER\n", stderr);
    return 2;
  }
  namespace fs = std::filesystem;
  using orv::test::OggVorbis;
  // A WAV of 8-bit mono silence at 22050 Hz.
  std::string wav = "RIFF" + std::string("\x24\x01\0\0", 4) + "WAVEfmt " +
                    std::string("\x10\0\0\0\1\0\1\0\x22\x56\0\0\x22\x56\0\0\1\0\x08\0", 20) + "data" +
                    std::string("\x00\x01\0\0", 4) + std::string(256, '\x80');
  const std::vector<std::pair<std::string, std::string>> seeds{
      {"midi_endless_track", orv::test::MidiWithEndlessTrack()},
      {"midi_dense", orv::test::DenseMidi(20000)},
      {"ogg_mono_22050", OggVorbis(1, 22050, 0.5)},
      {"ogg_stereo_44100", OggVorbis(2, 44100, 0.5)},
      {"ogg_claims_1hz", OggVorbis(1, 22050, 0.5, -1, 1)},
      {"ogg_claims_8ch_192khz", OggVorbis(2, 44100, 0.5, 8, 192000)},
      {"ogg_claims_0ch", OggVorbis(1, 22050, 0.5, 0)},
      {"wav_8bit_mono", wav},
  };
  std::error_code ec;
  fs::create_directories(argv[1], ec);
  for (const auto& [name, bytes] : seeds) {
    if (bytes.empty()) {
      std::fprintf(stderr, "orvanta-music-corpus: the encoder made nothing for %s\n", name.c_str());
      return 1;
    }
    std::ofstream out(fs::path(argv[1]) / name, std::ios::binary | std::ios::trunc);
    if (!(out << bytes) || !out.flush()) {
      std::fprintf(stderr, "orvanta-music-corpus: cannot write %s in %s\n", name.c_str(), argv[1]);
      return 1;
    }
  }
  return 0;
}
