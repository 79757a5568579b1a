/*
 * Keeps the stress scene moving: walkers draw a new destination each time they have arrived and
 * paused, and bobbing items run on a tween started once. The fields registered at the end can be
 * set from authored content.
 */
#include "app/shared/stress_components.h"

#include "platform/authoring.h"
#include "platform/random.h"
#include "platform/scene.h"
#include "platform/tween.h"

namespace soiree {
namespace {
// Remaining distance under which a walker counts as arrived.
constexpr float kArrivedDistance = 0.2f;
}  // namespace

void StressWalker::Start() {
    _agent = Ref<NavAgent>(gameObject().GetComponent<NavAgent>());
}

void StressWalker::Update() {
    NavAgent* agent = _agent.Get();
    if (agent == nullptr || !agent->isActiveAndEnabled())
        return;
    if (agent->hasDestination() && agent->remainingDistance() > kArrivedDistance)
        return;
    // Time adds up only once the agent has arrived. Without a destination the pause is skipped, so
    // a new walker sets off on its first update with an active agent.
    _waited += scene().time().deltaTime;
    if (agent->hasDestination() && _waited < pause)
        return;
    _waited = 0.0f;
    agent->SetDestination(
        Vector3(RandomRange(areaMin.x, areaMax.x), areaMin.y, RandomRange(areaMin.z, areaMax.z)));
}

void StressBob::Start() {
    Transform& at = transform();
    // Half the period goes up and the yoyo loop brings it back: a period of 1 is 0.5 s each way.
    tween::MoveLocal(at, at.localPosition() + Vector3(0.0f, height, 0.0f), 0.5f * period)
        .SetEase(Ease::InOutSine)
        .SetLoops(kEndlessLoops, LoopType::Yoyo);
}

SOIREE_AUTHORED(StressWalker, Field("areaMin", &StressWalker::areaMin),
                Field("areaMax", &StressWalker::areaMax), Field("pause", &StressWalker::pause, NotNegative))
SOIREE_AUTHORED(StressBob, Field("height", &StressBob::height), Field("period", &StressBob::period, Positive))

}  // namespace soiree
