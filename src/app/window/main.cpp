// soiree: the game in a window. Options:
//   --width W --height H   window size in screen points (default 540 x 960, a phone's shape)
//   --fullscreen           fill the desktop
//   --store PATH           the progress file (default: the user's data folder)
//   --content DIR          read the content files from DIR (default: the project's content folder)
//   --seed N               seed of the game's random numbers
//   --frames N             run N frames of fixed game time, then quit
//   --screenshot FILE      with --frames: write the last frame as a PNG
//   --frame-stats          print frame-time percentiles and peak memory when the window closes
//   --demo                 open the drawing demo room instead of the game
//   --loading-scene        with --frames: open on the loading scene as a normal start does
//   --record FILE          record the play as a soiree-sim script, each frame 1/60 s of game time
//   --replay FILE          play a soiree-sim script in the window (on a copy of --store, or a fresh
//                          store), then close; --speed X plays it X times faster (0.25 to 64)
// Exit codes: 0 after a normal close, 2 for bad options or content, 1 when the window cannot run,
// 3 when a command of the replayed script fails, 4 when the progress could not be saved.
#include <charconv>
#include <cmath>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "app/shared/command_line.h"
#include "app/window/script_replay.h"
#include "app/window/window_app.h"

namespace {

using soiree::WindowAppOptions;

// Reads --replay and --speed; true when `option` was one of them (`problem` then says what is
// wrong with its value, if anything).
bool ParseReplayOption(const std::string& option, const std::string& value, WindowAppOptions& options,
                       std::string& problem) {
    if (option == "--replay") {
        if (value.empty())
            problem = "option --replay needs a script file path";
        options.replayPath = value;
        return true;
    }
    if (option != "--speed")
        return false;
    double speed = 0.0;
    const auto [at, failure] = std::from_chars(value.data(), value.data() + value.size(), speed);
    if (failure != std::errc() || at != value.data() + value.size() || !std::isfinite(speed) ||
        speed < soiree::kMinimumReplaySpeed || speed > soiree::kMaximumReplaySpeed) {
        problem = "option --speed: \"" + value + "\" is not a speed from 0.25 to 64 (times real time)";
    }
    options.replaySpeed = speed;
    return true;
}

// Returns an empty string or what is wrong with the arguments.
std::string ParseOptions(const std::vector<std::string>& args, WindowAppOptions& options, bool& help) {
    bool loadingSceneAsked = false;
    for (size_t index = 0; index < args.size(); ++index) {
        const std::string& option = args[index];
        if (option == "--help" || option == "-h") {
            help = true;
            continue;
        }
        if (option == "--fullscreen") {
            options.window.fullscreen = true;
            continue;
        }
        if (option == "--frame-stats") {
            options.frameStats = true;
            continue;
        }
        if (option == "--demo") {
            options.demo = true;
            continue;
        }
        if (option == "--loading-scene") {
            loadingSceneAsked = true;
            continue;
        }
        if (option != "--width" && option != "--height" && option != "--store" && option != "--content" &&
            option != "--seed" && option != "--frames" && option != "--screenshot" && option != "--record" &&
            option != "--replay" && option != "--speed") {
            return "unknown option \"" + option + "\" (see --help)";
        }
        if (index + 1 >= args.size())
            return "option " + option + " needs a value";
        const std::string& value = args[++index];
        if (std::string problem; ParseReplayOption(option, value, options, problem)) {
            if (!problem.empty())
                return problem;
        } else if (option == "--store") {
            if (value.empty())
                return "option --store needs a file path";
            options.storePath = value;
        } else if (option == "--content") {
            if (value.empty())
                return "option --content needs a folder path";
            options.contentDir = value;
        } else if (option == "--screenshot") {
            if (value.empty())
                return "option --screenshot needs a file path";
            options.screenshotPath = value;
        } else if (option == "--record") {
            if (value.empty())
                return "option --record needs a file path";
            options.recordPath = value;
        } else if (option == "--seed") {
            if (std::string error = soiree::command_line::ParseSeed(value, options.seed); !error.empty())
                return error;
            options.seedGiven = true;
        } else {
            long long number = 0;
            if (!soiree::command_line::ParseWholeNumber(value, number))
                return "option " + option + ": \"" + value + "\" is not a whole number";
            if (option == "--frames") {
                if (number < 1)
                    return "option --frames: needs at least 1 frame (got " + value + ")";
                options.frames = number;
            } else {
                if (number < soiree::kMinimumWindowSide || number > soiree::kMaximumWindowSide) {
                    return "option " + option + ": " + value + " is outside " +
                           std::to_string(soiree::kMinimumWindowSide) + " to " +
                           std::to_string(soiree::kMaximumWindowSide) + " points";
                }
                (option == "--width" ? options.window.width : options.window.height) =
                    static_cast<int>(number);
            }
        }
    }
    const bool recording = !options.recordPath.empty();
    const bool replaying = !options.replayPath.empty();
    if (replaying && (recording || options.demo || loadingSceneAsked || options.frames > 0)) {
        return "option --replay plays its script from the main scene to its end: it cannot go with " +
               std::string(recording           ? "--record"
                           : options.demo      ? "--demo"
                           : loadingSceneAsked ? "--loading-scene"
                                               : "--frames");
    }
    if (!replaying && options.replaySpeed != 1.0)
        return "option --speed goes with --replay FILE";
    if (recording && (options.demo || loadingSceneAsked)) {
        return "option --record records the game from its main scene: it cannot go with " +
               std::string(options.demo ? "--demo" : "--loading-scene");
    }
    // Runs of a fixed number of frames (tests, measurements) and recordings start on the main scene
    // unless asked: a replay starts there too.
    options.loadingScene = (options.frames == 0 && !recording && !replaying) || loadingSceneAsked;
    if (!options.screenshotPath.empty() && options.frames <= 0) {
        return "option --screenshot needs --frames N (the frame to capture)";
    }
    return {};
}

}  // namespace

int main(int argc, char** argv) {
    WindowAppOptions options;  // notes the start time first
    const std::vector<std::string> args(argv + 1, argv + argc);
    bool help = false;
    const std::string problem = ParseOptions(args, options, help);
    if (!problem.empty()) {
        std::cerr << "soiree: " << problem << "\n";
        return soiree::kWindowExitUsage;
    }
    if (help) {
        std::cout
            << "usage: soiree [--width W] [--height H] [--fullscreen] [--store PATH] [--content DIR]\n"
               "              [--seed N] [--frames N [--screenshot FILE] [--loading-scene]] "
               "[--frame-stats] [--demo]\n"
               "              [--record FILE] [--replay FILE [--speed X]]\n"
               "\n"
               "  --record FILE   record the play as a soiree-sim script (each frame 1/60 s of game time)\n"
               "  --replay FILE   play a soiree-sim script in the window (one that soiree --record or\n"
               "                  soiree-sim --bot --record wrote, or any without walk or drop garbage)\n"
               "                  and close at its end, printing the final dump line; the seed is\n"
               "                  --seed N, else the one the script's header names, else 1; it plays\n"
               "                  on a temporary copy of --store PATH (never written) or on a fresh\n"
               "                  store; dump lines are skipped; space pauses and resumes\n"
               "  --speed X       with --replay: X times real time, from 0.25 to 64 (default 1); each\n"
               "                  game frame stays 1/60 s, so the result is the headless one\n";
        return 0;
    }
    return soiree::RunWindowApp(options, std::cout, std::cerr);
}
