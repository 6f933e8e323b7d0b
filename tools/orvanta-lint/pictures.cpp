// Pictures: each loaded once with the game's own reader, and charged to its level's budget as the
// game charges it.
#include "context.h"

#include "field/level.h"
#include "base/gif.h"
#include "base/text_case.h"

namespace orv::lint {

// Results are kept under the lower-cased path, so spellings that differ only in case share one
// load, and a stored problem text keeps the spelling that was asked for first.
const Context::PictureCheck& Context::LoadPicture(const std::string& rel) {
  auto it = pictureChecks_.find(Lower(rel));
  if (it != pictureChecks_.end()) return it->second;
  PictureCheck check;
  const std::string unreadable = Unreadable(rel);
  if (!unreadable.empty()) {
    check.problem = "picture " + rel + ": " + unreadable;
  } else if (!Exists(rel)) {
    check.problem = "picture " + rel + " does not exist";
  } else {
    // A failed load becomes the problem text rather than ending the run, and the failure is cached
    // like a success, so the file is not tried again.
    try {
      Picture p = LoadGif(Full(rel));
      if (p.Empty()) check.problem = "picture " + rel + " is empty";
      check.width = p.Width();
      check.height = p.Height();
    } catch (const StepFailed& e) {
      check.problem = "picture " + rel + " does not load (" + std::string(e.what()) + ")";
    }
  }
  return pictureChecks_.emplace(Lower(rel), std::move(check)).first->second;
}

void Context::CheckPicture(const std::string& file, const std::string& key, const std::string& rel) {
  if (auto problem = PictureProblem(rel)) Report(file, key, *problem);
}

void Context::ChargePicture(const std::string& file, const std::string& key, const std::string& rel, int copies) {
  const PictureCheck& p = LoadPicture(rel);
  // Each copy is charged in full: a 100 by 50 picture with 2 copies costs 10,000 times
  // sizeof(Pixel) bytes.
  const int64_t bytes = p.width * p.height * static_cast<int64_t>(sizeof(Pixel)) * copies;
  // Landing exactly on the budget still fits.
  if (levelPictureBytes_ + bytes > kLevelPictureBudget) {
    Report(file, key, "picture " + rel + " would take the level's pictures past " +
                          std::to_string(kLevelPictureBudget >> 20) + " MB; the game leaves it out");
    // The refused picture is not added to the sum, so a smaller one charged later can still fit.
    return;
  }
  levelPictureBytes_ += bytes;
}

}  // namespace orv::lint
