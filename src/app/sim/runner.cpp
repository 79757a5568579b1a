#include "app/sim/runner.h"

#include <cmath>
#include <fstream>
#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>

#include "app/shared/command_line.h"
#include "app/shared/headless_systems.h"
#include "app/sim/avatar_walker.h"
#include "app/sim/script.h"
#include "app/sim/virtual_finger.h"
#include "backends/recast/navigation_debug_image.h"
#include "backends/sqlite/sqlite_store.h"
#include "content/game_content.h"
#include "content/game_session.h"
#include "content/object_dump.h"
#include "frame/game_manager.h"
#include "platform/memory_store.h"
#include "platform/random.h"
#include "platform/store.h"

namespace soiree {
namespace {

constexpr float kFrameSeconds = 1.0f / 60.0f;

constexpr const char* kUsage =
    "usage: soiree-sim [options]\n"
    "Runs Soiree's main scene without a window, driven by a script.\n"
    "\n"
    "options:\n"
    "  --store PATH    keep progress in the store file PATH (default: a fresh store in memory)\n"
    "  --seed N        seed of the random numbers (default 1); equal seeds repeat a run exactly\n"
    "  --script FILE   read the script from FILE (default: standard input)\n"
    "  --frames N      run N frames of 1/60 s before the script; without --script, no script is read\n"
    "  --content DIR   read the configuration files from DIR (default: the project's content folder)\n"
    "  --nav-png FILE  after the script, write a top view of the navigation mesh and agents as PNG\n"
    "  --help          print this text\n"
    "\n"
    "script commands, one per line ('#' starts a comment):\n"
    "  frames N        advance N frames of 1/60 s\n"
    "  seconds S       advance S seconds\n"
    "  restart         quit as a user closing the game would, then start again on the same store\n"
    "  quit            quit\n"
    "  dump            print one JSON line: frame, time, coins and every store key\n"
    "  dump PATH       print one JSON line about the scene object at PATH\n"
    "  stick X Y       hold the joystick at direction (X, Y), each from -1 to 1, until release\n"
    "  release         lift the joystick finger\n"
    "  tap X Y         press and release at a screen point (pixels of 1080 x 1920, origin bottom left)\n"
    "  click PATH      tap the centre of the UI element at PATH (exit 3 if hidden, covered or not interactable)\n"
    "  walk PATH       steer the avatar along a navigation path to the object at PATH (exit 3 if not there in 60 s)\n";

struct Options {
    std::optional<std::string> storePath;
    uint64_t seed = 1;
    std::optional<std::string> scriptPath;
    long long frames = 0;
    std::string contentDir = SOIREE_CONTENT_DIR;
    std::optional<std::string> navigationImage;
    bool help = false;
};

// Returns an empty string or what is wrong with the command line.
std::string ParseOptions(const std::vector<std::string>& args, Options& options) {
    for (size_t index = 0; index < args.size(); ++index) {
        const std::string& option = args[index];
        if (option == "--help" || option == "-h") {
            options.help = true;
            continue;
        }
        if (option != "--store" && option != "--seed" && option != "--script" && option != "--frames" &&
            option != "--content" && option != "--nav-png") {
            return "unknown option \"" + option + "\" (see --help)";
        }
        if (index + 1 >= args.size()) return "option " + option + " needs a value";
        const std::string& value = args[++index];
        if (option == "--store") {
            if (value.empty()) return "option --store needs a file path";
            options.storePath = value;
        } else if (option == "--script") {
            options.scriptPath = value;
        } else if (option == "--content") {
            options.contentDir = value;
        } else if (option == "--nav-png") {
            if (value.empty()) return "option --nav-png needs a file path";
            options.navigationImage = value;
        } else if (option == "--seed") {
            if (std::string error = command_line::ParseSeed(value, options.seed); !error.empty()) return error;
        } else if (!command_line::ParseWholeNumber(value, options.frames) || options.frames < 0) {
            return "option --frames: \"" + value + "\" is not a whole number of frames";
        }
    }
    return {};
}

// The running game with its store; rebuilt by `restart`.
class SimGame {
public:
    SimGame(const GameContent& content, std::optional<std::string> storePath)
        : _content(content), _storePath(std::move(storePath)) {}
    ~SimGame() { Stop(); }

    // Opens the store and boots the main scene; returns an empty string or the error.
    std::string Start() {
        if (_storePath) {
            std::string error;
            _fileStore = SqliteStore::Open(*_storePath, error);
            if (!_fileStore) return error;
            _installed.emplace(*_fileStore);
        } else {
            _installed.emplace(_memoryStore);
        }
        std::string error;
        _session = GameSession::Boot(_content, InstallHeadlessSystems, error);
        if (!_session) return "the main scene cannot be loaded: " + error;
        return {};
    }

    // Quits as a user closing the game would (the store is saved), then lets go of the store.
    void Stop() {
        if (_session) _session->Quit();
        _finger = VirtualFinger();
        _session.reset();
        _installed.reset();
        _fileStore.reset();
    }

