#pragma once
// A bar's player zone: tells the bar whether the avatar stands still in it (and plays the avatar's
// craft pose meanwhile), and shows the stack-full indicator once per stay when the avatar arrives
// with a full stack. An avatar carrying garbage is not served and is ignored here.
#include "platform/physics.h"
#include "platform/routines.h"
#include "platform/scene.h"

namespace soiree {

class Player;
class PlayerResourceCollector;
class PlayerSettings;
class UpgradeConfigs;

class GeneratorCollider : public Component {
public:
    // The indicator shows this long after an avatar with a full stack enters, for kMaxShownMs.
    static constexpr int kMaxDelayMs = 150;
    static constexpr int kMaxShownMs = 1000;

    void Construct(const PlayerSettings& playerSettings, const UpgradeConfigs& upgradeConfigs);
    void Awake() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerStay(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

    bool IsGenerate() const { return _isGenerate; }
    bool IsMax() const { return _isMax; }
    void SetMax(bool m) { _isMax = m; }

private:
    // The avatar behind `other`, if it is one this zone serves.
    Player* ServedPlayer(const Collider& other) const;
    Routine ShowFullOnEnter();

    Ref<PlayerResourceCollector> _playerResourceCollector;
    const UpgradeConfigs* _upgradeConfigs = nullptr;
    bool _isGenerate = false;
    bool _isMax = false;
};

}  // namespace soiree
