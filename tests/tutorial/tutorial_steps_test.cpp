// The tutorial's steps in the booted main scene, driven by its signals where a script cannot
// reach: the disk write of the completion key, every flag arriving before its step, the cameras
// of a tour and the garbage clean step.
#include <gtest/gtest.h>

#include "app/shared/headless_systems.h"
#include "content/game_content.h"
#include "frame/camera_controller.h"
#include "frame/signals.h"
#include "platform/analytics.h"
#include "platform/cameras.h"
#include "platform/log.h"
#include "platform/memory_store.h"
#include "support/content_copy.h"
#include "support/main_scene_fixture.h"
#include "support/tutorial_done.h"
#include "tutorial/tutorial_manager.h"

namespace soiree {
namespace {

// The tests fire the signals themselves and read the chain's progress from the arrow's hint, the
// chime count and the reported events.
class TutorialStepsTest : public testing_support::MainSceneFixture {
protected:
    TutorialManager& director() { return Find<TutorialManager>("Tutorial"); }
    GameObject& Object(const char* path) { return *scene().FindByPath(path); }
    std::string Hint() { return Find<TextLabel>("Tutorial/Arrow/Hint").text(); }
    int HintChimes() { return Find<AudioSource>("Tutorial/HintSound").playCount(); }
    // Keeps the order in which the events are listed, so a step reported twice or out of turn
    // shows up when the values are compared.
    std::vector<float> Reported() {
        std::vector<float> values;
        for (const DesignEvent& event : Analytics::Events())
            if (event.name == TutorialManager::TutorialEventKey)
                values.push_back(event.value);
        return values;
    }
    // The signals of the steps up to the tip's (the guest has left, its money lies at the door).
    void FireSignalsUpToTheTip() {
        // Fired back to back with no frame between them, so the flags are set before the chain
        // reaches their steps. The money and upgrade signals are held back, which keeps the
        // tutorial from ending after the tip.
        SignalBus& bus = session->signalBus();
        bus.Fire(StartTutorialSignal{});
        bus.Fire(CollectTutorialSignal{});
        bus.Fire(DoorTutorialSignal{});
        bus.Fire(GeneratorTutorialSignal{});
        bus.Fire(CraftTutorialSignal{});
        bus.Fire(ServiceTutorialSignal{});
        bus.Fire(WaitTutorialSignal{});
    }
    void FireEveryTutorialSignal() {
        FireSignalsUpToTheTip();
        SignalBus& bus = session->signalBus();
        bus.Fire(MoneyTutorialSignal{});
        bus.Fire(UpgradeTutorialSignal{});
    }
    // Runs frames until `done` holds; false if it never did within `seconds`.
    template <class Done>
    bool FramesUntil(Done done, float seconds) {
        // The time limit is counted in frames of 1/60 s, so 30 seconds allow 1800. The condition
        // is tested before each frame, and one that already holds costs none.
        for (int frame = 0; frame < static_cast<int>(seconds * 60.0f); ++frame) {
            if (done())
                return true;
            Frames(1);
        }
        // Tested once more because the last frame of the loop may have been the one that met the
        // condition.
        return done();
    }
};

TEST_F(TutorialStepsTest, FlagsThatAllCameEarlyRunTheChainOnItsToursAndTheKeyGoesToDiskAtOnce) {
    FireEveryTutorialSignal();
    const std::string key = testing_support::TutorialDoneKey();
    // The wait ends on the frame in which the key appears, so the next line sees the store before
    // a later save could hide a missing one.
    ASSERT_TRUE(FramesUntil([&] { return store.HasKey(key); }, 30.0f)) << "the tip step stores the key";
    EXPECT_FALSE(store.HasUnsavedChanges()) << "saved when stored: a game killed now keeps it";
    EXPECT_TRUE(director().IsTutorial()) << "stored before the upgrade step";
    EXPECT_EQ(Reported(), (std::vector<float>{1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(Hint(), "Open Upgrades") << "the upgrade step started";
    // Nine hints against eight reports: the ninth, for the upgrade, is on show but its step has
    // not been reported yet.
    EXPECT_EQ(HintChimes(), 9) << "one chime for each hint shown, from \"Take money\" on";

    // Killed here (no quit notification): the next start is past the tutorial.
    session.reset();
    Boot();
    EXPECT_FALSE(director().IsTutorial());
    EXPECT_FALSE(Object("Tutorial/Arrow").activeSelf());
}

TEST_F(TutorialStepsTest, AToursCameraShowsItsTargetWithTheControlsLockedThenGivesThemBack) {
    const CameraController& cameras = Find<CameraController>("Cameras");
    session->signalBus().Fire(StartTutorialSignal{});
    // Waiting for the text and not for a fixed time catches the sofa's step at its start, while
    // its camera tour is still on.
    ASSERT_TRUE(FramesUntil([&] { return Hint() == "Unlock sofa"; }, 5.0f));
    const VirtualCamera& tour = *cameras.TutorialCamera();
    EXPECT_TRUE(tour.gameObject().activeSelf());
    EXPECT_FALSE(cameras.MainCamera()->gameObject().activeSelf());
    EXPECT_EQ(tour.follow.Get(), &Object("MainRoom/Sofa1").transform());
    // Transforms are compared by address, so the camera must be tied to the sofa itself and not to
    // something at the same place.
    EXPECT_EQ(tour.lookAt.Get(), &Object("MainRoom/Sofa1").transform());
    EXPECT_TRUE(Object("UI/Canvas/Blocker").activeSelf());
    const Vector3 arrow = Object("Tutorial/Arrow").transform().position();
    EXPECT_FLOAT_EQ(arrow.x, -2.0f);
    // The sofa's is the second hint, so it uses the second height.
    EXPECT_FLOAT_EQ(arrow.y, director().Arrow_Y_Pos_Box[1]);
    EXPECT_FLOAT_EQ(arrow.z, 8.0f);

    // The main camera coming back marks the end of the tour; the blocker must be gone by that same
    // frame, while the hint and arrow stay for the walk.
    ASSERT_TRUE(FramesUntil([&] { return cameras.MainCamera()->gameObject().activeSelf(); }, 3.0f));
    EXPECT_FALSE(tour.gameObject().activeSelf());
    EXPECT_FALSE(Object("UI/Canvas/Blocker").activeSelf()) << "free to walk to the sofa";
    EXPECT_EQ(Hint(), "Unlock sofa");
    EXPECT_TRUE(Object("Tutorial/Arrow").activeSelf());
}

TEST_F(TutorialStepsTest, TheTipsOkTakesTheFirstTapDuringItsTourAndTheEndLiftsTheDimming) {
    FireSignalsUpToTheTip();
    ASSERT_TRUE(FramesUntil([&] { return Object("UI/Canvas/TipsPopup").activeSelf(); }, 30.0f));
    Frames(30);  // popped in, the tour still on
    ASSERT_TRUE(Object("UI/Canvas/Blocker").activeSelf()) << "the controls are locked";
    // The tap has to reach the button while the blocker is still active, so the popup must take
    // touches that the lock keeps from the rest of the controls.
    EXPECT_EQ(VirtualFinger::Click(scene(), "UI/Canvas/TipsPopup/Ok"), "");
    EXPECT_FALSE(Object("UI/Canvas/TipsPopup").activeSelf()) << "closed by the first tap";

    // No walk-speed level bought: the end of the tutorial lifts the dimming all the same.
    ASSERT_TRUE(Object("UI/Canvas/TutorialOverlay").activeSelf());
    // With these two flags the chain can run to its end; nothing is bought on the way, so the
    // dimming cannot have been lifted by a purchase.
    session->signalBus().Fire(MoneyTutorialSignal{});
    session->signalBus().Fire(UpgradeTutorialSignal{});
    ASSERT_TRUE(FramesUntil([&] { return !director().IsTutorial(); }, 30.0f));
    EXPECT_FALSE(Object("UI/Canvas/TutorialOverlay").activeSelf());
    EXPECT_FALSE(Object("UI/Canvas/Blocker").activeSelf());
}

TEST_F(TutorialStepsTest, AGamePastTheTutorialRunsNoStepWhateverItsSignals) {
    store.SetInt(testing_support::TutorialDoneKey(), 1);
    // Dropped without a quit: this session is still in its tutorial, and a quit would wipe the key
    // just stored.
    session.reset();
    Boot();
    FireEveryTutorialSignal();
    // 1800 frames, the same 30 seconds the other tests allow the chain for its work, so silence
    // over this time means that no step started.
    Frames(60 * 30);
    EXPECT_TRUE(Reported().empty());
    EXPECT_FALSE(Object("Tutorial/Arrow").activeSelf());
    EXPECT_FALSE(Object("Tutorial/Arrow/Hint").activeSelf());
    EXPECT_FALSE(Object("UI/Canvas/TutorialOverlay").activeSelf());
    EXPECT_FALSE(Object("UI/Canvas/Blocker").activeSelf());
}

TEST_F(TutorialStepsTest, TheCleanStepShowsTheGarbageWithoutStoringAndRunsOnlyOnce) {
    // Ended first because a running main tutorial uses the same arrow, hint and blocker.
    director().OnTutorialEnd();
    const int chimes = HintChimes();
    // Sofa2 serves as the garbage; the checks below use nothing of it but its position.
    GameObject& garbage = Object("MainRoom/Sofa2");
    director().GarbageCleanTutorial(garbage);
    EXPECT_EQ(HintChimes(), chimes) << "no chime for a hint that is not shown";
    // The first flag falls as soon as the step starts, which stops a second run in this session;
    // part two stays pending.
    EXPECT_FALSE(director().IsTutorialGarbage());
    EXPECT_TRUE(director().IsTutorialGarbagePartTwo());
    EXPECT_TRUE(Object("UI/Canvas/Blocker").activeSelf());
    EXPECT_TRUE(Object("Cameras/Tutorial").activeSelf());
    EXPECT_EQ(Hint(), "Clean it");
    EXPECT_FALSE(Object("Tutorial/Arrow/Hint").activeSelf()) << "its text, never its object";
    EXPECT_FLOAT_EQ(Object("Tutorial/Arrow").transform().position().x, garbage.transform().position().x);
    // Four seconds and two frames to spare, after which the camera, the lock and the arrow are all
    // taken back.
    Frames(60 * 4 + 2);
    EXPECT_FALSE(Object("Cameras/Tutorial").activeSelf());
    EXPECT_FALSE(Object("UI/Canvas/Blocker").activeSelf());
    EXPECT_FALSE(Object("Tutorial/Arrow").activeSelf());
    EXPECT_FALSE(store.HasKey(TutorialManager::GarbageTutorialKey)) << "the clean step stores nothing";
    Reboot();
    EXPECT_TRUE(director().IsTutorialGarbage()) << "so a restart runs it again";
}

}  // namespace
}  // namespace soiree

namespace soiree {
namespace {

// Content with fewer arrow heights than steps: reported once at start, naming the object and the
// field; the steps without a height keep the arrow's own.
TEST(TutorialStepsContent, MissingArrowHeightsAreReportedAndTheStepsStillRun) {
    testing_support::ContentCopy content("tutorial-heights");
    // Asserted so that a change to the shipped list fails here, instead of letting the test run on
    // content that still has its nine heights.
    ASSERT_TRUE(
        content.Replace("scene/tutorial.json", "[2.2, 2.6, 2.2, 2.4, 2.6, 2.2, 2.2, 2.4, 2.2]", "[2.2]"));
    GameContentLoadResult loaded = LoadGameContent(content.folder());
    ASSERT_TRUE(loaded.Ok()) << loaded.error;
    // Declared before the session, as is the loaded content: the session is given the store's
    // address, and locals are destroyed in reverse order, so both outlive it.
    MemoryStore store;
    LogCapture log;
    std::string error;
    auto session = GameSession::Boot(*loaded.content, {.store = &store}, InstallHeadlessSystems, error);
    ASSERT_TRUE(session) << error;
    session->RunFrame(1.0f / 60.0f);
    EXPECT_EQ(log.Count(LogLevel::Error, "Tutorial: TutorialManager.Arrow_Y_Pos_Box: needs 9 heights"), 1);
    GameObject& arrow = *session->scene().FindByPath("Tutorial/Arrow");
    EXPECT_FLOAT_EQ(arrow.transform().position().y, 2.2f) << "the first step has its height";
    session->signalBus().Fire(StartTutorialSignal{});
    for (int frame = 0; frame < 60 * 3; ++frame) session->RunFrame(1.0f / 60.0f);
    EXPECT_EQ(session->scene().FindByPath("Tutorial/Arrow/Hint")->GetComponent<TextLabel>()->text(),
              "Unlock sofa");
    // The full list has 2.6 for this step, so 2.2 shows that the arrow kept its height.
    EXPECT_FLOAT_EQ(arrow.transform().position().y, 2.2f) << "the sofa's step keeps the arrow's height";
    session->Quit();
}

}  // namespace
}  // namespace soiree
