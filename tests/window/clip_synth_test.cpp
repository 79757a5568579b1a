/*
 * Checks the synthesized sound clips by measuring their samples, and then the frame timing
 * summary. Loudness is taken as a peak and as the RMS of the loudest short window, which puts the
 * effects in one range and the music below them. Timbre is compared by turning each clip into a
 * band profile through a Fourier transform and taking the distance between profiles. The music is
 * also read as a ring to look for a jump or a dip where its end meets its start. The timing tests
 * share nothing with the clip tests.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/window/frame_stats.h"
#include "backends/sdl/clip_synth.h"

namespace soiree {
namespace {

constexpr double kFullScale = 32767.0;

// Amplitude is relative to full scale: 1.0 is 0 dB and 0.5 about -6 dB. Silence is raised to 1e-9,
// which gives -180 dB instead of the logarithm of zero.
double Decibels(double amplitude) {
    return 20.0 * std::log10(std::max(amplitude, 1e-9));
}

// Peak and the loudest short window's RMS, measured here from the samples the window plays.
struct Loudness {
    double peakDb;
    double loudestDb;
};

// Keeps the largest mean square while sliding the window and takes the root once at the end.
// Samples shorter than one window give no window at all and read as -180 dB, so callers check the
// length first.
Loudness Measure(const std::vector<int16_t>& samples) {
    int peak = 0;
    // Widened to int because the magnitude of -32768 does not fit in 16 bits.
    for (int16_t sample : samples) peak = std::max(peak, std::abs(static_cast<int>(sample)));
    const auto window = static_cast<size_t>(sdl::kLoudnessWindowSeconds * sdl::kClipSampleRate);
    double loudest = 0.0;
    // Steps of an eighth of a window keep a short burst from being split between two windows and
    // measured too low.
    for (size_t start = 0; start + window <= samples.size(); start += window / 8) {
        double sum = 0.0;
        for (size_t i = start; i < start + window; ++i) sum += static_cast<double>(samples[i]) * samples[i];
        loudest = std::max(loudest, sum / static_cast<double>(window));
    }
    return {Decibels(peak / kFullScale), Decibels(std::sqrt(loudest) / kFullScale)};
}

bool IsMusic(std::string_view name) {
    return name == "music";
}

TEST(SynthesizeClip, EffectsShareOneLoudnessRangeUnclippedAndTheMusicSitsUnderThem) {
    // Starts at full scale, above the -14 dB the effects may reach, so the first effect measured
    // replaces it.
    double quietestEffectDb = 0.0;
    for (std::string_view name : sdl::kClipNames) {
        SCOPED_TRACE(std::string(name));
        const std::vector<int16_t> samples = sdl::SynthesizeClip(name);
        ASSERT_GE(samples.size(), static_cast<size_t>(sdl::kLoudnessWindowSeconds * sdl::kClipSampleRate));
        const Loudness loudness = Measure(samples);
        EXPECT_LE(loudness.peakDb, Decibels(sdl::kClipPeakCeiling) + 0.01)
            << "no headroom for clips heard together";
        // The music has its own limits below, and as a loop it has no need to start and end on
        // zero.
        if (IsMusic(name))
            continue;
        EXPECT_GE(loudness.loudestDb, -22.0) << "too quiet beside the other effects";
        EXPECT_LE(loudness.loudestDb, -14.0) << "too loud beside the other effects";
        EXPECT_EQ(samples.front(), 0) << "faded in, so it starts without a click";
        EXPECT_EQ(samples.back(), 0);
        quietestEffectDb = std::min(quietestEffectDb, loudness.loudestDb);
    }
    const Loudness music = Measure(sdl::SynthesizeClip("music"));
    // The limit follows the quietest effect: if that measures -20 dB, the music may reach -26 dB
    // at most.
    EXPECT_LE(music.loudestDb, quietestEffectDb - 6.0) << "the music must not cover the effects";
    EXPECT_GE(music.loudestDb, -34.0) << "the music must still be heard";
    // A name the synthesizer does not know gives an empty clip.
    EXPECT_TRUE(sdl::SynthesizeClip("applause").empty());
}

// ---- how different two clips sound ----

void Fft(std::vector<std::complex<double>>& values) {
    // Radix-2 transform in place, so the number of values must be a power of two; BandProfile
    // passes 2048.
    const size_t count = values.size();
    // Reorders the values by their bit-reversed index, which the merging passes below need to work
    // in place. Here j counts with its carry running from the top bit down: for 8 values it goes
    // 4, 2, 6 while i goes 1, 2, 3.
    for (size_t i = 1, j = 0; i < count; ++i) {
        size_t bit = count >> 1;
        for (; (j & bit) != 0; bit >>= 1) j ^= bit;
        j ^= bit;
        // Each pair is met twice, once from either side; swapping both times would undo the
        // reordering.
        if (i < j)
            std::swap(values[i], values[j]);
    }
    // Merges neighbouring transforms of half the length into one, from pairs up to the whole
    // array.
    for (size_t length = 2; length <= count; length <<= 1) {
        const std::complex<double> step = std::polar(1.0, -2.0 * M_PI / static_cast<double>(length));
        for (size_t start = 0; start < count; start += length) {
            std::complex<double> turn = 1.0;
            for (size_t k = 0; k < length / 2; ++k) {
                const std::complex<double> even = values[start + k];
                const std::complex<double> odd = values[start + k + length / 2] * turn;
                values[start + k] = even + odd;
                values[start + k + length / 2] = even - odd;
                turn *= step;
            }
        }
    }
}

// The clip's long-term spectrum in third-octave bands from 100 Hz to 12.8 kHz, in dB under its
// strongest band (so loudness does not count, only timbre and pitch).
std::vector<double> BandProfile(const std::vector<int16_t>& samples) {
    constexpr size_t kFrame = 2048;
    constexpr int kBands = 21;
    std::vector<double> power(kFrame / 2, 0.0);
    std::vector<std::complex<double>> frame(kFrame);
    // Frames overlap by half, and two Hann windows half a frame apart add up to one, so sound in
    // the overlap counts evenly wherever it falls. The last frames are filled up with zeros.
    for (size_t start = 0; start < samples.size(); start += kFrame / 2) {
        for (size_t i = 0; i < kFrame; ++i) {
            const double hann = 0.5 - 0.5 * std::cos(2.0 * M_PI * static_cast<double>(i) / kFrame);
            frame[i] = start + i < samples.size() ? hann * samples[start + i] : 0.0;
        }
        Fft(frame);
        // The input is real, so the upper half of the spectrum mirrors the lower and can be left
        // out.
        for (size_t bin = 0; bin < kFrame / 2; ++bin) power[bin] += std::norm(frame[bin]);
    }
    std::vector<double> bands(kBands, 0.0);
    const double binHz = static_cast<double>(sdl::kClipSampleRate) / kFrame;
    // Bin 0 is the constant offset; it has no pitch, and its logarithm would be minus infinity.
    for (size_t bin = 1; bin < kFrame / 2; ++bin) {
        // Three bands to the octave: 200 Hz opens band 3 and 12.8 kHz would open band 21, just
        // past the last. The floor matters below 100 Hz, where 90 Hz gives -0.46 and must become
        // -1 and be dropped, not cut to band 0.
        const int band =
            static_cast<int>(std::floor(3.0 * std::log2(static_cast<double>(bin) * binHz / 100.0)));
        if (band >= 0 && band < kBands)
            bands[static_cast<size_t>(band)] += power[bin];
    }
    const double strongest = *std::max_element(bands.begin(), bands.end());
    // The strongest band becomes 0 dB, and the floor at -60 dB keeps differences between nearly
    // silent bands from swamping the distance.
    for (double& band : bands) band = std::max(-60.0, 10.0 * std::log10(std::max(band, 1e-30) / strongest));
    return bands;
}

// Root-mean-square difference of two band profiles, in dB.
double ProfileDistance(const std::vector<double>& a, const std::vector<double>& b) {
    double sum = 0.0;
    for (size_t band = 0; band < a.size(); ++band) sum += (a[band] - b[band]) * (a[band] - b[band]);
    return std::sqrt(sum / static_cast<double>(a.size()));
}

TEST(SynthesizeClip, EveryClipSoundsDifferentFromEveryOther) {
    std::vector<std::vector<double>> profiles;
    for (std::string_view name : sdl::kClipNames) profiles.push_back(BandProfile(sdl::SynthesizeClip(name)));
    for (size_t a = 0; a < profiles.size(); ++a) {
        for (size_t b = a + 1; b < profiles.size(); ++b) {
            EXPECT_GE(ProfileDistance(profiles[a], profiles[b]), 6.0)
                << sdl::kClipNames[a] << " and " << sdl::kClipNames[b] << " sound alike";
        }
    }
    // The measure itself tells a clip from a copy and from its own octave.
    const std::vector<int16_t> coin = sdl::SynthesizeClip("coin");
    // Keeping every second sample halves the length and doubles the pitch, which moves a tone up
    // by three bands.
    std::vector<int16_t> octaveUp;
    for (size_t i = 0; i < coin.size(); i += 2) octaveUp.push_back(coin[i]);
    EXPECT_LT(ProfileDistance(BandProfile(coin), BandProfile(coin)), 0.01);
    EXPECT_GE(ProfileDistance(BandProfile(coin), BandProfile(octaveUp)), 6.0);
}

TEST(SynthesizeClip, TheMusicLoopsWithoutASeam) {
    const std::vector<int16_t> music = sdl::SynthesizeClip("music");
    ASSERT_EQ(music.size(), static_cast<size_t>(sdl::kMusicLoopSeconds * sdl::kClipSampleRate));
    EXPECT_EQ(music, sdl::SynthesizeClip("music")) << "the same clip every start";

    // Read round the loop, as the mixer plays it.
    const auto size = static_cast<long>(music.size());
    // The remainder of a negative number is negative in C++, so the size is added before the
    // second remainder: at(-1) reads the last sample and at(size) the first.
    const auto at = [&](long i) {
        return static_cast<long>(music[static_cast<size_t>((i % size + size) % size)]);
    };
    // Across the seam the wave bends no more than it does near it: a cut-off tail would jump.
    const auto bend = [&](long i) { return std::labs(at(i + 1) - 2 * at(i) + at(i - 1)); };
    const long near = sdl::kClipSampleRate / 50;
    long nearBend = 0;
    // Starting at 2 keeps both stretches clear of the seam: the indices read stay between 1 and
    // size - 2, so a jump there cannot raise the limit it is judged by.
    for (long i = 2; i < near; ++i) nearBend = std::max({nearBend, bend(i), bend(size - 1 - i)});
    EXPECT_LE(std::max(bend(size - 1), bend(0)), nearBend);
    // And it plays on through the seam as loud as just before and after it: no fade out and in.
    const auto rms = [&](long from, long count) {
        double sum = 0.0;
        for (long i = from; i < from + count; ++i)
            sum += static_cast<double>(at(i)) * static_cast<double>(at(i));
        return std::sqrt(sum / static_cast<double>(count));
    };
    const long ms = sdl::kClipSampleRate / 1000;
    // Compares the 4 ms centred on the seam with the 2 ms stretches that end 4 ms before it and
    // start 4 ms after it. The quieter of the two sets the limit.
    EXPECT_GT(rms(-2 * ms, 4 * ms), 0.75 * std::min(rms(-6 * ms, 2 * ms), rms(4 * ms, 2 * ms)));
}

TEST(FrameStats, NearestRankPercentiles) {
    FrameStats stats;
    EXPECT_EQ(stats.PercentileMs(50), 0.0);
    // Seconds go in and milliseconds come out. The times are added longest first, so a percentile
    // read in order of arrival would be wrong.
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
    // Marks carry the time since the start, not a step's length; the summary subtracts the mark
    // before, so game shows 100 - 30 = 70 ms.
    stats.MarkStartUp("window", 0.030);
    stats.MarkStartUp("game", 0.100);
    stats.MarkStartUp("first_frame", 0.125);
    const std::string summary = stats.Summary();
    EXPECT_NE(summary.find("frame-stats: first_frame=125.0ms"), std::string::npos) << summary;
    EXPECT_NE(summary.find("\nstart-up: window=30.0ms game=70.0ms first_frame=25.0ms"), std::string::npos)
        << summary;
}

}  // namespace
}  // namespace soiree
