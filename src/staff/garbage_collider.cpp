/*
 * Counts the trigger-stay calls its own cleaner spends in the zone and, once the count reaches the
 * dump's drop time, throws the stack in and sends the cleaner on. Entering reports the arrival to
 * the cleaner, staying fills the bar, and leaving hides the bar and clears the cleaner's flags.
 * Awake looks up the dump and the cleaner, and the handlers return early when one they need is
 * missing.
 */
#include "staff/garbage_collider.h"

#include <vector>

#include "platform/authoring.h"
#include "platform/log.h"
#include "platform/tween.h"
#include "player/garbage.h"
#include "player/garbage_bag.h"
#include "production/resource.h"
#include "staff/cleaner.h"

namespace soiree {

void GarbageCollider::Awake() {
    _garbage = gameObject().GetComponentInParent<Garbage>(true);
    if (!_garbage)
        Log::Error(gameObject().Path() + ": GarbageCollider needs a Garbage among its ancestors");
    // An unset MyOficer and a collider without an OfficerType4 both leave player null and end in
    // the same error below.
    if (MyOficer)
        player = MyOficer->gameObject().GetComponent<OfficerType4>();
    if (!player)
        Log::Error(gameObject().Path() + ": GarbageCollider.MyOficer: not the collider of an OfficerType4");
}

void GarbageCollider::OnTriggerEnter(Collider& other) {
    if (IsMyOfficer(other) && player)
        player->AchievePointGarbage();
}

void GarbageCollider::OnTriggerStay(Collider& other) {
    if (!IsMyOfficer(other) || !player || !_garbage)
        return;
    OfficerType4& cleaner = *player;
    if (cleaner.Resources().empty()) {
        HideBar();
        _timer = 0;
        cleaner.TrashingBool = false;
        return;
    }
    const float dropTime = _garbage->DropTime();
    if (playerProgressBar)
        playerProgressBar->ChealProgress(static_cast<float>(_timer) / dropTime);
    // The bar is drawn before the count goes up: with a drop time of 3 it shows 0, 1/3 and 2/3,
    // and the third call unloads.
    _timer += 1;
    if (dropTime > static_cast<float>(_timer))
        return;
    HideBar();
    // Unloading comes first, so the cleaner makes its next choice with the old stack already
    // forgotten.
    Unload(cleaner);
    cleaner.TrashingBool = false;
    cleaner.OnCollectorChoose();
    _timer = 0;
}

void GarbageCollider::OnTriggerExit(Collider& other) {
    if (!IsMyOfficer(other) || !player)
        return;
    HideBar();
    player->OnGarbage = false;
    player->TrashingBool = false;
}

void GarbageCollider::HideBar() {
    if (playerProgressBar)
        playerProgressBar->gameObject().SetActive(false);
}

// The lists empty at once; the items and bags finish their hops on their own.
void GarbageCollider::Unload(OfficerType4& cleaner) {
    // A copy, so the loop walks a fixed list whatever happens to the cleaner's own.
    const std::vector<Ref<GameObject>> items = cleaner.Resources();
    for (const Ref<GameObject>& item : items) {
        if (!item)
            continue;
        ThrowIn(*item);
        if (Resource* resource = item->GetComponent<Resource>())
            resource->ToggleCollectable(false);
    }
    const std::vector<Ref<GarbageBag>> bags = cleaner.GarbageBags();
    for (const Ref<GarbageBag>& bag : bags) {
        if (bag)
            ThrowIn(bag->gameObject());
    }
    cleaner.ForgetStack();
}

void GarbageCollider::ThrowIn(GameObject& item) {
    // The pack hop must not fight the throw.
    if (TweenSystem* tweens = scene().GetSystem<TweenSystem>())
        tweens->KillTweensOf(item);
    // Reparented before the jump, so that local zero, the jump's target, is this zone's origin.
    item.transform().SetParent(&transform());
    Chain chain = tween::NewChain(gameObject());
    chain.Append(tween::JumpLocal(item.transform(), Vector3(0.0f), kThrowJumpPower, 1, kThrowSeconds));
    // The Ref is tested because the item may already be gone when the hop ends.
    chain.AppendCallback([target = Ref<GameObject>(item)] {
        if (target)
            target->scene().Destroy(*target);
    });
}

SOIREE_AUTHORED(GarbageCollider, Field("playerProgressBar", &GarbageCollider::playerProgressBar),
                Field("MyOficer", &GarbageCollider::MyOficer), Shown("timer", &GarbageCollider::Timer))

}  // namespace soiree
