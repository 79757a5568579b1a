/*
 * Loads a JSON content file and hands out its values only after checking them. ReadJsonFile passes
 * the text from ReadText through ParseJsonText, whose guard checks nesting and keys while the
 * parser runs, then applies the content patches. An ObjectReader wraps one object of the result:
 * its constructor refuses unknown names, and the typed getters fetch a value through Field, check
 * it and convert it. Problems leave through Fail as a ContentFault carrying the field's path. The
 * reader refers to the document without owning it, so the document must outlive it.
 */
#include "content/json_reader.h"

#include <algorithm>
#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <set>

#include "content/content_patches.h"

namespace soiree::content {
namespace {

std::string ReadText(const std::filesystem::path& path) {
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    // Tested before `error`, because a missing file may set `error` as well and would then get the
    // vaguer message.
    if (status.type() == std::filesystem::file_type::not_found)
        Fail("", "file not found");
    if (error)
        Fail("", "cannot be read: " + error.message());
    if (status.type() != std::filesystem::file_type::regular)
        Fail("", "cannot be read: not a regular file");
    std::ifstream in(path, std::ios::binary);
    if (!in)
        Fail("", std::string("cannot be read: ") + std::strerror(errno));
    std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad())
        Fail("", std::string("cannot be read: ") + std::strerror(errno));
    return text;
}

// The parser keeps the last of two equal keys without a word, so the loader tracks where it is
// in the document and refuses the second one. It also stops a document nested deeper than any
// content needs before it is built: copying and reading such a tree recurse once per level.
class DuplicateKeyGuard {
public:
    // Called by the parser at each step. Returning true keeps the value just read; a refusal is
    // thrown instead and ends the parse.
    bool operator()(int depth, json::parse_event_t event, const json& parsed) {
        switch (event) {
            case json::parse_event_t::object_start:
            case json::parse_event_t::array_start:
                // The outermost container arrives with depth 0, so 256 nested levels pass and the
                // 257th is refused.
                if (depth >= kMaximumJsonDepth) {
                    Fail("", "invalid JSON: arrays and objects nested more than " +
                                 std::to_string(kMaximumJsonDepth) + " deep");
                }
                // A container is itself an element of the array around it, so it is counted before
                // its own frame is pushed; afterwards the count would go to the new frame.
                CountElement();
                _frames.push_back({event == json::parse_event_t::array_start, -1, {}, {}});
                break;
            case json::parse_event_t::object_end:
            case json::parse_event_t::array_end:
                _frames.pop_back();
                break;
            case json::parse_event_t::key: {
                Frame& object = _frames.back();
                object.key = parsed.get<std::string>();
                // The key is stored first so that Path() already ends in it: {"a":{"b":1,"b":2}}
                // reports "a.b".
                if (!object.keys.insert(object.key).second)
                    Fail(Path(), "appears twice");
                break;
            }
            case json::parse_event_t::value:
                CountElement();
                break;
        }
        return true;
    }

private:
    // One array or object that is still open; the innermost is at the back of _frames.
    struct Frame {
        bool isArray;
        int index;        // arrays: index of the element being read
        std::string key;  // objects: key of the member being read
        std::set<std::string> keys;
    };

    // An index starts at -1, so the first element makes it 0. Members of objects and a document
    // that is a single value are not counted.
    void CountElement() {
        if (!_frames.empty() && _frames.back().isArray)
            ++_frames.back().index;
    }

    // Joins the open frames from the outside in. With the third element of "playerStack" open at
    // key "cost", the frames give "playerStack", "[2]" and ".cost". An object whose first key is
    // still to come adds nothing.
    std::string Path() const {
        std::string path;
        for (const Frame& frame : _frames) {
            if (frame.isArray) {
                path += "[" + std::to_string(frame.index) + "]";
            } else if (!frame.key.empty()) {
                path += (path.empty() ? "" : ".") + frame.key;
            }
        }
        return path;
    }

    std::vector<Frame> _frames;
};

// Gives the two common ranges, kNotNegative and kPositive, plain wording instead of showing
// 2147483647 as a limit.
std::string RangeProblem(IntRange range) {
    if (range.min == 0 && range.max == std::numeric_limits<int32_t>::max())
        return "must not be negative";
    if (range.min == 1 && range.max == std::numeric_limits<int32_t>::max())
        return "must be positive";
    return "must be between " + std::to_string(range.min) + " and " + std::to_string(range.max);
}

std::string Joined(const std::vector<std::string_view>& names) {
    std::string joined;
    for (std::string_view name : names) joined += (joined.empty() ? "" : ", ") + std::string(name);
    return joined;
}

// A bound as content authors write it: "0.01", "10", "1e+06".
std::string NumberText(float number) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(number));
    return text;
}

// A finite number that fits a 32-bit float.
float FiniteFloat(const json& value, const std::string& path) {
    if (!value.is_number())
        Fail(path, "must be a number (got " + Shown(value) + ")");
    const double number = value.get<double>();
    // Compared as a double before the cast, so 1e39 is refused rather than converted. The negated
    // form also refuses NaN, for which every comparison is false.
    if (!(std::fabs(number) <= FLT_MAX))
        Fail(path, "out of range of a 32-bit float (got " + Shown(value) + ")");
    return static_cast<float>(number);
}

}  // namespace

void Fail(std::string field, std::string problem) {
    throw ContentFault{std::move(field), std::move(problem)};
}

std::string Shown(const json& value) {
    if (value.is_object())
        return "an object";
    if (value.is_array())
        return "an array";
    return value.dump();
}

