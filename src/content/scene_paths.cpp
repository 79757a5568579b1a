/*
 * Walks a slash-separated path from the root down, looking up each longer prefix and creating what
 * is missing: "MainRoom/Bar1" tries "MainRoom", then "MainRoom/Bar1".
 */
#include "content/scene_paths.h"

#include <string>

namespace soiree {

GameObject& EnsureObject(Scene& scene, std::string_view path) {
    GameObject* parent = nullptr;
    size_t start = 0;
    while (true) {
        const size_t slash = path.find('/', start);
        const std::string_view prefix = path.substr(0, slash);
        GameObject* object = scene.FindByPath(prefix);
        if (object == nullptr) {
            // The part after the last slash names the new object.
            const std::string_view name = prefix.substr(start);
            object = &scene.CreateObject(std::string(name), parent ? &parent->transform() : nullptr);
        }
        if (slash == std::string_view::npos) return *object;
        parent = object;
        start = slash + 1;
    }
}

}  // namespace soiree
