// The game's configuration as it ships: the settings, the editions and the gameplay configuration,
// all "key"/"value" lists, and the files they are written to.
#pragma once

#include <array>
#include <string_view>

namespace ContentBuilder::Rules {

struct ConfigValue {
    std::string_view key, value;
};

inline constexpr std::string_view kGameSettingsFile = "game.xml";  // top of Resources
// The settings the game ships with; "edition" names the edition it runs as, "company" and
// "product" are kept for the user's copy only (saves go to the platform's data folder).
inline constexpr std::array<ConfigValue, 5> kGameSettings{{
    {"lang", "en"},
    {"edition", "desktop"},
    {"company", "Quorvel Works"},
    {"product", "Quorvel"},
    {"fullscreen", "false"},
}};

// Editions, in kCatalogueFolder. The base edition holds every key; the desktop edition after it
// adds its own values over the base's. Keys with empty values are filled in by the content that
// uses them as it comes.
inline constexpr std::string_view kEditionsFile = "editions.xml";
inline constexpr std::array<ConfigValue, 22> kBaseEdition{{
    {"type", "base"},
    {"gameplay", "data/share/main/other gameplay.xml"},
    {"player", "data/share/main/other player.xml"},
    {"platform", ""},
    {"heart", "1"},
    {"default_player", "1"},
    {"run_if_url_lost", "1"},
    {"url_file", ""},
    {"run_if_exe_lost", "1"},
    {"exe_file", ""},
    {"free", "0"},
    {"gameplay_ad", "0"},
    {"pack_item", ""},
    {"trophies", ""},
    {"inapp", ""},
    {"ad", ""},
    {"tutorial_postfix", ""},
    {"store", ""},
    {"leaderboard", ""},
    {"scenes", ""},
    {"unlock_pack_immediately", "0"},
    {"pack_logic_stars", "0"},
}};
// The platform names the desktop: its first letter is none of O, I and A. Its packs' description
// file, its catalogues and its window list; tutorial steps of the "_pc" variant; packs open by the
// stars of all levels, and a bought pack stays bought. "inapp" stays empty: everything is bought
// with the game's money (the desktop's test store would hand every product out for nothing), and
// every advertising network of "ad" refuses at start-up. The content assumes "free" 0.
inline constexpr std::array<ConfigValue, 11> kDesktopEdition{{
    {"type", "desktop"},
    {"platform", "pc"},
    {"pack_item", "pack_item.xml"},
    {"trophies", "data/share/main/other trophies.xml"},
    {"store", "data/share/main/other store.xml"},
    {"ad", "data/share/main/other ad.xml"},
    {"inapp", ""},
    {"scenes", "data/share/main/other windows.xml"},
    {"tutorial_postfix", "_pc"},
    {"pack_logic_stars", "1"},
    {"unlock_pack_immediately", "0"},
}};

// The gameplay configuration (named by the editions' "gameplay"): the files of the board screen.
inline constexpr std::string_view kGameplayConfigFile = "gameplay.xml";
inline constexpr std::array<ConfigValue, 9> kGameplayConfig{{
    {"settings", "data/share/main/gameplay settings.xml"},
    {"ambient", "data/share/main/gameplay ambient.xml"},
    {"effects", "data/share/main/gameplay effects.xml"},
    {"check_mode", "data/share/main/gameplay check_mode.xml"},
    {"numbers", "data/share/main/gameplay numbers.xml"},
    {"hint_button", "data/share/main/gameplay hint_button.xml"},
    {"pause_button", "data/share/main/gameplay pause_button.xml"},
    {"reset_selection", "data/share/main/gameplay reset_selection.xml"},
    {"store_button", "data/share/main/gameplay store_button.xml"},
}};

}  // namespace ContentBuilder::Rules
