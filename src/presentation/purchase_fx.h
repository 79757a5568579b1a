#pragma once
// A celebration when something is bought: plays its particle effect (with the effects below it).
// On the avatar it answers every bought upgrade level and room (both report an UpgradeSignal);
// on a staff member the hire plays it (PlayPurchaseFx).
#include "platform/audio.h"
#include "platform/scene.h"
#include "platform/signal_bus.h"

namespace soiree {

struct UpgradeSignal;

class PurchaseFx : public Component {
public:
    Ref<ParticleEffect> effect;  // authored
    bool onUpgrades = false;     // authored: play at every UpgradeSignal

    void Construct(SignalBus& signalBus);
    void Awake() override;
    void Play();

private:
    void OnUpgrade(const UpgradeSignal& signal);

    SignalBus* _signalBus = nullptr;
};

// Plays the first PurchaseFx on `bought` or below it, if there is one.
void PlayPurchaseFx(GameObject& bought);

}  // namespace soiree
