// Fuzz target: the player file, and the character and Kivri files it names, loaded into the party.
#include <cstdint>

#include "core/party.h"
#include "fuzz_world.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  orv::fuzz::FuzzWorld& w = orv::fuzz::SharedWorld();
  w.Write("Data/Player/Quenby.dat", data, size);
  orv::LoadPartyData(w.G(), w.Folder(), w.Rng());
  w.Forget();
  return 0;
}
