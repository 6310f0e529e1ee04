/*
 * Lays out and draws the clue numbers along one side of the board, along with the strike
 * animations that cross them out. Load reads the font name, colours, spacing and strike template
 * from an XML element, and also takes the board geometry. Layout binds the clue lines and builds
 * one strike per clue, and Activate finds the font that drawing and strike fitting need.
 * ClueOrigin is the one position rule shared by the strikes, the cached placed text and direct
 * drawing. When the font places only by position, drawing uses a cached layout, which is rebuilt
 * when the font or any clue length changes.
 */
#include "game/gameplay/numbers_panel.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/conversions.h"
#include "engine/resources/hot_spot.h"
#include "game/gameplay/element.h"

// Orientation 1 runs the lines along y and stacks clues toward smaller x. Any other value runs
// along x and stacks toward smaller y.
gcNumbersPanel::gcNumbersPanel(int32_t orientation) : orientation(orientation) {}

gcNumbersPanel::~gcNumbersPanel() { Reset(); }

bool gcNumbersPanel::Load(const pugi::xml_node& element, float fieldOriginX, float fieldOriginY, int32_t shift,
                          int32_t cell, int32_t count, int32_t block) {
    // Load resets first, so a failed load leaves the panel empty with loaded at 0.
    Reset();
    if (!element) return false;
    // All five attributes are checked before any is read, so one missing attribute returns false
    // with nothing set.
    const char* required[] = {"font", "font_color", "font_cross", "interval", "shift_first"};
    for (const char* name : required) {
        if (!element.attribute(name)) return false;
    }
    fontName = element.attribute("font").as_string();
    openColor = QRV::ParseHex(element.attribute("font_color").as_string());
    crossedColor = QRV::ParseHex(element.attribute("font_cross").as_string());
    interval = QRV::AsciiToFloat(element.attribute("interval").as_string());
    // Both shifts are zeroed before parsing, so any value that ParseVector2 leaves untouched stays
    // 0.
    firstShiftX = firstShiftY = 0.0f;
    QRV::ParseVector2(element.attribute("shift_first").as_string(), firstShiftX, firstShiftY);
    // The element itself describes the strike; without its "ANIMATION" it stays a plain sprite.
    strike.Load(element);
    strike.RestoreResources();
    originX = fieldOriginX;
    originY = fieldOriginY;
    blockShift = shift;
    cellSize = cell;
    lineCount = count;
    blockSize = block;
    // loaded only decides whether Activate may warn about a missing font.
    loaded = 1;
    return true;
}

void gcNumbersPanel::ClueOrigin(int32_t line, int32_t index, int32_t count, float& x, float& y) const {
    // Block boundaries met up to and including this line (one at line 0).
    const int32_t boundaries = blockSize != 0 ? line / blockSize + 1 : 0;
    const float along = static_cast<float>(line * cellSize - boundaries * blockShift);
    const float back = static_cast<float>(count - 1 - index) * interval;
    if (orientation == 1) {
        // Only the origin plus its shift is truncated to whole units, and along and back are added
        // afterwards.
        y = static_cast<float>(static_cast<int32_t>(originY + firstShiftY)) + along;
        x = static_cast<float>(static_cast<int32_t>(originX - firstShiftX)) - back;
    } else {
        x = static_cast<float>(static_cast<int32_t>(originX + firstShiftX)) + along;
        y = static_cast<float>(static_cast<int32_t>(originY - firstShiftY)) - back;
    }
}

