#pragma once
// The windowed front end: opens the window, boots the game (or the demo room), and runs the frame
// loop: events to input, one game frame, drawing of the 3D view and the UI over it, pacing.
// Closing the window, Escape, SIGINT and SIGTERM all quit the game the same way (its quit
// notifications save the store) and return 0.
#include <chrono>
#include <cstdint>
#include <iosfwd>
#include <string>

#include "backends/sdl/sdl_window.h"

namespace soiree {

inline constexpr int kWindowExitOk = 0;
inline constexpr int kWindowExitFailed = 1;        // the window, GL or the store could not be set up
inline constexpr int kWindowExitUsage = 2;         // bad options or content
inline constexpr int kWindowExitReplayFailed = 3;  // a command of the replayed script failed
inline constexpr int kWindowExitNotSaved = 4;      // the progress could not be saved at quit

// Bounds of --width and --height in screen points.
inline constexpr int kMinimumWindowSide = 64;
inline constexpr int kMaximumWindowSide = 8192;

struct WindowAppOptions {
    sdl::WindowOptions window;
    std::string contentDir;      // empty: the project's content folder
    std::string storePath;       // empty: the user's default progress file
    std::string screenshotPath;  // written after the last of `frames`
    std::string recordPath;      // non-empty: record the play there as a soiree-sim script
    std::string replayPath;      // non-empty: replay this soiree-sim script (storePath is copied)
    double replaySpeed = 1.0;    // game time per real time of the replay
    uint64_t seed = 0;
    bool seedGiven = false;  // --seed was on the command line (a replay takes its script's otherwise)
    long long frames = 0;    // 0: run until closed; otherwise this many frames of fixed game time
    bool frameStats = false;
    // When the program started, for the start-up times --frame-stats reports.
    std::chrono::steady_clock::time_point startedAt = std::chrono::steady_clock::now();
    bool demo = false;
    // Open on the loading scene, which loads the main scene two seconds in (runs with --frames
    // skip it unless --loading-scene asks for it).
    bool loadingScene = true;
};

// Runs the window until it closes. Status lines go to `out`, errors to `err`.
int RunWindowApp(const WindowAppOptions& options, std::ostream& out, std::ostream& err);

}  // namespace soiree
