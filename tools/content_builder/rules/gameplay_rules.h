// How a level pays: the money a move earns, the hints a level can earn, and the stars a finished
// level is worth.
#pragma once

namespace ContentBuilder::Rules {

// The gameplay settings file's root attributes.
struct GameplaySettings {
    int sunimeOne = 1;    // "sunime_one": per picture cell opened
    int sunimeBonus = 5;  // "sunime_bonus": per bonus cell
    int maxHints = 4;     // "max_hints": hints a level can earn
};
inline constexpr GameplaySettings kGameplaySettings{};

// The game's star rule as the finish window awards it (three stars without an error, two with
// one, one otherwise); the help states it from here.
struct StarRule {
    int best = 3, oneError = 2, otherwise = 1;
};
inline constexpr StarRule kStarRule{};

}  // namespace ContentBuilder::Rules
