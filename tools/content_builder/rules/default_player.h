// The default player every new profile is made from, and the counts other content takes from it
// (the store's ladders start above its hearts and errors).
#pragma once

#include <array>
#include <string_view>

namespace ContentBuilder::Rules {

// The default player (named by the editions' "player"), the template of every new profile. Its
// hearts are full: "count" is "life" and nothing is lost. Volumes are on the 0 to 100 scale.
struct ItemCount {
    std::string_view name;
    int count;
};
struct DefaultPlayer {
    std::string_view file = "player.xml";
    std::string_view name = "player";
    float soundVolume = 80.0f, musicVolume = 70.0f;
    bool gameCursor = true, passedTutorial = false, inappBought = false;
    // In name order, as the player writes them.
    std::array<ItemCount, 4> items{{{"error", 3}, {"hint_start", 1}, {"life", 5}, {"refill_hint", 0}}};
    int refillSeconds = 1800;  // one heart comes back after this long
    // Level records every new profile starts with: the first level of the first ordinary pack is
    // open (tutorial levels are open without a record). Named "packFolder.levelNN".
    std::array<std::string_view, 1> openLevels{{"pack01.level01"}};
};
inline constexpr DefaultPlayer kDefaultPlayer{};

// The default player's item of that name, or nullptr.
constexpr const ItemCount* FindDefaultItem(std::string_view name) {
    for (const ItemCount& item : kDefaultPlayer.items)
        if (item.name == name) return &item;
    return nullptr;
}

// The default player's count of an item; naming an item it does not have stops the build.
// (It walks the items itself: a pointer compared with null is no constant expression in the
// sanitizer builds.)
consteval int DefaultItemCount(std::string_view name) {
    for (const ItemCount& item : kDefaultPlayer.items)
        if (item.name == name) return item.count;
    throw "the default player has no such item";
}

// The default player's counts of "life" and "error": each ladder of the store starts above them.
inline constexpr int kStartingLives = DefaultItemCount("life");
inline constexpr int kStartingErrors = DefaultItemCount("error");

}  // namespace ContentBuilder::Rules
