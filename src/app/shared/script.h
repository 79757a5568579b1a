#pragma once
// The headless runner's script: one command per line, '#' starts a comment. The whole script is
// read and checked before the game runs, so a typo on the last line costs nothing.
#include <cstddef>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

namespace soiree {

// Frames one command (or --frames) may ask for: an hour of game time at 60 frames a second.
inline constexpr long long kMaximumScriptFrames = 216'000;
// Longest script line; a longer one is refused rather than read into memory.
inline constexpr size_t kMaximumScriptLineLength = 4096;

// Fingers `press`, `drag` and `lift` may name: 0 to this.
inline constexpr long long kMaximumScriptFinger = 99;

enum class ScriptVerb {
    Frames,
    Seconds,
    Restart,
    Quit,
    Dump,
    Stick,
    Release,
    Tap,
    Click,
    Walk,
    DropGarbage,
    Press,
    Drag,
    Lift
};

struct ScriptCommand {
    int line = 0;
    ScriptVerb verb = ScriptVerb::Frames;
    long long count = 0;   // frames; press, drag and lift: the finger
    double seconds = 0.0;  // seconds
    std::string path;      // dump, click and walk: a scene path (dump without one: the whole game)
    float x = 0.0f;        // stick, tap, press, drag and lift; drop garbage: the floor point's x
    float y = 0.0f;        // drop garbage: the floor point's z
};

struct ParsedScript {
    std::vector<ScriptCommand> commands;
    std::string error;  // "line N: ..." for the first bad line; empty when every line is good

    bool Ok() const { return error.empty(); }
};

// Reads lines ending in "\n", "\r\n" or a lone "\r". A stream that cannot be read whole (a read
// error, an over-long line) is an error, never a script cut short.
ParsedScript ParseScript(std::istream& in);

// `text` with every control byte (below 0x20, and 0x7F) written as \xNN, so that a message about a
// script line shows what the line holds, e.g. "dump\x00".
std::string Printable(std::string_view text);

}  // namespace soiree
