/*
 * Writes the board's textures and its three gameplay XML files, and builds the look XML that each
 * level carries for its own cell size and clue font. Small string helpers (Attr, Hex, SpriteKeys,
 * AnimationKey, Param) assemble every element, so a sprite is always written as FILE, HOT_SPOT and
 * an optional POS and SIZE, followed by an ANIMATION element. The texture names that
 * BuildBoardFiles and WriteLevelLookArt write are the names the XML builders put into FILE keys
 * and border attributes, so renaming a file means changing both sides. Level looks share a
 * `written` set, so each sized texture is drawn only once across all levels.
 */
#include "tools/content_builder/levels/board_files.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <stdexcept>

#include "tools/content_builder/art/particle_effects.h"
#include "tools/content_builder/format/resource_paths.h"
#include "tools/content_builder/format/xml_number.h"
#include "tools/content_builder/format/xml_text.h"
#include "tools/content_builder/levels/board_animations.h"
#include "tools/content_builder/levels/board_decoration_art.h"
#include "tools/content_builder/rules/game_config.h"
#include "tools/content_builder/rules/resource_files.h"
#include "tools/content_builder/strings/string_table_source.h"
#include "tools/content_builder/theme/theme.h"

namespace ContentBuilder {
namespace {

constexpr std::string_view kXmlHead = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n";

std::string Attr(std::string_view name, std::string_view value) {
    // The value is escaped and the name is not, so names must already be valid XML names. The
    // leading blank lets calls be chained straight after an element name.
    return " " + std::string(name) + "=\"" + XmlEscape(value) + "\"";
}

// Colours as the engine's hexadecimal readers take them: all eight digits of AARRGGBB, so that a
// colour never reads as transparent.
std::string Hex(Theme::Rgb colour, uint8_t alpha = 0xFF) {
    // Nine bytes hold eight hex digits and the terminator. %08X keeps leading zeros, so a small
    // alpha still gives all eight digits: alpha 0x0F over black prints 0F000000.
    char text[9];
    std::snprintf(text, sizeof text, "%08X", static_cast<unsigned>(Theme::Argb(colour, alpha)));
    return text;
}

// Two numbers separated by a blank, the form the readers take for positions, sizes, grids and
// intervals.
std::string Pair(int a, int b) { return XmlNumber(a) + " " + XmlNumber(b); }
std::string Pair(float a, float b) { return XmlNumber(a) + " " + XmlNumber(b); }

// Gives the resource key of a file in the board folder. Every FILE key and border attribute goes
// through it, so the XML and the written textures agree on the folder.
std::string Board(std::string_view file) { return ResourceKey(Rules::kBoardFolder, file); }

std::string Bool(bool value) { return value ? "true" : "false"; }

// The sprite part of a description: the texture, the hot spot, and optionally a position and size.
std::string SpriteKeys(std::string_view file, std::string_view hotSpot, std::string_view pos = "",
                       std::string_view size = "") {
    // The file name is escaped once it has been turned into a key. The hot spot, position and size
    // are inserted as given, so callers pass only hot spot names or numbers built by Pair.
    std::string xml = "<FILE>" + XmlEscape(Board(file)) + "</FILE><HOT_SPOT>" + std::string(hotSpot) + "</HOT_SPOT>";
    // An empty position or size leaves its element out entirely.
    if (!pos.empty()) xml += "<POS>" + std::string(pos) + "</POS>";
    if (!size.empty()) xml += "<SIZE>" + std::string(size) + "</SIZE>";
    return xml;
}

// "reverese" is the direction flag: true plays forward from frame 0.
std::string AnimationKey(const Theme::BoardAnimation& a) {
    // The frames lie in a single row: an animation of 8 frames gets grid "8 1". Ping-pong and flip
    // are always off.
    return "<ANIMATION" + Attr("grid", Pair(a.frames, 1)) + Attr("frames", XmlNumber(a.frames)) +
           Attr("fps", XmlNumber(a.fps)) + Attr("loop", Bool(a.loop)) + Attr("ping_pong", "false") +
           Attr("reverese", "true") + Attr("flip", "false") + "/>";
}

std::string FontReference(std::string_view font, Theme::Rgb colour, std::string_view hotSpot) {
    return Attr("fntName", font) + Attr("fntColor", Hex(colour)) + Attr("fntHotSpot", hotSpot);
}

std::string Param(std::string_view key, std::string_view value) {
    return "    <param" + Attr("key", key) + Attr("value", value) + "/>\n";
}

}  // namespace

namespace {

// The strike over one digit of the clue font, its widest, and a margin; the board stretches it
// across a longer number.
Theme::BoardAnimation StrikeFor(const ClueFontMetrics& font, const std::string& file) {
    // Copies the shared strike for its frame count, speed and looping, and changes only the file
    // and the frame size.
    Theme::BoardAnimation a = Theme::kStrikeAnimation;
    a.file = file;
    // Adds 8 to the widest digit advance and to the tallest digit glyph: with a widest advance of
    // 14 and a height of 18, a frame is 22 by 26.
    a.width = *std::max_element(font.digitAdvance.begin(), font.digitAdvance.end()) + 8;
    a.height = font.digitHeight + 8;
    return a;
}

// The name depends only on the font. Two levels with the same font must therefore pass the same
// metrics, because WriteLevelLookArt keeps whichever strike is written first.
std::string StrikeFile(const BoardLook& look) { return "clue_strike_" + look.font + ".png"; }

// The cell animations that each level redraws at its own cell size. LevelLookXml and
// WriteLevelLookArt walk this same list, so the names one writes into XML are the files the other
// draws.
constexpr std::array<const Theme::BoardAnimation*, 4> kCellAnimations{&Theme::kSquareAnimation, &Theme::kCrossAnimation,
                                                                      &Theme::kShineAnimation, &Theme::kPulseAnimation};

}  // namespace

std::string SizedArtFile(std::string_view file, int size) {
    // The size goes before the last dot, so "a.b.png" at 40 becomes "a.b_40.png".
    const size_t dot = file.rfind('.');
    return std::string(file.substr(0, dot)) + "_" + XmlNumber(size) + std::string(file.substr(dot));
}

std::string LevelLookXml(const BoardLook& look, const ClueFontMetrics& font) {
    const CluePlacement& p = look.clues;
    const std::string strikeFile = StrikeFile(look);
    const Theme::BoardAnimation strike = StrikeFor(font, strikeFile);
    std::string xml = "    <numbers>\n";
    // Both clue panels share the level's font, colours and sized strike. Only the interval and the
    // offset of the first number differ between the left and the upper panel.
    const auto panel = [&](std::string_view element, float interval, float firstX, float firstY) {
        const std::string e(element);
        return "      <" + e + Attr("font", look.font) + Attr("font_color", Hex(Theme::kClueOpen)) +
               Attr("font_cross", Hex(Theme::kClueCrossed)) + Attr("interval", XmlNumber(interval)) +
               Attr("shift_first", Pair(firstX, firstY)) + ">" + SpriteKeys(strike.file, "HS_MID") +
               AnimationKey(strike) + "</" + e + ">\n";
    };
    xml += panel("numbersLeft", p.leftInterval, p.leftFirstX, p.leftFirstY);
    xml += panel("numbersUp", p.upInterval, p.upFirstX, p.upFirstY);
    xml += "    </numbers>\n    <animations>\n";
    for (const Theme::BoardAnimation* shared : kCellAnimations) {
        const std::string file = SizedArtFile(shared->file, look.board.cell);
        // Each shared animation is copied and given the sized file name and a square frame of one
        // cell, so the theme's constant is left as it is.
        Theme::BoardAnimation a = *shared;
        a.file = file;
        a.width = a.height = look.board.cell;
        xml += "      <animation" + Attr("name", a.name) + ">" + SpriteKeys(a.file, "HS_MID") + AnimationKey(a) +
               "</animation>\n";
    }
    return xml + "    </animations>\n";
}

void WriteLevelLookArt(OutputTree& out, const BoardLook& look, const ClueFontMetrics& font,
                       std::set<std::string>& written) {
    const std::string strikeFile = StrikeFile(look);
    // insert returns true only for a name not yet in the set. A strike shared by levels with the
    // same font, or a cell texture shared by levels with the same cell size, is therefore drawn
    // and written once.
    if (written.insert(strikeFile).second)
        out.Write(RunPath(Rules::kBoardFolder, strikeFile),
                  EncodeTexture(DrawBoardAnimation(StrikeFor(font, strikeFile))));
    for (const Theme::BoardAnimation* shared : kCellAnimations) {
        const std::string file = SizedArtFile(shared->file, look.board.cell);
        if (!written.insert(file).second) continue;
        Theme::BoardAnimation a = *shared;
        a.file = file;
        a.width = a.height = look.board.cell;
        out.Write(RunPath(Rules::kBoardFolder, file), EncodeTexture(DrawBoardAnimation(a)));
    }
}

std::string GameplayFileKey(std::string_view key) {
    // Linear search over the configuration, where the first entry with the key wins.
    for (const Rules::ConfigValue& v : Rules::kGameplayConfig)
        if (v.key == key) return std::string(v.value);
    throw std::logic_error("the gameplay configuration names no \"" + std::string(key) + "\" file");
}

std::string GameplayFilePath(std::string_view key) {
    const std::string resource = GameplayFileKey(key);
    // A value containing a blank is split at its first blank into a folder and a file, which
    // RunPath joins. A value without a blank is taken as a path under Resources/. For example,
    // "board effects.xml" becomes folder "board" and file "effects.xml".
    const size_t blank = resource.find(' ');
    if (blank == std::string::npos) return "Resources/" + resource;
    return RunPath(resource.substr(0, blank), resource.substr(blank + 1));
}

std::string EffectsFileXml() {
    const Theme::BoardEffectsTheme& t = Theme::kBoardEffects;
    const Theme::DecorationTheme& d = Theme::kDecoration;
    const std::string dot = Board(Theme::kBoardDotFile);
    std::string xml = std::string(kXmlHead) + "<!-- The board's effects. Made by the content builder. -->\n<effects>\n";
    xml += "  <animations>\n";
    for (const Theme::BoardAnimation& a : Theme::kEffectAnimations) {
        // Only the hint animation gets a POS, taken from hintRest. The other animations carry no
        // POS.
        const bool hint = a.name == Theme::kHintAnimation.name;
        xml += "    <animation" + Attr("name", a.name) + ">" +
               SpriteKeys(a.file, "HS_MID", hint ? t.hintRest : std::string_view()) + AnimationKey(a) +
               "</animation>\n";
    }
    xml += "  </animations>\n";
    xml += "  <font_selected" + FontReference(t.selectionFont, t.selectionColour, "HS_MID") + "/>\n";
    xml += "  <settings>\n" + Param("open_delay", XmlNumber(t.openDelay)) +
           Param("end_level_time", XmlNumber(t.endLevelTime)) + Param("end_level", t.endLevel) + "  </settings>\n";
    xml += "  <hint_fly" + Attr("deflection1", XmlNumber(t.hintDeflection1)) +
           Attr("deflection2", XmlNumber(t.hintDeflection2)) + Attr("speed", XmlNumber(t.hintSpeed)) + ">\n";
    xml += ParticleElementXml(Theme::kHintFinishParticles, dot, "    ");
    xml += ParticleElementXml(Theme::kHintFollowParticles, dot, "    ");
    xml += "  </hint_fly>\n";
    // The bonus ends at the sunime counter's position, so moving the counter in the decoration
    // theme also moves where the bonus flies.
    xml += "  <bonus_effect" + Attr("speed", XmlNumber(t.bonusSpeed)) +
           Attr("deflection", XmlNumber(t.bonusDeflection)) + Attr("endpos", Pair(d.sunimeX, d.sunimeY)) + ">\n";
    xml += "    <font" + FontReference(t.bonusFont, Theme::kReward, "HS_MID") + ">\n      <motion" +
           Attr("time", XmlNumber(t.bonusTextTime)) + Attr("start", t.bonusTextStart) +
           Attr("endoffset", t.bonusTextEndOffset) + "/>\n    </font>\n";
    xml += "    <text" + Attr("value", t.bonusText) + "/>\n";
    xml += ParticleElementXml(Theme::kBonusFollowParticles, dot, "    ");
    xml += "  </bonus_effect>\n</effects>\n";
    return xml;
}

std::string ClueStyleFileXml() {
    std::string xml =
        std::string(kXmlHead) + "<!-- The clue panels' style. Made by the content builder. -->\n<numbers>\n";
    // The shared style takes each panel's font and spacing from the theme but uses the unsized
    // strike texture. LevelLookXml, by contrast, sizes the strike to the level's font.
    for (const Theme::CluePanelStyle& p : Theme::kCluePanels) {
        const std::string e(p.element);
        xml += "  <" + e + Attr("font", p.font) + Attr("font_color", Hex(Theme::kClueOpen)) +
               Attr("font_cross", Hex(Theme::kClueCrossed)) + Attr("interval", XmlNumber(p.interval)) +
               Attr("shift_first", Pair(p.firstX, p.firstY)) + ">" +
               SpriteKeys(Theme::kStrikeAnimation.file, "HS_MID") + AnimationKey(Theme::kStrikeAnimation) + "</" + e +
               ">\n";
    }
    return xml + "</numbers>\n";
}

std::string DecorationFileXml() {
    const Theme::DecorationTheme& d = Theme::kDecoration;
    // m is the room for the shadow drawn into the error panel texture on every side. The
    // background position further down subtracts it.
    const int ear = d.earSize, m = ErrorPanelMargin();
    std::string xml = std::string(kXmlHead) + "<!-- The board's decoration. Made by the content builder. -->\n";
    // The border attributes pair kPanelPlaces[place] with kBorderFiles[place]. BuildBoardFiles
    // uses the same index to write DrawBorderPieces' piece for that place, so these three lists
    // must stay in one order.
    xml += "<ambient" + Attr("size", XmlNumber(ear)) + ">\n  <border";
    // The frame reader's attribute order: "lt" is the right edge, "mid" the lower-right corner,
    // "rt" the lower edge, "dn" the left edge and "dr" the middle (see kPanelPlaces).
    for (size_t place = 0; place < Theme::kPanelPlaces.size(); ++place)
        xml += Attr(Theme::kPanelPlaces[place].attribute, Board(Theme::kBorderFiles[place]));
    xml += "/>\n";
    // With vertical, the separators are 2 wide and ear long with hot spot HS_MU: an ear of 60
    // gives "2 60". Otherwise they are ear by 2 with HS_ML. The band is always ear by ear,
    // anchored at HS_UL.
    const auto earXml = [&](std::string_view name, bool vertical) {
        const std::string n(name);
        const std::string across = vertical ? Pair(2, ear) : Pair(ear, 2);
        const std::string_view hot = vertical ? "HS_MU" : "HS_ML";
        return "  <" + n + ">\n    <background>" + SpriteKeys(kEarBandFile, "HS_UL", "", Pair(ear, ear)) +
               "</background>\n    <stick>" +
               SpriteKeys(vertical ? kEarStickColumnFile : kEarStickRowFile, hot, "0 0", across) +
               "</stick>\n    <stickBlock>" +
               SpriteKeys(vertical ? kEarStickColumnBlockFile : kEarStickRowBlockFile, hot, "0 0", across) +
               "</stickBlock>\n  </" + n + ">\n";
    };
    xml += earXml("left_ear", false);
    xml += earXml("up_ear", true);
    xml += "  <highlight" + Attr("vertical", Board(kHighlightColumnFile)) +
           Attr("horisontal", Board(kHighlightRowFile)) + Attr("shift", "0 0") + "/>\n";
    // Lets the panel background go through AnimationKey, so it carries an ANIMATION element just
    // like the mark and lock sprites.
    const Theme::BoardAnimation one{"error_panel", kErrorPanelFile, 0, 0, 1, 1.0f, false};
    xml += "  <error_panel" + Attr("pos", Pair(d.errorX, d.errorY)) + Attr("grid", Pair(d.errorCols, d.errorRows)) +
           Attr("interval", Pair(d.errorInterval, d.errorInterval)) + Attr("ping", XmlNumber(d.errorPing)) + ">\n";
    xml += "    <sprite>" + SpriteKeys(Theme::kErrorMarkAnimation.file, "HS_UL") +
           AnimationKey(Theme::kErrorMarkAnimation) + "</sprite>\n";
    xml += "    <sprite_lock>" + SpriteKeys(Theme::kErrorLockAnimation.file, "HS_UL") +
           AnimationKey(Theme::kErrorLockAnimation) + "</sprite_lock>\n";
    // The texture's upper-left corner lies the pad plus the shadow margin left of the first slot,
    // and additionally the caption's height above it. With errorPad 6, a margin of 4 and
    // errorCaption 20, it sits 10 left of errorX and 30 above errorY.
    xml += "    <background>" +
           SpriteKeys(kErrorPanelFile, "HS_UL",
                      Pair(d.errorX - static_cast<float>(d.errorPad + m),
                           d.errorY - static_cast<float>(d.errorPad + d.errorCaption + m))) +
           AnimationKey(one) + "</background>\n  </error_panel>\n";
    xml += "  <sunime" + FontReference(d.sunimeFont, d.sunimeColour, "HS_MID") +
           Attr("pos", Pair(d.sunimeX, d.sunimeY)) + "/>\n";
    return xml + "</ambient>\n";
}

void BuildBoardFiles(const std::string& contentDir, OutputTree& out) {
    // Each image is moved into the encoder, and every texture lands in the board folder under the
    // name the XML uses.
    const auto write = [&](std::string_view file, TextureImage image) {
        out.Write(RunPath(Rules::kBoardFolder, file), EncodeTexture(std::move(image)));
    };
    for (const Theme::BoardAnimation& a : Theme::kEffectAnimations) write(a.file, DrawBoardAnimation(a));
    // These three are drawn at their theme sizes for the shared files; levels get their own strike
    // from WriteLevelLookArt.
    for (const Theme::BoardAnimation* a :
         {&Theme::kStrikeAnimation, &Theme::kErrorMarkAnimation, &Theme::kErrorLockAnimation})
        write(a->file, DrawBoardAnimation(*a));
    write(Theme::kBoardDotFile, DrawSoftDot());
    std::array<TextureImage, 9> border = DrawBorderPieces();
    // Pieces are moved out by index, so piece n is written as kBorderFiles[n] in DrawBorderPieces'
    // place order.
    for (size_t place = 0; place < border.size(); ++place) write(Theme::kBorderFiles[place], std::move(border[place]));
    write(kEarBandFile, DrawEarBand());
    write(kEarStickRowFile, DrawEarStick(false, false));
    write(kEarStickRowBlockFile, DrawEarStick(false, true));
    write(kEarStickColumnFile, DrawEarStick(true, false));
    write(kEarStickColumnBlockFile, DrawEarStick(true, true));
    write(kHighlightRowFile, DrawHighlightBar(false));
    write(kHighlightColumnFile, DrawHighlightBar(true));
    // The caption is read from the string table source under contentDir, so this texture follows
    // that string.
    write(kErrorPanelFile, DrawErrorPanel(StringOfSource(contentDir, Theme::kDecoration.errorCaptionKey)));
    // The XML files go to the paths the gameplay configuration names. A missing key throws
    // std::logic_error from GameplayFileKey, after the textures have already been written.
    out.Write(GameplayFilePath("effects"), EffectsFileXml());
    out.Write(GameplayFilePath("numbers"), ClueStyleFileXml());
    out.Write(GameplayFilePath("ambient"), DecorationFileXml());
}

}  // namespace ContentBuilder
