#pragma once
// The game's events on the context's dispatcher, one name each. The numbers are fixed: listeners
// outside the game (the board scene's event log, the tests) know them by number, so a name is
// never given another number and a number never reused.
//
// What each event carries is given beside it; "no argument" is Closure<void()>.

#include <cstdint>

namespace gcEvent {

// At once when a trophy is awarded: the trophy (QRV::G_TROPHY*).
inline constexpr int32_t TrophyAwarded = -1;

// --- options, heard by the game root (no argument)
inline constexpr int32_t SoundVolumeChanged = 0;
inline constexpr int32_t MusicVolumeChanged = 1;
inline constexpr int32_t FullscreenChanged = 2;
inline constexpr int32_t GameCursorChanged = 3;

// --- the board screen (no argument unless said)
inline constexpr int32_t LevelStarted = 4;
inline constexpr int32_t LevelFinished = 5;
inline constexpr int32_t FinishWindowDue = 6;
// Posted.
inline constexpr int32_t Paused = 7;
inline constexpr int32_t Resumed = 8;
inline constexpr int32_t CursorEnteredBoard = 9;
inline constexpr int32_t CursorLeftBoard = 10;
// The item's name (std::string).
inline constexpr int32_t ItemBought = 11;

// --- selections: the cell (gcElement*) and the mark mode (int32_t)
inline constexpr int32_t SelectionBegun = 12;
inline constexpr int32_t FirstCellSelected = 13;
inline constexpr int32_t SelectionChanging = 14;
inline constexpr int32_t SelectionChanged = 15;
// No argument.
inline constexpr int32_t SelectionResetting = 16;
inline constexpr int32_t SelectionReset = 17;

// --- moves: each cell's answer with the cell (gcElement*), then the move's end or its undo with
// the move's cells (const std::vector<gcElement*>*)
inline constexpr int32_t CellOpenedRight = 18;
inline constexpr int32_t CellOpenedWrong = 19;
inline constexpr int32_t MoveOpenedRight = 20;
inline constexpr int32_t MoveOpenedWrong = 21;
inline constexpr int32_t MoveUndone = 22;

// --- the hint: sent as a hint begins, posted once it is applied (no argument)
inline constexpr int32_t HintStarted = 23;
inline constexpr int32_t HintApplied = 24;

// --- the shop window: sent as it begins to show, posted when fully shown and when it closes during
// a level
inline constexpr int32_t ShopOpening = 25;
inline constexpr int32_t ShopShown = 26;
inline constexpr int32_t ShopClosed = 27;

// A value of the current player changed: its name (std::string).
inline constexpr int32_t PlayerValueChanged = 28;

// The cell under the pointer (gcElement*, null off the cells) and the mark mode (int32_t) while a
// script's line holds the selection but runs no more, and once as the script lets it go.
inline constexpr int32_t PointerCellWhileHeld = 29;

}  // namespace gcEvent
