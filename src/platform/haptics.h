#pragma once
// Haptic pulses. Each running game has one HapticsService (in its GameRuntime); the game calls the
// Haptics functions directly, which reach the current game's service. Every request is recorded
// (tests and the headless runner read the record); while enabled, requests also reach the device
// the front end handed in at boot (the window's rumble on a game controller). While disabled (the
// player's "Vibration" setting off) requests are recorded as suppressed and reach no device.
// Main thread only.
#include <functional>
#include <utility>
#include <vector>

namespace soiree {

enum class HapticPulse { Selection, Success, MediumImpact };

const char* HapticPulseName(HapticPulse pulse);

struct HapticRequest {
    HapticPulse pulse;
    bool delivered;  // false when haptics were disabled at the time
};

using HapticDevice = std::function<void(HapticPulse)>;

class HapticsService {
public:
    // `device` plays delivered pulses; empty: none is played. It is the caller's and must stay
    // callable while the service lives.
    explicit HapticsService(HapticDevice device = {}) : _device(std::move(device)) {}

    void Request(HapticPulse pulse);
    bool IsEnabled() const { return _enabled; }
    void SetEnabled(bool enabled) { _enabled = enabled; }
    const std::vector<HapticRequest>& Requests() const { return _requests; }

private:
    bool _enabled = true;
    HapticDevice _device;
    std::vector<HapticRequest> _requests;
};

// The current game's haptics service.
namespace Haptics {

void Selection();
void Success();
void MediumImpact();

bool IsEnabled();
void SetEnabled(bool enabled);

const std::vector<HapticRequest>& Requests();

}  // namespace Haptics
}  // namespace soiree
