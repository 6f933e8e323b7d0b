// Opening a level file into the level tables and its pictures, and clearing the old level first.
// Every value read and every picture loaded is a step of its own: a bad one is skipped, leaving its
// field as it was, and the rest of the level still loads.
#include "field/level.h"

#include <algorithm>

#include "core/data_file.h"
#include "base/failure.h"
#include "core/mask.h"
#include "core/numbers.h"
#include "core/sound.h"
#include "field/field.h"
#include "field/level_file.h"
#include "field/story.h"
#include "field/map_draw.h"
#include "base/gif.h"

namespace orv {

namespace {

// Flags are exactly "T"; anything else, a missing key included, is false.
bool IsFlag(const std::string& v) { return v == "T"; }

std::string Numbered(const char* name, int i) { return name + std::to_string(i); }

// An optional story key: absent is no condition or effect; one that does not read is left out
// with a fault naming the file and key, so the level behaves as if it were not written.
template <class T>
std::optional<T> StoryKey(const std::string& text, const std::string& where,
                          std::string (*parse)(std::string_view, T&)) {
  if (text.empty()) return std::nullopt;
  T value;
  const std::string problem = parse(text, value);
  if (problem.empty()) return value;
  Faults().Record(where + ": " + problem + "; the key is left out");
  return std::nullopt;
}

class LevelReader {
 public:
  explicit LevelReader(const std::string& path) : file_(path) {}
  LevelReader(const std::string& path, const std::string& text) : file_(LevelFile::FromText(path, text)) {}

  std::string Text(const char* section, const std::string& key) const { return file_.Value(section, key); }
  bool Flag(const char* section, const std::string& key) const { return IsFlag(Text(section, key)); }
  int16_t Int16(const char* section, const std::string& key) const {
    return ToInt16(Text(section, key), Where(section, key));
  }
  int32_t Int32(const char* section, const std::string& key) const {
    return ToInt32(Text(section, key), Where(section, key));
  }
  // Encoded field `name` + i; its length key has the "L" between name and number ("IN3", "INL3").
  std::string Field(const char* name, int i) const {
    return file_.Field(Numbered(name, i), std::string(name) + "L" + std::to_string(i));
  }
  std::string Where(const char* section, const std::string& key) const {
    return file_.Path() + ":[" + section + "]" + key;
  }

