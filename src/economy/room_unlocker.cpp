/*
 * Sells two rooms and reveals staff, and keeps both across sessions as 0/1 values in the store.
 * Flags are restored at injection, placeholders and buttons are set up on wake, and Start brings
 * the scene in line with the flags. A click runs UnlockRoom or UnlockRoom2 into OpenRoom, which
 * pays, stores and starts a delayed level-up. A built placement arrives as UnlockOfficerSignal and
 * is looked up in kStaffSlots, the table that ties placement, figure, flag and key together.
 */
#include "economy/room_unlocker.h"

#include <limits>

#include "economy/money_converter.h"
#include "frame/camera_controller.h"
#include "frame/game_manager.h"
#include "frame/signals.h"
#include "frame/upgrade_configs.h"
#include "platform/authoring.h"
#include "platform/haptics.h"
#include "platform/log.h"
#include "platform/navigation.h"
#include "player/player.h"
#include "production/generator.h"
#include "tutorial/tutorial_manager.h"
#include "venue/collector.h"

namespace soiree {
namespace {

// An unset reference is skipped, so the callers can pass authored fields without testing them
// first.
void Show(const Ref<GameObject>& object) {
    if (object)
        object->SetActive(true);
}

void Hide(const Ref<GameObject>& object) {
    if (object)
        object->SetActive(false);
}

}  // namespace

// Compared in this order; the first match wins.
const RoomUnlocker::StaffSlot RoomUnlocker::kStaffSlots[7] = {
    {&RoomUnlocker::officerCollectorToUnlock, &RoomUnlocker::officerToUnlock,
     &RoomUnlocker::_isOfficerUnlocked1, kOfficer1Key},
    {&RoomUnlocker::officerCollectorToUnlock1, &RoomUnlocker::officerToUnlock1,
     &RoomUnlocker::_isOfficerUnlocked2, kOfficer2Key},
    {&RoomUnlocker::officerCollectorToUnlock2, &RoomUnlocker::officerToUnlock2,
     &RoomUnlocker::_isOfficerUnlocked3, kOfficer3Key},
    {&RoomUnlocker::officerType2CollectorToUnlock, &RoomUnlocker::officerType2ToUnlock,
     &RoomUnlocker::_isOfficerType2Unlocked, kOfficerType2Key},
    {&RoomUnlocker::officerType3CollectorToUnlock, &RoomUnlocker::officerType3ToUnlock,
     &RoomUnlocker::_isOfficerType3Unlocked, kOfficerType3Key},
    {&RoomUnlocker::officerType4CollectorToUnlock1, &RoomUnlocker::officerType4ToUnlock1,
     &RoomUnlocker::_isOfficerType4Unlocked, kOfficerType4Key},
    {&RoomUnlocker::officerType4CollectorToUnlock2, &RoomUnlocker::officerType4ToUnlock2,
     &RoomUnlocker::_isOfficer2Type4Unlocked, kOfficer2Type4Key},
};

void RoomUnlocker::Construct(SignalBus& signalBus, GameManager& gameManager,
                             CameraController& cameraController, const UpgradeConfigs& upgradeConfigs,
                             KeyValueStore& store) {
    // The dependencies are kept as bare pointers, so they must outlive this component.
    _signalBus = &signalBus;
    _gameManager = &gameManager;
    _cameraController = &cameraController;
    _upgradeConfigs = &upgradeConfigs;
    _store = &store;
    // Restored here rather than on wake: injection precedes every wake, and the rooms' bars and
    // placements read the room flags on theirs.
    const std::string where = gameObject().Path() + ": RoomUnlocker";
    IsUnlocked = RestoreStoredInt(*_store, kRoom1Key, 0, 0, 1, where) == 1;
    IsUnlocked2 = RestoreStoredInt(*_store, kRoom2Key, 0, 0, 1, where) == 1;
    // Staff flags are restored, shown and stored through the same table rows, which keeps a flag
    // and its key from drifting apart.
    for (const StaffSlot& slot : kStaffSlots)
        this->*slot.flag = RestoreStoredInt(*_store, slot.key, 0, 0, 1, where) == 1;
}

void RoomUnlocker::Awake() {
    _player = scene().FindObjectOfType<Player>(true);
    // An open room's doorways are free before the navigation mesh is built from the woken scene.
    if (IsUnlocked)
        Hide(tempRoom);
    if (IsUnlocked2)
        Hide(tempRoom2);
    // Both of room 1's panels get the same price and handler, so either entrance buys the same
    // room.
    _unlockButton = SetUpButton(buttonToUnlock, "buttonToUnlock", price, &RoomUnlocker::UnlockRoom);
    _unlockButton1 = SetUpButton(buttonToUnlock1, "buttonToUnlock1", price, &RoomUnlocker::UnlockRoom);
    _unlockButton2 = SetUpButton(buttonToUnlock2, "buttonToUnlock2", price2, &RoomUnlocker::UnlockRoom2);
    _signalBus->Subscribe<UnlockOfficerSignal>(*this, &RoomUnlocker::UnlockOfficer);
}

// Returns an empty reference when the panel is unset or holds no Button, and FixedUpdate skips
// such a button. A missing price label is logged but does not stop the button from being
// registered. `field` serves the log messages.
Ref<Button> RoomUnlocker::SetUpButton(const Ref<GameObject>& panel, const char* field, int32_t roomPrice,
                                      void (RoomUnlocker::*click)()) {
    if (!panel)
        return {};
    Button* button = panel->GetComponentInChildren<Button>(true);
    if (button == nullptr) {
        Log::Error(gameObject().Path() + ": RoomUnlocker." + field + ": " + panel->Path() +
                   " holds no Button");
        return {};
    }
    if (TextLabel* label = button->gameObject().GetComponentInChildren<TextLabel>(true)) {
        label->SetText(MoneyConverter::MoneyConvertVoid(static_cast<float>(roomPrice)));
    } else {
        Log::Error(gameObject().Path() + ": RoomUnlocker." + field + ": the button " +
                   button->gameObject().Path() + " holds no TextLabel for the price");
    }
    // `click` is captured by value because the parameter is gone by the time a click arrives.
    button->AddListener([this, click] { (this->*click)(); }, Watch());
    return button;
}

// Hides what is still locked. An open room gets no call here: its placeholder went away in Awake,
// and the room object is left as it stands.
void RoomUnlocker::Start() {
    if (!IsUnlocked) {
        Hide(roomToUnlock);
        Show(tempRoom);
    }
    if (!IsUnlocked2) {
        Hide(roomToUnlock2);
        Show(tempRoom2);
    }
    // Goes through ShowStaff rather than UnlockOfficer, so a restart neither plays the
    // presentation nor writes the store again.
    for (const StaffSlot& slot : kStaffSlots) {
        if (this->*slot.flag)
            ShowStaff(slot);
    }
}

// Polls the balance instead of listening for changes. With the default price of 500, a balance of
// 499 disables room 1's buttons and 500 enables them.
void RoomUnlocker::FixedUpdate() {
    const int32_t coins = _gameManager->PlayerCoins();
    if (_unlockButton)
        _unlockButton->SetInteractable(coins >= price);
    if (_unlockButton1)
        _unlockButton1->SetInteractable(coins >= price);
    if (_unlockButton2)
        _unlockButton2->SetInteractable(coins >= price2);
}

void RoomUnlocker::UnlockRoom() {
    // Must come before the free placement is built, as OpenRoom does no check of its own.
    if (_gameManager->PlayerCoins() < price)
        return;
    PlayPurchaseFeedback();
    UnlockFreeCollector(beerpong);
    // Both panels go, whichever entrance was used, because the entrance volumes react to a locked
    // room and would not hide them afterwards.
    Hide(buttonToUnlock);
    Hide(buttonToUnlock1);
    OpenRoom(price, roomToUnlock, tempRoom, IsUnlocked, kRoom1Key, levelUpPanel);
}

void RoomUnlocker::UnlockRoom2() {
    if (_gameManager->PlayerCoins() < price2)
        return;
    // The free placement and the bars are built before OpenRoom, so they already stand when it
    // rebuilds the navigation mesh.
    UnlockFreeCollector(grill);
    UnlockBarsOfRoom2();
    PlayPurchaseFeedback();
    Hide(buttonToUnlock2);
    OpenRoom(price2, roomToUnlock2, tempRoom2, IsUnlocked2, kRoom2Key, levelUpPanel2);
}

void RoomUnlocker::PlayPurchaseFeedback() {
    Haptics::MediumImpact();
    if (UIClickSound)
        UIClickSound->Play();
    if (OpenSound)
        OpenSound->Play();
}

// An unset holder, or one without a Collector, gives nothing and the purchase goes on.
void RoomUnlocker::UnlockFreeCollector(const Ref<GameObject>& holder) {
    if (!holder)
        return;
    if (Collector* collector = holder->GetComponent<Collector>())
        collector->UnlockFree();
}

void RoomUnlocker::UnlockBarsOfRoom2() {
    for (Generator* bar : scene().FindObjectsOfType<Generator>(true)) {
        // The choice rests on the bar's own state, bought but not yet built, and not on its room.
        // Bars that already stand are skipped.
        if (bar->isBought && !bar->IsBuilded())
            bar->UnlockFree();
    }
}

// `flag` is a reference to IsUnlocked or IsUnlocked2, so setting it here changes the member that
// the entrance volumes and Start read. `key` must be the store key of that same room, or the next
// start would restore the wrong one.
void RoomUnlocker::OpenRoom(int32_t roomPrice, const Ref<GameObject>& room,
                            const Ref<GameObject>& placeholder, bool& flag, const char* key,
                            const Ref<GameObject>& panel) {
    _signalBus->Fire(PayMoneySignal{roomPrice});
    Show(room);
    Hide(placeholder);
    flag = true;
    _store->SetInt(key, 1);
    // Has to follow the two visibility changes above, because the mesh is built from the scene as
    // it stands; with the placeholder still up the doorways would stay barred.
    RebuildNavigation();
    // Paired with the UnlockControl in LevelUpLater. Dropping the routine below would leave the
    // controls locked.
    LockControl();
    // Not awaited: OpenRoom returns to the click handler while the routine is still waiting.
    LevelUpLater(panel);
}

// `panel` is taken by value because a coroutine copies such parameters into its own frame, where
// they stay valid across the wait.
Routine RoomUnlocker::LevelUpLater(Ref<GameObject> panel) {
    co_await Delay(kLevelUpDelayMs);
    UnlockControl();
    Show(panel);
    // Room purchases raise the drinks level without bound; it stops at the largest level.
    const int32_t level = _upgradeConfigs->GeneratorValueLevel();
    // The limit is tested before adding, since overflow of a signed integer is undefined in C++.
    // Level 3 becomes 4, while 2147483647 stays as it is.
    _upgradeConfigs->SetGeneratorValueLevel(level < std::numeric_limits<int32_t>::max() ? level + 1 : level);
    // Sent after the level is set, so a listener that reads the configs finds the new value. The
    // empty item marks a rise that was not bought on an upgrade row; UpgradeButton sends the paid
    // item instead.
    _signalBus->Fire(UpgradeSignal{std::nullopt, UpgradeTypes::DrinksValue});
}

// Without a navigation world or a first mesh there is nothing to replace, and a later first build
// will take in the opened room anyway.
void RoomUnlocker::RebuildNavigation() {
    NavigationWorld* navigation = scene().GetSystem<NavigationWorld>();
    if (navigation == nullptr || !navigation->IsBuilt())
        return;
    // An empty string means success. A failure is logged and the room stays open and paid for; the
    // returned text completes the log sentence.
    const std::string error = navigation->Build(scene());
    if (!error.empty())
        Log::Error(gameObject().Path() + ": RoomUnlocker: the opened room's " + error);
}

bool RoomUnlocker::IsStaffPlacement(const Collector& collector) const {
    for (const StaffSlot& slot : kStaffSlots) {
        // Compares identity, not content. An unset row yields null and so cannot match a real
        // collector.
        if ((this->*slot.collector).Get() == &collector)
            return true;
    }
    return false;
}

void RoomUnlocker::UnlockOfficer(const UnlockOfficerSignal& signal) {
    const Collector* built = signal.Collector.Get();
    // Without this test a null collector would match the first row whose placement is unset, since
    // both sides would be null.
    if (built == nullptr)
        return;
    for (const StaffSlot& slot : kStaffSlots) {
        if ((this->*slot.collector).Get() != built)
            continue;
        // Not awaited, so the figure is shown and its availability stored without waiting for the
        // five seconds of presentation to end.
        UnlockMiniTutorial(this->*slot.shown);
        ShowStaff(slot);
        this->*slot.flag = true;
        _store->SetInt(slot.key, 1);
        // One placement unlocks one row. A placement found in no row falls out of the loop with
        // nothing changed.
        return;
    }
}

void RoomUnlocker::ShowStaff(const StaffSlot& slot) {
    // Rows carry no identifier, so the one that also brings capUpgrade is recognised by its flag
    // member.
    if (slot.flag == &RoomUnlocker::_isOfficerType3Unlocked)
        Show(capUpgrade);
    Show(this->*slot.shown);
}

// With no target the arrow and the side camera are skipped, but the controls are still locked for
// the full wait.
Routine RoomUnlocker::UnlockMiniTutorial(Ref<GameObject> target) {
    LockControl();
    if (target) {
        if (_arrow) {
            Show(_arrow);
            Transform& arrow = _arrow->transform();
            const Vector3 at = target->transform().position();
            // Takes x and z from the target and keeps the arrow's own height: an arrow at height 3
            // and a target at (4, 0, 7) give (4, 3, 7).
            arrow.SetPosition(Vector3(at.x, arrow.position().y, at.z));
        }
        _cameraController->ShowWithSideCamera(target->transform());
    }
    co_await Delay(kPresentationMs);
    // Everything changed before the wait is undone here, and UnlockControl must stay on this path
    // to match the lock at the top.
    _cameraController->ShowWithMainCamera();
    Hide(_arrow);
    UnlockControl();
}

// When no tutorial manager is set, purchases and presentations run without locking the controls.
void RoomUnlocker::LockControl() {
    if (tutorialManager)
        tutorialManager->LockControl();
}

void RoomUnlocker::UnlockControl() {
    if (tutorialManager)
        tutorialManager->UnlockControl();
}

// The prices are declared Positive. Room and staff flags are declared with Shown rather than
// Field, as their values come from the store.
SOIREE_AUTHORED(
    RoomUnlocker, Field("roomToUnlock", &RoomUnlocker::roomToUnlock),
    Field("tempRoom", &RoomUnlocker::tempRoom), Field("roomToUnlock2", &RoomUnlocker::roomToUnlock2),
    Field("tempRoom2", &RoomUnlocker::tempRoom2), Field("buttonToUnlock", &RoomUnlocker::buttonToUnlock),
    Field("buttonToUnlock1", &RoomUnlocker::buttonToUnlock1),
    Field("buttonToUnlock2", &RoomUnlocker::buttonToUnlock2), Field("price", &RoomUnlocker::price, Positive),
    Field("price2", &RoomUnlocker::price2, Positive),
    Field("officerType2ToUnlock", &RoomUnlocker::officerType2ToUnlock),
    Field("officerType3ToUnlock", &RoomUnlocker::officerType3ToUnlock),
    Field("officerType4ToUnlock1", &RoomUnlocker::officerType4ToUnlock1),
    Field("officerType4ToUnlock2", &RoomUnlocker::officerType4ToUnlock2),
    Field("officerToUnlock", &RoomUnlocker::officerToUnlock),
    Field("officerToUnlock1", &RoomUnlocker::officerToUnlock1),
    Field("officerToUnlock2", &RoomUnlocker::officerToUnlock2),
    Field("officerCollectorToUnlock", &RoomUnlocker::officerCollectorToUnlock),
    Field("officerCollectorToUnlock1", &RoomUnlocker::officerCollectorToUnlock1),
    Field("officerCollectorToUnlock2", &RoomUnlocker::officerCollectorToUnlock2),
    Field("officerType2CollectorToUnlock", &RoomUnlocker::officerType2CollectorToUnlock),
    Field("officerType3CollectorToUnlock", &RoomUnlocker::officerType3CollectorToUnlock),
    Field("officerType4CollectorToUnlock1", &RoomUnlocker::officerType4CollectorToUnlock1),
    Field("officerType4CollectorToUnlock2", &RoomUnlocker::officerType4CollectorToUnlock2),
    Field("capUpgrade", &RoomUnlocker::capUpgrade), Field("beerpong", &RoomUnlocker::beerpong),
    Field("grill", &RoomUnlocker::grill), Field("levelUpPanel", &RoomUnlocker::levelUpPanel),
    Field("levelUpPanel2", &RoomUnlocker::levelUpPanel2), Field("_arrow", &RoomUnlocker::_arrow),
    Field("UIClickSound", &RoomUnlocker::UIClickSound), Field("OpenSound", &RoomUnlocker::OpenSound),
    Field("tutorialManager", &RoomUnlocker::tutorialManager), Shown("IsUnlocked", &RoomUnlocker::IsUnlocked),
    Shown("IsUnlocked2", &RoomUnlocker::IsUnlocked2),
    Shown("isOfficerUnlocked1", &RoomUnlocker::IsOfficerUnlocked1),
    Shown("isOfficerUnlocked2", &RoomUnlocker::IsOfficerUnlocked2),
    Shown("isOfficerUnlocked3", &RoomUnlocker::IsOfficerUnlocked3),
    Shown("isOfficerType2Unlocked", &RoomUnlocker::IsOfficerType2Unlocked),
    Shown("isOfficerType3Unlocked", &RoomUnlocker::IsOfficerType3Unlocked),
    Shown("isOfficerType4Unlocked", &RoomUnlocker::IsOfficerType4Unlocked),
    Shown("isOfficer2Type4Unlocked", &RoomUnlocker::IsOfficer2Type4Unlocked))

}  // namespace soiree
