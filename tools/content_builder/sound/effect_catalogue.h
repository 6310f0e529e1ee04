// Every effect the sound catalogue lists: the game's effects and the interface's sounds together,
// each normalised to its peak from the theme.
#pragma once

#include <vector>

#include "tools/content_builder/sound/sound_effects.h"

namespace ContentBuilder {

std::vector<EffectSound> SynthesiseEffects(int rate);

}  // namespace ContentBuilder
