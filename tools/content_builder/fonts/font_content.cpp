/*
 * Builds all font content. FontCodepoints gathers printable ASCII plus every character of the
 * string table. BuildFonts rasterises each Theme font recipe over that shared set, packs the
 * glyphs into an atlas and writes a description and PNG into the font folder. For each GUI font
 * naming the recipe, it writes a copy without kerning into the GUI folder. It ends with the
 * catalogue. A compile-time check ensures every GUI font has a recipe to be copied from.
 */
#include "tools/content_builder/fonts/font_content.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <stdexcept>

#include "tools/content_builder/fonts/bmfont_description.h"
#include "tools/content_builder/format/resource_paths.h"
#include "tools/content_builder/format/texture_png.h"
#include "tools/content_builder/format/xml_text.h"
#include "tools/content_builder/paint/font_rasteriser.h"
#include "tools/content_builder/paint/glyph_atlas.h"
#include "tools/content_builder/rules/resource_files.h"
#include "tools/content_builder/theme/theme.h"

namespace ContentBuilder {
namespace {

// The source was checked when it was parsed, so every sequence here is valid UTF-8.
void AppendCodepoints(std::string_view text, std::vector<uint32_t>& out) {
    for (size_t i = 0; i < text.size();) {
        const auto b0 = static_cast<uint8_t>(text[i]);
        // The lead byte gives the sequence length (below 0x80 one byte, 110xxxxx two, 1110xxxx
        // three, otherwise four), and the mask keeps its payload bits.
        const size_t n = b0 < 0x80 ? 1 : (b0 & 0xE0) == 0xC0 ? 2 : (b0 & 0xF0) == 0xE0 ? 3 : 4;
        uint32_t c = n == 1 ? b0 : n == 2 ? (b0 & 0x1Fu) : n == 3 ? (b0 & 0x0Fu) : (b0 & 0x07u);
        // Each continuation byte adds six bits, and the bound stops at the end of the text. For
        // "é" (C3 A9): c=0x03, then (0x03<<6)|0x29 = 0xE9.
        for (size_t k = 1; k < n && i + k < text.size(); ++k)
            c = (c << 6) | (static_cast<uint8_t>(text[i + k]) & 0x3Fu);
        i += n;
        // Drops the C0 controls, DEL and the C1 controls (0x7F to 0x9F) and keeps everything else,
        // from the space upward.
        if (c >= 0x20 && (c < 0x7F || c > 0x9F)) out.push_back(c);
    }
}

std::vector<uint8_t> ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A parse error is rethrown with the source path in front of it, so the build message names the
// file.
std::vector<StringEntry> ReadStrings(const std::string& contentDir) {
    const std::filesystem::path source = std::filesystem::path(contentDir) / Rules::kStringsSource;
    std::ifstream in(source, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + source.string());
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    try {
        return ParseStringsSource(text);
    } catch (const StringsSourceError& e) {
        throw std::runtime_error(source.string() + ": " + e.what());
    }
}

// Runs at compile time. BuildFonts writes GUI copies only while looping over kFonts, so a GUI font
// naming no recipe would otherwise be written nowhere.
constexpr bool EveryGuiFontNamesACatalogueFont() {
    for (const Theme::GuiFont& gui : Theme::kGuiFonts) {
        bool found = false;
        for (const Theme::FontRecipe& recipe : Theme::kFonts) found = found || recipe.name == gui.font;
        if (!found) return false;
    }
    return true;
}
static_assert(EveryGuiFontNamesACatalogueFont(), "a GUI font names a font that kFonts does not make");

}  // namespace

// Always includes 0x20 to 0x7E, so an empty table still yields 95 codepoints. Sorting and unique
// leave the list ascending and without duplicates.
std::vector<uint32_t> FontCodepoints(const std::vector<StringEntry>& strings) {
    std::vector<uint32_t> codepoints;
    for (uint32_t c = 0x20; c < 0x7F; ++c) codepoints.push_back(c);
    for (const StringEntry& entry : strings) AppendCodepoints(entry.text, codepoints);
    std::sort(codepoints.begin(), codepoints.end());
    codepoints.erase(std::unique(codepoints.begin(), codepoints.end()), codepoints.end());
    return codepoints;
}

// One entry per recipe, with texture and description keys in the font folder that match the names
// BuildFonts writes.
std::string FontCatalogueXml() {
    std::string xml = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<catalogue>\n  <fonts>\n";
    for (const Theme::FontRecipe& f : Theme::kFonts) {
        const std::string name(f.name);
        xml += "    <font name=\"" + XmlEscape(name) + "\" texture=\"" +
               XmlEscape(ResourceKey(Rules::kFontFolder, name + ".png")) + "\" xml=\"" +
               XmlEscape(ResourceKey(Rules::kFontFolder, name + ".xml")) + "\"/>\n";
    }
    return xml + "  </fonts>\n</catalogue>\n";
}

void BuildFonts(const std::string& contentDir, OutputTree& out) {
    const std::vector<uint32_t> codepoints = FontCodepoints(ReadStrings(contentDir));
    std::map<std::string, std::vector<uint8_t>> files;  // each font file is read once
    for (const Theme::FontRecipe& recipe : Theme::kFonts) {
        FontStyle style{std::string(recipe.face), recipe.pixelSize, std::nullopt, recipe.tabularDigits};
        if (recipe.shadow) style.shadow = Theme::kTitleShadow;
        std::string file(recipe.file);
        // On fallback both the file and the face change; the missing file is reported on stderr
        // and the build goes on.
        if (!std::filesystem::exists(file)) {
            std::fprintf(stderr, "content builder: %s is missing; %s falls back to %s\n", file.c_str(),
                         std::string(recipe.name).c_str(), std::string(recipe.fallbackFile).c_str());
            file = recipe.fallbackFile;
            style.face = recipe.fallbackFace;
        }
        // Files are cached by path after fallback, so recipes that share a file or a fallback read
        // it once.
        if (!files.count(file)) files[file] = ReadFile(file);

        const std::string name(recipe.name);
        RasterFont font;
        try {
            // A rasteriser error is rethrown with the font name and file in front.
            font = RasteriseFont(files[file], style, codepoints);
        } catch (const std::runtime_error& e) {
            throw std::runtime_error(name + " (" + file + "): " + e.what());
        }
        GlyphAtlas atlas = PackGlyphs(font.glyphs, Theme::kGlyphSpacing, Theme::kMinAtlasSide, Theme::kMaxAtlasSide);
        // The page file named in the description is the same name.png that is written next to it.
        out.Write(RunPath(Rules::kFontFolder, name + ".xml"), BmFontDescriptionXml(font, atlas, name + ".png"));
        const std::vector<uint8_t> png = EncodeTexture(atlas.image);
        out.Write(RunPath(Rules::kFontFolder, name + ".png"), png);

        // The GUI font draws without kerning: its copy lists none, so it measures as it draws.
        font.kernings.clear();
        for (const Theme::GuiFont& gui : Theme::kGuiFonts) {
            if (gui.font != recipe.name) continue;
            // The GUI copy reuses the same atlas PNG bytes, under the GUI font's own file name.
            const std::string file(gui.file);
            out.Write(RunPath(Rules::kGuiFolder, file + ".xml"), BmFontDescriptionXml(font, atlas, file + ".png"));
            out.Write(RunPath(Rules::kGuiFolder, file + ".png"), png);
        }
    }
    out.Write(RunPath(Rules::kFontFolder, Rules::kFontCatalogue), FontCatalogueXml());
}

}  // namespace ContentBuilder
