/*
 * Drives a ProgressSaver over an in-memory store, frame by frame, and reads the outcome from the
 * store's save counters and the saver's failure state. A changed value is written once a period of
 * play has passed or on the frame after SaveSoon, while SaveNow writes within the call. The two
 * counters tell these paths apart: a save made from Tick raises both trySaveCount and saveCount,
 * one made by SaveNow raises saveCount alone.
 */
#include "platform/progress_saver.h"

#include <gtest/gtest.h>

#include "platform/log.h"
#include "platform/memory_store.h"

namespace soiree {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Ticks `seconds` of frames.
void Play(ProgressSaver& saver, float seconds) {
    // The time is compared before each tick, so the last frame may overrun the mark by part of a
    // frame. Tests that expect a periodic save play 1.1 intervals in total, which keeps float
    // rounding from deciding the result.
    for (float played = 0.0f; played < seconds; played += kFrame) saver.Tick(kFrame);
}

TEST(ProgressSaver, SavesEveryFewSecondsOfPlayOnlyWhenSomethingChanged) {
    MemoryStore store;
    ProgressSaver saver(store);
    Play(saver, ProgressSaver::kSaveInterval * 2.5f);
    EXPECT_EQ(store.saveCount(), 0) << "nothing changed, nothing written";

    // Nothing has changed yet, but SaveNow still reaches the store, which is why the next expected
    // count is 1 and not 0.
    ASSERT_TRUE(saver.SaveNow());  // starts the interval afresh
    store.SetInt("Coins", 500);
    Play(saver, ProgressSaver::kSaveInterval * 0.5f);
    EXPECT_EQ(store.saveCount(), 1);
    // 0.5 and 0.6 add up to 1.1 intervals since SaveNow, so exactly one periodic save falls due
    // here.
    Play(saver, ProgressSaver::kSaveInterval * 0.6f);
    EXPECT_EQ(store.saveCount(), 2);
    EXPECT_FALSE(store.HasUnsavedChanges());

    store.SetInt("Coins", 1000);
    saver.SaveSoon();
    saver.Tick(kFrame);
    EXPECT_EQ(store.saveCount(), 3) << "SaveSoon writes at the next frame";
}

TEST(ProgressSaver, SavesDuringPlayTryOnceWithoutWaitingAndOnlyTheQuitRetries) {
    MemoryStore store;
    ProgressSaver saver(store);
    store.SetInt("Coins", 5);
    store.FailSaves("the progress file is locked");
    Play(saver, ProgressSaver::kSaveInterval * 1.1f);
    EXPECT_EQ(store.trySaveCount(), 1) << "one try, no retries within the frame";
    EXPECT_EQ(store.saveCount(), 1);
    EXPECT_TRUE(saver.failing());
    saver.SaveSoon();
    saver.Tick(kFrame);
    EXPECT_EQ(store.trySaveCount(), 2) << "SaveSoon tries once too";

    EXPECT_FALSE(saver.SaveNow());
    EXPECT_EQ(store.trySaveCount(), 2) << "SaveNow waits as long as the store lets it";
    // The two single tries made from Tick are already in saveCount; the failing SaveNow adds
    // kSaveAttempts on top.
    EXPECT_EQ(store.saveCount(), 2 + ProgressSaver::kSaveAttempts);

    store.FailSaves("");
    Play(saver, ProgressSaver::kSaveInterval * 1.1f);
    EXPECT_EQ(store.trySaveCount(), 3) << "the next period tries again";
    EXPECT_FALSE(saver.failing());
    EXPECT_FALSE(store.HasUnsavedChanges());
}

TEST(ProgressSaver, TheTutorialSwitchHoldsBackPeriodicAndSoonSaves) {
    MemoryStore store;
    ProgressSaver saver(store);
    EXPECT_FALSE(saver.tutorialRunning()) << "off unless the tutorial turns it on";
    saver.SetTutorialRunning(true);
    store.SetInt("GarbageTut", 1);
    saver.SaveSoon();
    // A changed value and a SaveSoon request are both pending for three intervals, so the zero
    // count can come only from the switch.
    Play(saver, ProgressSaver::kSaveInterval * 3.0f);
    EXPECT_EQ(store.saveCount(), 0);

    EXPECT_TRUE(saver.SaveNow()) << "an explicit save still happens";
    saver.SetTutorialRunning(false);
    store.SetInt("Coins", 3);
    Play(saver, ProgressSaver::kSaveInterval * 1.1f);
    // One save is the explicit one above, the other the periodic one after the switch went off.
    EXPECT_EQ(store.saveCount(), 2);
}

TEST(ProgressSaver, AFailingSaveIsRetriedReportedAndRecoversWithTheKeptValues) {
    MemoryStore store;
    ProgressSaver saver(store);
    store.SetInt("Coins", 40);
    store.FailSaves("disk full");
    EXPECT_FALSE(saver.SaveNow());
    EXPECT_EQ(store.saveCount(), ProgressSaver::kSaveAttempts);
    EXPECT_TRUE(saver.failing());
    EXPECT_EQ(saver.lastError(), "disk full");

    // A periodic save after a failure waits a whole interval, then tries again.
    Play(saver, ProgressSaver::kSaveInterval * 0.5f);
    EXPECT_EQ(store.saveCount(), ProgressSaver::kSaveAttempts);

    store.FailSaves("");
    LogCapture log;
    Play(saver, ProgressSaver::kSaveInterval * 0.6f);
    EXPECT_EQ(store.saveCount(), ProgressSaver::kSaveAttempts + 1);
    EXPECT_FALSE(saver.failing());
    EXPECT_FALSE(store.HasUnsavedChanges());
    EXPECT_EQ(store.GetInt("Coins"), 40);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "saved again"));
}

}  // namespace
}  // namespace soiree
