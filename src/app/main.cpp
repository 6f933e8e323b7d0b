// Entry point: parses the command line and runs the game in a window or headless.
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>

#include "app/install_paths.h"
#include "app/options.h"
#include "app/run.h"
#include "base/failure.h"

int main(int argc, char** argv) {
  std::string error;
  auto options = orv::ParseOptions(argc, argv, orv::DefaultProgramFolder(orv::ExecutableFolder(argv[0])), error);
  if (!options) {
    std::fprintf(stderr, "orvanta: %s\n%s", error.c_str(), orv::UsageText());
    return 2;
  }
  if (options->Help) {
    std::fputs(orv::UsageText(), stdout);
    return 0;
  }
  if (options->Version) {
    std::printf("%s\n", orv::kVersionText);
    return 0;
  }
  std::error_code ec;
  if (!std::filesystem::is_directory(options->DataDir, ec)) {
    // Say what is wrong: a file given for the folder, a folder that cannot be looked into, or none.
    const auto st = std::filesystem::status(options->DataDir, ec);
    const std::string why = std::filesystem::exists(st)   ? "is not a folder"
                            : ec && ec != std::errc::no_such_file_or_directory ? "cannot be read: " + ec.message()
                                                                                : "does not exist";
    std::fprintf(stderr, "orvanta: the program folder %s %s\n", options->DataDir.c_str(), why.c_str());
    return 2;
  }
  orv::Faults().SetEcho(options->Verbose);
  return options->Headless ? orv::RunHeadless(*options, std::cerr) : orv::RunDesktop(*options);
}
