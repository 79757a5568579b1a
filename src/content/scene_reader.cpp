/*
 * Turns parsed JSON entries into scene objects in two passes. A TreeReader first walks the entries
 * depth first, finding or creating each object and applying its transform, flags, components and
 * children; the field readers queue references through Defer. ResolveReferences then looks up
 * every queued path, which has to wait until the whole tree exists. All parts of a scene share one
 * reader, while each template build gets its own, rooted at the template's object. Faults travel
 * as a thrown EntryFault and become a returned message in BuildAuthoredObjects and
 * AddAuthoredTemplates.
 */
#include "content/scene_reader.h"

#include <set>
#include <unordered_map>

#include "platform/authoring.h"

namespace soiree {
namespace {

using nlohmann::json;

// Object fields an entry may set besides its components and children.
const std::set<std::string, std::less<>> kEntryFields = {"path",   "name", "position",   "rotation", "scale",
                                                         "active", "tag",  "components", "children"};

// A fault in one entry: where it is and what is wrong.
struct EntryFault {
    std::string where;  // "<object path>: <field>"
    std::string problem;
    std::string file;  // when not the file being read
};

// At the top level there is no enclosing object, so the field stands alone; otherwise
// "MainRoom/Bar1" and "tag" give "MainRoom/Bar1: tag". The file stays empty, which makes Located
// use the file being read.
[[noreturn]] void Fail(const std::string& object, const std::string& field, std::string problem) {
    throw EntryFault{object.empty() ? field : object + ": " + field, std::move(problem), {}};
}

// Refuses whatever would give Ensure an empty object name: "", "/Bar1", "MainRoom/" and
// "MainRoom//Bar1" all fail.
bool IsPathWellFormed(const std::string& path) {
    return !path.empty() && path.front() != '/' && path.back() != '/' &&
           path.find("//") == std::string::npos && path.find('\0') == std::string::npos;
}

// The keys of _byPath are built with this, so a top-level path must not gain a leading slash: ""
// and "MainRoom" give "MainRoom".
std::string Joined(const std::string& parent, const std::string& child) {
    return parent.empty() ? child : parent + "/" + child;
}

// Reads entries into one tree (the scene, or a template's root) and resolves their references
// once the whole tree is built.
class TreeReader final : public AuthoringContext {
public:
    // Indexes what the tree already holds, so entries extend those objects instead of creating
    // second ones. The scene and the assets are kept by reference and must outlive the reader.
    TreeReader(Scene& scene, const AuthoredAssets& assets, GameObject* templateRoot,
               AuthoredSources* sources = nullptr)
        : _scene(scene), _assets(assets), _templateRoot(templateRoot), _sources(sources) {
        if (templateRoot != nullptr) {
            // The root's name prefixes these keys because BuildTemplate passes that name as the
            // object path; both must agree or Ensure would miss existing children. The root itself
            // is not indexed.
            for (Transform* child : templateRoot->transform().children()) Index(*child, templateRoot->name());
        } else {
            for (GameObject* root : scene.Roots()) Index(root->transform(), "");
        }
    }

    // A null `parent` with an empty `parentPath` means the top level of the scene. `field` only
    // names the array in the fault message.
    void ReadEntries(const json& entries, Transform* parent, const std::string& parentPath,
                     const std::string& field) {
        if (!entries.is_array())
            Fail(parentPath, field, "must be an array of objects (got " + authored::ValueText(entries) + ")");
        for (const json& entry : entries) ReadEntry(entry, parent, parentPath);
    }

    // Applies one entry to `object` (the template root, whose entry has no path).
    void ReadEntryInto(const json& entry, GameObject& object, const std::string& objectPath) {
        CheckEntryFields(entry, objectPath);
        ApplyEntry(entry, object, objectPath);
    }

    // Copies the current file, object and field now, because by the time the reference is resolved
    // the reader has moved on to other entries.
    void Defer(std::string path, Resolver resolve) override {
        _pending.push_back({_file, _currentObject, _currentField, std::move(path), std::move(resolve)});
    }
    std::shared_ptr<const void> FindAsset(std::type_index type, std::string_view name) const override {
        return _assets.Find(type, name);
    }

    // The file the following entries come from, for the messages of their references.
    void SetFile(std::string file) { _file = std::move(file); }

