/*
 * Plays tweens and chains in a real scene and reads back the transforms, alphas and counters they
 * drive. The fixture adds a TweenSystem before the scene loads; a test makes its targets, starts
 * tweens through the tween functions, advances the scene by whole frames and compares the values
 * with hand-computed ones. The functions return Tween and Chain handles, which set options, kill
 * or complete, and which may outlive what they refer to. A tween moved into a chain takes its
 * place on that chain's timeline, and must go there before it has started.
 */
#include "platform/tween.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/debug_assert.h"
#include "platform/graphic.h"
#include "platform/log.h"

namespace soiree {
namespace {

// A frame length that is exact in binary, so timeline boundaries fall on whole frames.
constexpr float kStep = 0.125f;
// Absorbs float rounding in positions, scales and alphas. It is far smaller than the movement of
// one frame in these tests, so a tween that is a step early or late still fails.
constexpr float kTolerance = 1e-4f;

class TweenTest : public ::testing::Test {
protected:
    // Works because scene is declared before tweens and so is already built when the system is
    // added to it.
    TweenTest() : tweens(scene.AddSystem<TweenSystem>()) {}

    // The first call loads the scene, after the constructor has added the system. Later objects
    // are made in a scene that is already running, so tests may add targets at any time.
    GameObject& Object(const std::string& name, Transform* parent = nullptr) {
        GameObject& object = scene.CreateObject(name, parent);
        if (!scene.IsLoaded()) {
            EXPECT_EQ(scene.Load(nullptr), "");
        }
        return object;
    }
    // Runs whole frames, so a length that is not a multiple of kStep is rounded up: Run(0.3f)
    // plays three frames, 0.375 seconds. The small margin keeps rounding from adding a frame.
    void Run(float seconds) {
        for (float done = 0.0f; done < seconds - 1e-6f; done += kStep) scene.RunFrame(kStep);
    }
    // Returns an AssertionResult rather than a bool so that a failed EXPECT_TRUE prints both
    // vectors.
    static ::testing::AssertionResult Near(const Vector3& actual, const Vector3& expected) {
        if (glm::length(actual - expected) <= kTolerance)
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure()
               << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") != (" << expected.x << ", "
               << expected.y << ", " << expected.z << ")";
    }
    // Compares the angle between the rotations and not their Euler values, because one rotation
    // has several: -130 and 230 degrees are the same turn.
    static ::testing::AssertionResult Turned(const Quaternion& actual, const Vector3& expectedEuler) {
        if (math::Angle(actual, math::Euler(expectedEuler)) < 0.05f)
            return ::testing::AssertionSuccess();
        const Vector3 euler = math::EulerAngles(actual);
        return ::testing::AssertionFailure()
               << "rotation reads (" << euler.x << ", " << euler.y << ", " << euler.z << ")";
    }

