// The world's rendered music: every score became a piece that lasts as long as the score, is not
// silent, and (unless it plays once) loops without a click where its end meets its start.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "content_test_util.h"

namespace orv::test {
namespace {

namespace fs = std::filesystem;

struct Score {
  double Seconds = 0;
  bool Once = false;
};

// The score's length from its header and bar lines: whole bars of the metre at the tempo.
Score ReadScore(const std::string& text) {
  Score s;
  double barWholes = 0, beatWholes = 0, bpm = 0;
  int bars = 0;
  std::smatch m;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("% plays once", 0) == 0) s.Once = true;
    if (std::regex_match(line, m, std::regex(R"(M:\s*(\d+)/(\d+)\s*)")))
      barWholes = std::stod(m[1]) / std::stod(m[2]);
    else if (std::regex_match(line, m, std::regex(R"(Q:\s*(\d+)/(\d+)\s*=\s*(\d+)\s*)")))
      beatWholes = std::stod(m[1]) / std::stod(m[2]), bpm = std::stod(m[3]);
    else if (!line.empty() && line[0] != '%' && !std::regex_match(line, std::regex(R"([A-Za-z]:.*)"))) {
      bool quoted = false;
      for (size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '"') quoted = !quoted;
        if (line[i] == '%' && !quoted) break;
        if (line[i] == '|' && !quoted && (i + 1 >= line.size() || line[i + 1] != '|')) ++bars;
      }
    }
  }
  if (barWholes > 0 && beatWholes > 0 && bpm > 0) s.Seconds = bars * barWholes / beatWholes * 60 / bpm;
  return s;
}

struct Samples {
  int Rate = 0;
  std::vector<double> Mono;
};

// A 16-bit WAV as written by oggdec, its channels averaged.
Samples ReadWav(const std::string& b) {
  Samples s;
  auto le = [&](size_t at, int n) {
    uint32_t v = 0;
    for (int i = n - 1; i >= 0; --i) v = v << 8 | static_cast<uint8_t>(b[at + static_cast<size_t>(i)]);
    return v;
  };
  int channels = 1;
  for (size_t at = 12; at + 8 <= b.size();) {
    const std::string id = b.substr(at, 4);
    const size_t len = le(at + 4, 4), body = at + 8;
    if (id == "fmt ") {
      channels = static_cast<int>(le(body + 2, 2));
      s.Rate = static_cast<int>(le(body + 4, 4));
    } else if (id == "data") {
      const size_t frames = std::min(len, b.size() - body) / 2 / static_cast<size_t>(channels);
      for (size_t f = 0; f < frames; ++f) {
        double sum = 0;
        for (int c = 0; c < channels; ++c)
          sum += static_cast<int16_t>(le(body + (f * static_cast<size_t>(channels) + static_cast<size_t>(c)) * 2, 2));
        s.Mono.push_back(sum / channels / 32768);
      }
      break;
    }
    at = body + len + (len & 1);
  }
  return s;
}

double Rms(std::vector<double>::const_iterator from, std::vector<double>::const_iterator to) {
  double sum = 0;
  for (auto it = from; it != to; ++it) sum += *it * *it;
  return to > from ? std::sqrt(sum / static_cast<double>(to - from)) : 0;
}

TEST(Score, LengthFromMetreTempoAndBars) {
  struct Case {
    std::string text;
    double seconds;
    bool once;
  };
  const Case cases[] = {
      {"X:1\nM:4/4\nL:1/8\nQ:1/4=120\nK:G\n\"G\"D2 G2 B2 AG | \"C|D\"E8 |\nA8 || B8 |]\n", 8.0, false},
      {"X:1\n% plays once\nM:6/8\nQ:3/8=60\nK:Em\nB2 E E2 F | G6 | % a | comment\n", 4.0, true},
      {"X:1\nM:3/4\nQ:1/4=90\nK:C\nC6 | D6 | E6 |\n", 6.0, false},
  };
  for (const Case& c : cases) {
    const Score s = ReadScore(c.text);
    EXPECT_DOUBLE_EQ(s.Seconds, c.seconds) << c.text;
    EXPECT_EQ(s.Once, c.once) << c.text;
  }
}