    // Call this after the last entry is read. A path that finds nothing reaches the resolver as
    // null, and the resolver's returned text decides whether that is a fault. The first fault
    // stops the pass and carries its own file, since the reference may come from an earlier part
    // than the last one read.
    void ResolveReferences() {
        for (const PendingReference& reference : _pending) {
            GameObject* target = Lookup(reference.path);
            if (std::string problem = reference.resolve(target); !problem.empty()) {
                throw EntryFault{reference.object + ": " + reference.field, problem, reference.file};
            }
        }
        _pending.clear();
    }

private:
    struct PendingReference {
        std::string file;
        std::string object;
        std::string field;
        std::string path;
        Resolver resolve;
    };

    // Template paths start below the root, so they never contain its name, unlike the keys of
    // _byPath. The empty path needs its own case to mean the root.
    GameObject* Lookup(const std::string& path) const {
        if (_templateRoot == nullptr)
            return _scene.FindByPath(path);
        if (path.empty())
            return _templateRoot;
        Transform* found = _templateRoot->transform().Find(path);
        return found != nullptr ? &found->gameObject() : nullptr;
    }

    void CheckEntryFields(const json& entry, const std::string& where) {
        if (!entry.is_object())
            Fail(where, "entry", "must be an object (got " + authored::ValueText(entry) + ")");
        for (const auto& [key, value] : entry.items()) {
            if (!kEntryFields.contains(key)) {
                Fail(where, key,
                     "unknown field (known: path, position, rotation, scale, active, tag, components, "
                     "children)");
            }
        }
    }

    void ReadEntry(const json& entry, Transform* parent, const std::string& parentPath) {
        if (!entry.is_object())
            Fail(parentPath, "entry", "must be an object (got " + authored::ValueText(entry) + ")");
        // CheckEntryFields lets "name" through for the sake of template roots, so entries with a
        // path have to refuse it here.
        if (entry.contains("name"))
            Fail(parentPath, "name", "objects of a scene are named by \"path\"");
        const auto pathField = entry.find("path");
        if (pathField == entry.end())
            Fail(parentPath, "path", "missing");
        // The type is tested before the text is taken: get would otherwise throw a JSON exception,
        // which the handlers for EntryFault do not catch.
        if (!pathField->is_string() || !IsPathWellFormed(pathField->get<std::string>())) {
            Fail(parentPath, "path",
                 "must be a path such as \"MainRoom/Bar1\" (got " + authored::ValueText(*pathField) + ")");
        }
        const std::string relative = pathField->get<std::string>();
        const std::string objectPath = Joined(parentPath, relative);
        // Checked once the path is known, so the message can name the object, and before Ensure,
        // so a misspelt field creates nothing.
        CheckEntryFields(entry, objectPath);
        GameObject& object = Ensure(parent, parentPath, relative);
        // Keyed by the object rather than the path text, so "MainRoom/Bar1" at the top level and
        // "Bar1" among MainRoom's children count as the same object. Objects that Ensure creates
        // on the way are not recorded, which leaves them open to one later entry.
        if (const auto [first, added] = _authored.try_emplace(&object, _file); !added) {
            Fail(objectPath, "path",
                 "this object is authored twice" +
                     (first->second == _file ? std::string() : " (first in " + first->second + ")"));
        }
        if (_sources != nullptr)
            _sources->emplace(objectPath, _file);
        ApplyEntry(entry, object, objectPath);
    }

    // Objects already in the tree, by path, so that entries find them without scanning siblings.
    void Index(Transform& transform, const std::string& parentPath) {
        const std::string path = Joined(parentPath, transform.gameObject().name());
        // Where siblings share a name, emplace keeps the first, so an entry with that path applies
        // to the first in child order.
        _byPath.emplace(path, &transform);
        for (Transform* child : transform.children()) Index(*child, path);
    }

    // The object at `relative` below `parent` (at `parentPath`), created with any missing objects on
    // the way.
    GameObject& Ensure(Transform* parent, const std::string& parentPath, const std::string& relative) {
        // Takes one name per round: "Bar1/Sign" below "MainRoom" looks up "MainRoom/Bar1", then
        // "MainRoom/Bar1/Sign", and returns at the last name, where no slash is left.
        std::string path = parentPath;
        size_t start = 0;
        while (true) {
            const size_t slash = relative.find('/', start);
            const std::string name =
                relative.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
            path = Joined(path, name);
            // One lookup both finds the object and reserves its slot; the null put there is
            // replaced at once when the object is new.
            auto [found, created] = _byPath.try_emplace(path, nullptr);
            if (created)
                found->second = &_scene.CreateObject(name, parent).transform();
            if (slash == std::string::npos)
                return found->second->gameObject();
            parent = found->second;
            start = slash + 1;
        }
    }

