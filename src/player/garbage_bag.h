#pragma once
// A bag on a carrier's back holding up to three garbage pieces, and the marker of one bag slot.
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/container.h"
#include "platform/scene.h"

namespace soiree {

class GarbageBag : public Component {
public:
    static constexpr int32_t kCapacity = 3;

    // Where the first, second and third piece goes.
    Ref<Transform> pos1;
    Ref<Transform> pos2;
    Ref<Transform> pos3;
    int32_t FilledCounter = 0;

    // The marker of piece number `filled` (1 to 3), or null.
    Transform* Marker(int32_t filled) const;
};

// Marks one bag slot on a carrier's back; carriers find their slots among their descendants.
class GarbageResourcePosition : public Component {};

// Opens a new bag from `bag` in the carrier's bag slot `slot` and appends it to `bags`; false, with
// an error naming the carrier (`kind` is its type), when the slot is missing or the template has no
// GarbageBag on its root.
bool OpenGarbageBag(const Component& carrier, std::string_view kind, Container& container,
                    const Template& bag, const std::vector<Ref<GarbageResourcePosition>>& slots, size_t slot,
                    std::vector<Ref<GarbageBag>>& bags);

// Sends `item`, already parented to the bag slot `slot`, hopping onto the marker of `bag`'s latest
// piece, where it lies on its side; the hop runs on a chain owned by `carrier`.
void HopIntoBag(GameObject& carrier, const GarbageBag& bag, Transform& slot, Transform& item);

}  // namespace soiree
