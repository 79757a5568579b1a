#include "backends/web/web_vibration.h"

#include <emscripten/emscripten.h>

// JavaScript: kept out of the C++ formatter, which would break it.
// clang-format off
EM_JS(void, soiree_vibrate, (int milliseconds), {
    if (navigator.vibrate) navigator.vibrate(milliseconds);
});
// clang-format on

namespace soiree::web {

int VibrationMilliseconds(HapticPulse pulse) {
    switch (pulse) {
        case HapticPulse::Selection:
            return 10;
        case HapticPulse::Success:
            return 35;
        case HapticPulse::MediumImpact:
            return 20;
    }
    return 0;
}

void Vibrate(HapticPulse pulse) {
    soiree_vibrate(VibrationMilliseconds(pulse));
}

}  // namespace soiree::web
