#pragma once
// Plays the game's audio through SDL2_mixer: every frame it takes the scene's queued plays and stops
// (AudioPlayback) and follows the sources it started, so a mute or volume change of a playing loop
// is heard at once and a destroyed source goes quiet. The clips come synthesised (clip_synth.h)
// and are converted to the device's format.
//
// Without an audio device (or with SDL's dummy driver) everything still runs; with none at all the
// player stays silent after one warning.
//
// Ownership: owns the mixer and the clip buffers; create after SDL's audio subsystem started and
// destroy before SDL quits. Main thread only; not during a scene step.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio.h"
#include "platform/scene.h"

struct Mix_Chunk;

namespace soiree::sdl {

// Mixer channels, which bound how many sounds play at once; the oldest one-shot gives way.
constexpr int kMixerChannels = 32;

class SdlAudio {
public:
    // `clips` holds the samples of each of kClipNames in that order, as SynthesizeAllClips makes them.
    explicit SdlAudio(const std::vector<std::vector<int16_t>>& clips);
    ~SdlAudio();
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    bool IsOpen() const { return _open; }
    // Plays and stops what `scene` queued since the last call and updates followed sources.
    void Step(Scene& scene);
    // Number of sources currently heard (for tests and diagnostics).
    int PlayingCount() const;
    // The mixer volume (0 to 128) `source` plays at now, or -1 while it plays nothing.
    int HeardVolume(const AudioSource& source) const;

private:
    struct Clip {
        std::vector<uint8_t> samples;  // in the device's format
        Mix_Chunk* chunk = nullptr;
    };
    struct Voice {
        Ref<AudioSource> source;
        Mix_Chunk* chunk = nullptr;
        int channel = -1;
        bool loop = false;
    };

    bool StillPlaying(const Voice& voice) const;
    // A silent channel, or the one of the oldest one-shot, stopped for it; -1 when only loops play.
    int FreeChannel();
    void Play(const AudioCue& cue);
    void Stop(const AudioCue& cue);

    std::map<std::string, Clip, std::less<>> _clips;
    std::vector<Voice> _voices;
    bool _open = false;
};

}  // namespace soiree::sdl
