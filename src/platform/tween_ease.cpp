/*
 * Turns linear progress into eased progress with one closed formula per curve, both for single
 * tweens and for a chain's whole timeline. Progress at or beyond either end is answered before a
 * formula runs, so rounding in the sine or the Back terms can't leave a value just short of its
 * end. The function keeps no state.
 */
#include <cmath>

#include "platform/tween.h"

namespace soiree {
namespace {
// Overshoot of the Back curves: about 10% past the end.
constexpr float kBackOvershoot = 1.70158f;
constexpr float kBackInOutOvershoot = kBackOvershoot * 1.525f;
}  // namespace

float EaseValue(Ease ease, float t) {
    if (t <= 0.0f)
        return 0.0f;
    if (t >= 1.0f)
        return 1.0f;
    const float halfPi = math::kPi * 0.5f;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1.0f - std::cos(t * halfPi);
        case Ease::OutSine:
            return std::sin(t * halfPi);
        case Ease::InOutSine:
            return 0.5f * (1.0f - std::cos(t * math::kPi));
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            // Out curves are the In curve mirrored: at t = 0.5 this gives 1 - 0.25 = 0.75, where
            // InQuad gives 0.25.
            return 1.0f - (1.0f - t) * (1.0f - t);
        case Ease::InOutQuad:
            return t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * (1.0f - t) * (1.0f - t);
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic: {
            const float u = 1.0f - t;
            return 1.0f - u * u * u;
        }
        case Ease::InOutCubic: {
            if (t < 0.5f)
                return 4.0f * t * t * t;
            const float u = 1.0f - t;
            return 1.0f - 4.0f * u * u * u;
        }
        case Ease::InBack:
            return t * t * ((kBackOvershoot + 1.0f) * t - kBackOvershoot);
        case Ease::OutBack: {
            const float u = t - 1.0f;
            return 1.0f + u * u * ((kBackOvershoot + 1.0f) * u + kBackOvershoot);
        }
        case Ease::InOutBack: {
            // Both halves must meet at t = 0.5: the first has u = 1 and gives 0.5 * (s + 1 - s) =
            // 0.5, the second has u = -1 and gives 0.5 * (-1 + 2) = 0.5.
            const float s = kBackInOutOvershoot;
            if (t < 0.5f) {
                const float u = 2.0f * t;
                return 0.5f * u * u * ((s + 1.0f) * u - s);
            }
            const float u = 2.0f * t - 2.0f;
            return 0.5f * (u * u * ((s + 1.0f) * u + s) + 2.0f);
        }
    }
    return t;
}

}  // namespace soiree
