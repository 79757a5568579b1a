#pragma once
// A marker at the screen's edge that points toward a world object while that object is out of
// sight, with a short text beside it kept on screen. It follows an authored target (the tutorial's
// arrow, whose hint it repeats) or one set at run time, and shows nothing while the target is hidden
// or on screen; a target on screen whose world hint would run off the screen, or was not drawn
// readable (the window fades world labels near the screen's boxes), gets its text shown whole on a
// band across the screen instead, without the marker.
#include <optional>
#include <string>

#include "platform/cameras.h"
#include "platform/scene.h"
#include "platform/ui.h"
#include "platform/ui_screen.h"

namespace soiree {

class EdgePointer : public Component {
public:
    // Authored.
    Ref<GameObject> target;     // followed while active in the scene
    Ref<TextLabel> hintSource;  // optional: its text is the pointer's text
    Ref<GameObject> body;       // the visuals, shown while pointing
    Ref<RectTransform> marker;  // turned toward the target; drawn pointing right
    Ref<RectTransform> plate;   // the text's backing, kept whole on screen
    Ref<TextLabel> label;
    float edgeMargin = 90.0f;  // from the safe area's sides and bottom, canvas units
    float topMargin = 260.0f;  // from its top, below the counters, canvas units
    // From the safe area's bottom to the band that stands in for a hint not drawn readable near
    // the top, above the buttons there, canvas units.
    float captionMargin = 170.0f;

    // Points at `object` with `text` instead of the authored target; `Clear` stops pointing.
    void PointAt(GameObject& object, std::string text);
    void Clear();

    bool IsPointing() const;
    // Where the marker stands (at the target itself for a cut hint) and the screen direction it
    // points in (unit length), pixels.
    Vector2 MarkerPosition() const;
    Vector2 Direction() const { return _direction; }

    void Awake() override;
    void LateUpdate() override;

private:
    // The screen box a world hint's text covers where it stands; none without a shown world hint
    // in front of the camera.
    std::optional<Rect> HintBox() const;
    void ShowMarker(bool shown);
    // Puts the text's backing as near `wanted` as it goes whole inside the safe area.
    void PlacePlate(const Vector2& wanted, const Rect& safe, float scale);

    Ref<Camera> _camera;
    Vector2 _direction{1.0f, 0.0f};
    Vector2 _plateSize{0.0f};  // as authored
};

}  // namespace soiree
