// The content loaders on arbitrary bytes. The first byte picks what the rest is: a scene part file
// read by the scene reader into a scene, one of the configuration files, or the main scene's list
// of files, loaded from a copy of the shipped content folder with that one file replaced. Every
// input must load or give one message naming the file at fault (for the list: a file of the
// folder); nothing may crash. Seeds for the shapes found before live in fuzz/seeds/content_fuzz.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "content/animator_graphs.h"
#include "content/config_loader.h"
#include "content/game_content.h"
#include "content/json_reader.h"
#include "content/main_scene.h"
#include "content/navigation_config.h"
#include "content/scene_reader.h"

namespace soiree {
namespace {

namespace fs = std::filesystem;

// The shipped content, copied once to a folder of this process's own.
struct ContentFolder {
    fs::path folder = fs::temp_directory_path() / ("soiree-content-fuzz-" + std::to_string(::getpid()));
    std::shared_ptr<AuthoredAssets> assets;

    ContentFolder() {
        fs::remove_all(folder);
        fs::copy(SOIREE_CONTENT_DIR, folder, fs::copy_options::recursive);
        GameContentLoadResult shipped = LoadGameContent(folder.string());
        if (!shipped.Ok())
            std::abort();
        assets = shipped.content->assets;
    }
    ~ContentFolder() { fs::remove_all(folder); }
};

ContentFolder& Content() {
    static ContentFolder content;
    return content;
}

void Write(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A message names the file first; an empty one means the input loaded.
void ExpectNamed(const std::string& error, const fs::path& file) {
    if (!error.empty() && error.rfind(file.string() + ": ", 0) != 0)
        std::abort();
}

void ReadScenePart(const std::string& bytes) {
    nlohmann::json document;
    try {
        document = content::ParseJsonText(bytes);
    } catch (const content::ContentFault&) {
        return;
    }
    const std::vector<AuthoredFile> parts = {
        {"part.json", std::make_shared<const nlohmann::json>(std::move(document))}};
    Scene scene("Fuzz");
    ExpectNamed(BuildAuthoredObjects(scene, parts, *Content().assets), "part.json");
}

// The main scene's list replaced: its parts and templates are loaded and the parts built into a
// scene, then the shipped list is put back.
void LoadSceneList(const fs::path& folder, const std::string& bytes) {
    const fs::path list = folder / kMainSceneFile;
    const std::string shipped = ReadFile(list);
    Write(list, bytes);
    GameContentLoadResult loaded = LoadGameContent(folder.string());
    std::string error = loaded.error;
    if (loaded.Ok()) {
        Scene scene("Fuzz");
        error = BuildAuthoredObjects(scene, loaded.content->sceneParts, *loaded.content->assets);
    }
    Write(list, shipped);
    // Files outside the folder are refused by the list, so every message names one inside it.
    if (!error.empty() && error.rfind(folder.string() + "/", 0) != 0)
        std::abort();
}

}  // namespace
}  // namespace soiree

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace soiree;
    if (size == 0)
        return 0;
    const std::string bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    const fs::path folder = Content().folder;
    const int kind = data[0] % 7;
    switch (kind) {
        case 0:
            ReadScenePart(bytes);
            break;
        case 1:
            Write(folder / "navigation.json", bytes);
            ExpectNamed(LoadNavigationConfig(folder.string()).error, folder / "navigation.json");
            break;
        case 2:
        case 3:
        case 4: {
            const char* names[] = {"game_settings.json", "player_settings.json", "upgrade_configs.json"};
            const fs::path file = folder / names[kind - 2];
            const std::string shipped = ReadFile(file);
            Write(file, bytes);
            ExpectNamed(LoadConfigs(folder.string()).error, file);
            Write(file, shipped);
            break;
        }
        case 5: {
            const fs::path file = folder / "fuzzed_graph.json";
            Write(file, bytes);
            ExpectNamed(LoadAnimatorGraphFile(file.string()).error, file);
            break;
        }
        case 6:
            LoadSceneList(folder, bytes);
            break;
    }
    return 0;
}
