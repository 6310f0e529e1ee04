// The small icons of the menu bars: a heart (hearts bar), a coin (money bar) and a star (stars
// bar), drawn in code at one size (theme: kBarIcons) into kBarIconFolder.
#pragma once

#include "tools/content_builder/format/output_tree.h"
#include "tools/content_builder/format/texture_png.h"
#include "tools/content_builder/theme/theme.h"

namespace ContentBuilder {

TextureImage DrawBarIcon(Theme::BarIcon icon);

// "heart.png", "coin.png" and "star.png" in kBarIconFolder.
void BuildBarIcons(OutputTree& out);

}  // namespace ContentBuilder
