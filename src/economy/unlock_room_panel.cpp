/*
 * Plays the grow-and-settle animation of the purchase panels. Start switches the panel off, and
 * OnEnable restarts the animation, whose chain is held in _popIn. Both panel types take their
 * fields and behaviour from one base class.
 */
#include "economy/unlock_room_panel.h"

#include "platform/authoring.h"

namespace soiree {
namespace {

constexpr float kHiddenScale = 0.01f;

std::vector<AuthoredField> RoomPurchasePanelFields() {
    using namespace authored;
    return {Field("maxScale", &RoomPurchasePanel::maxScale, Positive),
            Field("endScale", &RoomPurchasePanel::endScale, Positive),
            Field("maxScaleTime", &RoomPurchasePanel::maxScaleTime, NotNegative),
            Field("endScaleTime", &RoomPurchasePanel::endScaleTime, NotNegative)};
}

// Both types carry the same fields, so they are declared here rather than through SOIREE_AUTHORED
// (which spells a field list per type).
[[maybe_unused]] const bool kAuthoredUnlockRoomPanel =
    authored::Declare<UnlockRoomPanel>("UnlockRoomPanel", RoomPurchasePanelFields());
[[maybe_unused]] const bool kAuthoredUnlockRoomPanel2 =
    authored::Declare<UnlockRoomPanel2>("UnlockRoomPanel2", RoomPurchasePanelFields());

}  // namespace

void PopInRoomPanel(GameObject& panel, Chain& running, float maxScale, float endScale, float maxScaleTime,
                    float endScaleTime) {
    // Stops the old chain before the scale is reset; otherwise two chains would write the same
    // scale.
    running.Kill();
    Transform& transform = panel.transform();
    transform.SetLocalScale(Vector3(kHiddenScale));
    running = tween::NewChain(panel);
    // With the default values the scale runs from 0.01 to 1.25 in one second, then to 1.0 in a
    // quarter of a second.
    running.Append(tween::Scale(transform, maxScale, maxScaleTime))
        .Append(tween::Scale(transform, endScale, endScaleTime))
        .SetEase(Ease::InSine);
}

void RoomPurchasePanel::Start() {
    gameObject().SetActive(false);
}

void RoomPurchasePanel::OnEnable() {
    PopInRoomPanel(gameObject(), _popIn, maxScale, endScale, maxScaleTime, endScaleTime);
}

}  // namespace soiree
