#pragma once
// Seeded random draws for painting particle effects, and the flight, fade and confetti palette
// both painters give their shapes. A particle's path is worked out from its effect's pattern and
// its index each frame, so painters keep no per-particle state and the same moment always looks
// the same. Shared by the world's and the screen's particle painters.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <optional>

#include "platform/color.h"
#include "platform/math.h"

namespace soiree {

// Bright paper colours confetti draws from; the effect's own colour is one more choice.
inline constexpr std::array<Color, 6> kConfettiPalette = {
    Color::FromHex(0xFF4F8BFF), Color::FromHex(0xFFD23FFF), Color::FromHex(0x3BCEACFF),
    Color::FromHex(0x4D9DE0FF), Color::FromHex(0x9B5DE5FF), Color::FromHex(0xFF8C42FF),
};

inline constexpr float kParticleTurn = 2.0f * math::kPi;

// Shapes that fall or fly fade out over this last share of the play.
inline constexpr float kParticleFadeShare = 0.3f;

// Opacity of a shape `progress` of the way through its play: full, then fading over the last share.
inline float ParticleFadeOut(float progress) {
    return std::clamp((1.0f - progress) / kParticleFadeShare, 0.0f, 1.0f);
}

// Offset after `t` seconds of a particle thrown at `velocity` under the pull `gravity` (down y)
// against linear air drag `drag`: it tends to the terminal fall speed gravity / drag. In metres
// for the world (Vector3), in element heights for the screen (Vector2).
template <class Vec>
Vec DraggedFlight(const Vec& velocity, float gravity, float drag, float t) {
    Vec terminal(0.0f);
    terminal.y = -gravity / drag;
    return terminal * t + (velocity - terminal) * ((1.0f - std::exp(-drag * t)) / drag);
}

// `color` half-way to white, at opacity `alpha`: the light of a star, the pale band of a note.
inline Color HalfWhite(const Color& color, float alpha) {
    return {0.5f + 0.5f * color.r, 0.5f + 0.5f * color.g, 0.5f + 0.5f * color.b, alpha};
}

// A well-mixed 32-bit hash.
constexpr uint32_t ParticleHash(uint32_t x) {
    x ^= x >> 16;
    x *= 0x7FEB352Du;
    x ^= x >> 15;
    x *= 0x846CA68Bu;
    x ^= x >> 16;
    return x;
}

// The random draws of one particle: the same pattern, index and salt always give the same sequence.
// Painters use salts of their own so that the world and the screen do not throw the same shapes.
class ParticleDraws {
public:
    ParticleDraws(uint32_t pattern, int index, uint32_t salt)
        : _state(ParticleHash(pattern ^ ParticleHash(static_cast<uint32_t>(index) + salt))) {}

    // In [0, 1).
    float Next() {
        _state = ParticleHash(_state + 0x9E3779B9u);
        return static_cast<float>(_state >> 8) * (1.0f / 16777216.0f);
    }
    float Between(float low, float high) { return low + (high - low) * Next(); }
    // A unit vector in the floor plane.
    Vector3 Heading() {
        const float angle = 2.0f * math::kPi * Next();
        return {std::cos(angle), 0.0f, std::sin(angle)};
    }
    // A point in the unit ball, denser nowhere.
    Vector3 InBall() {
        const float y = Between(-1.0f, 1.0f);
        const float ring = std::sqrt(std::max(0.0f, 1.0f - y * y));
        const float angle = 2.0f * math::kPi * Next();
        return Vector3(ring * std::cos(angle), y, ring * std::sin(angle)) * std::cbrt(Next());
    }
    // A confetti piece's paper: one of kConfettiPalette or the effect's own colour `own`.
    Color Paper(const Color& own) {
        const auto pick = static_cast<size_t>(Next() * static_cast<float>(kConfettiPalette.size() + 1));
        return pick < kConfettiPalette.size() ? kConfettiPalette[pick] : own;
    }

private:
    uint32_t _state;
};

// Where a sparkle's star is in its shine: `age` seconds since it lit up, and its brightness from 0
// to 1 and back over its life.
struct StarShine {
    float age;
    float envelope;
};

// A sparkle's star lights up in the first 55 % of the play and shines for 30 to 45 % of it;
// nothing while it is dark, `time` seconds into a play of `duration`.
inline std::optional<StarShine> DrawStarShine(ParticleDraws& draw, float time, float duration) {
    const float birth = draw.Between(0.0f, 0.55f) * duration;
    const float life = draw.Between(0.3f, 0.45f) * duration;
    const float age = time - birth;
    if (age < 0.0f || age > life)
        return std::nullopt;
    return StarShine{age, std::sin(math::kPi * age / life)};
}

}  // namespace soiree
