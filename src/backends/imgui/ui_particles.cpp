/*
 * Turns the playing particle effects on UI elements into flat quads in the UI's command list.
 * AppendUiParticles gathers what one effect's particles share into a ScreenBurst, then hands it to
 * the confetti or the sparkle function, which works out each particle from its index and the
 * burst's time. Nothing is stored between frames, so there is no simulation step to keep in order.
 * Lengths are worked out in element heights and become pixels through the burst's unit.
 */
#include "backends/imgui/ui_particles.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#include "platform/particle_draws.h"

namespace soiree::ui_draw {

namespace {

// Confetti in element heights: thrown up at these speeds per second, pulled down against drag.
constexpr float kConfettiGravity = 3.2f;
constexpr float kConfettiDrag = 1.6f;
// Fractions of the element's height: on an element 200 pixels high a piece is 10 pixels wide and 6
// high.
constexpr float kConfettiWidth = 0.05f;
constexpr float kConfettiHeight = 0.03f;

// Seeds the screen's particles apart from the world's.
constexpr uint32_t kScreenSalt = 0x2545F491u;

// A rectangle of `width` x `height` pixels turned by `angle` about `centre`.
UiCommand Piece(const Vector2& centre, float width, float height, float angle, const Color& color) {
    // At angle zero the corners run lower-left, upper-left, upper-right, lower-right. The renderer
    // reads corners 1 and 3 as opposite ends of an upright image, so this order must stay.
    const Vector2 along = Vector2(std::cos(angle), std::sin(angle)) * (0.5f * width);
    const Vector2 across = Vector2(-std::sin(angle), std::cos(angle)) * (0.5f * height);
    UiCommand command;
    command.quad = {
        {centre - along - across, centre - along + across, centre + along + across, centre + along - across}};
    command.color = color;
    return command;
}

// Holds the effect by reference, so a burst must not outlive the loop step that builds it.
struct ScreenBurst {
    const ParticleEffect& effect;
    uint32_t pattern;  // the effect's seed pattern, worked out once a frame
    Vector2 centre;
    float unit;  // the element's height in pixels
    float time;
    float duration;
    int count;
};

void AppendConfetti(const ScreenBurst& burst, std::vector<UiCommand>& commands) {
    const float t = burst.time;
    const float alpha = ParticleFadeOut(t / burst.duration);
    for (int i = 0; i < burst.count; ++i) {
        ParticleDraws draw(burst.pattern, i, kScreenSalt);
        // From 27 to 153 degrees, so every piece starts upwards; y grows up the screen here.
        const float heading = draw.Between(0.15f, 0.85f) * math::kPi;  // upwards, fanned out
        const float speed = draw.Between(0.6f, 1.9f);
        const Vector2 velocity(std::cos(heading) * speed * 1.3f, std::sin(heading) * speed);
        const Vector2 offset = DraggedFlight(velocity, kConfettiGravity, kConfettiDrag, t);
        const float flutter = 0.04f * std::sin(t * draw.Between(5.0f, 9.0f) + kParticleTurn * draw.Next());
        const Vector2 position = burst.centre + (offset + Vector2(flutter, 0.0f)) * burst.unit;
        // The cosine narrows the piece as if it tumbled in depth. The floor of 0.15 keeps it
        // visible edge-on: a 10 pixel width shrinks to 1.5 at the least.
        const float flip =
            std::max(0.15f, std::abs(std::cos(draw.Between(6.0f, 12.0f) * t + kParticleTurn * draw.Next())));
        const float spin = draw.Between(-5.0f, 5.0f) * t + kParticleTurn * draw.Next();
        const Color paper = draw.Paper(burst.effect.color);
        commands.push_back(Piece(position, kConfettiWidth * flip * burst.unit, kConfettiHeight * burst.unit,
                                 spin, paper.WithAlpha(alpha)));
    }
}

// Four-pointed stars that light up one after another over the element and go out.
void AppendSparkles(const ScreenBurst& burst, std::vector<UiCommand>& commands) {
    const Color& tint = burst.effect.color;
    for (int i = 0; i < burst.count; ++i) {
        ParticleDraws draw(burst.pattern, i, kScreenSalt);
        const std::optional<StarShine> shine = DrawStarShine(draw, burst.time, burst.duration);
        // An empty result means this star is not lit at this moment, so it adds no commands.
        if (!shine)
            continue;
        const auto [age, envelope] = *shine;
        const float angle = kParticleTurn * draw.Next();
        // The square root evens the spread over the area; without it the stars would crowd the
        // centre.
        const float reach = std::sqrt(draw.Next()) * 0.6f;
        const Vector2 position =
            burst.centre +
            Vector2(std::cos(angle) * reach * 1.5f, std::sin(angle) * reach + 0.05f * age) * burst.unit;
        const float size = draw.Between(0.06f, 0.1f) * envelope * burst.unit;
        const float turn = draw.Between(-0.3f, 0.3f);
        const Color light = HalfWhite(tint, tint.a * envelope);
        // Two thin bars, one lying and one standing, cross to make the four points.
        commands.push_back(Piece(position, size, size * 0.18f, turn, light));
        commands.push_back(Piece(position, size * 0.18f, size, turn, light));
        UiCommand core;
        const float half = size * 0.14f;
        core.quad = {{position + Vector2(-half, -half), position + Vector2(-half, half),
                      position + Vector2(half, half), position + Vector2(half, -half)}};
        core.color = Color{1.0f, 1.0f, 1.0f, tint.a * envelope};
        // The renderer picks its shape from this name; without one the core would be a square.
        core.sprite = "circle";
        commands.push_back(core);
    }
}

}  // namespace

void AppendUiParticles(const Scene& scene, std::vector<UiCommand>& commands) {
    for (const ParticleEffect* effect : scene.Active<ParticleEffect>()) {
        if (!effect->isPlaying())
            continue;
        const auto* element = effect->gameObject().GetComponent<RectTransform>();
        if (element == nullptr)
            continue;
        const Rect rect = element->ScreenRect();
        // The lower bound keeps the fade's division and the loop's fmod away from zero.
        const float duration = std::max(0.05f, effect->duration);
        // A looping effect starts over after each duration: at 2.5 seconds with a duration of 1
        // its time is 0.5. A negative particle count becomes zero and draws nothing.
        const ScreenBurst burst{*effect,
                                effect->PatternSeed(),
                                rect.center(),
                                rect.height,
                                effect->loop ? std::fmod(effect->elapsed(), duration) : effect->elapsed(),
                                duration,
                                std::clamp(effect->particleCount, 0, kMaximumParticlesPerEffect)};
        if (effect->style == ParticleStyle::Confetti)
            AppendConfetti(burst, commands);
        if (effect->style == ParticleStyle::Sparkle)
            AppendSparkles(burst, commands);
    }
}

}  // namespace soiree::ui_draw
