#pragma once
// The game's sound clips, synthesised by our own code when the window starts: short effects (click,
// coin, pour, collect, build, trash, door, whoosh) and a music loop. No sound files ship with the
// game. Pure computation, no audio device needed; safe on any thread.
#include <cstdint>
#include <string_view>
#include <vector>

namespace soiree::sdl {

// Samples per second of every synthesised clip (mono, signed 16-bit).
constexpr int kClipSampleRate = 44100;
// The music loop's length in seconds: eight bars at the loop's tempo.
constexpr float kMusicLoopSeconds = 8.0f * 4.0f * 60.0f / 112.0f;

// Clip names as the game's audio sources refer to them.
inline constexpr std::string_view kClipNames[] = {"click", "coin", "pour", "collect", "build",
                                                  "trash", "door", "whoosh", "music"};

// The samples of the clip `name`; empty for a name that is not one of kClipNames.
std::vector<int16_t> SynthesizeClip(std::string_view name);

// Every clip of kClipNames, in that order. Touches nothing shared, so the window runs it on a
// worker thread while the window, GL and the game start.
std::vector<std::vector<int16_t>> SynthesizeAllClips();

}  // namespace soiree::sdl
