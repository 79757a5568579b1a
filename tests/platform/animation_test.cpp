/*
 * Steps an Animator through a small five-state graph and checks the state it reaches, the time it
 * counts there and the warnings it logs. Setters change parameters by name or by hash; a step then
 * advances the current state and takes at most one transition whose conditions or exit time are
 * met, using up the trigger that it tested. Tests call Step directly for exact times, and one also
 * runs scene frames to cover the component's own update. SetGraph checks a graph before it
 * replaces the one in use.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/animation.h"
#include "platform/log.h"

namespace soiree {
namespace {

using Mode = AnimatorConditionMode;
using Type = AnimatorParameterType;

// Parameters: 0 Go (trigger), 1 Busy (bool), 2 Level (integer), 3 Pace (float).
// States: 0 Rest, 1 Ready, 2 Work, 3 Cheer (one pass of 1 s, then back to Rest), 4 Hurry.
std::shared_ptr<const AnimatorGraph> TestGraph() {
    // A fresh graph for each call, so a test may copy and alter it without touching another's.
    auto graph = std::make_shared<AnimatorGraph>();
    graph->name = "test";
    graph->parameters = {
        {"Go", Type::Trigger, 0}, {"Busy", Type::Bool, 0}, {"Level", Type::Int, 0}, {"Pace", Type::Float, 0}};
    // Each state has a name, a length in seconds, a loop flag and a speed.
    graph->states = {{"Rest", 2.0f, true, 1.0f},
                     {"Ready", 1.0f, true, 1.0f},
                     {"Work", 0.5f, true, 2.0f},
                     {"Cheer", 1.0f, false, 1.0f},
                     {"Hurry", 1.0f, true, 1.0f}};
    // Each transition has its source, its target, its conditions (parameter index, mode,
    // threshold) and an exit time in passes, where -1 means none. The indexes follow the lists
    // above, so reordering those lists means renumbering here.
    graph->transitions = {
        {kAnyState, 3, {{2, Mode::Equals, 3}}, -1.0f},
        {0, 1, {{0, Mode::If, 0}}, -1.0f},
        {1, 2, {{1, Mode::If, 0}}, -1.0f},
        {2, 4, {{3, Mode::Greater, 1.5f}}, -1.0f},
        {2, 0, {{1, Mode::IfNot, 0}}, -1.0f},
        {4, 2, {{3, Mode::Less, 1.5f}}, -1.0f},
        {3, 0, {}, 1.0f},
    };
    return graph;
}

class AnimatorTest : public ::testing::Test {
protected:
    AnimatorTest() : scene("Test"), animator(scene.CreateObject("Guest").AddComponent<Animator>()) {
        animator.SetGraph(TestGraph());
    }
    // Declared before animator, because the constructor creates the animator's object in this
    // scene.
    Scene scene;
    Animator& animator;
};

TEST_F(AnimatorTest, ATriggerStaysSetUntilATransitionThatTestsItIsTaken) {
    EXPECT_EQ(animator.currentStateName(), "Rest");
    animator.SetTrigger("Go");
    EXPECT_TRUE(animator.GetBool("Go"));
    animator.Step(0.1f);
    EXPECT_EQ(animator.currentStateName(), "Ready");
    EXPECT_FALSE(animator.GetBool("Go")) << "consumed by Rest -> Ready";

    // Nothing in Ready tests Go: it waits, and fires as soon as the graph is back in Rest.
    animator.SetTrigger(Animator::StringToHash("Go"));
    animator.SetBool("Busy", true);
    animator.Step(0.1f);
    EXPECT_EQ(animator.currentStateName(), "Work");
    EXPECT_TRUE(animator.GetBool("Go"));
    animator.SetBool("Busy", false);
    animator.Step(0.1f);
    EXPECT_EQ(animator.currentStateName(), "Rest");
    // The last step ended in Rest although Go was already set: one step takes one transition, so
    // Ready needs a step of its own.
    animator.Step(0.1f);
    EXPECT_EQ(animator.currentStateName(), "Ready");
    EXPECT_FALSE(animator.GetBool("Go"));

    animator.SetTrigger("Go");
    animator.ResetTrigger("Go");
    animator.SetBool("Busy", false);
    animator.Step(0.1f);
    EXPECT_EQ(animator.currentStateName(), "Ready") << "a reset trigger fires nothing";
}

TEST_F(AnimatorTest, BoolsIntegersAndFloatsDriveTransitionsBothWays) {
    animator.SetTrigger("Go");
    // Both are set up front: the first step uses Go to reach Ready, the second uses Busy to reach
    // Work.
    animator.SetBool("Busy", true);
    animator.Step(0.1f);
    animator.Step(0.1f);
    ASSERT_EQ(animator.currentStateName(), "Work");

    // Hurry is entered above 1.5 and left below it; a pace of exactly 1.5 would do neither.
    animator.SetFloat("Pace", 2.0f);
    animator.Step(0.1f);
    EXPECT_EQ(animator.currentStateName(), "Hurry");
    animator.SetFloat("Pace", 1.0f);
    animator.Step(0.1f);
    EXPECT_EQ(animator.currentStateName(), "Work");
    animator.SetBool("Busy", false);
    animator.Step(0.1f);
    EXPECT_EQ(animator.currentStateName(), "Rest");
    animator.Step(0.1f);
    EXPECT_EQ(animator.currentStateName(), "Rest") << "nothing holds: it stays";

    // From any state, once; a one-pass state leaves at its exit time.
    animator.SetInteger("Level", 3);
    animator.Step(0.1f);
    EXPECT_EQ(animator.currentStateName(), "Cheer");
    animator.Step(0.1f);
    EXPECT_EQ(animator.currentStateName(), "Cheer")
        << "any-state transitions never re-enter the current state";
    // Level has to leave 3 before Cheer ends, or the any-state transition would lead from Rest
    // straight back into Cheer.
    animator.SetInteger("Level", 0);
    animator.Step(0.5f);
    // 0.1 + 0.5 s of a 1 s state; the step that entered Cheer added nothing.
    EXPECT_NEAR(animator.normalizedTime(), 0.6f, 1e-5f);
    // This reaches 1.1 passes, beyond the exit time of 1; the surplus 0.1 is not carried into
    // Rest.
    animator.Step(0.5f);
    EXPECT_EQ(animator.currentStateName(), "Rest");
    EXPECT_EQ(animator.normalizedTime(), 0.0f);
}

TEST_F(AnimatorTest, NormalisedTimeFollowsPlaybackAndStateSpeeds) {
    // Rest is 2 s long, so 3 s make 1.5 passes; the next 2 s at half speed add 1 s, or half a
    // pass.
    animator.Step(3.0f);
    EXPECT_FLOAT_EQ(animator.normalizedTime(), 1.5f) << "a looping state counts its passes";
    animator.SetSpeed(0.5f);
    animator.Step(2.0f);
    EXPECT_FLOAT_EQ(animator.normalizedTime(), 2.0f);

    // Work plays at twice its speed; the animator runs the frame's scaled time in its Update.
    animator.SetSpeed(1.0f);
    animator.SetTrigger("Go");
    animator.SetBool("Busy", true);
    // A step of zero seconds still takes a transition, so two of them reach Work with its time at
    // 0.
    animator.Step(0.0f);
    animator.Step(0.0f);
    ASSERT_EQ(animator.currentStateName(), "Work");
    ASSERT_EQ(scene.Load(nullptr), "");
    scene.RunFrame(0.125f);
    // 0.125 s at the state's speed of 2 gives 0.25 s, half of its 0.5 s length.
    EXPECT_FLOAT_EQ(animator.stateTime(), 0.25f);
    EXPECT_FLOAT_EQ(animator.normalizedTime(), 0.5f);
    animator.SetEnabled(false);
    scene.RunFrame(0.125f);
    EXPECT_FLOAT_EQ(animator.normalizedTime(), 0.5f) << "a disabled animator holds its pose";

    LogCapture log;
    animator.SetSpeed(-1.0f);
    // The refused value leaves the speed set earlier in place.
    EXPECT_EQ(animator.speed(), 1.0f);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "playback speed"));
}

TEST_F(AnimatorTest, UnknownParametersAndWrongKindsAreLoggedOnceAndIgnored) {
    LogCapture log;
    animator.SetBool("Dance", true);
    animator.SetBool("Dance", true);
    // The hash stands for the same missing name, so this warning is not repeated.
    animator.SetFloat(Animator::StringToHash("Dance"), 1.0f);
    EXPECT_EQ(log.Count(LogLevel::Warning, "no parameter 'Dance'"), 1);
    EXPECT_FALSE(animator.GetBool("Dance"));

    animator.SetBool("Go", true);  // a trigger, not a bool
    animator.SetBool("Go", true);
    EXPECT_EQ(log.Count(LogLevel::Warning, "'Go' is a trigger, not a bool"), 1);
    // Had the bool been accepted for Go, this step would have led to Ready.
    animator.Step(0.1f);
    EXPECT_EQ(animator.currentStateName(), "Rest");

    animator.SetInteger("Level", 2);
    EXPECT_EQ(animator.GetInteger("Level"), 2);
    EXPECT_EQ(animator.GetFloat("Level"), 0.0f) << "read as the wrong kind";
}

// An identifier comes from the parameter's name and not from its place in a graph, so one taken
// earlier must still work after the parameters swap places.
TEST_F(AnimatorTest, IdentifiersFollowTheGraphInUseWhateverItsParameterOrder) {
    const int busy = Animator::StringToHash("Busy");
    const int level = Animator::StringToHash("Level");
    animator.SetBool(busy, true);
    EXPECT_TRUE(animator.GetBool("Busy"));
    auto reordered = std::make_shared<AnimatorGraph>(*TestGraph());
    std::swap(reordered->parameters[1], reordered->parameters[2]);  // 1 Level, 2 Busy
    for (AnimatorTransition& transition : reordered->transitions) {
        for (AnimatorCondition& condition : transition.conditions) {
            // 3 - 1 = 2 and 3 - 2 = 1, so the conditions swap along with the parameters they test.
            if (condition.parameter == 1 || condition.parameter == 2)
                condition.parameter = 3 - condition.parameter;
        }
    }
    animator.SetGraph(reordered);
    animator.SetInteger(level, 3);
    animator.SetBool(busy, true);
    EXPECT_EQ(animator.GetInteger("Level"), 3);
    EXPECT_TRUE(animator.GetBool(busy));
    animator.Step(0.1f);
    EXPECT_EQ(animator.currentStateName(), "Cheer") << "Level reached its own condition";
}

TEST_F(AnimatorTest, AnInconsistentGraphIsRefusedAndTheOldOneKept) {
    struct Case {
        const char* fault;
        // The lambdas below capture nothing, so they convert to plain function pointers.
        void (*spoil)(AnimatorGraph&);
    };
    // Each row breaks one rule. Transition 1 is Rest -> Ready with no exit time, so clearing its
    // conditions leaves it with neither; states run from 0 to 4, which puts 9 and 5 out of range.
    const Case cases[] = {
        {"needs a condition or an exit time", [](AnimatorGraph& g) { g.transitions[1].conditions.clear(); }},
        {"leads to no state", [](AnimatorGraph& g) { g.transitions[1].to = 9; }},
        {"with a mode that does not fit",
         [](AnimatorGraph& g) { g.transitions[1].conditions[0].mode = Mode::Less; }},
        {"'Busy' is defined twice", [](AnimatorGraph& g) { g.parameters[0].name = "Busy"; }},
        {"length must be positive", [](AnimatorGraph& g) { g.states[2].length = 0.0f; }},
        {"default state is out of range", [](AnimatorGraph& g) { g.defaultState = 5; }},
    };
    for (const Case& c : cases) {
        // A new copy for each case, so faults don't add up.
        auto spoiled = std::make_shared<AnimatorGraph>(*TestGraph());
        c.spoil(*spoiled);
        LogCapture log;
        animator.SetGraph(spoiled);
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.fault)) << c.fault;
        EXPECT_EQ(animator.graph()->states.size(), 5u) << c.fault;
        // Tells the kept graph from the spoiled one whose target is 9, which also has five states.
        EXPECT_EQ(animator.graph()->transitions[1].to, 1) << c.fault;
    }
}

}  // namespace
}  // namespace soiree
