/*
 * Takes one headless game from command-line arguments to an exit code. Options, script, content
 * patches and content are read first, so bad input ends the run with a usage error before a game
 * starts. The game then plays the frames asked for by option and is driven by either the bot or
 * the script, while a signal can raise a flag handed to the game and an optional balance report
 * follows along through observers. The report and navigation image are written while the game is
 * still up, and stopping it, which saves, comes last. Failures along the way merge into a single
 * exit code, in which lost progress outranks a failed command.
 */
#include "app/sim/runner.h"

#include <csignal>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <optional>

#include "app/shared/command_line.h"
#include "app/shared/script.h"
#include "app/shared/script_input.h"
#include "app/sim/avatar_walker.h"
#include "app/sim/balance_report.h"
#include "app/sim/bot_player.h"
#include "app/sim/sim_game.h"
#include "backends/recast/navigation_debug_image.h"
#include "content/game_content.h"
#include "platform/game_runtime.h"
#include "platform/log.h"

namespace soiree {
namespace {

// The help text is split in two because RunSim prints the option lines between the halves,
// generated from OptionTable. A new option therefore needs an entry in that table only, while a
// new script command has to be described by hand in kUsageCommands.
constexpr const char* kUsageHead =
    "usage: soiree-sim [options]\n"
    "Runs Soiree's main scene without a window, driven by a script.\n"
    "\n"
    "options:\n";

constexpr const char* kUsageCommands =
    "\n"
    "script commands, one per line ('#' starts a comment); stick, tap, click and walk need a frame run "
    "first:\n"
    "  frames N        advance N frames of 1/60 s (at most 216000, an hour; --frames too)\n"
    "  seconds S       advance S seconds (at most 3600)\n"
    "  restart         quit as a user closing the game would, then start again on the same store\n"
    "  quit            quit\n"
    "  dump            print one JSON line: frame, time, coins, every store key and the analytics\n"
    "                  events sent so far\n"
    "  dump PATH       print one JSON line about the scene object at PATH; Name[N] in a path is the\n"
    "                  N-th object of that name among its siblings, from 0 (clones: Guest[3])\n"
    "  stick X Y       hold the joystick at direction (X, Y), each from -1 to 1, until release\n"
    "  release         lift the joystick finger\n"
    "  tap X Y         press and release at a screen point (pixels of 1080 x 1920, origin bottom left)\n"
    "  press F X Y     put finger F (0 to 99) down at a screen point; drag F X Y moves it, lift F X Y\n"
    "                  lifts it there (soiree --record writes these)\n"
    "  click PATH      tap the centre of the UI element at PATH (exit 3 if hidden, covered or not "
    "interactable)\n"
    "  walk PATH       steer the avatar along a navigation path to the object at PATH (exit 3 if not there "
    "in 60 s)\n";

// The level the run's games log at from their start (each game begins at the level of the log
// around it); the level before is back when the run ends.
class LogLevelForRun {
public:
    // _before is initialised through _sinks, so _sinks must stay declared first: members are
    // initialised in declaration order.
    explicit LogLevelForRun(LogLevel level) : _sinks(CurrentRuntime().log()), _before(_sinks.MinimumLevel()) {
        _sinks.SetMinimumLevel(level);
    }
    ~LogLevelForRun() { _sinks.SetMinimumLevel(_before); }
    // A copy would put the old level back a second time, possibly while another run is on.
    LogLevelForRun(const LogLevelForRun&) = delete;
    LogLevelForRun& operator=(const LogLevelForRun&) = delete;

private:
    LogSinks& _sinks;
    LogLevel _before;
};

// Set by SIGINT and SIGTERM while a run is on; the frame loop polls it.
volatile std::sig_atomic_t g_stopRequested = 0;

// C linkage matches what sigaction expects of a handler. A handler may interrupt the program
// anywhere, so it does no more than store to a sig_atomic_t; saving and printing are left to the
// normal flow of the run.
extern "C" void OnStopSignal(int) {
    g_stopRequested = 1;
}

// Catches SIGINT and SIGTERM for the life of one run, so a terminated runner quits as the window
// does (progress saved) instead of dying with the progress since the last save.
class StopSignals {
public:
    StopSignals() {
        // Clears what an earlier run in the same process left behind, which would otherwise end
        // this run at once. It has to come before the handlers are installed: cleared afterwards,
        // a signal arriving in between would be lost.
        g_stopRequested = 0;
        struct sigaction action {};
        action.sa_handler = OnStopSignal;
        // No further signals are blocked while the handler runs. SIGINT and SIGTERM may interrupt
        // each other, which is harmless because both store the same value.
        sigemptyset(&action.sa_mask);
        sigaction(SIGINT, &action, &_previousInterrupt);
        sigaction(SIGTERM, &action, &_previousTerminate);
    }
    ~StopSignals() {
        // Puts back the actions found at construction rather than the system defaults, so a host
        // process with handlers of its own gets them back.
        sigaction(SIGINT, &_previousInterrupt, nullptr);
        sigaction(SIGTERM, &_previousTerminate, nullptr);
    }
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

private:
    struct sigaction _previousInterrupt {};
    struct sigaction _previousTerminate {};
};

// The values here are the defaults that hold when an option is not given. OptionTable hands out
// pointers and references into this object, so it must stay in place while a table made from it is
// in use.
struct Options {
    std::optional<std::string> storePath;
    uint64_t seed = 1;
    std::optional<std::string> scriptPath;
    // Frames to run before the script or the bot. Zero also counts as "not given": RunSim then
    // reads standard input if there is neither a script file nor a bot.
    long long frames = 0;
    std::string contentDir = SOIREE_CONTENT_DIR;
    std::optional<std::string> navigationImage;
    std::optional<std::string> reportFolder;
    std::vector<std::string> patchFiles;
    bool loadingScene = false;
    bool help = false;
    bool bot = false;
    BotOptions botOptions;
    LogLevel logLevel = LogLevel::Info;
};

// The --log-level value: a level's name as the log prints it.
std::string ParseLogLevel(const std::string& value, LogLevel& level) {
    // Names are compared exactly, and `level` is left untouched when none of the four matches.
    for (const LogLevel candidate : {LogLevel::Debug, LogLevel::Info, LogLevel::Warning, LogLevel::Error}) {
        if (value == LogLevelName(candidate)) {
            level = candidate;
            return {};
        }
    }
    return "option --log-level: \"" + value + "\" is not debug, info, warning or error";
}

// The runner's options, read into `options`.
std::vector<command_line::OptionSpec> OptionTable(Options& options) {
    using command_line::ArgumentKind;
    BotOptions& bot = options.botOptions;
    const command_line::ValueReader readFrames = [&options](const std::string& value) -> std::string {
        // The number lands in options.frames before its range is checked, so after an error the
        // options must not be used. ParseOptions passes the error on and RunSim ends there.
        if (!command_line::ParseWholeNumber(value, options.frames) || options.frames < 0 ||
            options.frames > kMaximumScriptFrames) {
            return "option --frames: \"" + value + "\" is not a whole number of frames from 0 to " +
                   std::to_string(kMaximumScriptFrames);
        }
        return {};
    };
    const command_line::ValueReader readPatchFile = [&options](const std::string& value) -> std::string {
        if (value.empty())
            return "option --set needs a patch file";
        // Appended rather than replaced, so that --set can be repeated; RunSim loads the files in
        // the order given.
        options.patchFiles.push_back(value);
        return {};
    };
    const command_line::ValueReader readLogLevel = [&options](const std::string& value) {
        return ParseLogLevel(value, options.logLevel);
    };
    // Binds the option's name to a reader, since ParseBotOption serves both --seconds and --record
    // and tells them apart by that name. The name is kept as a bare pointer, so pass a string
    // literal.
    const auto readBotOption = [&bot](const char* option) -> command_line::ValueReader {
        return [&bot, option](const std::string& value) { return ParseBotOption(option, value, bot); };
    };
    // Each entry ties an option to the place its value goes: a pointer into `options`, or a reader
    // for values that need a check. RunSim builds the table a second time to print the help, so
    // parsing and help text cannot drift apart.
    return {
        {"--store", "PATH", ArgumentKind::FilePath, &options.storePath,
         "keep progress in the store file PATH (default: a fresh store in memory); it is\n"
         "saved every few seconds of play and at the end (exit 4 if that fails)"},
        {"--seed", "N", ArgumentKind::Seed, &options.seed,
         "seed of the random numbers (default 1); equal seeds repeat a run exactly"},
        {"--script", "FILE", ArgumentKind::Text, &options.scriptPath,
         "read the script from FILE (default: standard input)"},
        {"--frames", "N", ArgumentKind::Checked, readFrames,
         "run N frames of 1/60 s before the script; without --script, no script is read"},
        {"--content", "DIR", ArgumentKind::Text, &options.contentDir,
         "read the configuration files from DIR (default: the project's content folder)"},
        {"--set", "FILE", ArgumentKind::Checked, readPatchFile,
         "apply the content patch file FILE to the content as it is read (repeatable);\n"
         "dump and the balance report name the files"},
        {"--nav-png", "FILE", ArgumentKind::OutputFile, &options.navigationImage,
         "after the script, write a top view of the navigation mesh and agents as PNG"},
        {"--report", "DIR", ArgumentKind::FolderPath, &options.reportFolder,
         "write a balance report of the run to DIR: balance.csv and balance.png (coins,\n"
         "income per minute, guests served, objects built, staff hired, once per game\n"
         "second) and summary.txt (when the tutorial ended, rooms were bought, staff hired)"},
        {"--loading-scene", "", ArgumentKind::None, &options.loadingScene,
         "open on the loading scene, which loads the main scene two seconds in, as the\n"
         "window does (also after restart); dump PATH reads its objects until then"},
        {"--bot", "", ArgumentKind::None, &options.bot,
         "play the game as a player would, from wherever the store stands, until the house\n"
         "is full (exit 0) or the game-time limit passes (exit 3); no script is read;\n"
         "progress lines and the result go to standard error, a game dump to standard output"},
        {"--seconds", "S", ArgumentKind::Checked, readBotOption("--seconds"),
         "with --bot: the game-time limit in seconds (default 10800)"},
        {"--record", "FILE", ArgumentKind::Checked, readBotOption("--record"),
         "with --bot: write the bot's input as a script that replays the game on a fresh\n"
         "store with the same --seed"},
        {"--random-input", "", ArgumentKind::None, &bot.randomInput,
         "with --bot: mix in bursts of random stick moves and taps"},
        {"--log-level", "L", ArgumentKind::Checked, readLogLevel,
         "lowest level of the game's log lines on standard error: debug, info (default),\n"
         "warning or error"},
        {"--help", "", ArgumentKind::None, &options.help, "print this text"},
    };
}

// Returns an empty string or what is wrong with the command line.
std::string ParseOptions(const std::vector<std::string>& args, Options& options) {
    if (std::string error = command_line::ReadOptions(args, OptionTable(options)); !error.empty())
        return error;
    // Copied once all arguments are read, so that --seed reaches the bot whether it stands before
    // or after --bot.
    options.botOptions.seed = options.seed;
    // Options do not record whether they were given, so --seconds is recognised by differing from
    // its default of 10800: "--seconds 60" without --bot is refused.
    if (!options.bot && (options.botOptions.randomInput || options.botOptions.recordPath ||
                         options.botOptions.seconds != BotOptions{}.seconds))
        return "options --seconds, --record and --random-input go with --bot";
    if (options.bot && (options.scriptPath || options.frames > 0))
        return "option --bot plays on its own: it takes no --script or --frames";
    return {};
}

// Input needs a game that has run a frame: before it, the joystick and the canvases have not started
// and would drop the touch without a word.
bool IsInput(ScriptVerb verb) {
    // Release is not in this list, so RunScript lets it through before the first frame, as it does
    // the commands that advance, restart, dump or quit. A new verb that touches the screen belongs
    // here.
    return verb == ScriptVerb::Stick || verb == ScriptVerb::Tap || verb == ScriptVerb::Click ||
           verb == ScriptVerb::Walk || verb == ScriptVerb::Press || verb == ScriptVerb::Drag ||
           verb == ScriptVerb::Lift;
}

// Reads the script file whole; a directory or a read error is reported, never taken as a short script.
ParsedScript ReadScriptFile(const std::string& path) {
    ParsedScript script;
    std::error_code error;
    // On some platforms a directory opens like a file and only fails on reading, which would look
    // like an empty script. The error_code overload does not throw; for a path that does not exist
    // the test is false and the failed open below reports it.
    if (std::filesystem::is_directory(path, error)) {
        script.error = "cannot read the script file \"" + path + "\": it is a directory";
        return script;
    }
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        script.error = "cannot read the script file \"" + path + "\"";
        return script;
    }
    return ParseScript(file);
}

// Runs the commands; returns the exit code.
int RunScript(SimGame& game, const std::vector<ScriptCommand>& commands, std::ostream& out,
              std::ostream& err) {
    for (const ScriptCommand& command : commands) {
        // Looked at before each command, so a signal during a long "frames" also drops the
        // commands after it. The result is success, as with "quit", and RunSim goes on to stop the
        // game and save.
        if (game.StopRequested())
            return kExitOk;
        // A load error left by earlier commands is reported with the line of the command about to
        // run. After the last command there is no further turn of this loop, so RunSim makes the
        // same check once more.
        if (!game.loadError().empty()) {
            err << "soiree-sim: line " << command.line << ": " << game.loadError() << "\n";
            return kExitUsage;
        }
        if (IsInput(command.verb) && game.scene().frameCount() == 0) {
            err << "soiree-sim: line " << command.line
                << ": input before the game's first frame would be lost; put \"frames 1\" before it\n";
            return kExitUsage;
        }
        switch (command.verb) {
            case ScriptVerb::Frames:
                game.Frames(command.count);
                break;
            case ScriptVerb::Seconds:
                game.Seconds(command.seconds);
                break;
            case ScriptVerb::Quit:
                return kExitOk;
            case ScriptVerb::Restart: {
                // Stop must come before Start: it saves the progress that the new game then picks
                // up from the store. If saving fails, the game is not started again, and RunSim
                // takes kExitNotSaved as a sign that the game has already been stopped.
                if (std::string error = game.Stop(); !error.empty()) {
                    err << "soiree-sim: line " << command.line << ": restart: progress not saved: " << error
                        << "\n";
                    return kExitNotSaved;
                }
                if (std::string error = game.Start(); !error.empty()) {
                    err << "soiree-sim: line " << command.line << ": restart failed: " << error << "\n";
                    return kExitUsage;
                }
                break;
            }
            case ScriptVerb::Stick:
            case ScriptVerb::Release:
            case ScriptVerb::Tap:
            case ScriptVerb::Press:
            case ScriptVerb::Drag:
            case ScriptVerb::Lift:
            case ScriptVerb::Click:
                if (std::string error = RunScriptInput(game.scene(), game.finger(), command);
                    !error.empty()) {
                    err << "soiree-sim: line " << command.line << ": " << Printable(error) << "\n";
                    return kExitFailed;
                }
                break;
            case ScriptVerb::Walk: {
                // Walking takes game time, so the walker gets a callback that advances the game by
                // one frame. This command returns only when the walk has ended, in success or with
                // an error.
                std::string error =
                    WalkAvatarTo(game.scene(), command.path, game.finger(), [&game] { game.Frames(1); });
                if (!error.empty()) {
                    err << "soiree-sim: line " << command.line << ": walk: " << Printable(error) << "\n";
                    return kExitFailed;
                }
                break;
            }
            case ScriptVerb::DropGarbage:
                if (std::string error = game.DropGarbage(command.x, command.y); !error.empty()) {
                    err << "soiree-sim: line " << command.line << ": drop garbage: " << error << "\n";
                    return kExitFailed;
                }
                break;
            case ScriptVerb::Dump: {
                if (command.path.empty()) {
                    // dump() without an indent writes the JSON on a single line, with line breaks
                    // inside strings escaped, so a reader can take one line as one dump.
                    out << game.DumpGame().dump() << "\n"
                        << std::flush;  // read live by whoever drives the run
                    break;
                }
                std::optional<nlohmann::json> dump = game.DumpObject(command.path);
                if (!dump) {
                    err << "soiree-sim: line " << command.line << ": dump: no scene object at \""
                        << Printable(command.path) << "\"\n";
                    return kExitFailed;
                }
                out << dump->dump() << "\n" << std::flush;
                break;
            }
        }
    }
    return kExitOk;
}

}  // namespace

