#include "game/gameplay/fly_clearance.h"

#include <algorithm>

namespace {

void Shift(gcRise& rise, float dx, float dy) {
    rise.from.x += dx;
    rise.to.x += dx;
    rise.from.y += dy;
    rise.to.y += dy;
}

// Keeps the box grown by the gap, so that meeting it means coming closer than the gap.
gcBox Grown(const gcBox& box, float gap) { return {box.left - gap, box.top - gap, box.right + gap, box.bottom + gap}; }

}  // namespace

gcBox SweptBox(const gcRise& rise, float halfWidth, float halfHeight) {
    return {std::min(rise.from.x, rise.to.x) - halfWidth, std::min(rise.from.y, rise.to.y) - halfHeight,
            std::max(rise.from.x, rise.to.x) + halfWidth, std::max(rise.from.y, rise.to.y) + halfHeight};
}

gcRise KeepRiseClear(gcRise rise, float halfWidth, float halfHeight, float anchorY, const std::vector<gcBox>& boxes,
                     float gap) {
    // Each round moves the rise up or left only, so it settles within a round per box.
    for (size_t round = 0; round <= boxes.size(); ++round) {
        bool moved = false;
        for (const gcBox& box : boxes) {
            const gcBox keep = Grown(box, gap);
            const gcBox swept = SweptBox(rise, halfWidth, halfHeight);
            if (!swept.Meets(keep)) continue;
            if (box.top > anchorY) {
                Shift(rise, 0.0f, keep.top - swept.bottom);
            } else {
                Shift(rise, keep.left - swept.right, 0.0f);
            }
            moved = true;
        }
        if (!moved) break;
    }
    // On the screen: neither end's box reaches above the top edge (a rise up gets shorter).
    rise.to.y = std::max(rise.to.y, halfHeight);
    rise.from.y = std::max(rise.from.y, halfHeight);
    return rise;
}
