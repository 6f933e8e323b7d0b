// Running the game headless over a test's world: script in, state dumps and screenshots out.
#pragma once

#include <fstream>
#include <iterator>
#include <string>

#include <nlohmann/json.hpp>

#include "support/run_tool.h"
#include "support/temp_dir.h"

namespace orv::test {

inline ToolRun RunField(const TempDir& world, const std::string& script, const TempDir& out) {
  const std::string scriptFile = world.Write("script.txt", script);
  return RunTool(std::string(ORVANTA_BIN_DIR) + "/orvanta --headless --screen field --data " + Quoted(world.Path()) +
                 " --script " + Quoted(scriptFile) + " --out " + Quoted(out.Path()));
}

inline nlohmann::json StateOf(const TempDir& out, const std::string& name) {
  std::ifstream in(out / (name + ".json"));
  return in ? nlohmann::json::parse(in, nullptr, false) : nlohmann::json();
}

inline std::string Bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Two screenshots are the same picture (the PNG writer is deterministic).
inline bool SameShot(const TempDir& a, const std::string& nameA, const TempDir& b, const std::string& nameB) {
  const std::string x = Bytes(a / (nameA + ".png")), y = Bytes(b / (nameB + ".png"));
  return !x.empty() && x == y;
}

}  // namespace orv::test
