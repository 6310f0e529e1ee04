/*
 * Builds the particle assets in the test folder: a white dot texture whose alpha fades radially,
 * and an XML document with one element per theme particle recipe. BuildParticleEffects writes both
 * files. ParticleDescriptionsXml loops over Theme::kParticles and hands each recipe to
 * ParticleElementXml. The texture key written into the XML comes from the same folder and file
 * constants as the texture's write path, so the descriptions point at the texture that is actually
 * written.
 */
#include "tools/content_builder/art/particle_effects.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "tools/content_builder/format/resource_paths.h"
#include "tools/content_builder/format/xml_number.h"
#include "tools/content_builder/format/xml_text.h"
#include "tools/content_builder/rules/resource_files.h"
#include "tools/content_builder/theme/theme.h"

namespace ContentBuilder {
namespace {

// Eight zero-padded uppercase hex digits in ARGB order, so alpha comes first; 9 bytes holds the
// digits plus the terminator. Example: 0x80FF0000 gives "80FF0000".
std::string Hex(uint32_t argb) {
    char text[9];
    std::snprintf(text, sizeof text, "%08X", static_cast<unsigned>(argb));
    return text;
}

}  // namespace

TextureImage DrawSoftDot() {
    const int side = Theme::kSoftDotSide;
    const float r = side * 0.5f;
    // Every channel starts at 0xFF, so RGB stays white everywhere and only the alpha byte (offset
    // 3) is written below.
    TextureImage image{side, side, std::vector<uint8_t>(static_cast<size_t>(side) * side * 4, 0xFF)};
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            // Distance of the pixel centre from the image centre as a fraction of the radius: 0 in
            // the middle, 1 on the inscribed circle, above 1 in the corners.
            const float d = std::hypot(x + 0.5f - r, y + 0.5f - r) / r;
            // The clamp zeroes everything outside the circle. Alpha is 255·(1−d²)²; for example d
            // = 0.5 gives falloff 0.75 and alpha round(143.4) = 143.
            const float falloff = std::clamp(1.0f - d * d, 0.0f, 1.0f);
            image.rgba[(static_cast<size_t>(y) * side + x) * 4 + 3] =
                static_cast<uint8_t>(std::lround(255.0f * falloff * falloff));
        }
    }
    return image;
}

// Recipe scalars become attributes of the opening tag. Per-particle curves become child elements
// indented two spaces deeper than `indent`, each escaped by `line`. Velocity is passed through as
// its own text rather than formatted as a number.
std::string ParticleElementXml(const Theme::ParticleRecipe& p, std::string_view textureKey, std::string_view indent) {
    const std::string in(indent), child = in + "  ";
    const auto line = [&](std::string_view name, const std::string& text) {
        return child + "<" + std::string(name) + ">" + XmlEscape(text) + "</" + std::string(name) + ">\n";
    };
    // "multiply" true selects additive blending; these dots blend normally over paper.
    std::string xml = in + "<" + std::string(p.element) + " texture=\"" + XmlEscape(textureKey) + "\" multiply=\"" +
                      (p.additive ? "true" : "false") + "\" maxCount=\"" + XmlNumber(p.maxCount) + "\" spreadAngle=\"" +
                      XmlNumber(p.spreadAngle) + "\" frequency=\"" + XmlNumber(p.frequency) + "\" gravity=\"" +
                      XmlEscape(p.gravity) + "\"";
    // Area is optional: an empty string leaves the attribute out entirely.
    if (!p.area.empty()) xml += " area=\"" + XmlEscape(p.area) + "\"";
    xml += ">\n";
    xml += line("lifetime", XmlNumber(p.lifetime));
    xml += line("velocity", std::string(p.velocity));
    xml += line("tangent", XmlNumber(p.tangent));
    xml += line("radial", XmlNumber(p.radial));
    xml += line("startSize", XmlNumber(p.startSize));
    xml += line("endSize", XmlNumber(p.endSize));
    // Colours use the ARGB hex form from Hex, not XmlNumber.
    xml += line("startColor", Hex(p.startColor));
    xml += line("averColor", Hex(p.averColor));
    xml += line("endColor", Hex(p.endColor));
    return xml + in + "</" + std::string(p.element) + ">\n";
}

// The key is computed once and shared by every recipe, so all particles use the single soft dot.
std::string ParticleDescriptionsXml() {
    const std::string texture = ResourceKey(Rules::kTestFolder, Theme::kSoftDotFile);
    std::string xml = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<particles>\n";
    for (const Theme::ParticleRecipe& p : Theme::kParticles) xml += ParticleElementXml(p, texture, "  ");
    return xml + "</particles>\n";
}

void BuildParticleEffects(OutputTree& out) {
    out.Write(RunPath(Rules::kTestFolder, Theme::kSoftDotFile), EncodeTexture(DrawSoftDot()));
    out.Write(RunPath(Rules::kTestFolder, Rules::kParticleDescriptions), ParticleDescriptionsXml());
}

}  // namespace ContentBuilder
