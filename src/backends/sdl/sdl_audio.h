#pragma once
// Plays the game's audio through SDL's audio device and our own mixer (clip_mixer.h): every frame it takes
// the scene's queued plays and stops (AudioPlayback) and follows the sources it started, so a mute or volume
// change of a playing loop is heard at once and a destroyed source goes quiet. The clips come synthesised
// (clip_synth.h) as mono 16-bit samples at kClipSampleRate, the stream's format; SDL converts the stream to
// the hardware's.
//
// Without an audio device (or with SDL's dummy driver) everything still runs; with none at all the
// player stays silent after one warning.
//
// Ownership: owns the device, the mixer and the clips; create after SDL's audio subsystem started
// and destroy before SDL quits. One at a time: most drivers open their device once. Main thread only; not
// during a scene step. The device's thread reads the mixer under the device's lock, which every call here
// takes once.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "backends/sdl/clip_mixer.h"
#include "platform/audio.h"
#include "platform/scene.h"

namespace soiree::sdl {

// Mixer channels, which bound how many sounds play at once; the oldest one-shot gives way.
constexpr int kMixerChannels = 32;

class SdlAudio {
public:
    // `clips` holds the samples of each of kClipNames in that order, as SynthesizeAllClips makes them.
    explicit SdlAudio(std::vector<std::vector<int16_t>> clips);
    ~SdlAudio();
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    bool IsOpen() const { return _open; }
    // Plays and stops what `scene` queued since the last call and updates followed sources.
    void Step(Scene& scene);
    // Number of sources currently heard (for tests and diagnostics).
    int PlayingCount() const;
    // The mixer volume (0 to kMaxVolume) `source` plays at now, or -1 while it plays nothing.
    int HeardVolume(const AudioSource& source) const;

private:
    struct Voice {
        Ref<AudioSource> source;
        const int16_t* clip = nullptr;
        int channel = -1;
        bool loop = false;
    };
    // Holds the device's lock (if one is open) for the guard's life, so the mixer can be changed and read.
    class Locked {
    public:
        explicit Locked(uint32_t device);
        ~Locked();
        Locked(const Locked&) = delete;
        Locked& operator=(const Locked&) = delete;

    private:
        uint32_t _device;
    };

    bool StillPlaying(const Voice& voice) const;
    // A silent channel, or the one of the oldest one-shot, stopped for it; -1 when only loops play.
    int FreeChannel();
    void Play(const AudioCue& cue);
    void Stop(const AudioCue& cue);

    static void Fill(void* self, uint8_t* stream, int bytes);

    std::map<std::string, std::vector<int16_t>, std::less<>> _clips;
    std::vector<Voice> _voices;
    ClipMixer _mixer{kMixerChannels};
    uint32_t _device = 0;  // SDL's id of the open device; 0 while none is open
    bool _open = false;
};

}  // namespace soiree::sdl
