// 0-based lists of hidden pictures: element 0 exists from the start, the rest come and go.
#pragma once

#include <map>
#include <string>

#include "base/picture.h"

namespace orv {

class PictureList {
 public:
  explicit PictureList(std::string name = "");

  // Creates element i (i >= 1) as an empty picture; creating one that exists fails.
  Picture& Create(int i);
  // Removes element i; element 0, or one that does not exist, fails.
  void Remove(int i);
  // Element i; one that does not exist fails.
  Picture& At(int i);
  const Picture& At(int i) const;
  Picture& operator[](int i) { return At(i); }
  const Picture& operator[](int i) const { return At(i); }

  bool Exists(int i) const;
  int HighestIndex() const;  // 0 when only element 0 exists
  const std::string& Name() const { return name_; }

 private:
  std::string name_;
  std::map<int, Picture> items_;  // ordered: HighestIndex is the last key
};

}  // namespace orv
