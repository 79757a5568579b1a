#pragma once
// Plays the game's audio through the page's Web Audio context, like the desktop's mixer: every
// frame it takes the scene's queued plays and stops (AudioPlayback) and follows the sources it
// started, so a mute or volume change of a playing loop is heard at once and a destroyed source
// goes quiet. The clips are synthesised by the desktop's code (clip_synth.h), one clip per frame
// from the first frame on, so they never hold up the page's first picture; a play of a clip not
// made yet is skipped.
//
// Browsers start an audio context suspended until the user's first touch, click or key; the
// context resumes on it. Without Web Audio the game stays silent after one warning.
//
// Ownership: owns the voices' ids; the page's context and buffers live in JavaScript for the
// page's lifetime. Main thread only; not during a scene step.
#include <string>
#include <vector>

#include "platform/audio.h"
#include "platform/scene.h"

namespace soiree::web {

// Most sounds heard at once; the oldest gives way.
inline constexpr size_t kMaximumVoices = 32;

class WebAudio {
public:
    WebAudio();
    WebAudio(const WebAudio&) = delete;
    WebAudio& operator=(const WebAudio&) = delete;

    bool IsOpen() const { return _open; }
    // Makes the next missing clip, then plays and stops what `scene` queued since the last call
    // and updates followed sources.
    void Step(Scene& scene);

private:
    struct Voice {
        int id = 0;
        Ref<AudioSource> source;
        bool loop = false;
    };

    void Play(const AudioCue& cue);
    void Stop(const AudioCue& cue);
    void StopVoice(const Voice& voice);

    std::vector<bool> _clipReady;  // by index of kClipNames
    std::vector<Voice> _voices;
    int _nextVoice = 1;
    bool _open = false;
};

}  // namespace soiree::web
