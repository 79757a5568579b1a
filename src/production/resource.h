#pragma once
// An item: a banknote, a drink or a piece of garbage, cloned from a template and carried, set down,
// handed over or thrown away by others. Its collectable flag and collider are switched through two
// delayed toggles; a garbage item shows one of its looks drawn at random until it is picked up.
#include <vector>

#include "platform/container.h"
#include "platform/physics.h"
#include "platform/routines.h"
#include "platform/scene.h"
#include "production/resource_types.h"

namespace soiree {

class ResourcePosition;

class Resource : public Component {
public:
    // Delays of the two toggles, in milliseconds of scaled time.
    static constexpr int kCollectableDelayMs = 500;
    static constexpr int kColliderDelayMs = 100;

    ResourceTypes resourceType = ResourceTypes::None;
    int32_t resourceValue = 1;
    Ref<GameObject> jija;  // a drink's visible contents
    // The owner that made the item (a bar, a placement or the cap station), if any; never read.
    Ref<Component> Generator;
    Ref<Component> Collector;
    Ref<Component> QueueCollector;
    // The table slot the item occupies while set down on a placement.
    Ref<::soiree::ResourcePosition> ResourcePosition;
    std::vector<Ref<GameObject>> Variants;  // garbage looks; entry 0 is the look once picked up
    int32_t RandomInt = 0;

    // Clones `prefab` at world position `pos` (identity rotation) under `resParent` through
    // `container` (built, injected, woken), starts ToggleCollectable(collectable), turns a banknote
    // to (0, 90, 0) over 0.1 s, and records the owners. The prefab must hold a Resource on its root.
    static Resource& Create(Container& container, Scene& scene, const Template& prefab, Transform* resParent,
                            const Vector3& pos, bool collectable, Component* generator = nullptr,
                            Component* collector = nullptr, Component* queueCollector = nullptr);

    ResourceTypes ResourceType() const { return resourceType; }
    int32_t ResourceValue() const { return resourceValue; }
    bool IsCollectable() const { return _isCollectable; }

    void Awake() override;
    void Start() override;

    // After 500 ms sets IsCollectable; every call completes, the last to complete wins.
    void ToggleCollectable(bool toggle);
    // After 100 ms enables or disables the item's collider.
    void ToggleCollider(bool toggle);
    // Garbage: hides the look drawn for the floor and shows look 0.
    void RespawnType();
    // Hides the drink's contents.
    void Jija();
    // Hides the object of the first UI image on the item or below it, if there is one.
    void GarbageOffImage();

private:
    Routine SetCollectableLater(bool toggle);
    Routine SetColliderLater(bool toggle);

    Ref<Collider> _collider;
    bool _isCollectable = true;
};

}  // namespace soiree
