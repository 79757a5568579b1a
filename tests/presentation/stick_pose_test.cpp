/*
 * Checks the joints PoseStickFigure computes for a state and height, then how UpdateStickFigures
 * fills that state from an Animator. The pose tests need no scene: they pass a state and compare
 * joints, with limits given as fractions of the height. The animator tests build a small scene and
 * set parameters on a graph made by hand. There a trigger has to be followed by a Step of the
 * animator and then by UpdateStickFigures before the figure shows the new action.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "platform/animation.h"
#include "presentation/stick_figure.h"
#include "presentation/stick_pose.h"

namespace soiree {
namespace {

// The height every pose here is built with. The limits are multiples of it, so they hold their
// meaning if it changes.
constexpr float kHeight = 1.7f;

float Distance(const Vector3& a, const Vector3& b) {
    return glm::length(a - b);
}

// Goes through 10 actions, 3 loads, 4 times and 3 variants, 360 poses in all, so an action is also
// posed with loads and variants it may have no special motion for.
TEST(StickPose, EveryActionKeepsLimbLengthsAndStaysInItsBox) {
    const StickAction actions[] = {
        StickAction::Idle, StickAction::Walk,  StickAction::Run,   StickAction::Sit,  StickAction::StandUp,
        StickAction::Jump, StickAction::Dance, StickAction::Cheer, StickAction::Wave, StickAction::Point};
    const StickLoad loads[] = {StickLoad::None, StickLoad::Carry, StickLoad::Garbage};
    for (StickAction action : actions) {
        for (StickLoad load : loads) {
            for (float time : {0.0f, 0.13f, 0.5f, 1.7f}) {
                for (int variant : {0, 1, 2}) {
                    StickState state{action, load, time, variant, false};
                    const StickPose pose = PoseStickFigure(state, kHeight);
                    SCOPED_TRACE(testing::Message()
                                 << "action " << static_cast<int>(action) << " load "
                                 << static_cast<int>(load) << " t " << time << " v " << variant);
                    // Upper and lower limbs never stretch: the elbow and knee solve keeps both bones.
                    EXPECT_NEAR(Distance(pose.shoulderRight, pose.elbowRight), 0.17f * kHeight, 1e-3f);
                    // Each of the four bones is measured on one side of the body only. At a height
                    // of 1.7 the arm bones are 0.289 long, the thigh 0.4165 and the shin 0.4335.
                    EXPECT_NEAR(Distance(pose.elbowLeft, pose.handLeft), 0.17f * kHeight, 1e-3f);
                    EXPECT_NEAR(Distance(pose.hipLeft, pose.kneeLeft), 0.245f * kHeight, 1e-3f);
                    EXPECT_NEAR(Distance(pose.kneeRight, pose.footRight), 0.255f * kHeight, 1e-3f);
                    for (const Vector3& joint :
                         {pose.head, pose.handLeft, pose.handRight, pose.footLeft, pose.footRight}) {
                        // The head takes no part in the bone lengths and only its height is
                        // limited below, so a broken x or z there would show up nowhere else.
                        EXPECT_TRUE(std::isfinite(joint.x) && std::isfinite(joint.y) &&
                                    std::isfinite(joint.z));
                        // The floor is at zero, and the small allowance is for rounding.
                        EXPECT_GE(joint.y, -1e-3f);
                        EXPECT_LE(joint.y, kHeight * kStickMaxReachFactor);
                    }
                }
            }
        }
    }
}

TEST(StickPose, MotionsDifferWhereTheyShould) {
    const StickPose idle = PoseStickFigure({StickAction::Idle}, kHeight);
    const StickPose sit = PoseStickFigure({StickAction::Sit}, kHeight);
    // Sitting has to lower the pelvis by more than 0.34 at this height.
    EXPECT_LT(sit.pelvis.y, idle.pelvis.y - 0.2f * kHeight);

    // A quarter step apart, the walking feet have swapped which one leads.
    const StickPose stepA = PoseStickFigure({StickAction::Walk, StickLoad::None, 0.15f}, kHeight);
    // The added time is 1 / 1.6 / 2 = 0.3125, so the second pose is taken at 0.4625. Both come
    // from the same motion, and only the time differs.
    const StickPose stepB =
        PoseStickFigure({StickAction::Walk, StickLoad::None, 0.15f + 1.0f / 1.6f / 2.0f}, kHeight);
    EXPECT_GT(stepA.footLeft.z, stepA.footRight.z);
    EXPECT_LT(stepB.footLeft.z, stepB.footRight.z);

    // The same moment of the jump that the shadow's test uses, with the pelvis more than 0.255
    // above its idle height.
    const StickPose hop = PoseStickFigure({StickAction::Jump, StickLoad::None, 0.35f}, kHeight);
    EXPECT_GT(hop.pelvis.y, idle.pelvis.y + 0.15f * kHeight);

    const StickPose wave = PoseStickFigure({StickAction::Wave}, kHeight);
    EXPECT_GT(wave.handRight.y, wave.head.y);
    const StickPose carry = PoseStickFigure({StickAction::Walk, StickLoad::Carry, 0.3f}, kHeight);
    EXPECT_GT(carry.handLeft.z, 0.15f * kHeight);  // both hands out in front, holding the stack
    EXPECT_GT(carry.handRight.z, 0.15f * kHeight);

    // A seated cheer keeps the seated legs; a standing one does not.
    const StickPose seatedCheer =
        PoseStickFigure({StickAction::Cheer, StickLoad::None, 0.2f, 0, true}, kHeight);
    // The last field of the state marks the cheer as seated. The pelvis must then be at the height
    // of the plain sit while the arms still go up.
    EXPECT_NEAR(seatedCheer.pelvis.y, sit.pelvis.y, 1e-4f);
    EXPECT_GT(seatedCheer.handRight.y, seatedCheer.head.y);
}

// A guest-like graph: parameters of both wrappers and states named as the presentation reads them.
std::shared_ptr<AnimatorGraph> GuestGraph() {
    auto graph = std::make_shared<AnimatorGraph>();
    graph->name = "Guest";
    // Conditions refer to parameters by their place in this list: 0 is Seat, 1 Cheal and 4 Dance.
    // Reordering it would silently rewire the transitions below.
    graph->parameters = {{"Seat", AnimatorParameterType::Trigger},
                         {"Cheal", AnimatorParameterType::Trigger},
                         {"Carry", AnimatorParameterType::Bool},
                         {"Garbage", AnimatorParameterType::Bool},
                         {"Dance", AnimatorParameterType::Int}};
    // Transitions use places in this list as well, 1 for Sitting, 2 for Cheal and 3 for Dance,
    // while the figure's action follows from the state's name.
    graph->states = {{"Idle"}, {"Sitting"}, {"Cheal"}, {"Dance"}};
    // Each entry is source, target and conditions. Seat and Cheal work from any state, but Dance
    // is reached only from Idle and once its integer is above 0.5, which means 1 or more. Nothing
    // leads back to Idle.
    graph->transitions = {{kAnyState, 1, {{0, AnimatorConditionMode::If}}},
                          {kAnyState, 2, {{1, AnimatorConditionMode::If}}},
                          {0, 3, {{4, AnimatorConditionMode::Greater, 0.5f}}}};
    return graph;
}

TEST(StickStateFor, ReadsActionLoadAndSeatFromTheAnimator) {
    Scene scene("Stick");
    GameObject& guest = scene.CreateObject("Guest");
    auto& animator = guest.AddComponent<Animator>();
    auto& figure = guest.AddComponent<StickFigure>();
    ASSERT_EQ(scene.Load(nullptr), "");
    animator.SetGraph(GuestGraph());

    // The load is read straight from the parameters, so no Step is needed before the update.
    animator.SetBool("Carry", true);
    UpdateStickFigures(scene);
    EXPECT_EQ(figure.state.action, StickAction::Idle);
    EXPECT_EQ(figure.state.load, StickLoad::Carry);
    animator.SetBool("Garbage", true);  // garbage wins over drinks
    UpdateStickFigures(scene);
    EXPECT_EQ(figure.state.load, StickLoad::Garbage);

    animator.SetTrigger("Seat");
    // The trigger only marks a wish to change; the graph moves to Sitting when the animator steps,
    // and the update after that reads the new state.
    animator.Step(0.1f);
    UpdateStickFigures(scene);
    EXPECT_EQ(figure.state.action, StickAction::Sit);
    animator.SetTrigger("Cheal");
    animator.Step(0.1f);
    UpdateStickFigures(scene);
    EXPECT_EQ(figure.state.action, StickAction::Cheer);
    // The animator's state says only that the guest cheers. That it sits comes from the figure's
    // previous action, so an update has to run while it is still in Sitting.
    EXPECT_TRUE(figure.state.seated);
    // On this second update the previous action is already Cheer and no longer Sit, so the seat
    // has to be carried over from the flag itself.
    UpdateStickFigures(scene);
    EXPECT_TRUE(figure.state.seated) << "staying in the cheer keeps the seat";
}

TEST(StickStateFor, FiguresWithoutAnAnimatorKeepTheirState) {
    Scene scene("Stick");
    auto& figure = scene.CreateObject("Statue").AddComponent<StickFigure>();
    // Set by hand before loading. Neither the load nor the update may overwrite it when there is
    // no animator to read from.
    figure.state.action = StickAction::Dance;
    figure.state.time = 2.0f;
    ASSERT_EQ(scene.Load(nullptr), "");
    UpdateStickFigures(scene);
    EXPECT_EQ(figure.state.action, StickAction::Dance);
    EXPECT_FLOAT_EQ(figure.state.time, 2.0f);
}

}  // namespace
}  // namespace soiree
