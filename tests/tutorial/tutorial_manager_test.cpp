/*
 * Boots the main scene on a store and checks how the tutorial director starts, runs and ends, and
 * what each outcome leaves in that store. The running session holds the scene and the director,
 * while the store outlives it and carries state into the next start. A test that needs particular
 * stored progress therefore ends the session, seeds the store and boots again, in time for the
 * start to read it. How a session ends matters: a quit during the tutorial wipes the progress,
 * while dropping the session without one leaves the store as it was.
 */
#include "tutorial/tutorial_manager.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "frame/signals.h"
#include "frame/tutorial_object.h"
#include "platform/cameras.h"
#include "player/floating_joystick.h"
#include "support/full_house_store.h"
#include "support/main_scene_fixture.h"
#include "support/tutorial_done.h"
#include "venue/stickman.h"

namespace soiree {
namespace {

class TutorialManagerTest : public testing_support::MainSceneFixture {
protected:
    // Looked up on each call, because Boot and Reboot replace the session; a reference kept across
    // either would point into a scene that is gone.
    TutorialManager& director() { return Find<TutorialManager>("Tutorial"); }
    GameObject& Object(const char* path) { return *scene().FindByPath(path); }
};

TEST_F(TutorialManagerTest, AFirstRunStartsTheTutorialAndQuittingDuringItWipesTheStore) {
    EXPECT_TRUE(director().IsTutorial());
    EXPECT_TRUE(director().IsTutorialGarbage());
    EXPECT_TRUE(director().IsTutorialGarbagePartTwo());
    EXPECT_TRUE(session->saver().tutorialRunning()) << "no periodic saves during the tutorial";
    EXPECT_TRUE(Object("UI/Canvas/TutorialOverlay").activeSelf());
    EXPECT_TRUE(Object("Tutorial/Arrow").activeSelf());
    EXPECT_TRUE(Object("Tutorial/Arrow/Hint").activeInHierarchy());
    EXPECT_EQ(Find<TextLabel>("Tutorial/Arrow/Hint").text(), "Take money");
    // The arrow shares the pile's x and z but takes its height from the first entry of the height
    // list, so y is compared with that entry and not with the pile.
    const Vector3 pile = Object("House/TutorialPile/Collect").transform().position();
    const Vector3 arrow = Object("Tutorial/Arrow").transform().position();
    EXPECT_FLOAT_EQ(arrow.x, pile.x);
    EXPECT_FLOAT_EQ(arrow.z, pile.z);
    EXPECT_FLOAT_EQ(arrow.y, director().Arrow_Y_Pos_Box[0]);
    // Gives the wipe something to remove: without a stored 40 before the quit, the 0 found
    // afterwards would prove nothing.
    session->signalBus().Fire(EarnMoneySignal{40});
    ASSERT_EQ(store.GetInt("Coins"), 40);

    Reboot();
    using Entries = std::vector<std::pair<std::string, int32_t>>;
    EXPECT_EQ(store.Entries(), (Entries{{"Coins", 0}})) << "only the new game's balance is left";
    EXPECT_EQ(session->gameManager().PlayerCoins(), 0);
    EXPECT_TRUE(director().IsTutorial()) << "the next start runs the tutorial again";
}

TEST_F(TutorialManagerTest, StoredCompletionSkipsBothTutorialsAndKeepsTheStore) {
    store.SetInt(testing_support::TutorialDoneKey(), 1);
    store.SetInt(TutorialManager::GarbageTutorialKey, 1);
    store.SetInt("Coins", 90);
    session.reset();  // ended without its quit notification, so nothing is wiped
    Boot();
    EXPECT_FALSE(director().IsTutorial());
    EXPECT_FALSE(session->saver().tutorialRunning());
    EXPECT_FALSE(director().IsTutorialGarbage());
    EXPECT_FALSE(director().IsTutorialGarbagePartTwo());
    EXPECT_EQ(director().TutorialSaver(), 1);
    EXPECT_EQ(director().TutorialSaver2(), 1);
    Reboot();
    EXPECT_EQ(session->gameManager().PlayerCoins(), 90) << "a quit after the tutorial keeps the progress";
}

// A store without the tutorial's completion (a killed tutorial, a store from elsewhere): only a
// tutorial's leftovers are wiped, anything more is kept as a game past the tutorial.
TEST_F(TutorialManagerTest, AStartWithoutTheCompletionWipesOnlyATutorialsLeftovers) {
    using Entries = std::vector<std::pair<std::string, int32_t>>;
    const std::string done = testing_support::TutorialDoneKey();
    const std::string sofa = testing_support::KeyOfPath("MainRoom/Sofa1");
    const std::string sofaSite = testing_support::KeyOfPath("MainRoom/Sofa1/Site");
    const std::string bar = testing_support::KeyOfPath("MainRoom/Bar1");
    const std::string garbage = TutorialManager::GarbageTutorialKey;
    // The two outcomes read `after` differently: for a start in the tutorial it is the whole
    // store, for a kept game it is the entries that must be present, with others allowed beside
    // them.
    struct Case {
        const char* name;
        Entries stored;
        bool tutorial;  // the game starts in the tutorial
        Entries after;  // the store once the game has started
    };
    // Coins, Sofa1 with its site, and Bar1 are within a tutorial's reach, so they are wiped; a
    // room, Sofa2 or staff is beyond it and keeps the game. A completion other than 1 decides
    // nothing by itself: 0 with 7 coins starts over, while 5 beside Officer1 is kept and rewritten
    // as 1.
    const Case cases[] = {
        {"killed after the sofa", {{sofa, 1}, {sofaSite, 0}, {"Coins", 12}}, true, {{"Coins", 0}}},
        {"the settings and the garbage tutorial stay",
         {{bar, 1}, {"Coins", 5}, {"Sound", 0}, {garbage, 1}},
         true,
         {{"Coins", 0}, {garbage, 1}, {"Sound", 0}}},
        {"a completion that is not 1", {{done, 0}, {"Coins", 7}}, true, {{"Coins", 0}}},
        {"a room", {{"Room1", 1}, {"Coins", 300}}, false, {{done, 1}, {"Coins", 300}, {"Room1", 1}}},
        {"more than the tutorial's furniture",
         {{sofa, 1}, {testing_support::KeyOfPath("MainRoom/Sofa2"), 1}},
         false,
         {{done, 1}, {sofa, 1}, {testing_support::KeyOfPath("MainRoom/Sofa2"), 1}, {"Coins", 0}}},
        {"staff beside a wrong completion",
         {{done, 5}, {"Officer1", 1}},
         false,
         {{done, 1}, {"Coins", 0}, {"Officer1", 1}}},
    };
    for (const Case& c : cases) {
        // Dropped without a quit and before the store is refilled, so the next Boot reads the
        // case's entries and nothing of the previous case.
        session.reset();
        store.DeleteAll();
        for (const auto& [key, value] : c.stored) store.SetInt(key, value);
        // Made before Boot because the warning is logged during the start.
        LogCapture log;
        Boot();
        EXPECT_EQ(director().IsTutorial(), c.tutorial) << c.name;
        EXPECT_EQ(log.Count(LogLevel::Warning, "progress the tutorial cannot make"), c.tutorial ? 0 : 1)
            << c.name;
        if (c.tutorial) {
            Entries expected = c.after;
            // Some keys are derived from paths, so the table cannot list them in order by hand;
            // sorting matches the order in which Entries() returns them.
            std::sort(expected.begin(), expected.end());
            EXPECT_EQ(store.Entries(), expected) << c.name;
            // The first case stored the site as 0 and the sofa as built, so an active site shows
            // that the wipe took effect before the scene read its state.
            EXPECT_TRUE(Object("MainRoom/Sofa1/Site").activeInHierarchy())
                << c.name << ": the sofa can be built";
            continue;
        }
        // Kept as it was, the completion stored; a quit keeps it all and the next start says nothing.
        auto kept = [&] {
            // HasKey is asked as well, so that a missing key cannot pass for an expected 0, as
            // with Coins.
            for (const auto& [key, value] : c.after)
                if (!store.HasKey(key) || store.GetInt(key) != value)
                    return false;
            return true;
        };
        EXPECT_TRUE(kept()) << c.name;
        // The steps of a restart are done one by one so that `next` begins after the quit and
        // hears the second start alone.
        session->Quit();
        session.reset();
        LogCapture next;
        Boot();
        EXPECT_TRUE(kept()) << c.name << ": after a quit";
        EXPECT_FALSE(director().IsTutorial()) << c.name;
        EXPECT_EQ(next.Count(LogLevel::Warning, "progress the tutorial cannot make"), 0) << c.name;
    }
}

TEST_F(TutorialManagerTest, AFullHouseWithoutTheCompletionKeyIsKeptAndPlaysPastTheTutorial) {
    session.reset();
    testing_support::StoreFullHouse(store, testing_support::Bought::Everything);
    store.SetInt("Coins", 4000);
    const auto entries = store.Entries();
    // The same house without the tutorial director's key.
    const std::string done = testing_support::TutorialDoneKey();
    // Entries were copied out first, so the store can be refilled with everything but the
    // completion key while the copy stays complete for the comparison below.
    store.DeleteAll();
    for (const auto& [key, value] : entries)
        if (key != done)
            store.SetInt(key, value);
    LogCapture log;
    Boot();
    EXPECT_FALSE(director().IsTutorial());
    EXPECT_EQ(log.Count(LogLevel::Warning, "progress the tutorial cannot make"), 1);
    Reboot();
    // The default of -1 tells a dropped key from one stored as 0.
    for (const auto& [key, value] : entries) EXPECT_EQ(store.GetInt(key, -1), value) << key << ": kept";
    EXPECT_EQ(store.GetInt(done), 1) << "and the completion stored";
}

TEST_F(TutorialManagerTest, EachTutorialSignalSetsItsFlagOnceAndForAll) {
    SignalBus& bus = session->signalBus();
    bus.Fire(CraftTutorialSignal{});
    bus.Fire(DoorTutorialSignal{});
    bus.Fire(DoorTutorialSignal{});
    // Value-initialised, so each flag starts false and the comparison also fails if a signal sets
    // a flag that is not its own. The door signal came twice and its flag simply stays set.
    TutorialManager::Flags expected{};
    expected.craft = true;
    expected.door = true;
    EXPECT_EQ(director().flags(), expected);
    EXPECT_TRUE(director().Doortutor());
    bus.Fire(CollectTutorialSignal{});
    bus.Fire(StartTutorialSignal{});
    bus.Fire(GeneratorTutorialSignal{});
    bus.Fire(MoneyTutorialSignal{});
    bus.Fire(UpgradeTutorialSignal{});
    bus.Fire(ServiceTutorialSignal{});
    bus.Fire(WaitTutorialSignal{});
    // Nine signals have been fired by now, one for each flag; with every value true, the order of
    // the fields does not matter here.
    EXPECT_EQ(director().flags(),
              (TutorialManager::Flags{true, true, true, true, true, true, true, true, true}));
}

TEST_F(TutorialManagerTest, TheLockStopsTheAvatarAtOnceAndBlocksTouchesUntilUnlocked) {
    ASSERT_EQ(finger.HoldStick(scene(), {0.0f, 1.0f}), "");
    Frames(10);
    const Vector3 walking = Object("Player").transform().position();
    director().LockControl();
    EXPECT_TRUE(Object("UI/Canvas/Blocker").activeSelf());
    Frames(10);
    // The position was read just before the lock. Ten frames are a sixth of a second, and the 0.2
    // allows for a short slide but not for a walk that goes on.
    EXPECT_NEAR(glm::distance(Object("Player").transform().position(), walking), 0.0f, 0.2f)
        << "the joystick let go at the lock";
    // The test has not lifted the finger, so a zero direction means the lock itself released the
    // stick.
    EXPECT_EQ(Find<FloatingJoystick>("UI/Canvas/Joystick").Direction(), Vector2(0.0f));
    director().UnlockControl();
    EXPECT_FALSE(Object("UI/Canvas/Blocker").activeSelf());
}

TEST_F(TutorialManagerTest, TheEndStoresCompletionAndSlowsLaterCameraBlends) {
    director().OnTutorialEnd();
    EXPECT_FALSE(director().IsTutorial());
    EXPECT_FALSE(session->saver().tutorialRunning()) << "progress is saved as play goes on again";
    EXPECT_EQ(store.GetInt(testing_support::TutorialDoneKey()), 1);
    EXPECT_FLOAT_EQ(CameraBrain::Of(scene()).defaultBlend().time, 2.0f);
    Reboot();
    EXPECT_FALSE(director().IsTutorial()) << "ended, so the quit did not wipe";
}

TEST_F(TutorialManagerTest, TheArrowBobsAndFollowsTheServedGuestUntilTheSecondDoor) {
    Transform& pointer = Object("Tutorial/Arrow/Pointer").transform();
    Object("Tutorial/Arrow").SetActive(true);
    const float rest = pointer.localPosition().y;
    for (int frame = 0; frame < 72; ++frame) Frames(1);  // 0.4 s pause and 0.8 s down
    // 72 frames at 60 per second are 1.2 s, which ends at the lowest point, 0.5 below rest.
    // Another 72 bring the pointer back, so a full bob takes 2.4 s.
    EXPECT_NEAR(pointer.localPosition().y, rest - 0.5f, 0.02f);
    Frames(72);
    EXPECT_NEAR(pointer.localPosition().y, rest, 0.02f);

    Stickman& stickman = *scene().FindObjectOfType<Stickman>();
    GameObject& guest = stickman.gameObject();
    // Naming the guest is not enough: the arrow moves over it once the service flag is set too,
    // which the next two checks tell apart.
    director().CurrentStickman = stickman;
    const float height = Object("Tutorial/Arrow").transform().position().y;
    Frames(3);
    EXPECT_NE(Object("Tutorial/Arrow").transform().position().x, guest.transform().position().x)
        << "not before a guest is served";
    session->signalBus().Fire(ServiceTutorialSignal{});
    Frames(3);
    const Vector3 over = Object("Tutorial/Arrow").transform().position();
    EXPECT_FLOAT_EQ(over.x, guest.transform().position().x);
    EXPECT_FLOAT_EQ(over.z, guest.transform().position().z);
    EXPECT_FLOAT_EQ(over.y, height);
    session->signalBus().Fire(WaitTutorialSignal{});
    // Moved after the wait signal, so an arrow still following would end up at x = 5.
    guest.transform().SetPosition({5.0f, 0.0f, 5.0f});
    Frames(3);
    EXPECT_NE(Object("Tutorial/Arrow").transform().position().x, 5.0f) << "the guest reached the second door";
}

}  // namespace
}  // namespace soiree
