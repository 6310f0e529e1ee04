/*
 * Paints small line-art motifs for pack covers. Each motif is a function that composes
 * signed-distance shapes around its own origin. A Pen carries the canvas, the centre to paint at,
 * three colours and a stroke width; its Fill shifts every shape by that centre, so motif code
 * never deals with canvas coordinates. kMotifs pairs each motif name with a theme name and its
 * painter, and every lookup walks that table in order. PaintCoverMotif derives the shade and light
 * colours from the caller's tint and the theme's cover settings before running the painter.
 */
#include "tools/content_builder/art/cover_motifs.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <span>
#include <stdexcept>
#include <string>

#include "tools/content_builder/paint/shape_builders.h"
#include "tools/content_builder/paint/shape_distance.h"
#include "tools/content_builder/paint/widget_paint.h"

namespace ContentBuilder {
namespace {

constexpr float kPi = 3.14159265f;

// Shapes in the motif's own coordinates: origin at the motif's centre, y down.
Shape Ellipse(float cx, float cy, float rx, float ry) {
    return [=](float x, float y) { return EllipseDistance(x, y, cx, cy, rx, ry); };
}
Shape Box(float x0, float y0, float x1, float y1, float radius) {
    return [=](float x, float y) { return RoundedRectDistance(x, y, x0, y0, x1, y1, radius); };
}
// A leaf-like lens from a to b, its half-thickness `bulge` times half its length.
Shape Lens(Point a, Point b, float bulge) {
    // Intersects two circles of radius r whose centres sit d on either side of the midpoint along
    // the normal, so both arcs pass through a and b. With a and b 20 apart and bulge 0.5, half is
    // 10, h is 5, r is 12.5 and d is 7.5. Both the bulge and the a–b distance are divisors, so
    // each must be non-zero.
    const float dx = b.x - a.x, dy = b.y - a.y, half = std::hypot(dx, dy) / 2;
    const float h = bulge * half, r = (half * half + h * h) / (2 * h), d = r - h;
    const float nx = -dy / (2 * half), ny = dx / (2 * half), mx = (a.x + b.x) / 2, my = (a.y + b.y) / 2;
    return [=](float x, float y) {
        return std::max(CircleDistance(x, y, mx + nx * d, my + ny * d, r),
                        CircleDistance(x, y, mx - nx * d, my - ny * d, r));
    };
}
// A shape drawn pointing up at the origin, turned by `angle` (radians, clockwise) and moved to (px, py).
Shape Placed(Shape s, float px, float py, float angle) {
    const float c = std::cos(angle), n = std::sin(angle);
    return [=](float x, float y) {
        // Maps the canvas point back into the shape's upright frame by undoing the turn before
        // sampling the shape.
        const float u = x - px, v = y - py;
        return s(u * c + v * n, -u * n + v * c);
    };
}
// The angle that turns "up" towards the direction (dx, dy).
float Heading(float dx, float dy) { return std::atan2(dx, -dy); }

struct Pen {
    // Pen keeps a reference, so it must not outlive the canvas it paints on.
    Canvas& canvas;
    float cx, cy;
    Theme::Rgb ink, shade, light;
    float stroke;