    // The caller has made sure that the field is present. ReadNumbers writes three floats starting
    // at x, so this relies on x, y and z lying next to each other in Vector3.
    Vector3 ReadVector(const json& entry, const char* field, const std::string& objectPath) {
        Vector3 value{0.0f};
        if (std::string problem = authored::ReadNumbers(entry.at(field), &value.x, 3, {}); !problem.empty()) {
            Fail(objectPath, field, problem);
        }
        return value;
    }

    // A field the entry leaves out keeps the object's present value. Children come last, so the
    // object has its transform and components before anything is built below it.
    void ApplyEntry(const json& entry, GameObject& object, const std::string& objectPath) {
        Transform& transform = object.transform();
        if (entry.contains("position"))
            transform.SetLocalPosition(ReadVector(entry, "position", objectPath));
        if (entry.contains("rotation"))
            transform.SetLocalEulerAngles(ReadVector(entry, "rotation", objectPath));
        if (entry.contains("scale"))
            transform.SetLocalScale(ReadVector(entry, "scale", objectPath));
        if (const auto active = entry.find("active"); active != entry.end()) {
            if (!active->is_boolean())
                Fail(objectPath, "active",
                     "must be true or false (got " + authored::ValueText(*active) + ")");
            object.SetActive(active->get<bool>());
        }
        if (const auto tag = entry.find("tag"); tag != entry.end()) {
            if (!tag->is_string())
                Fail(objectPath, "tag", "must be a text (got " + authored::ValueText(*tag) + ")");
            object.SetTag(tag->get<std::string>());
        }
        if (const auto components = entry.find("components"); components != entry.end()) {
            ReadComponents(*components, object, objectPath);
        }
        if (const auto children = entry.find("children"); children != entry.end()) {
            ReadEntries(*children, &transform, objectPath, "children");
        }
    }

    void ReadComponents(const json& components, GameObject& object, const std::string& objectPath) {
        if (!components.is_object()) {
            Fail(objectPath, "components",
                 "must be an object of component types (got " + authored::ValueText(components) + ")");
        }
        // nlohmann::json keeps object keys sorted, so components are added, and their fields read,
        // in name order rather than file order: "MeshRenderer" comes before "TextLabel" however
        // the file lists them.
        for (const auto& [typeName, fields] : components.items()) {
            const AuthoredType* type = Authoring::FindType(typeName);
            if (type == nullptr)
                Fail(objectPath, typeName, "unknown component type");
            // A JSON object holds each key once, so this catches a component the object already
            // had before its turn came. Only the exact type counts, not a derived one.
            for (const auto& existing : object.components()) {
                if (std::type_index(typeid(*existing)) == type->type)
                    Fail(objectPath, typeName, "is on this object twice");
            }
            if (!fields.is_object())
                Fail(objectPath, typeName,
                     "must be an object of fields (got " + authored::ValueText(fields) + ")");
            Component& component = type->add(object);
            for (const auto& [fieldName, value] : fields.items()) {
                const std::string where = typeName + "." + fieldName;
                const AuthoredField* field = type->FindField(fieldName);
                if (field == nullptr)
                    Fail(objectPath, where, "unknown field (known: " + type->FieldNames() + ")");
                // Set before the read, because a field that holds a reference calls Defer from
                // inside it and Defer copies both.
                _currentObject = objectPath;
                _currentField = where;
                if (std::string problem = field->read(component, value, *this); !problem.empty()) {
                    Fail(objectPath, where, problem);
                }
            }
        }
    }

