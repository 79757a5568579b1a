#pragma once
// Reads authored object trees into scenes: the parts of the main scene and the templates.
//
// One object entry:
//   {"path": "MainRoom/Bar1", "position": [x, y, z], "rotation": [x, y, z], "scale": [x, y, z],
//    "active": true, "tag": "Stickman",
//    "components": {"MeshRenderer": {"shape": "box", "size": [3, 1.1, 1]}, ...},
//    "children": [ ...entries... ]}
// Only "path" is required. It is relative to the enclosing entry (to the scene's root at the top
// level); objects missing on the way are created empty at their parent's origin, and an entry may
// later give such an object its fields. Positions, Euler rotations (degrees) and scales are local
// to the parent. Sibling order follows the files. A path authored twice, an unknown component type
// or field, a bad value or a reference that resolves to nothing stops the load with one message:
//   "<file>: <object path>: <Type>.<field>: <problem>".
// References are scene paths; inside a template they are paths below its root ("" is the root).
//
// A template file is one root entry with "name" in place of "path". Templates are checked by
// building each once when the content loads, so instantiating one later cannot fail.
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/scene.h"

namespace soiree {

// A parsed content file and the name it is reported under.
struct AuthoredFile {
    std::string file;
    std::shared_ptr<const nlohmann::json> document;
};

// Named assets that authored fields may refer to (templates, animator graphs), by type and name.
class AuthoredAssets {
public:
    template <class T>
    void Add(std::string name, std::shared_ptr<const T> asset) {
        _assets[typeid(T)][std::move(name)] = std::move(asset);
    }
    std::shared_ptr<const void> Find(std::type_index type, std::string_view name) const;

private:
    std::map<std::type_index, std::map<std::string, std::shared_ptr<const void>, std::less<>>> _assets;
};

// The file each object's entry came from, by object path (objects created on the way have none).
using AuthoredSources = std::unordered_map<std::string, std::string>;

// Builds every entry of `parts` into `scene`, which is being authored (not loaded yet). Returns ""
// or the message of the first fault. Fills `sources` when given.
std::string BuildAuthoredObjects(Scene& scene, const std::vector<AuthoredFile>& parts,
                                 const AuthoredAssets& assets, AuthoredSources* sources = nullptr);

// Reads template files into `assets` as Template assets named by their "name" field; each is built
// once into a scratch scene to check it. Templates may use templates listed before them and any
// other asset already in `assets`, which must outlive the templates' use. Returns "" or the fault.
std::string AddAuthoredTemplates(const std::vector<AuthoredFile>& files,
                                 std::shared_ptr<AuthoredAssets> assets);

}  // namespace soiree
