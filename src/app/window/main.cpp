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
//   --samples N            multisampled anti-aliasing: 0 (none), 2, 4 (default) or 8 samples a pixel
// Exit codes: 0 after a normal close, 2 for bad options or content, 1 when the window cannot run.
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "app/shared/command_line.h"
#include "app/window/window_app.h"

namespace {

using soiree::WindowAppOptions;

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
            option != "--samples") {
            return "unknown option \"" + option + "\" (see --help)";
        }
        if (index + 1 >= args.size())
            return "option " + option + " needs a value";
        const std::string& value = args[++index];
        if (option == "--store") {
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
        } else {
            long long number = 0;
            if (!soiree::command_line::ParseWholeNumber(value, number))
                return "option " + option + ": \"" + value + "\" is not a whole number";
            if (option == "--samples") {
                if (number != 0 && number != 2 && number != 4 && number != 8)
                    return "option --samples: " + value + " is not 0, 2, 4 or 8";
                options.window.samples = static_cast<int>(number);
            } else if (option == "--frames") {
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
    if (recording && (options.demo || loadingSceneAsked)) {
        return "option --record records the game from its main scene: it cannot go with " +
               std::string(options.demo ? "--demo" : "--loading-scene");
    }
    // Runs of a fixed number of frames (tests, measurements) and recordings start on the main scene
    // unless asked: a replay starts there too.
    options.loadingScene = (options.frames == 0 && !recording) || loadingSceneAsked;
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
        std::cout << "usage: soiree [--width W] [--height H] [--fullscreen] [--store PATH] [--content DIR]\n"
                     "              [--seed N] [--frames N [--screenshot FILE] [--loading-scene]] "
                     "[--frame-stats] [--demo]\n"
                     "              [--record FILE] [--samples N]\n";
        return 0;
    }
    return soiree::RunWindowApp(options, std::cout, std::cerr);
}
