#include "content/config_loader.h"

#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <nlohmann/json.hpp>
#include <set>
#include <string_view>
#include <vector>

namespace soiree {
namespace {

using nlohmann::json;

// A fault in one field (or in the whole file when `field` is empty). Thrown only inside the
// loader and turned into the message there.
struct ContentFault {
    std::string field;
    std::string problem;
};

[[noreturn]] void Fail(std::string field, std::string problem) {
    throw ContentFault{std::move(field), std::move(problem)};
}

// How a value appears after "got": numbers, strings and literals as written, containers by kind.
std::string Shown(const json& value) {
    if (value.is_object()) return "an object";
    if (value.is_array()) return "an array";
    return value.dump();
}

std::string ReadText(const std::filesystem::path& path) {
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    if (status.type() == std::filesystem::file_type::not_found) Fail("", "file not found");
    if (error) Fail("", "cannot be read: " + error.message());
    if (status.type() != std::filesystem::file_type::regular) Fail("", "cannot be read: not a regular file");
    std::ifstream in(path, std::ios::binary);
    if (!in) Fail("", std::string("cannot be read: ") + std::strerror(errno));
    std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) Fail("", std::string("cannot be read: ") + std::strerror(errno));
    return text;
}

// The parser keeps the last of two equal keys without a word, so the loader tracks where it is
// in the document and refuses the second one.
class DuplicateKeyGuard {
public:
    bool operator()(int, json::parse_event_t event, const json& parsed) {
        switch (event) {
            case json::parse_event_t::object_start:
                CountElement();
                _frames.push_back({false, -1, {}, {}});
                break;
            case json::parse_event_t::array_start:
                CountElement();
                _frames.push_back({true, -1, {}, {}});
                break;
            case json::parse_event_t::object_end:
            case json::parse_event_t::array_end: _frames.pop_back(); break;
            case json::parse_event_t::key: {
                Frame& object = _frames.back();
                object.key = parsed.get<std::string>();
                if (!object.keys.insert(object.key).second) Fail(Path(), "appears twice");
                break;
            }
            case json::parse_event_t::value: CountElement(); break;
        }
        return true;
    }

private:
    struct Frame {
        bool isArray;
        int index;              // arrays: index of the element being read
        std::string key;        // objects: key of the member being read
        std::set<std::string> keys;
    };

    void CountElement() {
        if (!_frames.empty() && _frames.back().isArray) ++_frames.back().index;
    }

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

json Parse(const std::string& text) {
    try {
        return json::parse(text, DuplicateKeyGuard());
    } catch (const json::exception& exception) {
        // Drop the library's "[json.exception.parse_error.101] " tag; keep its position and reason.
        std::string_view what = exception.what();
        const size_t tagEnd = what.find("] ");
        if (tagEnd != std::string_view::npos) what.remove_prefix(tagEnd + 2);
        Fail("", "invalid JSON: " + std::string(what));
    }
}

// Smallest and largest value a whole-number field accepts.
struct IntRange {
    int64_t min;
    int64_t max;
};
constexpr IntRange kNotNegative{0, std::numeric_limits<int32_t>::max()};
constexpr IntRange kPositive{1, std::numeric_limits<int32_t>::max()};

std::string RangeProblem(IntRange range) {
    if (range.min == 0 && range.max == std::numeric_limits<int32_t>::max()) return "must not be negative";
    if (range.min == 1 && range.max == std::numeric_limits<int32_t>::max()) return "must be positive";
    return "must be between " + std::to_string(range.min) + " and " + std::to_string(range.max);
}

// One JSON object of a known shape: refuses fields it does not know and reads the ones it does,
// naming each by its path in the file ("playerStack[2].cost").
class ObjectReader {
public:
    ObjectReader(const json& object, std::string path, std::vector<std::string_view> fields)
        : _object(object), _path(std::move(path)) {
        if (!object.is_object()) Fail(_path, "must be an object (got " + Shown(object) + ")");
        for (const auto& [key, value] : object.items()) {
            if (std::find(fields.begin(), fields.end(), key) == fields.end()) {
                Fail(PathOf(key), "unknown field (known: " + Joined(fields) + ")");
            }
        }
    }

    std::string PathOf(std::string_view name) const {
        return _path.empty() ? std::string(name) : _path + "." + std::string(name);
    }

    const json& Field(std::string_view name) const {
        const auto found = _object.find(name);
        if (found == _object.end()) Fail(PathOf(name), "missing");
        return *found;
    }

    bool Bool(std::string_view name) const {
        const json& value = Field(name);
        if (!value.is_boolean()) Fail(PathOf(name), "must be true or false (got " + Shown(value) + ")");
        return value.get<bool>();
    }

