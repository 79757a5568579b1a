#include "backends/gl/particle_painter.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/particle_draws.h"
#include "platform/ui.h"

namespace soiree::gl {

namespace {

// Downward pull on glow sparks in metres per second squared.
constexpr float kGlowGravity = 6.0f;
// Confetti falls under this pull against air drag (per second): paper soon drifts down slowly.
constexpr float kConfettiGravity = 7.0f;
constexpr float kConfettiDrag = 2.2f;
// A confetti piece in metres.
constexpr float kConfettiWidth = 0.24f;
constexpr float kConfettiHeight = 0.14f;
// Coins are heavier than paper and feel no drag.
constexpr float kCoinGravity = 14.0f;
constexpr float kCoinDiameter = 0.32f;
constexpr float kCoinThickness = 0.03f;
// Banknotes: flung up, then they sail down slowly.
constexpr float kNoteGravity = 5.0f;
constexpr float kNoteDrag = 2.0f;
constexpr float kNoteWidth = 0.42f;
constexpr float kNoteHeight = 0.22f;
// Hearts rise this high over a play and sway this far sideways, in metres.
constexpr float kHeartRise = 1.1f;
constexpr float kHeartSway = 0.18f;
// How high a puff rises in all, in metres.
constexpr float kDustRise = 0.35f;

// Seeds the world's particles apart from the screen's.
constexpr uint32_t kWorldSalt = 0x632BE5ABu;

Color Shaded(const Color& color, float shade, float alpha) {
    return {std::min(1.0f, color.r * shade), std::min(1.0f, color.g * shade), std::min(1.0f, color.b * shade),
            alpha};
}

// The camera's screen axes, and the direction from the scene towards the eye.
struct Facing {
    Vector3 right;
    Vector3 up;
    Vector3 toEye;

