#pragma once
// Shapes made from the distance functions, for art drawn in code: a circle, a segment of a width, a
// polygon and the union of two shapes, each the signed distance of a point to it (negative inside).

#include <algorithm>
#include <array>
#include <cstddef>

#include "tools/content_builder/paint/shape_distance.h"
#include "tools/content_builder/paint/widget_paint.h"

namespace ContentBuilder {

inline Shape Union(Shape a, Shape b) {
    return [=](float x, float y) { return std::min(a(x, y), b(x, y)); };
}

inline Shape Circle(float cx, float cy, float r) {
    return [=](float x, float y) { return CircleDistance(x, y, cx, cy, r); };
}

inline Shape Segment(Point a, Point b, float width) {
    return [=](float x, float y) { return SegmentDistance(x, y, a, b, width); };
}

template <size_t N>
Shape Polygon(std::array<Point, N> corners) {
    return [=](float x, float y) { return PolygonDistance(x, y, corners); };
}

}  // namespace ContentBuilder
