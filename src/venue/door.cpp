/*
 * Turns trigger notifications at the entrance into guests let in and swings of the leaf. Entering
 * opens the leaf, staying counts up to a call of HouseManager::QueueGo, and leaving starts the
 * delayed close. Avatar and doorman share _timer, but a hired doorman ends the avatar's counting,
 * so the two do not add up. The close runs as a named stepped routine, which lets a new arrival
 * cancel it.
 */
#include "venue/door.h"

#include "frame/signals.h"
#include "platform/authoring.h"
#include "platform/log.h"
#include "platform/tween.h"
#include "player/player.h"
#include "player/player_animation_controller.h"
#include "player/player_progress_bar.h"
#include "venue/doorman.h"
#include "venue/house_manager.h"
#include "venue/stickman.h"

namespace soiree {
namespace {

const Vector3 kOpenLeaf{0.0f, 0.0f, -130.0f};
const Vector3 kClosedLeaf{0.0f, 0.0f, 0.0f};
constexpr float kSwingSeconds = 0.5f;
constexpr float kCloseDelaySeconds = 1.5f;
constexpr float kTutorialDelaySeconds = 1.0f;

// Looks the controller up on each call; an avatar without one simply does not wave.
void SetWave(Player& player, bool wave) {
    if (auto* animation = player.gameObject().GetComponentInChildren<PlayerAnimationController>(true)) {
        animation->SetWave(wave);
    }
}

}  // namespace

namespace door_leaf {
void Open(GameObject* leaf) {
    if (leaf != nullptr)
        tween::RotateLocal(leaf->transform(), kOpenLeaf, kSwingSeconds);
}
// The open angle of -130 degrees can also be read as 230; the shortest path turns the leaf back
// through 130 degrees instead of the long way round.
void Close(GameObject* leaf) {
    if (leaf != nullptr)
        tween::RotateLocal(leaf->transform(), kClosedLeaf, kSwingSeconds, RotateMode::ShortestPath);
}
}  // namespace door_leaf

// Without a HouseManager the leaf still opens and closes, but stay notifications are ignored and
// nobody is let in.
void Door::Awake() {
    _houseManager = gameObject().GetComponentInParent<HouseManager>(true);
    _playerProgressBar = scene().FindObjectOfType<PlayerProgressBar>(true);
    if (!_houseManager)
        Log::Error(gameObject().Path() + ": Door needs a HouseManager among its ancestors");
}

void Door::FixedUpdate() {
    if (_houseManager)
        _isDoorClosed = _houseManager->AvailableSeats().empty();
}

bool Door::IsDoormanHired() const {
    return DvoreckiController && DvoreckiController->IsUnlocked();
}

// Whoever enters first cancels a pending close, so the leaf does not shut on them. _isTrig makes
// the avatar open it once per visit, even if several of its colliders enter.
void Door::OnTriggerEnter(Collider& other) {
    GameObject& entering = other.gameObject();
    if (entering.GetComponent<Stickman>() != nullptr) {
        StopStepped(kCloseRoutine);
        Open();
    }
    if (entering.GetComponent<Player>() != nullptr && !_isTrig) {
        _isTrig = true;
        StopStepped(kCloseRoutine);
        Open();
    }
}

void Door::OnTriggerStay(Collider& other) {
    if (!_houseManager)
        return;
    // Compares the collider itself, so nothing but the doorman's authored collider drives this
    // count, and only once he is hired.
    if (DvoreckiColider && &other == DvoreckiColider.Get() && IsDoormanHired()) {
        _timer += 1;
        if (_timer >= kDoormanStaysPerGuest) {
            // The director decides whether anyone can go in.
            _houseManager->QueueGo();
            _timer = 0;
            // _isDoorClosed dates from the last FixedUpdate, before QueueGo took a seat, so the
            // leaf still opens for the guest who gets the last one.
            if (!_isDoorClosed)
                Open();
        }
        return;
    }
    if (Player* player = other.gameObject().GetComponent<Player>())
        OnPlayerStay(*player);
}

// The avatar waves while standing still even when the doorman does the work or no seat is free;
// only the counting below depends on those.
void Door::OnPlayerStay(Player& player) {
    if (!player.IsMoved())
        SetWave(player, true);
    if (IsDoormanHired())
        return;
    // With no free seat the progress is dropped, so a full 46 notifications are needed once a seat
    // appears.
    if (_houseManager->AvailableSeats().empty()) {
        _isTrig = false;
        IsPlayerStayInTrig = false;
        _timer = 0;
        return;
    }
    IsPlayerStayInTrig = true;
    _timer += 1;
    if (_timer < kPlayerStaysPerGuest)
        return;
    // QueueGo returns false when it sent nobody, and then no greeting is played.
    if (_houseManager->QueueGo() && LetInSound)
        LetInSound->Play();
    _tutor += 1;
    if (_tutor >= kGuestsBeforeTutorial && !_tutorial) {
        _tutorial = true;
        StartStepped(kTutorialRoutine, StartTutorIE());
    }
    _timer = 0;
}

void Door::OnTriggerExit(Collider& other) {
    GameObject& leaving = other.gameObject();
    if (Player* player = leaving.GetComponent<Player>()) {
        _isTrig = false;
        if (_playerProgressBar)
            _playerProgressBar->gameObject().SetActive(false);
        IsPlayerStayInTrig = false;
        _timer = 0;
        SetWave(*player, false);
        StartClosing();
        return;
    }
    // HouseManager flags only the guest sent in last, so earlier guests leaving do not shut the
    // leaf on those behind. Clearing the flag keeps a second collider of the same guest from
    // starting the close again.
    if (Stickman* stickman = leaving.GetComponent<Stickman>();
        stickman != nullptr && stickman->isDoorStickman) {
        StartClosing();
        stickman->isDoorStickman = false;
    }
}

void Door::Open() {
    door_leaf::Open(door.Get());
}

void Door::Close() {
    door_leaf::Close(door.Get());
}

void Door::StartClosing() {
    StartStepped(kCloseRoutine, DoorCloseIE());
}

// The swing itself takes 0.5 s, so the leaf is shut 2 s after the routine starts.
SteppedRoutine Door::DoorCloseIE() {
    co_await WaitForSeconds(kCloseDelaySeconds);
    Close();
}

SteppedRoutine Door::StartTutorIE() {
    Log::Debug("StartTutorIE");
    co_await WaitForSeconds(kTutorialDelaySeconds);
    _signalBus->Fire(DoorTutorialSignal{});
}

SOIREE_AUTHORED(Door, Field("door", &Door::door), Field("DvoreckiController", &Door::DvoreckiController),
                Field("DvoreckiColider", &Door::DvoreckiColider), Field("LetInSound", &Door::LetInSound),
                Shown("timer", &Door::Timer), Shown("tutor", &Door::Tutor),
                Shown("IsDoorClosed", &Door::IsDoorClosed),
                Shown("IsPlayerStayInTrig", &Door::IsPlayerStayInTrig))

}  // namespace soiree
