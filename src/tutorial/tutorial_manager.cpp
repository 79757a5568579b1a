#include "tutorial/tutorial_manager.h"

#include "frame/camera_controller.h"
#include "frame/signals.h"
#include "platform/authoring.h"
#include "platform/cameras.h"
#include "platform/log.h"
#include "player/floating_joystick.h"
#include "player/player.h"
#include "production/generator.h"
#include "production/generator_collider.h"
#include "venue/collector.h"
#include "venue/exit_door.h"
#include "venue/stickman.h"

namespace soiree {
namespace {

// Camera switches after the tutorial blend this long.
constexpr float kBlendAfterTutorial = 2.0f;

void Hide(const Ref<GameObject>& object) {
    if (object)
        object->SetActive(false);
}

}  // namespace

void TutorialManager::Construct(SignalBus& signalBus, CameraController& cameraController,
                                KeyValueStore& store, ProgressSaver& saver) {
    _signalBus = &signalBus;
    _cameraController = &cameraController;
    _store = &store;
    _saver = &saver;
}

void TutorialManager::Awake() {
    _isTutorialSaved = gameObject().InstanceKey();
    _player = scene().FindObjectOfType<Player>(true);
    if (_store->GetInt(_isTutorialSaved) == 1)
        _isTutorial = false;
    _saver->SetTutorialRunning(_isTutorial);
    if (_store->GetInt(_isTutorialSaved2) == 1) {
        _isTutorialGarbage = false;
        _isTutorialGarbagePartTwo = false;
    }
    if (Arrow_Y_Pos_Box.size() != kMainSteps)
        Log::Error(gameObject().Path() + ": TutorialManager.Arrow_Y_Pos_Box: needs " +
                   std::to_string(kMainSteps) + " heights, one per step, got " +
                   std::to_string(Arrow_Y_Pos_Box.size()) +
                   "; the steps without one keep the arrow's height");
    Hide(arrow);
    if (textMeshPro)
        textMeshPro->gameObject().SetActive(false);
    _signalBus->Subscribe<CollectTutorialSignal>(*this, &TutorialManager::OnCollectTutorial);
    _signalBus->Subscribe<StartTutorialSignal>(*this, &TutorialManager::OnStartTutorial);
    _signalBus->Subscribe<GeneratorTutorialSignal>(*this, &TutorialManager::OnGeneratorTutorial);
    _signalBus->Subscribe<DoorTutorialSignal>(*this, &TutorialManager::OnDoorTutorial);
    _signalBus->Subscribe<CraftTutorialSignal>(*this, &TutorialManager::OnCraftTutorial);
    _signalBus->Subscribe<MoneyTutorialSignal>(*this, &TutorialManager::OnMoneyTutorial);
    _signalBus->Subscribe<UpgradeTutorialSignal>(*this, &TutorialManager::OnUpgradeTutorial);
    _signalBus->Subscribe<ServiceTutorialSignal>(*this, &TutorialManager::OnServiceTutorial);
    _signalBus->Subscribe<WaitTutorialSignal>(*this, &TutorialManager::OnWaitTutorial);
}

void TutorialManager::Start() {
    if (_isTutorial)
        StartTutorial();
}

void TutorialManager::FixedUpdate() {
    // The arrow follows the served guest until it reaches the second door.
    if (!_isTutorial || !_serviceTutor || _waitTutor || !arrow || !CurrentStickman)
        return;
    const Vector3 guest = CurrentStickman->transform().position();
    Transform& pointer = arrow->transform();
    pointer.SetPosition({guest.x, pointer.position().y, guest.z});
}

void TutorialManager::OnApplicationQuit() {
    if (_isTutorial)
        _store->DeleteAll();
}

int32_t TutorialManager::TutorialSaver() const {
    return _store->GetInt(_isTutorialSaved);
}
int32_t TutorialManager::TutorialSaver2() const {
    return _store->GetInt(_isTutorialSaved2);
}

void TutorialManager::LockControl() {
    if (UI_Blocker)
        UI_Blocker->SetActive(true);
    if (JoysticController)
        JoysticController->OnFingerUp();
}

void TutorialManager::UnlockControl() {
    Hide(UI_Blocker);
}

void TutorialManager::OnTutorialEnd() {
    Hide(arrow);
    // The dimming also goes when a walk-speed level is bought; a player who bought none must not
    // play on in the dark.
    Hide(TutorZetemnenie);
    if (textMeshPro)
        textMeshPro->gameObject().SetActive(false);
    _isTutorial = false;
    _store->SetInt(_isTutorialSaved, 1);
    _saver->SetTutorialRunning(false);
    CameraBrain::Of(scene()).SetDefaultBlendTime(kBlendAfterTutorial);
}

TutorialManager::Flags TutorialManager::flags() const {
    return {_collectTutor, _startTutor, _generatorTutor, _doorTutor, _craftTutor,
            _serviceTutor, _moneyTutor, _upgradeTutor,   _waitTutor};
}

SOIREE_AUTHORED(
    TutorialManager, Field("collector", &TutorialManager::collector),
    Field("generator", &TutorialManager::generator), Field("door", &TutorialManager::door),
    Field("generatorCollider", &TutorialManager::generatorCollider), Field("arrow", &TutorialManager::arrow),
    Field("textMeshPro", &TutorialManager::textMeshPro), Field("door2", &TutorialManager::door2),
    Field("moneyPoint", &TutorialManager::moneyPoint), Field("money2Point", &TutorialManager::money2Point),
    Field("upgradePoint", &TutorialManager::upgradePoint), Field("TipsObj_1", &TutorialManager::TipsObj_1),
    Field("Arrow_Y_Pos_Box", &TutorialManager::Arrow_Y_Pos_Box),
    Field("TutorZetemnenie", &TutorialManager::TutorZetemnenie),
    Field("TutorSofa", &TutorialManager::TutorSofa), Field("HidePlacement", &TutorialManager::HidePlacement),
    Field("JoysticController", &TutorialManager::JoysticController),
    Field("UI_Blocker", &TutorialManager::UI_Blocker), Field("HintSound", &TutorialManager::HintSound),
    Shown("IsTutorial", &TutorialManager::IsTutorial),
    Shown("IsTutorialGarbage", &TutorialManager::IsTutorialGarbage),
    Shown("IsTutorialGarbagePartTwo", &TutorialManager::IsTutorialGarbagePartTwo))

}  // namespace soiree
