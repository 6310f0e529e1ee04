/*
 * Synthesises the mono effect sounds from theme recipes, sample by sample, into float vectors
 * whose length comes from the recipe's seconds and the rate. Each synthesiser sums decaying
 * oscillators (plain sines or Wavetable voices). The seeded ones add low-passed Rng noise, so the
 * same recipe, rate and seed always give the same samples. Note names come from recipe text split
 * by SplitWords and converted by NoteToHz. Each sound ends with SoftenEdges fading both ends, and
 * nothing here sets the overall level.
 */
#include "tools/content_builder/sound/sound_effects.h"

#include <algorithm>
#include <cmath>

#include "tools/content_builder/sound/synth.h"

namespace ContentBuilder {
namespace {

// Rounds to the nearest frame: 0.25 s at 44100 Hz gives 11025 frames.
size_t Frames(float seconds, int rate) { return static_cast<size_t>(std::lround(seconds * static_cast<float>(rate))); }

// A short linear fade at both ends keeps the encoder from seeing a step (no click).
void SoftenEdges(std::vector<float>& s, int rate, float inSeconds, float outSeconds) {
    // Fade lengths are clamped to the sound's length. The fade-in gains run 0, 1/in, 2/in, and so
    // on, so the first sample becomes silent; the fade-out mirrors this, making the last sample
    // silent. A zero-length fade changes nothing.
    const size_t in = std::min(s.size(), Frames(inSeconds, rate));
    const size_t out = std::min(s.size(), Frames(outSeconds, rate));
    for (size_t i = 0; i < in; ++i) s[i] *= static_cast<float>(i) / static_cast<float>(in);
    for (size_t i = 0; i < out; ++i) s[s.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(out);
}

// A bell-ish note added into out from start: a sine plus a faster-decaying inharmonic overtone.
void AddBell(std::vector<float>& out, size_t start, float hz, float decay, float overtoneRatio, float overtoneGain,
             float overtoneDecayFactor, int rate) {
    // A 4 ms linear rise avoids a step at the onset. The note keeps sounding to the end of out and
    // adds to what is already there, so overlapping notes sum. The overtone's time constant is
    // decay*overtoneDecayFactor; decay 0.8 with a factor of 0.25 gives 0.2 s.
    const float attack = 0.004f;
    for (size_t i = start; i < out.size(); ++i) {
        const float t = static_cast<float>(i - start) / static_cast<float>(rate);
        const float rise = std::min(1.0f, t / attack);
        const float body = std::exp(-t / decay) * std::sin(kTwoPi * hz * t);
        const float over =
            overtoneGain * std::exp(-t / (decay * overtoneDecayFactor)) * std::sin(kTwoPi * hz * overtoneRatio * t);
        out[i] += rise * (body + over);
    }
}

}  // namespace

// Partial p decays with time constant decaySeconds/(1+0.6p): with 0.1 s, partial 0 uses 0.1 s and
// partial 2 about 0.045 s. partialGains is indexed by the same p, so it needs at least as many
// entries as partialRatios. The click is low-passed uniform noise, scaled by 4 and decaying over
// clickSeconds.
std::vector<float> SynthesiseTick(const Theme::TickRecipe& r, int rate, uint32_t seed) {
    std::vector<float> out(Frames(r.lengthSeconds, rate));
    Rng rng(seed);
    Lowpass click(r.clickLowpassHz, rate);
    for (size_t i = 0; i < out.size(); ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(rate);
        float v = 0.0f;
        for (size_t p = 0; p < r.partialRatios.size(); ++p) {
            // Higher partials die faster, as in a struck block of wood.
            const float decay = r.decaySeconds / (1.0f + 0.6f * static_cast<float>(p));
            v += r.partialGains[p] * std::exp(-t / decay) * std::sin(kTwoPi * r.baseHz * r.partialRatios[p] * t);
        }
        v += r.clickGain * std::exp(-t / r.clickSeconds) * click.Process(rng.Uniform()) * 4.0f;
        out[i] = v;
    }
    SoftenEdges(out, rate, 0.0005f, 0.01f);
    return out;
}

// The pitch glides exponentially from startHz toward endHz; after pitchDropSeconds, about 37% of
// the gap remains. Phase is accumulated in double so the sine follows the changing frequency
// without jumps, and only its fractional part reaches sin. Noise passes through two low-passes at
// the same cutoff for a steeper roll-off, then is scaled by 6. The attack takes 3 ms.
std::vector<float> SynthesiseThud(const Theme::ThudRecipe& r, int rate, uint32_t seed) {
    std::vector<float> out(Frames(r.lengthSeconds, rate));
    Rng rng(seed);
    Lowpass body(r.noiseLowpassHz, rate);
    Lowpass body2(r.noiseLowpassHz, rate);
    double phase = 0.0;
    for (size_t i = 0; i < out.size(); ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(rate);
        const float hz = r.endHz + (r.startHz - r.endHz) * std::exp(-t / r.pitchDropSeconds);
        phase += hz / rate;
        const float env = std::min(1.0f, t / 0.003f) * std::exp(-t / r.decaySeconds);
        const float noise = body2.Process(body.Process(rng.Uniform())) * 6.0f;
        out[i] = env * (std::sin(kTwoPi * static_cast<float>(phase - std::floor(phase))) + r.noiseGain * noise);
    }
    SoftenEdges(out, rate, 0.0005f, 0.02f);
    return out;
}

// The length covers the last note's onset plus the tail: 3 notes at 0.15 s spacing with a 1.0 s
// tail give 1.3 s. The recipe needs at least one note. Each note is a bell that rings from its
// onset to the end of the buffer.
std::vector<float> SynthesiseChime(const Theme::ChimeRecipe& r, int rate) {
    const auto notes = SplitWords(r.notes);
    const float length = r.spacingSeconds * static_cast<float>(notes.size() - 1) + r.tailSeconds;
    std::vector<float> out(Frames(length, rate));
    for (size_t n = 0; n < notes.size(); ++n) {
        AddBell(out, Frames(r.spacingSeconds * static_cast<float>(n), rate), NoteToHz(notes[n]), r.decaySeconds,
                r.overtoneRatio, r.overtoneGain, r.overtoneDecayFactor, rate);
    }
    SoftenEdges(out, rate, 0.0005f, 0.05f);
    return out;
}

// Note n plays at level 1-0.12n (1.0, 0.88, 0.76 and so on) with a 12 ms attack. The whole mix
// passes through one low-pass after summing, so the filter state carries across note boundaries.
std::vector<float> SynthesiseFall(const Theme::FallRecipe& r, int rate) {
    const auto notes = SplitWords(r.notes);
    const float length = r.spacingSeconds * static_cast<float>(notes.size() - 1) + r.tailSeconds;
    std::vector<float> out(Frames(length, rate));
    // Odd harmonics falling off as 1/n^2: a soft, triangle-like voice.
    const Wavetable voice({1.0f, 0.0f, 1.0f / 9.0f, 0.0f, 1.0f / 25.0f, 0.0f, 1.0f / 49.0f});
    for (size_t n = 0; n < notes.size(); ++n) {
        const size_t start = Frames(r.spacingSeconds * static_cast<float>(n), rate);
        const float hz = NoteToHz(notes[n]);
        // Each note a little softer than the one before: the line sinks away.
        const float level = 1.0f - 0.12f * static_cast<float>(n);
        for (size_t i = start; i < out.size(); ++i) {
            const float t = static_cast<float>(i - start) / static_cast<float>(rate);
            const float env = std::min(1.0f, t / 0.012f) * std::exp(-t / r.decaySeconds);
            out[i] += level * env * voice.At(static_cast<double>(hz) * t);
        }
    }
    Lowpass soft(r.lowpassHz, rate);
    for (float& s : out) s = soft.Process(s);
    SoftenEdges(out, rate, 0.001f, 0.05f);
    return out;
}

// The envelope rises linearly over attackSeconds and falls linearly over the last releaseSeconds,
// then is squared, so halfway through the attack the gain is 0.25. All notes sound at once as a
// chord of one wavetable voice, plus low-passed noise scaled by 8. The fade-in is 0 because the
// attack already starts from silence.
std::vector<float> SynthesiseSwell(const Theme::SwellRecipe& r, int rate, uint32_t seed) {
    std::vector<float> out(Frames(r.lengthSeconds, rate));
    const auto notes = SplitWords(r.notes);
    const Wavetable voice({1.0f, 0.3f, 0.12f, 0.05f});
    Rng rng(seed);
    Lowpass air(r.noiseLowpassHz, rate);
    const float releaseStart = r.lengthSeconds - r.releaseSeconds;
    for (size_t i = 0; i < out.size(); ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(rate);
        float env = t < r.attackSeconds ? t / r.attackSeconds : 1.0f;
        if (t > releaseStart) env *= std::max(0.0f, 1.0f - (t - releaseStart) / r.releaseSeconds);
        env = env * env;  // eased: a swell rather than a ramp
        float v = 0.0f;
        for (std::string_view note : notes) v += voice.At(static_cast<double>(NoteToHz(note)) * t);
        v += r.noiseGain * air.Process(rng.Uniform()) * 8.0f;
        out[i] = env * v;
    }
    SoftenEdges(out, rate, 0.0f, 0.02f);
    return out;
}

}  // namespace ContentBuilder
