#include "platform/haptics.h"

#include <utility>

namespace soiree {
namespace {

struct HapticsState {
    bool enabled = true;
    std::function<void(HapticPulse)> device;
    std::vector<HapticRequest> requests;
};

HapticsState& State() {
    static HapticsState state;
    return state;
}

void Request(HapticPulse pulse) {
    HapticsState& state = State();
    state.requests.push_back({pulse, state.enabled});
    if (state.enabled && state.device) state.device(pulse);
}

}  // namespace

const char* HapticPulseName(HapticPulse pulse) {
    switch (pulse) {
        case HapticPulse::Selection: return "Selection";
        case HapticPulse::Success: return "Success";
        case HapticPulse::MediumImpact: return "MediumImpact";
    }
    return "Unknown";
}

namespace Haptics {

void Selection() { Request(HapticPulse::Selection); }
void Success() { Request(HapticPulse::Success); }
void MediumImpact() { Request(HapticPulse::MediumImpact); }

bool IsEnabled() { return State().enabled; }
void SetEnabled(bool enabled) { State().enabled = enabled; }

void SetDevice(std::function<void(HapticPulse)> device) { State().device = std::move(device); }

const std::vector<HapticRequest>& Requests() { return State().requests; }

void Reset() {
    State().requests.clear();
    State().enabled = true;
}

}  // namespace Haptics
}  // namespace soiree
