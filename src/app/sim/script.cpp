/*
 * Turns script text into a list of commands, one per line, checking the form and range of the
 * arguments before anything is run. Each line loses its comment, is split into words and is
 * matched by its first word, which decides how many arguments it takes and what they may be. The
 * first fault ends the parse with its line number and discards the commands read so far, so a
 * caller gets either the whole script or none of it.
 */
#include "app/sim/script.h"

#include <cmath>
#include <istream>
#include <sstream>

#include "app/shared/command_line.h"

namespace soiree {
namespace {

// Frames one command may ask for: about 46 hours of game time at 60 frames a second.
constexpr long long kMaximumFrames = 10'000'000;
// 10,000,000 / 60 is 166,666.67 seconds. The error message cuts this to 166666, so 166666.5 is
// still accepted.
constexpr double kMaximumSeconds = kMaximumFrames / 60.0;
// Largest screen coordinate a tap may name.
constexpr double kMaximumScreenCoordinate = 16384.0;
// Largest distance from the house's origin a dropped item may lie at.
constexpr double kMaximumFloorCoordinate = 1000.0;

// Splits on any run of whitespace, which also drops the carriage return of a Windows line ending.
// There is no quoting, so an argument, a scene path included, cannot contain a space.
std::vector<std::string> Words(const std::string& text) {
    std::vector<std::string> words;
    std::istringstream stream(text);
    for (std::string word; stream >> word;) words.push_back(word);
    return words;
}

std::string Join(const std::vector<std::string>& words) {
    std::string joined;
    for (const std::string& word : words) joined += (joined.empty() ? "" : " ") + word;
    return joined;
}

// The classic locale keeps the decimal point a point whatever the user's settings. The whole word
// must be used up, so "1.5x" fails, and so does a number too large for a double, such as "1e999".
// `value` may be changed even when the result is false.
bool ParseNumber(const std::string& text, double& value) {
    std::istringstream stream(text);
    stream.imbue(std::locale::classic());
    stream >> value;
    return stream && stream.peek() == std::char_traits<char>::eof() && std::isfinite(value);
}

// Fills `command` from the words of one line; returns an empty string or what is wrong.
std::string ParseLine(const std::vector<std::string>& words, ScriptCommand& command) {
    // `words` must not be empty: there would be no name to read, and the count below would wrap
    // around. ParseScript skips blank lines for this reason.
    const std::string& name = words[0];
    const size_t arguments = words.size() - 1;
    // Builds the message for a wrong count. A bare "frames" gives: "frames" takes one argument: a
    // number of frames, got 0 arguments.
    auto expect = [&](size_t wanted, const char* usage) -> std::string {
        if (arguments == wanted) return {};
        return "\"" + name + "\" takes " + (wanted == 0 ? std::string("no arguments") : usage) + ", got " +
               std::to_string(arguments) + " argument" + (arguments == 1 ? "" : "s");
    };
    if (name == "frames") {
        command.verb = ScriptVerb::Frames;
        if (auto fault = expect(1, "one argument: a number of frames"); !fault.empty()) return fault;
        if (!command_line::ParseWholeNumber(words[1], command.count) || command.count < 0 ||
            command.count > kMaximumFrames) {
            return "frames: \"" + words[1] + "\" is not a whole number from 0 to " + std::to_string(kMaximumFrames);
        }
        return {};
    }
    if (name == "seconds") {
        command.verb = ScriptVerb::Seconds;
        if (auto fault = expect(1, "one argument: a number of seconds"); !fault.empty()) return fault;
        if (!ParseNumber(words[1], command.seconds) || command.seconds < 0.0 || command.seconds > kMaximumSeconds) {
            return "seconds: \"" + words[1] + "\" is not a number of seconds from 0 to " +
                   std::to_string(static_cast<long long>(kMaximumSeconds));
        }
        return {};
    }
    if (name == "restart") {
        command.verb = ScriptVerb::Restart;
        return expect(0, "");
    }
    if (name == "quit") {
        command.verb = ScriptVerb::Quit;
        return expect(0, "");
    }
    if (name == "dump") {
        command.verb = ScriptVerb::Dump;
        if (arguments > 1) return "\"dump\" takes at most one argument: a scene path";
        if (arguments == 1) command.path = words[1];
        return {};
    }
    // Both take two numbers and differ only in range. "stick -1 0" is valid but "tap -1 0" is not,
    // as screen points start at 0. X and Y are limited separately, so "stick 1 1" passes although
    // it is longer than 1.
    if (name == "stick" || name == "tap") {
        const bool stick = name == "stick";
        command.verb = stick ? ScriptVerb::Stick : ScriptVerb::Tap;
        if (auto fault = expect(2, stick ? "two arguments: a direction X Y" : "two arguments: a screen point X Y");
            !fault.empty()) {
            return fault;
        }
        double x = 0.0;
        double y = 0.0;
        const double limit = stick ? 1.0 : kMaximumScreenCoordinate;
        const double low = stick ? -1.0 : 0.0;
        if (!ParseNumber(words[1], x) || !ParseNumber(words[2], y) || x < low || x > limit || y < low || y > limit) {
            return name + ": \"" + words[1] + " " + words[2] + "\" is not " +
                   (stick ? "a direction with X and Y from -1 to 1" : "a screen point with X and Y from 0 to 16384");
        }
        command.x = static_cast<float>(x);
        command.y = static_cast<float>(y);
        return {};
    }
    if (name == "release") {
        command.verb = ScriptVerb::Release;
        return expect(0, "");
    }
    if (name == "click" || name == "walk") {
        command.verb = name == "click" ? ScriptVerb::Click : ScriptVerb::Walk;
        if (auto fault = expect(1, "one argument: a scene path"); !fault.empty()) return fault;
        // Only the count is checked here. Whether the path names an object can be known only when
        // the command runs.
        command.path = words[1];
        return {};
    }
    if (name == "drop") {
        command.verb = ScriptVerb::DropGarbage;
        if (arguments != 3 || words[1] != "garbage") {
            return "\"drop\" takes \"garbage X Z\": a floor point, got \"" + Join(words) + "\"";
        }
        double x = 0.0;
        double z = 0.0;
        if (!ParseNumber(words[2], x) || !ParseNumber(words[3], z) || std::abs(x) > kMaximumFloorCoordinate ||
            std::abs(z) > kMaximumFloorCoordinate) {
            return "drop garbage: \"" + words[2] + " " + words[3] + "\" is not a floor point with X and Z from -1000 to 1000";
        }
        command.x = static_cast<float>(x);
        // The floor's Z travels in command.y, as the command has no field of its own for it;
        // whoever carries out the command must read it back as Z.
        command.y = static_cast<float>(z);
        return {};
    }
    return "unknown command \"" + name + "\"";
}

}  // namespace

ParsedScript ParseScript(std::istream& in) {
    ParsedScript script;
    int lineNumber = 0;
    for (std::string line; std::getline(in, line);) {
        ++lineNumber;
        // Everything from the first '#' is cut, even in the middle of a word, so a scene path
        // cannot contain one.
        if (const size_t comment = line.find('#'); comment != std::string::npos) line.erase(comment);
        const std::vector<std::string> words = Words(line);
        if (words.empty()) continue;
        ScriptCommand command;
        command.line = lineNumber;
        if (std::string fault = ParseLine(words, command); !fault.empty()) {
            script.error = "line " + std::to_string(lineNumber) + ": " + fault;
            // Without this, a caller that overlooked the error would run the first part of a
            // faulty script.
            script.commands.clear();
            return script;
        }
        script.commands.push_back(std::move(command));
    }
    return script;
}

}  // namespace soiree
