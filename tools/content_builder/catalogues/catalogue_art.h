// The pictures the game catalogues name: the trophies' medals, earned and not yet earned (theme:
// kMedals, kMedal), and the shop's icons (kShopIcons, kShopIcon).
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "tools/content_builder/format/output_tree.h"
#include "tools/content_builder/format/texture_png.h"

namespace ContentBuilder {

// Declared only, so that the catalogues, which build their art through this header, do not depend
// on the look.
namespace Theme {
struct Medal;
enum class ShopIcon;
}  // namespace Theme

TextureImage DrawMedal(const Theme::Medal& medal, bool earned);
TextureImage DrawShopIcon(Theme::ShopIcon icon);

// Every medal ("<stem>_open.png", "<stem>_closed.png" in kMedalFolder) and shop icon (in
// kShopIconFolder), by path below the run folder.
std::vector<std::pair<std::string, TextureImage>> DrawCatalogueArt();

void BuildCatalogueArt(OutputTree& out);

}  // namespace ContentBuilder
