#pragma once
// The two rooms the player buys and the staff members that become available as the house grows.
//
// A room is bought with a screen button shown while the avatar stands at its entrance: the room
// opens (its closed placeholder, which bars the doorways to the avatar and the guests, goes away
// and the navigation mesh is rebuilt), one placement of the room (and every bar that comes with
// the room) is built for free, the price is paid, the drinks value rises one level and a level-up
// panel shows a second later. A staff member becomes available (its figure and purchase spot are
// shown) when the placement configured for it is built, and the side camera presents it for five
// seconds. Rooms and availabilities are stored and shown again at every start, without the
// presentation.
//
// The room flags are restored when the component is injected, before any object wakes: the bars
// and placements of the rooms read them on their own wake. An open room's placeholder is hidden on
// wake, so the navigation mesh built after the scene has woken already leads into it.
#include <cstdint>

#include "platform/audio.h"
#include "platform/routines.h"
#include "platform/scene.h"
#include "platform/signal_bus.h"
#include "platform/store.h"
#include "platform/ui.h"

namespace soiree {

class CameraController;
class Collector;
class GameManager;
class Player;
class TutorialManager;
class UpgradeConfigs;
struct UnlockOfficerSignal;

class RoomUnlocker : public Component {
public:
    // Store keys of the rooms and of the staff members' availability.
    static constexpr const char* kRoom1Key = "Room1";
    static constexpr const char* kRoom2Key = "Room2";
    static constexpr const char* kOfficer1Key = "Officer1";
    static constexpr const char* kOfficer2Key = "Officer2";
    static constexpr const char* kOfficer3Key = "Officer3";
    static constexpr const char* kOfficerType2Key = "OfficerType2";
    static constexpr const char* kOfficerType3Key = "OfficerType3";
    static constexpr const char* kOfficerType4Key = "OfficerType4";
    static constexpr const char* kOfficer2Type4Key = "Officer2Type4";
    // How long the controls stay locked before the level-up panel, and how long a new staff member
    // is presented.
    static constexpr int kLevelUpDelayMs = 1000;
    static constexpr int kPresentationMs = 5000;

    // Authored.
    Ref<GameObject> roomToUnlock;  // room 1 as it looks when open
    Ref<GameObject> tempRoom;      // room 1's closed placeholder
    Ref<GameObject> roomToUnlock2;
    Ref<GameObject> tempRoom2;
    Ref<GameObject> buttonToUnlock;   // room 1's purchase panel at the entrance named "1"
    Ref<GameObject> buttonToUnlock1;  // room 1's purchase panel at its other entrance
    Ref<GameObject> buttonToUnlock2;  // room 2's purchase panel
    int32_t price = 500;
    int32_t price2 = 1500;
    Ref<GameObject> officerType2ToUnlock;   // doorman
    Ref<GameObject> officerType3ToUnlock;   // cap attendant
    Ref<GameObject> officerType4ToUnlock1;  // cleaners
    Ref<GameObject> officerType4ToUnlock2;
    Ref<GameObject> officerToUnlock;  // waiters
    Ref<GameObject> officerToUnlock1;
    Ref<GameObject> officerToUnlock2;
    Ref<Collector> officerCollectorToUnlock;
    Ref<Collector> officerCollectorToUnlock1;
    Ref<Collector> officerCollectorToUnlock2;
    Ref<Collector> officerType2CollectorToUnlock;
    Ref<Collector> officerType3CollectorToUnlock;
    Ref<Collector> officerType4CollectorToUnlock1;
    Ref<Collector> officerType4CollectorToUnlock2;
    Ref<GameObject> capUpgrade;  // shown together with the cap attendant
    Ref<GameObject> beerpong;    // carries the placement given with room 1
    Ref<GameObject> grill;       // carries the placement given with room 2
    Ref<GameObject> levelUpPanel;
    Ref<GameObject> levelUpPanel2;
    Ref<GameObject> _arrow;  // the pointer of the staff presentation
    Ref<AudioSource> UIClickSound;
    Ref<AudioSource> OpenSound;
    Ref<TutorialManager> tutorialManager;

    bool IsUnlocked = false;   // room 1 is open
    bool IsUnlocked2 = false;  // room 2 is open

    void Construct(SignalBus& signalBus, GameManager& gameManager, CameraController& cameraController,
                   const UpgradeConfigs& upgradeConfigs, KeyValueStore& store);
    void Awake() override;
    void Start() override;
    void FixedUpdate() override;

