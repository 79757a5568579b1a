#pragma once
// The tutorial director: runs the first-run tutorial and the short garbage tutorial. It owns their
// flags and stored progress, decides at start whether the tutorial runs, records which tutorial
// events have happened (one flag per tutorial signal, set even before the step that waits for it),
// offers the control lock other parts use too, moves the pointer arrow and the hint label, switches
// cameras and reports each finished step to analytics.
//
// Quitting while the first-run tutorial still runs, before its completion is stored, wipes the
// store, so the next start is a fresh game. Only what a tutorial run can write is ever wiped: a
// store without the completion key that holds more (a room, staff, other furniture) is kept, with
// one warning, and counts as past the tutorial; one that holds nothing but a tutorial's leftovers
// (a run that was killed) is wiped as the game starts, so the tutorial starts clean. The steps
// themselves (their order, texts and waits) are routines of this class.
#include <string>
#include <vector>

#include "platform/audio.h"
#include "platform/progress_saver.h"
#include "platform/routines.h"
#include "platform/scene.h"
#include "platform/signal_bus.h"
#include "platform/store.h"
#include "platform/ui.h"

namespace soiree {

class CameraController;
class Collector;
class Door2;
class FloatingJoystick;
class Generator;
class GeneratorCollider;
class Player;
class Stickman;

class TutorialManager : public Component {
public:
    static constexpr const char* TutorialEventKey = "Tutorial";
    static constexpr const char* GarbageTutorialKey = "GarbageTut";

    // The number of main steps, and of arrow heights in Arrow_Y_Pos_Box.
    static constexpr int kMainSteps = 9;

    // Authored.
    Ref<Collector> collector;                  // the tutorial's placement
    Ref<Generator> generator;                  // the tutorial's bar
    Ref<Transform> door;                       // the entrance
    Ref<GeneratorCollider> generatorCollider;  // the bar's pick-up volume
    Ref<GameObject> arrow;
    Ref<TextLabel> textMeshPro;
    Ref<Door2> door2;  // the exit; kept for the scene's wiring, not read
    Ref<Transform> moneyPoint;
    Ref<Transform> money2Point;
    Ref<Transform> upgradePoint;
    Ref<GameObject> TipsObj_1;
    std::vector<float> Arrow_Y_Pos_Box;  // the arrow's world height for each main step, kMainSteps of them
    Ref<GameObject> TutorZetemnenie;     // dimming overlay shown when the tutorial starts
    Ref<GameObject> TutorSofa;
    Ref<GameObject> HidePlacement;
    Ref<FloatingJoystick> JoysticController;
    Ref<GameObject> UI_Blocker;  // swallows touches while shown
    Ref<AudioSource> HintSound;  // optional: chimes with every new hint shown

    // The guest the tutorial follows; written by the guest flow director.
    Ref<Stickman> CurrentStickman;

    // The saver keeps no periodic saves while the tutorial runs: its progress is not to be kept.
    // A store without the completion key is settled here, before any component reads it on wake.
    void Construct(SignalBus& signalBus, CameraController& cameraController, KeyValueStore& store,
                   ProgressSaver& saver);
    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void OnApplicationQuit() override;

    bool IsTutorial() const { return _isTutorial; }
    bool IsTutorialGarbage() const { return _isTutorialGarbage; }
    bool IsTutorialGarbagePartTwo() const { return _isTutorialGarbagePartTwo; }
    bool Doortutor() const { return _doorTutor; }
    int32_t TutorialSaver() const;
    int32_t TutorialSaver2() const;

    // Shows the touch blocker and lifts the joystick finger, as if the player had let go.
    void LockControl();
    void UnlockControl();
    // The end of the first-run tutorial: arrow and hint hidden, completion stored, later camera
    // switches blend over two seconds.
    void OnTutorialEnd();
    // The two garbage steps, started by the seat that drops the first garbage and by the stack that
    // picks it up.
    void GarbageCleanTutorial(GameObject& target);
    void GarbageTrashTutorial(GameObject& target);

    // What the tutorial has seen so far, for its steps and for tests.
    struct Flags {
        bool collect, start, generator, door, craft, service, money, upgrade, wait;
        friend bool operator==(const Flags&, const Flags&) = default;
    };
    Flags flags() const;

private:
    // The store keys a first-run tutorial can write: its completion, the garbage tutorial's, the
    // wallet, the upgrade spot's unlock, the settings, and the built flags and site prices of its
    // sofa and bar.
    std::vector<std::string> TutorialKeys() const;

    // A store without the completion key, at start or at quit: wiped when it holds only keys a
    // tutorial can write, otherwise kept, warned about once and marked past the tutorial.
    void SettleUnfinishedTutorial(bool quitting);
    void WipeTutorialRun(bool quitting, const std::vector<std::pair<std::string, int32_t>>& entries);

    // The main steps in their order; each starts the next as its last action, then reports itself.
    Routine StartTutorial();
    Routine CollectorTutorial();
    Routine DoorTutorial();
    Routine GeneratorTutorial();
    Routine CraftTutorial();
    Routine ServiceTutorial();
    Routine WaitTutorial();
    Routine MoneyTutorial();
    Routine UpgradeTutorial();
    Routine RunGarbageClean(Ref<GameObject> target);
    Routine RunGarbageTrash(Ref<GameObject> target);

    // The steps' common actions.
    RoutineAwaiter WaitFor(const bool& flag);
    void CameraOn(Transform& target);
    void CameraBack();
    void ArrowAt(const Vector3& at, int step);  // at the step's authored height
    void ArrowOver(const Transform& target);    // keeps the arrow's height
    void ShowArrow(bool shown);
    void Label(const char* text);
    void ReportStep(int step);

    void OnCollectTutorial() { _collectTutor = true; }
    void OnStartTutorial() { _startTutor = true; }
    void OnGeneratorTutorial() { _generatorTutor = true; }
    void OnDoorTutorial() { _doorTutor = true; }
    void OnCraftTutorial() { _craftTutor = true; }
    void OnMoneyTutorial() { _moneyTutor = true; }
    void OnUpgradeTutorial() { _upgradeTutor = true; }
    void OnServiceTutorial() { _serviceTutor = true; }
    void OnWaitTutorial() { _waitTutor = true; }

    SignalBus* _signalBus = nullptr;
    CameraController* _cameraController = nullptr;
    KeyValueStore* _store = nullptr;
    ProgressSaver* _saver = nullptr;
    Ref<Player> _player;
    bool _collectTutor = false;
    bool _startTutor = false;
    bool _generatorTutor = false;
    bool _doorTutor = false;
    bool _craftTutor = false;
    bool _serviceTutor = false;
    bool _moneyTutor = false;
    bool _upgradeTutor = false;
    bool _waitTutor = false;
    std::string _isTutorialSaved;
    std::string _isTutorialSaved2 = GarbageTutorialKey;
    bool _isTutorial = true;
    bool _isTutorialGarbage = true;
    bool _isTutorialGarbagePartTwo = true;
};

}  // namespace soiree
