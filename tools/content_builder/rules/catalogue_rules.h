// What the game's catalogues must hold: the store's items and products, the ordinary packs and the
// trophies the game looks for, what a trophy may test, and the advertising networks.
#pragma once

#include <array>
#include <string_view>

namespace ContentBuilder::Rules {

// The store's items: the two ladders and the endless items. Only "second_chance" is sold through
// the in-app store (its "InAppKey"), when that is on.
inline constexpr std::array<std::string_view, 2> kStoreLadders{"life", "error"};
inline constexpr std::array<std::string_view, 3> kStoreEndless{"life_refill", "refill_hint", "second_chance"};
inline constexpr std::string_view kSecondChanceProduct = "second_chance";
// The in-app product of the pack sold for money: that pack's "inapp" names it.
inline constexpr std::string_view kPackProduct = "pack_unlock";

// The ordinary packs; each has the trophy "achievements_txt_" + folder + "_name" (pack folders
// found below content/levels/ are required too).
inline constexpr std::array<std::string_view, 6> kOrdinaryPacks{"pack01", "pack02", "pack03",
                                                                "pack04", "pack05", "pack06"};
// Trophies the game looks for by name; the ordinary packs' trophies come on top of these.
inline constexpr std::array<std::string_view, 13> kRequiredTrophies{
    "achievements_txt_training01_name", "achievements_txt_hints01_no_name", "achievements_txt_noerrors01_name",
    "achievements_txt_hints01_name",    "achievements_txt_intime01_name",   "achievements_txt_stars01_name",
    "achievements_txt_stars02_name",    "achievements_txt_stars03_name",    "achievements_txt_currency01_name",
    "achievements_txt_currency02_name", "achievements_txt_currency03_name", "achievements_txt_lives01_buy_name",
    "achievements_txt_alltrophies_name"};
// What a trophy's condition may test: the player's statistics and the values the game root
// probes ("perfect_levels" three-star levels of the ordinary packs, "life" the hearts bought,
// "passed_fraction" of a pack or of the training, "all_other_trophies").
inline constexpr std::array<std::string_view, 14> kTrophyValues{"money",
                                                                "money_max",
                                                                "hint_use",
                                                                "without_hint_in_row_max",
                                                                "without_hint_in_row",
                                                                "without_error_in_row_max",
                                                                "without_error_in_row",
                                                                "fail_level_in_row_max",
                                                                "fail_level_in_row",
                                                                "level_time_min",
                                                                "perfect_levels",
                                                                "life",
                                                                "passed_fraction",
                                                                "all_other_trophies"};

// The advertising networks of the advertising file (every one refuses on the desktop).
inline constexpr std::array<std::string_view, 6> kAdNetworks{"adnet0", "adnet1", "adnet2",
                                                             "adnet3", "adnet5", "adnet9"};

}  // namespace ContentBuilder::Rules
