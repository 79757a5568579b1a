/*
 * Records haptic requests and passes enabled ones on to the device. The free functions hold no
 * state: each looks up the current runtime's service when called, so the record and the enabled
 * flag are those of the game current at that moment.
 */
#include "platform/haptics.h"

#include "platform/game_runtime.h"

namespace soiree {

const char* HapticPulseName(HapticPulse pulse) {
    switch (pulse) {
        case HapticPulse::Selection:
            return "Selection";
        case HapticPulse::Success:
            return "Success";
        case HapticPulse::MediumImpact:
            return "MediumImpact";
    }
    return "Unknown";
}

void HapticsService::Request(HapticPulse pulse) {
    // Recorded before the device runs. The entry reads as delivered whenever haptics are enabled,
    // even if no device was given.
    _requests.push_back({pulse, _enabled});
    if (_enabled && _device)
        _device(pulse);
}

namespace Haptics {

void Selection() {
    CurrentRuntime().haptics().Request(HapticPulse::Selection);
}
void Success() {
    CurrentRuntime().haptics().Request(HapticPulse::Success);
}
void MediumImpact() {
    CurrentRuntime().haptics().Request(HapticPulse::MediumImpact);
}

bool IsEnabled() {
    return CurrentRuntime().haptics().IsEnabled();
}
void SetEnabled(bool enabled) {
    CurrentRuntime().haptics().SetEnabled(enabled);
}

const std::vector<HapticRequest>& Requests() {
    return CurrentRuntime().haptics().Requests();
}

}  // namespace Haptics
}  // namespace soiree
