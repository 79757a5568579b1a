#pragma once
// Moves a screen burst to the upgrade row that was just bought, so the confetti comes out of what
// the player tapped; a purchase made elsewhere (a room) bursts where the burst was authored.
#include "platform/scene.h"
#include "platform/signal_bus.h"
#include "platform/ui.h"

namespace soiree {

struct UpgradeSignal;

class BoughtRowBurst : public Component {
public:
    Ref<GameObject> panel;  // authored: the upgrade panel whose rows are looked up

    void Construct(SignalBus& signalBus);
    void Awake() override;
    void Start() override;

private:
    void OnUpgrade(const UpgradeSignal& signal);

    SignalBus* _signalBus = nullptr;
    Ref<RectTransform> _rect;
    Vector2 _authored{0.0f};
};

}  // namespace soiree
