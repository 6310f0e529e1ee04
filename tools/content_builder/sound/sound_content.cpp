/*
 * Produces every game sound and the catalogue that lists them. BuildSounds starts one asynchronous
 * task per music piece. On the calling thread it then synthesises, encodes and writes the effects,
 * collecting a catalogue entry for each, and only afterwards waits on the music tasks. Every
 * encoding goes through EncodeChecked, which decodes the result back and throws on a mismatch or
 * clipping. A failed check therefore surfaces as an exception from BuildSounds; for music, it
 * comes out of get(). The catalogue XML is built last and written in qrvlzo form.
 */
#include "tools/content_builder/sound/sound_content.h"

#include <algorithm>
#include <future>
#include <stdexcept>

#include "tools/content_builder/format/xml_text.h"
#include "tools/content_builder/rules/resource_files.h"
#include "tools/content_builder/sound/effect_catalogue.h"
#include "tools/content_builder/sound/music_composer.h"
#include "tools/content_builder/sound/ogg_vorbis.h"
#include "tools/content_builder/sound/qrvlzo_writer.h"
#include "tools/content_builder/theme/theme.h"

namespace ContentBuilder {
namespace {

// One encoded file with its output path, handed back from a music task or from the effects loop.
struct EncodedSound {
    std::string file;  // path below Resources
    std::vector<uint8_t> bytes;
};

// A stable stream serial per file name (FNV-1a), so builds repeat byte for byte.
uint32_t SerialFor(std::string_view name) {
    uint32_t h = 2166136261u;
    // Hashes bytes as unsigned values, so the serial does not depend on whether char is signed.
    for (char c : name) h = (h ^ static_cast<uint8_t>(c)) * 16777619u;
    return h;
}

// Accepts only 1 or 2 channels. After encoding, it decodes the bytes and requires the same channel
// count and the theme rate. It also requires the frame count both as recorded and as decoded:
// 88200 stereo samples must give 44100 frames both ways. A decoded peak at or above the theme's
// clip limit also throws.
EncodedSound EncodeChecked(const std::string& file, const std::vector<float>& samples, int channels, float quality) {
    if (channels < 1 || channels > 2) throw std::invalid_argument(file + ": only mono or stereo sounds are supported");
    EncodedSound sound{file, EncodeOggVorbis(samples, channels, Theme::kSampleRate, quality, SerialFor(file))};
    const DecodedOgg check = DecodeOggVorbis(sound.bytes);
    const int64_t frames = static_cast<int64_t>(samples.size()) / channels;
    if (check.channels != channels || check.rate != Theme::kSampleRate || check.frames != frames ||
        check.decodedFrames != frames)
        throw std::runtime_error(sound.file + ": the decoded stream does not match what was encoded");
    if (check.peak >= Theme::kClipLimit)
        throw std::runtime_error(sound.file + ": decoded peak " + std::to_string(check.peak) + " clips");
    return sound;
}

// Where a file of a folder repository lives below the run folder.
std::string RunPath(std::string_view folder, std::string_view file) {
    // For example, folder "x" and file "y.ogg" give "Resources/x/y.ogg".
    return "Resources/" + std::string(folder) + "/" + std::string(file);
}

// Resource key written into the catalogue: folder and file joined by one space, unlike the slash
// path from RunPath.
std::string Key(std::string_view folder, std::string_view file) {
    return std::string(folder) + " " + std::string(file);
}

}  // namespace

// Collects group names in first-seen order with a linear search, then writes each group's entries
// in their input order. Names and paths are XML-escaped, whole becomes the streamed attribute, and
// looped is always false.
std::string SoundCatalogueXml(const std::vector<CatalogueEntry>& entries) {
    std::vector<std::string> groups;
    for (const CatalogueEntry& e : entries)
        if (std::find(groups.begin(), groups.end(), e.group) == groups.end()) groups.push_back(e.group);
    std::string xml = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<sound>\n";
    for (const std::string& group : groups) {
        xml += "  <group name=\"" + XmlEscape(group) + "\">\n";
        for (const CatalogueEntry& e : entries) {
            if (e.group != group) continue;
            xml += "    <entry name=\"" + XmlEscape(e.name) + "\" path=\"" + XmlEscape(e.path) + "\" streamed=\"" +
                   (e.whole ? "true" : "false") + "\" cnt_buffers=\"" + std::to_string(e.bufferCount) +
                   "\" looped=\"false\"/>\n";
        }
        xml += "  </group>\n";
    }
    xml += "</sound>\n";
    return xml;
}

void BuildSounds(OutputTree& out) {
    // Each music piece renders and encodes on its own thread; the effects share one more.
    std::vector<std::future<EncodedSound>> music;
    for (const Theme::MusicPiece& piece : Theme::kMusic) {
        // Each task renders one stereo piece and encodes it at the music quality. Meanwhile this
        // thread builds the catalogue entries in kMusic order, so music comes before effects in
        // the catalogue.
        music.push_back(std::async(std::launch::async, [&piece] {
            return EncodeChecked(RunPath(Rules::kMusicFolder, piece.file), RenderPiece(piece, Theme::kSampleRate), 2,
                                 Theme::kMusicQuality);
        }));
    }
    std::vector<CatalogueEntry> catalogue;
    for (const Theme::MusicPiece& piece : Theme::kMusic)
        catalogue.push_back({std::string(Rules::kMusicGroup), std::string(piece.name),
                             Key(Rules::kMusicFolder, piece.file), false, Rules::kMusicBufferCount});

    const std::vector<EffectSound> effects = SynthesiseEffects(Theme::kSampleRate);
    for (const EffectSound& effect : effects) {
        const std::string file = std::string(effect.name) + ".ogg";
        const EncodedSound sound =
            EncodeChecked(RunPath(Rules::kSoundFolder, file), effect.samples, 1, Theme::kEffectQuality);
        out.Write(sound.file, sound.bytes);
        // Falls back to the file name when the effect declares no separate catalogue name.
        const std::string_view entry = effect.entry.empty() ? effect.name : effect.entry;
        catalogue.push_back({std::string(Rules::kEffectsGroup), std::string(entry), Key(Rules::kSoundFolder, file),
                             true, Rules::kEffectBufferCount});
    }
    // get() waits for the pieces in kMusic order and rethrows any exception from a task. Music
    // files are therefore written in a fixed order, whichever thread finishes first.
    for (auto& piece : music) {
        const EncodedSound sound = piece.get();
        out.Write(sound.file, sound.bytes);
    }

    // The XML always contains at least the root element, so the text passed to CompressQrvlzo is
    // never empty.
    const std::string xml = SoundCatalogueXml(catalogue);
    out.Write(RunPath(Rules::kCatalogueFolder, Rules::kSoundCatalogue),
              CompressQrvlzo(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(xml.data()), xml.size())));
}

}  // namespace ContentBuilder
