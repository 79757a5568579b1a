/*
 * Reads patch files and changes JSON documents in memory by them. LoadContentPatches checks each
 * entry with ReadPatch; a ContentPatchScope then publishes a set of patches through g_scope, and
 * ApplyContentPatches, called with a document and its path, applies those whose file matches. A
 * field path is split into steps by ParseField and walked by ApplySteps down to SetValue. Loading
 * reports a problem as returned text, while applying throws content::PatchFault. The scope keeps
 * only a pointer to the set, so the set must outlive it.
 */
#include "content/content_patches.h"

#include <cmath>
#include <string_view>

#include "content/json_reader.h"

namespace soiree {
namespace {

using content::json;

// The live scope, set by its constructor and cleared by its destructor; while it is null,
// documents stay as they were read. It is a plain pointer without a lock, so it must be used from
// one thread.
ContentPatchScope* g_scope = nullptr;

[[noreturn]] void PatchFail(const ContentPatch& patch, const std::string& problem) {
    throw content::PatchFault{patch.where + ": " + problem};
}

// One step of a field path: a member name, an element index, or every element.
struct Step {
    // Used only when `index` is unset and `every` is false.
    std::string name;
    std::optional<size_t> index;
    bool every = false;
};

// Splits "drinksValue[*].cost" into its steps; returns "" or the problem.
std::string ParseField(const std::string& field, std::vector<Step>& steps) {
    if (field.empty())
        return "field must not be empty";
    // `at` is where the next step starts. For "drinksValue[*].cost" it is 0, then 11, then 15: a
    // name, every element (the dot after the bracket is skipped), and the name "cost".
    size_t at = 0;
    while (at < field.size()) {
        if (field[at] == '[') {
            const size_t close = field.find(']', at);
            if (close == std::string::npos)
                return "field \"" + field + "\": \"[\" without \"]\"";
            const std::string inside = field.substr(at + 1, close - at - 1);
            Step step;
            if (inside == "*") {
                step.every = true;
            } else if (!inside.empty() && inside.size() <= 9 &&
                       inside.find_first_not_of("0123456789") == std::string::npos) {
                // The check above lets through at most nine digits, so the number is at most
                // 999999999 and std::stoul cannot overflow, even where unsigned long has 32 bits.
                step.index = std::stoul(inside);
            } else {
                return "field \"" + field + "\": \"[" + inside + "]\" is neither an index nor [*]";
            }
            steps.push_back(step);
            at = close + 1;
            if (at < field.size() && field[at] == '.')
                ++at;
            continue;
        }
        const size_t end = field.find_first_of(".[", at);
        const std::string name = field.substr(at, end == std::string::npos ? std::string::npos : end - at);
        // A leading dot or two dots in a row end up here: in "a..b" the first dot is skipped after
        // "a", and the second leaves nothing before it.
        if (name.empty())
            return "field \"" + field + "\": an empty name";
        steps.push_back({name, std::nullopt, false});
        at = end == std::string::npos ? field.size() : end;
        if (at < field.size() && field[at] == '.')
            ++at;
    }
    return {};
}

void SetValue(json& node, const ContentPatch& patch, const std::string& at) {
    // ReadPatch accepts an entry with exactly one of value and scale, so when there is no value
    // the scale below is set. A value may be of another type than what it replaces.
    if (patch.value) {
        node = *patch.value;
        return;
    }
    if (!node.is_number())
        PatchFail(patch, at + " is not a number (got " + content::Shown(node) + "), so it cannot be scaled");
    // The way the number was written decides its kind: 700.0 stays a float, 700 stays an integer.
    if (node.is_number_float()) {
        node = node.get<double>() * *patch.scale;
    } else {
        // std::llround rounds halves away from zero, so 25 scaled by 0.5 gives 12.5 and is stored
        // as 13.
        node = static_cast<int64_t>(std::llround(node.get<double>() * *patch.scale));
    }
}

// Applies the patch at every place `steps[from..]` reaches below `node`; `at` names `node`.
// Returns how many places were changed.
size_t ApplySteps(json& node, const std::vector<Step>& steps, size_t from, const ContentPatch& patch,
                  const std::string& at) {
    if (from == steps.size()) {
        SetValue(node, patch, at);
        return 1;
    }
    const Step& step = steps[from];
    if (step.every || step.index) {
        if (!node.is_array())
            PatchFail(patch, at + " is not an array (got " + content::Shown(node) + ")");
        if (step.every) {
            // An empty array gives 0 changes. Both callers that start a walk treat a total of 0 as
            // a fault, so a [*] that reaches nothing is reported.
            size_t changed = 0;
            for (size_t i = 0; i < node.size(); ++i)
                changed += ApplySteps(node[i], steps, from + 1, patch, at + "[" + std::to_string(i) + "]");
            return changed;
        }
        if (*step.index >= node.size())
            PatchFail(patch, at + " has " + std::to_string(node.size()) + " elements, no [" +
                                 std::to_string(*step.index) + "]");
        return ApplySteps(node[*step.index], steps, from + 1, patch,
                          at + "[" + std::to_string(*step.index) + "]");
    }
    const std::string named = at.empty() ? step.name : at + "." + step.name;
    if (!node.is_object())
        PatchFail(patch, (at.empty() ? std::string("the document") : at) + " is not an object");
    const bool last = from + 1 == steps.size();
    if (!node.contains(step.name)) {
        // A component's field left at its default may be given; nothing else is made up.
        if (!(last && patch.value && !patch.object.empty()))
            PatchFail(patch, "no field " + named + " in " + patch.file);
        // The null does not stay: `last` is true and a value is given, so the call below goes
        // straight to SetValue, which overwrites it.
        node[step.name] = nullptr;
    }
    return ApplySteps(node[step.name], steps, from + 1, patch, named);
}

// Calls `visit(entry, fullPath)` for every object entry of a scene part or template document.
template <class Visit>
void ForEachObject(json& entry, const std::string& parentPath, Visit&& visit) {
    if (!entry.is_object())
        return;
    std::string path = parentPath;
    // A "path" is appended to the parent's, so "Door" below "Rooms" becomes "Rooms/Door"; a "name"
    // starts a new path and ignores the parent. An entry with neither is visited under its
    // parent's path.
    if (entry.contains("path") && entry["path"].is_string()) {
        path = parentPath.empty() ? entry["path"].get<std::string>()
                                  : parentPath + "/" + entry["path"].get<std::string>();
    } else if (entry.contains("name") && entry["name"].is_string()) {
        path = entry["name"].get<std::string>();
    }
    visit(entry, path);
    if (entry.contains("children") && entry["children"].is_array())
        for (json& child : entry["children"]) ForEachObject(child, path, visit);
}

// Several entries may have the same full path, so all matches are collected first. Those lacking
// the component are passed over, and it is a fault only if none of them has it.
void ApplyToObject(json& document, const ContentPatch& patch, const std::vector<Step>& steps) {
    std::vector<json*> found;
    auto collect = [&](json& entry, const std::string& path) {
        if (path == patch.object)
            found.push_back(&entry);
    };
    if (document.is_object() && document.contains("objects") && document["objects"].is_array()) {
        for (json& entry : document["objects"]) ForEachObject(entry, "", collect);
    } else {
        // Without an "objects" array the document itself is taken as the root object, which is how
        // a template is laid out.
        ForEachObject(document, "", collect);
    }
    if (found.empty())
        PatchFail(patch, "no object \"" + patch.object + "\" in " + patch.file);
    size_t withComponent = 0;
    for (json* entry : found) {
        json& components = (*entry)["components"];
        if (!components.is_object() || !components.contains(patch.component))
            continue;
        ++withComponent;
        if (ApplySteps(components[patch.component], steps, 0, patch, patch.component) == 0)
            PatchFail(patch,
                      patch.component + "." + patch.field + " names no value of \"" + patch.object + "\"");
    }
    if (withComponent == 0)
        PatchFail(patch, "object \"" + patch.object + "\" in " + patch.file + " has no component " +
                             patch.component);
}

// Fills `patch` from one entry and returns "" or a message that starts with `where`. The caller
// drops the patch when there is a message, so a half-filled one does not reach the set.
std::string ReadPatch(const json& entry, const std::string& where, ContentPatch& patch) {
    patch.where = where;
    if (!entry.is_object())
        return where + ": must be an object (got " + content::Shown(entry) + ")";
    for (const auto& [key, value] : entry.items()) {
        if (key != "file" && key != "object" && key != "component" && key != "field" && key != "value" &&
            key != "scale")
            return where + ": unknown field \"" + key + "\"";
    }
    // An optional field may be absent, but one that is given must not be empty. An empty
    // patch.object therefore means that none was given, which ApplySteps and ApplyContentPatches
    // rely on.
    auto text = [&](const char* name, std::string& out, bool needed) -> std::string {
        if (!entry.contains(name))
            return needed ? where + ": " + name + " is missing" : "";
        if (!entry[name].is_string() || entry[name].get<std::string>().empty())
            return where + ": " + name + " must be a text that is not empty (got " +
                   content::Shown(entry[name]) + ")";
        out = entry[name].get<std::string>();
        return "";
    };
    for (const std::string& problem :
         {text("file", patch.file, true), text("field", patch.field, true),
          text("object", patch.object, false), text("component", patch.component, false)}) {
        if (!problem.empty())
            return problem;
    }
    if (patch.object.empty() != patch.component.empty())
        return where + ": object and component go together";
    // Normalising folds the inner dots first, so "a/../../b.json" becomes "../b.json" and is
    // refused. The test works on the text of the path and looks up nothing on disk.
    const std::filesystem::path file(patch.file);
    if (file.is_absolute() || file.lexically_normal().string().starts_with(".."))
        return where + ": file must lie inside the content folder (got \"" + patch.file + "\")";
    // Equal means that both or neither are present.
    if (entry.contains("value") == entry.contains("scale"))
        return where + ": give either value or scale";
    if (entry.contains("value"))
        patch.value = entry["value"];
    if (entry.contains("scale")) {
        if (!entry["scale"].is_number() || !std::isfinite(entry["scale"].get<double>()) ||
            entry["scale"].get<double>() < 0.0)
            return where + ": scale must be a number that is not negative (got " +
                   content::Shown(entry["scale"]) + ")";
        patch.scale = entry["scale"].get<double>();
    }
    // Parsed only to report a malformed path at load time; the steps are discarded, and
    // ApplyContentPatches parses the field again when it needs them.
    std::vector<Step> steps;
    if (std::string problem = ParseField(patch.field, steps); !problem.empty())
        return where + ": " + problem;
    return "";
}

}  // namespace

std::string LoadContentPatches(const std::string& path, ContentPatchSet& into) {
    json document;
    try {
        document = content::ReadJsonFile(path);
    } catch (const content::ContentFault& fault) {
        return path + ": " + (fault.field.empty() ? "" : fault.field + ": ") + fault.problem;
    } catch (const std::exception& exception) {
        return path + ": " + exception.what();
    }
    if (!document.is_object() || !document.contains("patches") || !document["patches"].is_array() ||
        document.size() != 1)
        return path + ": must be an object with one field, \"patches\", a list of patches";
    if (document["patches"].empty())
        return path + ": patches: the list is empty";
    // Gathered apart, so a fault in a late entry leaves `into` exactly as it was, without half of
    // a file's patches.
    std::vector<ContentPatch> read;
    for (size_t i = 0; i < document["patches"].size(); ++i) {
        ContentPatch patch;
        if (std::string problem =
                ReadPatch(document["patches"][i], path + ": " + content::ElementPath("patches", i), patch);
            !problem.empty())
            return problem;
        read.push_back(std::move(patch));
    }
    into.files.push_back(path);
    into.patches.insert(into.patches.end(), read.begin(), read.end());
    return "";
}

// `_used` gets one flag per patch, at the same index as in the set, so the set must not grow while
// the scope lives.
ContentPatchScope::ContentPatchScope(const ContentPatchSet& patches, std::filesystem::path contentDir)
    : _patches(&patches), _contentDir(std::move(contentDir)), _used(patches.patches.size(), false) {
    g_scope = this;
}

// Clears the pointer only if it still names this scope, so that a scope which has since taken its
// place stays published.
ContentPatchScope::~ContentPatchScope() {
    if (g_scope == this)
        g_scope = nullptr;
}

// Meaningful only once all the reading is done, as a patch counts as unused until its file has
// been read.
std::string ContentPatchScope::Unused() const {
    for (size_t i = 0; i < _used.size(); ++i) {
        if (!_used[i])
            return _patches->patches[i].where + ": the content has no file " + _patches->patches[i].file;
    }
    return "";
}

// Patches run in the set's order and each sees what the earlier ones left: a value of 700 followed
// by a scale of 0.5 on the same field ends as 350.
void ApplyContentPatches(const std::filesystem::path& path, json& document) {
    if (g_scope == nullptr)
        return;
    const std::filesystem::path read = path.lexically_normal();
    for (size_t i = 0; i < g_scope->_patches->patches.size(); ++i) {
        const ContentPatch& patch = g_scope->_patches->patches[i];
        // Both sides are normalised, so "./content/a.json" matches "content/a.json". An absolute
        // path does not match a relative one, so the scope's folder must be given in the same form
        // as the paths being read.
        if ((g_scope->_contentDir / patch.file).lexically_normal() != read)
            continue;
        // Set on the match of the file alone; an object or field that cannot be found throws below
        // instead.
        g_scope->_used[i] = true;
        std::vector<Step> steps;
        ParseField(patch.field, steps);
        if (patch.object.empty()) {
            if (ApplySteps(document, steps, 0, patch, "") == 0)
                PatchFail(patch, patch.field + " names no value in " + patch.file);
        } else {
            ApplyToObject(document, patch, steps);
        }
    }
}

}  // namespace soiree
