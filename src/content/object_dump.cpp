#include "content/object_dump.h"

#include "platform/authoring.h"
#include "platform/ui.h"

namespace soiree {

nlohmann::json DumpObject(const GameObject& object) {
    // A UI element's transform is placed by its layout; bring it up to date before reading it.
    if (const RectTransform* rect = object.GetComponent<RectTransform>())
        rect->Resolve();
    const Vector3 position = object.transform().position();
    nlohmann::json components = nlohmann::json::object();
    for (const auto& component : object.components()) {
        const AuthoredType* type = Authoring::FindType(typeid(*component));
        if (type != nullptr)
            components[type->name] = DumpComponent(*component);
    }
    return {{"path", object.AddressPath()},
            {"id", object.GetInstanceID()},
            {"active", object.activeInHierarchy()},
            {"position", nlohmann::json::array({position.x, position.y, position.z})},
            {"components", std::move(components)}};
}

}  // namespace soiree
