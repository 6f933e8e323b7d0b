// A field screen over a scratch copy of the bundled world, for fuzz targets that need a level or a
// party: the world's folders are linked in, and the target writes the one file it varies.
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "core/headless_services.h"
#include "base/failure.h"
#include "core/paths.h"
#include "core/services.h"
#include "field_screen/field_screen.h"
#include "platform/message_box.h"
#include "platform/sound.h"
#include "platform/tick.h"

namespace orv::fuzz {

namespace fs = std::filesystem;

// The bundled world is built next to the game; ORVANTA_WORLD overrides where it is.
inline std::string BundledWorld() {
  const char* env = std::getenv("ORVANTA_WORLD");
  return env && *env ? env : ORVANTA_FUZZ_WORLD;
}

class FuzzWorld {
 public:
  FuzzWorld() {
    // In memory where the machine has it: every input is written once.
    const fs::path base = fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
    dir_ = base / ("orvanta-fuzz-" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "Data" / "Player");
    const fs::path world = BundledWorld();
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(world, ec)) {
      const std::string name = e.path().filename().string();
      if (name == "Data") continue;
      fs::create_symlink(e.path(), dir_ / name, ec);
    }
    for (const char* sub : {"Characters", "Kivri"}) fs::create_symlink(world / "Data" / sub, dir_ / "Data" / sub, ec);
    fs::copy_file(world / "Data" / "Player" / "Quenby.dat", dir_ / "Data" / "Player" / "Quenby.dat", ec);
    ForgetPathCache();
    services_.Svc.ProgramFolder = dir_.string();
    field_ = std::make_unique<FieldScreen>(game_, services_.Svc);
    FieldActivate(*field_);
  }
  ~FuzzWorld() {
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }

  // Writes bytes as the file at rel (a path under the scratch world).
  std::string Write(const std::string& rel, const uint8_t* data, size_t size) {
    const fs::path p = dir_ / rel;
    std::ofstream(p, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data),
                                                              static_cast<std::streamsize>(size));
    return p.string();
  }

  // One frame of the field loop on the fake clock, as the headless runner gives it.
  void Frame() {
    FieldScreen& f = *field_;
    ticks_.Advance(MsUntilNextFrame(f));
    for (int tries = 0; tries < 1000 && !GameLoopPass(f); ++tries) ticks_.Advance(1);
  }

  // Keeps what the fault log and the message boxes remember from growing over a long run.
  void Forget() {
    Faults().Clear();
    boxes_.Log.clear();
    boxes_.Answers.clear();
  }

  std::string Folder() const { return dir_.string(); }
  FieldScreen& F() { return *field_; }
  Game& G() { return game_; }
  Random& Rng() { return rng_; }

 private:
  fs::path dir_;
  HeadlessServices services_{"", 1000};
  FakeTickSource& ticks_ = services_.Ticks;
  ScriptedMessageBoxes& boxes_ = services_.Boxes;
  Random& rng_ = services_.Rng;
  Game game_;
  std::unique_ptr<FieldScreen> field_;
};

// The one world of a target's whole run: setting it up costs far more than an input does.
inline FuzzWorld& SharedWorld() {
  static FuzzWorld world;
  return world;
}

}  // namespace orv::fuzz
