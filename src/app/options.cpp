// Parsing the orvanta command line.
#include "app/options.h"

#include <cstdlib>

namespace orv {

const char* UsageText() {
  return "usage: orvanta [--screen field] [--data DIR] [--scale N] [--verbose]\n"
         "       orvanta --headless --screen field [--data DIR] --script FILE [--out DIR] [--verbose]\n"
         "  --data DIR     the program folder with the game's data (default: the executable's folder)\n"
         "  --scale N      window magnification, a whole number from 1 to 8 (default 2)\n"
         "  --headless     no window: run a script of key events on a fake clock\n"
         "  --script FILE  the script: wait N | down KEY [shift] | up KEY | shot NAME | state NAME\n"
         "  --out DIR      where shot NAME.png and state NAME.json go (default: current folder)\n"
         "  --verbose      say on stderr what data was skipped and why\n";
}

std::optional<Options> ParseOptions(int argc, const char* const* argv, const std::string& exeDir, std::string& error) {
  Options o;
  o.DataDir = exeDir;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    auto value = [&](std::string& into) {
      if (i + 1 >= argc) {
        error = a + " needs a value";
        return false;
      }
      into = argv[++i];
      return true;
    };
    if (a == "--screen") {
      if (!value(o.Screen)) return std::nullopt;
      if (o.Screen != "field") {
        error = "unknown screen \"" + o.Screen + "\" (known: field)";
        return std::nullopt;
      }
    } else if (a == "--data") {
      if (!value(o.DataDir)) return std::nullopt;
    } else if (a == "--scale") {
      std::string s;
      if (!value(s)) return std::nullopt;
      char* end = nullptr;
      long n = std::strtol(s.c_str(), &end, 10);
      if (s.empty() || *end != '\0' || n < 1 || n > 8) {
        error = "--scale takes a whole number from 1 to 8";
        return std::nullopt;
      }
      o.Scale = static_cast<int>(n);
    } else if (a == "--headless") {
      o.Headless = true;
    } else if (a == "--script") {
      if (!value(o.ScriptFile)) return std::nullopt;
    } else if (a == "--out") {
      if (!value(o.OutDir)) return std::nullopt;
    } else if (a == "--verbose") {
      o.Verbose = true;
    } else if (a == "--help" || a == "-h") {
      o.Help = true;
    } else {
      error = "unknown argument \"" + a + "\"";
      return std::nullopt;
    }
  }
  if (o.Headless && o.ScriptFile.empty()) {
    error = "--headless needs --script FILE";
    return std::nullopt;
  }
  return o;
}

}  // namespace orv
