/*
 * Computes pixels per layout unit, answering 1 when a size is not positive, since the ratios and
 * logarithms need positive values.
 */
#include "engine/Canvas.h"

#include <algorithm>
#include <cmath>

namespace engine {

float Canvas::ComputeScaleFactor(int screenWidth, int screenHeight) const {
    if (ReferenceWidth <= 0 || ReferenceHeight <= 0 || screenWidth <= 0 || screenHeight <= 0) {
        return 1.0f;
    }
    if (Fit) {
        return std::min(static_cast<float>(screenWidth) / ReferenceWidth,
                        static_cast<float>(screenHeight) / ReferenceHeight);
    }
    // A 720 by 780 screen on 360 by 780 gives logs 1 and 0; Match 0.5 yields about 1.41.
    const float lw = std::log2(static_cast<float>(screenWidth) / ReferenceWidth);
    const float lh = std::log2(static_cast<float>(screenHeight) / ReferenceHeight);
    return std::exp2(lw + (lh - lw) * Match);
}

} // namespace engine
