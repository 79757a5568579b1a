#pragma once
// The authored main scene ("MainScene"): content/main_scene.json lists the files of its parts (the
// house, the characters, the cameras, each screen panel) and of its templates; each file holds
// authored object trees (see scene_reader.h).
#include <string>
#include <vector>

#include "content/installers.h"
#include "content/scene_reader.h"
#include "platform/scene.h"

namespace soiree {

struct GameContent;

inline constexpr const char* kMainSceneName = "MainScene";
inline constexpr const char* kMainSceneFile = "main_scene.json";

struct MainSceneFiles {
    std::vector<AuthoredFile> parts;
    std::vector<AuthoredFile> templates;
    // "guestTemplate": the template the guest flow clones for every guest; empty in scenes
    // without guests.
    std::string guestTemplate;
};

// Reads "<contentDir>/main_scene.json" and the files it lists. Returns "" or the first fault.
std::string LoadMainSceneFiles(const std::string& contentDir, MainSceneFiles& files);

// Fills `scene` with the authored objects and points the scene module at its holders. Returns ""
// or the fault (a bad part, or a holder the scene lacks).
std::string BuildMainScene(Scene& scene, GameSceneInstaller& installer, const GameContent& content);

}  // namespace soiree
