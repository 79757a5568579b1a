/*
 * Checks sound synthesis and frame timing through plain calls, with no window or audio device.
 * Clips are generated by name and measured sample by sample; FrameStats is fed known times and its
 * percentiles and summary text are compared with values worked out by hand.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "app/window/frame_stats.h"
#include "backends/sdl/clip_synth.h"

namespace soiree {
namespace {

TEST(SynthesizeClip, EveryClipIsAudibleUnclippedAndQuietAtItsEnds) {
    for (std::string_view name : sdl::kClipNames) {
        SCOPED_TRACE(std::string(name));
        const std::vector<int16_t> samples = sdl::SynthesizeClip(name);
        // Longer than a fiftieth of a second, which also makes front() and back() below valid.
        ASSERT_GT(samples.size(), static_cast<size_t>(sdl::kClipSampleRate / 50));
        int peak = 0;
        for (int16_t sample : samples) peak = std::max(peak, std::abs(static_cast<int>(sample)));
        EXPECT_GT(peak, 3000) << "too quiet to hear";
        EXPECT_LE(peak, 32000);
        EXPECT_EQ(samples.front(), 0) << "faded in, so it starts without a click";
        EXPECT_EQ(samples.back(), 0);
    }
    EXPECT_EQ(sdl::SynthesizeClip("music").size(),
              static_cast<size_t>(sdl::kMusicLoopSeconds * sdl::kClipSampleRate));
    EXPECT_EQ(sdl::SynthesizeClip("music"), sdl::SynthesizeClip("music")) << "the same clip every start";
    // An unknown name gives an empty clip, not an error.
    EXPECT_TRUE(sdl::SynthesizeClip("applause").empty());
}

TEST(FrameStats, NearestRankPercentiles) {
    FrameStats stats;
    EXPECT_EQ(stats.PercentileMs(50), 0.0);
    // Times go in from 100 ms down to 1 ms, so the results hold only if they are ranked by size
    // and not by arrival. With 100 samples, percentile 95 is exactly the 95th smallest.
    for (int i = 100; i >= 1; --i) stats.Add(i / 1000.0);
    EXPECT_DOUBLE_EQ(stats.PercentileMs(50), 50.0);
    EXPECT_DOUBLE_EQ(stats.PercentileMs(95), 95.0);
    EXPECT_DOUBLE_EQ(stats.PercentileMs(99), 99.0);
    EXPECT_DOUBLE_EQ(stats.PercentileMs(100), 100.0);
    EXPECT_NE(stats.Summary().find("p99=99.00ms"), std::string::npos);
}

TEST(FrameStats, StartUpStepsAreEachTheirOwnShareAndTheLastIsTheFirstFrame) {
    FrameStats stats;
    EXPECT_NE(stats.Summary().find("first_frame=0.0ms"), std::string::npos);
    EXPECT_EQ(stats.Summary().find("start-up:"), std::string::npos);
    stats.MarkStartUp("window", 0.030);
    // Marks are times since the start, while the summary lists differences: 100 - 30 = 70 ms for
    // the game and 125 - 100 = 25 ms for the first frame. The headline keeps the full 125.
    stats.MarkStartUp("game", 0.100);
    stats.MarkStartUp("first_frame", 0.125);
    const std::string summary = stats.Summary();
    EXPECT_NE(summary.find("frame-stats: first_frame=125.0ms"), std::string::npos) << summary;
    EXPECT_NE(summary.find("\nstart-up: window=30.0ms game=70.0ms first_frame=25.0ms"), std::string::npos) << summary;
}

}  // namespace
}  // namespace soiree
