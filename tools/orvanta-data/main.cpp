// orvanta-data: writes and reads the game's encoded data fields and plain INI values.
#include <cstdio>
#include <cstring>
#include <string>

#include "core/data_file.h"

namespace {

int Usage() {
  std::fprintf(stderr,
               "usage:\n"
               "  orvanta-data encode FILE KEY LENGTHKEY VALUE   store VALUE as an encoded field in section GEN\n"
               "  orvanta-data get FILE KEY LENGTHKEY            print the decoded field\n"
               "  orvanta-data ini FILE SECTION KEY              print a plain value\n");
  return 2;
}

// A key that would break its own line or be read back as something else.
bool BadKeyName(const std::string& key) {
  if (key.empty()) return true;
  for (unsigned char c : key)
    if (c <= ' ' || c > 126 || c == '=' || c == '[' || c == ']' || c == ';' || c == '"' || c == '\'') return true;
  return false;
}

// The whole value and a newline: a value may hold 0 bytes, which printf would stop at.
int PrintLine(const std::string& value) {
  std::fwrite(value.data(), 1, value.size(), stdout);
  std::fputc('\n', stdout);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return Usage();
  const std::string cmd = argv[1];
  if (cmd == "encode" && argc == 6) {
    const std::string file = argv[2], key = argv[3], lengthKey = argv[4], value = argv[5];
    if (BadKeyName(key) || BadKeyName(lengthKey)) {
      std::fprintf(stderr, "orvanta-data: %s: key names must be printable characters without blanks, "
                           "\"=\", \";\", brackets or quotes\n", file.c_str());
      return 2;
    }
    std::string problem = orv::WriteDataField(file, key, lengthKey, value);
    if (!problem.empty()) {
      std::fprintf(stderr, "orvanta-data: %s: %s: %s (file left untouched)\n", file.c_str(), key.c_str(),
                   problem.c_str());
      return 2;
    }
    return 0;
  }
  if (cmd == "get" && argc == 5) {
    return PrintLine(orv::ReadDataField(argv[3], argv[4], argv[2]));
  }
  if (cmd == "ini" && argc == 5) {
    return PrintLine(orv::ReadIniValue(argv[3], argv[4], argv[2]));
  }
  return Usage();
}
