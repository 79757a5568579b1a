#pragma once
// Haptic pulses: a process-wide service the game calls directly. Every request is recorded (tests
// and the headless runner read the record); while enabled, requests also reach the installed
// device, which the window supplies (a short rumble on a game controller). While disabled (the
// player's "Vibration" setting off) requests are recorded as suppressed and reach no device.
// Main thread only.
#include <functional>
#include <vector>

namespace soiree {

enum class HapticPulse { Selection, Success, MediumImpact };

const char* HapticPulseName(HapticPulse pulse);

struct HapticRequest {
    HapticPulse pulse;
    bool delivered;  // false when haptics were disabled at the time
};

namespace Haptics {

void Selection();
void Success();
void MediumImpact();

bool IsEnabled();
void SetEnabled(bool enabled);

// The device that plays delivered pulses; an empty function removes it.
void SetDevice(std::function<void(HapticPulse)> device);

const std::vector<HapticRequest>& Requests();
// Forgets the record and re-enables haptics; the device stays. For tests and new sessions.
void Reset();

}  // namespace Haptics
}  // namespace soiree
