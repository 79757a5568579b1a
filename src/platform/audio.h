#pragma once
// Audio sources and particle effects. The core keeps what was asked of them (plays, stops, mute,
// volume) so tests and the headless runner can read it; the window plays them for real. A muted
// source still plays, silently, as a muted radio still runs.
//
// The window hears about plays and stops through the scene's AudioPlayback system, which it adds
// and drains each frame; without one (headless), nothing is queued. Looping sources are followed
// through their Ref for later mute and volume changes.
//
// Ownership: sources and effects are components owned by their objects; cues hold weak Refs to
// their sources. Main thread only; everything may be called from any hook, handler or routine.
#include <string>
#include <vector>

#include "platform/color.h"
#include "platform/scene.h"

namespace soiree {

// Recent events an audio source keeps for readers; older ones are dropped first.
constexpr size_t kAudioHistoryLength = 32;
// Cues waiting for the window; beyond this the oldest are dropped (the window has stalled).
constexpr size_t kMaximumPendingAudioCues = 256;

enum class AudioEventKind { Play, Stop, Mute, Unmute, Volume };

struct AudioEvent {
    AudioEventKind kind;
    double time;   // unscaled seconds of the scene
    float volume;  // after the event
    bool muted;    // after the event
};

class AudioSource : public Component {
public:
    std::string clip;  // name of the sound
    bool loop = false;
    bool playOnAwake = false;
    float clipLength = 0.0f;  // seconds; a one-shot counts as playing this long (0: not at all)

    float volume() const { return _volume; }
    // Clamped to [0, 1]; NaN is refused with an error.
    void SetVolume(float volume);
    bool mute() const { return _mute; }
    void SetMute(bool mute);

    // Starts the clip from its beginning (again, if it was playing).
    void Play();
    void Stop();
    bool isPlaying() const;

    int playCount() const { return _playCount; }
    int stopCount() const { return _stopCount; }
    const std::vector<AudioEvent>& history() const { return _history; }

    void Awake() override;

private:
    void Record(AudioEventKind kind);

    std::vector<AudioEvent> _history;
    double _startedAt = 0.0;
    float _volume = 1.0f;
    int _playCount = 0;
    int _stopCount = 0;
    bool _mute = false;
    bool _playing = false;
};

struct AudioCue {
    enum class Kind { Play, Stop };
    Kind kind;
    Ref<AudioSource> source;
    std::string clip;
    float volume;
    bool muted;
    bool loop;
};

// The queue of plays and stops for the window.
class AudioPlayback : public SceneSystem {
public:
    void Push(AudioCue cue);
    // The cues since the last call, oldest first.
    std::vector<AudioCue> TakeCues();

private:
    std::vector<AudioCue> _cues;
    bool _overflowReported = false;
};

// A burst of particles; the window draws it while it plays.
class ParticleEffect : public Component {
public:
    float duration = 1.0f;  // seconds of scaled time one play lasts
    bool loop = false;
    bool playOnAwake = false;
    Color color;
    int particleCount = 24;

    void Play();
    void Stop();
    bool isPlaying() const;
    // Scaled seconds since the last Play (0 before any).
    float elapsed() const;
    int playCount() const { return _playCount; }

    void Awake() override;

private:
    double _startedAt = 0.0;
    int _playCount = 0;
    bool _playing = false;
};

}  // namespace soiree