    Scene& _scene;
    const AuthoredAssets& _assets;
    // Null when the reader builds a scene; this alone decides how Lookup reads a path.
    GameObject* _templateRoot;
    AuthoredSources* _sources;
    std::unordered_map<const GameObject*, std::string> _authored;  // the file of each object's entry
    std::vector<PendingReference> _pending;
    // Full path to object, with the template's name in front inside a template. The pointers are
    // raw, so no indexed object may be destroyed while the reader is in use.
    std::unordered_map<std::string, Transform*> _byPath;
    std::string _file;
    std::string _currentObject;
    std::string _currentField;
};

// The fault's own file wins, which matters for references: they are resolved after the last part,
// when `file` names that part.
std::string Located(const std::string& file, const EntryFault& fault) {
    return (fault.file.empty() ? file : fault.file) + ": " + fault.where + ": " + fault.problem;
}

// Builds a template's entry onto `root`; throws EntryFault.
void BuildTemplate(const json& entry, GameObject& root, const AuthoredAssets& assets) {
    // The scene comes from the root, so the same code serves the scratch check and a real
    // instance.
    TreeReader reader(root.scene(), assets, &root);
    reader.ReadEntryInto(entry, root, root.name());
    reader.ResolveReferences();
}

}  // namespace

// The result has lost its type, so the caller must cast it back to the type it asked for. An
// unknown type or name gives null.
std::shared_ptr<const void> AuthoredAssets::Find(std::type_index type, std::string_view name) const {
    const auto ofType = _assets.find(type);
    if (ofType == _assets.end())
        return nullptr;
    const auto found = ofType->second.find(name);
    return found == ofType->second.end() ? nullptr : found->second;
}

// On a fault the scene keeps whatever was built up to that point; nothing is rolled back.
std::string BuildAuthoredObjects(Scene& scene, const std::vector<AuthoredFile>& parts,
                                 const AuthoredAssets& assets, AuthoredSources* sources) {
    TreeReader reader(scene, assets, nullptr, sources);
    // Declared outside the try block so that the handler can still name the part that was being
    // read.
    std::string file;
    try {
        for (const AuthoredFile& part : parts) {
            file = part.file;
            reader.SetFile(part.file);
            if (!part.document->is_object() || !part.document->contains("objects") ||
                part.document->size() != 1) {
                return part.file + ": must be an object with one field, \"objects\"";
            }
            reader.ReadEntries(part.document->at("objects"), nullptr, "", "objects");
        }
        // Runs after the loop, not per part, so an object may refer to one in a later file.
        reader.ResolveReferences();
    } catch (const EntryFault& fault) {
        return Located(file, fault);
    }
    return {};
}

// Each template is added before the next file is checked, which is what lets later ones use it.
// After a fault, the templates already added stay in `assets`.
std::string AddAuthoredTemplates(const std::vector<AuthoredFile>& files,
                                 std::shared_ptr<AuthoredAssets> assets) {
    for (const AuthoredFile& file : files) {
        const json& entry = *file.document;
        const auto name = entry.is_object() ? entry.find("name") : entry.end();
        if (!entry.is_object() || name == entry.end() || !name->is_string() ||
            name->get<std::string>().empty() || name->get<std::string>().find('/') != std::string::npos) {
            return file.file + ": name: a template needs a \"name\" without \"/\"";
        }
        if (entry.contains("path"))
            return file.file + ": path: a template is named by \"name\"";
        // Add assigns over an existing name, so without this test a second template would silently
        // replace the first.
        if (assets->Find(typeid(Template), name->get<std::string>())) {
            return file.file + ": name: a template named " + name->dump() + " exists already";
        }
        Template prefab;
        prefab.name = name->get<std::string>();
        try {
            // The scratch scene lives only for this block; the build is done for its faults, and
            // its objects are dropped.
            Scene scratch("TemplateCheck");
            BuildTemplate(entry, scratch.CreateObject(prefab.name), *assets);
        } catch (const EntryFault& fault) {
            return Located(file.file, fault);
        }
        // The template is stored in these very assets, so a shared pointer here would form a cycle
        // and neither would ever be freed. The document is held by shared pointer, so it lives as
        // long as the template.
        std::weak_ptr<AuthoredAssets> weakAssets = assets;
        prefab.build = [document = file.document, weakAssets](GameObject& root) {
            // Checked when the content loaded, so it cannot fail while the assets exist.
            if (std::shared_ptr<AuthoredAssets> alive = weakAssets.lock())
                BuildTemplate(*document, root, *alive);
        };
        // Copied out first: the order in which arguments are evaluated is not fixed, so prefab
        // could be moved from before its name was read.
        std::string templateName = prefab.name;
        assets->Add(std::move(templateName), std::make_shared<const Template>(std::move(prefab)));
    }
    return {};
}

}  // namespace soiree
