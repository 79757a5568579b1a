#pragma once
// Reading the game's JSON content files strictly: every field present and of its type, unknown
// fields and duplicate keys refused, so a typo never passes silently. A fault is reported as one
// message naming the file, the field and the problem, e.g.
// "content/upgrade_configs.json: playerStack[2].cost: must not be negative (got -5)".
#include <cstdint>
#include <exception>
#include <filesystem>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace soiree::content {

using nlohmann::json;

// A fault in one field (or in the whole file when `field` is empty). Thrown only inside the
// readers and turned into the message by ReadContentFile.
struct ContentFault {
    std::string field;
    std::string problem;
};

[[noreturn]] void Fail(std::string field, std::string problem);

// A content patch that does not fit the file it names (content_patches.h); its message names the
// patch, not the content file.
struct PatchFault {
    std::string message;
};

// How a value appears after "got": numbers, strings and literals as written, containers by kind.
std::string Shown(const json& value);

// How deep arrays and objects may nest in a content file; the shipped content stays below 20.
inline constexpr int kMaximumJsonDepth = 256;

// The parsed document of a file; faults for a missing or unreadable file and bad JSON.
json ReadJsonFile(const std::filesystem::path& path);
// The parsed document of a file's text; faults for bad JSON and duplicate keys.
json ParseJsonText(const std::string& text);

// The path of element `index` of the array at `path` ("floors[3]").
std::string ElementPath(const std::string& path, size_t index);

// Smallest and largest value a whole-number field accepts.
struct IntRange {
    int64_t min;
    int64_t max;
};
inline constexpr IntRange kNotNegative{0, std::numeric_limits<int32_t>::max()};
inline constexpr IntRange kPositive{1, std::numeric_limits<int32_t>::max()};

// Smallest and largest value a number field accepts; above `min` only, when `minExclusive`.
struct FloatRange {
    float min;
    float max;
    bool minExclusive = false;
};

// One JSON object of a known shape: refuses fields it does not know and reads the ones it does,
// naming each by its path in the file ("playerStack[2].cost").
class ObjectReader {
public:
    ObjectReader(const json& object, std::string path, std::vector<std::string_view> fields);

    std::string PathOf(std::string_view name) const;
    bool Has(std::string_view name) const { return _object.contains(name); }
    const json& Field(std::string_view name) const;
    // A field that must be a JSON array (of any length).
    const json& Array(std::string_view name) const;
    bool Bool(std::string_view name) const;
    int32_t Int32(std::string_view name, IntRange range) const;
    // A finite 32-bit float that is not negative (speeds, counts, amounts, sizes).
    float Float(std::string_view name) const;
    // A finite 32-bit float of either sign (coordinates, offsets).
    float SignedFloat(std::string_view name) const;
    // A finite 32-bit float within `range`.
    float Float(std::string_view name, FloatRange range) const;
    std::string String(std::string_view name) const;
    // An array of exactly `count` finite numbers of either sign.
    std::vector<float> Numbers(std::string_view name, size_t count) const;

private:
    const json& _object;
    std::string _path;
};

// Runs `read` on the document of `path`; returns an empty string, or the message of the first
// fault ("<path>: <field>: <problem>"). No exception leaves it.
template <class Read>
std::string ReadContentFile(const std::filesystem::path& path, Read&& read) {
    try {
        read(ReadJsonFile(path));
        return {};
    } catch (const ContentFault& fault) {
        return path.string() + ": " + (fault.field.empty() ? "" : fault.field + ": ") + fault.problem;
    } catch (const PatchFault& fault) {
        return fault.message;
    } catch (const std::exception& exception) {
        return path.string() + ": " + exception.what();
    }
}

}  // namespace soiree::content
