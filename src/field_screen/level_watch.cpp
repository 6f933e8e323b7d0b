// Watching by looking: a few stat calls between frames cost nothing that can be measured, need no
// thread, and see a save however the editor makes it (written in place or renamed over).
#include "field_screen/level_watch.h"

#include <utility>

#include "base/data_read.h"
#include "base/failure.h"
#include "field/level_reopen.h"
#include "field_screen/field_screen.h"

namespace orv {

void LevelWatch::Remember(const FieldScreen& f) {
  level_ = f.LevelPath;
  opens_ = f.LevelOpens;
  files_ = LevelSourceFiles(f);
  stamps_.clear();
  for (const std::string& file : files_) stamps_.push_back(StampOf(file));
  // The level file as it was when the opening read it: a save made between that read and this
  // first look is a change still to follow.
  const std::string levelFile = ProgramPath(f, f.LevelPath);
  for (size_t i = 0; i < files_.size(); ++i)
    if (files_[i] == levelFile) stamps_[i] = f.LevelFileStamp;
}

bool LevelWatch::Poll(FieldScreen& f, std::ostream& err, const std::function<void()>& wake) {
  if (!f.Started || f.LevelPath.empty()) return false;
  // A level the game opened itself (a link, a script) is watched from its opening on.
  if (f.LevelPath != level_ || f.LevelOpens != opens_) Remember(f);
  bool changed = false;
  for (size_t i = 0; i < files_.size() && !changed; ++i) changed = !(StampOf(files_[i]) == stamps_[i]);
  if (!changed) return false;

  // Named as the file system has it, not as the level tables write it ("\LinkMap.olvl"). The file
  // is read once: what is checked is what is opened, and a save still being written while it was
  // read (its stamp moved during the read) is left for the next look.
  const std::string file = ProgramPath(f, f.LevelPath);
  const FileStamp before = StampOf(file);
  std::string text, why;
  const bool read = ReadDataFile(file, text, &why);
  if (read && !(StampOf(file) == before)) return false;
  const std::string problem = read ? LevelTextProblem(file, text) : "cannot read it: " + why;
  if (!problem.empty()) {
    err << "orvanta: " << file << " changed but was not reopened: " << problem << "; the old level stays\n";
    for (size_t i = 0; i < files_.size(); ++i) stamps_[i] = StampOf(files_[i]);  // said once per save
    return false;
  }
  const uint64_t faultsBefore = Faults().Recorded();
  wake();
  const LevelSource source{std::move(text), before};
  ReopenLevel(f, &source);
  const uint64_t faults = Faults().Recorded() - faultsBefore;
  err << "orvanta: reopened " << file;
  if (faults > 0) err << " (" << faults << " problem" << (faults == 1 ? "" : "s") << ": --verbose says which)";
  err << "\n";
  Remember(f);
  return true;
}

}  // namespace orv
