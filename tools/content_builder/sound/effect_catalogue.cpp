/*
 * Builds the sound catalogue's effect list: seven game effects made from the theme's recipes, each
 * normalised to its theme peak, followed by the interface sounds.
 */
#include "tools/content_builder/sound/effect_catalogue.h"

#include <cstdint>
#include <string_view>
#include <utility>

#include "tools/content_builder/sound/interface_sounds.h"
#include "tools/content_builder/sound/synth.h"
#include "tools/content_builder/theme/theme.h"

namespace ContentBuilder {

// Each noise-driven sound gets its own offset from the theme's noise seed (1 to 4 here, 11 and 12
// in the interface sounds), so no two share the same noise; the chime and fall synthesisers take
// no seed.
std::vector<EffectSound> SynthesiseEffects(int rate) {
    const uint32_t seed = Theme::kNoiseSeed;
    const Theme::EffectPeaks& peak = Theme::kEffectPeaks;
    std::vector<EffectSound> effects;
    auto add = [&](std::string_view name, std::vector<float> samples, float level) {
        Normalise(samples, level);
        effects.push_back({name, std::move(samples)});
    };
    add("levelshow", SynthesiseSwell(Theme::kLevelShow, rate, seed + 1), peak.levelShow);
    add("fulltileclick", SynthesiseTick(Theme::kFullTile, rate, seed + 2), peak.fullTile);
    add("emptytileclick", SynthesiseTick(Theme::kEmptyTile, rate, seed + 3), peak.emptyTile);
    add("errorclick", SynthesiseThud(Theme::kErrorThud, rate, seed + 4), peak.error);
    add("levelwin", SynthesiseChime(Theme::kWinArpeggio, rate), peak.win);
    add("levelloose", SynthesiseFall(Theme::kLoseFall, rate), peak.lose);
    add("hint", SynthesiseChime(Theme::kHintChime, rate), peak.hint);
    for (EffectSound& sound : InterfaceSounds(rate)) effects.push_back(std::move(sound));
    return effects;
}

}  // namespace ContentBuilder
