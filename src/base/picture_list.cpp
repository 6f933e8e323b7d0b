// Picture holder lists: element 0 always exists; the others are created and removed at run time.
#include "base/picture_list.h"

#include "base/failure.h"

namespace orv {

namespace {
// StepFailed is thrown directly: the platform library sits below core and does not link Fail().
[[noreturn]] void ListFail(const std::string& list, const char* what, int i) {
  throw StepFailed((list.empty() ? std::string("picture list") : list) + "(" + std::to_string(i) + "): " + what);
}
}  // namespace

PictureList::PictureList(std::string name) : name_(std::move(name)) { items_.emplace(0, Picture()); }

Picture& PictureList::Create(int i) {
  if (i < 1) ListFail(name_, "cannot create this element", i);
  auto [it, inserted] = items_.try_emplace(i);
  if (!inserted) ListFail(name_, "element already exists", i);
  return it->second;
}

void PictureList::Remove(int i) {
  if (i == 0) ListFail(name_, "element 0 cannot be removed", i);
  if (items_.erase(i) == 0) ListFail(name_, "no such element", i);
}

Picture& PictureList::At(int i) {
  auto it = items_.find(i);
  if (it == items_.end()) ListFail(name_, "no such element", i);
  return it->second;
}

const Picture& PictureList::At(int i) const {
  auto it = items_.find(i);
  if (it == items_.end()) ListFail(name_, "no such element", i);
  return it->second;
}

bool PictureList::Exists(int i) const { return items_.count(i) != 0; }

int PictureList::HighestIndex() const { return items_.rbegin()->first; }

}  // namespace orv