 private:
  LevelFile file_;
};

void ReadGenLists(Game& g, const LevelReader& r) {
  for (int i = 1; i <= kGenListSize; ++i) {
    auto f = [&](const char* name) { return r.Field(name, i); };
    GenEntry& in = g.GenListI[i];
    in.NText = f("IN");
    in.AFlag = f("IA") == "True";
    in.CText = f("IC");
    in.MFlag = f("IM") == "True";
    GenEntry& w = g.GenListW[i];
    w.NText = f("WN");
    w.AFlag = f("WA") == "True";
    w.CText = f("WC");
    w.MFlag = f("WM") == "True";
    GenEntry& a = g.GenListA[i];
    a.NText = f("AN");
    a.AFlag = f("AA") == "True";
    a.CText = f("AC");
    a.MFlag = f("AM") == "True";
    GenEntryM& m = g.GenListM[i];
    m.NText = f("MN");
    m.LText = f("ML");
    m.UFlag = f("MU") == "1";
    m.MFlag = f("MM") == "1";
  }
}

constexpr int64_t kBytesPerPixel = sizeof(Pixel);

// Takes w x h pixels, `copies` times, from the level's picture budget, or fails naming `what`.
void ChargeLevelPictures(Field& f, int64_t w, int64_t h, int copies, const std::string& what) {
  const int64_t bytes = w * h * kBytesPerPixel * copies;
  if (f.LevelPictureBytes + bytes > kLevelPictureBudget)
    Fail(f.LevelPath + ": " + what + " would take the level's pictures past " +
         std::to_string(kLevelPictureBudget >> 20) + " MB; left out");
  f.LevelPictureBytes += bytes;
}

void LoadObject(Field& f, const LevelReader& r, int i, const std::string& pic) {
  Game& g = f.G;
  MapObject& o = g.Objects[i];
  const auto key = [&](const char* name) { return Numbered(name, i); };

  for (const char* axis : {"X", "Y"}) {
    const std::string place = r.Text("OBJECTS", key(axis));
    int32_t v = 0;
    try {
      v = ToInt32(place);
    } catch (const StepFailed&) {
      continue;  // a bad number is reported where the place is read
    }
    if (!WithinReach(v)) {
      Faults().Record(r.Where("OBJECTS", key(axis)) + ": " + place + " lies beyond any level (more than " +
                      std::to_string(kObjectReach) + " pixels out); the object is left out");
      return;
    }
  }

  Guarded([&] {
    const int32_t p = ToInt32(pic, r.Where("OBJECTS", key("PIC")));
    if (p < 0 || p > kMaxMapPic) Fail(r.Where("OBJECTS", key("PIC")) + ": picture number " + pic + " is out of range");
    o.Pic = p;
  });
  o.Active = true;

  // Objects with the same picture share one slot; an earlier object of this level always holds it.
  int shared = 0;
  if (o.Pic != 0) {
    for (int j = 1; j <= kMaxObjects && shared == 0; ++j)
      if (j != i && g.Objects[j].Active && g.Objects[j].Pic == o.Pic) shared = j;
  }
  if (shared != 0) {
    o.TileIndex = g.Objects[shared].TileIndex;
    o.Width = g.Objects[shared].Width;
    o.Height = g.Objects[shared].Height;
  } else {
    const int n = f.imgTile.HighestIndex() + 1;
    Guarded([&] { f.imgTile.Create(n); });
    Guarded([&] { f.imgTileM.Create(n); });
    o.TileIndex = n;
    Guarded([&] { f.imgTile[n] = LoadLevelPicture(f, "\\Images\\Map\\" + MapPictureName(o.Pic), 2); });
    Guarded([&] { f.imgTileM[n].Reset(f.imgTile[n].Width(), f.imgTile[n].Height()); });
    Guarded([&] { GenerateMask(f.imgTile[n], f.imgTileM[n]); });
    Guarded([&] { o.Width = f.imgTile[n].Width(); });
    Guarded([&] { o.Height = f.imgTile[n].Height(); });
  }

  if (r.Flag("OBJECTS", key("MI"))) {
    o.Mirrored = true;
    const int t = o.TileIndex;
    Guarded([&] {
      if (!f.imgMirror.Exists(t)) f.imgMirror.Create(t);
    });
    Guarded([&] {
      if (!f.imgMirrorM.Exists(t)) f.imgMirrorM.Create(t);
    });
    Guarded([&] {
      const Picture& src = f.imgTile[t];
      Picture& dst = f.imgMirror[t];
      // Objects sharing a picture share its mirror too: it is paid for once.
      if (dst.Width() != src.Width() || dst.Height() != src.Height())
        ChargeLevelPictures(f, src.Width(), src.Height(), 2, "mirror of " + MapPictureName(o.Pic));
      dst.Reset(src.Width(), src.Height());
      FlipBlit(dst, 0, 0, src.Width(), src.Height(), src, 0, 0);
    });
    Guarded([&] { GenerateMask(f.imgMirror[t], f.imgMirrorM[t]); });
  } else {
    o.Mirrored = false;
  }

  o.TalkIcon = r.Text("OBJECTS", key("TI"));
  Guarded([&] {
    const std::string tt = r.Text("OBJECTS", key("TT"));
    o.TileType = tt.empty() ? 0 : ToInt32(tt, r.Where("OBJECTS", key("TT")));
  });
  const std::string ts = r.Text("OBJECTS", key("TS"));
  o.TileSetName = ts.empty() ? "0" : ts;
  // The window system is not given a turn here: key events wait for the end of the frame.
  if (o.TileType == 5 && o.TileSetName != f.TileSet) Guarded([&] { LoadTileset(f); });

  Guarded([&] { o.X = r.Int32("OBJECTS", key("X")); });
  Guarded([&] { o.Y = r.Int32("OBJECTS", key("Y")); });
  if (r.Flag("OBJECTS", key("TALK"))) {
    o.CanTalk = true;
    o.FirstTalk = r.Text("OBJECTS", key("1STTALK"));
    o.SecondTalk = r.Text("OBJECTS", key("2NDTALK"));
  } else {
    o.CanTalk = false;
  }
  if (r.Flag("OBJECTS", key("MR"))) {
    o.CanMindRead = true;
    o.MindReadText = r.Text("OBJECTS", key("MRTEXT"));
  } else {
    o.CanMindRead = false;
  }
  o.Walkable = r.Flag("OBJECTS", key("WA"));
  o.Loaded = o.Active;
  const auto story = [&](const char* name) { return r.Text("OBJECTS", key(name)); };
  const auto where = [&](const char* name) { return r.Where("OBJECTS", key(name)); };
  o.If = StoryKey<FlagCondition>(story("IF"), where("IF"), ParseCondition);
  o.Set = StoryKey<FlagEffect>(story("SET"), where("SET"), ParseEffect);
  o.Yes = StoryKey<FlagEffect>(story("YES"), where("YES"), ParseEffect);
  o.No = StoryKey<FlagEffect>(story("NO"), where("NO"), ParseEffect);
  o.Read = StoryKey<FlagEffect>(story("MRSET"), where("MRSET"), ParseEffect);
}

void LoadLayer(MapLayer& l, const LevelReader& r, int i, const std::string& x) {
  const auto key = [&](const char* name) { return Numbered(name, i); };
  Guarded([&] { l.X = ToInt16(x, r.Where("LAYERS", key("X"))); });
  Guarded([&] { l.Y = r.Int16("LAYERS", key("Y")); });
  Guarded([&] { l.Width = r.Int16("LAYERS", key("W")); });
  Guarded([&] { l.Height = r.Int16("LAYERS", key("H")); });
  l.FlagJU = r.Flag("LAYERS", key("JU"));
  l.Enabled = r.Flag("LAYERS", key("EN"));
  l.Walkable = r.Flag("LAYERS", key("WA"));
  l.IsLink = r.Flag("LAYERS", key("LI"));
  if (l.IsLink) {
    l.LinkLevel = r.Text("LAYERS", key("LN"));
    l.LinkX = r.Text("LAYERS", key("LX"));
    l.LinkY = r.Text("LAYERS", key("LY"));
  }
  l.FlagRA = r.Flag("LAYERS", key("RA"));
  l.EnabledInFile = l.Enabled;
  l.If = StoryKey<FlagCondition>(r.Text("LAYERS", key("IF")), r.Where("LAYERS", key("IF")), ParseCondition);
}

void LoadCinStep(CinStep& s, const LevelReader& r, int i, const std::string& type) {
  const auto key = [&](const char* name) { return Numbered(name, i); };
  Guarded([&] { s.Kind = static_cast<CinStepKind>(ToInt32(type, r.Where("CIN", key("TYPE")))); });
  Guarded([&] { s.XPos = r.Int32("CIN", key("XPOS")); });
  Guarded([&] { s.YPos = r.Int32("CIN", key("YPOS")); });
  s.StrCon = r.Text("CIN", key("STRCON"));
  Guarded([&] { s.IntCon = r.Int32("CIN", key("INTCON")); });
  s.CharNo = r.Text("CIN", key("CHAR"));
  s.Desc = r.Text("CIN", key("DESC"));
}

void LoadNpc(Field& f, int i, const std::string& name) {
  f.G.Npcs[i].Pic = name;
  Guarded([&] { f.imgNPC.Create(i); });
  Guarded([&] { f.imgNPCM.Create(i); });
  Guarded([&] { f.imgNPC[i] = LoadLevelPicture(f, "\\Images\\NPCs\\" + name + ".gif", 2); });
  Guarded([&] { GenerateMask(f.imgNPC[i], f.imgNPCM[i]); });
}

// Removes every element from 1 up; element 0 stays.
void RemoveLevelPictures(PictureList& list) {
  for (int k = list.HighestIndex(); k >= 1; --k)
    if (list.Exists(k)) Guarded([&] { list.Remove(k); });
}

}  // namespace

Picture LoadLevelPicture(Field& f, const std::string& written, int copies) {
  const int64_t left = std::max<int64_t>(0, kLevelPictureBudget - f.LevelPictureBytes);
  // Refused before its pixels are allocated when it cannot fit what is left.
  Picture p = LoadGif(ProgramPath(f, written), left / (kBytesPerPixel * copies));
  ChargeLevelPictures(f, p.Width(), p.Height(), copies, "picture " + written);
  return p;
}

std::string FacingText(Facing f) { return f == Facing::None ? "" : std::string(1, static_cast<char>(f)); }

std::string MapPictureName(int32_t pic) {
  const char* zeros = pic <= 9 ? "00" : pic <= 99 ? "0" : "";
  return zeros + std::to_string(static_cast<int64_t>(pic) + 1) + ".gif";
}

void ClearLevel(Field& f) {
  Game& g = f.G;
  f.ResetOverlays();
  f.TalkEnabled = false;
  f.MindReadEnabled = false;
  f.Cin.CinStepIndex = 0;
  f.LevelPictureBytes = 0;

  for (int i = 1; i <= kMaxObjects; ++i) {
    MapObject& o = g.Objects[i];
    o.Pic = 0;
    o.FirstTalk.clear();
    o.SecondTalk.clear();
    o.CanTalk = false;
    o.TileType = 0;
    o.TileSetName.clear();
    o.Walkable = true;
    o.TileIndex = 0;
    o.TalkCount = 1;
    o.Touched = false;
    // The story's keys belong to one level only: nothing of them may carry over to the next.
    o.Loaded = false;
    o.If.reset();
    o.Set.reset();
    o.Yes.reset();
    o.No.reset();
    o.Read.reset();
    if (i <= kMaxLayers) {
      MapLayer& l = g.Layers[i];
      l.FlagJU = false;
      l.Enabled = false;
      l.EnabledInFile = false;
      l.If.reset();
      l.IsLink = false;
      l.LinkLevel.clear();
      l.FlagRA = false;
    }
    if (i <= kGenListSize) {
      g.GenListI[i].NText.clear();
      g.GenListW[i].NText.clear();
      g.GenListA[i].NText.clear();
      g.GenListM[i].NText.clear();
    }
    if (i <= kMaxNpcs) {
      g.Npcs[i].Visible = false;
      g.Npcs[i].Walking = false;
    }
    if (i <= kMaxCinSteps) g.CinSteps[i].Kind = CinStepKind::ShowNpc;
    if (i == 1) g.CinIf.reset();
  }

  for (PictureList* list : {&f.imgTile, &f.imgTileM, &f.imgTileSet, &f.imgTileSetM, &f.imgMirror, &f.imgMirrorM,
                            &f.imgNPC, &f.imgNPCM})
    RemoveLevelPictures(*list);
}

void OpenLevel(Field& f, const LevelSource* source) {
  Game& g = f.G;
  const std::string& folder = f.Svc.ProgramFolder;
  ++f.LevelOpens;
  Guarded([&] { ClearLevel(f); });

  // Stamped before it is read: a save during the read shows as a change afterwards, never as none.
  const std::string path = ProgramPath(f, f.LevelPath);
  f.LevelFileStamp = source ? source->Stamp : StampOf(path);
  const LevelReader r = source ? LevelReader(path, source->Text) : LevelReader(path);
  Guarded([&] { f.LevelHeight = r.Int16("GEN", "SHEIGHT"); });
  Guarded([&] { f.LevelWidth = r.Int16("GEN", "SWIDTH"); });
  PlayMusic(f.Svc.Sound, f.Svc.SoundStatus, folder, r.Text("GEN", "MUSIC"), true);
  f.TileSet = r.Text("GEN", "TILESET");
  f.picBGImage.Clear(kBlack);
  Guarded([&] { f.picBGImage = LoadLevelPicture(f, "\\Images\\Background\\" + f.TileSet + ".gif", 1); });
  if (r.Flag("GEN", "RETREATABLE")) {
    Guarded([&] { f.RetreatX = r.Int16("GEN", "RETREATX"); });
    Guarded([&] { f.RetreatY = r.Int16("GEN", "RETREATY"); });
  }
  ReadGenLists(g, r);

  bool objectsEnded = false, layersEnded = false;
  int steps = 0;
  for (int i = 1; i <= kLevelKeysRead; ++i) {
    g.Objects[i].Active = false;
    const std::string pic = r.Text("OBJECTS", Numbered("PIC", i));
    if (pic.empty()) objectsEnded = true;
    if (!objectsEnded) LoadObject(f, r, i, pic);

    const std::string x = r.Text("LAYERS", Numbered("X", i));
    if (x.empty()) layersEnded = true;
    if (i <= kLevelLayersRead && !layersEnded) LoadLayer(g.Layers[i], r, i, x);

    const std::string type = r.Text("CIN", Numbered("TYPE", i));
    if (!type.empty() && i <= kMaxCinSteps) {
      LoadCinStep(g.CinSteps[i], r, i, type);
      ++steps;
    }

    const std::string npc = r.Text("CCHAR", Numbered("PIC", i));
    if (!npc.empty() && i <= kMaxNpcs) LoadNpc(f, i, npc);
  }

  g.CinIf = StoryKey<FlagCondition>(r.Text("CIN", "IF"), r.Where("CIN", "IF"), ParseCondition);
  ApplyConditions(f);

  // A level with a script plays it as soon as it opens (while its condition, if any, holds).
  f.Cin.CinematicRunning = steps > 0 && SceneMayPlay(f);
  f.Cin.CinWait = 0;
  f.Cin.CinWaitsForZ = false;
}

}  // namespace orv
