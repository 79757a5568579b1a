#include "player/garbage_bag.h"

#include <string>

#include "platform/authoring.h"
#include "platform/log.h"

namespace soiree {

Transform* GarbageBag::Marker(int32_t filled) const {
    switch (filled) {
        case 1:
            return pos1.Get();
        case 2:
            return pos2.Get();
        case 3:
            return pos3.Get();
        default:
            return nullptr;
    }
}

bool OpenGarbageBag(const Component& carrier, std::string_view kind, Container& container,
                    const Template& bag, const std::vector<Ref<GarbageResourcePosition>>& slots, size_t slot,
                    std::vector<Ref<GarbageBag>>& bags) {
    const std::string where = carrier.gameObject().Path() + ": " + std::string(kind);
    if (slot >= slots.size() || !slots[slot]) {
        Log::Error(where + " has no bag slot " + std::to_string(slot + 1) +
                   " (GarbageResourcePosition children: " + std::to_string(slots.size()) + ")");
        return false;
    }
    Transform& parent = slots[slot]->transform();
    Scene& scene = carrier.scene();
    GameObject& clone = container.Instantiate(scene, bag, parent.position(), parent.rotation(), &parent);
    GarbageBag* created = clone.GetComponent<GarbageBag>();
    if (created == nullptr) {
        Log::Error(where + " bag template \"" + bag.name + "\" has no GarbageBag on its root");
        scene.Destroy(clone);
        return false;
    }
    bags.emplace_back(created);
    return true;
}

SOIREE_AUTHORED(GarbageBag, Field("pos1", &GarbageBag::pos1), Field("pos2", &GarbageBag::pos2),
                Field("pos3", &GarbageBag::pos3), Shown("FilledCounter", &GarbageBag::FilledCounter))
SOIREE_AUTHORED(GarbageResourcePosition)

}  // namespace soiree
