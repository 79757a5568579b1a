/*
 * Builds the two-step scale animation shared by both room panels and runs it from OnEnable. Start
 * then deactivates the panel, so the animation a player sees begins with a later activation.
 */
#include "economy/unlock_room_panel.h"

#include "platform/authoring.h"

namespace soiree {
namespace {

constexpr float kHiddenScale = 0.01f;

}  // namespace

void PopInRoomPanel(GameObject& panel, Chain& running, float maxScale, float endScale, float maxScaleTime,
                    float endScaleTime) {
    // Stopping the old chain first keeps two animations from writing the same scale.
    running.Kill();
    Transform& transform = panel.transform();
    // Each pop-in restarts from here, even after one cut short. With the default fields it reaches
    // 1.25 after 1 second and 1.0 after 1.25 seconds.
    transform.SetLocalScale(Vector3(kHiddenScale));
    running = tween::NewChain(panel);
    running.Append(tween::Scale(transform, maxScale, maxScaleTime))
        .Append(tween::Scale(transform, endScale, endScaleTime))
        .SetEase(Ease::InSine);
}

void UnlockRoomPanel::Start() {
    gameObject().SetActive(false);
}

void UnlockRoomPanel::OnEnable() {
    PopInRoomPanel(gameObject(), _popIn, maxScale, endScale, maxScaleTime, endScaleTime);
}

SOIREE_AUTHORED(UnlockRoomPanel, Field("maxScale", &UnlockRoomPanel::maxScale, Positive),
                Field("endScale", &UnlockRoomPanel::endScale, Positive),
                Field("maxScaleTime", &UnlockRoomPanel::maxScaleTime, NotNegative),
                Field("endScaleTime", &UnlockRoomPanel::endScaleTime, NotNegative))

}  // namespace soiree
