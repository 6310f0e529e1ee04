// The board geometry of a picture size: the "settings" every level of that size shares.
#pragma once

#include "tools/content_builder/theme/theme.h"

namespace ContentBuilder {

// The geometry of the size, or null when theme.h has none.
const Theme::BoardGeometry* BoardFor(int size);

}  // namespace ContentBuilder
