/*
 * Turns linear progress into eased progress, pinning t to exactly 0 or 1 at the ends.
 */
#include "engine/tween/ease.h"

#include <cmath>

namespace eng {

float evaluate(Ease ease, float t, float overshoot) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    switch (ease) {
    case Ease::Linear: return t;
    case Ease::OutQuad: return 1 - (1 - t) * (1 - t);
    case Ease::InBack: return t * t * ((overshoot + 1) * t - overshoot);
    // At t = 0.5 and the default overshoot, u = -0.5 and the result is about 1.088.
    case Ease::OutBack: {
        const float u = t - 1;
        return 1 + u * u * ((overshoot + 1) * u + overshoot);
    }
    case Ease::InOutSine: return -(std::cos(3.14159265358979f * t) - 1) / 2;
    }
    return t;
}

} // namespace eng
