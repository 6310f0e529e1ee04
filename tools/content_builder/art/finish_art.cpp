/*
 * Draws the finish window's star sheet and the three star-count banners from distance-function
 * shapes, and writes them as encoded textures. Each drawing starts on a fresh Canvas and fills its
 * shapes back to front, so later fills cover earlier ones, then converts the result with
 * ToTexture. BuildFinishArt only pairs each drawing with its file name from Theme::kFinishArt.
 * Shapes are closures that return a distance, so offsetting that distance grows or shrinks a shape
 * without new geometry.
 */
#include "tools/content_builder/art/finish_art.h"

#include <array>
#include <cmath>
#include <stdexcept>

#include "tools/content_builder/format/resource_paths.h"
#include "tools/content_builder/paint/canvas.h"
#include "tools/content_builder/paint/shape_distance.h"
#include "tools/content_builder/paint/widget_paint.h"
#include "tools/content_builder/theme/theme.h"

namespace ContentBuilder {
namespace {

constexpr float kPi = 3.14159265f;

// A five-pointed star, point up.
Shape FivePointStar(float cx, float cy, float outer, float inner) {
    // Ten corners alternate between the outer and inner radius, 36 degrees apart, starting at -90
    // degrees so the first point is on top; i = 2 lands at -18 degrees on the outer radius.
    std::array<Point, 10> corners{};
    for (int i = 0; i < 10; ++i) {
        const float angle = -kPi / 2 + static_cast<float>(i) * kPi / 5;
        const float r = i % 2 == 0 ? outer : inner;
        corners[static_cast<size_t>(i)] = {cx + r * std::cos(angle), cy + r * std::sin(angle)};
    }
    // The corners are captured by value, so the returned shape stays valid after this call
    // returns.
    return [corners](float x, float y) { return PolygonDistance(x, y, corners); };
}

// Same capture by value as FivePointStar, for a polygon with any corner count N.
template <size_t N>
Shape PolygonShape(std::array<Point, N> corners) {
    return [corners](float x, float y) { return PolygonDistance(x, y, corners); };
}

}  // namespace

TextureImage DrawFinishStar() {
    const Theme::FinishArtTheme& t = Theme::kFinishArt;
    const float s = static_cast<float>(t.star);
    // One star per half, so the canvas is two star sides wide and one side high.
    Canvas canvas(2 * t.star, t.star);
    for (int half = 0; half < 2; ++half) {
        const Shape star =
            FivePointStar(s * (static_cast<float>(half) + 0.5f), s * 0.53f, s * t.starOuter, s * t.starInner);
        // The whole star is filled in the edge colour first, then the star shrunk by starOutline
        // in the fill colour, so only a rim starOutline wide keeps the edge colour.
        canvas.FillShape(star, half == 0 ? t.emptyEdge : t.fullEdge, 1.0f);
        canvas.FillShape([&](float x, float y) { return star(x, y) + t.starOutline; },
                         half == 0 ? t.emptyFill : t.fullFill, 1.0f);
    }
    return ToTexture(canvas);
}

TextureImage DrawFinishBanner(int stars) {
    // Only 1 to 3 are accepted because bannerColours and bannerFiles are indexed by stars - 1.
    if (stars < 1 || stars > 3) throw std::invalid_argument("a finish banner is for 1 to 3 stars");
    const Theme::FinishArtTheme& t = Theme::kFinishArt;
    // The margin leaves room on every side for the drop shadow's reach, plus one pixel.
    const int margin = ShadowReach(t.bannerShadow.offsetY, t.bannerShadow.sigma) + 1;
    const int width = t.bannerWidth;
    const int height = 2 * margin + static_cast<int>(std::ceil(t.bannerBody + t.bannerFold));
    Canvas canvas(width, height);
    const float m = static_cast<float>(margin), w = static_cast<float>(width);
    // The body across the middle; the tails behind it at both ends, lower by the fold, each with
    // a notch cut into its outer end; a dark fold joins body and tail.
    const float x0 = m + t.bannerTail * 0.55f, x1 = w - x0, y0 = m, y1 = m + t.bannerBody;
    const float tailInner = t.bannerTail * 0.45f, f = t.bannerFold, mid = (y0 + y1) / 2 + f;
    const Shape leftTail = PolygonShape(std::array<Point, 5>{
        {{m, y0 + f}, {x0 + tailInner, y0 + f}, {x0 + tailInner, y1 + f}, {m, y1 + f}, {m + t.bannerNotch, mid}}});
    const Shape rightTail = PolygonShape(std::array<Point, 5>{{{w - m, y0 + f},
                                                               {x1 - tailInner, y0 + f},
                                                               {x1 - tailInner, y1 + f},
                                                               {w - m, y1 + f},
                                                               {w - m - t.bannerNotch, mid}}});
    // Each fold starts one pixel above the body's bottom edge, so no gap shows, and drops by the
    // fold to meet the tail's lower edge.
    const Shape leftFold =
        PolygonShape(std::array<Point, 3>{{{x0, y1 - 1}, {x0 + tailInner, y1 - 1}, {x0 + tailInner, y1 + f}}});
    const Shape rightFold =
        PolygonShape(std::array<Point, 3>{{{x1, y1 - 1}, {x1 - tailInner, y1 - 1}, {x1 - tailInner, y1 + f}}});
    const Shape body = [=](float x, float y) { return RoundedRectDistance(x, y, x0, y0, x1, y1, 4.0f); };
    // The shadow is cast by the union of body and tails, the minimum of their distances.
    const Shape whole = [=](float x, float y) { return std::min({body(x, y), leftTail(x, y), rightTail(x, y)}); };
    const Theme::Rgb colour = t.bannerColours[static_cast<size_t>(stars - 1)];
    // The order is shadow, tails, folds, then the body last, so the body covers the tails' inner
    // parts.
    PaintDropShadow(canvas, whole, t.bannerShadow);
    // Tails take a 0.22 mix toward ink and folds a stronger 0.45 mix, so the parts further back
    // read as shaded.
    const Theme::Rgb tail = Mix(colour, Theme::kInk, 0.22f);
    canvas.FillShape(leftTail, tail, 1.0f);
    canvas.FillShape(rightTail, tail, 1.0f);
    canvas.FillShape(leftFold, Mix(colour, Theme::kInk, 0.45f), 1.0f);
    canvas.FillShape(rightFold, Mix(colour, Theme::kInk, 0.45f), 1.0f);
    // The body's gradient spans exactly its own top y0 to its bottom y1.
    PaintGradientShape(canvas, body, colour, t.bannerGradient, y0, y1);
    return ToTexture(canvas);
}

void BuildFinishArt(OutputTree& out) {
    const Theme::FinishArtTheme& t = Theme::kFinishArt;
    out.Write(RunPath(t.folder, t.starFile), EncodeTexture(DrawFinishStar()));
    // Banner files are indexed by stars - 1, the same index DrawFinishBanner uses for the colour.
    for (int stars = 1; stars <= 3; ++stars)
        out.Write(RunPath(t.folder, t.bannerFiles[static_cast<size_t>(stars - 1)]),
                  EncodeTexture(DrawFinishBanner(stars)));
}

}  // namespace ContentBuilder
