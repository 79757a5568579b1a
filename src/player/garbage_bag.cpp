/*
 * Opens bags in a carrier's slots and sends garbage pieces hopping into them. OpenGarbageBag
 * appends the new bag to the caller's list, and HopIntoBag aims a piece at the marker matching the
 * bag's FilledCounter. That counter is only read here, so the caller has to count the new piece
 * before asking for its hop.
 */
#include "player/garbage_bag.h"

#include <string>

#include "platform/authoring.h"
#include "platform/log.h"
#include "platform/tween.h"

namespace soiree {
namespace {

// A garbage piece hops into its bag and lies on its side there.
constexpr float kPackJumpPower = 2.0f;
constexpr float kPackJumpSeconds = 0.35f;
const Vector3 kPackedRotation{0.0f, 0.0f, 90.0f};
// So short that the piece lies on its side for practically the whole hop.
constexpr float kPackTurnSeconds = 0.0001f;

}  // namespace

// Counts from 1, so an empty bag (0) or a count above 3 has no marker, and HopIntoBag then aims at
// the slot's origin.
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
    // The index is zero-based but the message counts from 1: index 2 is reported as slot 3.
    if (slot >= slots.size() || !slots[slot]) {
        Log::Error(where + " has no bag slot " + std::to_string(slot + 1) +
                   " (GarbageResourcePosition children: " + std::to_string(slots.size()) + ")");
        return false;
    }
    Transform& parent = slots[slot]->transform();
    Scene& scene = carrier.scene();
    GameObject& clone = container.Instantiate(scene, bag, parent.position(), parent.rotation(), &parent);
    GarbageBag* created = clone.GetComponent<GarbageBag>();
    // The clone already hangs on the carrier when this check runs, so failure has to destroy it;
    // `bags` stays unchanged.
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

void HopIntoBag(GameObject& carrier, const GarbageBag& bag, Transform& slot, Transform& item) {
    const Transform* marker = bag.Marker(bag.FilledCounter);
    // The marker's world position is turned into the slot's space because the item moves as a
    // child of the slot. With an unrotated, unscaled slot at height 1 and a marker at 1.2, the
    // target height is 0.2.
    const Vector3 target = marker != nullptr ? slot.InverseTransformPoint(marker->position()) : Vector3(0.0f);
    Chain chain = tween::NewChain(carrier);
    // Both tweens are inserted at time zero so that hop and turn start together instead of one
    // after the other.
    chain.Insert(0.0f, tween::JumpLocal(item, target, kPackJumpPower, 1, kPackJumpSeconds));
    chain.Insert(0.0f, tween::RotateLocal(item, kPackedRotation, kPackTurnSeconds));
}

}  // namespace soiree
