// The motifs a pack's cover shows: small scenes of a pack theme drawn in code (a teapot for the
// home, paw prints for the animals, ...), none of them a level's picture, so that a cover tells
// the pack's theme and gives no solution away. Each motif belongs to one theme; a theme has one
// or more. Colours and strokes: Theme::kPackCard.
#pragma once

#include <string_view>

#include "tools/content_builder/paint/canvas.h"
#include "tools/content_builder/theme/theme.h"

namespace ContentBuilder {

// True when `motif` names a motif of `theme`.
bool IsCoverMotifOf(std::string_view motif, std::string_view theme);
// The first motif of the theme; empty for a theme without one.
std::string_view FirstCoverMotif(std::string_view theme);

// Paints the motif centred on (cx, cy), in ink with fills of the tint; it keeps within 80 pixels
// of the centre across and 50 up and down. Throws std::invalid_argument for an unknown motif.
void PaintCoverMotif(Canvas& canvas, std::string_view motif, float cx, float cy, Theme::Rgb tint);

}  // namespace ContentBuilder
