#pragma once
// Plays a soiree-sim script in the window (soiree --replay FILE): the script's commands are carried
// out between the game frames they count, each frame exactly 1/60 s of game time as in soiree-sim,
// so a replay reaches the coins and store the headless run reaches. The window decides how many of
// these frames to run per drawn frame (the replay speed).
//
// What the window cannot carry out is refused when the script is loaded (`walk` and `drop garbage`
// steer the game from outside its input); `dump` has nothing to print to and is skipped with one
// note.
#include <cstdint>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/shared/script.h"
#include "app/shared/virtual_finger.h"
#include "platform/math.h"
#include "platform/scene.h"

namespace soiree {

// Bounds of --speed: game time per real time.
inline constexpr double kMinimumReplaySpeed = 0.25;
inline constexpr double kMaximumReplaySpeed = 64.0;

// What the game does next in a replay.
struct ReplayStep {
    enum class Kind { Frame, Restart, End, Failed };
    Kind kind = Kind::End;
    float deltaTime = 0.0f;  // Frame: the game time it advances
    std::string error;       // Failed: "line N: ..."
};

// A touch the replay made, for the window to draw: a finger held down (pressed, not lifted yet) or
// a tap that fades over a few drawn frames.
struct ReplayTouch {
    Vector2 point;       // screen pixels, origin bottom left
    bool held = false;   // a pressed finger; otherwise a fading tap
    int framesLeft = 0;  // a tap's drawn frames to go
    int finger = 0;      // a held finger's number
};

class ScriptReplay {
public:
    static constexpr float kFrameSeconds = 1.0f / 60.0f;
    // Drawn frames a tap's marker stays on the screen.
    static constexpr int kTapMarkerFrames = 20;

    // Reads and checks the script at `path`; nullptr and `error` when it cannot be read, is not a
    // good script or holds a command the window cannot replay.
    static std::unique_ptr<ScriptReplay> Load(const std::string& path, std::string& error);

    // The seed its header names ("--seed N" in a comment before the first command), if any:
    // recordings of the window and of the bot both name theirs.
    const std::optional<uint64_t>& headerSeed() const { return _headerSeed; }

    // Carries out the commands up to the next step of the game on `scene` and returns that step.
    // Notes (a skipped dump) go to `notes`.
    ReplayStep Next(Scene& scene, std::ostream& notes);
    // The game restarted (after a Restart step): the fingers of the old scene are gone.
    void OnRestart();
    // One frame drawn: taps fade.
    void AgeTouches();
    const std::vector<ReplayTouch>& touches() const { return _touches; }

private:
    explicit ScriptReplay(std::vector<ScriptCommand> commands) : _commands(std::move(commands)) {}
    void NoteTouch(Scene& scene, const ScriptCommand& command);

    std::vector<ScriptCommand> _commands;
    std::optional<uint64_t> _headerSeed;
    size_t _next = 0;
    long long _framesLeft = 0;
    double _restSeconds = 0.0;  // the part of a `seconds` command short of a whole frame
    bool _ended = false;
    bool _dumpNoted = false;
    VirtualFinger _finger;
    std::vector<ReplayTouch> _touches;
};

}  // namespace soiree
