#pragma once
// Loads the configuration assets from the content folder: game_settings.json,
// player_settings.json and upgrade_configs.json. Every field must be present, of its type and in
// range, and a field the game does not know is refused, so a typo never passes silently.
//
// The result is either every asset or one message naming the file, the field and the fault, e.g.
// "content/upgrade_configs.json: playerStack[2].cost: must not be negative (got -5)". No exception
// leaves the loader.
#include <optional>
#include <string>

#include "frame/game_settings.h"
#include "frame/player_settings.h"
#include "frame/upgrade_configs.h"

namespace soiree {

struct ConfigAssets {
    GameSettings gameSettings;
    PlayerSettings playerSettings;
    UpgradeConfigs upgradeConfigs;
};

struct ConfigLoadResult {
    std::optional<ConfigAssets> assets;  // set when every file loaded
    std::string error;                   // otherwise the first fault found

    bool Ok() const { return assets.has_value(); }
};

// Files are named as "<contentDir>/<file>" in messages.
ConfigLoadResult LoadConfigs(const std::string& contentDir);

}  // namespace soiree
