/*
 * Takes snapshots of the field, which FieldRest compares to tell whether a frame changed anything.
 * One overload refills a snapshot the caller keeps, and the other returns a new one by way of it.
 * Pictures are recorded by list, index and size, not by their pixels.
 */
#include "field_screen/field_state.h"

#include "base/failure.h"

namespace orv {

void CaptureField(const FieldScreen& f, FieldState& into) {
  into.Vars = static_cast<const FieldVars&>(f);
  into.Dialogue = static_cast<const DialogueVars&>(f);
  into.Menus = static_cast<const MenuVars&>(f);
  into.Tables = f.G;
  into.LevelFile = ProgramRelative(f, f.LevelPath);
  into.Faults = Faults().Recorded();
  into.Random = f.Svc.Rng.State();
  into.Pictures.clear();
  int32_t list = 0;
  // The position in this list is cast to PictureListId, so the order must match that enum.
  for (const PictureList* l : {&f.imgTile, &f.imgTileM, &f.imgTileSet, &f.imgTileSetM, &f.imgMirror, &f.imgMirrorM,
                               &f.imgChar, &f.imgCharM, &f.imgNPC, &f.imgNPCM, &f.imgTalk, &f.imgTalkM, &f.imgMenu,
                               &f.imgMenuM}) {
    for (int i = 0, last = l->HighestIndex(); i <= last; ++i)
      if (l->Exists(i))
        into.Pictures.push_back({static_cast<PictureListId>(list), i, l->At(i).Width(), l->At(i).Height()});
    ++list;
  }
  into.Pictures.push_back({PictureListId::Background, 0, f.picBGImage.Width(), f.picBGImage.Height()});
  into.Clock = {f.TickNow, f.LastFrameTick};
}

// Clock is left out: LastFrameTick changes with the frames drawn, so comparing it would keep the
// field from coming to rest.
bool FieldState::operator==(const FieldState& o) const {
  return Vars == o.Vars && Dialogue == o.Dialogue && Menus == o.Menus && Tables == o.Tables &&
         LevelFile == o.LevelFile && Faults == o.Faults && Random == o.Random && Pictures == o.Pictures;
}

FieldState CaptureField(const FieldScreen& f) {
  FieldState s;
  CaptureField(f, s);
  return s;
}

}  // namespace orv
