/*
 * Turns a script into steps that the caller pulls one at a time. Load settles beforehand whether
 * the script can run here at all; Next then consumes commands until one yields a step. Counting
 * commands only fill _framesLeft and _restSeconds, which later turns of the loop pay out as
 * frames, while input acts on the scene at once and yields a step only when it fails. Markers
 * gather in _touches along the way. After a Restart step the caller must call OnRestart before the
 * next Next, or the old scene's finger state would carry over.
 */
#include "app/window/script_replay.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>

#include "app/shared/command_line.h"
#include "app/shared/script_input.h"
#include "platform/ui.h"

namespace soiree {
namespace {

// The number after "--seed " in the comment lines before the first command, if there is one.
std::optional<uint64_t> SeedInHeader(const std::string& text) {
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        const size_t start = line.find_first_not_of(" \t");
        if (start == std::string::npos)
            continue;
        // The first line that is neither blank nor a comment ends the header, so a seed named
        // further down is ignored.
        if (line[start] != '#')
            return std::nullopt;
        const size_t option = line.find("--seed ");
        if (option == std::string::npos)
            continue;
        // Skips the 7 characters of "--seed ". For "# --seed 42 bot" the digits run is "42"; if
        // the run does not parse, the search goes on with the next line.
        const size_t digits = option + 7;
        size_t end = digits;
        while (end < line.size() && std::isdigit(static_cast<unsigned char>(line[end])) != 0) ++end;
        uint64_t seed = 0;
        if (command_line::ParseWholeNumber(std::string_view(line).substr(digits, end - digits), seed))
            return seed;
    }
    return std::nullopt;
}

// Why the window cannot replay `verb`, or nullptr when it can.
const char* WhyNotReplayable(ScriptVerb verb) {
    switch (verb) {
        case ScriptVerb::Walk:
            return "walk steers the avatar from outside the game's input; only soiree-sim runs it";
        case ScriptVerb::DropGarbage:
            return "drop garbage puts objects into the scene from outside the game; only soiree-sim runs it";
        default:
            return nullptr;
    }
}

}  // namespace

std::unique_ptr<ScriptReplay> ScriptReplay::Load(const std::string& path, std::string& error) {
    std::error_code failure;
    if (std::filesystem::is_directory(path, failure)) {
        error = "cannot read the script file \"" + path + "\": it is a directory";
        return nullptr;
    }
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    // Inserting a stream buffer sets the fail bit when no character comes through, so an empty
    // file ends here too.
    if (!file || !(text << file.rdbuf())) {
        error = "cannot read the script file \"" + path + "\"";
        return nullptr;
    }
    std::istringstream in(text.str());
    ParsedScript script = ParseScript(in);
    if (!script.Ok()) {
        error = "\"" + path + "\": " + script.error;
        return nullptr;
    }
    // Checked over the whole script up front, so a replay is refused before it starts and not
    // halfway through.
    for (const ScriptCommand& command : script.commands) {
        if (const char* why = WhyNotReplayable(command.verb)) {
            error = "\"" + path + "\": line " + std::to_string(command.line) +
                    ": the window cannot replay it: " + why;
            return nullptr;
        }
    }
    auto replay = std::unique_ptr<ScriptReplay>(new ScriptReplay(std::move(script.commands)));
    replay->_headerSeed = SeedInHeader(text.str());
    return replay;
}

