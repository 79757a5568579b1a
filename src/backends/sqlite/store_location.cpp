#include "backends/sqlite/store_location.h"

#include <cstdlib>

namespace soiree {

std::filesystem::path DefaultStorePath() {
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    // Relative values are invalid for XDG_DATA_HOME and are ignored.
    if (dataHome != nullptr && dataHome[0] == '/')
        return std::filesystem::path(dataHome) / "soiree" / "progress.db";
    const char* home = std::getenv("HOME");
    if (home == nullptr || home[0] == '\0')
        return {};
    return std::filesystem::path(home) / ".local" / "share" / "soiree" / "progress.db";
}

}  // namespace soiree
