#pragma once
// The doorman (`OfficerType2`): once hired he stands in the entrance, and the door lets one guest in every 26
// of his stay notifications. He waves while the house has free seats and stops 1.5 s after the last free seat
// is taken; a seat freeing up meanwhile keeps him waving.
//
// The hired flag is stored under the doorman's instance key. He hides himself on wake; the room
// unlocker shows him once his placement is built.
#include <cstdint>
#include <string>

#include "platform/audio.h"
#include "platform/routines.h"
#include "platform/scene.h"
#include "platform/signal_bus.h"
#include "platform/store.h"
#include "platform/ui.h"
#include "venue/doorman.h"

namespace soiree {

class GameManager;
class HouseManager;
class OfficerType2Button;
class PlayerAnimationController;

class OfficerType2 final : public Doorman {
public:
    static constexpr const char* kWawingEndRoutine = "WawingEndIE";
    static constexpr float kWavingEndSeconds = 1.5f;

    // Authored.
    int32_t cost = 0;
    Ref<GameObject> panel;  // the hire panel with the price; shown until hired
    Ref<TextLabel> priceLabel;
    Ref<AudioSource> UIClickSound;

    void Construct(SignalBus& signalBus, GameManager& gameManager, KeyValueStore& store);
    void Awake() override;
    void Start() override;
    void FixedUpdate() override;

    // The hire button's click handler; does nothing with too little money.
    void UnlockOfficer();
    // The stored hire value under the doorman's key.
    int32_t UnlockerOfficer() const;
    void SetUnlockerOfficer(int32_t value);
    void ToggleWaving(bool toggle);

    bool IsUnlocked() const override { return _isUnlocked; }
    bool Waving() const { return _waving; }
    bool EndWawingBool() const { return _endWawingBool; }

private:
    SteppedRoutine WawingEndIE();

    SignalBus* _signalBus = nullptr;
    GameManager* _gameManager = nullptr;
    KeyValueStore* _store = nullptr;
    std::string _unlockerOfficerS;
    Ref<OfficerType2Button> _button;
    Ref<Button> _but;
    Ref<PlayerAnimationController> _animationController;
    Ref<HouseManager> _houseManager;
    bool _isUnlocked = false;
    bool _waving = false;
    bool _endWawingBool = false;
};

}  // namespace soiree