    Scene& scene() { return _session->scene(); }
    VirtualFinger& finger() { return _finger; }

    void Frames(long long count) {
        for (long long frame = 0; frame < count; ++frame) _session->RunFrame(kFrameSeconds);
    }

    void Seconds(double seconds) {
        const auto whole = static_cast<long long>(std::floor(seconds / kFrameSeconds));
        Frames(whole);
        const double rest = seconds - static_cast<double>(whole) * kFrameSeconds;
        if (rest > 1e-9) _session->RunFrame(static_cast<float>(rest));
    }

    nlohmann::json DumpGame() {
        nlohmann::json store = nlohmann::json::object();
        for (const auto& [key, value] : PlayerStore().Entries()) store[key] = value;
        const Scene& scene = _session->scene();
        return {{"frame", scene.frameCount()},
                {"time", scene.time().time},
                {"coins", _session->gameManager().PlayerCoins()},
                {"store", store}};
    }

    // Returns the JSON of the object at `path`, or nothing when there is none.
    std::optional<nlohmann::json> DumpObject(const std::string& path) {
        GameObject* object = _session->scene().FindByPath(path);
        if (object == nullptr) return std::nullopt;
        return soiree::DumpObject(*object);
    }

private:
    const GameContent& _content;
    std::optional<std::string> _storePath;
    MemoryStore _memoryStore;
    std::unique_ptr<SqliteStore> _fileStore;
    std::optional<ScopedPlayerStore> _installed;
    std::unique_ptr<GameSession> _session;
    VirtualFinger _finger;
};

// Runs the commands; returns the exit code.
int RunScript(SimGame& game, const std::vector<ScriptCommand>& commands, std::ostream& out, std::ostream& err) {
    for (const ScriptCommand& command : commands) {
        switch (command.verb) {
            case ScriptVerb::Frames: game.Frames(command.count); break;
            case ScriptVerb::Seconds: game.Seconds(command.seconds); break;
            case ScriptVerb::Quit: return kExitOk;
            case ScriptVerb::Restart: {
                game.Stop();
                if (std::string error = game.Start(); !error.empty()) {
                    err << "soiree-sim: line " << command.line << ": restart failed: " << error << "\n";
                    return kExitUsage;
                }
                break;
            }
            case ScriptVerb::Stick:
                if (std::string error = game.finger().HoldStick(game.scene(), {command.x, command.y}); !error.empty()) {
                    err << "soiree-sim: line " << command.line << ": stick: " << error << "\n";
                    return kExitFailed;
                }
                break;
            case ScriptVerb::Release: game.finger().ReleaseStick(game.scene()); break;
            case ScriptVerb::Tap: VirtualFinger::Tap(game.scene(), {command.x, command.y}); break;
            case ScriptVerb::Click:
                if (std::string error = VirtualFinger::Click(game.scene(), command.path); !error.empty()) {
                    err << "soiree-sim: line " << command.line << ": click: " << error << "\n";
                    return kExitFailed;
                }
                break;
            case ScriptVerb::Walk: {
                std::string error = WalkAvatarTo(game.scene(), command.path, game.finger(), [&game] { game.Frames(1); });
                if (!error.empty()) {
                    err << "soiree-sim: line " << command.line << ": walk: " << error << "\n";
                    return kExitFailed;
                }
                break;
            }
            case ScriptVerb::Dump: {
                if (command.path.empty()) {
                    out << game.DumpGame().dump() << "\n";
                    break;
                }
                std::optional<nlohmann::json> dump = game.DumpObject(command.path);
                if (!dump) {
                    err << "soiree-sim: line " << command.line << ": no scene object at \"" << command.path << "\"\n";
                    return kExitUsage;
                }
                out << dump->dump() << "\n";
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
    if (options.help) {
        out << kUsage;
        return kExitOk;
    }

    ParsedScript script;
    if (options.scriptPath) {
        std::ifstream file(*options.scriptPath);
        if (!file) {
            err << "soiree-sim: cannot read the script file \"" << *options.scriptPath << "\"\n";
            return kExitUsage;
        }
        script = ParseScript(file);
    } else if (options.frames == 0) {
        script = ParseScript(in);
    }
    if (!script.Ok()) {
        err << "soiree-sim: " << script.error << "\n";
        return kExitUsage;
    }

    GameContentLoadResult content = LoadGameContent(options.contentDir);
    if (!content.Ok()) {
        err << "soiree-sim: " << content.error << "\n";
        return kExitUsage;
    }

    SeedRandom(options.seed);
    SimGame game(*content.content, options.storePath);
    if (std::string error = game.Start(); !error.empty()) {
        err << "soiree-sim: " << error << "\n";
        return kExitUsage;
    }
    game.Frames(options.frames);
    const int code = RunScript(game, script.commands, out, err);
    if (options.navigationImage) {
        if (std::string error = WriteNavigationDebugPng(game.scene(), *options.navigationImage); !error.empty()) {
            err << "soiree-sim: --nav-png: " << error << "\n";
            return code == kExitOk ? kExitInternal : code;
        }
    }
    return code;
}

}  // namespace soiree
