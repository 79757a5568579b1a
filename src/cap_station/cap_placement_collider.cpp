/*
 * Serves the cap station's queue by counting trigger-stay steps in `_timer`. Each step comes from
 * either the attendant's collider or the avatar's; once the attendant is hired, the avatar's no
 * longer count. When the count reaches kServeSteps with a guest and a cap ready, QueueGo is called
 * and the count starts over. Entering and leaving also show and hide the next stage panel for the
 * avatar.
 */
#include "cap_station/cap_placement_collider.h"

#include "cap_station/cap_attendant.h"
#include "cap_station/queue_collector.h"
#include "platform/authoring.h"
#include "platform/log.h"
#include "player/player.h"
#include "player/player_progress_bar.h"
#include "venue/stickman.h"

namespace soiree {
namespace {

Player* AvatarOf(Collider& other) {
    return other.gameObject().GetComponent<Player>();
}

}  // namespace

void CapPlacementCollider::Awake() {
    // Without a station the zone stays inert: the other methods test this reference, directly or
    // through CanServe, before they use it.
    _queueCollector = gameObject().GetComponentInParent<QueueCollector>(true);
    if (!_queueCollector)
        Log::Error(gameObject().Path() + ": CapPlacementCollider needs a QueueCollector among its ancestors");
}

bool CapPlacementCollider::IsAttendantHired() const {
    return MyOficerController && MyOficerController->IsUnlocked();
}

// Needs a queued guest, a cap in the list, and the first guest already at the queue point; guests
// behind the first do not matter. An empty reference at the front also gives false.
bool CapPlacementCollider::CanServe() const {
    const QueueCollector* station = _queueCollector.Get();
    if (station == nullptr || station->StickmansQueue().empty() || station->AvailableCaps().empty())
        return false;
    const Stickman* first = station->StickmansQueue().front().Get();
    return first != nullptr && first->IsAchieveQueuePoint();
}

void CapPlacementCollider::OnTriggerEnter(Collider& other) {
    if (AvatarOf(other) == nullptr || !_queueCollector)
        return;
    if (GameObject* panel = _queueCollector->NextStagePanel())
        panel->SetActive(true);
}

void CapPlacementCollider::OnTriggerStay(Collider& other) {
    if (MyOficer && &other == MyOficer.Get()) {
        ServeForAttendant();
        return;
    }
    if (IsAttendantHired())
        return;  // a hired attendant serves alone
    ServeForPlayer(other);
}

void CapPlacementCollider::ServeForAttendant() {
    if (IsAttendantHired() && CanServe()) {
        // Counted before the bar is drawn, so the attendant's first step already shows 1 /
        // kBarSteps.
        _timer += 1;
        if (officerProgressBar)
            officerProgressBar->ChealProgress(static_cast<float>(_timer) / kBarSteps);
        if (_timer >= kServeSteps) {
            _queueCollector->QueueGo();
            _timer = 0;
        }
        return;
    }
    if (officerProgressBar)
        officerProgressBar->gameObject().SetActive(false);
    _timer = 0;
}

void CapPlacementCollider::ServeForPlayer(Collider& other) {
    const Player* avatar = AvatarOf(other);
    // The avatar's own trigger colliders are passed over, so they add no steps to the count.
    if (avatar == nullptr || other.isTrigger)
        return;
    // Moving throws away the progress: the avatar must stand still for kServeSteps counted steps
    // in a row.
    if (avatar->IsMoved()) {
        HidePlayerBar();
        _timer = 0;
        return;
    }
    if (!CanServe()) {
        HidePlayerBar();
        _timer = 0;
        return;
    }
    // Drawn before counting, so the first step brings up an empty bar.
    if (playerProgressBar)
        playerProgressBar->ChealProgress(static_cast<float>(_timer) / kBarSteps);
    _timer += 1;
    if (_timer >= kServeSteps) {
        _queueCollector->QueueGo();
        _timer = 0;
        if (CollectSound)
            CollectSound->Play();
    }
}

void CapPlacementCollider::OnTriggerExit(Collider& other) {
    if (AvatarOf(other) == nullptr)
        return;
    if (_queueCollector) {
        if (GameObject* panel = _queueCollector->NextStagePanel())
            panel->SetActive(false);
    }
    HidePlayerBar();
    // A hired attendant may be partway through a serve, and the count is then his; the avatar
    // walking out must not reset it.
    if (!IsAttendantHired())
        _timer = 0;
}

void CapPlacementCollider::HidePlayerBar() {
    if (playerProgressBar)
        playerProgressBar->gameObject().SetActive(false);
}

SOIREE_AUTHORED(CapPlacementCollider, Field("playerProgressBar", &CapPlacementCollider::playerProgressBar),
                Field("officerProgressBar", &CapPlacementCollider::officerProgressBar),
                Field("MyOficer", &CapPlacementCollider::MyOficer),
                Field("MyOficerController", &CapPlacementCollider::MyOficerController),
                Field("CollectSound", &CapPlacementCollider::CollectSound),
                Shown("timer", &CapPlacementCollider::Timer))

}  // namespace soiree
