#pragma once
// Reads the navigation mesh settings from content/navigation.json. Every field must be present,
// a number in range, and a field the game does not know is refused, so a typo never passes.
//
// The result is the settings or one message naming the file, the field and the fault, e.g.
// "content/navigation.json: cellSize: must be between 0.01 and 1 (got 0)". No exception leaves the loader.
#include <optional>
#include <string>

#include "platform/navigation.h"

namespace soiree {

struct NavigationConfigResult {
    std::optional<NavMeshSettings> settings;  // set when the file loaded
    std::string error;                        // otherwise the fault

    bool Ok() const { return settings.has_value(); }
};

inline constexpr const char* kNavigationConfigFile = "navigation.json";

// Reads "<contentDir>/navigation.json"; messages name the file that way.
NavigationConfigResult LoadNavigationConfig(const std::string& contentDir);

}  // namespace soiree
