// The window's mixer without a device: how channels sum and hold within 16 bits, where one-shots
// end and loops run on across the device's requests, and what halting and volumes do.
#include "backends/sdl/clip_mixer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace soiree::sdl {
namespace {

// Asks the mixer for one request of count samples, as the sound device would. Each call moves the
// playing channels on, so two calls in a row hear consecutive stretches of a clip.
std::vector<int16_t> Mixed(ClipMixer& mixer, size_t count) {
    std::vector<int16_t> out(count, 12345);  // anything the mix forgets to write shows
    mixer.Mix(out);
    return out;
}

TEST(ClipMixerTest, ChannelsSumAtTheirVolumesAndHoldWithinSixteenBits) {
    struct Case {
        int16_t first, second;
        int firstVolume, secondVolume;
        int16_t heard;
    };
    const Case cases[] = {
        {1000, 2000, kMaxVolume, kMaxVolume, 3000},
        {1000, 2000, kMaxVolume / 2, 0, 500},
        {-1000, 1000, kMaxVolume, kMaxVolume, 0},
        {30000, 30000, kMaxVolume, kMaxVolume, 32767},
        {-30000, -30000, kMaxVolume, kMaxVolume, -32768},
        {30000, 30000, kMaxVolume / 2, kMaxVolume / 2, 30000},
        {100, 100, 500, -20, 100},  // volumes outside the range are clamped to it
    };
    // The clips hold eight samples and only four are asked for, so neither ends within the
    // request. With 30000 on both channels the sum is 60000, which is held at 32767 instead of
    // wrapping to a negative sample; at half volume each gives 15000 and the sum of 30000 passes
    // untouched.
    for (const Case& c : cases) {
        const std::vector<int16_t> first(8, c.first), second(8, c.second);
        // Channels 0 and 3 are the first and last of four, so both ends of the channel range are
        // used.
        ClipMixer mixer(4);
        mixer.SetVolume(0, c.firstVolume);
        mixer.SetVolume(3, c.secondVolume);
        mixer.Play(0, first, false);
        mixer.Play(3, second, false);
        EXPECT_EQ(Mixed(mixer, 4), std::vector<int16_t>(4, c.heard))
            << c.first << " at " << c.firstVolume << " with " << c.second << " at " << c.secondVolume;
    }
}

TEST(ClipMixerTest, AOneShotEndsWithinARequestAndAfterwardsTheChannelIsFree) {
    const std::vector<int16_t> clip{1, 2, 3};
    ClipMixer mixer(2);
    mixer.Play(1, clip, false);
    EXPECT_TRUE(mixer.Playing(1));
    // The clip is told by the address of the caller's samples, not by their contents.
    EXPECT_EQ(mixer.PlayingClip(1), clip.data());
    // The three samples are followed by written zeros, not by the 12345 the buffer was filled
    // with.
    EXPECT_EQ(Mixed(mixer, 5), (std::vector<int16_t>{1, 2, 3, 0, 0}));
    EXPECT_FALSE(mixer.Playing(1));
    EXPECT_EQ(mixer.PlayingClip(1), nullptr);
    EXPECT_EQ(Mixed(mixer, 2), (std::vector<int16_t>{0, 0}));
}

TEST(ClipMixerTest, ALoopRunsOnAcrossRequestsAndBlocksUntilHalted) {
    std::vector<int16_t> clip(1500);
    for (size_t i = 0; i < clip.size(); ++i) clip[i] = static_cast<int16_t>(i);
    ClipMixer mixer(1);
    mixer.Play(0, clip, true);
    // Longer than one mixing block and not a whole number of loops: wraps inside a block and
    // across two requests.
    std::vector<int16_t> heard = Mixed(mixer, 2000);
    // The first request stopped 500 samples into the second pass (2000 - 1500), so this one must
    // go on from there. The 3200 samples together cover two whole loops and 200 more.
    const std::vector<int16_t> more = Mixed(mixer, 1200);
    heard.insert(heard.end(), more.begin(), more.end());
    for (size_t i = 0; i < heard.size(); ++i) ASSERT_EQ(heard[i], clip[i % clip.size()]) << "sample " << i;
    EXPECT_TRUE(mixer.Playing(0));
    mixer.Halt(0);
    EXPECT_FALSE(mixer.Playing(0));
    EXPECT_EQ(Mixed(mixer, 3), (std::vector<int16_t>{0, 0, 0}));
}

TEST(ClipMixerTest, APlayRestartsItsChannelAndKeepsItsVolume) {
    const std::vector<int16_t> first{10, 20, 30, 40}, second{100, 200};
    ClipMixer mixer(1);
    mixer.SetVolume(0, kMaxVolume / 2);
    mixer.Play(0, first, false);
    EXPECT_EQ(Mixed(mixer, 2), (std::vector<int16_t>{5, 10}));
    // Replaces a clip with 30 and 40 still unplayed. The new one starts at its first sample, and
    // half volume turns 100 and 200 into 50 and 100 before the silence.
    mixer.Play(0, second, false);
    EXPECT_EQ(mixer.PlayingClip(0), second.data());
    EXPECT_EQ(mixer.Volume(0), kMaxVolume / 2);
    EXPECT_EQ(Mixed(mixer, 3), (std::vector<int16_t>{50, 100, 0}));
}

TEST(ClipMixerTest, ChannelsOutsideTheMixerAreIgnoredAndSilent) {
    const std::vector<int16_t> clip{7, 7};
    ClipMixer mixer(2);
    // One below the range, the first index past a mixer of two, and one far beyond.
    for (const int channel : {-1, 2, 99}) {
        mixer.Play(channel, clip, true);
        mixer.SetVolume(channel, 5);
        mixer.Halt(channel);
        EXPECT_FALSE(mixer.Playing(channel)) << channel;
        EXPECT_EQ(mixer.PlayingClip(channel), nullptr) << channel;
        EXPECT_EQ(mixer.Volume(channel), 0) << channel;
    }
    // Had a looping clip been put on a real channel instead of being dropped, its sevens would be
    // heard here.
    EXPECT_EQ(Mixed(mixer, 2), (std::vector<int16_t>{0, 0}));
}

}  // namespace
}  // namespace soiree::sdl
