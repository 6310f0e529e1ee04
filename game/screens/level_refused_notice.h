#pragma once
// The word to the player when a level cannot be played (its file is not a level the board can
// show, or the level is not in any pack): a message box naming the level and its file. The lists
// stay as they are; the caller goes back to them.

#include <string>

class JCPacks;

// The message text; the level's file is looked up in the packs (none named when no pack has it).
std::string LevelRefusedText(const JCPacks& packs, const std::string& levelName);

// Shows that text in a message box (and on stderr).
void TellLevelRefused(const JCPacks& packs, const std::string& levelName);
