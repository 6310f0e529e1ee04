// The names the builder and the game agree on: where the built content goes below
// <run>/Resources, what its sources below content/ are called, and the names the game finds its
// catalogues, descriptions and sound entries by. The look (theme/theme.h) names only the pictures
// its own art draws.
#pragma once

#include <array>
#include <string_view>

namespace ContentBuilder::Rules {

// ---------------------------------------------------------------------------------------------
// Sound and music, the string table and the sample archive
// ---------------------------------------------------------------------------------------------
inline constexpr std::string_view kSoundFolder = "data/share/sound";
inline constexpr std::string_view kMusicFolder = "data/share/music";
inline constexpr std::string_view kCatalogueFolder = "data/share/main/other";
inline constexpr std::string_view kSoundCatalogue = "sound.xml";
inline constexpr std::string_view kMusicGroup = "music";
inline constexpr std::string_view kEffectsGroup = "sounds";
inline constexpr int kMusicBufferCount = 2;
inline constexpr int kEffectBufferCount = 1;

inline constexpr std::string_view kStringsSource = "strings/en.txt";  // below content/
inline constexpr std::string_view kStringsFolder = "data/en";
inline constexpr std::string_view kStringsFile = "strings.xml";
inline constexpr std::string_view kStringsSheetName = "en";

// Zip repository: every file below the source folder becomes a member; members are encrypted
// with the game's archive password unless listed as plain.
inline constexpr std::string_view kZipPassword = "MarrowindByPeltane";
inline constexpr std::string_view kSampleArchiveSource = "archives/sample";  // below content/
inline constexpr std::string_view kSampleArchive = "data/share/sample.zip";
inline constexpr std::array<std::string_view, 1> kSampleArchivePlainMembers{"readme.txt"};

// The catalogue entries the game plays for a clicked control without a sound of its own and for a
// window that opens without an "open.<window>" entry of its own.
inline constexpr std::string_view kButtonClickEntry = "click.*";
inline constexpr std::string_view kPaperSwishEntry = "open.*";

// ---------------------------------------------------------------------------------------------
// Sprites, animations, the panel frame and particles for tests and the visual check: one
// folder repository and its descriptions
// ---------------------------------------------------------------------------------------------
inline constexpr std::string_view kTestFolder = "data/share/test";
inline constexpr std::string_view kSpriteDescriptions = "sprites.xml";
inline constexpr std::string_view kCursorDescription = "cursor.xml";
inline constexpr std::string_view kAnimationDescriptions = "animations.xml";
inline constexpr std::string_view kPanelDescription = "panel.xml";
inline constexpr std::string_view kParticleDescriptions = "particles.xml";

// Fonts: one atlas and description per font, and the catalogue "fonts.xml".
inline constexpr std::string_view kFontFolder = "data/share/font";
inline constexpr std::string_view kFontCatalogue = "fonts.xml";
// GUI widgets and the GUI fonts, in one folder repository.
inline constexpr std::string_view kGuiFolder = "data/share/gui";
// The "data" repository's descriptions: the border art's "ear" and the purchase overlay.
inline constexpr std::string_view kDataFolder = "data";
inline constexpr std::string_view kDataDescriptions = "data.xml";

// ---------------------------------------------------------------------------------------------
// Windows and layouts: authored XML under content/ that the builder checks and copies
// ---------------------------------------------------------------------------------------------
inline constexpr std::string_view kWindowSource = "windows";              // below content/: one file per window
inline constexpr std::string_view kWindowListSource = "window_list.xml";  // below content/
inline constexpr std::string_view kLayoutSource = "layouts";              // below content/: paged-grid layouts
inline constexpr std::string_view kWindowFolder = "data/share/windows";
inline constexpr std::string_view kWindowList = "windows.xml";  // in kCatalogueFolder
inline constexpr std::string_view kLayoutFolder = "data/share/layouts";

// ---------------------------------------------------------------------------------------------
// Packs and levels: text pictures under content/levels/<pack>/ become one pack folder per pack at
// the top of Resources/ (level files, "main" with the pack's card and its level grid, "image" with
// the cover and the board background)
// ---------------------------------------------------------------------------------------------
inline constexpr std::string_view kLevelSource = "levels";             // below content/: one folder per pack
inline constexpr std::string_view kPackPropertiesSource = "pack.txt";  // in each pack's source folder
inline constexpr std::string_view kPackItemFile = "pack_item.xml";     // in <pack>/main: the edition's "pack_item"
inline constexpr std::string_view kPackPagesFile = "pages.xml";        // in <pack>/main: the level grid
inline constexpr std::string_view kPackCoverFile = "cover.png";        // in <pack>/image
inline constexpr std::string_view kPackCoverClosedFile = "cover_closed.png";
inline constexpr std::string_view kPackBackgroundFile = "background.png";
inline constexpr std::string_view kBoardFolder = "data/share/board";    // the board's sprites
inline constexpr std::string_view kPackArtFolder = "data/share/packs";  // card and level tiles of every pack
inline constexpr std::string_view kTutorialStepsSource = "steps.txt";   // in a tutorial pack's source folder
// The in-game controls' layouts and pictures.
inline constexpr std::string_view kControlsFolder = "data/share/controls";
// The game cursor's description (its root's child "file" names the picture).
inline constexpr std::string_view kGameCursorDescription = "gCursor.xml";  // in kCatalogueFolder

// ---------------------------------------------------------------------------------------------
// Game catalogues: the store, the trophies, the in-app products and the advertising networks,
// written by hand under content/catalogues/, checked and copied to kCatalogueFolder, and the
// pictures they and the menu bars name
// ---------------------------------------------------------------------------------------------
inline constexpr std::string_view kCatalogueSource = "catalogues";  // below content/
inline constexpr std::string_view kStoreFile = "store.xml";
inline constexpr std::string_view kTrophiesFile = "trophies.xml";
inline constexpr std::string_view kPurchasesFile = "inapp.xml";
inline constexpr std::string_view kAdvertisingFile = "ad.xml";
inline constexpr std::string_view kMedalFolder = "data/share/image/trophies";
inline constexpr std::string_view kShopIconFolder = "data/share/image/shop";
inline constexpr std::string_view kBarIconFolder = "data/share/image/bars";

}  // namespace ContentBuilder::Rules
