// The story's map in content/README.md is drawn from the levels themselves: this test builds the
// table of flags (who sets each, which conditions read it) from the level sources and finds it in
// the README word for word, so the map cannot drift from the world.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace orv {
namespace {

namespace fs = std::filesystem;

const fs::path kSources = ORVANTA_SOURCE_DIR "/content";
constexpr const char* kBegin = "<!-- story map: made from the levels; tests/content/story_map_test.cpp checks it -->";
constexpr const char* kEnd = "<!-- end of the story map -->";

std::string Text(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

struct Uses {
  std::map<int, std::vector<std::string>> sets, reads;
};

// One level source: the "; N: who" comment names object or rectangle N, and each story key says
// what it does with its flag.
void ReadLevel(const fs::path& file, Uses& uses) {
  const std::string level = file.stem().string();
  std::istringstream in(Text(file));
  std::string line, section;
  std::map<std::string, std::string> names;  // "OBJECTS 3" -> "Odda the peddler"
  const std::regex comment(R"(^; (\d+): (.*)$)"), key(R"(^(IF|SET|YES|NO|MRSET)(\d*)=(!?)(\d+)(=(\d+))?$)");
  std::smatch m;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty() && line[0] == '[') {
      section = line.substr(1, line.size() - 2);
      continue;
    }
    if (std::regex_match(line, m, comment)) {
      names[section + " " + m[1].str()] = m[2].str();
      continue;
    }
    // A scene's step that sets a flag: TYPE n = 27, STRCON n the flag, INTCON n the value.
    if (section == "CIN" && line.rfind("STRCON", 0) == 0) continue;
    if (!std::regex_match(line, m, key)) continue;
    const int flag = std::stoi(m[4].str());
    const std::string what = m[1].str(), n = m[2].str();
    const std::string who = names.count(section + " " + n) ? names[section + " " + n] : section == "CIN" ? "the scene" : "";
    const std::string where = level + " " + what + n + " (" + who + ")";
    const std::string value = m[3].str() + m[4].str() + m[5].str();
    if (what == "IF") uses.reads[flag].push_back(where + ": " + value);
    else uses.sets[flag].push_back(where + ": " + value);
  }
  // Scene steps that set flags.
  std::map<std::string, std::string> cin;
  std::istringstream again(Text(file));
  section.clear();
  while (std::getline(again, line)) {
    if (!line.empty() && line[0] == '[') section = line.substr(1, line.size() - 2);
    else if (section == "CIN" && line.find('=') != std::string::npos) cin[line.substr(0, line.find('='))] = line.substr(line.find('=') + 1);
  }
  for (int i = 1; i <= 25; ++i) {
    const std::string n = std::to_string(i);
    if (cin["TYPE" + n] != "27") continue;
    uses.sets[std::stoi(cin["STRCON" + n])].push_back(level + " scene step " + n + " (" + cin["DESC" + n] + "): " +
                                                     cin["STRCON" + n] + "=" + cin["INTCON" + n]);
  }
}

std::string StoryMap() {
  Uses uses;
  std::vector<fs::path> levels;
  for (const auto& e : fs::directory_iterator(kSources / "levels"))
    if (e.path().extension() == ".olvl") levels.push_back(e.path());
  std::sort(levels.begin(), levels.end());
  for (const fs::path& l : levels) ReadLevel(l, uses);
  std::set<int> flags;
  for (const auto& [f, _] : uses.sets) flags.insert(f);
  for (const auto& [f, _] : uses.reads) flags.insert(f);
  std::string out = "| Flag | Set by | Read by |\n|---|---|---|\n";
  const auto join = [](const std::vector<std::string>& v) {
    std::string s;
    for (const std::string& x : v) s += (s.empty() ? "" : "<br>") + x;
    return s;
  };
  for (int f : flags) out += "| " + std::to_string(f) + " | " + join(uses.sets[f]) + " | " + join(uses.reads[f]) + " |\n";
  return out;
}

TEST(StoryMap, TheReadmesMapOfTheStoryIsTheOneTheLevelsDraw) {
  const std::string readme = Text(kSources / "README.md");
  const size_t begin = readme.find(kBegin), end = readme.find(kEnd);
  ASSERT_NE(begin, std::string::npos) << "content/README.md has no story map";
  ASSERT_NE(end, std::string::npos);
  const size_t from = begin + std::string(kBegin).size() + 1;
  const std::string expected = StoryMap();
  EXPECT_EQ(readme.substr(from, end - from), expected) << "put this table into content/README.md:\n" << expected;
  EXPECT_NE(expected.find("| 2 |"), std::string::npos) << "the map lists the story's flags";
}

}  // namespace
}  // namespace orv
