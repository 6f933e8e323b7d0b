// Watching by looking: a few stat calls between frames cost nothing that can be measured, need no
// thread, and see a save however the editor makes it (written in place or renamed over).
#include "app/level_watch.h"

#include <sys/stat.h>

#include "app/program.h"
#include "platform/failure.h"
#include "field/level_reopen.h"

namespace orv {

FileStamp StampOf(const std::string& path) {
  struct stat st{};
  FileStamp s;
  if (::stat(path.c_str(), &st) != 0) return s;
  s.Exists = true;
  s.ModifiedNs = int64_t{st.st_mtim.tv_sec} * 1000000000 + st.st_mtim.tv_nsec;
  s.Size = st.st_size;
  s.Inode = st.st_ino;
  return s;
}

void LevelWatch::Remember(Program& program) {
  const FieldScreen& f = *program.Field;
  level_ = f.LevelPath;
  opens_ = f.LevelOpens;
  files_ = LevelSourceFiles(f);
  stamps_.clear();
  for (const std::string& file : files_) stamps_.push_back(StampOf(file));
}

bool LevelWatch::Poll(Program& program, std::ostream& err) {
  if (!program.Field || !program.Field->Started || program.Field->LevelPath.empty()) return false;
  FieldScreen& f = *program.Field;
  // A level the game opened itself (a link, a script) is watched from its opening on.
  if (f.LevelPath != level_ || f.LevelOpens != opens_) {
    Remember(program);
    return false;
  }
  bool changed = false;
  for (size_t i = 0; i < files_.size() && !changed; ++i) changed = !(StampOf(files_[i]) == stamps_[i]);
  if (!changed) return false;

  // Named as the file system has it, not as the level tables write it ("\LinkMap.olvl").
  const std::string file = ProgramPath(f, f.LevelPath);
  const std::string problem = LevelFileProblem(file);
  if (!problem.empty()) {
    err << "orvanta: " << file << " changed but was not reopened: " << problem << "; the old level stays\n";
    for (size_t i = 0; i < files_.size(); ++i) stamps_[i] = StampOf(files_[i]);  // said once per save
    return false;
  }
  const uint64_t faultsBefore = Faults().Recorded();
  program.WakeField();
  ReopenLevel(f);
  const uint64_t faults = Faults().Recorded() - faultsBefore;
  err << "orvanta: reopened " << file;
  if (faults > 0) err << " (" << faults << " problem" << (faults == 1 ? "" : "s") << ": --verbose says which)";
  err << "\n";
  Remember(program);
  return true;
}

}  // namespace orv