    // The screen axes turned by `angle` in the screen plane.
    Facing Turned(float angle) const {
        const float c = std::cos(angle), s = std::sin(angle);
        return {right * c + up * s, up * c - right * s, toEye};
    }
};

// A flat lit rectangle of `width` x `height` facing the eye: the unit plane with its normal turned
// to the eye.
void AppendFacingRectangle(DrawBatch& batch, const Vector3& centre, const Facing& facing, float width,
                           float height, const Color& color) {
    Matrix4 model(1.0f);
    model[0] = Vector4(facing.right * width, 0.0f);
    model[1] = Vector4(facing.toEye, 0.0f);
    model[2] = Vector4(facing.up * height, 0.0f);
    model[3] = Vector4(centre, 1.0f);
    batch.AppendShape(MeshShape::Plane, model, color);
}

// A thin lit disc of `diameter` (times `squash` across) facing the eye.
void AppendFacingDisc(DrawBatch& batch, const Vector3& centre, const Facing& facing, float diameter,
                      float squash, float thickness, const Color& color) {
    Matrix4 model(1.0f);
    model[0] = Vector4(facing.right * (diameter * squash), 0.0f);
    model[1] = Vector4(facing.toEye * thickness, 0.0f);
    model[2] = Vector4(facing.up * diameter, 0.0f);
    model[3] = Vector4(centre, 1.0f);
    batch.AppendShape(MeshShape::Cylinder, model, color);
}

struct Burst {
    const ParticleEffect& effect;
    float time;  // into the current cycle of a looping effect
    float duration;
    Vector3 origin;
    uint32_t pattern;
    int count;
    DrawBatch& batch;
    Facing facing;
};

// Sparks spread by the golden angle and varied per index, the same fan at every play.
void PaintGlow(const Burst& burst) {
    const ParticleEffect& effect = burst.effect;
    const float progress = burst.time / burst.duration;
    const float t = burst.time;
    for (int i = 0; i < burst.count; ++i) {
        const float index = static_cast<float>(i);
        const float angle = index * 2.39996f + static_cast<float>(effect.playCount()) * 0.7f;
        const float spread = 0.6f + 0.4f * std::sin(index * 12.9898f);
        const float rise = 2.2f + 1.2f * std::cos(index * 4.1414f);
        const Vector3 velocity{std::cos(angle) * 2.0f * spread, rise, std::sin(angle) * 2.0f * spread};
        const Vector3 position =
            burst.origin + velocity * t + Vector3(0.0f, -kGlowGravity * 0.5f * t * t, 0.0f);
        const float size = 0.2f * (1.0f - 0.6f * progress);
        const Color tint = (i % 3 == 0) ? Color{1.0f, 1.0f, 1.0f, effect.color.a} : effect.color;
        burst.batch.AppendGlow(position, size, tint.WithAlpha(tint.a * (1.0f - progress)), burst.facing.right,
                               burst.facing.up);
    }
}

// Paper thrown up in a fountain that flutters down, each piece spinning in the screen plane and
// flipping over (its width swings through zero).
void PaintConfetti(const Burst& burst) {
    const float t = burst.time;
    const float alpha = ParticleFadeOut(t / burst.duration);
    for (int i = 0; i < burst.count; ++i) {
        ParticleDraws draw(burst.pattern, i, kWorldSalt);
        const Vector3 velocity =
            draw.Heading() * draw.Between(1.5f, 4.5f) + Vector3(0.0f, draw.Between(4.0f, 7.0f), 0.0f);
        Vector3 position = burst.origin + DraggedFlight(velocity, kConfettiGravity, kConfettiDrag, t);
        // Paper flutters sideways as it falls.
        position += draw.Heading() *
                    (0.15f * std::sin(t * draw.Between(5.0f, 9.0f) + kParticleTurn * draw.Next())) *
                    std::min(1.0f, 2.0f * t);
        position.y = std::max(position.y, kParticleFloorY + 0.02f);
        const float spin = draw.Between(-4.0f, 4.0f) * t + kParticleTurn * draw.Next();
        const float flip = std::cos(draw.Between(6.0f, 12.0f) * t + kParticleTurn * draw.Next());
        const Color paper = draw.Paper(burst.effect.color);
        AppendFacingRectangle(burst.batch, position, burst.facing.Turned(spin),
                              kConfettiWidth * std::max(0.15f, std::abs(flip)), kConfettiHeight,
                              paper.WithAlpha(alpha));
    }
}

// Four-pointed stars that light up one after another around the origin, twinkle and go out: two
// long thin glows crossed over a round core.
void PaintSparkle(const Burst& burst) {
    const Color& tint = burst.effect.color;
    // Stars are mostly white light with a touch of the effect's colour.
    const Color light = HalfWhite(tint, tint.a);
    for (int i = 0; i < burst.count; ++i) {
        ParticleDraws draw(burst.pattern, i, kWorldSalt);
        const std::optional<StarShine> shine = DrawStarShine(draw, burst.time, burst.duration);
        if (!shine)
            continue;
        const auto [age, envelope] = *shine;
        const float twinkle =
            0.7f + 0.3f * std::sin(age * draw.Between(18.0f, 30.0f) + kParticleTurn * draw.Next());
        const Vector3 position = burst.origin + draw.InBall() * 1.2f + Vector3(0.0f, 0.3f * age, 0.0f);
        const float size = draw.Between(0.2f, 0.34f) * envelope * twinkle;
        const Facing star = burst.facing.Turned(draw.Between(-0.4f, 0.4f));
        const Color colour = light.WithAlpha(light.a * envelope);
        burst.batch.AppendGlow(position, size, colour, star.right * 0.22f, star.up);
        burst.batch.AppendGlow(position, size, colour, star.right, star.up * 0.22f);
        burst.batch.AppendGlow(position, size * 0.45f, Color{1.0f, 1.0f, 1.0f, colour.a}, star.right,
                               star.up);
    }
}

// Soft puffs. A looping effect is a walker's footsteps: it gives off one puff after another, each
// left in the world where the walker was when it was given off; once stopped it gives off no more
// and the trail settles. A one-off effect is a cloud that puffs out at once.
void PaintDust(const Burst& burst) {
    const ParticleEffect& effect = burst.effect;
    const bool trail = effect.loop;
    const float spacing = burst.duration / static_cast<float>(std::max(burst.count, 1));
    const float elapsed = effect.elapsed();
    const float lastEmission = effect.isPlaying() ? elapsed : effect.playedFor();
    for (int i = 0; i < burst.count; ++i) {
        ParticleDraws draw(burst.pattern, i, kWorldSalt);
        float age;
        Vector3 origin = burst.origin;
        if (trail) {
            const float first = static_cast<float>(i) * spacing;
            if (lastEmission < first)
                continue;
            const float emitted =
                first + std::floor((lastEmission - first) / burst.duration) * burst.duration;
            age = elapsed - emitted;
            if (age >= burst.duration)
                continue;
            origin = effect.PositionAgo(age);
        } else {
            age = burst.time - draw.Between(0.0f, 0.2f) * burst.duration;
            if (age < 0.0f)
                continue;
        }
        const float progress = age / burst.duration;
        Vector3 position = origin + draw.Heading() * draw.Between(0.05f, 0.25f);
        position.y += kDustRise * (1.0f - std::exp(-2.5f * age));
        const float size = draw.Between(0.11f, 0.16f) * (1.0f + 2.0f * std::sqrt(progress));
        const float alpha = effect.color.a * std::min(1.0f, progress * 6.0f) * (1.0f - progress);
        burst.batch.AppendGlow(position, size, Shaded(effect.color, draw.Between(0.9f, 1.08f), alpha),
                               burst.facing.right, burst.facing.up);
    }
}

// Hearts float up over the origin one after another, swaying, swelling in and fading out. A heart
// is a square on its corner with two discs on its upper sides.
void PaintHearts(const Burst& burst) {
    for (int i = 0; i < burst.count; ++i) {
        ParticleDraws draw(burst.pattern, i, kWorldSalt);
        const float birth = draw.Between(0.0f, 0.35f) * burst.duration;
        const float life = burst.duration - birth;
        const float age = burst.time - birth;
        if (age < 0.0f)
            continue;
        const float progress = age / life;
        const float swell = std::min(1.0f, progress * 5.0f);
        const float alpha = burst.effect.color.a * ParticleFadeOut(progress);
        const float side = draw.Between(0.18f, 0.28f) * swell;
        const Vector3 start = burst.origin + burst.facing.right * draw.Between(-0.35f, 0.35f);
        const Vector3 position =
            start + Vector3(0.0f, kHeartRise * std::sqrt(progress), 0.0f) +
            burst.facing.right *
                (kHeartSway * std::sin(age * draw.Between(4.0f, 7.0f) + kParticleTurn * draw.Next()));
        const Facing tilt = burst.facing.Turned(draw.Between(-0.3f, 0.3f));
        const Color colour = Shaded(burst.effect.color, draw.Between(0.9f, 1.15f), alpha);
        const Facing diamond = tilt.Turned(0.25f * math::kPi);
        AppendFacingRectangle(burst.batch, position, diamond, side, side, colour);
        const float lobe = side * 0.5f * std::sqrt(2.0f) * 0.5f;
        for (float sign : {-1.0f, 1.0f}) {
            const Vector3 centre = position + (tilt.right * sign + tilt.up) * lobe;
            AppendFacingDisc(burst.batch, centre + tilt.toEye * 0.002f, tilt, side, 1.0f, 0.01f, colour);
        }
    }
}

// Gold coins burst up, spin about the screen's upright and settle on the floor, each a bright face
// in a darker rim.
void PaintCoins(const Burst& burst) {
    const float t = burst.time;
    const float alpha = ParticleFadeOut(t / burst.duration);
    const float restY = kParticleFloorY + 0.5f * kCoinDiameter;
    const float drop = std::max(0.0f, burst.origin.y - restY);
    for (int i = 0; i < burst.count; ++i) {
        ParticleDraws draw(burst.pattern, i, kWorldSalt);
        const Vector3 heading = draw.Heading() * draw.Between(0.5f, 1.8f);
        const float rise = draw.Between(3.5f, 6.0f);
        // A coin flies until it reaches the floor and stays there.
        const float landing = (rise + std::sqrt(rise * rise + 2.0f * kCoinGravity * drop)) / kCoinGravity;
        const float flight = std::min(t, landing);
        Vector3 position = burst.origin + heading * flight;
        position.y = std::max(burst.origin.y + rise * flight - 0.5f * kCoinGravity * flight * flight, restY);
        const float spin = std::max(
            0.12f, std::abs(std::cos(draw.Between(8.0f, 14.0f) * flight + kParticleTurn * draw.Next())));
        const float shade = draw.Between(0.9f, 1.1f);
        // A darker rim round a bright face.
        AppendFacingDisc(burst.batch, position, burst.facing, kCoinDiameter, spin, kCoinThickness,
                         Shaded(burst.effect.color, 0.72f * shade, alpha));
        AppendFacingDisc(burst.batch, position + burst.facing.toEye * kCoinThickness, burst.facing,
                         kCoinDiameter * 0.74f, spin, kCoinThickness,
                         Shaded(burst.effect.color, 1.1f * shade, alpha));
    }
}

// Banknotes flung up out of a collected pile that sail down turning and flipping, each a bill in
// the effect's colour with a pale band across its middle.
void PaintNotes(const Burst& burst) {
    const float t = burst.time;
    const float alpha = ParticleFadeOut(t / burst.duration);
    const Color& green = burst.effect.color;
    const Color band = HalfWhite(green, alpha);
    for (int i = 0; i < burst.count; ++i) {
        ParticleDraws draw(burst.pattern, i, kWorldSalt);
        const Vector3 velocity =
            draw.Heading() * draw.Between(0.8f, 2.0f) + Vector3(0.0f, draw.Between(3.0f, 5.0f), 0.0f);
        Vector3 position = burst.origin + DraggedFlight(velocity, kNoteGravity, kNoteDrag, t);
        position.y = std::max(position.y, kParticleFloorY + 0.05f);
        const Facing note = burst.facing.Turned(draw.Between(-0.6f, 0.6f) + draw.Between(-2.0f, 2.0f) * t);
        const float flip =
            std::max(0.2f, std::abs(std::cos(draw.Between(3.0f, 6.0f) * t + kParticleTurn * draw.Next())));
        const float width = kNoteWidth * flip;
        AppendFacingRectangle(burst.batch, position, note, width, kNoteHeight,
                              Shaded(green, draw.Between(0.9f, 1.1f), alpha));
        AppendFacingRectangle(burst.batch, position + note.toEye * 0.004f, note, width * 0.3f,
                              kNoteHeight * 0.7f, band);
    }
}

}  // namespace

int PaintParticles(const ParticleEffect& effect, DrawBatch& batch, const Vector3& cameraRight,
                   const Vector3& cameraUp, int budget) {
    // A UI element's effect is drawn on the screen with the UI.
    if (effect.gameObject().GetComponent<RectTransform>() != nullptr)
        return 0;
    // Only a trail of dust has anything left to show once its loop is stopped.
    if (!effect.isPlaying() && !(effect.IsFadingOut() && effect.style == ParticleStyle::Dust))
        return 0;
    const float duration = std::max(0.05f, effect.duration);
    const float elapsed = effect.elapsed();
    const int count = std::clamp(std::min(effect.particleCount, budget), 0, kMaximumParticlesPerEffect);
    if (count == 0)
        return 0;
    Vector3 toEye = glm::cross(cameraUp, cameraRight);
    if (glm::dot(toEye, toEye) > 1e-12f)
        toEye = glm::normalize(toEye);
    const Burst burst{effect,
                      effect.loop ? std::fmod(elapsed, duration) : std::max(elapsed, 0.0f),
                      duration,
                      effect.transform().position(),
                      effect.PatternSeed(),
                      count,
                      batch,
                      {cameraRight, cameraUp, toEye}};
    switch (effect.style) {
        case ParticleStyle::Glow:
            PaintGlow(burst);
            break;
        case ParticleStyle::Confetti:
            PaintConfetti(burst);
            break;
        case ParticleStyle::Sparkle:
            PaintSparkle(burst);
            break;
        case ParticleStyle::Dust:
            PaintDust(burst);
            break;
        case ParticleStyle::Hearts:
            PaintHearts(burst);
            break;
        case ParticleStyle::Coins:
            PaintCoins(burst);
            break;
        case ParticleStyle::Notes:
            PaintNotes(burst);
            break;
    }
    return count;
}

}  // namespace soiree::gl
