// The linter's checks, one file for each kind of thing they look at. Each reports to the shared
// context; LintWorld (lint.cpp) runs them in the order their reports appear.
#pragma once

#include <set>
#include <string>

#include "context.h"

namespace orv::lint {

inline constexpr const char* kPlayerFile = "Data/Player/Quenby.dat";

// levels.cpp: every level file, its [GEN], objects, rectangles and script characters.
void LintLevels(Context& c);

// level_mistakes.cpp: unknown sections, music that is not there, a level of the screen's size.
void LintLevelMistakes(Context& c, const std::string& file, const IniKeys& keys);

// reach.cpp: people reached from every side, and where each link's width lands the lead.
void LintReach(Context& c, const std::vector<std::string>& levels);

// links.cpp: where links lead, across the world's levels.
struct LinkRect {
  std::string file, n;  // the level it lies in (as listed) and its number
  std::string target;   // the level it leads to, lower case as in Links::to
  std::optional<int> x, y, w, h;
  std::string lx, ly;
};
struct Links {
  std::map<std::string, std::set<std::string>> to;  // level -> levels it links to
  std::vector<LinkRect> rects;                      // every enabled link, with its entry
};
// A 16-bit number as the game converts it, or nothing when it would not convert.
std::optional<int> OptionalInt16(const std::string& v);
// A link rectangle's entry: an entry code of its axis or a 16-bit number.
void CheckEntry(Context& c, const std::string& file, const std::string& key, const std::string& value,
                const std::set<std::string>& codes);
// Levels never reached from the first level, and links that never let go of the lead.
void CheckLinks(Context& c, const Links& links, const std::vector<std::string>& levels);

// flags.cpp: the levels' story-flag conditions and effects, and over the whole world each flag
// that is read but never set or set but never read.
void LintStoryFlags(Context& c, const std::vector<std::string>& levels);

// talk.cpp: talk and mind-read texts, paged and measured as the boxes draw them.
void CheckTalkText(Context& c, const std::string& file, const std::string& key, const std::string& text);
void CheckMindText(Context& c, const std::string& file, const std::string& key, const std::string& text);

// script.cpp: a level's [CIN] steps; `npcs` holds the numbers and "pic:" names of its [CCHAR].
void LintScript(Context& c, Links& links, const std::string& file, const IniKeys& keys,
                const std::set<std::string>& npcs);

// tileset.cpp: tileset.ini and the tiles a level's objects load from it.
void CheckTileset(Context& c, const std::string& file, const std::string& key, const std::string& tileSet);
void LintTilesetFile(Context& c);

// party.cpp: the player file and the character and Kivri files.
void LintParty(Context& c);
void LintCharacterFiles(Context& c);
void LintKivriFiles(Context& c);

// menu_texts.cpp: texts the menus write from the world's data, against their columns and boxes.
void LintMenuTexts(Context& c);
// How far text written at x in the menu face at `sizePt` reaches past `limit`; 0 when inside.
int32_t PastInMenuFace(const std::string& text, double sizePt, int x, int limit);
void ReportPast(Context& c, const std::string& file, const std::string& key, const std::string& what, int32_t past,
                const std::string& where);

// music.cpp: the start-up sound and the music the levels and the battle play.
void LintSounds(Context& c);

}  // namespace orv::lint
