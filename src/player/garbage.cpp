/*
 * A counter of stay notifications drives the dump: entering picks a progress bar, staying fills
 * it, and at dropTime ThrowAway passes each carried object to ThrowIn and empties the collector's
 * lists. _isTrig latches so that one full count gives one throw, and Reset clears both latch and
 * counter. The objects outlive the lists, each being destroyed at the end of its own hop.
 */
#include "player/garbage.h"

#include <vector>

#include "platform/authoring.h"
#include "platform/tween.h"
#include "player/garbage_bag.h"
#include "player/player.h"
#include "player/player_progress_bar.h"
#include "player/player_resource_collector.h"
#include "player/stack_indicators.h"
#include "production/resource.h"

namespace soiree {

void Garbage::OnTriggerEnter(Collider& other) {
    if (other.gameObject().GetComponent<Player>() == nullptr)
        return;
    // The bar is chosen once per entry, so a stack that fills up during the stay keeps the bar it
    // started with.
    const bool full = FullTextOBject && FullTextOBject->activeInHierarchy();
    _playerProgressBar = full ? _playerFullProgressBar : _playerUsualProgressBar;
}

void Garbage::OnTriggerStay(Collider& other) {
    const Player* player = other.gameObject().GetComponent<Player>();
    PlayerResourceCollector* stack = PlayerResourceCollectorSC.Get();
    if (player == nullptr || stack == nullptr)
        return;
    // Moving restarts the count from zero instead of pausing it. After a throw, the emptied
    // Resources list brings the next stay here, which releases the latch.
    if (player->IsMoved() || stack->Resources.empty()) {
        Reset();
        return;
    }
    // Drawn before the count goes up: with dropTime 30 the first stay shows 0/30, and the
    // thirtieth shows 29/30, raises the timer to 30 and throws.
    if (_playerProgressBar)
        _playerProgressBar->ChealProgress(static_cast<float>(_timer) / dropTime);
    _timer += 1;
    if (dropTime > static_cast<float>(_timer) || _isTrig)
        return;
    _isTrig = true;
    if (_playerProgressBar)
        _playerProgressBar->gameObject().SetActive(false);
    if (GarbageSound)
        GarbageSound->Play();
    ThrowAway(*stack);
}

void Garbage::OnTriggerExit(Collider&) {
    Reset();
}

void Garbage::Reset() {
    _isTrig = false;
    if (_playerProgressBar)
        _playerProgressBar->gameObject().SetActive(false);
    _timer = 0;
}

// The lists empty at once; the items and bags finish their hops on their own.
void Garbage::ThrowAway(PlayerResourceCollector& stack) {
    // Copied so that the loop holds even if a call inside it changes the collector's own list; the
    // bags below are treated alike.
    const std::vector<Ref<GameObject>> items = stack.Resources;
    for (const Ref<GameObject>& item : items) {
        if (!item)
            continue;
        ThrowIn(*item);
        if (Resource* resource = item->GetComponent<Resource>())
            resource->ToggleCollectable(false);
    }
    const std::vector<Ref<GarbageBag>> bags = stack.GarbageBags;
    for (const Ref<GarbageBag>& bag : bags) {
        if (bag)
            ThrowIn(bag->gameObject());
    }
    FullFx::SetHeight(scene(), kFullFxRestHeight);
    stack.ClearGarbage();
    stack.Resources.clear();
    stack.GarbageBags.clear();
    FullFx::Toggle(scene(), false);
}

void Garbage::ThrowIn(GameObject& item) {
    // The stack's own sway must not fight the hop.
    if (TweenSystem* tweens = scene().GetSystem<TweenSystem>())
        tweens->KillTweensOf(item);
    // Parented before the hop is built, since its target of zero is in the parent's local space
    // and so means the dump's own origin.
    item.transform().SetParent(&transform());
    Chain chain = tween::NewChain(gameObject());
    chain.Append(tween::JumpLocal(item.transform(), Vector3(0.0f), kThrowJumpPower, 1, kThrowSeconds));
    // Captures a Ref instead of a plain reference, because the item may be destroyed by something
    // else before the 0.3 second hop ends.
    chain.AppendCallback([target = Ref<GameObject>(item)] {
        if (target)
            target->scene().Destroy(*target);
    });
}

SOIREE_AUTHORED(Garbage, Field("dropTime", &Garbage::dropTime, Positive),
                Field("garbagePoint", &Garbage::garbagePoint),
                Field("garbagePoint2", &Garbage::garbagePoint2),
                Field("_playerUsualProgressBar", &Garbage::_playerUsualProgressBar),
                Field("_playerFullProgressBar", &Garbage::_playerFullProgressBar),
                Field("FullTextOBject", &Garbage::FullTextOBject),
                Field("PlayerResourceCollectorSC", &Garbage::PlayerResourceCollectorSC),
                Field("GarbageSound", &Garbage::GarbageSound), Shown("timer", &Garbage::Timer),
                Shown("isTrig", &Garbage::IsTrig))

}  // namespace soiree
