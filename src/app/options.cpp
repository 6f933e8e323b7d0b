// Parsing the orvanta command line.
#include "app/options.h"

#include <cstdlib>

#include "app/music_settings.h"

namespace orv {

// Turns the command line into one Options value, or into a single error text. ParseOptions walks
// the arguments once from left to right, so a repeated option overwrites the earlier one, and the
// first bad argument ends the walk. Rules that join several options wait until the walk is over,
// which makes the order on the command line irrelevant to them; two of these rules also move
// Screen to the field. The usage text goes out on --help and after a parse error, so a new option
// belongs in both functions.
const char* UsageText() {
  return "usage: orvanta [--screen intro|field|battle] [--data DIR] [--scale N] [--fullscreen] [--keys FILE]\n"
         "               [--record FILE] [--music on|off|VOLUME] [--server HOST] [--port N]\n"
         "               [--watch] [--verbose] [--level NAME [--at X,Y]]\n"
         "       orvanta --version\n"
         "       orvanta --headless [--screen intro|field|battle] [--data DIR] --script FILE [--out DIR] [--watch]\n"
         "                [--continue]\n"
         "               [--verbose]\n"
         "  --screen NAME  the window that opens first: intro (the front end, default), field or battle\n"
         "  --continue     opens the field at the newest save (F5 saves on the field, F9 loads)\n"
         "  --level NAME   opens the field at level NAME (NAME.olvl, or a path to it), the lead in its middle\n"
         "  --at X,Y       ... with the lead's top-left corner at level point X,Y instead\n"
         "  --data DIR     the program folder with the game's data (default: the executable's folder)\n"
         "  --scale N      starting window magnification, a whole number from 1 to 8 (default 2);\n"
         "                 the window can then be resized, and the picture keeps whole-number scaling\n"
         "  --fullscreen   start in desktop fullscreen (Alt+Enter or F11 toggles it; F12 saves a screenshot)\n"
         "  --keys FILE    key settings (default: $XDG_CONFIG_HOME/orvanta/keys.ini or\n"
         "                 ~/.config/orvanta/keys.ini when present)\n"
         "  --record FILE  write the keys played as a script that --headless --script plays back\n"
         "  --music on|off|VOLUME\n"
         "                 music for this run: on, off, or on at a volume from 0 to 100 (default: the\n"
         "                 [Music] On= and Volume= of music.ini beside the key settings, else on at 100)\n"
         "  --server HOST  the game server that Log-In and New User connect to (default 127.0.0.1)\n"
         "  --port N       the game server's TCP port (default 4520)\n"
         "  --headless     no window: run a script on a fake clock\n"
         "  --script FILE  the script, one command a line (# starts a comment):\n"
         "                   wait N        N frames of the field (20 ms), or N ticks of the 35 ms timers\n"
         "                                 of the front end and the battle demo\n"
         "                   down KEY [shift], up KEY\n"
         "                                 a key pressed or released (Left Up Right Down Z X A Q Escape\n"
         "                                 Shift Return Backspace Tab, or a key code)\n"
         "                   move X Y      the mouse moves to (X, Y) of the focused window\n"
         "                   click X Y     the left button pressed and released at (X, Y)\n"
         "                   type TEXT     the rest of the line typed into the focused text box\n"
         "                   answer yes|no the answer to the next message box (unanswered: No, or OK)\n"
         "                   close         the window manager's close box on the focused window\n"
         "                   shot NAME     the focused window's picture as NAME.png\n"
         "                   state NAME    the program's state as NAME.json\n"
         "                   touch FILE [FROM]\n"
         "                                 FILE of the program folder changes on disk: it gets FROM's bytes\n"
         "                                 (also in the program folder), or only a new modification time\n"
         "  --out DIR      where shot NAME.png and state NAME.json go (default: current folder)\n"
         "  --watch        when the open level's file or one of its pictures changes on disk, reopen the\n"
         "                 level in place (the lead stays where he stands); a file that does not read\n"
         "                 keeps the old level, and stderr says why\n"
         "  --verbose      say on stderr what data was skipped and why, and why a connection failed\n";
}

std::optional<Options> ParseOptions(int argc, const char* const* argv, const std::string& exeDir, std::string& error) {
  Options o;
  o.DataDir = exeDir;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    // Consumes the next argument by moving the loop's own index, so the walk doesn't see it again
    // as an option. It takes whatever stands there: "--data --verbose" makes the folder
    // "--verbose". On the last argument it fills the error and the caller only has to give up.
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
      if (o.Screen != "intro" && o.Screen != "field" && o.Screen != "battle") {
        error = "unknown screen \"" + o.Screen + "\" (known: intro, field, battle)";
        return std::nullopt;
      }
    } else if (a == "--data") {
      if (!value(o.DataDir)) return std::nullopt;
    } else if (a == "--scale") {
      std::string s;
      if (!value(s)) return std::nullopt;
      char* end = nullptr;
      long n = std::strtol(s.c_str(), &end, 10);
      // An empty text needs its own test, because strtol then stops at the terminator just as it
      // does after a good number. "2x" fails on the leftover x, "abc" reads as 0 and fails the
      // range, and a number too big for long is clamped by strtol and fails it too.
      if (s.empty() || *end != '\0' || n < 1 || n > 8) {
        error = "--scale takes a whole number from 1 to 8";
        return std::nullopt;
      }
      o.Scale = static_cast<int>(n);
    } else if (a == "--server") {
      if (!value(o.FrontEnd.DefaultServerAddress)) return std::nullopt;
    } else if (a == "--port") {
      std::string s;
      if (!value(s)) return std::nullopt;
      char* end = nullptr;
      long n = std::strtol(s.c_str(), &end, 10);
      // The range is tested on the long, before the cast to int, so 65536 is refused instead of
      // being cut down.
      if (s.empty() || *end != '\0' || n < 1 || n > 65535) {
        error = "--port takes a TCP port, a whole number from 1 to 65535";
        return std::nullopt;
      }
      o.FrontEnd.RemotePort = static_cast<int>(n);
    } else if (a == "--headless") {
      o.Headless = true;
    } else if (a == "--script") {
      if (!value(o.ScriptFile)) return std::nullopt;
    } else if (a == "--out") {
      if (!value(o.OutDir)) return std::nullopt;
    } else if (a == "--verbose") {
      o.Verbose = true;
    } else if (a == "--help" || a == "-h") {
      // Only noted, as with --version: parsing goes on, so a bad argument elsewhere on the line
      // still ends in an error and not in the help.
      o.Help = true;
    } else if (a == "--version") {
      o.Version = true;
    } else if (a == "--fullscreen") {
      o.Fullscreen = true;
    } else if (a == "--keys") {
      if (!value(o.KeysFile)) return std::nullopt;
    } else if (a == "--record") {
      if (!value(o.RecordFile)) return std::nullopt;
    } else if (a == "--continue") {
      o.Continue = true;
    } else if (a == "--level") {
      if (!value(o.Level)) return std::nullopt;
      // Tiled's commands name the open map by its path: the level is the file's name.
      std::string name = o.Level;
      // Both kinds of slash end a folder part, so "maps/Town.olvl" becomes "Town.olvl" here and
      // "Town" after the next step. A path ending in a slash leaves nothing and is refused below.
      if (const size_t slash = name.find_last_of("/\\"); slash != std::string::npos) name = name.substr(slash + 1);
      // Strictly more than five characters, so a file called just ".olvl" keeps its name. The
      // match is case-sensitive.
      if (name.size() > 5 && name.substr(name.size() - 5) == ".olvl") name.resize(name.size() - 5);
      if (name.empty()) {
        error = "--level takes a level's name";
        return std::nullopt;
      }
      o.Level = name;
    } else if (a == "--at") {
      std::string s;
      if (!value(s)) return std::nullopt;
      char* end = nullptr;
      const long x = std::strtol(s.c_str(), &end, 10);
      // Must be worked out before the second strtol, which reuses end. For "12,-5" end stops at
      // the comma, x is 12 and the y text is "-5". Without a comma the y text is an empty literal,
      // so the second call has something valid to read and the test below refuses the argument.
      const bool comma = end != s.c_str() && *end == ',';
      const char* yText = comma ? end + 1 : "";
      const long y = std::strtol(yText, &end, 10);
      // end equal to the start of the y text means no digits followed the comma, as in "12,";
      // anything after the second number, as in "1,2,3", is refused as well.
      if (!comma || end == yText || *end != '\0' || x < -32768 || x > 32767 || y < -32768 || y > 32767) {
        error = "--at takes a level point X,Y, two whole numbers from -32768 to 32767";
        return std::nullopt;
      }
      o.At = {{static_cast<int32_t>(x), static_cast<int32_t>(y)}};
    } else if (a == "--watch") {
      o.Watch = true;
    } else if (a == "--music") {
      // Parsed only to refuse a bad value before the game starts; the result is dropped. The text
      // itself is kept, and ApplyMusicSettings parses it again on top of the settings file.
      MusicSettings check;
      if (!value(o.Music) || !ParseMusicFlag(o.Music, check, error)) return std::nullopt;
    } else {
      error = "unknown argument \"" + a + "\"";
      return std::nullopt;
    }
  }
  // "intro" is also the default, so a --screen intro that was typed can't be told from none and
  // gives way to the field; only battle conflicts.
  if (o.Continue) {
    if (o.Screen != "intro" && o.Screen != "field") {
      error = "--continue opens the field; it goes with no other --screen";
      return std::nullopt;
    }
    o.Screen = "field";
  }
  if (o.At && o.Level.empty()) {
    error = "--at goes with --level NAME";
    return std::nullopt;
  }
  if (!o.Level.empty()) {
    // Continue is tested by itself because the block above has already set Screen to field, so for
    // "--continue --level Town" the screen name alone would pass.
    if ((o.Screen != "intro" && o.Screen != "field") || o.Continue) {
      error = "--level opens the field; it goes with no other --screen and not with --continue";
      return std::nullopt;
    }
    o.Screen = "field";
  }
  if (o.Headless && o.ScriptFile.empty()) {
    error = "--headless needs --script FILE";
    return std::nullopt;
  }
  return o;
}

}  // namespace orv