    int32_t Int32(std::string_view name, IntRange range) const {
        const json& value = Field(name);
        const std::string path = PathOf(name);
        if (!value.is_number()) Fail(path, "must be a whole number (got " + Shown(value) + ")");
        const double number = value.get<double>();
        if (value.is_number_float() && number != std::floor(number)) {
            Fail(path, "must be a whole number (got " + Shown(value) + ")");
        }
        if (value.is_number_unsigned() ? value.get<uint64_t>() > static_cast<uint64_t>(INT32_MAX)
                                       : number < INT32_MIN || number > INT32_MAX) {
            Fail(path, "must fit a signed 32-bit integer (got " + Shown(value) + ")");
        }
        const int32_t whole = static_cast<int32_t>(number);
        if (whole < range.min || whole > range.max) Fail(path, RangeProblem(range) + " (got " + Shown(value) + ")");
        return whole;
    }

    // Every float field of the assets is a speed, a count or an amount, so none may be negative.
    float Float(std::string_view name) const {
        const json& value = Field(name);
        const std::string path = PathOf(name);
        if (!value.is_number()) Fail(path, "must be a number (got " + Shown(value) + ")");
        const double number = value.get<double>();
        if (!(std::fabs(number) <= FLT_MAX)) Fail(path, "out of range of a 32-bit float (got " + Shown(value) + ")");
        if (number < 0) Fail(path, "must not be negative (got " + Shown(value) + ")");
        return static_cast<float>(number);
    }

private:
    static std::string Joined(const std::vector<std::string_view>& names) {
        std::string joined;
        for (std::string_view name : names) joined += (joined.empty() ? "" : ", ") + std::string(name);
        return joined;
    }

    const json& _object;
    std::string _path;
};

GameSettings ReadGameSettings(const json& root) {
    const ObjectReader object(root, "", {"targetFps", "multiTouchEnable"});
    GameSettings settings;
    settings.targetFps = object.Int32("targetFps", kPositive);
    settings.multiTouchEnable = object.Bool("multiTouchEnable");
    return settings;
}

PlayerSettings ReadPlayerSettings(const json& root) {
    const ObjectReader object(root, "", {"rotationSpeed", "moveSpeed", "maxResourcestoCollect"});
    PlayerSettings settings;
    settings.rotationSpeed = object.Float("rotationSpeed");
    settings.moveSpeed = object.Float("moveSpeed");
    settings.maxResourcestoCollect = object.Int32("maxResourcestoCollect", kNotNegative);
    return settings;
}

UpgradeConfigs::Items ReadUpgradeTable(const ObjectReader& root, std::string_view name) {
    const json& levels = root.Field(name);
    const std::string path = root.PathOf(name);
    if (!levels.is_array()) Fail(path, "must be an array of levels (got " + Shown(levels) + ")");
    if (levels.empty()) Fail(path, "must not be empty");
    UpgradeConfigs::Items items;
    for (size_t index = 0; index < levels.size(); ++index) {
        const ObjectReader level(levels[index], path + "[" + std::to_string(index) + "]", {"value", "cost"});
        items.push_back({level.Float("value"), level.Int32("cost", kNotNegative)});
    }
    return items;
}

UpgradeConfigs ReadUpgradeConfigs(const json& root) {
    std::vector<std::string_view> tableNames;
    for (const UpgradeConfigs::Kind& kind : UpgradeConfigs::Kinds()) tableNames.push_back(kind.tableName);
    const ObjectReader object(root, "", tableNames);
    UpgradeConfigs configs;
    for (const UpgradeConfigs::Kind& kind : UpgradeConfigs::Kinds()) {
        configs.*(kind.table) = ReadUpgradeTable(object, kind.tableName);
    }
    return configs;
}

// Loads one asset into `asset`, or describes the first fault in `error`.
template <class Asset>
bool LoadAsset(const std::string& contentDir, const char* fileName, Asset (*read)(const json&), Asset& asset,
               std::string& error) {
    std::string path;
    try {
        path = (std::filesystem::path(contentDir) / fileName).string();
        asset = read(Parse(ReadText(path)));
        return true;
    } catch (const ContentFault& fault) {
        error = path + ": " + (fault.field.empty() ? "" : fault.field + ": ") + fault.problem;
    } catch (const std::exception& exception) {
        error = path + ": " + exception.what();
    }
    return false;
}

}  // namespace

ConfigLoadResult LoadConfigs(const std::string& contentDir) {
    ConfigLoadResult result;
    ConfigAssets assets;
    if (LoadAsset(contentDir, "game_settings.json", ReadGameSettings, assets.gameSettings, result.error) &&
        LoadAsset(contentDir, "player_settings.json", ReadPlayerSettings, assets.playerSettings, result.error) &&
        LoadAsset(contentDir, "upgrade_configs.json", ReadUpgradeConfigs, assets.upgradeConfigs, result.error)) {
        result.assets = std::move(assets);
    }
    return result;
}

}  // namespace soiree
