// soiree: the game in a window; `soiree --help` lists the options.
// Exit codes: 0 after a normal close, 2 for bad options or content, 1 when the window cannot run,
// 3 when a command of a replayed script fails, 4 when the progress could not be saved.
#include <charconv>
#include <cmath>
#include <iostream>
#include <string>
#include <vector>

#include "app/shared/command_line.h"
#include "app/window/script_replay.h"
#include "app/window/window_app.h"

namespace {

using soiree::WindowAppOptions;
using soiree::command_line::ArgumentKind;

// Only the head of the help text: main prints the option lines after it from the option table, so
// an option is described in one place.
constexpr const char* kUsageHead =
    "usage: soiree [options]\n"
    "Runs Soiree in a window.\n"
    "\n"
    "options:\n";

// Reads --width or --height into `side`, within the window's limits.
soiree::command_line::ValueReader WindowSideReader(const char* option, int& side) {
    // The reader runs after this function has returned, so it keeps the `option` pointer and a
    // reference to `side`. Both must outlive it: pass a string literal and a field of the options
    // being filled. An empty result means the value was accepted.
    return [option, &side](const std::string& value) -> std::string {
        long long number = 0;
        if (!soiree::command_line::ParseWholeNumber(value, number))
            return std::string("option ") + option + ": \"" + value + "\" is not a whole number";
        // The range is checked on the wide number, before the cast to int. Otherwise 4294967836
        // would wrap round to 540 and pass as a width.
        if (number < soiree::kMinimumWindowSide || number > soiree::kMaximumWindowSide) {
            return std::string("option ") + option + ": " + value + " is outside " +
                   std::to_string(soiree::kMinimumWindowSide) + " to " +
                   std::to_string(soiree::kMaximumWindowSide) + " points";
        }
        // Written only after both checks, so a refused value leaves the default in place.
        side = static_cast<int>(number);
        return {};
    };
}

// The window's options, read into `options`; --loading-scene into `loadingSceneAsked`.
std::vector<soiree::command_line::OptionSpec> OptionTable(WindowAppOptions& options, bool& loadingSceneAsked,
                                                          bool& help) {
    // This reader and the ones below hold `options` by reference, so the table they go into must
    // not be used after `options` is gone.
    const soiree::command_line::ValueReader readFrames = [&options](const std::string& value) -> std::string {
        long long number = 0;
        if (!soiree::command_line::ParseWholeNumber(value, number))
            return "option --frames: \"" + value + "\" is not a whole number";
        // Zero is refused because ParseOptions takes `frames == 0` to mean that no frame count was
        // asked for.
        if (number < 1)
            return "option --frames: needs at least 1 frame (got " + value + ")";
        options.frames = number;
        return {};
    };
    const soiree::command_line::ValueReader readSamples =
        [&options](const std::string& value) -> std::string {
        int samples = -1;
        // The parse is tested first, so the number is compared only when the whole value was read.
        // Values between the allowed counts, such as 3, are refused rather than rounded.
        if (!soiree::command_line::ParseWholeNumber(value, samples) ||
            (samples != 0 && samples != 2 && samples != 4 && samples != 8))
            return "option --samples: " + value + " is not 0, 2, 4 or 8";
        options.window.samples = samples;
        return {};
    };
    const soiree::command_line::ValueReader readSeed = [&options](const std::string& value) {
        // Notes that a seed was asked for, which the seed's value alone cannot tell: a replay uses
        // the one in its script's header only when no --seed is given.
        options.seedGiven = true;
        return soiree::command_line::ParseSeed(value, options.seed);
    };
    const soiree::command_line::ValueReader readSpeed = [&options](const std::string& value) -> std::string {
        double speed = 0.0;
        // from_chars stops at the first character it cannot use, so the end position is checked
        // too: "2x" reads as 2 but stops at the x and is refused. The finite check is needed for
        // "nan", which from_chars accepts and which would slip through both range comparisons.
        const auto [at, failure] = std::from_chars(value.data(), value.data() + value.size(), speed);
        if (failure != std::errc() || at != value.data() + value.size() || !std::isfinite(speed) ||
            speed < soiree::kMinimumReplaySpeed || speed > soiree::kMaximumReplaySpeed)
            return "option --speed: \"" + value + "\" is not a speed from 0.25 to 64 (times real time)";
        options.replaySpeed = speed;
        return {};
    };
    // The same table serves parsing and --help, so an entry added here shows up in both. Entries
    // of kind Checked carry a reader that validates the value; the others point straight at the
    // bool or string to fill. Those pointers lead into the caller's variables, which must outlive
    // the table.
    return {
        {"--width", "W", ArgumentKind::Checked, WindowSideReader("--width", options.window.width),
         "window width in screen points (default 540)"},
        {"--height", "H", ArgumentKind::Checked, WindowSideReader("--height", options.window.height),
         "window height in screen points (default 960, a phone's shape)"},
        {"--fullscreen", "", ArgumentKind::None, &options.window.fullscreen, "fill the desktop"},
        {"--samples", "N", ArgumentKind::Checked, readSamples,
         "multisampled anti-aliasing: 0 (none), 2, 4 or 8 samples a pixel\n"
         "(default 4 on a GPU, none on a software renderer)"},
        {"--store", "PATH", ArgumentKind::FilePath, &options.storePath,
         "the progress file (default: the user's data folder)"},
        {"--content", "DIR", ArgumentKind::FolderPath, &options.contentDir,
         "read the content files from DIR (default: the project's content folder)"},
        {"--seed", "N", ArgumentKind::Checked, readSeed, "seed of the game's random numbers"},
        {"--frames", "N", ArgumentKind::Checked, readFrames, "run N frames of fixed game time, then quit"},
        {"--screenshot", "FILE", ArgumentKind::OutputFile, &options.screenshotPath,
         "with --frames: write the last frame as a PNG"},
        {"--frame-stats", "", ArgumentKind::None, &options.frameStats,
         "print frame-time percentiles and peak memory when the window closes"},
        {"--demo", "", ArgumentKind::None, &options.demo, "open the drawing demo room instead of the game"},
        {"--loading-scene", "", ArgumentKind::None, &loadingSceneAsked,
         "with --frames: open on the loading scene as a normal start does"},
        {"--record", "FILE", ArgumentKind::OutputFile, &options.recordPath,
         "record the play as a soiree-sim script, each frame 1/60 s of game time"},
        {"--replay", "FILE", ArgumentKind::FilePath, &options.replayPath,
         "play a soiree-sim script in the window (one that soiree --record or\n"
         "soiree-sim --bot --record wrote, or any without walk or drop garbage)\n"
         "and close at its end, printing the final dump line; the seed is\n"
         "--seed N, else the one the script's header names, else 1; it plays\n"
         "on a temporary copy of --store PATH (never written) or on a fresh\n"
         "store; dump lines are skipped; space pauses and resumes"},
        {"--speed", "X", ArgumentKind::Checked, readSpeed,
         "with --replay: X times real time, from 0.25 to 64 (default 1); each\n"
         "game frame stays 1/60 s, so the result is the headless one"},
        {"--help", "", ArgumentKind::None, &help, "print this text"},
    };
}

// Reads --replay and --speed; true when `option` was one of them (`problem` then says what is
// wrong with its value, if anything).

// Returns an empty string or what is wrong with the arguments.
std::string ParseOptions(const std::vector<std::string>& args, WindowAppOptions& options, bool& help) {
    // Kept apart from `options.loadingScene`, because that setting also depends on the other
    // options and is worked out only once they have all been read.
    bool loadingSceneAsked = false;
    if (std::string error =
            soiree::command_line::ReadOptions(args, OptionTable(options, loadingSceneAsked, help));
        !error.empty())
        return error;
    const bool recording = !options.recordPath.empty();
    const bool replaying = !options.replayPath.empty();
    // Combinations are checked after all arguments are read, so their order on the command line
    // does not matter. The message names the first conflict in the chain: with both --record and
    // --demo given it names --record, and --frames is left as the last possibility.
    if (replaying && (recording || options.demo || loadingSceneAsked || options.frames > 0)) {
        return "option --replay plays its script from the main scene to its end: it cannot go with " +
               std::string(recording           ? "--record"
                           : options.demo      ? "--demo"
                           : loadingSceneAsked ? "--loading-scene"
                                               : "--frames");
    }
    // 1.0 is the normal speed and is exact in a double, so a plain comparison tells whether
    // another speed was set.
    if (!replaying && options.replaySpeed != 1.0)
        return "option --speed goes with --replay FILE";
    // Recording together with --replay has already been refused above, so two conflicts remain.
    // --frames is allowed here, which lets a recording run for a fixed number of frames.
    if (recording && (options.demo || loadingSceneAsked)) {
        return "option --record records the game from its main scene: it cannot go with " +
               std::string(options.demo ? "--demo" : "--loading-scene");
    }
    // Runs of a fixed number of frames (tests, measurements) and recordings start on the main scene
    // unless asked: a replay starts there too.
    options.loadingScene = (options.frames == 0 && !recording && !replaying) || loadingSceneAsked;
    // The picture is of the last frame, so the run needs a known end. Since --replay refuses
    // --frames, this also keeps --screenshot from going with --replay.
    if (!options.screenshotPath.empty() && options.frames <= 0) {
        return "option --screenshot needs --frames N (the frame to capture)";
    }
    return {};
}

}  // namespace

int main(int argc, char** argv) {
    WindowAppOptions options;  // notes the start time first
    // Skips argv[0], the program's name, so the list holds only the arguments.
    const std::vector<std::string> args(argv + 1, argv + argc);
    bool help = false;
    const std::string problem = ParseOptions(args, options, help);
    // A problem is looked at before `help`, so whenever one is reported the usage exit code is
    // returned and no help is printed.
    if (!problem.empty()) {
        std::cerr << "soiree: " << problem << "\n";
        return soiree::kWindowExitUsage;
    }
    if (help) {
        // The table needs somewhere to point for --loading-scene; only its texts are used here and
        // the flag is not read afterwards.
        bool loadingSceneAsked = false;
        std::cout << kUsageHead
                  << soiree::command_line::OptionsHelp(OptionTable(options, loadingSceneAsked, help));
        return 0;
    }
    return soiree::RunWindowApp(options, std::cout, std::cerr);
}
