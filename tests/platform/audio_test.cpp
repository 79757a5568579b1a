/*
 * Checks what sound sources and particle effects record about themselves when played, muted,
 * stopped and left to run out. A source keeps its state and a bounded history on its own, while
 * cues for the window are queued only once the scene has an AudioPlayback system. Frames are run
 * by hand, so running times can be checked against exact sums: sources count real time and effects
 * count scaled time.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/audio.h"
#include "platform/log.h"

namespace soiree {
namespace {

TEST(Audio, MuteAndVolumeAreKeptAndAMutedSourceStillPlays) {
    Scene scene("Test");
    AudioSource& melody = scene.CreateObject("Melody").AddComponent<AudioSource>();
    melody.clip = "music";
    melody.loop = true;
    ASSERT_EQ(scene.Load(nullptr), "");

    // Volume is held to the range 0 to 1: 1.5 becomes 1 and -2 becomes 0. NaN has no nearest end,
    // so it is reported as an error.
    melody.SetVolume(0.4f);
    EXPECT_FLOAT_EQ(melody.volume(), 0.4f);
    melody.SetVolume(1.5f);
    EXPECT_EQ(melody.volume(), 1.0f);
    melody.SetVolume(-2.0f);
    EXPECT_EQ(melody.volume(), 0.0f);
    {
        LogCapture log;
        melody.SetVolume(std::nanf(""));
        EXPECT_EQ(melody.volume(), 0.0f);
        EXPECT_TRUE(log.Contains(LogLevel::Error, "volume must be a number"));
    }
    // The Play event below must carry this volume even though the source is muted at that moment.
    melody.SetVolume(0.8f);

    melody.SetMute(true);
    melody.Play();
    EXPECT_TRUE(melody.mute());
    EXPECT_TRUE(melody.isPlaying());
    EXPECT_EQ(melody.playCount(), 1);
    melody.SetMute(false);
    melody.Stop();
    EXPECT_FALSE(melody.isPlaying());

    // Guards the index size() - 3 below, which would wrap round on a shorter history.
    ASSERT_GE(melody.history().size(), 3u);
    const auto& history = melody.history();
    // Read from the back, since the calls before Play may have left events of their own; the last
    // three are Play, Unmute, Stop.
    const AudioEvent& played = history[history.size() - 3];
    EXPECT_EQ(played.kind, AudioEventKind::Play);
    EXPECT_TRUE(played.muted);
    EXPECT_FLOAT_EQ(played.volume, 0.8f);
    EXPECT_EQ(history[history.size() - 2].kind, AudioEventKind::Unmute);
    EXPECT_EQ(history.back().kind, AudioEventKind::Stop);

    for (int play = 0; play < 40; ++play) melody.Play();
    EXPECT_EQ(melody.history().size(), kAudioHistoryLength) << "the record keeps only recent events";
    // One play above and 40 here. The count goes on although the history drops old events.
    EXPECT_EQ(melody.playCount(), 41);
}

TEST(Audio, TheWindowHearsOfPlaysOnlyThroughAnAudioPlayback) {
    Scene scene("Test");
    AudioSource& coin = scene.CreateObject("Coin").AddComponent<AudioSource>();
    coin.clip = "coin";
    coin.clipLength = 0.5f;
    ASSERT_EQ(scene.Load(nullptr), "");

    coin.Play();  // headless: recorded, nothing queued
    AudioPlayback& playback = scene.AddSystem<AudioPlayback>();
    EXPECT_TRUE(playback.TakeCues().empty());

    coin.SetMute(true);
    coin.Play();
    coin.Stop();
    const std::vector<AudioCue> cues = playback.TakeCues();
    // Two cues for three calls: muting queues none of its own, but the Play cue carries the muted
    // flag.
    ASSERT_EQ(cues.size(), 2u);
    EXPECT_EQ(cues[0].kind, AudioCue::Kind::Play);
    EXPECT_EQ(cues[0].clip, "coin");
    EXPECT_TRUE(cues[0].muted);
    EXPECT_EQ(cues[0].source.Get(), &coin);
    EXPECT_EQ(cues[1].kind, AudioCue::Kind::Stop);
    // TakeCues hands the cues over and leaves the queue empty, so none is delivered twice.
    EXPECT_TRUE(playback.TakeCues().empty());

    // A one-shot counts as playing for its clip's length of real time.
    coin.Play();
    // The clip lasts 0.5 s: after 0.3 s it still plays, after 0.6 s it is over. The source is
    // still muted from above, which does not shorten it.
    scene.RunFrame(0.3f);
    EXPECT_TRUE(coin.isPlaying());
    scene.RunFrame(0.3f);
    EXPECT_FALSE(coin.isPlaying());
}

TEST(Audio, ParticleEffectsRunForTheirDurationOfScaledTime) {
    Scene scene("Test");
    GameObject& object = scene.CreateObject("Build");
    ParticleEffect& burst = object.AddComponent<ParticleEffect>();
    burst.duration = 0.5f;
    ParticleEffect& sparkle = scene.CreateObject("Sparkle").AddComponent<ParticleEffect>();
    sparkle.playOnAwake = true;
    sparkle.loop = true;
    ASSERT_EQ(scene.Load(nullptr), "");

    EXPECT_FALSE(burst.isPlaying());
    EXPECT_TRUE(sparkle.isPlaying()) << "played on wake";
    burst.Play();
    scene.RunFrame(0.25f);
    EXPECT_TRUE(burst.isPlaying());
    EXPECT_FLOAT_EQ(burst.elapsed(), 0.25f);
    // At scale 0 this frame adds nothing to the elapsed time. The burst stands at 0.25 s until the
    // next frame takes it to 0.55 s, past its 0.5 s; had the pause counted, it would have ended
    // here.
    scene.SetTimeScale(0.0f);
    scene.RunFrame(0.25f);
    EXPECT_TRUE(burst.isPlaying()) << "paused with the game";
    scene.SetTimeScale(1.0f);
    scene.RunFrame(0.3f);
    EXPECT_FALSE(burst.isPlaying());
    // A looping effect does not run out; it has to be stopped.
    EXPECT_TRUE(sparkle.isPlaying());
    sparkle.Stop();
    EXPECT_FALSE(sparkle.isPlaying());
    EXPECT_EQ(burst.playCount(), 1);
}

TEST(Audio, AnEffectPlaysAndStopsTheEffectsBelowItButNotThoseAboveOrBeside) {
    Scene scene("Test");
    GameObject& confettiObject = scene.CreateObject("Confetti");
    ParticleEffect& confetti = confettiObject.AddComponent<ParticleEffect>();
    confetti.loop = true;
    ParticleEffect& sparkles =
        scene.CreateObject("Sparkles", &confettiObject.transform()).AddComponent<ParticleEffect>();
    sparkles.loop = true;
    ParticleEffect& beside = scene.CreateObject("Beside").AddComponent<ParticleEffect>();
    ASSERT_EQ(scene.Load(nullptr), "");

    sparkles.Play();
    EXPECT_FALSE(confetti.isPlaying()) << "a child does not start its parent";
    confetti.Play();
    EXPECT_EQ(confetti.playCount(), 1);
    // Once by its own Play and once through its parent's.
    EXPECT_EQ(sparkles.playCount(), 2);
    EXPECT_TRUE(sparkles.isPlaying());
    EXPECT_FALSE(beside.isPlaying());
    // Effects started by the same Play call would look alike if they shared a seed.
    EXPECT_NE(confetti.PatternSeed(), sparkles.PatternSeed()) << "layers draw different patterns";
    confetti.Stop();
    EXPECT_FALSE(confetti.isPlaying());
    EXPECT_FALSE(sparkles.isPlaying());
}

}  // namespace
}  // namespace soiree
