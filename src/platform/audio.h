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
#include <cstdint>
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

// Particles one effect may ask for.
constexpr int kMaximumParticlesPerEffect = 256;

// How an effect's particles look and move when the window draws them.
enum class ParticleStyle {
    Glow,      // soft sparks in the effect's colour thrown up in a fan
    Confetti,  // small paper pieces of many colours thrown up that flip and flutter down
    Sparkle,   // bright four-pointed stars that twinkle and fade where they appear
    Dust,      // soft puffs that rise a little, grow and fade; looping, a walker's footsteps
    Hearts,    // hearts in the effect's colour that float up, swaying, and fade
    Coins,     // discs in the effect's colour that burst up, spin, fall and settle on the floor
    Notes,     // banknotes in the effect's colour flung up that sail down turning
};

// A burst of particles; the window draws it while it plays. Playing or stopping an effect also
// plays or stops every effect on the objects below it, so one authored reference can start a
// layered burst (confetti with sparkles, say). A looping effect that is stopped emits nothing more,
// and what it already gave off lives out its duration (a trail of dust settles). The effect follows
// how fast its object moves, so a trail can be left behind in the world.
class ParticleEffect : public Component {
public:
    float duration = 1.0f;  // seconds of scaled time one play lasts
    bool loop = false;
    bool playOnAwake = false;
    Color color;
    int particleCount = 24;  // 0 to kMaximumParticlesPerEffect
    ParticleStyle style = ParticleStyle::Glow;
    // Picks the burst's pattern so the same effect draws the same frames at every run; 0 takes the
    // object's instance id, which is stable for authored objects.
    int seed = 0;

    void Play();
    void Stop();
    bool isPlaying() const;
    // Scaled seconds since the last Play (0 before any).
    float elapsed() const;
    int playCount() const { return _playCount; }
    // The pattern of the current play: the seed (or the instance id) mixed with the play count, so
    // repeated plays vary yet repeat from run to run.
    uint32_t PatternSeed() const;
    // Whether a stopped looping effect still shows what it gave off: for `duration` after the stop.
    bool IsFadingOut() const;
    // Scaled seconds from the last Play to the last Stop.
    float playedFor() const { return static_cast<float>(_stoppedAt - _startedAt); }
    // The object's world velocity in metres per second, smoothed over about a tenth of a second.
    const Vector3& velocity() const { return _velocity; }
    // About where the object was `secondsAgo` scaled seconds ago: judged from where it is, or was
    // when the effect was stopped, and how fast it was moving then.
    Vector3 PositionAgo(float secondsAgo) const;

    void Awake() override;
    void Update() override;

private:
    void PlayThis();
    void StopThis();

    double _startedAt = 0.0;
    double _stoppedAt = 0.0;
    Vector3 _lastPosition{0.0f};
    Vector3 _velocity{0.0f};
    Vector3 _stoppedPosition{0.0f};
    Vector3 _stoppedVelocity{0.0f};
    int _playCount = 0;
    bool _playing = false;
};

}  // namespace soiree
