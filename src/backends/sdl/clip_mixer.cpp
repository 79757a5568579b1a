/*
 * Sums the playing channels into 16-bit output, block by block, in a wider buffer that is clamped
 * only once every channel is in. An empty clip span is the sole mark of a silent channel: Play
 * sets the span, Halt and the end of a one-shot clear it, and the queries read it. Volume lives
 * apart from the clip, so it outlasts both.
 */
#include "backends/sdl/clip_mixer.h"

#include <algorithm>
#include <limits>

namespace soiree::sdl {

namespace {

// Samples summed per pass: the device asks for about this many at a time.
constexpr size_t kBlock = 1024;

}  // namespace

ClipMixer::ClipMixer(int channels) : _channels(static_cast<size_t>(std::max(0, channels))), _sum(kBlock) {}

ClipMixer::Channel* ClipMixer::Find(int channel) {
    return channel >= 0 && channel < ChannelCount() ? &_channels[static_cast<size_t>(channel)] : nullptr;
}

const ClipMixer::Channel* ClipMixer::Find(int channel) const {
    return channel >= 0 && channel < ChannelCount() ? &_channels[static_cast<size_t>(channel)] : nullptr;
}

// An empty `clip` leaves the channel silent, just as Halt does.
void ClipMixer::Play(int channel, std::span<const int16_t> clip, bool loop) {
    if (Channel* found = Find(channel)) {
        found->clip = clip;
        found->position = 0;
        found->loop = loop;
    }
}

void ClipMixer::Halt(int channel) {
    if (Channel* found = Find(channel))
        found->clip = {};
}

bool ClipMixer::Playing(int channel) const {
    return PlayingClip(channel) != nullptr;
}

const int16_t* ClipMixer::PlayingClip(int channel) const {
    const Channel* found = Find(channel);
    return found != nullptr && !found->clip.empty() ? found->clip.data() : nullptr;
}

void ClipMixer::SetVolume(int channel, int volume) {
    if (Channel* found = Find(channel))
        found->volume = std::clamp(volume, 0, kMaxVolume);
}

int ClipMixer::Volume(int channel) const {
    const Channel* found = Find(channel);
    return found != nullptr ? found->volume : 0;
}

void ClipMixer::Mix(std::span<int16_t> out) {
    constexpr int32_t kLowest = std::numeric_limits<int16_t>::min();
    constexpr int32_t kHighest = std::numeric_limits<int16_t>::max();
    while (!out.empty()) {
        const size_t count = std::min(out.size(), kBlock);
        std::fill_n(_sum.begin(), count, 0);
        for (Channel& channel : _channels) {
            size_t filled = 0;
            // `position` stays below the clip's size between passes, so each run takes at least
            // one sample and the loop ends. A looping clip of 300 samples fills a block of 1024 in
            // runs of 300, 300, 300 and 124, and resumes at 124.
            while (filled < count && !channel.clip.empty()) {
                const size_t run = std::min(count - filled, channel.clip.size() - channel.position);
                const int16_t* from = channel.clip.data() + channel.position;
                for (size_t i = 0; i < run; ++i) _sum[filled + i] += int32_t{from[i]} * channel.volume;
                filled += run;
                channel.position += run;
                if (channel.position == channel.clip.size()) {
                    channel.position = 0;
                    if (!channel.loop)
                        channel.clip = {};
                }
            }
        }
        // Dividing after summing keeps quiet channels' fractions: two samples of 1 at volume 64
        // give 128 / 128 = 1, not 0.
        for (size_t i = 0; i < count; ++i)
            out[i] = static_cast<int16_t>(std::clamp(_sum[i] / kMaxVolume, kLowest, kHighest));
        out = out.subspan(count);
    }
}

}  // namespace soiree::sdl