TEST(RenderedMusic, EveryPieceLastsAsLongAsItsScoreIsHeardAndLoopsWithoutAClick) {
  const fs::path music = fs::path(ORVANTA_BIN_DIR) / "Music";
  if (!fs::is_directory(music)) GTEST_SKIP() << "the build rendered no music (renderers not installed)";
  if (RunTool("oggdec --version").exitCode != 0) GTEST_SKIP() << "oggdec is not installed";
  TempFolder tmp("music-render");
  int pieces = 0;
  for (const auto& entry : fs::directory_iterator(fs::path(ORVANTA_SOURCE_DIR) / "content" / "music")) {
    if (entry.path().extension() != ".abc") continue;
    ++pieces;
    const std::string name = entry.path().stem().string();
    SCOPED_TRACE(name);
    const Score score = ReadScore(ReadText(entry.path()));
    ASSERT_GT(score.Seconds, 0);
    const fs::path ogg = music / (name + ".ogg"), wav = tmp.Path() / (name + ".wav");
    ASSERT_TRUE(fs::is_regular_file(ogg));
    ASSERT_EQ(RunTool("oggdec -Q -o " + Quoted(wav) + " " + Quoted(ogg)).exitCode, 0);
    const Samples s = ReadWav(ReadText(wav));
    ASSERT_GT(s.Rate, 0);
    const auto& x = s.Mono;
    EXPECT_NEAR(static_cast<double>(x.size()) / s.Rate, score.Seconds, 0.005);
    EXPECT_GT(Rms(x.begin(), x.end()), 0.05) << "all but silent";

    const auto edge = static_cast<std::ptrdiff_t>(s.Rate / 50);  // 20 ms
    ASSERT_GT(static_cast<std::ptrdiff_t>(x.size()), 4 * edge);
    const double first = Rms(x.begin(), x.begin() + edge), last = Rms(x.end() - edge, x.end());
    if (score.Once) {
      EXPECT_LT(last, 0.1 * Rms(x.begin(), x.end())) << "a piece played once fades out at its end";
      continue;
    }
    // Where the loop comes round the level carries on ...
    EXPECT_GT(first, 0.25 * last);
    EXPECT_LT(first, 4 * last);
    // ... and the step from the last sample to the first is no bigger than the steps around it:
    // a cut with its ringing dropped jumps several times further.
    double around = 0;
    const size_t k = static_cast<size_t>(s.Rate / 500);  // 2 ms
    for (size_t i = 0; i + 1 < k; ++i)
      around = std::max({around, std::fabs(x[i + 1] - x[i]), std::fabs(x[x.size() - 1 - i] - x[x.size() - 2 - i])});
    EXPECT_LE(std::fabs(x.front() - x.back()), 1.5 * around);
  }
  EXPECT_GT(pieces, 0);
}

// Every piece the bundled levels and the battle name has a score.
TEST(RenderedMusic, EveryPieceTheWorldNamesHasAScore) {
  std::set<std::string> named{"battle"};
  for (const auto& entry : fs::directory_iterator(fs::path(ORVANTA_SOURCE_DIR) / "content" / "levels")) {
    std::smatch m;
    const std::string text = ReadText(entry.path());
    if (std::regex_search(text, m, std::regex(R"((^|\n)MUSIC=([^\r\n]*))"))) named.insert(m[2]);
  }
  EXPECT_GE(named.size(), 2u);
  for (const std::string& name : named)
    EXPECT_TRUE(fs::is_regular_file(fs::path(ORVANTA_SOURCE_DIR) / "content" / "music" / (name + ".abc"))) << name;
}

}  // namespace
}  // namespace orv::test