    Scene scene{"Test"};
    TweenSystem& tweens;
};

TEST(TweenEase, EveryCurveStartsAtZeroEndsAtOneAndPassesItsMidpoint) {
    struct Case {
        Ease ease;
        float atHalf;
    };
    // An out curve mirrors its in curve, so the two midpoints add up to 1: 0.29289 and 0.70711 for
    // sine, -0.08770 and 1.08770 for back. The back curves leave the range from 0 to 1 on purpose
    // of their shape, so values between the ends must not be assumed to stay inside it.
    const Case cases[] = {
        {Ease::Linear, 0.5f},     {Ease::InSine, 0.29289f},  {Ease::OutSine, 0.70711f},
        {Ease::InOutSine, 0.5f},  {Ease::InQuad, 0.25f},     {Ease::OutQuad, 0.75f},
        {Ease::InOutQuad, 0.5f},  {Ease::InCubic, 0.125f},   {Ease::OutCubic, 0.875f},
        {Ease::InOutCubic, 0.5f}, {Ease::InBack, -0.08770f}, {Ease::OutBack, 1.08770f},
        {Ease::InOutBack, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.ease));
        // The ends are compared exactly, not within a tolerance, so that an eased value starts and
        // lands precisely on its two ends.
        EXPECT_EQ(EaseValue(c.ease, 0.0f), 0.0f);
        EXPECT_EQ(EaseValue(c.ease, 1.0f), 1.0f);
        EXPECT_NEAR(EaseValue(c.ease, 0.5f), c.atHalf, 1e-4f);
    }
    // The in-out curves all pass 0.5 at the midpoint, so a point inside each half is needed to
    // tell them apart. Quad at 0.25 gives 2 * 0.25^2 = 0.125; cubic at 0.75 gives 1 - 4 * 0.25^3 =
    // 0.9375.
    EXPECT_NEAR(EaseValue(Ease::InOutQuad, 0.25f), 0.125f, 1e-6f);
    EXPECT_NEAR(EaseValue(Ease::InOutCubic, 0.75f), 0.9375f, 1e-6f);
}

TEST_F(TweenTest, WorldAndLocalMovesUnderAMovedParent) {
    GameObject& parent = Object("Parent");
    parent.transform().SetPosition({10.0f, 0.0f, 0.0f});
    GameObject& local = Object("Local", &parent.transform());
    GameObject& world = Object("World", &parent.transform());
    // Both moves are given x = 2, but this one means 2 from the parent and so ends at world x =
    // 12. The other means world x = 2: it starts at the parent's 10 and passes 6 halfway.
    tween::MoveLocal(local.transform(), {2.0f, 0.0f, 0.0f}, 1.0f).SetEase(Ease::Linear);
    tween::Move(world.transform(), {2.0f, 0.0f, 0.0f}, 1.0f).SetEase(Ease::Linear);

    Run(0.5f);
    EXPECT_TRUE(Near(local.transform().localPosition(), {1.0f, 0.0f, 0.0f}));
    EXPECT_TRUE(Near(world.transform().position(), {6.0f, 0.0f, 0.0f}));
    Run(0.5f);
    EXPECT_TRUE(Near(local.transform().position(), {12.0f, 0.0f, 0.0f}));
    EXPECT_TRUE(Near(world.transform().position(), {2.0f, 0.0f, 0.0f}));
    EXPECT_EQ(tweens.ActiveTweenCount(), 0u);
}

TEST_F(TweenTest, OneAxisMoveLeavesTheOtherAxesToOthers) {
    GameObject& item = Object("Item");
    item.transform().SetPosition({1.0f, 2.0f, 3.0f});
    tween::MoveY(item.transform(), 4.0f, 1.0f).SetEase(Ease::Linear);
    tween::MoveLocalZ(item.transform(), 7.0f, 0.5f).SetEase(Ease::Linear);

    Run(0.25f);
    // Something else writes x while the y and z tweens run. A tween that wrote back the whole
    // position it started with would reset x to 1.
    item.transform().SetPosition({-5.0f, item.transform().position().y, item.transform().position().z});
    Run(0.25f);
    // Half a second in, y is halfway from 2 to 4 and the shorter z move has just ended.
    EXPECT_TRUE(Near(item.transform().position(), {-5.0f, 3.0f, 7.0f}));
    Run(0.5f);
    EXPECT_TRUE(Near(item.transform().position(), {-5.0f, 4.0f, 7.0f}));
}

TEST_F(TweenTest, JumpFollowsArcsOverTheEasedBaseAndLands) {
    GameObject& one = Object("One");
    GameObject& two = Object("Two");
    one.transform().SetPosition({0.0f, 1.0f, 0.0f});
    // The ease bends the straight path from start to end, while the arc's height follows plain
    // time: 4 * power * t * (1 - t), which for power 2 gives 1.5 at t = 0.25 and 2 at t = 0.5.
    tween::Jump(one.transform(), {4.0f, 3.0f, 0.0f}, 2.0f, 1, 1.0f).SetEase(Ease::InQuad);
    // Two jumps in one second give each hop half a second, so the first is at its top at 0.25 and
    // touches down at 0.5.
    tween::JumpLocal(two.transform(), {0.0f, 0.0f, 8.0f}, 1.0f, 2, 1.0f).SetEase(Ease::Linear);

    Run(0.25f);
    // Base eased by InQuad (0.0625 of the way); one arc of power 2 is 1.5 high a quarter in.
    EXPECT_TRUE(Near(one.transform().position(), {0.25f, 1.0f + 0.125f + 1.5f, 0.0f}));
    EXPECT_TRUE(Near(two.transform().localPosition(), {0.0f, 1.0f, 2.0f})) << "top of the first of two hops";
    Run(0.25f);
    // Halfway in time InQuad has covered a quarter of the way: x is 1 and the base height is 1 + 2
    // * 0.25 = 1.5, with the full arc of 2 on top.
    EXPECT_TRUE(Near(one.transform().position(), {1.0f, 1.5f + 2.0f, 0.0f})) << "top of the single arc";
    EXPECT_TRUE(Near(two.transform().localPosition(), {0.0f, 0.0f, 4.0f})) << "landing between the two hops";
    Run(0.5f);
    EXPECT_TRUE(Near(one.transform().position(), {4.0f, 3.0f, 0.0f}));
    EXPECT_TRUE(Near(two.transform().localPosition(), {0.0f, 0.0f, 8.0f}));
}

TEST_F(TweenTest, RotationModesTakeTheirOwnWay) {
    struct Case {
        RotateMode mode;
        float halfwayZ;
    };
    // From z = -130 (read back as 230) to 0: the short way passes -65, the literal Euler way 115.
    const Case cases[] = {
        {RotateMode::Fast, -65.0f}, {RotateMode::ShortestPath, -65.0f}, {RotateMode::Beyond360, 115.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        // Each mode gets its own object, because the scene goes on between the cases and the
        // previous leaf stays where it ended.
        GameObject& leaf = Object("Leaf" + std::to_string(static_cast<int>(c.mode)));
        leaf.transform().SetLocalEulerAngles({0.0f, 0.0f, -130.0f});
        tween::RotateLocal(leaf.transform(), Vector3(0.0f), 1.0f, c.mode).SetEase(Ease::Linear);
        Run(0.5f);
        // The two possible halfway points, -65 and 115, are 180 degrees apart, so the wrong way
        // round cannot pass within the tolerance.
        EXPECT_TRUE(Turned(leaf.transform().localRotation(), {0.0f, 0.0f, c.halfwayZ}));
        Run(0.5f);
        EXPECT_TRUE(Turned(leaf.transform().localRotation(), Vector3(0.0f)));
    }
}

TEST_F(TweenTest, AdditiveRotationAddsToTheStartAndCanSpinPastAFullTurn) {
    GameObject& spinner = Object("Spinner");
    GameObject& turner = Object("Turner");
    GameObject& fast = Object("Fast");
    turner.transform().SetEulerAngles({0.0f, 30.0f, 0.0f});
    tween::RotateLocalBy(spinner.transform(), {0.0f, 720.0f, 0.0f}, 1.0f, RotateMode::Beyond360)
        .SetEase(Ease::Linear);
    tween::RotateBy(turner.transform(), {0.0f, 90.0f, 0.0f}, 1.0f).SetEase(Ease::Linear);
    tween::RotateLocalBy(fast.transform(), {0.0f, 720.0f, 0.0f}, 1.0f).SetEase(Ease::Linear);

    // At 720 degrees a second one frame turns the spinner by 90 and three frames by 270. The
    // checks avoid 0.25 and 0.5 seconds, where the turn would be a half or a whole one and say
    // less about direction or motion.
    Run(0.125f);
    EXPECT_TRUE(Turned(spinner.transform().localRotation(), {0.0f, 90.0f, 0.0f}));
    Run(0.25f);
    EXPECT_TRUE(Turned(spinner.transform().localRotation(), {0.0f, 270.0f, 0.0f}));
    EXPECT_TRUE(Turned(fast.transform().localRotation(), Vector3(0.0f)))
        << "the short arc to a whole turn is no turn";
    Run(0.625f);
    EXPECT_TRUE(Turned(spinner.transform().localRotation(), Vector3(0.0f)));
    // The turn is added to the start: 30 + 90 = 120 degrees. Taken as an end value it would stop
    // at 90.
    EXPECT_TRUE(Turned(turner.transform().rotation(), {0.0f, 120.0f, 0.0f}));
}

TEST_F(TweenTest, LookAtQuaternionScaleFadeAndFloatReachTheirEnds) {
    GameObject& guest = Object("Guest");
    GameObject& cap = Object("Cap");
    GameObject& label = Object("Label");
    guest.transform().SetPosition({1.0f, 0.0f, 1.0f});
    Graphic& graphic = label.AddComponent<Graphic>();
    float volume = 0.0f;
    const Quaternion tilt = math::Euler({20.0f, 40.0f, 0.0f});
    tween::LookAt(guest.transform(), {1.0f, 0.0f, -5.0f}, 0.5f);
    tween::RotateLocal(cap.transform(), tilt, 0.5f);
    tween::Scale(cap.transform(), Vector3(2.0f, 3.0f, 4.0f), 1.0f).SetEase(Ease::Linear);
    tween::Fade(graphic, 0.0f, 1.0f).SetEase(Ease::Linear);
    // The getter supplies the start value and the setter receives each new one. The lambdas refer
    // to a local variable, so it has to live until the tween ends, which happens in the second
    // Run.
    tween::Float(
        label, [&volume] { return volume; }, [&volume](float value) { volume = value; }, 10.0f, 1.0f)
        .SetEase(Ease::Linear);

    Run(0.5f);
    EXPECT_TRUE(Near(cap.transform().localScale(), {1.5f, 2.0f, 2.5f}));
    EXPECT_NEAR(graphic.alpha(), 0.5f, kTolerance);
    EXPECT_NEAR(volume, 5.0f, kTolerance);
    // The guest stands at z = 1 and looks at z = -5 on the same x, so it must face straight down
    // negative z. This turn and the cap's have no ease set but are finished after half a second,
    // so their curve does not matter here.
    EXPECT_TRUE(Near(guest.transform().forward(), {0.0f, 0.0f, -1.0f}));
    EXPECT_LT(math::Angle(cap.transform().localRotation(), tilt), 0.05f);
    Run(0.5f);
    EXPECT_TRUE(Near(cap.transform().localScale(), {2.0f, 3.0f, 4.0f}));
    EXPECT_NEAR(graphic.alpha(), 0.0f, kTolerance);
    EXPECT_NEAR(volume, 10.0f, kTolerance);
}

TEST_F(TweenTest, ChainPlacesInsertsAppendsAndCallbacksOnOneTimeline) {
    GameObject& item = Object("Item");
    std::vector<std::string> journal;
    // Stamps each line with the scene's time, which shows when a callback ran as well as in what
    // order. The exact frame length is what makes the printed digits predictable.
    auto note = [&](const char* what) {
        journal.push_back(std::string(what) + "@" + std::to_string(scene.time().time));
    };
    Chain chain = tween::NewChain(item);
    // The first move fills 0 to 0.5 and the append 0.5 to 1. The y move inserted at 0.25 ends at
    // 0.5, inside that span, so it neither lengthens the chain nor shifts the callback appended
    // after it.
    chain.Insert(0.0f, tween::MoveLocalX(item.transform(), 1.0f, 0.5f).SetEase(Ease::Linear))
        .Append(tween::MoveLocalX(item.transform(), 3.0f, 0.5f).SetEase(Ease::Linear))
        .Insert(0.25f, tween::MoveLocalY(item.transform(), 2.0f, 0.25f).SetEase(Ease::Linear))
        .InsertCallback(0.25f, [&] { note("quarter"); })
        .AppendCallback([&] { note("end"); })
        .OnComplete([&] { note("complete"); });
    EXPECT_FLOAT_EQ(chain.Duration(), 1.0f);

    Run(0.375f);
    // At 0.375 the x move is three quarters done, and the y move, which began at 0.25, is halfway
    // to 2.
    EXPECT_TRUE(Near(item.transform().localPosition(), {0.75f, 1.0f, 0.0f}));
    Run(0.375f);
    EXPECT_TRUE(Near(item.transform().localPosition(), {2.0f, 2.0f, 0.0f}))
        << "the append started where the first move ended";
    Run(0.5f);
    EXPECT_TRUE(Near(item.transform().localPosition(), {3.0f, 2.0f, 0.0f}));
    // The callback at the very end of the timeline runs before the chain's own completion, in the
    // same frame.
    EXPECT_EQ(journal, (std::vector<std::string>{"quarter@0.250000", "end@1.000000", "complete@1.000000"}));
    EXPECT_FALSE(chain.IsActive());
    EXPECT_EQ(tweens.ActiveTweenCount(), 0u) << "members and callbacks go back to the pool";
}

TEST_F(TweenTest, ChainLoopsRestartOrYoyoAndEaseAsAWhole) {
    GameObject& restart = Object("Restart");
    GameObject& yoyo = Object("Yoyo");
    GameObject& eased = Object("Eased");
    int restartCallbacks = 0;
    int yoyoCallbacks = 0;
    int completions = 0;
    tween::NewChain(restart)
        .Append(tween::MoveLocalX(restart.transform(), 1.0f, 1.0f).SetEase(Ease::Linear))
        .InsertCallback(0.5f, [&] { ++restartCallbacks; })
        .SetLoops(3, LoopType::Restart)
        .OnComplete([&] { ++completions; });
    tween::NewChain(yoyo)
        .Append(tween::MoveLocalX(yoyo.transform(), 1.0f, 1.0f).SetEase(Ease::Linear))
        .InsertCallback(0.5f, [&] { ++yoyoCallbacks; })
        .SetLoops(2, LoopType::Yoyo)
        .OnComplete([&] { ++completions; });
    // The member is linear and the ease sits on the chain, so it bends the chain's time: halfway
    // through, the member is shown at 0.5^2 = 0.25.
    tween::NewChain(eased)
        .Append(tween::MoveLocalX(eased.transform(), 1.0f, 1.0f).SetEase(Ease::Linear))
        .SetEase(Ease::InQuad);

    Run(0.5f);
    EXPECT_NEAR(eased.transform().localPosition().x, 0.25f, kTolerance);
    // Time is now 1.5, halfway through the second loop of both chains. Both read 0.5, but one is
    // going up again and the other coming back.
    Run(1.0f);
    EXPECT_NEAR(restart.transform().localPosition().x, 0.5f, kTolerance);
    EXPECT_NEAR(yoyo.transform().localPosition().x, 0.5f, kTolerance) << "on its way back";
    // At 2.25 the yoyo chain has finished its two loops at its start value, while the restarting
    // one is a quarter into its third. That is why one completion has been counted.
    Run(0.75f);
    EXPECT_NEAR(restart.transform().localPosition().x, 0.25f, kTolerance);
    EXPECT_NEAR(yoyo.transform().localPosition().x, 0.0f, kTolerance);
    EXPECT_EQ(completions, 1);
    Run(0.75f);
    EXPECT_NEAR(restart.transform().localPosition().x, 1.0f, kTolerance);
    EXPECT_EQ(restartCallbacks, 3) << "once per loop";
    EXPECT_EQ(yoyoCallbacks, 1) << "callbacks run going forward only";
    EXPECT_EQ(completions, 2);
}

TEST_F(TweenTest, FreeTweenLoopsAndDelaysReadTheirStartWhenTheyBegin) {
    GameObject& bob = Object("Bob");
    GameObject& late = Object("Late");
    Tween loop = tween::MoveLocalY(bob.transform(), 1.0f, 0.5f)
                     .SetEase(Ease::Linear)
                     .SetLoops(kEndlessLoops, LoopType::Yoyo);
    tween::MoveLocalX(late.transform(), 10.0f, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f);

    Run(0.25f);
    // Moves the object during the delay. Had the tween read its start when it was made, it would
    // begin at 0 and stand at 5, not 7, when half done.
    late.transform().SetLocalPosition({4.0f, 0.0f, 0.0f});
    Run(0.25f);
    EXPECT_NEAR(late.transform().localPosition().x, 4.0f, kTolerance) << "waits out its delay";
    Run(0.5f);
    EXPECT_NEAR(late.transform().localPosition().x, 7.0f, kTolerance)
        << "starts from where it stood at its start";
    EXPECT_NEAR(bob.transform().localPosition().y, 0.0f, kTolerance);
    // The total is now 21.625 seconds, which is 43.25 loops of half a second. After 43 loops it
    // stands at the top, so a quarter of the way back gives 0.75.
    Run(20.625f);
    EXPECT_NEAR(bob.transform().localPosition().y, 0.75f, kTolerance)
        << "a quarter into its 44th loop, a way back";
    EXPECT_TRUE(loop.IsActive());
}

TEST_F(TweenTest, CompleteByTagSetsEndStatesWithoutCallbacksAndKillFreezes) {
    const Uid settle = Uid::New();
    const Uid walk = Uid::New();
    GameObject& a = Object("A");
    GameObject& b = Object("B");
    GameObject& c = Object("C");
    int callbacks = 0;
    // A settle-like chain: several moves of one item in a row, tagged as a whole.
    tween::NewChain(a)
        .Append(tween::MoveLocalZ(a.transform(), 0.4f, 0.5f))
        .Append(tween::MoveLocalZ(a.transform(), -0.2f, 0.5f))
        .Append(tween::MoveLocalZ(a.transform(), 0.0f, 0.5f).OnComplete([&] { ++callbacks; }))
        .AppendCallback([&] { ++callbacks; })
        .SetTag(settle)
        .OnComplete([&] { ++callbacks; });
    Tween free = tween::MoveLocalX(b.transform(), 5.0f, 1.0f).SetTag(settle).OnComplete([&] { ++callbacks; });
    Chain walking = tween::NewChain(c)
                        .Append(tween::MoveLocalX(c.transform(), 5.0f, 1.0f).SetEase(Ease::Linear))
                        .SetTag(walk);

    Run(0.25f);
    tweens.CompleteTagged(Uid());
    // The two are the chains on A and C; the tagged tween on B plays on its own and is not counted
    // as a chain.
    EXPECT_EQ(tweens.ActiveChainCount(), 2u) << "the empty id names nothing";
    tweens.CompleteTagged(settle);
    // Completing the chain applies its members in timeline order, so the last move, to 0, decides
    // the result and not the 0.4 or -0.2 before it.
    EXPECT_NEAR(a.transform().localPosition().z, 0.0f, kTolerance);
    EXPECT_NEAR(b.transform().localPosition().x, 5.0f, kTolerance);
    EXPECT_FALSE(free.IsActive());
    tweens.KillTagged(walk);
    EXPECT_FALSE(walking.IsActive());
    // Gives the killed chain a full second in which it could still move. Its x must stay at 1.25,
    // a quarter of the way to 5.
    Run(1.0f);
    EXPECT_NEAR(c.transform().localPosition().x, 1.25f, kTolerance) << "killed where it stood";
    EXPECT_EQ(callbacks, 0);
    EXPECT_EQ(tweens.ActiveTweenCount(), 0u);
}

TEST_F(TweenTest, TweensOfATargetStopInsideAChainThatPlaysOn) {
    GameObject& owner = Object("Owner");
    GameObject& drink = Object("Drink");
    GameObject& other = Object("Other");
    GameObject& killed = Object("Killed");
    bool ended = false;
    Chain chain = tween::NewChain(owner)
                      .Append(tween::MoveLocalY(drink.transform(), 1.0f, 0.5f))
                      .Append(tween::MoveLocalY(drink.transform(), 2.0f, 0.5f))
                      .Insert(0.0f, tween::MoveLocalX(other.transform(), 1.0f, 1.0f).SetEase(Ease::Linear))
                      .Insert(0.0f, tween::MoveLocalX(killed.transform(), 1.0f, 1.0f).SetEase(Ease::Linear))
                      .OnComplete([&] { ended = true; });
    // A tween outside the chain on the same target, because completing by target has to reach both
    // free tweens and chain members.
    Tween freeTween = tween::Scale(drink.transform(), 3.0f, 1.0f);

    Run(0.25f);
    // Acts on the second y move too, although its turn on the timeline has not come yet; that is
    // why the drink ends at 2 and not at 1.
    tweens.CompleteTweensOf(drink);
    tweens.KillTweensOf(killed);
    EXPECT_NEAR(drink.transform().localPosition().y, 2.0f, kTolerance)
        << "the chain's last word on the drink";
    EXPECT_TRUE(Near(drink.transform().localScale(), Vector3(3.0f)));
    EXPECT_FALSE(freeTween.IsActive());
    EXPECT_TRUE(chain.IsActive());
    // Moves the drink away from its end value, so a later write by the still running chain would
    // show up as a change from 0.
    drink.transform().SetLocalPosition(Vector3(0.0f));
    Run(0.75f);
    EXPECT_TRUE(Near(drink.transform().localPosition(), Vector3(0.0f)));
    EXPECT_NEAR(killed.transform().localPosition().x, 0.25f, kTolerance);
    EXPECT_NEAR(other.transform().localPosition().x, 1.0f, kTolerance);
    // The chain still runs its full length and completes, though the members of two of its targets
    // were stopped early.
    EXPECT_TRUE(ended);
}

TEST_F(TweenTest, DestroyedTargetsStopSilentlyAndDestroyedOwnersEndTheirChains) {
    GameObject& owner = Object("Owner");
    GameObject& item = Object("Item");
    GameObject& survivor = Object("Survivor");
    GameObject& doomedOwner = Object("DoomedOwner");
    int callbacks = 0;
    bool chainEnded = false;
    // A free tween on the item, beside the chain member below. Destroying the item must end both,
    // and this one without its completion callback.
    tween::Move(item.transform(), Vector3(5.0f), 1.0f).OnComplete([&] { ++callbacks; });
    tween::NewChain(owner)
        .Insert(0.0f, tween::JumpLocal(item.transform(), Vector3(1.0f), 1.0f, 1, 1.0f))
        .Insert(0.0f, tween::MoveLocalX(survivor.transform(), 1.0f, 1.0f))
        .OnComplete([&] { chainEnded = true; });
    // Its owner is destroyed while its target lives on, so it is the owner's end, not the
    // target's, that stops this chain and silences its callbacks.
    tween::NewChain(doomedOwner)
        .Append(tween::MoveLocalZ(survivor.transform(), 9.0f, 1.0f))
        .AppendCallback([&] { ++callbacks; })
        .OnComplete([&] { ++callbacks; });

    Run(0.25f);
    scene.Destroy(item);
    scene.Destroy(doomedOwner);
    Run(1.0f);
    EXPECT_TRUE(chainEnded) << "the chain plays on without the destroyed item";
    EXPECT_NEAR(survivor.transform().localPosition().x, 1.0f, kTolerance);
    // Destruction waits for the end of a frame, so the doomed chain may move the survivor a little
    // further before it stops. The test therefore checks only that it never arrived.
    EXPECT_LT(survivor.transform().localPosition().z, 9.0f);
    EXPECT_EQ(callbacks, 0);
    EXPECT_EQ(tweens.ActiveTweenCount(), 0u);
    EXPECT_EQ(tweens.ActiveChainCount(), 0u);
}

TEST_F(TweenTest, TimeScaleZeroFreezesEvenZeroLengthTweens) {
    GameObject& item = Object("Item");
    bool done = false;
    tween::MoveLocalX(item.transform(), 4.0f, 1.0f).SetEase(Ease::Linear);
    Run(0.5f);
    scene.SetTimeScale(0.0f);
    // A zero-length tween is due at once, yet it must wait for scene time to move. It is made
    // while time stands still so that finishing it on creation or in a frozen frame would be
    // caught.
    tween::MoveLocalY(item.transform(), 1.0f, 0.0f).OnComplete([&] { done = true; });
    Run(2.0f);
    EXPECT_TRUE(Near(item.transform().localPosition(), {2.0f, 0.0f, 0.0f}));
    EXPECT_FALSE(done);
    scene.SetTimeScale(1.0f);
    Run(0.5f);
    // The first tween picks up from x = 2 and needs just its remaining half second, so the frozen
    // frames have used up none of its length.
    EXPECT_TRUE(Near(item.transform().localPosition(), {4.0f, 1.0f, 0.0f}));
    EXPECT_TRUE(done);
}

TEST_F(TweenTest, ZeroLengthAndVeryShortTweensEndAtTheNextUpdate) {
    GameObject& label = Object("Label");
    Graphic& graphic = label.AddComponent<Graphic>();
    graphic.SetAlpha(0.0f);
    GameObject& piece = Object("Piece");
    int completions = 0;
    tween::Fade(graphic, 1.0f, 0.00001f).OnComplete([&] { ++completions; });
    tween::NewChain(piece)
        .Insert(0.0f, tween::RotateLocal(piece.transform(), {0.0f, 0.0f, 90.0f}, 0.0001f))
        .Insert(0.0f, tween::Scale(piece.transform(), 2.0f, 0.0f))
        .OnComplete([&] { ++completions; });
    tween::NewChain(piece).OnComplete([&] { ++completions; });

    // One ordinary frame is longer than any of these tweens, so each has to finish in this single
    // update.
    scene.RunFrame(1.0f / 60.0f);
    // Compared exactly, since a tween that overshoots its length must land on the end value itself
    // and not near it.
    EXPECT_EQ(graphic.alpha(), 1.0f);
    EXPECT_TRUE(Turned(piece.transform().localRotation(), {0.0f, 0.0f, 90.0f}));
    EXPECT_TRUE(Near(piece.transform().localScale(), Vector3(2.0f)));
    EXPECT_EQ(completions, 3) << "the empty chain ends at its first step too";
}

TEST_F(TweenTest, CallbacksMayKillCompleteAndMakeTweensAndDestroyTheirTargets) {
    const Uid other = Uid::New();
    GameObject& dump = Object("Dump");
    GameObject& bag = Object("Bag", &dump.transform());
    GameObject& mover = Object("Mover");
    GameObject& follower = Object("Follower");
    int followerEnds = 0;
    bool afterKillRan = false;
    // The chain is held in a named handle before it is filled, because its own callback has to
    // capture it in order to kill it.
    Chain self = tween::NewChain(mover);
    self.Append(tween::MoveLocalX(mover.transform(), 1.0f, 0.25f))
        .AppendCallback([&] {
            // Killing the chain from its own callback must also stop the callback after it, which
            // is due at the same moment.
            self.Kill();
            // Completes a chain on another object in the middle of the system's update. It is five
            // seconds long, so x = 6 after one second can only come from here.
            tweens.CompleteTagged(other);
            // Made and killed within one statement: it must neither move y nor raise followerEnds.
            tween::MoveLocalY(mover.transform(), 3.0f, 0.25f).OnComplete([&] { ++followerEnds; }).Kill();
            // A tween made during the update must still play normally and reach z = 2 later in the
            // run.
            tween::MoveLocalZ(mover.transform(), 2.0f, 0.25f);
        })
        .AppendCallback([&] { afterKillRan = true; });
    tween::NewChain(follower).Append(tween::MoveLocalX(follower.transform(), 6.0f, 5.0f)).SetTag(other);
    Tween own = tween::MoveLocalY(follower.transform(), 1.0f, 0.25f);
    own.OnComplete([&] {
        // Kills the tween while it is already completing. The callback must not run again, and
        // together with the killed tween above the counter ends at exactly 1.
        own.Kill();
        ++followerEnds;
    });
    tween::NewChain(dump)
        .Append(tween::JumpLocal(bag.transform(), Vector3(0.0f), 1.0f, 1, 0.25f))
        .AppendCallback([&] { scene.Destroy(bag); });

    Run(1.0f);
    EXPECT_FALSE(afterKillRan);
    EXPECT_FALSE(self.IsActive());
    EXPECT_NEAR(follower.transform().localPosition().x, 6.0f, kTolerance) << "completed from the callback";
    EXPECT_TRUE(Near(mover.transform().localPosition(), {1.0f, 0.0f, 2.0f}));
    EXPECT_EQ(followerEnds, 1);
    EXPECT_EQ(dump.transform().childCount(), 0);
    EXPECT_EQ(tweens.ActiveTweenCount(), 0u);
}

TEST_F(TweenTest, LaterTweensWinOnTheSameValue) {
    GameObject& item = Object("Item");
    tween::MoveLocalX(item.transform(), 5.0f, 1.0f);
    // Both tweens write x in each frame, and the one made later writes last, so its end value is
    // what remains.
    tween::MoveLocalX(item.transform(), -5.0f, 1.0f);
    Run(1.0f);
    EXPECT_NEAR(item.transform().localPosition().x, -5.0f, kTolerance);
}

TEST_F(TweenTest, StaleHandlesAndMisuseAreHarmlessAndReported) {
    GameObject& item = Object("Item");
    Tween finished = tween::MoveLocalX(item.transform(), 1.0f, 0.0f);
    Chain ended = tween::NewChain(item);
    Run(kStep);
    EXPECT_FALSE(finished.IsActive());
    // The tween has ended, so its handle refers to nothing; each call must do nothing and still
    // return a handle that the next call can be made on.
    finished.SetEase(Ease::InBack).SetDelay(1.0f).Complete();
    Tween dropped = tween::MoveLocalX(item.transform(), 9.0f, 1.0f);
    // An empty chain ends at its first step, so it is over by now and cannot take a new member.
    ended.Append(dropped).SetLoops(3);
    EXPECT_FALSE(dropped.IsActive()) << "a tween put into an ended chain is dropped";

    std::vector<std::string> failures;
    // Installed after the calls on stale handles, so the vector holds just what the misuse below
    // reports.
    ScopedAssertHandler handler([&](std::string_view message) { failures.emplace_back(message); });
    LogCapture log;
    Tween running = tween::MoveLocalY(item.transform(), 1.0f, 1.0f);
    // One frame starts the tween, which is what makes the append after it a misuse.
    Run(kStep);
    tween::NewChain(item).Append(running);
    // Bad arguments are logged as errors but do not raise an assertion, so the count of failures
    // stays at the one from the refused append.
    tween::MoveLocalZ(item.transform(), 1.0f, -2.0f).SetLoops(0);
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_NE(failures[0].find("already started"), std::string::npos) << failures[0];
    EXPECT_TRUE(log.Contains(LogLevel::Error, "duration -2"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "loop count 0"));
    EXPECT_TRUE(running.IsActive()) << "a refused insert leaves the tween playing on its own";
}

TEST(TweenSystemLifetime, ScenesWithoutASystemAndHandlesThatOutliveTheScene) {
    std::vector<std::string> failures;
    ScopedAssertHandler handler([&](std::string_view message) { failures.emplace_back(message); });
    LogCapture log;
    // Declared outside the inner block so that the handle is still there after the scene is gone.
    Tween orphan;
    {
        Scene bare("Bare");
        GameObject& item = bare.CreateObject("Item");
        ASSERT_EQ(bare.Load(nullptr), "");
        orphan = tween::MoveLocalX(item.transform(), 1.0f, 1.0f);
        // Running a frame must not add a second report; the single failure comes from making the
        // tween.
        bare.RunFrame(kStep);
        EXPECT_EQ(item.transform().localPosition().x, 0.0f);
    }
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_NE(failures[0].find("'Item'"), std::string::npos) << failures[0];
    EXPECT_NE(failures[0].find("has no TweenSystem"), std::string::npos) << failures[0];

    Tween outlived;
    {
        Scene scene("Test");
        scene.AddSystem<TweenSystem>();
        GameObject& item = scene.CreateObject("Item");
        ASSERT_EQ(scene.Load(nullptr), "");
        outlived = tween::MoveLocalX(item.transform(), 1.0f, 1.0f);
        EXPECT_TRUE(outlived.IsActive());
    }
    // The scene's end took the system and the tween with it. The handle has to notice this by
    // itself, and the calls below must do nothing for it as well as for the handle that never had
    // a tween.
    EXPECT_FALSE(outlived.IsActive());
    outlived.SetEase(Ease::Linear).Kill();
    orphan.Complete();
}

TEST_F(TweenTest, GoingPastCapacityGrowsThePoolsAndWarnsOnce) {
    LogCapture log;
    GameObject& item = Object("Item");
    // Ten more than the pool starts with, so it has to grow while the earlier tweens stay alive.
    for (size_t i = 0; i < TweenSystem::kDefaultTweenCapacity + 10; ++i)
        tween::MoveLocalX(item.transform(), 1.0f, 1.0f);
    for (size_t i = 0; i < TweenSystem::kDefaultChainCapacity + 10; ++i) tween::NewChain(item);
    // One warning for the tween pool and one for the chain pool, however many items go past either
    // capacity.
    EXPECT_EQ(log.Count(LogLevel::Warning, "past its capacity"), 2);
    EXPECT_EQ(tweens.ActiveTweenCount(), TweenSystem::kDefaultTweenCapacity + 10);
    // Enough time for the tweens to end, which shows that those made before and after the growth
    // were all played and released.
    Run(1.0f);
    EXPECT_NEAR(item.transform().localPosition().x, 1.0f, kTolerance);
    EXPECT_EQ(tweens.ActiveTweenCount(), 0u);
}

}  // namespace
}  // namespace soiree
