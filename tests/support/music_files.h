// Music files for tests and the music fuzz target's corpus: real Ogg Vorbis made with the
// encoder (its header's rate and channel count can be made to lie), and MIDI files that once
// passed for music.
#pragma once

#include <vorbis/vorbisenc.h>

#include <cmath>
#include <cstdint>
#include <string>

namespace orv::test {

// A MIDI file of one track whose header claims 0xFFFFFFF0 bytes: 26 bytes in all.
inline std::string MidiWithEndlessTrack() {
  std::string midi("MThd\0\0\0\x06\0\0\0\x01\0\x60", 14);
  midi += std::string("MTrk\xFF\xFF\xFF\xF0", 8);
  midi += std::string("\x00\x90\x3C\x40", 4);  // a note starts, and the track runs on past the end
  return midi;
}

// A well-formed MIDI file of `notes` short notes on one track.
inline std::string DenseMidi(int notes) {
  std::string events;
  for (int i = 0; i < notes; ++i) {
    const char key = static_cast<char>(36 + i % 48);
    events += std::string("\x00\x90", 2) + key + '\x50';
    events += std::string("\x01\x80", 2) + key + '\x00';
  }
  events += std::string("\x00\xFF\x2F\x00", 4);
  const uint32_t n = static_cast<uint32_t>(events.size());
  std::string midi("MThd\0\0\0\x06\0\0\0\x01\0\x60", 14);
  midi += "MTrk";
  midi += {static_cast<char>(n >> 24), static_cast<char>(n >> 16), static_cast<char>(n >> 8), static_cast<char>(n)};
  return midi + events;
}

// `seconds` of a quiet tone as Ogg Vorbis. A claimed rate or channel count other than -1 replaces
// the real one in the stream's identification header (the pages' checksums stay right), as a
// hostile file would have it.
inline std::string OggVorbis(int channels, long rate, double seconds, int claimedChannels = -1, long claimedRate = -1) {
  vorbis_info info;
  vorbis_info_init(&info);
  if (vorbis_encode_init_vbr(&info, channels, rate, 0.1f) != 0) {
    vorbis_info_clear(&info);
    return "";
  }
  vorbis_comment comment;
  vorbis_comment_init(&comment);
  vorbis_dsp_state dsp;
  vorbis_analysis_init(&dsp, &info);
  vorbis_block block;
  vorbis_block_init(&dsp, &block);
  ogg_stream_state stream;
  ogg_stream_init(&stream, 7);
  std::string out;
  ogg_page page;
  auto take = [&](int (*next)(ogg_stream_state*, ogg_page*)) {
    while (next(&stream, &page) != 0) {
      out.append(reinterpret_cast<const char*>(page.header), static_cast<size_t>(page.header_len));
      out.append(reinterpret_cast<const char*>(page.body), static_cast<size_t>(page.body_len));
    }
  };
  ogg_packet id, comments, codebooks;
  vorbis_analysis_headerout(&dsp, &comment, &id, &comments, &codebooks);
  std::string idBytes(reinterpret_cast<const char*>(id.packet), static_cast<size_t>(id.bytes));
  if (claimedChannels >= 0) idBytes[11] = static_cast<char>(claimedChannels);
  if (claimedRate >= 0)
    for (int i = 0; i < 4; ++i) idBytes[static_cast<size_t>(12 + i)] = static_cast<char>(claimedRate >> (8 * i));
  id.packet = reinterpret_cast<unsigned char*>(idBytes.data());
  ogg_stream_packetin(&stream, &id);
  ogg_stream_packetin(&stream, &comments);
  ogg_stream_packetin(&stream, &codebooks);
  take(ogg_stream_flush);
  const long frames = static_cast<long>(seconds * static_cast<double>(rate));
  for (long done = 0; done <= frames;) {
    const int n = static_cast<int>(frames - done < 1024 ? frames - done : 1024);
    if (n > 0) {
      float** buffer = vorbis_analysis_buffer(&dsp, n);
      for (int i = 0; i < n; ++i)
        for (int c = 0; c < channels; ++c)
          buffer[c][i] = 0.2f * static_cast<float>(std::sin(static_cast<double>(done + i) * 0.05));
    }
    vorbis_analysis_wrote(&dsp, n);  // 0 ends the stream
    done += n > 0 ? n : 1;
    while (vorbis_analysis_blockout(&dsp, &block) == 1) {
      vorbis_analysis(&block, nullptr);
      vorbis_bitrate_addblock(&block);
      ogg_packet packet;
      while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
        ogg_stream_packetin(&stream, &packet);
        take(ogg_stream_pageout);
      }
    }
  }
  take(ogg_stream_flush);
  ogg_stream_clear(&stream);
  vorbis_block_clear(&block);
  vorbis_dsp_clear(&dsp);
  vorbis_comment_clear(&comment);
  vorbis_info_clear(&info);
  return out;
}

}  // namespace orv::test
