#pragma once
// Mixes the game's clips for the audio device: a fixed set of channels, each playing one clip once
// or in a loop at its own volume, summed into signed 16-bit mono and held within its range. The
// clips are already in the device's format (SDL converts the mono stream to what the hardware
// takes), so a play points at the clip's samples and copies nothing.
//
// No SDL in it and no locking of its own: the audio callback calls Mix while it holds the device's
// lock, and the main thread changes channels only under that same lock. A channel number outside
// 0 .. ChannelCount() - 1 is ignored and reads as silent.
#include <cstdint>
#include <span>
#include <vector>

namespace soiree::sdl {

// A channel's full volume; a channel at volume v adds each sample times v / kMaxVolume.
constexpr int kMaxVolume = 128;

class ClipMixer {
public:
    explicit ClipMixer(int channels);

    int ChannelCount() const { return static_cast<int>(_channels.size()); }
    // Starts `clip` on `channel` from its first sample, in place of what played there. The
    // samples must stay where they are until the channel is halted or the mixer is gone.
    void Play(int channel, std::span<const int16_t> clip, bool loop);
    void Halt(int channel);
    bool Playing(int channel) const;
    // The first sample of the clip `channel` plays, or nullptr while it is silent: tells a play
    // from a later one of another clip on the same channel.
    const int16_t* PlayingClip(int channel) const;
    // Kept between plays, as on a mixing desk; clamped to 0 .. kMaxVolume.
    void SetVolume(int channel, int volume);
    int Volume(int channel) const;

    // Fills `out` with the next samples of every playing channel, summed; a one-shot that ends
    // within `out` goes silent there, a loop runs on from its first sample.
    void Mix(std::span<int16_t> out);

private:
    struct Channel {
        std::span<const int16_t> clip;
        size_t position = 0;
        bool loop = false;
        int volume = kMaxVolume;
    };
    Channel* Find(int channel);
    const Channel* Find(int channel) const;

    std::vector<Channel> _channels;
    std::vector<int32_t> _sum;  // one block of the mix before it is clamped, kept between calls
};

}  // namespace soiree::sdl
