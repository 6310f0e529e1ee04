/*
 * Mask helpers for shadows. GaussianBlur blurs in two separable passes, along rows and then along
 * columns, with a normalised kernel. ShiftMask moves a mask by whole pixels and fills with zeros.
 */
#include "tools/content_builder/paint/soft_shadow.h"

#include <cmath>

namespace ContentBuilder {

void GaussianBlur(std::vector<float>& mask, int width, int height, float sigma) {
    if (sigma <= 0.0f || width <= 0 || height <= 0) return;
    // sigma 1 gives reach 3, a kernel of 7 taps.
    const int reach = static_cast<int>(std::ceil(3.0f * sigma));
    std::vector<float> kernel(static_cast<size_t>(2 * reach + 1));
    float total = 0.0f;
    for (int i = -reach; i <= reach; ++i) {
        kernel[static_cast<size_t>(i + reach)] = std::exp(-0.5f * static_cast<float>(i * i) / (sigma * sigma));
        total += kernel[static_cast<size_t>(i + reach)];
    }
    // Normalised to sum 1, so a uniform interior keeps its value. Near the border the taps outside
    // are skipped without renormalising, so values fade there.
    for (float& k : kernel) k /= total;

    // The rows go into a separate buffer because each output reads its neighbours' unblurred
    // values. The column pass then writes back into mask.
    std::vector<float> pass(mask.size(), 0.0f);
    auto at = [width](int x, int y) { return static_cast<size_t>(y) * width + x; };
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            float sum = 0.0f;
            for (int i = -reach; i <= reach; ++i)
                if (x + i >= 0 && x + i < width) sum += kernel[static_cast<size_t>(i + reach)] * mask[at(x + i, y)];
            pass[at(x, y)] = sum;
        }
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            float sum = 0.0f;
            for (int i = -reach; i <= reach; ++i)
                if (y + i >= 0 && y + i < height) sum += kernel[static_cast<size_t>(i + reach)] * pass[at(x, y + i)];
            mask[at(x, y)] = sum;
        }
}

std::vector<float> ShiftMask(const std::vector<float>& mask, int width, int height, int dx, int dy) {
    std::vector<float> out(mask.size(), 0.0f);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // Each output pixel reads the pixel the shift moved into it.
            const int sx = x - dx, sy = y - dy;
            if (sx >= 0 && sy >= 0 && sx < width && sy < height)
                out[static_cast<size_t>(y) * width + x] = mask[static_cast<size_t>(sy) * width + sx];
        }
    return out;
}

}  // namespace ContentBuilder
