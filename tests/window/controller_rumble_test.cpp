// The window's haptic device: every pulse the game asks for becomes a rumble a player can feel and
// tell from the others.
#include "backends/sdl/controller_rumble.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace soiree {
namespace {

// A pulse kind is checked only if it is listed here, both for strength and against the others.
constexpr HapticPulse kPulses[] = {HapticPulse::Selection, HapticPulse::Success, HapticPulse::MediumImpact};

bool operator==(const sdl::RumbleShape& a, const sdl::RumbleShape& b) {
    return a.low == b.low && a.high == b.high && a.milliseconds == b.milliseconds;
}

TEST(RumbleFor, EveryPulseIsFeltAndEachKindFeelsItsOwnWay) {
    for (HapticPulse pulse : kPulses) {
        SCOPED_TRACE(HapticPulseName(pulse));
        const sdl::RumbleShape shape = sdl::RumbleFor(pulse);
        // The stronger of the two motors decides, so a pulse may leave one of them still.
        EXPECT_GE(std::max(shape.low, shape.high), 8000) << "too weak to feel";
        EXPECT_GE(shape.milliseconds, 20u) << "too short to feel";
        EXPECT_LE(shape.milliseconds, 150u) << "a pulse, not a buzz";
        // Shapes differ if any one of low, high or duration does, so two pulses may share a
        // strength as long as their lengths differ.
        for (HapticPulse other : kPulses) {
            if (other != pulse) {
                EXPECT_FALSE(shape == sdl::RumbleFor(other)) << HapticPulseName(other);
            }
        }
    }
    // Compares the two motors' strengths added together and leaves duration out. Success is not
    // ranked against either.
    const sdl::RumbleShape selection = sdl::RumbleFor(HapticPulse::Selection);
    const sdl::RumbleShape medium = sdl::RumbleFor(HapticPulse::MediumImpact);
    EXPECT_LT(selection.low + selection.high, medium.low + medium.high)
        << "a light tick under a purchase's thump";
}

}  // namespace
}  // namespace soiree
