// orvanta-music-loop SCORE.mid RENDERED.wav OUT.wav loop|once: cuts a rendered piece to the
// length of its score, so it can loop. The synthesizer rings on past the score's last bar; for a
// looping piece that tail is laid over the piece's start, where it would be heard when the loop
// comes round, so the join has no jump. A piece played once fades out over its last moments.
// The result is one channel of 16-bit samples, its loudest sample just under full scale.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr double kPeak = 0.89;           // about -1 dB: room for the encoder's ripple
constexpr double kOnceFadeSeconds = 0.3;

[[noreturn]] void Die(const std::string& why) {
  std::fprintf(stderr, "orvanta-music-loop: %s\n", why.c_str());
  std::exit(1);
}

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) Die("cannot read " + path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

uint32_t Be(const std::string& b, size_t at, int n) {
  if (at + static_cast<size_t>(n) > b.size()) Die("score ends inside a field");
  uint32_t v = 0;
  for (int i = 0; i < n; ++i) v = v << 8 | static_cast<uint8_t>(b[at + static_cast<size_t>(i)]);
  return v;
}

uint32_t Le(const std::string& b, size_t at, int n) {
  if (at + static_cast<size_t>(n) > b.size()) Die("rendered file ends inside a field");
  uint32_t v = 0;
  for (int i = n - 1; i >= 0; --i) v = v << 8 | static_cast<uint8_t>(b[at + static_cast<size_t>(i)]);
  return v;
}

// The score's length in seconds: where its last track ends, through its tempo changes.
double ScoreSeconds(const std::string& midi) {
  if (midi.compare(0, 4, "MThd") != 0) Die("score is not a MIDI file");
  const uint32_t tracks = Be(midi, 10, 2), division = Be(midi, 12, 2);
  if (division == 0 || (division & 0x8000)) Die("score counts time in frames, not beats");
  std::map<uint64_t, uint32_t> tempo{{0, 500000}};  // microseconds a beat, from a tick on
  uint64_t end = 0;
  size_t at = 8 + Be(midi, 4, 4);
  for (uint32_t t = 0; t < tracks; ++t) {
    if (midi.compare(at, 4, "MTrk") != 0) Die("score track missing");
    const size_t stop = at + 8 + Be(midi, at + 4, 4);
    at += 8;
    uint64_t tick = 0;
    uint8_t status = 0;
    auto vlq = [&] {
      uint32_t v = 0;
      for (int i = 0; i < 4; ++i) {
        const uint8_t c = static_cast<uint8_t>(Be(midi, at++, 1));
        v = v << 7 | (c & 0x7f);
        if (!(c & 0x80)) break;
      }
      return v;
    };
    while (at < stop) {
      tick += vlq();
      uint8_t c = static_cast<uint8_t>(Be(midi, at, 1));
      if (c & 0x80) status = c, ++at;
      if (status == 0xff) {
        const uint8_t type = static_cast<uint8_t>(Be(midi, at++, 1));
        const uint32_t len = vlq();
        if (type == 0x51 && len == 3) tempo[tick] = Be(midi, at, 3);
        at += len;
        if (type == 0x2f) break;
      } else if (status == 0xf0 || status == 0xf7) {
        at += vlq();
      } else {
        const uint8_t kind = status & 0xf0;
        at += kind == 0xc0 || kind == 0xd0 ? 1 : 2;
      }
    }
    end = std::max(end, tick);
    at = stop;
  }
  // The score writer ends its tracks a few ticks after the last bar line; every piece is whole bars
  // of whole beats.
  end -= end % division;
  double seconds = 0;
  for (auto it = tempo.begin(); it != tempo.end() && it->first < end; ++it) {
    const uint64_t until = std::next(it) == tempo.end() ? end : std::min(end, std::next(it)->first);
    seconds += static_cast<double>(until - it->first) * it->second / 1e6 / division;
  }
  return seconds;
}

struct Pcm {
  int Rate = 0;
  std::vector<double> Mono;
};

Pcm ReadWav(const std::string& b) {
  if (b.compare(0, 4, "RIFF") != 0 || b.compare(8, 4, "WAVE") != 0) Die("rendering is not a WAV file");
  Pcm pcm;
  int channels = 0, bits = 0;
  for (size_t at = 12; at + 8 <= b.size();) {
    const std::string id = b.substr(at, 4);
    const size_t len = Le(b, at + 4, 4), body = at + 8;
    if (id == "fmt ") {
      channels = static_cast<int>(Le(b, body + 2, 2));
      pcm.Rate = static_cast<int>(Le(b, body + 4, 4));
      bits = static_cast<int>(Le(b, body + 14, 2));
    } else if (id == "data") {
      if (bits != 16 || channels < 1) Die("rendering is not 16-bit PCM");
      const size_t frames = std::min(len, b.size() - body) / (2 * static_cast<size_t>(channels));
      pcm.Mono.resize(frames);
      for (size_t f = 0; f < frames; ++f) {
        double sum = 0;
        for (int c = 0; c < channels; ++c)
          sum += static_cast<int16_t>(Le(b, body + (f * static_cast<size_t>(channels) + static_cast<size_t>(c)) * 2, 2));
        pcm.Mono[f] = sum / channels / 32768.0;
      }
      return pcm;
    }
    at = body + len + (len & 1);
  }
  Die("rendering holds no samples");
}

void WriteWav(const std::string& path, int rate, const std::vector<double>& samples) {
  auto le = [](std::string& s, uint32_t v, int n) {
    for (int i = 0; i < n; ++i) s += static_cast<char>(v >> (8 * i));
  };
  std::string out = "RIFF";
  const uint32_t data = static_cast<uint32_t>(samples.size() * 2);
  le(out, 36 + data, 4);
  out += "WAVEfmt ";
  le(out, 16, 4), le(out, 1, 2), le(out, 1, 2), le(out, static_cast<uint32_t>(rate), 4);
  le(out, static_cast<uint32_t>(rate) * 2, 4), le(out, 2, 2), le(out, 16, 2);
  out += "data";
  le(out, data, 4);
  for (double s : samples) le(out, static_cast<uint16_t>(static_cast<int16_t>(std::lround(s * 32767))), 2);
  std::ofstream f(path, std::ios::binary);
  if (!(f << out)) Die("cannot write " + path);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5 || (std::string(argv[4]) != "loop" && std::string(argv[4]) != "once")) {
    std::fprintf(stderr, "usage: orvanta-music-loop SCORE.mid RENDERED.wav OUT.wav loop|once\n");
    return 2;
  }
  const bool loop = std::string(argv[4]) == "loop";
  const double seconds = ScoreSeconds(ReadAll(argv[1]));
  const Pcm in = ReadWav(ReadAll(argv[2]));
  const size_t n = static_cast<size_t>(std::lround(seconds * in.Rate));
  if (n == 0) Die("the score is empty");
  std::vector<double> out(n, 0.0);
  for (size_t i = 0; i < in.Mono.size(); ++i) {
    if (i < n)
      out[i] += in.Mono[i];
    else if (loop)
      out[(i - n) % n] += in.Mono[i];
  }
  if (!loop) {
    const size_t fade = std::min(n, static_cast<size_t>(kOnceFadeSeconds * in.Rate));
    for (size_t i = 0; i < fade; ++i) out[n - 1 - i] *= 0.5 - 0.5 * std::cos(M_PI * static_cast<double>(i) / fade);
  }
  double peak = 0;
  for (double s : out) peak = std::max(peak, std::fabs(s));
  if (peak == 0) Die("the rendering is silent");
  for (double& s : out) s *= kPeak / peak;
  WriteWav(argv[3], in.Rate, out);
  return 0;
}
