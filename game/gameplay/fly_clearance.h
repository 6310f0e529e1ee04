#pragma once
// Where the bonus amount rises so that it covers no panel's text. The rise moves a text box,
// centred on its point, in a straight line from `from` to `to`; what it sweeps on the way is the
// box around both ends. It is kept `gap` pixels clear of the given boxes:
// - above every box whose top lies below the anchor (the counter the coin flies to): the rise is
//   lifted as far as the lowest of them needs;
// - left of every box level with the anchor or above it: the rise steps left as far as it needs;
// then neither end's box reaches above the screen's top edge (a rise up gets shorter). Boxes it
// does not meet move nothing.

#include <vector>

#include "engine/core/value_types.h"

struct gcBox {
    float left = 0.0f, top = 0.0f, right = 0.0f, bottom = 0.0f;

    // Overlap of more than an edge.
    bool Meets(const gcBox& other) const {
        return left < other.right && other.left < right && top < other.bottom && other.top < bottom;
    }
};

struct gcRise {
    QRV::JS_VECTOR2 from;
    QRV::JS_VECTOR2 to;
};

// The box a centred text of that half size sweeps along the rise.
gcBox SweptBox(const gcRise& rise, float halfWidth, float halfHeight);

gcRise KeepRiseClear(gcRise rise, float halfWidth, float halfHeight, float anchorY, const std::vector<gcBox>& boxes,
                     float gap);
