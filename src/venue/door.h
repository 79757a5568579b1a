#pragma once
// The entrance: guests wait outside in the main queue, and nobody comes in on their own. While the
// avatar stands in the doorway it lets one guest in every 46 stay notifications; once the doorman
// is hired, only he does, one guest every 26. The door also starts the tutorial's door step after
// the avatar has let three guests in. The leaf swings open for whoever enters and closes 1.5 s
// after the avatar, or the guest sent in last, has left. Each guest the avatar lets in is greeted
// by a sound; the doorman works quietly, as all staff do.
#include <cstdint>

#include "platform/audio.h"
#include "platform/physics.h"
#include "platform/routines.h"
#include "platform/scene.h"
#include "platform/signal_bus.h"

namespace soiree {

class Doorman;
class HouseManager;
class PlayerProgressBar;
class Player;

class Door : public Component {
public:
    // Stay notifications per guest let in, by the avatar and by the doorman.
    static constexpr int32_t kPlayerStaysPerGuest = 46;
    static constexpr int32_t kDoormanStaysPerGuest = 26;
    // Guests the avatar lets in before the tutorial's door step starts.
    static constexpr int32_t kGuestsBeforeTutorial = 3;
    static constexpr const char* kCloseRoutine = "DoorCloseIE";
    static constexpr const char* kTutorialRoutine = "StartTutorIE";

    // Authored.
    Ref<GameObject> door;  // the leaf: it turns about its local z axis
    Ref<Doorman> DvoreckiController;
    Ref<Collider> DvoreckiColider;
    Ref<AudioSource> LetInSound;  // optional

    bool IsPlayerStayInTrig = false;

    void Construct(SignalBus& signalBus) { _signalBus = &signalBus; }
    void Awake() override;
    void FixedUpdate() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerStay(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

    int32_t Timer() const { return _timer; }
    int32_t Tutor() const { return _tutor; }
    bool IsDoorClosed() const { return _isDoorClosed; }

private:
    bool IsDoormanHired() const;
    void OnPlayerStay(Player& player);
    void Open();
    void Close();
    void StartClosing();
    SteppedRoutine DoorCloseIE();
    SteppedRoutine StartTutorIE();

    SignalBus* _signalBus = nullptr;
    Ref<HouseManager> _houseManager;
    Ref<PlayerProgressBar> _playerProgressBar;
    bool _isTrig = false;
    int32_t _timer = 0;
    bool _tutorial = false;
    int32_t _tutor = 0;
    bool _isDoorClosed = false;
};

// The leaf's poses and swing, shared by both doors.
namespace door_leaf {
void Open(GameObject* leaf);
void Close(GameObject* leaf);
}  // namespace door_leaf

}  // namespace soiree
