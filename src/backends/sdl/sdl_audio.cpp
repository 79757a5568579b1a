#include "backends/sdl/sdl_audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstring>
#include <iterator>

#include "backends/sdl/clip_synth.h"
#include "platform/log.h"

namespace soiree::sdl {

namespace {

int MixerVolume(float volume, bool muted) {
    return muted ? 0 : static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f);
}

}  // namespace

SdlAudio::SdlAudio(const std::vector<std::vector<int16_t>>& clips) {
    // Mono, like every clip and source: nothing is panned, and the clips need no stereo copies.
    if (Mix_OpenAudio(kClipSampleRate, AUDIO_S16SYS, 1, 1024) != 0) {
        Log::Warning(std::string("No sound: the audio device could not be opened (") + Mix_GetError() + ")");
        return;
    }
    _open = true;
    Mix_AllocateChannels(kMixerChannels);
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&frequency, &format, &channels);
    for (size_t index = 0; index < clips.size() && index < std::size(kClipNames); ++index) {
        const std::string_view name = kClipNames[index];
        const std::vector<int16_t>& mono = clips[index];
        SDL_AudioCVT convert;
        if (SDL_BuildAudioCVT(&convert, AUDIO_S16SYS, 1, kClipSampleRate, format,
                              static_cast<Uint8>(channels), frequency) < 0) {
            Log::Warning(std::string("No sound for \"") + std::string(name) + "\": " + SDL_GetError());
            continue;
        }
        Clip clip;
        const size_t bytes = mono.size() * sizeof(int16_t);
        clip.samples.resize(bytes * static_cast<size_t>(std::max(1, convert.len_mult)));
        std::memcpy(clip.samples.data(), mono.data(), bytes);
        convert.buf = clip.samples.data();
        convert.len = static_cast<int>(bytes);
        if (convert.needed != 0 && SDL_ConvertAudio(&convert) != 0)
            continue;
        clip.samples.resize(static_cast<size_t>(convert.needed != 0 ? convert.len_cvt : convert.len));
        clip.chunk = Mix_QuickLoad_RAW(clip.samples.data(), static_cast<Uint32>(clip.samples.size()));
        if (clip.chunk != nullptr)
            _clips.emplace(std::string(name), std::move(clip));
    }
}

SdlAudio::~SdlAudio() {
    if (!_open)
        return;
    Mix_HaltChannel(-1);
    for (auto& [name, clip] : _clips) Mix_FreeChunk(clip.chunk);
    Mix_CloseAudio();
}

bool SdlAudio::StillPlaying(const Voice& voice) const {
    return Mix_Playing(voice.channel) != 0 && Mix_GetChunk(voice.channel) == voice.chunk;
}

void SdlAudio::Play(const AudioCue& cue) {
    auto found = _clips.find(cue.clip);
    if (found == _clips.end()) {
        WarnUnknownClip(cue.clip);
        return;
    }
    Stop(cue);  // a source plays one sound at a time; Play restarts it
    const int channel = FreeChannel();
    if (channel < 0)
        return;
    // The volume is set while the channel is still silent, so a sound muted since it was queued
    // (the music on the first frame with "Music" off) is never heard, not even for one buffer.
    const AudioSource* source = cue.source.Get();
    Mix_Volume(channel, source != nullptr ? MixerVolume(source->volume(), source->mute())
                                          : MixerVolume(cue.volume, cue.muted));
    if (Mix_PlayChannel(channel, found->second.chunk, cue.loop ? -1 : 0) < 0)
        return;
    // A one-shot whose source is already gone (a collected coin) is still heard to its end.
    if (cue.source)
        _voices.push_back({cue.source, found->second.chunk, channel, cue.loop});
}

int SdlAudio::FreeChannel() {
    for (int channel = 0; channel < kMixerChannels; ++channel) {
        if (Mix_Playing(channel) == 0)
            return channel;
    }
    const auto oldest = std::find_if(_voices.begin(), _voices.end(), [this](const Voice& voice) {
        return !voice.loop && StillPlaying(voice);
    });
    if (oldest == _voices.end())
        return -1;
    const int channel = oldest->channel;
    Mix_HaltChannel(channel);
    _voices.erase(oldest);
    return channel;
}

void SdlAudio::Stop(const AudioCue& cue) {
    if (!cue.source)
        return;
    for (Voice& voice : _voices) {
        if (voice.source == cue.source && StillPlaying(voice))
            Mix_HaltChannel(voice.channel);
    }
    std::erase_if(_voices, [&](const Voice& voice) { return voice.source == cue.source; });
}

void SdlAudio::Step(Scene& scene) {
    AudioPlayback* playback = scene.GetSystem<AudioPlayback>();
    if (playback == nullptr)
        return;
    std::vector<AudioCue> cues = playback->TakeCues();
    if (!_open)
        return;
    for (const AudioCue& cue : cues) {
        if (cue.kind == AudioCue::Kind::Play) {
            Play(cue);
        } else {
            Stop(cue);
        }
    }
    for (Voice& voice : _voices) {
        if (!StillPlaying(voice))
            continue;
        if (voice.source) {
            Mix_Volume(voice.channel, MixerVolume(voice.source->volume(), voice.source->mute()));
        } else if (voice.loop) {
            Mix_HaltChannel(voice.channel);  // a loop ends with its source
        }
    }
    std::erase_if(_voices, [this](const Voice& voice) { return !voice.source || !StillPlaying(voice); });
}

int SdlAudio::HeardVolume(const AudioSource& source) const {
    for (const Voice& voice : _voices) {
        if (voice.source.Get() == &source && StillPlaying(voice))
            return Mix_Volume(voice.channel, -1);
    }
    return -1;
}

int SdlAudio::PlayingCount() const {
    return static_cast<int>(std::count_if(_voices.begin(), _voices.end(),
                                          [this](const Voice& voice) { return StillPlaying(voice); }));
}

}  // namespace soiree::sdl
