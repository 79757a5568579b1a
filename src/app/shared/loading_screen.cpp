/*
 * Open builds and loads the loading scene, then marks its name as loaded in the loader; the
 * destructor clears that mark again.
 */
#include "app/shared/loading_screen.h"

#include "content/loading_scene.h"

namespace soiree {

LoadingScreen::LoadingScreen(SceneLoader& loader)
    : _loader(loader), _scene(std::make_unique<Scene>(kLoadingSceneName)) {}

LoadingScreen::~LoadingScreen() {
    _loader.SetLoaded(kLoadingSceneName, false);
}

std::unique_ptr<LoadingScreen> LoadingScreen::Open(const std::string& contentDir, SceneLoader& loader,
                                                   std::string& error) {
    std::unique_ptr<LoadingScreen> screen(new LoadingScreen(loader));
    screen->_scene->AddSystem<SceneLoaderLink>(loader);
    error = BuildLoadingScene(*screen->_scene, contentDir);
    // Load is tried only after a faultless build, so the first failure is the one reported.
    if (error.empty())
        error = screen->_scene->Load(nullptr);
    if (!error.empty())
        return nullptr;
    loader.SetLoaded(kLoadingSceneName, true);
    return screen;
}

}  // namespace soiree
