/*
 * Drives the avatar through the booted main scene with a simulated finger on the stick and checks
 * the walk animation, the body's motion, the control switch and saving on pause. Hold tilts the
 * stick and runs a few frames, after which the tests read the player, animator and rigid body
 * found by scene path. Upgrades arrive as signals on the session's bus, and the fixture's store
 * stands behind the saving test.
 */
#include "player/player.h"

#include "frame/signals.h"
#include "player/player_animation_controller.h"
#include "support/main_scene_fixture.h"
#include "support/tutorial_done.h"

namespace soiree {
namespace {

class PlayerTest : public testing_support::MainSceneFixture {
protected:
    // Past the tutorial, whose first step would lock the controls once the avatar reaches its pile.
    void SetUp() override {
        // Written before the base SetUp boots the scene, because the tutorial's state has to be in
        // the store when the game starts.
        store.SetInt(testing_support::TutorialDoneKey(), 1);
        MainSceneFixture::SetUp();
    }
    Player& player() { return Find<Player>("Player"); }
    Animator& animator() { return Find<Animator>("Player/Model"); }
    void Hold(float x, float y) {
        ASSERT_TRUE(finger.HoldStick(scene(), {x, y}).empty());
        Frames(3);
    }
};

TEST_F(PlayerTest, TheWalkAnimationSlowsForASmallTiltAndLessSoAfterSpeedUpgrades) {
    Hold(0.0f, 0.3f);
    EXPECT_NEAR(animator().speed(), 0.4f, 1e-5f);
    Hold(0.0f, 0.8f);
    EXPECT_NEAR(animator().speed(), 0.8f, 1e-5f);

    SignalBus& bus = session->signalBus();
    bus.Fire(UpgradeSignal{std::nullopt, UpgradeTypes::PlayerSpeed});
    Hold(0.3f, 0.0f);
    // A small tilt plays at 0.4 times the modifier, and the first speed upgrade raises that from 1
    // to 1.15, giving 0.46.
    EXPECT_NEAR(animator().speed(), 1.15f * 0.4f, 1e-5f);
    bus.Fire(UpgradeSignal{std::nullopt, UpgradeTypes::PlayerSpeed});
    // An upgrade of another type must not touch the modifier: two speed upgrades give 1.3, and 1.3
    // * 0.4 is the 0.52 expected below.
    bus.Fire(UpgradeSignal{std::nullopt, UpgradeTypes::DrinksValue});
    Hold(0.0f, -0.3f);
    EXPECT_NEAR(Find<PlayerAnimationController>("Player").modifier(), 1.3f, 1e-5f);
    EXPECT_NEAR(animator().speed(), 0.52f, 1e-5f);
    Hold(0.8f, 0.0f);
    EXPECT_NEAR(animator().speed(), 0.8f, 1e-5f)
        << "a large tilt plays at its own value regardless of upgrades";

    finger.ReleaseStick(scene());
    EXPECT_EQ(animator().speed(), 1.0f) << "every release resets the speed";
}

TEST_F(PlayerTest, ReleasingStopsTheBodyAndIdles) {
    Hold(0.0f, 1.0f);
    EXPECT_TRUE(player().IsMoved());
    EXPECT_FALSE(animator().GetBool("Idle"));
    finger.ReleaseStick(scene());
    Frames(2);
    EXPECT_FALSE(player().IsMoved());
    EXPECT_TRUE(animator().GetBool("Idle"));
    const Rigidbody& body = Find<Rigidbody>("Player");
    EXPECT_EQ(body.velocity(), Vector3(0.0f));
    EXPECT_EQ(body.angularVelocity(), Vector3(0.0f));
}

TEST_F(PlayerTest, WithControlOffTheAvatarIdlesAndKeepsItsMovedFlag) {
    Hold(1.0f, 0.0f);
    ASSERT_TRUE(player().IsMoved());
    // The stick is still held here, so the avatar would go on walking if control were not really
    // cut.
    player().ToggleControl(false);
    EXPECT_FALSE(scene().FindByPath("UI/Canvas/Joystick")->activeSelf()) << "the joystick hides";
    const Vector3 before = scene().FindByPath("Player")->transform().position();
    Frames(10);
    EXPECT_TRUE(player().IsMoved()) << "IsMoved keeps its last value";
    EXPECT_TRUE(animator().GetBool("Idle"));
    const Vector3 after = scene().FindByPath("Player")->transform().position();
    // The tolerance leaves room for a little leftover motion over the ten frames.
    EXPECT_LT(glm::distance(before, after), 0.2f) << "no steering while control is off";

    player().ToggleControl(true);
    EXPECT_TRUE(scene().FindByPath("UI/Canvas/Joystick")->activeSelf());
}

TEST_F(PlayerTest, PausingSavesTheStoreOnceThroughTheSaver) {
    store.SetInt("Coins", 12);
    // Taken as a baseline, since booting may already have saved; only the difference caused by the
    // pause counts.
    const int saves = store.saveCount();
    session->Pause(true);
    EXPECT_EQ(store.saveCount(), saves + 1);
    EXPECT_FALSE(store.HasUnsavedChanges());
    session->Pause(false);
    EXPECT_EQ(store.saveCount(), saves + 1) << "nothing new to write when play resumes";
}

}  // namespace
}  // namespace soiree
