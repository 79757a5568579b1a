#include "backends/sdl/sdl_audio.h"

#include <SDL.h>

#include <algorithm>
#include <iterator>

#include "backends/sdl/clip_synth.h"
#include "platform/log.h"

namespace soiree::sdl {

namespace {

int MixerVolume(float volume, bool muted) {
    return muted ? 0 : static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * kMaxVolume + 0.5f);
}

}  // namespace

SdlAudio::Locked::Locked(uint32_t device) : _device(device) {
    if (_device != 0)
        SDL_LockAudioDevice(_device);
}

SdlAudio::Locked::~Locked() {
    if (_device != 0)
        SDL_UnlockAudioDevice(_device);
}

SdlAudio::SdlAudio(std::vector<std::vector<int16_t>> clips) {
    for (size_t index = 0; index < clips.size() && index < std::size(kClipNames); ++index)
        _clips.emplace(std::string(kClipNames[index]), std::move(clips[index]));
    // Mono, like every clip and source: nothing is panned, and the clips need no stereo copies.
    SDL_AudioSpec wanted{};
    wanted.freq = kClipSampleRate;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 1;
    wanted.samples = 1024;
    wanted.callback = &SdlAudio::Fill;
    wanted.userdata = this;
    SDL_AudioSpec obtained{};
    _device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
    if (_device == 0) {
        Log::Warning(std::string("No sound: the audio device could not be opened (") + SDL_GetError() + ")");
        return;
    }
    _open = true;
    SDL_PauseAudioDevice(_device, 0);
}

SdlAudio::~SdlAudio() {
    // Closing waits for the device's thread, so no mix reads the clips once they go.
    if (_open)
        SDL_CloseAudioDevice(_device);
}

void SdlAudio::Fill(void* self, uint8_t* stream, int bytes) {
    static_cast<SdlAudio*>(self)->_mixer.Mix(
        {reinterpret_cast<int16_t*>(stream), static_cast<size_t>(bytes) / sizeof(int16_t)});
}

bool SdlAudio::StillPlaying(const Voice& voice) const {
    return _mixer.PlayingClip(voice.channel) == voice.clip;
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
    _mixer.SetVolume(channel, source != nullptr ? MixerVolume(source->volume(), source->mute())
                                                : MixerVolume(cue.volume, cue.muted));
    const std::vector<int16_t>& clip = found->second;
    if (clip.empty())
        return;
    _mixer.Play(channel, clip, cue.loop);
    // A one-shot whose source is already gone (a collected coin) is still heard to its end.
    if (cue.source)
        _voices.push_back({cue.source, clip.data(), channel, cue.loop});
}

int SdlAudio::FreeChannel() {
    for (int channel = 0; channel < kMixerChannels; ++channel) {
        if (!_mixer.Playing(channel))
            return channel;
    }
    const auto oldest = std::find_if(_voices.begin(), _voices.end(), [this](const Voice& voice) {
        return !voice.loop && StillPlaying(voice);
    });
    if (oldest == _voices.end())
        return -1;
    const int channel = oldest->channel;
    _mixer.Halt(channel);
    _voices.erase(oldest);
    return channel;
}

void SdlAudio::Stop(const AudioCue& cue) {
    if (!cue.source)
        return;
    for (Voice& voice : _voices) {
        if (voice.source == cue.source && StillPlaying(voice))
            _mixer.Halt(voice.channel);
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
    const Locked locked(_device);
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
            _mixer.SetVolume(voice.channel, MixerVolume(voice.source->volume(), voice.source->mute()));
        } else if (voice.loop) {
            _mixer.Halt(voice.channel);  // a loop ends with its source
        }
    }
    std::erase_if(_voices, [this](const Voice& voice) { return !voice.source || !StillPlaying(voice); });
}

int SdlAudio::HeardVolume(const AudioSource& source) const {
    const Locked locked(_device);
    for (const Voice& voice : _voices) {
        if (voice.source.Get() == &source && StillPlaying(voice))
            return _mixer.Volume(voice.channel);
    }
    return -1;
}

int SdlAudio::PlayingCount() const {
    const Locked locked(_device);
    return static_cast<int>(std::count_if(_voices.begin(), _voices.end(),
                                          [this](const Voice& voice) { return StillPlaying(voice); }));
}

}  // namespace soiree::sdl
