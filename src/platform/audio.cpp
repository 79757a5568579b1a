/*
 * Keeps what was asked of sounds and effects as flags, counters and start times, and passes sound
 * plays and stops on to the scene's queue. A sound changes its own state first, records it, then
 * pushes a cue copied from that state; volume and mute changes are recorded but not queued.
 * Nothing here ends a play when its time is up: the queries compare the clock with the start time.
 * Sounds use unscaled time and effects scaled time, so slow motion stretches only effects.
 */
#include "platform/audio.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/log.h"
#include "platform/authoring.h"

namespace soiree {

// ---- AudioSource ----

void AudioSource::SetVolume(float volume) {
    // NaN has to be caught before the clamp: every comparison with it is false, so std::clamp
    // would hand it back unchanged. Infinities need no test, as they clamp to 0 or 1.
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
        playback->Push({AudioCue::Kind::Play, Ref<AudioSource>(this), clip, _volume, _mute, loop});
    }
}

void AudioSource::Stop() {
    _playing = false;
    ++_stopCount;
    Record(AudioEventKind::Stop);
    if (AudioPlayback* playback = scene().GetSystem<AudioPlayback>()) {
        playback->Push({AudioCue::Kind::Stop, Ref<AudioSource>(this), clip, _volume, _mute, loop});
    }
}

bool AudioSource::isPlaying() const {
    if (!_playing)
        return false;
    // _playing stays true after a one-shot runs out, so the clock decides. With clipLength 2 and a
    // start at 10, this is true at 11.9 and false at 12.
    return loop || scene().time().unscaledTime - _startedAt < static_cast<double>(clipLength);
}

void AudioSource::Awake() {
    if (playOnAwake)
        Play();
}

// Call it after changing the fields, since the event copies volume and mute as they stand now.
void AudioSource::Record(AudioEventKind kind) {
    if (_history.size() >= kAudioHistoryLength)
        _history.erase(_history.begin());
    _history.push_back({kind, scene().time().unscaledTime, _volume, _mute});
}

// ---- AudioPlayback ----

void AudioPlayback::Push(AudioCue cue) {
    if (_cues.size() >= kMaximumPendingAudioCues) {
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
    // Draining rearms the warning, so a stall logs once however many cues it drops.
    _overflowReported = false;
    return std::exchange(_cues, {});
}

// ---- ParticleEffect ----

void ParticleEffect::Play() {
    _playing = true;
    _startedAt = scene().time().time;
    ++_playCount;
}

void ParticleEffect::Stop() {
    _playing = false;
}

bool ParticleEffect::isPlaying() const {
    return _playing && (loop || elapsed() < duration);
}

float ParticleEffect::elapsed() const {
    // Before any play _startedAt is still 0, and the subtraction would give the scene's whole
    // running time.
    if (_playCount == 0)
        return 0.0f;
    return static_cast<float>(scene().time().time - _startedAt);
}

void ParticleEffect::Awake() {
    if (playOnAwake)
        Play();
}

SOIREE_AUTHORED(AudioSource, Field("clip", &AudioSource::clip), Field("loop", &AudioSource::loop),
                Field("playOnAwake", &AudioSource::playOnAwake),
                Field("clipLength", &AudioSource::clipLength, NotNegative),
                Property("volume", &AudioSource::volume, &AudioSource::SetVolume, Between(0, 1)),
                Property("mute", &AudioSource::mute, &AudioSource::SetMute), Shown("plays", &AudioSource::playCount),
                Shown("playing", &AudioSource::isPlaying))

SOIREE_AUTHORED(ParticleEffect, Field("duration", &ParticleEffect::duration, Positive),
                Field("loop", &ParticleEffect::loop), Field("playOnAwake", &ParticleEffect::playOnAwake),
                Field("color", &ParticleEffect::color), Field("particleCount", &ParticleEffect::particleCount, Between(0, 4096)),
                Shown("plays", &ParticleEffect::playCount), Shown("playing", &ParticleEffect::isPlaying))

}  // namespace soiree
