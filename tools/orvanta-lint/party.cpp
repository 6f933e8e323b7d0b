// The party: the player file, and the character and Kivri files it names.
#include <algorithm>
#include <filesystem>

#include "checks.h"
#include "core/party.h"
#include "menus/menu_layout.h"
#include "base/text_case.h"

namespace orv::lint {

namespace {

namespace fs = std::filesystem;

// Every ".dat" file of a folder, in name order.
template <class F>
void LintDataFolder(Context& c, const std::string& folder, F lintOne) {
  std::vector<std::string> files;
  std::error_code ec;
  // With the error code passed in, a missing or unreadable folder ends the loop instead of
  // throwing, so it simply yields no files.
  for (fs::directory_iterator d(c.Full(folder), ec), end; !ec && d != end; d.increment(ec)) {
    std::string name = d->path().filename().string();
    // Regular files only: opening a pipe would wait for a writer for ever.
    if (d->is_regular_file(ec) && Lower(name).size() > 4 && Lower(name).substr(name.size() - 4) == ".dat")
      files.push_back(folder + "/" + name);
  }
  // Directory iteration has no promised order; sorting keeps the problem list the same from run to
  // run.
  std::sort(files.begin(), files.end());
  for (const std::string& f : files) lintOne(f);
}

// Accepts exactly one character, matched with its case against kElements. An empty value would be
// reported too, so callers skip blank fields first.
void CheckElement(Context& c, const std::string& file, const std::string& key, const std::string& value) {
  const std::string letters = kElements;
  if (value.size() != 1 || letters.find(value[0]) == std::string::npos) {
    std::string listed;
    for (char e : letters) listed += (listed.empty() ? "" : ", ") + std::string(1, e);
    c.Report(file, key, "\"" + value + "\" is none of the element letters " + listed);
  }
}

// A member's Kivri counts and names, and the state of each slot.
void LintMemberKivri(Context& c, const std::string& file, const std::string& s) {
  int total = 0;
  for (const char* e = kElements; *e; ++e) {
    const std::string key = std::string(1, *e) + "KIVRI";
    const std::string v = c.Read(file, s, key);
    // An empty count means no Kivri of this element and is not a problem.
    if (v.empty()) continue;
    int count = 0;
    try {
      // A refused count is reported and adds nothing to the total, so the slot checks below treat
      // that element as having no Kivri.
      count = ToKivriCount(v, key);
    } catch (const StepFailed&) {
      c.Report(file, s + "/" + key, "\"" + v + "\" is not a Kivri count from 0 to 255");
      continue;
    }
    // The whole count is added, even when some names turn out blank or lack a file: those entries
    // still take up slot numbers.
    total += count;
    // Names are numbered from 1 within each element: a count of 2 reads the count's own key with 1
    // and then 2 appended.
    for (int k = 1; k <= count; ++k) {
      const std::string kk = key + std::to_string(k);
      const std::string kivri = c.Read(file, s, kk);
      if (kivri.empty()) c.Report(file, s + "/" + kk, "missing Kivri name");
      else if (!c.Exists("Data/Kivri/" + kivri + ".dat"))
        c.Report(file, s + "/" + kk, "Kivri file Data/Kivri/" + kivri + ".dat does not exist");
    }
  }
  if (total > kMaxKivri)
    c.Report(file, s, std::to_string(total) + " Kivri, more than the ten slots of a member; the rest are dropped");
  // Slots run across all elements together. With 3 Kivri, DSTATE1 to DSTATE10 are read, so a stray
  // state in slots 4 to 10 is found; with 12, reading goes on to DSTATE12.
  for (int k = 1; k <= std::max(total, kMaxKivri); ++k) {
    const std::string key = "DSTATE" + std::to_string(k);
    const std::string v = c.Read(file, s, key);
    // The value is tested before the slot, so a misspelt state on an unused slot gives one
    // problem, not two.
    if (!v.empty() && v != "SET" && v != "STANDBY")
      c.Report(file, s + "/" + key, "\"" + v + "\" is neither SET nor STANDBY");
    else if (!v.empty() && k > total)
      c.Report(file, s + "/" + key, "state of slot " + std::to_string(k) + ", which holds no Kivri");
  }
}

// A file over the size limit gets that single problem, and none of its keys are read.
void LintCharacterFile(Context& c, const std::string& file) {
  if (c.ReportTooLarge(file)) return;
  c.CheckLengths(file, ListKeys(c.Full(file)));
  for (int k = 0; k <= 7; ++k) {
    const std::string key = "STAT" + std::to_string(k);
    std::string v = c.Field(file, key, "STATL" + std::to_string(k), true);
    if (!v.empty()) c.Int32(file, key, v);
  }
  for (const char* key : {"TYPE", "STRENGTH", "WEAKNESS"}) {
    std::string v = c.Field(file, key, std::string(key) + "L", true);
    if (!v.empty()) CheckElement(c, file, key, v);
  }
}

// The description is measured only when kivriDescLimit is above 0. LintKivriMenu sets that limit
// from the width of KivriMain.gif, and sets 0 when the width is unknown, so LintMenuTexts has to
// run first for the measurement to use this world's box.
void LintKivriFile(Context& c, const std::string& file) {
  if (c.ReportTooLarge(file)) return;
  c.CheckLengths(file, ListKeys(c.Full(file)));
  const std::string desc = c.Field(file, "DESC", "DESCL", true);
  if (c.kivriDescLimit > 0)
    ReportPast(c, file, "DESC", "description in the Kivri menu",
               PastInMenuFace(desc, menu_layout::kKivriDescSize, menu_layout::kKivriDescX, c.kivriDescLimit),
               "the Kivri box");
  c.Field(file, "ATYPE", "ATYPEL", true);
  for (int k = 0; k <= 5; ++k) {
    const std::string key = "STAT" + std::to_string(k);
    std::string v = c.Field(file, key, "STATL" + std::to_string(k), true);
    if (!v.empty()) c.Int32(file, key, v);
  }
}

}  // namespace

// Stops early when the player file is absent or too large, since every later check reads from it.
// Otherwise it walks sections CHAR1 up to CHAR followed by kPartySize.
void LintParty(Context& c) {
  const std::string file = kPlayerFile;
  if (!c.Exists(file)) {
    c.Report(file, "(file)", "the player file does not exist: the party is empty");
    return;
  }
  if (c.ReportTooLarge(file)) return;
  c.CheckLengths(file, ListKeys(c.Full(file)));
  c.Int32(file, "COINS", c.Read(file, "GEN", "COINS"));
  for (int i = 1; i <= kPartySize; ++i) {
    const std::string s = "CHAR" + std::to_string(i);
    const std::string name = c.Read(file, s, "CHAR");
    if (name.empty()) {
      // A nameless member has no character file to look for, but its level, experience and Kivri
      // are still checked below.
      c.Report(file, s + "/CHAR", "party member " + std::to_string(i) + " has no name");
    } else {
      const std::string charFile = "Data/Characters/" + name + ".dat";
      if (!c.Exists(charFile)) c.Report(file, s + "/CHAR", "character file " + charFile + " does not exist");
    }
    c.Int32(file, s + "/LEVEL", c.Read(file, s, "LEVEL"));
    c.Int32(file, s + "/EXP", c.Read(file, s, "EXP"));
    LintMemberKivri(c, file, s);
  }
}

// Goes by what the folder holds, not by the party, so characters that no member names are checked
// as well.
void LintCharacterFiles(Context& c) {
  LintDataFolder(c, "Data/Characters", [&c](const std::string& rel) { LintCharacterFile(c, rel); });
}

void LintKivriFiles(Context& c) {
  LintDataFolder(c, "Data/Kivri", [&c](const std::string& rel) { LintKivriFile(c, rel); });
}

}  // namespace orv::lint
