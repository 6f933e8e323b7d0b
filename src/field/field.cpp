// The field's construction, program paths and close handler.
#include "field/field.h"

#include "core/paths.h"
#include "base/failure.h"

namespace orv {

Field::Field(Game& game, Services& services)
    : G(game), Svc(services), BackBuffer(kFieldWidth, kFieldHeight, kBlack) {}

std::string ProgramPath(const Field& f, const std::string& written) {
  const std::string& folder = f.Svc.ProgramFolder;
  if (written.compare(0, folder.size(), folder) == 0) return ResolvePath(folder, written.substr(folder.size()));
  return ResolvePath(folder, written);
}

void FieldClose(Field& f) {
  // Element 0 stays with its list: asking to remove it would only fail, and a clean shutdown
  // has nothing to report.
  for (int i = 1, last = f.imgTile.HighestIndex(); i <= last; ++i) {
    Guarded([&] { f.imgTile.Remove(i); });
    Guarded([&] { f.imgTileM.Remove(i); });
  }
  f.QuitRequested = true;
}

std::string ProgramRelative(const Field& f, const std::string& path) {
  const std::string& folder = f.Svc.ProgramFolder;
  return path.compare(0, folder.size(), folder) == 0 ? path.substr(folder.size()) : path;
}

}  // namespace orv