ReplayStep ScriptReplay::Next(Scene& scene, std::ostream& notes) {
    while (!_ended) {
        // Frames still owed come before the short rest, and both before the next command, which
        // keeps input at the game frame the script puts it at.
        if (_framesLeft > 0) {
            --_framesLeft;
            return {ReplayStep::Kind::Frame, kFrameSeconds, {}};
        }
        if (_restSeconds > 0.0) {
            const auto rest = static_cast<float>(_restSeconds);
            _restSeconds = 0.0;
            return {ReplayStep::Kind::Frame, rest, {}};
        }
        if (_next >= _commands.size())
            break;
        const ScriptCommand& command = _commands[_next++];
        const std::string where = "line " + std::to_string(command.line) + ": ";
        switch (command.verb) {
            case ScriptVerb::Frames:
                _framesLeft = command.count;
                break;
            case ScriptVerb::Seconds: {
                // As soiree-sim splits it: whole frames, then one short frame for the rest.
                const auto whole = static_cast<long long>(std::floor(command.seconds / kFrameSeconds));
                _framesLeft = whole;
                // For 0.04 seconds, whole is 2 and the rest about 0.0067 s. A rest of 1e-9 or less
                // is rounding noise and gets no frame of its own.
                const double rest = command.seconds - static_cast<double>(whole) * kFrameSeconds;
                _restSeconds = rest > 1e-9 ? rest : 0.0;
                break;
            }
            case ScriptVerb::Restart:
                // _next has already moved on, so the call after the restart continues with the
                // following command.
                return {ReplayStep::Kind::Restart, 0.0f, {}};
            case ScriptVerb::Quit:
                _ended = true;
                break;
            case ScriptVerb::Dump:
                if (!_dumpNoted)
                    notes << "soiree: --replay: " << where << "dump has nothing to print to in the window; "
                          << "skipped, as is every later dump\n";
                _dumpNoted = true;
                break;
            default: {
                if (command.verb != ScriptVerb::Release && scene.frameCount() == 0) {
                    _ended = true;
                    return {ReplayStep::Kind::Failed, 0.0f,
                            where + "input before the game's first frame would be lost"};
                }
                // Noted before the input runs, so a clicked element is measured where it stands
                // before the click can change the scene.
                NoteTouch(scene, command);
                if (std::string error = RunScriptInput(scene, _finger, command); !error.empty()) {
                    _ended = true;
                    return {ReplayStep::Kind::Failed, 0.0f, where + error};
                }
                break;
            }
        }
    }
    _ended = true;
    return {ReplayStep::Kind::End, 0.0f, {}};
}

void ScriptReplay::NoteTouch(Scene& scene, const ScriptCommand& command) {
    // Fading markers carry finger 0 as well, so the number alone would also match taps when finger
    // 0 moves.
    const auto held = [this, &command](const ReplayTouch& touch) {
        return touch.held && touch.finger == static_cast<int>(command.count);
    };
    switch (command.verb) {
        case ScriptVerb::Tap:
            _touches.push_back({ReferenceToScreen(scene, command.x, command.y), false, kTapMarkerFrames, 0});
            break;
        case ScriptVerb::Click: {
            GameObject* element = scene.FindByPath(command.path);
            const RectTransform* rect = element != nullptr ? element->GetComponent<RectTransform>() : nullptr;
            // Without an element on a canvas there is just no marker; whether the click fails is
            // left to RunScriptInput.
            if (rect != nullptr && rect->canvas() != nullptr)
                _touches.push_back({rect->ScreenRect().center(), false, kTapMarkerFrames, 0});
            break;
        }
        case ScriptVerb::Press:
            // Drops an earlier ring of the same finger, so a finger has at most one ring even when
            // pressed twice.
            std::erase_if(_touches, held);
            _touches.push_back(
                {ReferenceToScreen(scene, command.x, command.y), true, 0, static_cast<int>(command.count)});
            break;
        case ScriptVerb::Drag:
            for (ReplayTouch& touch : _touches)
                if (held(touch))
                    touch.point = ReferenceToScreen(scene, command.x, command.y);
            break;
        case ScriptVerb::Lift:
            // The ring gives way to a fading dot at the point of the lift.
            std::erase_if(_touches, held);
            _touches.push_back({ReferenceToScreen(scene, command.x, command.y), false, kTapMarkerFrames, 0});
            break;
        default:
            break;
    }
}

// The position in the script and the frames owed stay as they are, since the script runs on across
// a restart.
void ScriptReplay::OnRestart() {
    _finger = VirtualFinger();
    _touches.clear();
}

// Held rings do not age. A tap starts at 20 and is removed by the call that brings it to 0.
void ScriptReplay::AgeTouches() {
    for (ReplayTouch& touch : _touches)
        if (!touch.held)
            --touch.framesLeft;
    std::erase_if(_touches, [](const ReplayTouch& touch) { return !touch.held && touch.framesLeft <= 0; });
}

}  // namespace soiree
