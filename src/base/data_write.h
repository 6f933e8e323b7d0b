// Writing a file whole or not at all: a crash, a full disk or a power cut during the write leaves
// the file as it was before.
#pragma once

#include <functional>
#include <string>

namespace orv {

// Writes `bytes` to a temporary file beside `path` (readable by its owner only), flushes it to the
// disk and renames it over `path`. False with the reason in `why` when any step fails; the
// temporary file is then removed and `path` is untouched. `beforeRename` (for tests) runs just
// before the rename; false from it stops the write there, as an interruption would.
bool WriteFileWhole(const std::string& path, const std::string& bytes, std::string& why,
                    const std::function<bool()>& beforeRename = {});

}  // namespace orv
