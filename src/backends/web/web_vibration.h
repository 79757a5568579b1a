#pragma once
// The game's haptic pulses on a phone's vibration motor, through the page's navigator.vibrate;
// nothing where the browser has none (desktops, iOS). Main thread only.
#include "platform/haptics.h"

namespace soiree::web {

// How long each pulse runs the motor, in milliseconds.
int VibrationMilliseconds(HapticPulse pulse);

void Vibrate(HapticPulse pulse);

}  // namespace soiree::web
