/*
 * Pins each gcEvent constant to a fixed integer, so that renumbering or reordering the events
 * fails here instead of silently changing what outside listeners receive. A table pairs each
 * constant with the number it must hold and a name, and one loop compares them, printing the name
 * of any entry that drifted.
 */
#include "game/data/game_events.h"

#include <gtest/gtest.h>

namespace {

// The numbers are what listeners outside the game know the events by (the board scene prints
// them, the end-to-end scripts wait for them): each name keeps its own.
TEST(GameEventsTest, EveryEventKeepsItsOwnNumber) {
    // Each row holds the constant as compiled, the number it must equal and a name used only to
    // label a failure; an event added to gcEvent without a row here is not checked.
    const struct {
        int32_t id;
        int32_t number;
        const char* name;
    } cases[] = {
        {gcEvent::TrophyAwarded, -1, "TrophyAwarded"},
        {gcEvent::SoundVolumeChanged, 0, "SoundVolumeChanged"},
        {gcEvent::MusicVolumeChanged, 1, "MusicVolumeChanged"},
        {gcEvent::FullscreenChanged, 2, "FullscreenChanged"},
        {gcEvent::GameCursorChanged, 3, "GameCursorChanged"},
        {gcEvent::LevelStarted, 4, "LevelStarted"},
        {gcEvent::LevelFinished, 5, "LevelFinished"},
        {gcEvent::FinishWindowDue, 6, "FinishWindowDue"},
        {gcEvent::Paused, 7, "Paused"},
        {gcEvent::Resumed, 8, "Resumed"},
        {gcEvent::CursorEnteredBoard, 9, "CursorEnteredBoard"},
        {gcEvent::CursorLeftBoard, 10, "CursorLeftBoard"},
        {gcEvent::ItemBought, 11, "ItemBought"},
        {gcEvent::SelectionBegun, 12, "SelectionBegun"},
        {gcEvent::FirstCellSelected, 13, "FirstCellSelected"},
        {gcEvent::SelectionChanging, 14, "SelectionChanging"},
        {gcEvent::SelectionChanged, 15, "SelectionChanged"},
        {gcEvent::SelectionResetting, 16, "SelectionResetting"},
        {gcEvent::SelectionReset, 17, "SelectionReset"},
        {gcEvent::CellOpenedRight, 18, "CellOpenedRight"},
        {gcEvent::CellOpenedWrong, 19, "CellOpenedWrong"},
        {gcEvent::MoveOpenedRight, 20, "MoveOpenedRight"},
        {gcEvent::MoveOpenedWrong, 21, "MoveOpenedWrong"},
        {gcEvent::MoveUndone, 22, "MoveUndone"},
        {gcEvent::HintStarted, 23, "HintStarted"},
        {gcEvent::HintApplied, 24, "HintApplied"},
        {gcEvent::ShopOpening, 25, "ShopOpening"},
        {gcEvent::ShopShown, 26, "ShopShown"},
        {gcEvent::ShopClosed, 27, "ShopClosed"},
        {gcEvent::PlayerValueChanged, 28, "PlayerValueChanged"},
        {gcEvent::PointerCellWhileHeld, 29, "PointerCellWhileHeld"},
    };
    // Inserting an event in the middle shows up as one failure for each event after it, each
    // tagged with its name.
    for (const auto& c : cases) EXPECT_EQ(c.id, c.number) << c.name;
}

}  // namespace
