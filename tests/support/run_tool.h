// Running a built program from a test: its exit code and everything it printed.
#pragma once

#include <cstdio>
#include <filesystem>
#include <string>
#include <sys/wait.h>

namespace orv::test {

struct ToolRun {
  int exitCode = -1;
  std::string output;  // stdout and stderr together
};

inline ToolRun RunTool(const std::string& commandLine) {
  ToolRun run;
  FILE* pipe = popen((commandLine + " 2>&1").c_str(), "r");
  if (!pipe) return run;
  char buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, pipe)) > 0) run.output.append(buf, n);
  const int status = pclose(pipe);
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

// One shell word holding exactly the text, whatever quotes it contains.
inline std::string Quoted(const std::filesystem::path& p) {
  std::string q(1, '\'');
  for (char c : p.string()) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  q += '\'';
  return q;
}

}  // namespace orv::test
