// Reading a whole data file safely: regular files only, under a size limit, never blocking.
#pragma once

#include <cstdint>
#include <string>

namespace orv {

// Far beyond any real data file (a full level is well under a megabyte); a larger file is refused,
// so a stray huge file or a link to an endless device cannot exhaust memory.
inline constexpr uintmax_t kMaxDataFileBytes = 8u << 20;

// Why the file at `path` cannot be read as data, or "" when it can: a name holding a 0 byte,
// a missing file, a folder, a pipe or device, or more than kMaxDataFileBytes bytes.
std::string DataFileProblem(const std::string& path);

// Reads the whole file into `bytes`. Returns false (and leaves `bytes` empty) for anything
// DataFileProblem refuses, or a read error; `why` then says which when given.
bool ReadDataFile(const std::string& path, std::string& bytes, std::string* why = nullptr);

}  // namespace orv
