/*
 * An upgrade signal and a direct PlayPurchaseFx call both end in Play. Awake subscribes only if
 * `onUpgrades` is set and the bus is already there, so Construct has to run before it.
 */
#include "presentation/purchase_fx.h"

#include "frame/signals.h"
#include "platform/authoring.h"
#include "platform/log.h"

namespace soiree {

void PurchaseFx::Construct(SignalBus& signalBus) {
    _signalBus = &signalBus;
}

void PurchaseFx::Awake() {
    // Only reported: the subscription still goes ahead, and Play then does nothing.
    if (!effect)
        Log::Error(gameObject().Path() + ": PurchaseFx needs its effect");
    if (onUpgrades && _signalBus)
        _signalBus->Subscribe<UpgradeSignal>(*this, &PurchaseFx::OnUpgrade);
}

void PurchaseFx::Play() {
    if (effect)
        effect->Play();
}

void PurchaseFx::OnUpgrade(const UpgradeSignal&) {
    Play();
}

void PlayPurchaseFx(GameObject& bought) {
    if (PurchaseFx* fx = bought.GetComponentInChildren<PurchaseFx>(true))
        fx->Play();
}

SOIREE_AUTHORED(PurchaseFx, Field("effect", &PurchaseFx::effect),
                Field("onUpgrades", &PurchaseFx::onUpgrades))

}  // namespace soiree
