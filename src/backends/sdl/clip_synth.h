#pragma once
// The game's sound clips, synthesised by our own code when the window starts: one short effect per
// game event and a seamless music loop. No sound files ship with the game. Every clip is levelled
// to its own loudness (the loudest short window's RMS) under a common peak ceiling, so effects sit
// together and the music sits under them. Pure, deterministic computation, no audio device needed;
// safe on any thread.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace soiree::sdl {

// Samples per second of every synthesised clip (mono, signed 16-bit).
constexpr int kClipSampleRate = 44100;
// The music loop's length in seconds: eight bars at the loop's tempo.
constexpr float kMusicLoopSeconds = 8.0f * 4.0f * 60.0f / 112.0f;

// Clip names as the game's audio sources refer to them:
//   click       a button of the user interface
//   coin        money collected from a pile
//   pour        a drink poured at a bar
//   serve       a drink put down for the guests
//   build_step  one payment into a construction site
//   build_done  a site (or a room) finished
//   purchase    an upgrade bought, a room bought, staff hired
//   door        a guest let in at the entrance
//   garbage     a garbage bag picked up
//   trash       garbage thrown into the dump
//   cap         a cap handed out at the cap station
//   hint        a new tutorial hint
//   music       the party music, looping
inline constexpr std::string_view kClipNames[] = {"click",      "coin",     "pour", "serve",   "build_step",
                                                  "build_done", "purchase", "door", "garbage", "trash",
                                                  "cap",        "hint",     "music"};

// Level of the loudest 50 ms of a clip (its RMS, in dB below full scale): what the levelling aims
// at. The music is levelled the same way, lower.
constexpr float kLoudnessWindowSeconds = 0.05f;
// No sample of any clip rises above this fraction of full scale (-3 dBFS), which leaves room for a
// few clips heard at once.
constexpr float kClipPeakCeiling = 0.708f;

// The samples of the clip `name`; empty for a name that is not one of kClipNames.
std::vector<int16_t> SynthesizeClip(std::string_view name);

// Warns once per name in the running game that no clip is called `clip`, listing the known ones.
void WarnUnknownClip(const std::string& clip);

// Every clip of kClipNames, in that order. Touches nothing shared, so the window runs it on a
// worker thread while the window, GL and the game start.
std::vector<std::vector<int16_t>> SynthesizeAllClips();

}  // namespace soiree::sdl
