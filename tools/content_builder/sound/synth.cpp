/*
 * Implements the synthesis helpers: parsing note names into equal-tempered frequencies, splitting
 * on blanks, a xorshift32 generator with uniform floats, the one-pole low-pass coefficient, a
 * precomputed wavetable read with linear interpolation, and peak measurement and normalisation.
 * Nothing here is shared between calls; each Rng, Lowpass and Wavetable keeps its own state.
 */
#include "tools/content_builder/sound/synth.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <stdexcept>
#include <string>

namespace ContentBuilder {

// Maps the letter to semitones above C and applies one optional sharp or flat. The rest of the
// text must be a signed octave number. The MIDI number is (octave+1)*12+semitone: A4 is 69 and
// gives 440 Hz, and C4 is 60, about 261.63 Hz. Cb4 gives semitone -1, the same pitch as B3.
float NoteToHz(std::string_view note) {
    static constexpr int kSemitoneOf[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G from C
    if (note.size() < 2 || note[0] < 'A' || note[0] > 'G')
        throw std::invalid_argument("bad note \"" + std::string(note) + "\"");
    int semitone = kSemitoneOf[note[0] - 'A'];
    size_t pos = 1;
    if (note[pos] == '#') {
        ++semitone;
        ++pos;
    } else if (note[pos] == 'b') {
        --semitone;
        ++pos;
    }
    int octave = 0;
    const char* first = note.data() + pos;
    const char* last = note.data() + note.size();
    const auto [end, ec] = std::from_chars(first, last, octave);
    // Rejects a missing octave (as in "C#"), trailing text (as in "A4x") and text that is not a
    // number.
    if (ec != std::errc() || end != last || first == last)
        throw std::invalid_argument("bad note \"" + std::string(note) + "\"");
    const int midi = (octave + 1) * 12 + semitone;
    return 440.0f * std::pow(2.0f, static_cast<float>(midi - 69) / 12.0f);
}

std::vector<std::string_view> SplitWords(std::string_view text) {
    std::vector<std::string_view> words;
    size_t i = 0;
    // Each pass skips a run of blanks, then takes the run of non-blanks that follows. Empty text,
    // or text of blanks only, gives no words.
    while (i < text.size()) {
        while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n' || text[i] == '\r')) ++i;
        const size_t start = i;
        while (i < text.size() && !(text[i] == ' ' || text[i] == '\t' || text[i] == '\n' || text[i] == '\r')) ++i;
        if (i > start) words.push_back(text.substr(start, i - start));
    }
    return words;
}

uint32_t Rng::NextU32() {
    // xorshift32
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return state_;
}

// Keeps the top 24 bits and divides by 2^23 to get [0, 2), then subtracts 1: 0 maps to -1, and the
// largest value to just under 1.
float Rng::Uniform() { return static_cast<float>(NextU32() >> 8) / static_cast<float>(1u << 23) - 1.0f; }

// a = 1 - exp(-2π·cutoff/rate); 1000 Hz at 44100 Hz gives about 0.133. Each Process call moves the
// output that fraction of the way toward its input.
Lowpass::Lowpass(float cutoffHz, int sampleRate)
    : a_(1.0f - std::exp(-kTwoPi * cutoffHz / static_cast<float>(sampleRate))) {}

// Sums, in double precision, a sine of harmonic h+1 at the given amplitude over one cycle of kSize
// points. The extra entry at kSize repeats entry 0, so At can read i+1 without wrapping.
Wavetable::Wavetable(const std::vector<float>& harmonics) {
    for (int i = 0; i < kSize; ++i) {
        double v = 0.0;
        for (size_t h = 0; h < harmonics.size(); ++h)
            v += harmonics[h] * std::sin(6.283185307179586 * static_cast<double>(h + 1) * i / kSize);
        table_[i] = static_cast<float>(v);
    }
    table_[kSize] = table_[0];
}

float Wavetable::At(double phase) const {
    // Takes the fractional part of phase, so negative phases wrap too (-0.25 reads as 0.75). The
    // min guards against the fraction rounding up to kSize.
    const double wrapped = (phase - std::floor(phase)) * kSize;
    const int i = std::min(static_cast<int>(wrapped), kSize - 1);
    const float f = static_cast<float>(wrapped - i);
    return table_[i] + f * (table_[i + 1] - table_[i]);
}

float Peak(const std::vector<float>& samples) {
    float peak = 0.0f;
    for (float s : samples) peak = std::max(peak, std::fabs(s));
    return peak;
}

void Normalise(std::vector<float>& samples, float peak) {
    const float current = Peak(samples);
    // Silent input is left as it is. Otherwise every sample is scaled by peak/current: a current
    // peak of 0.5 and a target of 0.9 give a gain of 1.8.
    if (current <= 0.0f) return;
    const float gain = peak / current;
    for (float& s : samples) s *= gain;
}

}  // namespace ContentBuilder
