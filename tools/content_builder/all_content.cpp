/*
 * Runs every content step against one OutputTree in a fixed sequence and returns the level packs
 * that the level step produced. Each step writes its own files into the tree. The pack list from
 * BuildLevelContent is the only value carried from one step to the next, and it is returned
 * unchanged once the last step finishes. Steps that take contentDir read their sources from that
 * folder; the rest draw or generate their output in code. Moving a step can break the later steps
 * that read or check its output.
 */
#include "tools/content_builder/all_content.h"

#include "tools/content_builder/art/animation_sheets.h"
#include "tools/content_builder/art/bar_icons.h"
#include "tools/content_builder/art/border_art.h"
#include "tools/content_builder/art/finish_art.h"
#include "tools/content_builder/art/game_cursor.h"
#include "tools/content_builder/art/loading_screen_content.h"
#include "tools/content_builder/art/particle_effects.h"
#include "tools/content_builder/art/purchase_overlay.h"
#include "tools/content_builder/art/sample_sprites.h"
#include "tools/content_builder/art/title_art.h"
#include "tools/content_builder/art/window_icons.h"
#include "tools/content_builder/catalogues/catalogue_content.h"
#include "tools/content_builder/catalogues/game_config_content.h"
#include "tools/content_builder/fonts/font_content.h"
#include "tools/content_builder/format/zip_repository.h"
#include "tools/content_builder/gui/gui_content.h"
#include "tools/content_builder/gui/nine_part_panel.h"
#include "tools/content_builder/levels/board_files.h"
#include "tools/content_builder/levels/control_files.h"
#include "tools/content_builder/levels/level_content.h"
#include "tools/content_builder/sound/sound_content.h"
#include "tools/content_builder/strings/string_table_source.h"
#include "tools/content_builder/windows/help_content.h"
#include "tools/content_builder/windows/window_content.h"

namespace ContentBuilder {

// An exception from any step leaves the steps after it unrun and the tree holding only what was
// written before it.
std::vector<PackSource> BuildAllContent(const std::string& contentDir, OutputTree& out) {
    BuildWindowIcons(out);
    BuildStringTable(contentDir, out);
    BuildZipRepository(contentDir, out);
    BuildSampleSprites(out);
    BuildAnimationSheets(out);
    BuildNinePartPanel(out);
    BuildParticleEffects(out);
    BuildGuiTextures(out);
    BuildFonts(contentDir, out);
    BuildSounds(out);
    BuildGameConfig(out);
    BuildBorderArt(out);
    BuildPurchaseOverlay(out);
    BuildGameCursor(out);
    // The packs are held here only to be returned; none of the later steps receive them.
    std::vector<PackSource> packs = BuildLevelContent(contentDir, out);
    BuildBoardFiles(contentDir, out);
    BuildControlFiles(out);
    BuildLoadingScreen(out);
    // The screens' art, one call each:
    // -- title and profiles
    BuildTitleArt(out);
    // -- options, help and credits
    BuildHelpContent(contentDir, out);
    // -- trophies and bars
    BuildBarIcons(out);
    // -- windows around a level
    BuildFinishArt(out);
    // Last: windows and layouts are checked against everything above.
    BuildWindowContent(contentDir, out);
    // Catalogue content comes after the window content and is the final step; like the window
    // step, it reads from contentDir.
    BuildCatalogueContent(contentDir, out);
    return packs;
}

}  // namespace ContentBuilder
