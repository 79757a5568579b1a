#pragma once
// The headless runner's script: one command per line, '#' starts a comment. The whole script is
// read and checked before the game runs, so a typo on the last line costs nothing.
#include <iosfwd>
#include <string>
#include <vector>

namespace soiree {

enum class ScriptVerb { Frames, Seconds, Restart, Quit, Dump, Stick, Release, Tap, Click, Walk, DropGarbage };

struct ScriptCommand {
    int line = 0;
    ScriptVerb verb = ScriptVerb::Frames;
    long long count = 0;  // frames
    double seconds = 0.0;  // seconds
    std::string path;      // dump, click and walk: a scene path (dump without one: the whole game)
    float x = 0.0f;        // stick and tap; drop garbage: the floor point's x
    float y = 0.0f;        // drop garbage: the floor point's z
};

struct ParsedScript {
    std::vector<ScriptCommand> commands;
    std::string error;  // "line N: ..." for the first bad line; empty when every line is good

    bool Ok() const { return error.empty(); }
};

ParsedScript ParseScript(std::istream& in);

}  // namespace soiree
