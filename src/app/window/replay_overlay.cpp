/*
 * Builds the UI commands shown over a replay: a ring for each held touch, a fading dot for each
 * other touch and, while paused, a dark band with a text across the screen. Sizes follow the
 * screen's height, so the markers keep their proportions at any resolution.
 */
#include "app/window/replay_overlay.h"

#include <algorithm>

#include "platform/ui.h"

namespace soiree {
namespace {

// Marker sizes as fractions of the screen's height.
constexpr float kHeldRingRadius = 0.03f;
constexpr float kTapDotRadius = 0.018f;
constexpr float kPausedTextHeight = 0.04f;

const Color kHeldRingColor{1.0f, 0.35f, 0.2f, 0.9f};
const Color kTapDotColor{1.0f, 0.9f, 0.2f, 0.85f};
const Color kPausedTextColor{1.0f, 1.0f, 1.0f, 1.0f};
const Color kPausedBandColor{0.0f, 0.0f, 0.0f, 0.55f};

// The corners start at the least x and y and go along y first; the paused band below lists its
// corners in the same order.
ui_draw::Quad Square(const Vector2& centre, float radius) {
    return {{{centre.x - radius, centre.y - radius},
             {centre.x - radius, centre.y + radius},
             {centre.x + radius, centre.y + radius},
             {centre.x + radius, centre.y - radius}}};
}

}  // namespace

// The label lives in the overlay's own scene, and the text command only points to it, so the
// overlay must outlive the use of its commands.
ReplayOverlay::ReplayOverlay() : _labels("ReplayOverlay") {
    auto& label = _labels.CreateObject("Paused").AddComponent<TextLabel>();
    label.SetText("PAUSED");
    _pausedLabel = &label;
}

const std::vector<ui_draw::UiCommand>& ReplayOverlay::Build(const std::vector<ReplayTouch>& touches,
                                                            bool paused, int screenWidth, int screenHeight) {
    // The list is reused: the next Build overwrites what the returned reference shows.
    _commands.clear();
    const auto height = static_cast<float>(screenHeight);
    for (const ReplayTouch& touch : touches) {
        ui_draw::UiCommand marker;
        marker.kind = ui_draw::UiCommand::Kind::Image;
        if (touch.held) {
            marker.sprite = "ring";
            marker.quad = Square(touch.point, kHeldRingRadius * height);
            marker.color = kHeldRingColor;
        } else {
            // Falls towards 0 as the frames run out. At 0.5 the dot has 80% of its full radius and
            // an alpha of 0.425.
            const float fade = static_cast<float>(touch.framesLeft) / ScriptReplay::kTapMarkerFrames;
            marker.sprite = "circle";
            marker.quad = Square(touch.point, kTapDotRadius * height * (0.6f + 0.4f * fade));
            marker.color = kTapDotColor.WithAlpha(kTapDotColor.a * std::clamp(fade, 0.0f, 1.0f));
        }
        _commands.push_back(marker);
    }
    if (paused) {
        const float lineHeight = kPausedTextHeight * height;
        const float middle = height * 0.5f;
        ui_draw::UiCommand band;
        band.kind = ui_draw::UiCommand::Kind::Image;
        // The band is two line heights tall: on a 1920 pixel screen it runs from 883.2 to 1036.8.
        band.quad = {{{0.0f, middle - lineHeight},
                      {0.0f, middle + lineHeight},
                      {static_cast<float>(screenWidth), middle + lineHeight},
                      {static_cast<float>(screenWidth), middle - lineHeight}}};
        band.color = kPausedBandColor;
        // Goes in before the text, which would otherwise lie under the band.
        _commands.push_back(band);
        ui_draw::UiCommand text;
        text.kind = ui_draw::UiCommand::Kind::Text;
        text.quad = band.quad;
        text.color = kPausedTextColor;
        text.label = _pausedLabel;
        text.pixelSize = lineHeight;
        _commands.push_back(text);
    }
    return _commands;
}

}  // namespace soiree
