#pragma once
// The authored loading scene: content/loading_scene.json holds its object trees (the title, the
// backdrop and the progress bar with its Loading component), read as the main scene's parts are.
#include <string>

#include "content/scene_reader.h"
#include "platform/scene.h"

namespace soiree {

inline constexpr const char* kLoadingSceneName = "Loading";
inline constexpr const char* kLoadingSceneFile = "loading_scene.json";

// Fills `scene` (being authored) from "<contentDir>/loading_scene.json". Returns "" or the fault.
std::string BuildLoadingScene(Scene& scene, const std::string& contentDir);

}  // namespace soiree
