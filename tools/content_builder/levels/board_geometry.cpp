/*
 * Looks up the board geometry for a picture size by scanning Theme::kBoards in order and returning
 * the first entry with that size.
 */
#include "tools/content_builder/levels/board_geometry.h"

namespace ContentBuilder {

const Theme::BoardGeometry* BoardFor(int size) {
    for (const Theme::BoardGeometry& b : Theme::kBoards)
        if (b.size == size) return &b;
    return nullptr;
}

}  // namespace ContentBuilder
