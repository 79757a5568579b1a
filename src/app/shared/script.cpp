/*
 * Turns script text into a list of checked commands, one line at a time. A line is cut from the
 * stream, stripped of its comment, split into words, parsed by its first word and then checked
 * against the fingers that earlier lines left down. The set of pressed fingers is the one thing
 * carried from line to line besides the line number, so commands must be checked in script order.
 * The first fault ends the parse and empties the list, so a caller gets a whole script or none of
 * it.
 */
#include "app/shared/script.h"

#include <cmath>
#include <istream>
#include <set>
#include <sstream>

#include "app/shared/command_line.h"

namespace soiree {
namespace {

// The same limit as for frames, taken at 60 frames a second.
constexpr double kMaximumSeconds = kMaximumScriptFrames / 60.0;
// Largest screen coordinate a tap may name.
constexpr double kMaximumScreenCoordinate = 16384.0;
// Largest distance from the house's origin a dropped item may lie at.
constexpr double kMaximumFloorCoordinate = 1000.0;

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

// The classic locale keeps the decimal point a "." whatever the global locale is. The stream is
// tested before peek(), because peeking at a stream that has already reached its end sets the fail
// bit. The end-of-text test refuses "1.5x", and isfinite refuses NaN, which would slip through the
// callers' range checks since it compares false with both limits.
bool ParseNumber(const std::string& text, double& value) {
    std::istringstream stream(text);
    stream.imbue(std::locale::classic());
    stream >> value;
    return stream && stream.peek() == std::char_traits<char>::eof() && std::isfinite(value);
}

// Fills `command` from the words of one line; returns an empty string or what is wrong.
std::string ParseLine(const std::vector<std::string>& words, ScriptCommand& command) {
    // There must be at least one word; ParseScript skips empty lines before calling.
    const std::string& name = words[0];
    const size_t arguments = words.size() - 1;
    // Checks the argument count before any word is indexed, so the branches below may read `words`
    // only after it passes. For "quit now" it gives: "quit" takes no arguments, got 1 argument.
    auto expect = [&](size_t wanted, const char* usage) -> std::string {
        if (arguments == wanted)
            return {};
        return "\"" + name + "\" takes " + (wanted == 0 ? std::string("no arguments") : usage) + ", got " +
               std::to_string(arguments) + " argument" + (arguments == 1 ? "" : "s");
    };
    if (name == "frames") {
        command.verb = ScriptVerb::Frames;
        if (auto fault = expect(1, "one argument: a number of frames"); !fault.empty())
            return fault;
        // Zero frames is accepted; "1.5" is not, as the whole-number reader stops at the point.
        if (!command_line::ParseWholeNumber(words[1], command.count) || command.count < 0 ||
            command.count > kMaximumScriptFrames) {
            return "frames: \"" + words[1] + "\" is not a whole number from 0 to " +
                   std::to_string(kMaximumScriptFrames);
        }
        return {};
    }
    if (name == "seconds") {
        command.verb = ScriptVerb::Seconds;
        if (auto fault = expect(1, "one argument: a number of seconds"); !fault.empty())
            return fault;
        if (!ParseNumber(words[1], command.seconds) || command.seconds < 0.0 ||
            command.seconds > kMaximumSeconds) {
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
        // The path is optional, so the count is checked here and not with `expect`, which wants an
        // exact number.
        if (arguments > 1)
            return "\"dump\" takes at most one argument: a scene path";
        if (arguments == 1)
            command.path = words[1];
        return {};
    }
    if (name == "stick" || name == "tap") {
        const bool stick = name == "stick";
        command.verb = stick ? ScriptVerb::Stick : ScriptVerb::Tap;
        if (auto fault =
                expect(2, stick ? "two arguments: a direction X Y" : "two arguments: a screen point X Y");
            !fault.empty()) {
            return fault;
        }
        double x = 0.0;
        double y = 0.0;
        // Each axis is checked by itself, so "stick 1 1" passes although its length is about 1.41.
        const double limit = stick ? 1.0 : kMaximumScreenCoordinate;
        const double low = stick ? -1.0 : 0.0;
        if (!ParseNumber(words[1], x) || !ParseNumber(words[2], y) || x < low || x > limit || y < low ||
            y > limit) {
            // The limits are written out in this text and in the messages for fingers and floor
            // points; change them together with the constants.
            return name + ": \"" + words[1] + " " + words[2] + "\" is not " +
                   (stick ? "a direction with X and Y from -1 to 1"
                          : "a screen point with X and Y from 0 to 16384");
        }
        command.x = static_cast<float>(x);
        command.y = static_cast<float>(y);
        return {};
    }
    if (name == "press" || name == "drag" || name == "lift") {
        command.verb = name == "press"  ? ScriptVerb::Press
                       : name == "drag" ? ScriptVerb::Drag
                                        : ScriptVerb::Lift;
        if (auto fault = expect(3, "three arguments: a finger F and a screen point X Y"); !fault.empty())
            return fault;
        // `count` holds the finger here, not a number of frames; CheckFinger reads it from there.
        if (!command_line::ParseWholeNumber(words[1], command.count) || command.count < 0 ||
            command.count > kMaximumScriptFinger) {
            return name + ": \"" + words[1] + "\" is not a finger from 0 to " +
                   std::to_string(kMaximumScriptFinger);
        }
        double x = 0.0;
        double y = 0.0;
        // Unlike a tap, a finger's point may be negative.
        if (!ParseNumber(words[2], x) || !ParseNumber(words[3], y) ||
            std::abs(x) > kMaximumScreenCoordinate || std::abs(y) > kMaximumScreenCoordinate) {
            return name + ": \"" + words[2] + " " + words[3] +
                   "\" is not a screen point with X and Y from -16384 to 16384";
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
        if (auto fault = expect(1, "one argument: a scene path"); !fault.empty())
            return fault;
        // The path is one word, so a scene path with a space in it is refused as two arguments.
        // Whether the object exists is not checked here.
        command.path = words[1];
        return {};
    }
    if (name == "drop") {
        command.verb = ScriptVerb::DropGarbage;
        // The count is tested first, so words[1] is read only when it is there.
        if (arguments != 3 || words[1] != "garbage") {
            return "\"drop\" takes \"garbage X Z\": a floor point, got \"" + Join(words) + "\"";
        }
        double x = 0.0;
        double z = 0.0;
        if (!ParseNumber(words[2], x) || !ParseNumber(words[3], z) || std::abs(x) > kMaximumFloorCoordinate ||
            std::abs(z) > kMaximumFloorCoordinate) {
            return "drop garbage: \"" + words[2] + " " + words[3] +
                   "\" is not a floor point with X and Z from -1000 to 1000";
        }
        command.x = static_cast<float>(x);
        // The floor's Z travels in `y`, as `x` and `y` are the pair that the other point commands
        // fill too.
        command.y = static_cast<float>(z);
        return {};
    }
    return "unknown command \"" + name + "\"";
}

// Reads one line into `line`, ending at "\n", "\r\n" or a lone "\r". Returns false at the end of
// the input; sets `tooLong` when the line outgrows kMaximumScriptLineLength.
bool ReadLine(std::istream& in, std::string& line, bool& tooLong) {
    using Traits = std::char_traits<char>;
    // Reads the stream's buffer directly, so an exception thrown by the buffer reaches
    // ParseScript; the stream's own read functions would by default swallow it and only set the
    // bad bit.
    line.clear();
    tooLong = false;
    std::streambuf& buffer = *in.rdbuf();
    bool readAny = false;
    for (Traits::int_type next = buffer.sbumpc(); !Traits::eq_int_type(next, Traits::eof());
         next = buffer.sbumpc()) {
        readAny = true;
        const char character = Traits::to_char_type(next);
        if (character == '\n')
            return true;
        if (character == '\r') {
            // Looks at the next character without taking it, so "\r\n" ends one line while "\r\r"
            // ends two, and line numbers stay right.
            if (Traits::eq_int_type(buffer.sgetc(), Traits::to_int_type('\n')))
                buffer.sbumpc();
            return true;
        }
        // Tested before the character is added, so a line of exactly the maximum length still
        // passes. The rest of a longer line stays unread.
        if (line.size() == kMaximumScriptLineLength) {
            tooLong = true;
            return true;
        }
        line.push_back(character);
    }
    // True for a last line without a line end; false when nothing was left, so a final "\n" adds
    // no extra empty line.
    return readAny;
}

// A finger is pressed before it drags or lifts and lifted before it presses again; a restart starts
// with every finger up. Returns an empty string or what is wrong with `command`.
std::string CheckFinger(const ScriptCommand& command, std::set<long long>& fingersDown) {
    if (command.verb == ScriptVerb::Restart) {
        fingersDown.clear();
        return {};
    }
    const std::string finger = "finger " + std::to_string(command.count);
    if (command.verb == ScriptVerb::Press) {
        // insert() reports false in `second` when the finger is already in the set.
        if (!fingersDown.insert(command.count).second) {
            std::string fault = "press: ";
            fault += finger;
            fault += " is already down";
            return fault;
        }
        return {};
    }
    // Other verbs, `release` among them, leave the set as it is.
    if (command.verb != ScriptVerb::Drag && command.verb != ScriptVerb::Lift)
        return {};
    if (fingersDown.count(command.count) == 0) {
        std::string fault = command.verb == ScriptVerb::Drag ? "drag: " : "lift: ";
        fault += finger;
        fault += " is not down (press it first)";
        return fault;
    }
    // Once lifted, the finger may be pressed again; a drag keeps it down.
    if (command.verb == ScriptVerb::Lift)
        fingersDown.erase(command.count);
    return {};
}

}  // namespace

// Writes control bytes and DEL as hex, so 0x1B becomes \x1B: the high four bits give "1", the low
// four "B". Bytes from 0x80 up pass unchanged, which keeps UTF-8 text readable. The cast to
// unsigned matters: where char is signed, those bytes would be negative and count as control
// bytes. A backslash is not escaped.
std::string Printable(std::string_view text) {
    std::string shown;
    shown.reserve(text.size());
    for (const char byte : text) {
        const auto code = static_cast<unsigned char>(byte);
        if (code >= 0x20 && code != 0x7F) {
            shown += byte;
            continue;
        }
        constexpr char kDigits[] = "0123456789ABCDEF";
        shown += "\\x";
        shown += kDigits[code >> 4];
        shown += kDigits[code & 0xF];
    }
    return shown;
}

ParsedScript ParseScript(std::istream& in) {
    ParsedScript script;
    // Faults quote words of the script, so they go through Printable before they are reported.
    auto fail = [&script](int lineNumber, const std::string& fault) {
        script.error = "line " + std::to_string(lineNumber) + ": " + Printable(fault);
        script.commands.clear();
        return script;
    };
    if (in.rdbuf() == nullptr || !in.good())
        return fail(1, "the script cannot be read");
    int lineNumber = 0;
    bool tooLong = false;
    std::set<long long> fingersDown;
    try {
        for (std::string line; ReadLine(in, line, tooLong);) {
            ++lineNumber;
            // Comes before the comment is cut, so a comment that is too long is refused too.
            if (tooLong) {
                return fail(lineNumber,
                            "longer than " + std::to_string(kMaximumScriptLineLength) + " characters");
            }
            // A "#" starts a comment even inside a word: "walk House#2" is read as "walk House".
            if (const size_t comment = line.find('#'); comment != std::string::npos)
                line.erase(comment);
            const std::vector<std::string> words = Words(line);
            // Blank and comment lines give no command but have been counted, so later line numbers
            // match the text.
            if (words.empty())
                continue;
            ScriptCommand command;
            command.line = lineNumber;
            if (std::string fault = ParseLine(words, command); !fault.empty())
                return fail(lineNumber, fault);
            if (std::string fault = CheckFinger(command, fingersDown); !fault.empty())
                return fail(lineNumber, fault);
            script.commands.push_back(std::move(command));
        }
    } catch (const std::exception& exception) {
        // A file buffer reports a read error (a directory, a failing disk) by throwing from underflow.
        return fail(lineNumber + 1, std::string("the script cannot be read whole: ") + exception.what());
    }
    return script;
}

}  // namespace soiree