    // The click handlers of room 1's two buttons and of room 2's button. With too little money
    // (possible only between two fixed steps) they do nothing.
    void UnlockRoom();
    void UnlockRoom2();
    // Makes the staff member tied to the built placement available and presents it.
    void UnlockOfficer(const UnlockOfficerSignal& signal);
    // Five seconds of the side camera on `target`, with the arrow over it and the controls locked.
    Routine UnlockMiniTutorial(Ref<GameObject> target);

    GameObject* ButtonToUnlock() const { return buttonToUnlock.Get(); }
    GameObject* ButtonToUnlock1() const { return buttonToUnlock1.Get(); }
    GameObject* ButtonToUnlock2() const { return buttonToUnlock2.Get(); }
    GameObject* Room1() const { return roomToUnlock.Get(); }
    Collector* OfficerCollectorToUnlock() const { return officerCollectorToUnlock.Get(); }
    Collector* OfficerCollectorToUnlock1() const { return officerCollectorToUnlock1.Get(); }
    Collector* OfficerCollectorToUnlock2() const { return officerCollectorToUnlock2.Get(); }
    Collector* OfficerType2CollectorToUnlock() const { return officerType2CollectorToUnlock.Get(); }
    Collector* OfficerType3CollectorToUnlock() const { return officerType3CollectorToUnlock.Get(); }
    Collector* OfficerType4CollectorToUnlock1() const { return officerType4CollectorToUnlock1.Get(); }
    Collector* OfficerType4CollectorToUnlock2() const { return officerType4CollectorToUnlock2.Get(); }
    // Whether `collector` is one of the seven placements that make a staff member available.
    bool IsStaffPlacement(const Collector& collector) const;

    // For the dump and tests.
    bool IsOfficerUnlocked1() const { return _isOfficerUnlocked1; }
    bool IsOfficerUnlocked2() const { return _isOfficerUnlocked2; }
    bool IsOfficerUnlocked3() const { return _isOfficerUnlocked3; }
    bool IsOfficerType2Unlocked() const { return _isOfficerType2Unlocked; }
    bool IsOfficerType3Unlocked() const { return _isOfficerType3Unlocked; }
    bool IsOfficerType4Unlocked() const { return _isOfficerType4Unlocked; }
    bool IsOfficer2Type4Unlocked() const { return _isOfficer2Type4Unlocked; }

private:
    // One row of the staff availability table: the placement, what it shows, the flag and key.
    struct StaffSlot {
        Ref<Collector> RoomUnlocker::*collector;
        Ref<GameObject> RoomUnlocker::*shown;
        bool RoomUnlocker::*flag;
        const char* key;
    };
    static const StaffSlot kStaffSlots[7];

    // Finds the button inside `panel` and its label, shows `roomPrice` on it and registers `click`.
    Ref<Button> SetUpButton(const Ref<GameObject>& panel, const char* field, int32_t roomPrice,
                            void (RoomUnlocker::*click)());
    void ShowStaff(const StaffSlot& slot);
    void PlayPurchaseFeedback();
    // Builds the placement on `holder` without payment.
    void UnlockFreeCollector(const Ref<GameObject>& holder);
    // Builds every bar that comes with the second room, as the next start would.
    void UnlockBarsOfRoom2();
    // The part of a purchase both rooms share once the free placement is built: payment, looks,
    // flag and doors; the controls lock until the level-up a second later.
    void OpenRoom(int32_t roomPrice, const Ref<GameObject>& room, const Ref<GameObject>& placeholder,
                  bool& flag, const char* key, const Ref<GameObject>& panel);
    // Unlocks the controls, shows `panel` and raises the drinks level by one.
    Routine LevelUpLater(Ref<GameObject> panel);
    // Rebuilds the navigation mesh so the doorways of an opened room lead in.
    void RebuildNavigation();
    void LockControl();
    void UnlockControl();

    SignalBus* _signalBus = nullptr;
    GameManager* _gameManager = nullptr;
    CameraController* _cameraController = nullptr;
    const UpgradeConfigs* _upgradeConfigs = nullptr;
    KeyValueStore* _store = nullptr;
    Ref<Player> _player;
    Ref<Button> _unlockButton;
    Ref<Button> _unlockButton1;
    Ref<Button> _unlockButton2;
    bool _isOfficerUnlocked1 = false;
    bool _isOfficerUnlocked2 = false;
    bool _isOfficerUnlocked3 = false;
    bool _isOfficerType2Unlocked = false;
    bool _isOfficerType3Unlocked = false;
    bool _isOfficerType4Unlocked = false;
    bool _isOfficer2Type4Unlocked = false;
};

}  // namespace soiree
