/*
 * Follows coroutines started on a component as scene frames resume them, and checks when they
 * continue and when they are dropped. Waiter's routines write the frame number into a journal at
 * each step, and the fixture loads a scene and advances it at 60 frames per second. Routine bodies
 * start on the call itself, whereas a SteppedRoutine is handed to StartStepped under a name and
 * can be stopped by that name or by deactivating its object.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/scene.h"

namespace soiree {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

class Waiter : public Component {
public:
    std::vector<std::string> journal;
    // Points at a counter owned by the test, which can still be read after the component is
    // destroyed.
    int* outlived = nullptr;

    Routine WaitDelay(int ms, std::string label) {
        journal.push_back(label + ":begin@" + std::to_string(scene().frameCount()));
        co_await Delay(ms);
        journal.push_back(label + ":end@" + std::to_string(scene().frameCount()));
    }
    Routine WaitFrames(int frames) {
        for (int i = 0; i < frames; ++i) co_await NextFrame();
        journal.push_back("frames@" + std::to_string(scene().frameCount()));
    }
    // The flag is held by reference across the wait, so the caller's variable must live until the
    // routine finishes.
    Routine WaitFlag(const bool& flag) {
        co_await WaitUntil([&flag] { return flag; });
        journal.push_back("flag@" + std::to_string(scene().frameCount()));
    }
    Routine Outlive() {
        co_await NextFrame();
        ++*outlived;
        co_await Delay(100);
        ++*outlived;
    }
    // The loop has no exit, so this routine ends only when it is stopped or dropped from outside.
    SteppedRoutine Ticker(float seconds) {
        for (;;) {
            journal.push_back("tick@" + std::to_string(scene().frameCount()));
            co_await WaitForSeconds(seconds);
        }
    }
    SteppedRoutine StopsItself() {
        journal.push_back("self:first");
        co_await NextFrame();
        StopStepped("self");
        journal.push_back("self:after-stop");
        co_await NextFrame();
        journal.push_back("self:never");
    }
};

struct Fixture : ::testing::Test {
    Scene scene{"Test"};
    Waiter* waiter = nullptr;
    void SetUp() override {
        // The scene owns the component; this pointer dangles once its object has been destroyed at
        // the end of a frame.
        waiter = &scene.CreateObject("W").AddComponent<Waiter>();
        ASSERT_EQ(scene.Load(nullptr), "");
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) scene.RunFrame(kFrame);
    }
};

using Routines = Fixture;

TEST_F(Routines, StartEagerlyAndResumeAfterTheirDelayInFrames) {
    scene.RunFrame(kFrame);
    waiter->WaitDelay(1000, "d");
    EXPECT_EQ(waiter->journal, (std::vector<std::string>{"d:begin@1"}))
        << "runs at once up to its first await";
    Frames(59);
    EXPECT_EQ(waiter->journal.size(), 1u);
    Frames(1);
    // 1000 ms are 60 frames of 1/60 s, so a delay begun in frame 1 ends in frame 61; after 59
    // frames it must still be waiting.
    EXPECT_EQ(waiter->journal.back(), "d:end@61");
}

TEST_F(Routines, NextFrameAndWaitUntilResumeInLaterFramesOnly) {
    bool flag = false;
    waiter->WaitFrames(1);
    waiter->WaitFlag(flag);
    scene.RunFrame(kFrame);
    EXPECT_EQ(waiter->journal, (std::vector<std::string>{"frames@1"}));
    Frames(3);
    flag = true;
    Frames(1);
    // One frame, then three with the flag down, bring the count to 4; the flag is raised between
    // frames and noticed in frame 5.
    EXPECT_EQ(waiter->journal.back(), "flag@5");
}

TEST_F(Routines, ReadyRoutinesResumeInTheOrderTheyBecameReady) {
    scene.RunFrame(kFrame);
    waiter->WaitDelay(50, "late");
    waiter->WaitDelay(20, "early");
    // 50 ms take 3 frames and 20 ms take 2, so the routine started second finishes first.
    Frames(10);
    std::vector<std::string> ends;
    for (const auto& line : waiter->journal) {
        if (line.find(":end") != std::string::npos)
            ends.push_back(line.substr(0, line.find(':')));
    }
    EXPECT_EQ(ends, (std::vector<std::string>{"early", "late"}));
}

TEST_F(Routines, DelaysStandStillAtTimeScaleZero) {
    scene.RunFrame(kFrame);
    waiter->WaitDelay(100, "d");
    scene.SetTimeScale(0.0f);
    Frames(600);
    EXPECT_EQ(waiter->journal.size(), 1u);
    scene.SetTimeScale(1.0f);
    // 100 ms are 6 frames; the seventh leaves room for rounding.
    Frames(7);
    EXPECT_EQ(waiter->journal.size(), 2u);
}

TEST_F(Routines, RoutineOfADestroyedOwnerIsDroppedWithoutTouchingIt) {
    int steps = 0;
    waiter->outlived = &steps;
    waiter->Outlive();
    scene.RunFrame(kFrame);
    EXPECT_EQ(steps, 1);
    scene.Destroy(waiter->gameObject());
    scene.RunFrame(kFrame);
    // 20 frames are about 333 ms, well past the 100 ms delay, so a routine still alive would have
    // raised the counter to 2.
    Frames(20);
    EXPECT_EQ(steps, 1)
        << "the second step never ran (the sanitizer build catches any touch of freed memory)";
    EXPECT_EQ(scene.routines().WaitingAsyncCount(), 0u);
}

TEST_F(Routines, SteppedRoutineRunsByNameAndStopsOnStopOrDeactivation) {
    scene.RunFrame(kFrame);
    waiter->StartStepped("tick", waiter->Ticker(0.1f));
    EXPECT_EQ(waiter->journal, (std::vector<std::string>{"tick@1"})) << "first step at once";
    Frames(6);
    // 0.1 s is 6 frames, which puts the second tick in frame 7.
    EXPECT_EQ(waiter->journal.back(), "tick@7");
    waiter->StopStepped("tick");
    Frames(20);
    EXPECT_EQ(waiter->journal.size(), 2u);

    waiter->StartStepped("tick", waiter->Ticker(0.1f));
    waiter->gameObject().SetActive(false);
    waiter->gameObject().SetActive(true);
    Frames(20);
    // The third entry is the immediate first step of the restarted ticker; 20 more frames would
    // have added others had it survived.
    EXPECT_EQ(waiter->journal.size(), 3u) << "deactivation stops stepped routines";
}

TEST_F(Routines, SteppedRoutineMayStopItselfWhileRunning) {
    waiter->StartStepped("self", waiter->StopsItself());
    Frames(5);
    // Stopping from inside does not cut the current step short: the code runs on to its next
    // co_await and is never resumed from there.
    EXPECT_EQ(waiter->journal, (std::vector<std::string>{"self:first", "self:after-stop"}));
    EXPECT_EQ(scene.routines().RunningSteppedCount(), 0u);
}

}  // namespace
}  // namespace soiree
