/*
 * Turns three JSON files of the content folder into typed settings. LoadConfigs calls LoadAsset
 * for one file after another; LoadAsset hands a reader function to content::ReadContentFile, and
 * the reader pulls its fields through an ObjectReader that knows the accepted names and checks
 * each number against a range. A fault comes back as text in the result's error, and the first one
 * ends the chain, so the files after it are not read.
 */
#include "content/config_loader.h"

#include "content/json_reader.h"

namespace soiree {
namespace {

using content::FloatRange;
using content::IntRange;
using content::kNotNegative;
using content::kPositive;
using content::ObjectReader;
using nlohmann::json;

// Fastest the avatar or a worker may move, metres (or turns) per second; at 0 they never would.
constexpr FloatRange kSpeedRange{0.0f, 1000.0f, true};
// Most items one carrier may stack: the stack is drawn item by item.
constexpr IntRange kStackRange{1, 1000};
// Largest value of any other upgrade level.
constexpr FloatRange kUpgradeValueRange{0.0f, 1e6f};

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
    settings.rotationSpeed = object.Float("rotationSpeed", kSpeedRange);
    settings.moveSpeed = object.Float("moveSpeed", kSpeedRange);
    // Zero is accepted here, unlike in the stack upgrade tables, whose range starts at 1; the
    // upper bound of 1000 is shared with them.
    settings.maxResourcestoCollect = object.Int32("maxResourcestoCollect", {0, kStackRange.max});
    return settings;
}

// The table's name decides how its values are checked: one containing "Stack" is read as whole
// numbers, one containing "Speed" with the speed range, and the rest as amounts up to 1e6. The
// search is case-sensitive, and "Stack" wins if a name holds both.
UpgradeConfigs::Items ReadUpgradeTable(const ObjectReader& root, std::string_view name) {
    const json& levels = root.Field(name);
    const std::string path = root.PathOf(name);
    if (!levels.is_array())
        content::Fail(path, "must be an array of levels (got " + content::Shown(levels) + ")");
    if (levels.empty())
        content::Fail(path, "must not be empty");
    // Stack tables count items, speed tables move someone; the rest are amounts.
    const bool isStack = name.find("Stack") != std::string_view::npos;
    const bool isSpeed = name.find("Speed") != std::string_view::npos;
    UpgradeConfigs::Items items;
    for (size_t index = 0; index < levels.size(); ++index) {
        const ObjectReader level(levels[index], content::ElementPath(path, index), {"value", "cost"});
        // Item counts are checked as integers and then stored as float like the other kinds; up to
        // 1000 that conversion is exact.
        const float value = isStack   ? static_cast<float>(level.Int32("value", kStackRange))
                            : isSpeed ? level.Float("value", kSpeedRange)
                                      : level.Float("value", kUpgradeValueRange);
        items.push_back({value, level.Int32("cost", kNotNegative)});
    }
    return items;
}

UpgradeConfigs ReadUpgradeConfigs(const json& root) {
    std::vector<std::string_view> tableNames;
    for (const UpgradeConfigs::Kind& kind : UpgradeConfigs::Kinds()) tableNames.push_back(kind.tableName);
    // The accepted fields and the loop below both come from UpgradeConfigs::Kinds(), so a kind
    // added there is expected in the file without a change here.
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
    // `asset` is assigned only after `read` returns, so a reader that throws leaves it as it was.
    error = content::ReadContentFile(std::filesystem::path(contentDir) / fileName,
                                     [&](const json& document) { asset = read(document); });
    return error.empty();
}

}  // namespace

ConfigLoadResult LoadConfigs(const std::string& contentDir) {
    ConfigLoadResult result;
    // Filled apart from the result, so a fault in a later file leaves result.assets unset and Ok()
    // false.
    ConfigAssets assets;
    if (LoadAsset(contentDir, "game_settings.json", ReadGameSettings, assets.gameSettings, result.error) &&
        LoadAsset(contentDir, "player_settings.json", ReadPlayerSettings, assets.playerSettings,
                  result.error) &&
        LoadAsset(contentDir, "upgrade_configs.json", ReadUpgradeConfigs, assets.upgradeConfigs,
                  result.error)) {
        result.assets = std::move(assets);
    }
    return result;
}

}  // namespace soiree