    void Fill(const Shape& s, Theme::Rgb colour, float alpha = 1.0f) const {
        canvas.FillShape([&](float x, float y) { return s(x - cx, y - cy); }, colour, alpha);
    }
    void Outline(const Shape& s, float width, Theme::Rgb colour, float alpha = 1.0f) const {
        // A band `width` wide centred on the shape's edge, half inside and half outside it.
        Fill([&](float x, float y) { return std::abs(s(x, y)) - width / 2; }, colour, alpha);
    }
    void FillOutlined(const Shape& s, Theme::Rgb fill) const {
        // The fill comes first so the outline lands on top of it.
        Fill(s, fill);
        Outline(s, stroke, ink);
    }
};

// Two shelves of books, the upper one to the left; on each, the last book leans on the others.
void Books(const Pen& pen) {
    struct Book {
        float width, height;
        bool shaded;
    };
    // Upright books are packed left to right from 4 px inside x0, each with two spine lines. The
    // leaning book stands 18 px past the last one, tipped by -0.4 radians, and the plank is drawn
    // last, over the books' bottoms. On the upper shelf the books span -72 to -28, so the leaning
    // book's base is at -10.
    const auto shelf = [&](float x0, float x1, float y, std::span<const Book> books) {
        float x = x0 + 4;
        for (const Book& b : books) {
            pen.FillOutlined(Box(x, y - b.height, x + b.width, y, 2), b.shaded ? pen.shade : pen.light);
            for (const float line : {y - b.height + 7, y - 8})
                pen.Fill(Segment({x + 3, line}, {x + b.width - 3, line}, 1.5f), pen.ink, 0.7f);
            x += b.width;
        }
        const Shape leaning = Placed(Box(-6, -34, 6, 0, 2), x + 18, y, -0.4f);
        pen.FillOutlined(leaning, pen.shade);
        pen.Fill(Box(x0, y, x1, y + 5, 2), Theme::kGridHeavy);
    };
    constexpr std::array<Book, 4> kUpper{{{12, 36, true}, {9, 30, false}, {13, 40, true}, {10, 33, false}}};
    constexpr std::array<Book, 4> kLower{{{10, 34, false}, {13, 40, true}, {9, 30, false}, {12, 37, true}}};
    shelf(-76, -6, -8, kUpper);
    shelf(6, 76, 42, kLower);
}

void PawPrints(const Pen& pen) {
    const Shape paw = Union(Ellipse(0, 4, 9, 7.5f), Union(Union(Circle(-9, -5, 3.6f), Circle(-3.5f, -10, 3.6f)),
                                                          Union(Circle(3.5f, -10, 3.6f), Circle(9, -5, 3.6f))));
    // Five prints step 32 right and 12 up, shifted 7 px up or down in turn, each turned along (32,
    // -12) with alpha rising from 0.55 to 0.95. For example, i=0 is at (-64, 37) and i=1 at (-32,
    // 11).
    for (int i = 0; i < 5; ++i) {
        const float x = -64.0f + 32.0f * static_cast<float>(i);
        const float y = 30.0f - 12.0f * static_cast<float>(i) + (i % 2 == 0 ? 7.0f : -7.0f);
        pen.Fill(Placed(paw, x, y, Heading(32, -12)), pen.shade, 0.55f + 0.1f * static_cast<float>(i));
    }
}

void Seedling(const Pen& pen) {
    // Taking the max with y - 46 keeps only the part of the ellipse above y = 46, giving a
    // flat-bottomed mound.
    pen.Fill([](float x, float y) { return std::max(EllipseDistance(x, y, 0, 50, 66, 16), y - 46); }, Theme::kGridHeavy,
             0.7f);
    for (const auto& [a, b] : std::array<std::pair<Point, Point>, 4>{
             {{{-46, 37}, {-50, 27}}, {{-42, 37}, {-40, 29}}, {{44, 37}, {40, 28}}, {{48, 37}, {50, 29}}}})
        pen.Fill(Segment(a, b, 2), pen.ink, 0.6f);
    pen.Fill(Segment({0, 38}, {0, -8}, 4), pen.ink);
    const std::array<std::pair<Point, Point>, 3> leaves{
        {{{0, 4}, {-38, -20}}, {{0, -2}, {34, -34}}, {{0, -6}, {0, -22}}}};
    for (const auto& [base, tip] : leaves) {
        // The vertical leaf, whose base and tip share x, gets a fatter bulge. Each midrib runs 80%
        // of the way to its tip.
        pen.FillOutlined(Lens(base, tip, base.x == tip.x ? 0.5f : 0.42f), pen.shade);
        pen.Fill(Segment(base, {base.x + (tip.x - base.x) * 0.8f, base.y + (tip.y - base.y) * 0.8f}, 1.5f), pen.ink,
                 0.7f);
    }
}

void FoldedMap(const Pen& pen) {
    for (int i = 0; i < 3; ++i) {
        const float x0 = -66.0f + 44.0f * static_cast<float>(i), x1 = x0 + 44.0f;
        // The panels alternate top edges (-34 to -40, then -40 to -34), and each is 74 tall. For
        // example, panel 0's top edge runs from (-66, -34) to (-22, -40).
        const float left = i % 2 == 0 ? -34.0f : -40.0f, right = -74.0f - left;  // the folds zigzag
        const Shape panel = Polygon<4>({{{x0, left}, {x1, right}, {x1, right + 74}, {x0, left + 74}}});
        pen.FillOutlined(panel, i == 1 ? Mix(pen.light, pen.shade, 0.5f) : pen.light);
    }
    // A dashed route from a cross to a pin.
    const auto route = [](float t) { return Point{-50 + 90 * t, 20 - 34 * t + 10 * std::sin(2 * kPi * t)}; };
    constexpr int kDashes = 9;
    for (int k = 0; k < kDashes; ++k) {
        // Each dash covers the middle half of its ninth of the route; dash 0 spans t = 0.25/9 to
        // 0.75/9.
        const float t0 = (static_cast<float>(k) + 0.25f) / kDashes, t1 = (static_cast<float>(k) + 0.75f) / kDashes;
        pen.Fill(Segment(route(t0), route(t1), 2.5f), pen.ink);
    }
    pen.Fill(Union(Segment({-56, 16}, {-46, 26}, 2.5f), Segment({-56, 26}, {-46, 16}, 2.5f)), Theme::kCross);
    pen.Fill(Union(Circle(40, -30, 8), Polygon<3>({{{33, -26}, {47, -26}, {40, -14}}})), Theme::kCross);
    pen.Fill(Circle(40, -30, 3), pen.light);
}

void Keyboard(const Pen& pen) {
    pen.FillOutlined(Box(-74, -34, 74, 34, 7), pen.shade);
    const Shape keys = Box(-66, -16, 66, 28, 2);
    pen.Fill(keys, Theme::kPaperLight);
    // The 132-wide key area is split into 10 keys 13.2 wide. A black key sits on every divider
    // except 3 and 7, giving the gaps in the black keys.
    constexpr float kKey = 132.0f / 10;
    for (int k = 1; k < 10; ++k) {
        const float x = -66 + kKey * static_cast<float>(k);
        pen.Fill(Segment({x, -16}, {x, 28}, 1.5f), pen.ink);
        if (k != 3 && k != 7) pen.Fill(Box(x - 4, -16, x + 4, 10, 1.5f), pen.ink);
    }
    // The keys' outline is drawn after the dividers so it covers their ends.
    pen.Outline(keys, pen.stroke, pen.ink);
    pen.Fill(Union(Circle(-56, -25, 3.5f), Circle(-44, -25, 3.5f)), pen.light);
    pen.Fill(Box(-10, -29, 30, -21, 2), pen.light);
}

void BirdsAndClouds(const Pen& pen) {
    const auto cloud = [](float cx, float cy, float k) {
        return Union(
            Union(Circle(cx - 16 * k, cy, 10 * k), Circle(cx, cy - 6 * k, 14 * k)),
            Union(Circle(cx + 16 * k, cy, 10 * k), Box(cx - 26 * k, cy - 2 * k, cx + 26 * k, cy + 10 * k, 5 * k)));
    };
    for (const Shape& c : {cloud(-40, 22, 1.0f), cloud(46, 32, 0.75f)}) {
        pen.Fill(c, pen.light);
        pen.Outline(c, 2, pen.shade);
    }
    // A gull: two wing arcs meeting at its body.
    const auto gull = [](float bx, float by, float s) {
        return [=](float x, float y) {
            const float left = std::abs(EllipseDistance(x, y, bx - s, by, s, s * 0.7f)) - 1.3f;
            const float right = std::abs(EllipseDistance(x, y, bx + s, by, s, s * 0.7f)) - 1.3f;
            // Each wing is a ring 2.6 wide, and the max with y - by keeps only the half above the
            // body's y.
            return std::max(std::min(left, right), y - by);
        };
    };
    for (const std::array<float, 3>& g :
         std::array<std::array<float, 3>, 5>{{{-22, -22, 10}, {8, -32, 8}, {34, -18, 9}, {62, -30, 6}, {-56, -34, 6}}})
        pen.Fill(gull(g[0], g[1], g[2]), pen.ink);
}

void Footprints(const Pen& pen) {
    const Shape sole = Union(Ellipse(0, -6, 6.5f, 10), Ellipse(0, 11, 5, 5.5f));
    const Point from{-62, 30}, to{58, -28};
    const float dx = to.x - from.x, dy = to.y - from.y, length = std::hypot(dx, dy);
    for (int i = 0; i < 5; ++i) {
        const float t = static_cast<float>(i) / 4, side = i % 2 == 0 ? -8.0f : 8.0f;
        // Prints alternate 8 px to each side of the line, offset along its normal (-dy, dx) /
        // length, and each is turned to face the walk.
        const float x = from.x + dx * t - dy / length * side, y = from.y + dy * t + dx / length * side;
        pen.Fill(Placed(sole, x, y, Heading(dx, dy)), pen.shade, 0.6f + 0.1f * static_cast<float>(i));
    }
}

// A magnifying glass over a corner of a grid, some of its cells inked.
void Magnifier(const Pen& pen) {
    for (int k = 0; k <= 4; ++k) {
        // Five grid lines each way, 22 apart; the vertical lines sit at x = -60 to 28 and the
        // horizontal lines at y = -40 to 48.
        const float v = -60.0f + 22.0f * static_cast<float>(k);
        pen.Fill(Segment({v, -40}, {v, 48}, 1.2f), Theme::kGridThin);
        pen.Fill(Segment({-60, v + 20}, {28, v + 20}, 1.2f), Theme::kGridThin);
    }
    for (const auto& [col, row] : std::array<std::pair<int, int>, 3>{{{0, 0}, {2, 1}, {1, 3}}})
        pen.Fill(Box(-58 + 22.0f * static_cast<float>(col), -38 + 22.0f * static_cast<float>(row),
                     -42 + 22.0f * static_cast<float>(col), -22 + 22.0f * static_cast<float>(row), 2),
                 pen.shade, 0.6f);
    // The handle is drawn before the glass so the lens covers its inner end, and the lens's 0.8
    // alpha lets the grid show through.
    pen.Fill(Segment({30, 8}, {62, 40}, 12), pen.ink);
    const Shape glass = Circle(14, -8, 24);
    pen.Fill(glass, pen.light, 0.8f);
    pen.Fill([&](float x, float y) { return std::abs(glass(x, y)) - 3.0f; }, pen.ink);
    pen.Fill(
        [](float x, float y) { return std::max(std::abs(CircleDistance(x, y, 14, -8, 16)) - 1.5f, x - 8 + (y + 8)); },
        Theme::kPaperLight);
}

struct Motif {
    std::string_view name, theme;
    void (*paint)(const Pen&);
};

// A theme may have several motifs, as first_steps does; the order decides which one
// FirstCoverMotif returns.
constexpr std::array<Motif, 8> kMotifs{{
    {"footprints", "first_steps", Footprints},
    {"magnifier", "first_steps", Magnifier},
    {"books", "home", Books},
    {"paw_prints", "animals", PawPrints},
    {"seedling", "nature", Seedling},
    {"folded_map", "travel", FoldedMap},
    {"keyboard", "music", Keyboard},
    {"birds_and_clouds", "sky", BirdsAndClouds},
}};

}  // namespace

bool IsCoverMotifOf(std::string_view motif, std::string_view theme) {
    // True only for an exact match of both motif name and theme in one entry.
    return std::any_of(kMotifs.begin(), kMotifs.end(),
                       [&](const Motif& m) { return m.name == motif && m.theme == theme; });
}

std::string_view FirstCoverMotif(std::string_view theme) {
    for (const Motif& m : kMotifs)
        if (m.theme == theme) return m.name;
    // Returns an empty view when no motif has the theme.
    return {};
}

void PaintCoverMotif(Canvas& canvas, std::string_view motif, float cx, float cy, Theme::Rgb tint) {
    const Theme::PackCardTheme& t = Theme::kPackCard;
    // The first entry with a matching name is painted and the function returns; an unknown name
    // throws std::invalid_argument. Ink is the cover ink, shade is the tint mixed toward the ink,
    // and light is the tint mixed toward the light paper colour.
    for (const Motif& m : kMotifs)
        if (m.name == motif) {
            m.paint(Pen{canvas, cx, cy, t.coverInk, Mix(tint, t.coverInk, t.coverMotifShade),
                        Mix(tint, Theme::kPaperLight, t.coverMotifLight), t.coverMotifStroke});
            return;
        }
    throw std::invalid_argument("no cover motif \"" + std::string(motif) + "\"");
}

}  // namespace ContentBuilder