json ParseJsonText(const std::string& text) {
    // Only the library's own exceptions are reworded here. A ContentFault from the guard is not
    // one of them and passes through with its path intact.
    try {
        return json::parse(text, DuplicateKeyGuard());
    } catch (const json::exception& exception) {
        // Drop the library's "[json.exception.parse_error.101] " tag; keep its position and reason.
        std::string_view what = exception.what();
        const size_t tagEnd = what.find("] ");
        if (tagEnd != std::string_view::npos)
            what.remove_prefix(tagEnd + 2);
        Fail("", "invalid JSON: " + std::string(what));
    }
}

json ReadJsonFile(const std::filesystem::path& path) {
    json document = ParseJsonText(ReadText(path));
    // Patches go in before the document is returned, so the ObjectReader checks also cover patched
    // values.
    ApplyContentPatches(path, document);
    return document;
}

// Unknown names are refused at once, but a missing field is noticed only when a getter asks for
// it. A misspelt "cots" is therefore reported as unknown, with the known names listed, before
// "cost" could be reported as missing.
ObjectReader::ObjectReader(const json& object, std::string path, std::vector<std::string_view> fields)
    : _object(object), _path(std::move(path)) {
    if (!object.is_object())
        Fail(_path, "must be an object (got " + Shown(object) + ")");
    for (const auto& [key, value] : object.items()) {
        if (std::find(fields.begin(), fields.end(), key) == fields.end()) {
            Fail(PathOf(key), "unknown field (known: " + Joined(fields) + ")");
        }
    }
}

std::string ElementPath(const std::string& path, size_t index) {
    return path + "[" + std::to_string(index) + "]";
}

std::string ObjectReader::PathOf(std::string_view name) const {
    return _path.empty() ? std::string(name) : _path + "." + std::string(name);
}

// The reference points into the document. A field holding null counts as present and is left to
// the getter's type check.
const json& ObjectReader::Field(std::string_view name) const {
    const auto found = _object.find(name);
    if (found == _object.end())
        Fail(PathOf(name), "missing");
    return *found;
}

const json& ObjectReader::Array(std::string_view name) const {
    const json& value = Field(name);
    if (!value.is_array())
        Fail(PathOf(name), "must be an array (got " + Shown(value) + ")");
    return value;
}

bool ObjectReader::Bool(std::string_view name) const {
    const json& value = Field(name);
    if (!value.is_boolean())
        Fail(PathOf(name), "must be true or false (got " + Shown(value) + ")");
    return value.get<bool>();
}

int32_t ObjectReader::Int32(std::string_view name, IntRange range) const {
    const json& value = Field(name);
    const std::string path = PathOf(name);
    if (!value.is_number())
        Fail(path, "must be a whole number (got " + Shown(value) + ")");
    const double number = value.get<double>();
    // Accepts whole numbers written as floats, such as 5.0 or 1e3, and refuses 2.5.
    if (value.is_number_float() && number != std::floor(number)) {
        Fail(path, "must be a whole number (got " + Shown(value) + ")");
    }
    // Must come before the cast below, since converting a double that does not fit int32_t is
    // undefined. Non-negative integers are stored unsigned and compared as such; negative ones and
    // floats use the double. So 2147483648 is refused and -2147483648 passes.
    if (value.is_number_unsigned() ? value.get<uint64_t>() > static_cast<uint64_t>(INT32_MAX)
                                   : number < INT32_MIN || number > INT32_MAX) {
        Fail(path, "must fit a signed 32-bit integer (got " + Shown(value) + ")");
    }
    const int32_t whole = static_cast<int32_t>(number);
    if (whole < range.min || whole > range.max)
        Fail(path, RangeProblem(range) + " (got " + Shown(value) + ")");
    return whole;
}

float ObjectReader::Float(std::string_view name) const {
    const json& value = Field(name);
    const float number = FiniteFloat(value, PathOf(name));
    if (number < 0)
        Fail(PathOf(name), "must not be negative (got " + Shown(value) + ")");
    return number;
}

float ObjectReader::SignedFloat(std::string_view name) const {
    return FiniteFloat(Field(name), PathOf(name));
}

float ObjectReader::Float(std::string_view name, FloatRange range) const {
    const float number = SignedFloat(name);
    // Both sides are 32-bit floats, so a JSON 0.01 equals a bound of 0.01f. With the range {0, 1,
    // true}, 1 is accepted, while 0 falls through to "must be more than 0 and at most 1 (got 0)".
    if (range.minExclusive ? number > range.min : number >= range.min) {
        if (number <= range.max)
            return number;
    }
    const std::string bounds = range.minExclusive ? "more than " + NumberText(range.min) + " and at most "
                                                  : "between " + NumberText(range.min) + " and ";
    Fail(PathOf(name), "must be " + bounds + NumberText(range.max) + " (got " + Shown(Field(name)) + ")");
}

std::string ObjectReader::String(std::string_view name) const {
    const json& value = Field(name);
    if (!value.is_string())
        Fail(PathOf(name), "must be a text (got " + Shown(value) + ")");
    return value.get<std::string>();
}

std::vector<float> ObjectReader::Numbers(std::string_view name, size_t count) const {
    const json& value = Field(name);
    const std::string path = PathOf(name);
    // The length is settled before any element is indexed below.
    if (!value.is_array() || value.size() != count) {
        Fail(path, "must be an array of " + std::to_string(count) + " numbers (got " + Shown(value) + ")");
    }
    std::vector<float> numbers;
    for (size_t index = 0; index < count; ++index) {
        // Each element has its own path, so a text in second place of "size" is reported at
        // "size[1]".
        numbers.push_back(FiniteFloat(value[index], ElementPath(path, index)));
    }
    return numbers;
}

}  // namespace soiree::content
