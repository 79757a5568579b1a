/*
 * Decides whether the first-run tutorial runs, stores its completion and settles what an
 * interrupted run left behind. Construct must come first: it sets the store and the completion key
 * and may wipe or mark the store, which Awake then reads to set the running flag that Start,
 * FixedUpdate and the quit handler test. Signals only raise flags, and the step routines wait on
 * those. Once the completion value 1 is stored, neither a start nor a quit settles the store
 * again.
 */
#include "tutorial/tutorial_manager.h"

#include <algorithm>

#include "economy/builder.h"
#include "economy/upgrade_manager.h"
#include "frame/camera_controller.h"
#include "frame/game_manager.h"
#include "frame/signals.h"
#include "platform/authoring.h"
#include "platform/cameras.h"
#include "platform/log.h"
#include "player/floating_joystick.h"
#include "player/player.h"
#include "presentation/settings_script.h"
#include "production/generator.h"
#include "production/generator_collider.h"
#include "venue/collector.h"
#include "venue/exit_door.h"
#include "venue/stickman.h"

namespace soiree {
namespace {

// Camera switches after the tutorial blend this long.
constexpr float kBlendAfterTutorial = 2.0f;
// The foreign keys a warning names before it only counts the rest.
constexpr size_t kKeysNamed = 5;

// The built flag of `object` and the remaining prices of the construction sites beneath it.
void AddBuildKeys(const GameObject& object, std::vector<std::string>& keys) {
    // The object's own key goes in first, then one for each construction site found. A key that
    // lands here twice does no harm, as the list is only searched.
    keys.push_back(object.InstanceKey());
    for (Builder* site : object.GetComponentsInChildren<Builder>(true))
        keys.push_back(site->gameObject().InstanceKey());
}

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
    // The completion is stored under this object's own instance key, which has to be set before
    // the check below and before TutorialKeys copies it.
    _isTutorialSaved = gameObject().InstanceKey();
    if (_store->GetInt(_isTutorialSaved) != 1)
        SettleUnfinishedTutorial(false);
}

// Whatever the store holds outside this list counts as real progress. A key the tutorial newly
// writes must be added here, or an unfinished run would be kept and marked complete instead of
// wiped.
std::vector<std::string> TutorialManager::TutorialKeys() const {
    std::vector<std::string> keys{_isTutorialSaved, _isTutorialSaved2, GameManager::MoneyKey,
                                  UpgradeManager::UnlockKey};
    for (const char* setting : SettingsScript::StoreKeys) keys.emplace_back(setting);
    if (collector)
        AddBuildKeys(collector->gameObject(), keys);
    if (generator)
        AddBuildKeys(generator->gameObject(), keys);
    return keys;
}

void TutorialManager::WipeTutorialRun(bool quitting,
                                      const std::vector<std::pair<std::string, int32_t>>& entries) {
    // A quit wipes it all. The start of a game that a tutorial run left behind (it was killed)
    // keeps the choices of the player that the tutorial does not depend on.
    std::vector<std::pair<std::string, int32_t>> kept;
    if (!quitting) {
        for (const auto& [key, value] : entries) {
            const bool setting =
                std::find(std::begin(SettingsScript::StoreKeys), std::end(SettingsScript::StoreKeys), key) !=
                std::end(SettingsScript::StoreKeys);
            if (setting || key == _isTutorialSaved2)
                kept.emplace_back(key, value);
        }
    }
    // Equal sizes mean there is nothing to remove: at start, a store with only settings and the
    // garbage key; at quit, where nothing is kept, an empty store.
    if (kept.size() == entries.size())
        return;
    // DeleteAll takes the kept keys too, so they are written back from copies. With money, one
    // setting and the sofa's key stored, a start keeps one entry and logs 2 keys.
    _store->DeleteAll();
    for (const auto& [key, value] : kept) _store->SetInt(key, value);
    if (!quitting)
        Log::Info("The store held what a tutorial run left unfinished (" +
                  std::to_string(entries.size() - kept.size()) + " keys); the tutorial starts afresh");
}

// Splits the stored entries into tutorial keys and foreign ones. A single foreign key is enough to
// keep the whole store; one without any, even an empty one, goes to WipeTutorialRun.
void TutorialManager::SettleUnfinishedTutorial(bool quitting) {
    const char* when = quitting ? "at quit" : "at start";
    const std::vector<std::string> tutorialKeys = TutorialKeys();
    std::vector<std::pair<std::string, int32_t>> foreign;
    const std::vector<std::pair<std::string, int32_t>> entries = _store->Entries();
    for (const auto& entry : entries) {
        if (std::find(tutorialKeys.begin(), tutorialKeys.end(), entry.first) == tutorialKeys.end())
            foreign.push_back(entry);
    }
    if (foreign.empty()) {
        WipeTutorialRun(quitting, entries);
        return;
    }
    const std::string completion = _store->HasKey(_isTutorialSaved)
                                       ? "holds " + std::to_string(_store->GetInt(_isTutorialSaved)) +
                                             " under the tutorial's key \"" + _isTutorialSaved +
                                             "\" instead of 1"
                                       : "has no finished tutorial under \"" + _isTutorialSaved + "\"";
    std::string named;
    // With 7 foreign keys the text names the first five with their values and ends in "and 2
    // more".
    for (size_t index = 0; index < foreign.size() && index < kKeysNamed; ++index) {
        named += (index == 0 ? "\"" : ", \"") + PrintableKey(foreign[index].first) +
                 "\" = " + std::to_string(foreign[index].second);
    }
    if (foreign.size() > kKeysNamed)
        named += " and " + std::to_string(foreign.size() - kKeysNamed) + " more";
    Log::Warning("The store " + completion + " " + when + " but holds progress the tutorial cannot make (" +
                 named + "); it is kept and counts as past the tutorial");
    // At start this comes before Awake, which then reads 1 and leaves the tutorial off. A later
    // start that finds the 1 neither settles nor warns again.
    _store->SetInt(_isTutorialSaved, 1);
}

void TutorialManager::Awake() {
    _player = scene().FindObjectOfType<Player>(true);
    if (_store->GetInt(_isTutorialSaved) == 1)
        _isTutorial = false;
    _saver->SetTutorialRunning(_isTutorial);
    if (RestoreStoredInt(*_store, _isTutorialSaved2, 0, 0, 1, gameObject().Path() + ": TutorialManager") ==
        1) {
        // The garbage key is written only at the end of the second garbage step, so 1 clears both
        // flags, while a session that ended between the two steps gets both again.
        _isTutorialGarbage = false;
        _isTutorialGarbagePartTwo = false;
    }
    // Too many heights are reported as well: the steps ask ArrowAt only for indexes 0 to 8.
    if (Arrow_Y_Pos_Box.size() != kMainSteps)
        Log::Error(gameObject().Path() + ": TutorialManager.Arrow_Y_Pos_Box: needs " +
                   std::to_string(kMainSteps) + " heights, one per step, got " +
                   std::to_string(Arrow_Y_Pos_Box.size()) +
                   "; the steps without one keep the arrow's height");
    Hide(arrow);
    if (textMeshPro)
        textMeshPro->gameObject().SetActive(false);
    // Subscribed on wake, before Start launches the steps, so an event that comes ahead of its
    // step still leaves its flag set. The handlers do nothing else, and no code here clears a
    // flag.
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
    // Only x and z follow the guest; y stays at the height ArrowAt last gave the arrow.
    const Vector3 guest = CurrentStickman->transform().position();
    Transform& pointer = arrow->transform();
    pointer.SetPosition({guest.x, pointer.position().y, guest.z});
}

void TutorialManager::OnApplicationQuit() {
    // From the end of the tip step the completion is stored: a quit in the last step keeps it all.
    if (_isTutorial && _store->GetInt(_isTutorialSaved) != 1)
        SettleUnfinishedTutorial(true);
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

// No count of locks is kept: one call releases however many LockControl calls came before it, so
// locks cannot be nested.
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
    // Steps started after this return at once, FixedUpdate stops moving the arrow and a quit no
    // longer settles the store.
    _isTutorial = false;
    // After the money step the store already holds 1 and this repeats it; a call without that step
    // relies on this write.
    _store->SetInt(_isTutorialSaved, 1);
    _saver->SetTutorialRunning(false);
    CameraBrain::Of(scene()).SetDefaultBlendTime(kBlendAfterTutorial);
}

// Filled by position, in the order Flags declares its members. They are all bool, so a swapped
// pair would compile and report the wrong event.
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
