/*
 * Plays the game's audio cues through the browser's Web Audio. Each Step takes the scene's cues,
 * prepares at most one missing clip, starts and stops voices, then brings volumes up to date and
 * forgets voices that ended. The C++ list ties a voice to its source while the page's map holds
 * the sounding nodes, and the voice id links the two. Step goes no further when opening failed,
 * because the other page functions need the object that opening creates.
 */
#include "backends/web/web_audio.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <cstdint>
#include <iterator>

#include "backends/sdl/clip_synth.h"
#include "platform/log.h"

// The page's side: one AudioContext, the clips as AudioBuffers by index, and the voices playing
// (a buffer source through a gain node) by id. A voice forgets itself when it ends.
EM_JS(int, soiree_audio_open, (), {
    const Context = window.AudioContext || window.webkitAudioContext;
    if (!Context)
        return 0;
    const audio = {context : new Context(), clips : [], voices : new Map()};
    const resume = function() {
        // Browsers may hold a context suspended until the player touches or presses something. The
        // listeners stay in place, so a context suspended later is resumed by the next input too.
        if (audio.context.state != "running")
            audio.context.resume();
    };
    for (const kind of["pointerdown", "touchend", "keydown", "mousedown"]) {
        // Capturing on the window sees the input before a handler further down can stop it.
        window.addEventListener(kind, resume, {capture : true});
    }
    Module.soireeAudio = audio;
    return 1;
});

// Copies the samples, so the caller may free them afterwards. HEAP16 is indexed in 16-bit units,
// hence the halved byte address; dividing by 32768 turns 16384 into 0.5. An empty clip still gets
// one silent sample, since createBuffer refuses a length of 0.
EM_JS(void, soiree_audio_add_clip, (int index, const int16_t* samples, int count, int rate), {
    const audio = Module.soireeAudio;
    const buffer = audio.context.createBuffer(1, Math.max(1, count), rate);
    const channel = buffer.getChannelData(0);
    const source = HEAP16.subarray(samples >> 1, (samples >> 1) + count);
    for (let i = 0; i < count; ++i) channel[i] = source[i] / 32768;
    audio.clips[index] = buffer;
});

EM_JS(void, soiree_audio_play, (int voice, int clip, int loop, double volume), {
    const audio = Module.soireeAudio;
    const source = audio.context.createBufferSource();
    source.buffer = audio.clips[clip];
    source.loop = loop != 0;
    const gain = audio.context.createGain();
    gain.gain.value = volume;
    source.connect(gain).connect(audio.context.destination);
    source.onended = function() {
        // A voice that ends by itself leaves the map here, which is how soiree_audio_playing comes
        // to return 0 for it.
        audio.voices.delete(voice);
    };
    audio.voices.set(voice, {source, gain});
    source.start();
});

// An id that has already ended is ignored, so callers need not check first.
EM_JS(void, soiree_audio_stop, (int voice), {
    const audio = Module.soireeAudio;
    const playing = audio.voices.get(voice);
    if (!playing)
        return;
    playing.source.onended = null;
    playing.source.stop();
    audio.voices.delete(voice);
});

EM_JS(void, soiree_audio_set_volume, (int voice, double volume), {
    const playing = Module.soireeAudio.voices.get(voice);
    if (playing)
        playing.gain.gain.value = volume;
});

EM_JS(int, soiree_audio_playing, (int voice), { return Module.soireeAudio.voices.has(voice) ? 1 : 0; });

namespace soiree::web {

namespace {

// A muted voice keeps running at gain 0, so unmuting continues it at the point it has reached.
double GainOf(float volume, bool muted) {
    return muted ? 0.0 : std::clamp(volume, 0.0f, 1.0f);
}

}  // namespace

WebAudio::WebAudio() : _clipReady(std::size(sdl::kClipNames), false) {
    _open = soiree_audio_open() != 0;
    if (!_open)
        Log::Warning("No sound: this browser has no Web Audio");
}

void WebAudio::Play(const AudioCue& cue) {
    const auto* name = std::find(std::begin(sdl::kClipNames), std::end(sdl::kClipNames), cue.clip);
    if (name == std::end(sdl::kClipNames)) {
        sdl::WarnUnknownClip(cue.clip);
        return;
    }
    // The position in kClipNames is also the index into _clipReady and the page's clips.
    const auto clip = static_cast<size_t>(name - std::begin(sdl::kClipNames));
    // A cue for a clip not yet prepared is dropped, not played late.
    if (!_clipReady[clip])
        return;
    Stop(cue);  // a source plays one sound at a time; Play restarts it
    // New voices go to the back, so the front one is the oldest followed voice. One-shots without
    // a source are not in the list and do not count towards the limit.
    if (_voices.size() >= kMaximumVoices) {
        StopVoice(_voices.front());
        _voices.erase(_voices.begin());
    }
    const int id = _nextVoice++;
    soiree_audio_play(id, static_cast<int>(clip), cue.loop ? 1 : 0, GainOf(cue.volume, cue.muted));
    // A one-shot whose source is already gone (a collected coin) is still heard to its end, unfollowed.
    if (cue.source)
        _voices.push_back({id, cue.source, cue.loop});
}

void WebAudio::StopVoice(const Voice& voice) {
    soiree_audio_stop(voice.id);
}

void WebAudio::Stop(const AudioCue& cue) {
    if (!cue.source)
        return;
    // The page is told first, because erasing the entries loses the ids needed to stop them.
    for (const Voice& voice : _voices) {
        if (voice.source == cue.source)
            StopVoice(voice);
    }
    std::erase_if(_voices, [&](const Voice& voice) { return voice.source == cue.source; });
}

void WebAudio::Step(Scene& scene) {
    AudioPlayback* playback = scene.GetSystem<AudioPlayback>();
    // Taken before the _open test, so cues are collected even when no sound can play.
    std::vector<AudioCue> cues = playback != nullptr ? playback->TakeCues() : std::vector<AudioCue>{};
    if (!_open)
        return;
    // One clip is synthesized per step, which spreads the work: the third clip is ready in the
    // third step. Doing it before the cues lets a clip play in the step that prepares it.
    if (const auto missing = std::find(_clipReady.begin(), _clipReady.end(), false);
        missing != _clipReady.end()) {
        const auto index = static_cast<size_t>(missing - _clipReady.begin());
        const std::vector<int16_t> samples = sdl::SynthesizeClip(sdl::kClipNames[index]);
        soiree_audio_add_clip(static_cast<int>(index), samples.data(), static_cast<int>(samples.size()),
                              sdl::kClipSampleRate);
        *missing = true;
    }
    for (const AudioCue& cue : cues) {
        if (cue.kind == AudioCue::Kind::Play) {
            Play(cue);
        } else {
            Stop(cue);
        }
    }
    for (const Voice& voice : _voices) {
        if (voice.source) {
            // Volume and mute are read again each step, so changes to the source reach a sound
            // already playing.
            soiree_audio_set_volume(voice.id, GainOf(voice.source->volume(), voice.source->mute()));
        } else if (voice.loop) {
            StopVoice(voice);  // a loop ends with its source
        }
    }
    // Runs after the loop above, which still needs the ids to stop loops without a source. A
    // one-shot that lost its source is dropped from the list but plays on in the page.
    std::erase_if(_voices,
                  [](const Voice& voice) { return !voice.source || soiree_audio_playing(voice.id) == 0; });
}

}  // namespace soiree::web
