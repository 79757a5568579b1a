/*
 * Keeps what sounds and particle effects were asked to do and works out from the scene's clocks
 * whether they still run. AudioSource calls add to a bounded history, and Play and Stop also queue
 * a cue if the scene has an AudioPlayback, to be collected with TakeCues. ParticleEffect passes
 * Play and Stop on to the effects below it and measures its velocity in Update, which PositionAgo
 * uses to estimate earlier positions. Sounds run on unscaled time, effects on scaled time.
 */
#include "platform/audio.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/authoring.h"
#include "platform/log.h"

namespace soiree {

// ---- AudioSource ----

void AudioSource::SetVolume(float volume) {
    // Tested first because clamping does not remove NaN: its comparisons are all false.
    if (std::isnan(volume)) {
        Log::Error("AudioSource on '" + gameObject().Path() + "': volume must be a number; kept " +
                   std::to_string(_volume));
        return;
    }
    _volume = std::clamp(volume, 0.0f, 1.0f);
    Record(AudioEventKind::Volume);
}

void AudioSource::SetMute(bool mute) {
    _mute = mute;
    Record(mute ? AudioEventKind::Mute : AudioEventKind::Unmute);
}

void AudioSource::Play() {
    _playing = true;
    _startedAt = scene().time().unscaledTime;
    ++_playCount;
    Record(AudioEventKind::Play);
    if (AudioPlayback* playback = scene().GetSystem<AudioPlayback>()) {
        // The cue copies the clip and settings as they are now, so later changes to the source
        // leave a queued cue as it was.
        playback->Push({AudioCue::Kind::Play, Ref<AudioSource>(this), clip, _volume, _mute, loop});
    }
}

void AudioSource::Stop() {
    _playing = false;
    // Counted, recorded and queued even if nothing was playing.
    ++_stopCount;
    Record(AudioEventKind::Stop);
    if (AudioPlayback* playback = scene().GetSystem<AudioPlayback>()) {
        playback->Push({AudioCue::Kind::Stop, Ref<AudioSource>(this), clip, _volume, _mute, loop});
    }
}

bool AudioSource::isPlaying() const {
    if (!_playing)
        return false;
    // A one-shot ends by the clock alone, with _playing still set: started at 10 with a length of
    // 2, it reads as stopped from 12.
    return loop || scene().time().unscaledTime - _startedAt < static_cast<double>(clipLength);
}

void AudioSource::Awake() {
    if (playOnAwake)
        Play();
}

void AudioSource::Record(AudioEventKind kind) {
    if (_history.size() >= kAudioHistoryLength)
        _history.erase(_history.begin());
    _history.push_back({kind, scene().time().unscaledTime, _volume, _mute});
}

// ---- AudioPlayback ----

void AudioPlayback::Push(AudioCue cue) {
    if (_cues.size() >= kMaximumPendingAudioCues) {
        // Warns once per stall rather than once per dropped cue; TakeCues arms the warning again.
        if (!_overflowReported) {
            Log::Warning("AudioPlayback: more than " + std::to_string(kMaximumPendingAudioCues) +
                         " cues waiting; the oldest are dropped");
            _overflowReported = true;
        }
        _cues.erase(_cues.begin());
    }
    _cues.push_back(std::move(cue));
}

std::vector<AudioCue> AudioPlayback::TakeCues() {
    _overflowReported = false;
    return std::exchange(_cues, {});
}

// ---- ParticleEffect ----

void ParticleEffect::Play() {
    // Calls PlayThis because the list already covers the effects below; calling Play on each would
    // walk the tree again and count extra plays.
    for (ParticleEffect* effect : gameObject().GetComponentsInChildren<ParticleEffect>(true))
        effect->PlayThis();
}

void ParticleEffect::PlayThis() {
    _playing = true;
    _startedAt = scene().time().time;
    ++_playCount;
}

void ParticleEffect::Stop() {
    for (ParticleEffect* effect : gameObject().GetComponentsInChildren<ParticleEffect>(true))
        effect->StopThis();
}

void ParticleEffect::StopThis() {
    // A repeated stop keeps the time and place of the first, so the fade does not start over.
    if (!_playing)
        return;
    _playing = false;
    _stoppedAt = scene().time().time;
    _stoppedPosition = transform().position();
    _stoppedVelocity = _velocity;
}

Vector3 ParticleEffect::PositionAgo(float secondsAgo) const {
    if (_playing || _playCount == 0)
        return transform().position() - _velocity * secondsAgo;
    // Asked for 3 seconds ago when the stop was 2 seconds ago, this steps back 1 second from the
    // stopping point.
    const auto sinceStop = static_cast<float>(scene().time().time - _stoppedAt);
    return _stoppedPosition - _stoppedVelocity * (secondsAgo - sinceStop);
}

bool ParticleEffect::IsFadingOut() const {
    return !_playing && loop && _playCount > 0 &&
           scene().time().time - _stoppedAt < static_cast<double>(duration);
}

bool ParticleEffect::isPlaying() const {
    return _playing && (loop || elapsed() < duration);
}

float ParticleEffect::elapsed() const {
    if (_playCount == 0)
        return 0.0f;
    return static_cast<float>(scene().time().time - _startedAt);
}

uint32_t ParticleEffect::PatternSeed() const {
    const auto base = static_cast<uint32_t>(seed != 0 ? seed : gameObject().GetInstanceID());
    // Multiplying by an odd constant is one-to-one in 32 bits, so different play counts give
    // different patterns for the same seed.
    return base ^ (static_cast<uint32_t>(_playCount) * 0x9E3779B9u);
}

void ParticleEffect::Awake() {
    // Without this the first Update would measure a jump from the origin as speed.
    _lastPosition = transform().position();
    if (playOnAwake)
        Play();
}

void ParticleEffect::Update() {
    // Movement steps come with the fixed steps, not every frame: smoothing keeps the speed steady.
    constexpr float kSmoothingSeconds = 0.1f;
    const float deltaTime = scene().time().deltaTime;
    const Vector3 position = transform().position();
    // A zero delta would divide by zero, so the velocity is kept.
    if (deltaTime > 0.0f) {
        const Vector3 measured = (position - _lastPosition) / deltaTime;
        // At a delta of 0.02 a fifth of the difference is taken: from 0 towards 5, the speed
        // becomes 1. The cap at 1 stops long frames from overshooting.
        _velocity += (measured - _velocity) * std::min(1.0f, deltaTime / kSmoothingSeconds);
    }
    // Updated even when no time passed, so that movement is not counted as speed later.
    _lastPosition = position;
}

// Volume and mute go through their setters, so authored values are clamped and recorded in the
// history.
SOIREE_AUTHORED(AudioSource, Field("clip", &AudioSource::clip), Field("loop", &AudioSource::loop),
                Field("playOnAwake", &AudioSource::playOnAwake),
                Field("clipLength", &AudioSource::clipLength, NotNegative),
                Property("volume", &AudioSource::volume, &AudioSource::SetVolume, Between(0, 1)),
                Property("mute", &AudioSource::mute, &AudioSource::SetMute),
                Shown("plays", &AudioSource::playCount), Shown("playing", &AudioSource::isPlaying))

constexpr authored::ChoiceName<ParticleStyle> kParticleStyleNames[] = {
    {"glow", ParticleStyle::Glow},       {"confetti", ParticleStyle::Confetti},
    {"sparkle", ParticleStyle::Sparkle}, {"dust", ParticleStyle::Dust},
    {"hearts", ParticleStyle::Hearts},   {"coins", ParticleStyle::Coins},
    {"notes", ParticleStyle::Notes}};

// A style can be authored only by a name in kParticleStyleNames, so a new style needs an entry
// there.
SOIREE_AUTHORED(ParticleEffect, Field("duration", &ParticleEffect::duration, Positive),
                Field("loop", &ParticleEffect::loop), Field("playOnAwake", &ParticleEffect::playOnAwake),
                Field("color", &ParticleEffect::color),
                Field("particleCount", &ParticleEffect::particleCount,
                      Between(0, kMaximumParticlesPerEffect)),
                Choice("style", &ParticleEffect::style, kParticleStyleNames),
                Field("seed", &ParticleEffect::seed), Shown("plays", &ParticleEffect::playCount),
                Shown("playing", &ParticleEffect::isPlaying))

}  // namespace soiree
