// The guest's presentation: the animation parameters its setters draw and the head marker's
// attachment.
#include "presentation/stickman_animation_controller.h"

#include <gtest/gtest.h>

#include <set>

#include "presentation/stickman_head.h"
#include "venue/venue_fixture.h"

namespace soiree {
namespace {

using testing_support::VenueFixture;

class StickmanPresentationTest : public VenueFixture {};

TEST_F(StickmanPresentationTest, StayDrawsADanceAndABlendEachTimeAndPointingDrawsOneOfTwoPoses) {
    Stickman& guest = SpawnGuest();
    StickmanAnimationController& animation = Animation(guest);
    Animator& animator = AnimatorOf(guest);
    // Sets keep each value once, so after the loop they show which values can be drawn at all.
    std::set<int> dances, poses;
    std::set<float> blends;
    // Sixty draws, half setting Stay and half clearing it. If the three dances are equally likely,
    // the chance of missing one is around one in ten billion.
    for (int draw = 0; draw < 60; ++draw) {
        animation.SetStay(draw % 2 == 0);
        EXPECT_EQ(animator.GetBool("Stay"), draw % 2 == 0);
        EXPECT_EQ(animation.IsStay(), draw % 2 == 0);
        dances.insert(animator.GetInteger("Dance"));
        const float blend = animator.GetFloat("StayF");
        EXPECT_GE(blend, 0.0f);
        EXPECT_LE(blend, 2.0f);
        blends.insert(blend);
        animation.SetPointing();
        poses.insert(animator.GetInteger("Pointing"));
    }
    EXPECT_EQ(dances, (std::set<int>{0, 1, 2})) << "clearing Stay draws too";
    // Nearly every draw gives a new blend, so the value is spread over the range from 0 to 2 and
    // not picked from a few steps.
    EXPECT_GT(blends.size(), 50u);
    EXPECT_EQ(poses, (std::set<int>{0, 1}));

    animation.SetJump(true);
    animation.SetStandUp(true);
    animation.SetStay2(true);
    // Read only after all three are set, which also shows that none of them clears another.
    EXPECT_TRUE(animator.GetBool("Jump") && animator.GetBool("StandUp") && animator.GetBool("Stay2"));
    EXPECT_TRUE(animation.IsJump() && animation.IsStandUp() && animation.IsStay2());
}

TEST_F(StickmanPresentationTest, WhatIsAttachedToTheHeadKeepsNoTurnAboutTheVerticalAxis) {
    Stickman& guest = SpawnGuest();
    ASSERT_NE(guest.Head(), nullptr);
    GameObject& cap = scene.CreateObject("Cap", &guest.Head()->transform());
    cap.transform().SetLocalEulerAngles({10.0f, 70.0f, 5.0f});
    // The turn is taken out while frames run, so the angles must be read after them. The tilts
    // about x and z have to survive.
    Frames(2);
    const Vector3 angles = cap.transform().localEulerAngles();
    EXPECT_NEAR(angles.x, 10.0f, 1e-3f);
    EXPECT_NEAR(angles.y, 0.0f, 1e-3f);
    EXPECT_NEAR(angles.z, 5.0f, 1e-3f);
}

TEST_F(StickmanPresentationTest, AGuestShowsOneOfItsLooksAndTakesItsHandAndHeadFromThatLook) {
    Stickman& guest = SpawnGuest();
    int shown = 0;
    for (const Ref<GameObject>& look : guest.stickViews) {
        if (!look->activeSelf())
            continue;
        ++shown;
        // The hand and head must hang directly under the visible look; one taken from a hidden
        // look would have another parent.
        EXPECT_EQ(guest.Hand()->transform().parent(), &look->transform());
        EXPECT_EQ(guest.Head()->transform().parent(), &look->transform());
    }
    // Also catches the case of no visible look, in which the loop would have checked nothing.
    EXPECT_EQ(shown, 1);
}

}  // namespace
}  // namespace soiree