void gcNumbersPanel::Layout(std::vector<gcClueLine>* clueLines) {
    lines = clueLines;
    // Clearing placedFont forces PlaceNumbers on the next draw, even when the new lines hold the
    // same lengths.
    placedFont = nullptr;
    MakeStrikes();
    if (lines == nullptr) return;
    for (size_t i = 0; i < lines->size(); ++i) {
        const gcClueLine& line = (*lines)[i];
        const auto count = static_cast<int32_t>(line.size());
        for (int32_t k = 0; k < count; ++k) {
            QRV::G_ANIMATION& clueStrike = strikes[i][static_cast<size_t>(k)];
            clueStrike = strike;
            if (!clueStrike.ownsTransform) clueStrike.SetTransform(nullptr);
            float x = 0.0f, y = 0.0f;
            ClueOrigin(static_cast<int32_t>(i), k, count, x, y);
            clueStrike.transform->positionX = x;
            clueStrike.transform->positionY = y;
            // Strikes start stopped. A clue that is crossed from the start is set to its end
            // frame: the last frame when direction is set, otherwise frame 0.
            clueStrike.playing = 0;
            // A clue solved from the start shows its strike drawn in, as a crossing leaves it.
            if (line[static_cast<size_t>(k)].crossed)
                clueStrike.SetFrame(clueStrike.direction ? clueStrike.LastFrame() : 0);
        }
    }
    // Until Activate finds a font, FitStrikes leaves every scale at 1.
    FitStrikes();
}

// The strikes are sized clue for clue like lines, and Strike's bounds checks depend on that.
void gcNumbersPanel::MakeStrikes() {
    strikes.clear();
    if (lines == nullptr) return;
    strikes.resize(lines->size());
    for (size_t i = 0; i < lines->size(); ++i) strikes[i].resize((*lines)[i].size());
}

QRV::G_ANIMATION* gcNumbersPanel::Strike(int32_t line, int32_t index) {
    // Negative or out-of-range indices return null, so crossing events for clues without a strike
    // are ignored.
    if (line < 0 || index < 0 || static_cast<size_t>(line) >= strikes.size()) return nullptr;
    std::vector<QRV::G_ANIMATION>& inLine = strikes[static_cast<size_t>(line)];
    return static_cast<size_t>(index) < inLine.size() ? &inLine[static_cast<size_t>(index)] : nullptr;
}

void gcNumbersPanel::OnClueCrossed(int32_t line, int32_t index) {
    if (QRV::G_ANIMATION* clueStrike = Strike(line, index)) gcStartAnimation(*clueStrike);
}

void gcNumbersPanel::OnClueUncrossed(int32_t line, int32_t index) {
    if (QRV::G_ANIMATION* clueStrike = Strike(line, index)) clueStrike->playing = 0;
}

// Recomputed clues get a fresh set of default strikes, sized to the lines that are currently
// bound.
void gcNumbersPanel::OnCluesComputed() { MakeStrikes(); }

// The stretch is the number's width divided by the widest single digit, and never less than 1. For
// example, with a widest digit of 10 and "12" at 22, the stretch is 2.2.
float gcNumbersPanel::StrikeStretch(uint32_t length) {
    if (font == nullptr) return 1.0f;
    int32_t digit = 0;
    for (wchar_t d = L'0'; d <= L'9'; ++d) digit = std::max(digit, font->GetLineWidth(std::wstring_view(&d, 1)));
    if (digit <= 0) return 1.0f;
    const int32_t number = font->GetLineWidth(texts.Text(static_cast<int32_t>(length)));
    return std::max(1.0f, static_cast<float>(number) / static_cast<float>(digit));
}

void gcNumbersPanel::FitStrikes() {
    if (lines == nullptr) return;
    for (size_t i = 0; i < lines->size(); ++i) {
        const gcClueLine& line = (*lines)[i];
        for (size_t k = 0; k < line.size(); ++k)
            if (QRV::G_ANIMATION* clueStrike = Strike(static_cast<int32_t>(i), static_cast<int32_t>(k)))
                clueStrike->transform->scaleX = StrikeStretch(line[k].length);
    }
}

void gcNumbersPanel::Activate(const QRV::JCFontCatalogue* fonts) {
    font = fonts != nullptr ? fonts->Find(fontName) : nullptr;
    // The catalogue may hold another font by now, even at the same address.
    placedFont = nullptr;
    // warnedName keeps the last name warned about, so repeated activations print the warning once
    // until the font name changes.
    if (font == nullptr && loaded && warnedName != fontName) {
        warnedName = fontName;
        std::fprintf(stderr, "clue panel: no font named \"%s\" in the catalogue, clues are not drawn\n",
                     fontName.c_str());
    }
    FitStrikes();
}

