#pragma once
// Where the game keeps its progress when no --store is given.
#include <filesystem>

namespace soiree {

// $XDG_DATA_HOME/soiree/progress.db when XDG_DATA_HOME is set to an absolute path, else
// ~/.local/share/soiree/progress.db. Empty when neither can be worked out (no HOME).
std::filesystem::path DefaultStorePath();

}  // namespace soiree
