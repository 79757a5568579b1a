#pragma once
// Content variants without copying the content: a patch file changes values of the content files
// as they are read, so a balance run can ask "what if RoomB cost 700, or every drink upgrade were
// 20 % cheaper" on the shipped content. A patch file is
//
//   {"patches": [
//     {"file": "scene/places.json", "object": "Rooms", "component": "RoomUnlocker",
//      "field": "price", "value": 700},
//     {"file": "upgrade_configs.json", "field": "drinksValue[*].cost", "scale": 0.8}
//   ]}
//
// `file` is relative to the content folder. In a scene part or template, `object` is the object's
// full path (a template's objects start with its name) and `field` a field of its `component`; in
// any other file `field` is a path from the document's root. Paths read as in the loaders' messages:
// names joined by ".", "[N]" for an element and "[*]" for every element. `value` replaces what is
// there (a component field left at its default is added); `scale` multiplies numbers, and whole
// numbers stay whole (rounded). A patch that names a file, object or field the content lacks is an
// error naming the patch ("cheap.json: patches[1]: ...").
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace soiree {

struct ContentPatch {
    std::string where;  // "<patch file>: patches[N]", the start of every message about it
    std::string file;
    std::string object;
    std::string component;
    std::string field;
    std::optional<nlohmann::json> value;
    std::optional<double> scale;
};

struct ContentPatchSet {
    std::vector<std::string> files;  // the patch files, in the order given
    std::vector<ContentPatch> patches;

    bool empty() const { return patches.empty(); }
};

// Adds the patches of the file at `path` to `into`; returns "" or a message naming the file and
// the patch at fault.
std::string LoadContentPatches(const std::string& path, ContentPatchSet& into);

// While one is alive (one at a time, main thread), every content file read from `contentDir` gets
// the patches that name it. Faults are thrown from the reading as content::PatchFault.
class ContentPatchScope {
public:
    ContentPatchScope(const ContentPatchSet& patches, std::filesystem::path contentDir);
    ~ContentPatchScope();
    ContentPatchScope(const ContentPatchScope&) = delete;
    ContentPatchScope& operator=(const ContentPatchScope&) = delete;

    // The message of the first patch whose file was never read, or "".
    std::string Unused() const;

private:
    friend void ApplyContentPatches(const std::filesystem::path& path, nlohmann::json& document);
    const ContentPatchSet* _patches;
    std::filesystem::path _contentDir;
    std::vector<bool> _used;
};

// Applies the patches of the live scope that name `path` (nothing without one).
void ApplyContentPatches(const std::filesystem::path& path, nlohmann::json& document);

}  // namespace soiree