int RunSim(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err) {
    Options options;
    if (std::string error = ParseOptions(args, options); !error.empty()) {
        err << "soiree-sim: " << error << "\n";
        return kExitUsage;
    }
    // Comes before any reading of input, so --help does not wait on standard input and needs no
    // valid content folder.
    if (options.help) {
        out << kUsageHead << command_line::OptionsHelp(OptionTable(options)) << kUsageCommands;
        return kExitOk;
    }

    // Stays empty when the bot plays or when only --frames is given. For example, "--frames 600"
    // alone runs 600 frames and ends, while "--frames 600 --script FILE" runs them and then the
    // script.
    ParsedScript script;
    if (options.scriptPath) {
        script = ReadScriptFile(*options.scriptPath);
    } else if (options.frames == 0 && !options.bot) {
        script = ParseScript(in);
    }
    if (!script.Ok()) {
        err << "soiree-sim: " << script.error << "\n";
        return kExitUsage;
    }

    // All patch files are gathered into one set before the content is loaded, because the patches
    // are applied as the content is read.
    ContentPatchSet patches;
    for (const std::string& file : options.patchFiles) {
        if (std::string error = LoadContentPatches(file, patches); !error.empty()) {
            err << "soiree-sim: --set: " << error << "\n";
            return kExitUsage;
        }
    }
    GameContentLoadResult content = LoadGameContent(options.contentDir, &patches);
    if (!content.Ok()) {
        err << "soiree-sim: " << content.error << "\n";
        return kExitUsage;
    }

    std::optional<BalanceReport> report;
    if (options.reportFolder) {
        // The folder is prepared before play, so a path that cannot be used fails now instead of
        // after hours of game time.
        if (std::string error = BalanceReport::PrepareFolder(*options.reportFolder); !error.empty()) {
            err << "soiree-sim: " << error << "\n";
            return kExitUsage;
        }
        report.emplace(*options.reportFolder);
        report->SetPatchFiles(options.patchFiles);
    }

    // The order of these locals matters. They are destroyed in reverse, so the game goes first,
    // while the run's log level, the signal handlers, the report its observers refer to and the
    // content are all still there. The script has been read by now, so a signal during a wait on
    // standard input still has its earlier effect.
    StopSignals stopSignals;
    const LogLevelForRun logLevel(options.logLevel);
    SimGame game(*content.content, options.storePath, options.seed);
    game.SetPatchFiles(options.patchFiles);
    if (report) {
        // Set before Start so that the first boot is observed too. Both observers hold references
        // to `report` and `game`, so the report must not be reset while the game lives.
        game.SetBootObserver([&report, &game] { report->OnBoot(game); });
        game.SetFrameObserver([&report, &game](float deltaTime) { report->OnFrame(game, deltaTime); });
    }
    game.SetStopFlag(&g_stopRequested);
    game.SetLoadingScene(options.loadingScene);
    if (std::string error = game.Start(); !error.empty()) {
        err << "soiree-sim: " << error << "\n";
        return kExitUsage;
    }
    if (report)
        report->Begin(game);
    // Runs after the report has begun, so these frames count in it. Without --frames the number is
    // 0.
    game.Frames(options.frames);
    int code =
        options.bot ? RunBot(game, options.botOptions, out, err) : RunScript(game, script.commands, out, err);
    // Catches a load error raised by the last command or by the frames before an empty script. A
    // run that has already failed keeps its own code and message.
    if (code == kExitOk && !game.loadError().empty()) {
        err << "soiree-sim: " << game.loadError() << "\n";
        code = kExitUsage;
    }
    if (report) {
        // The report is closed while the game is still running, and it is written even when the
        // script or the bot failed. A write error changes the exit code only if the run had
        // succeeded until then.
        report->End(game);
        if (std::string error = report->Write(); !error.empty()) {
            err << "soiree-sim: " << error << "\n";
            if (code == kExitOk)
                code = kExitUsage;
        }
    }
    // A restart already stopped the game and could not save. There is no running game left to draw
    // or to stop, so the image and the second Stop are skipped.
    if (code == kExitNotSaved)
        return code;
    if (options.navigationImage) {
        if (std::string error = WriteNavigationDebugPng(game.scene(), *options.navigationImage);
            !error.empty()) {
            err << "soiree-sim: --nav-png: " << error << "\n";
            if (code == kExitOk)
                code = kExitUsage;
        }
    }
    // Lost progress outweighs a command that could not be carried out (or a bot that ran out of time).
    if (std::string error = game.Stop(); !error.empty()) {
        err << "soiree-sim: progress not saved: " << error << "\n";
        // A failed click gives 3, and a failed save after it turns that into 4. A usage error
        // stays 2, although the message about the lost progress is still printed.
        if (code == kExitOk || code == kExitFailed)
            code = kExitNotSaved;
    }
    return code;
}

}  // namespace soiree
