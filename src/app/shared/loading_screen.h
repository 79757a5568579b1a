#pragma once
// The loading scene both front ends can open before the main scene: built from the content
// folder, linked to the front end's SceneLoader (its Loading component asks it for the main
// scene), and run frame by frame until the main scene's activation lets go of it.
#include <memory>
#include <string>

#include "platform/scene.h"
#include "platform/scene_loading.h"

namespace soiree {

class LoadingScreen {
public:
    // Returns nullptr and sets `error` when the loading scene cannot be read or loaded.
    static std::unique_ptr<LoadingScreen> Open(const std::string& contentDir, SceneLoader& loader,
                                               std::string& error);
    ~LoadingScreen();

    Scene& scene() { return *_scene; }

private:
    LoadingScreen(SceneLoader& loader);
    SceneLoader& _loader;
    std::unique_ptr<Scene> _scene;
};

}  // namespace soiree
