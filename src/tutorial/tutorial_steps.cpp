// The steps of the first-run tutorial and of the garbage tutorial. Each main step points the arrow
// at its target, writes its hint, may show the target with the tutorial camera while the controls
// are locked, then waits for the director's flag of its event (set at once if the event came
// early) and starts the next step.
#include "frame/camera_controller.h"
#include "platform/analytics.h"
#include "platform/cameras.h"
#include "production/generator.h"
#include "production/generator_collider.h"
#include "tutorial/tutorial_manager.h"
#include "venue/collector.h"
#include "venue/stickman.h"

namespace soiree {
namespace {

// Camera tours and pauses between steps, milliseconds of game time.
constexpr int kPauseMs = 1000;
constexpr int kTourMs = 2000;
constexpr int kGarbageTourMs = 4000;

void Show(const Ref<GameObject>& object, bool shown) {
    if (object)
        object->SetActive(shown);
}

}  // namespace

// Polls the flag through a pointer, so the flag must outlive the wait; the steps pass members of
// this object.
RoutineAwaiter TutorialManager::WaitFor(const bool& flag) {
    const bool* set = &flag;
    return WaitUntil([set] { return *set; });
}

// The tutorial camera goes on before the main one goes off, so with both present there is no
// moment without an active camera. CameraBack keeps the same order.
void TutorialManager::CameraOn(Transform& target) {
    VirtualCamera* camera = _cameraController->TutorialCamera().Get();
    if (camera != nullptr) {
        camera->follow = target;
        camera->lookAt = target;
        camera->gameObject().SetActive(true);
    }
    if (VirtualCamera* main = _cameraController->MainCamera().Get())
        main->gameObject().SetActive(false);
}

void TutorialManager::CameraBack() {
    if (VirtualCamera* main = _cameraController->MainCamera().Get())
        main->gameObject().SetActive(true);
    if (VirtualCamera* camera = _cameraController->TutorialCamera().Get())
        camera->gameObject().SetActive(false);
}

void TutorialManager::ArrowAt(const Vector3& at, int step) {
    if (!arrow)
        return;
    // Steps count from 0 here, while ReportStep counts from 1. With seven heights authored, step 6
    // takes the last one and steps 7 and 8 leave the arrow's y as it was.
    const bool authored = step >= 0 && static_cast<size_t>(step) < Arrow_Y_Pos_Box.size();
    const float height =
        authored ? Arrow_Y_Pos_Box[static_cast<size_t>(step)] : arrow->transform().position().y;
    arrow->transform().SetPosition({at.x, height, at.z});
}

void TutorialManager::ArrowOver(const Transform& target) {
    if (!arrow)
        return;
    // The garbage targets have no entry in Arrow_Y_Pos_Box, so y is carried over from the arrow's
    // last position.
    const Vector3 at = target.position();
    arrow->transform().SetPosition({at.x, arrow->transform().position().y, at.z});
}

void TutorialManager::ShowArrow(bool shown) {
    Show(arrow, shown);
}

void TutorialManager::Label(const char* text) {
    if (!textMeshPro)
        return;
    textMeshPro->SetText(text);
    // The garbage steps run after the hint label is gone for good: a new text there shows nothing.
    if (HintSound && textMeshPro->gameObject().activeSelf())
        HintSound->Play();
}

void TutorialManager::ReportStep(int step) {
    Analytics::SendDesignEvent(TutorialEventKey, static_cast<float>(step));
}

Routine TutorialManager::StartTutorial() {
    if (!_isTutorial)
        co_return;
    Show(TipsObj_1, false);
    Show(TutorSofa, false);
    ShowArrow(true);
    Show(TutorZetemnenie, true);
    // The label is switched on before the first Label call, which plays the hint sound only for an
    // active label.
    if (textMeshPro)
        textMeshPro->gameObject().SetActive(true);
    if (moneyPoint)
        ArrowAt(moneyPoint->position(), 0);
    Label("Take money");
    co_await WaitFor(_startTutor);
    // CollectorTutorial releases this lock after its tour: 1000 ms here, then 1000 and 2000 ms
    // there, so about four seconds without control.
    LockControl();
    ShowArrow(false);
    co_await Delay(kPauseMs);
    CollectorTutorial();
    ReportStep(1);
}

Routine TutorialManager::CollectorTutorial() {
    if (!_isTutorial)
        co_return;
    // The arrow goes where the sofa stood when the tour began.
    const Vector3 sofa = collector ? collector->transform().position() : Vector3(0.0f);
    if (collector)
        CameraOn(collector->transform());
    ShowArrow(false);
    co_await Delay(kPauseMs);
    // The arrow is moved while still hidden, so it does not jump in view, and appears together
    // with the sofa.
    ArrowAt(sofa, 1);
    Label("Unlock sofa");
    Show(TutorSofa, true);
    ShowArrow(true);
    co_await Delay(kTourMs);
    CameraBack();
    UnlockControl();
    co_await WaitFor(_collectTutor);
    LockControl();
    ShowArrow(false);
    co_await Delay(kPauseMs);
    DoorTutorial();
    ReportStep(2);
}

Routine TutorialManager::DoorTutorial() {
    if (!_isTutorial)
        co_return;
    if (door) {
        CameraOn(*door);
        ArrowAt(door->position(), 2);
    }
    Label("Let guests in");
    ShowArrow(true);
    co_await Delay(kTourMs);
    CameraBack();
    UnlockControl();
    co_await WaitFor(_doorTutor);
    // The lock carries over into the bar's tour, which starts without a pause; GeneratorTutorial
    // releases it two seconds later.
    LockControl();
    ShowArrow(false);
    GeneratorTutorial();
    ReportStep(3);
}

Routine TutorialManager::GeneratorTutorial() {
    if (!_isTutorial)
        co_return;
    if (generator) {
        CameraOn(generator->transform());
        ArrowAt(generator->transform().position(), 3);
    }
    Label("Unlock bar");
    ShowArrow(true);
    co_await Delay(kTourMs);
    CameraBack();
    UnlockControl();
    co_await WaitFor(_generatorTutor);
    // No lock here, unlike after the door: the drinks step has no camera tour, so the player keeps
    // control.
    ShowArrow(false);
    CraftTutorial();
    ReportStep(4);
}

Routine TutorialManager::CraftTutorial() {
    if (!_isTutorial)
        co_return;
    if (generatorCollider)
        ArrowAt(generatorCollider->transform().position(), 4);
    Label("Pour drinks");
    ShowArrow(true);
    co_await WaitFor(_craftTutor);
    Show(HidePlacement, false);
    // Held through this pause and the tour in ServiceTutorial, 1000 + 2000 ms.
    LockControl();
    co_await Delay(kPauseMs);
    ServiceTutorial();
    ReportStep(5);
}

Routine TutorialManager::ServiceTutorial() {
    if (!_isTutorial)
        co_return;
    if (collector) {
        CameraOn(collector->transform());
        // The arrow is still visible from the drinks step, so it only needs moving.
        ArrowAt(collector->transform().position(), 5);
    }
    Label("Treat guests");
    co_await Delay(kTourMs);
    CameraBack();
    UnlockControl();
    co_await WaitFor(_serviceTutor);
    WaitTutorial();
    ReportStep(6);
}

Routine TutorialManager::WaitTutorial() {
    if (!_isTutorial)
        co_return;
    ShowArrow(false);
    // Sets the height for step 6, which FixedUpdate then preserves while it follows the guest.
    if (CurrentStickman)
        ArrowAt(CurrentStickman->transform().position(), 6);
    Label("follow guest");
    ShowArrow(true);
    // Keeps the hint up for two seconds even if the wait flag is already set.
    co_await Delay(kTourMs);
    co_await WaitFor(_waitTutor);
    LockControl();
    MoneyTutorial();
    ReportStep(7);
}

Routine TutorialManager::MoneyTutorial() {
    if (!_isTutorial)
        co_return;
    if (money2Point) {
        CameraOn(*money2Point);
        ArrowAt(money2Point->position(), 7);
    }
    Label("take a tip");
    Show(TipsObj_1, true);
    co_await Delay(kTourMs);
    CameraBack();
    UnlockControl();
    co_await WaitFor(_moneyTutor);
    LockControl();
    ShowArrow(false);
    // The completion is not stored yet, so a quit during these two seconds still settles the store
    // as an unfinished run.
    co_await Delay(kTourMs);
    // From here on the progress is kept, by a quit too: the key goes to disk with the next frame's
    // save, and play is saved periodically again.
    _store->SetInt(_isTutorialSaved, 1);
    _saver->SetTutorialRunning(false);
    _saver->SaveSoon();
    UpgradeTutorial();
    ReportStep(8);
}

// The running flag is still true here although the store already says 1, so this step runs in the
// same session. After a restart Awake reads the stored 1 and the step is not offered again.
Routine TutorialManager::UpgradeTutorial() {
    if (!_isTutorial)
        co_return;
    if (upgradePoint) {
        CameraOn(*upgradePoint);
        ArrowAt(upgradePoint->position(), 8);
    }
    Label("Open Upgrades");
    ShowArrow(true);
    co_await Delay(kTourMs);
    CameraBack();
    UnlockControl();
    co_await WaitFor(_upgradeTutor);
    LockControl();
    co_await Delay(kPauseMs);
    // OnTutorialEnd leaves the touch blocker alone, so the last lock has to be released here.
    UnlockControl();
    OnTutorialEnd();
    ReportStep(9);
}

void TutorialManager::GarbageCleanTutorial(GameObject& target) {
    RunGarbageClean(target);
}

void TutorialManager::GarbageTrashTutorial(GameObject& target) {
    RunGarbageTrash(target);
}

// The target comes as a Ref by value, so the coroutine holds its own copy across the wait, not a
// reference to the caller's variable.
Routine TutorialManager::RunGarbageClean(Ref<GameObject> target) {
    // Cleared before the wait, so IsTutorialGarbage already reads false during the four-second
    // tour.
    _isTutorialGarbage = false;
    // Without an avatar there are no controls to lock.
    const bool controls = static_cast<bool>(_player);
    if (controls)
        LockControl();
    ShowArrow(true);
    ArrowOver(target->transform());
    Label("Clean it");
    CameraOn(target->transform());
    co_await Delay(kGarbageTourMs);
    CameraBack();
    if (controls)
        UnlockControl();
    ShowArrow(false);
}

Routine TutorialManager::RunGarbageTrash(Ref<GameObject> target) {
    _isTutorialGarbagePartTwo = false;
    LockControl();
    ShowArrow(true);
    ArrowOver(target->transform());
    Label("Throw it");
    CameraOn(target->transform());
    co_await Delay(kGarbageTourMs);
    CameraBack();
    UnlockControl();
    ShowArrow(false);
    // Written after the whole tour, not together with the flag above, because Awake takes this
    // value to mean that both garbage steps are done.
    _store->SetInt(_isTutorialSaved2, 1);
}

}  // namespace soiree