void gcNumbersPanel::Update() {
    ForEachCrossedStrike([](QRV::G_ANIMATION& clueStrike) { clueStrike.Update(); });
}

void gcNumbersPanel::DrawNumbers() {
    if (font == nullptr || lines == nullptr) return;
    // Fonts that place only by position use the cached layout, and other fonts draw each clue
    // directly.
    if (!font->PlacesOnlyByPosition()) {
        DrawNumbersOneByOne();
        return;
    }
    if (!PlacedNumbersCurrent()) PlaceNumbers();
    QRV::JS_PLACED_TEXT* text = placedTexts.data();
    // Crossing a clue does not invalidate the cache, so colours are rewritten on every draw.
    // placedTexts holds one entry per clue in the same order as lines.
    for (const gcClueLine& line : *lines)
        for (const gcClue& clue : line) (text++)->argb = clue.crossed ? crossedColor : openColor;
    font->DrawPlaced(placedQuads.data(), placedTexts.data(), placedTexts.size());
}

// The cache is current only for the same font and the same sequence of clue lengths. A different
// clue count or any changed length forces a new layout.
bool gcNumbersPanel::PlacedNumbersCurrent() const {
    if (placedFont != font) return false;
    size_t n = 0;
    for (const gcClueLine& line : *lines) {
        for (const gcClue& clue : line) {
            if (n == placedLengths.size() || placedLengths[n] != clue.length) return false;
            ++n;
        }
    }
    return n == placedLengths.size();
}

void gcNumbersPanel::PlaceNumbers() {
    placedLengths.clear();
    placedTexts.clear();
    placedQuads.clear();
    // The anchor is saved and restored so that the mid anchor used here does not carry over to
    // other users of the font.
    const int32_t anchor = font->anchor;
    font->anchor = QRV::HS_MID;
    for (size_t i = 0; i < lines->size(); ++i) {
        const gcClueLine& line = (*lines)[i];
        const auto count = static_cast<int32_t>(line.size());
        for (int32_t k = 0; k < count; ++k) {
            const uint32_t length = line[static_cast<size_t>(k)].length;
            float x = 0.0f, y = 0.0f;
            ClueOrigin(static_cast<int32_t>(i), k, count, x, y);
            // Each text records where its quads start in placedQuads and how many quads
            // LayoutPlaced appended.
            const auto first = static_cast<uint32_t>(placedQuads.size());
            const uint32_t quads = font->LayoutPlaced(x, y, texts.Text(static_cast<int32_t>(length)), placedQuads);
            placedLengths.push_back(length);
            placedTexts.push_back({first, quads, openColor});
        }
    }
    font->anchor = anchor;
    placedFont = font;
}

void gcNumbersPanel::DrawNumbersOneByOne() {
    const int32_t anchor = font->anchor;
    // The colour is saved as well, because the loop overwrites it for every clue.
    const uint32_t color = font->color;
    font->anchor = QRV::HS_MID;
    for (size_t i = 0; i < lines->size(); ++i) {
        const gcClueLine& line = (*lines)[i];
        const auto count = static_cast<int32_t>(line.size());
        for (int32_t k = 0; k < count; ++k) {
            const gcClue& clue = line[static_cast<size_t>(k)];
            float x = 0.0f, y = 0.0f;
            ClueOrigin(static_cast<int32_t>(i), k, count, x, y);
            font->color = clue.crossed ? crossedColor : openColor;
            font->DrawText(x, y, texts.Text(static_cast<int32_t>(clue.length)));
        }
    }
    font->anchor = anchor;
    font->color = color;
}

void gcNumbersPanel::DrawStrikes() {
    ForEachCrossedStrike([](QRV::G_ANIMATION& clueStrike) { clueStrike.Draw(); });
}

// The destructor calls Reset, which releases the template strike's resources before replacing it.
void gcNumbersPanel::Reset() {
    lines = nullptr;
    font = nullptr;
    placedFont = nullptr;
    placedLengths.clear();
    placedTexts.clear();
    placedQuads.clear();
    strikes.clear();
    strike.ReleaseResources();
    strike = QRV::G_ANIMATION();
    loaded = 0;
}
