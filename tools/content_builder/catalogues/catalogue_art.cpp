/*
 * Draws the trophy medals and the shop icons as textures from shape distance functions that are
 * negative inside. The shapes are combined by Union, by max-subtraction and by Outline, then
 * filled onto a Canvas one layer at a time. Emblem helpers place every point through a Box, so
 * each emblem is given in fractions of its box side and scales with it. DrawMedal lays out the
 * boxes with EmblemBoxes and takes each emblem's fill and optional cut from EmblemOf; DrawShopIcon
 * draws one emblem and adds a badge. DrawCatalogueArt pairs each picture with its output path and
 * BuildCatalogueArt encodes and writes them; within each drawing function, later fills paint over
 * earlier ones.
 */
#include "tools/content_builder/catalogues/catalogue_art.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>
#include <string>

#include "tools/content_builder/format/resource_paths.h"
#include "tools/content_builder/paint/shape_builders.h"
#include "tools/content_builder/paint/shape_distance.h"
#include "tools/content_builder/paint/widget_paint.h"
#include "tools/content_builder/rules/resource_files.h"
#include "tools/content_builder/theme/theme.h"

namespace ContentBuilder {
namespace {

constexpr float kPi = 3.14159265f;

// A ring along the shape's outline, `width` wide, inside it.
Shape Outline(Shape shape, float width) {
    // abs(d + w/2) - w/2 is zero at d = 0 and at d = -w and negative between them; with w = 4, a
    // point 2 inside (d = -2) gives |0| - 2 = -2, inside the ring, while d = -6 gives 4 - 2 = 2,
    // outside it.
    return [=](float x, float y) { return std::abs(shape(x, y) + 0.5f * width) - 0.5f * width; };
}

// Emblems are drawn in a square box of side s centred on (cx, cy); at(fx, fy) is a point of it
// in fractions of s from the centre.
struct Box {
    float cx, cy, s;
    // With s = 100 centred on (50, 50), at(0.5, -0.5) is (100, 0), a corner of the box.
    Point at(float fx, float fy) const { return {cx + fx * s, cy + fy * s}; }
};

Shape Star(Box b) {
    // Ten corners alternate between the outer radius 0.5 and the inner 0.235 (0.5 × 0.47),
    // stepping 36° (π/5) from -90°, so the even corners are the five tips and the first tip points
    // along -y; the whole star is moved 0.04 of the side towards +y.
    std::array<Point, 10> corners;
    for (int i = 0; i < 10; ++i) {
        const float r = (i % 2 == 0 ? 0.5f : 0.5f * 0.47f);
        const float a = -0.5f * kPi + static_cast<float>(i) * kPi / 5.0f;
        corners[static_cast<size_t>(i)] = b.at(r * std::cos(a), r * std::sin(a) + 0.04f);
    }
    return Polygon(corners);
}

Shape Heart(Box b) {
    // Lobes of radius 0.24 at ±0.21 reach out to ±0.45; the triangle's top corners at ±0.435 stay
    // just inside that, and its tip at 0.42 closes the heart towards +y.
    const Shape lobes = Union(Circle(b.cx - 0.21f * b.s, b.cy - 0.12f * b.s, 0.24f * b.s),
                              Circle(b.cx + 0.21f * b.s, b.cy - 0.12f * b.s, 0.24f * b.s));
    return Union(lobes, Polygon(std::array<Point, 3>{b.at(-0.435f, -0.05f), b.at(0.435f, -0.05f), b.at(0.0f, 0.42f)}));
}

// A light bulb with its screw base and three short rays above it.
Shape Bulb(Box b) {
    const Point p0 = b.at(-0.13f, 0.2f), p1 = b.at(0.13f, 0.46f);
    const Point g0 = b.at(-0.2f, 0.3f), g1 = b.at(0.2f, 0.34f);
    // max(base, -groove) removes the band from y 0.3 to 0.34, which is wider than the base, so the
    // slot runs right across the screw base.
    const Shape base = [=](float x, float y) {
        return std::max(RoundedRectDistance(x, y, p0.x, p0.y, p1.x, p1.y, 0.05f * b.s),
                        -RoundedRectDistance(x, y, g0.x, g0.y, g1.x, g1.y, 0.0f));
    };
    Shape shape = Union(Circle(b.cx, b.cy, 0.25f * b.s), base);
    const Point centre = b.at(0.0f, 0.0f);
    // Each ray runs outward from 0.34 to 0.46 of the side, clear of the globe of radius 0.25;
    // -90°, -30° and -150° all have a negative sine, so all three rays lie on the -y side.
    for (float degrees : {-90.0f, -30.0f, -150.0f}) {
        const float a = degrees * kPi / 180.0f, c = std::cos(a), s = std::sin(a);
        shape = Union(shape, Segment({centre.x + 0.34f * b.s * c, centre.y + 0.34f * b.s * s},
                                     {centre.x + 0.46f * b.s * c, centre.y + 0.46f * b.s * s}, 0.08f * b.s));
    }
    return shape;
}

// The filled parts of an emblem, and the strokes that cut through it (drawn over a gap in the
// colour beneath, so the cut shows).
struct EmblemShapes {
    Shape fill;
    // An empty function when the emblem has no cut; DrawMedal tests for that before painting.
    Shape cut;
};

EmblemShapes EmblemOf(const Theme::Medal& medal, Box b, float stroke) {
    // Stroke widths scale with the box: w is the theme's stroke fraction times the box side.
    const float w = stroke * b.s;
    switch (medal.emblem) {
        case Theme::Emblem::kStar: return {Star(b), nullptr};
        case Theme::Emblem::kCoin: {
            const Shape disc = Circle(b.cx, b.cy, 0.42f * b.s);
            // Subtracting a ring of width w/2 just inside radius 0.3 engraves a groove into the
            // coin.
            const Shape groove = Outline(Circle(b.cx, b.cy, 0.3f * b.s), 0.5f * w);
            return {[=](float x, float y) { return std::max(disc(x, y), -groove(x, y)); }, nullptr};
        }
        case Theme::Emblem::kHeart: return {Heart(b), nullptr};
        case Theme::Emblem::kCheck:
            // Both strokes share the corner (-0.1, 0.28), so the check mark has no seam.
            return {Union(Segment(b.at(-0.36f, 0.02f), b.at(-0.1f, 0.28f), w),
                          Segment(b.at(-0.1f, 0.28f), b.at(0.38f, -0.3f), w)),
                    nullptr};
        case Theme::Emblem::kClock:
            return {Union(Outline(Circle(b.cx, b.cy, 0.44f * b.s), w),
                          Union(Segment(b.at(0.0f, 0.0f), b.at(0.0f, -0.26f), 0.8f * w),
                                Segment(b.at(0.0f, 0.0f), b.at(0.19f, 0.0f), 0.8f * w))),
                    nullptr};
        case Theme::Emblem::kBulb: return {Bulb(b), nullptr};
        // The one emblem with a cut: a diagonal from corner to corner across the bulb.
        case Theme::Emblem::kBulbCrossed: return {Bulb(b), Segment(b.at(-0.42f, -0.42f), b.at(0.42f, 0.42f), w)};
        case Theme::Emblem::kCap: {
            const Shape board = Polygon(
                std::array<Point, 4>{b.at(0.0f, -0.36f), b.at(0.5f, -0.13f), b.at(0.0f, 0.1f), b.at(-0.5f, -0.13f)});
            const Point p0 = b.at(-0.27f, -0.06f), p1 = b.at(0.27f, 0.3f);
            const Shape crown = [=](float x, float y) {
                return RoundedRectDistance(x, y, p0.x, p0.y, p1.x, p1.y, 0.08f * b.s);
            };
            return {Union(Union(board, crown), Segment(b.at(0.4f, -0.12f), b.at(0.4f, 0.26f), 0.5f * w)), nullptr};
        }
        case Theme::Emblem::kCrown:
            return {Polygon(std::array<Point, 7>{b.at(-0.46f, 0.3f), b.at(-0.46f, -0.28f), b.at(-0.22f, 0.0f),
                                                 b.at(0.0f, -0.38f), b.at(0.22f, 0.0f), b.at(0.46f, -0.28f),
                                                 b.at(0.46f, 0.3f)}),
                    nullptr};
        case Theme::Emblem::kPicture: {
            // Nine characters are needed, one per cell in row order; any other size throws and
            // stops the build.
            if (medal.picture.size() != 9)
                throw std::runtime_error("medal " + std::string(medal.stem) + ": picture is not 3 x 3");
            // Filled cells solid, empty ones as thin outlines: a little solved nonogram.
            const float cell = b.s / 3.0f, gap = 0.12f * cell;
            const std::string picture(medal.picture);
            return {
                [=](float x, float y) {
                    // Starting far outside, the minimum over the nine cells is their union; cell i
                    // lies in column i % 3 and row i / 3, so i = 5 is the right cell of the middle
                    // row. A '#' gives its solid square, and any other character gives a ring 0.12
                    // of a cell wide inside that square.
                    float d = 1e9f;
                    for (int i = 0; i < 9; ++i) {
                        const float x0 = b.cx - 0.5f * b.s + static_cast<float>(i % 3) * cell + gap;
                        const float y0 = b.cy - 0.5f * b.s + static_cast<float>(i / 3) * cell + gap;
                        const float r =
                            RoundedRectDistance(x, y, x0, y0, x0 + cell - 2 * gap, y0 + cell - 2 * gap, 0.15f * cell);
                        d = std::min(
                            d, picture[static_cast<size_t>(i)] == '#' ? r : std::abs(r + 0.06f * cell) - 0.06f * cell);
                    }
                    return d;
                },
                nullptr};
        }
    }
    // Reached only for an emblem value that none of the cases handles.
    throw std::runtime_error("unknown emblem");
}

// Emblem boxes of a medal: one in the middle, or two side by side, or three in a triangle.
std::vector<Box> EmblemBoxes(const Theme::Medal& medal) {
    const Theme::MedalTheme& t = Theme::kMedal;
    // A lone emblem gets the full size; two or three are shrunk by the tier scale.
    const float one = t.emblemSize, small = t.emblemSize * t.tierScale;
    switch (medal.count) {
        case 1: return {{t.discX, t.discY, one}};
        // Centres ±0.55 of the small side apart leave a gap of 0.1 of a side between the two
        // boxes; with three, one is raised by half a side and two are lowered by 0.48 and spread
        // by ±0.58.
        case 2: return {{t.discX - 0.55f * small, t.discY, small}, {t.discX + 0.55f * small, t.discY, small}};
        case 3:
            return {{t.discX, t.discY - 0.5f * small, small},
                    {t.discX - 0.58f * small, t.discY + 0.48f * small, small},
                    {t.discX + 0.58f * small, t.discY + 0.48f * small, small}};
        default: throw std::runtime_error("medal " + std::string(medal.stem) + ": 1 to 3 emblems");
    }
}

}  // namespace

TextureImage DrawMedal(const Theme::Medal& medal, bool earned) {
    const Theme::MedalTheme& t = Theme::kMedal;
    const Theme::MedalLook& look = earned ? t.open : t.closed;
    // The disc's lowest row plus the shadow's reach below it is checked against the canvas side.
    RequireRoom(static_cast<int>(std::ceil(t.discY + t.discRadius)) + ShadowReach(t.shadow.offsetY, t.shadow.sigma),
                t.side, "medal");
    Canvas canvas(t.side, t.side);

    // Two ribbon tails from the top edge, crossing behind the disc.
    const float half = 0.5f * t.ribbonWidth, top = t.ribbonTop, bottom = t.discY - 0.4f * t.discRadius;
    const float inner = t.discX - t.ribbonSpread;
    // Both tails share the same bottom edge centred on the disc; the right tail's top is the left
    // one mirrored about discX (x → 2·discX - x), so the two tails cross.
    const Shape left = Polygon(std::array<Point, 4>{Point{inner - 2 * half, top}, Point{inner, top},
                                                    Point{t.discX + half, bottom}, Point{t.discX - half, bottom}});
    const Shape right =
        Polygon(std::array<Point, 4>{Point{2 * t.discX - inner, top}, Point{2 * t.discX - inner + 2 * half, top},
                                     Point{t.discX + half, bottom}, Point{t.discX - half, bottom}});
    const Shape ribbon = Union(left, right);
    const Shape disc = Circle(t.discX, t.discY, t.discRadius);
    // One shadow for the ribbon and the disc together, painted before either so both cover it.
    PaintDropShadow(canvas, Union(ribbon, disc), t.shadow);
    canvas.FillShape(left, look.ribbon, 1.0f);
    canvas.FillShape(Outline(left, t.ribbonEdgeWidth), look.ribbonEdge, 1.0f);
    // The right tail takes a mix of the ribbon and edge colours at 0.35, so the crossing tails
    // differ.
    canvas.FillShape(right, Mix(look.ribbon, look.ribbonEdge, 0.35f), 1.0f);
    canvas.FillShape(Outline(right, t.ribbonEdgeWidth), look.ribbonEdge, 1.0f);

    // The gradient runs from the disc's top to its bottom and covers the tail ends.
    PaintGradientShape(canvas, disc, look.disc, Theme::Gradient{}, t.discY - t.discRadius, t.discY + t.discRadius);
    canvas.FillShape(Outline(disc, t.ring), look.ring, 1.0f);
    for (const Box& box : EmblemBoxes(medal)) {
        const EmblemShapes emblem = EmblemOf(medal, box, t.stroke);
        canvas.FillShape(emblem.fill, look.emblem, 1.0f);
        if (emblem.cut) {
            // A cut is painted in two passes, with gap equal to the stroke width w: first the cut
            // widened by gap, in the disc colour, clearing the emblem around it, then the stroke
            // itself in the emblem colour. Swapping the passes would hide the stroke.
            const float gap = t.stroke * box.s;
            canvas.FillShape([&](float x, float y) { return emblem.cut(x, y) - gap; }, look.disc, 1.0f);
            canvas.FillShape(emblem.cut, look.emblem, 1.0f);
        }
    }
    return ToTexture(canvas);
}

TextureImage DrawShopIcon(Theme::ShopIcon icon) {
    const Theme::ShopIconTheme& t = Theme::kShopIcon;
    Canvas canvas(t.side, t.side);
    const Box b{t.emblemX, t.emblemY, t.emblemSize};
    // w, 0.16 of the emblem box, is the stroke of the cross and of the arrow ring.
    const float w = 0.16f * b.s;
    Shape shape;
    // The heart colour is the default, kept by both heart icons; the other cases set their own.
    Theme::Rgb colour = t.heart;
    switch (icon) {
        case Theme::ShopIcon::kMoreHearts:
        case Theme::ShopIcon::kHeartRefill: shape = Heart(b); break;
        case Theme::ShopIcon::kMoreErrors:
            shape = Union(Segment(b.at(-0.32f, -0.32f), b.at(0.32f, 0.32f), w),
                          Segment(b.at(0.32f, -0.32f), b.at(-0.32f, 0.32f), w));
            colour = t.cross;
            break;
        case Theme::ShopIcon::kHintRefill:
            shape = Bulb(b);
            colour = t.bulb;
            break;
        case Theme::ShopIcon::kSecondChance: {
            // Three quarters of a ring, turning back with an arrow head at its open end.
            const Box big{0.5f * t.side, 0.5f * t.side, 0.8f * t.side};
            const Shape ring = Outline(Circle(big.cx, big.cy, 0.36f * big.s), w);
            // max(cx - x, y - cy) is negative only where x > cx and y < cy, so subtracting that
            // region removes one quarter of the ring and leaves three.
            const Shape arc = [=](float x, float y) { return std::max(ring(x, y), -std::max(big.cx - x, y - big.cy)); };
            // The triangle sits at the ring's -y point, just past cx on the removed side, pointing
            // towards +x.
            const Shape head =
                Polygon(std::array<Point, 3>{big.at(0.06f, -0.52f), big.at(0.06f, -0.2f), big.at(0.3f, -0.36f)});
            shape = Union(arc, head);
            colour = t.arrow;
            break;
        }
    }
    PaintDropShadow(canvas, shape, t.shadow);
    canvas.FillShape(shape, colour, 1.0f);
    // Only the bulb gets an edge 1.5 wide, drawn inside its outline over the fill.
    if (icon == Theme::ShopIcon::kHintRefill) canvas.FillShape(Outline(shape, 1.5f), t.bulbEdge, 1.0f);
    if (icon == Theme::ShopIcon::kSecondChance) return ToTexture(canvas);

    // The badge: a plus for more of a thing, an upward arrow for a refill.
    const Shape badge = Circle(t.badgeX, t.badgeY, t.badgeRadius);
    PaintDropShadow(canvas, badge, t.shadow);
    canvas.FillShape(badge, t.badge, 1.0f);
    const float a = 0.55f * t.badgeRadius;
    const Point c{t.badgeX, t.badgeY};
    Shape glyph;
    // Only kHeartRefill gets the arrow, a shaft from +a to -a with two strokes meeting at its -y
    // end; every other icon that reaches here, kHintRefill included, gets a plus of two crossing
    // strokes 2a long.
    if (icon == Theme::ShopIcon::kHeartRefill) {
        glyph = Union(Segment({c.x, c.y + a}, {c.x, c.y - a}, t.badgeStroke),
                      Union(Segment({c.x - 0.7f * a, c.y - 0.2f * a}, {c.x, c.y - a}, t.badgeStroke),
                            Segment({c.x + 0.7f * a, c.y - 0.2f * a}, {c.x, c.y - a}, t.badgeStroke)));
    } else {
        glyph = Union(Segment({c.x - a, c.y}, {c.x + a, c.y}, t.badgeStroke),
                      Segment({c.x, c.y - a}, {c.x, c.y + a}, t.badgeStroke));
    }
    canvas.FillShape(glyph, t.badgeGlyph, 1.0f);
    return ToTexture(canvas);
}

std::vector<std::pair<std::string, TextureImage>> DrawCatalogueArt() {
    std::vector<std::pair<std::string, TextureImage>> art;
    for (const Theme::Medal& medal : Theme::kMedals) {
        // Each medal gives two files, open drawn as earned and closed as not, in that order, and
        // all medals come before the shop icons.
        art.emplace_back(RunPath(Rules::kMedalFolder, std::string(medal.stem) + "_open.png"), DrawMedal(medal, true));
        art.emplace_back(RunPath(Rules::kMedalFolder, std::string(medal.stem) + "_closed.png"),
                         DrawMedal(medal, false));
    }
    for (const Theme::ShopIconFile& icon : Theme::kShopIcons)
        art.emplace_back(RunPath(Rules::kShopIconFolder, icon.file), DrawShopIcon(icon.icon));
    return art;
}

void BuildCatalogueArt(OutputTree& out) {
    // Each image is moved into the encoder, since the list is not used afterwards.
    for (auto& [path, image] : DrawCatalogueArt()) out.Write(path, EncodeTexture(std::move(image)));
}

}  // namespace ContentBuilder
