#pragma once
// The pizza counter: once built, while a character stands in its zone, it lays collectable pizzas
// on its own shelf, one every trunc(50 / resourceCountInSec) fixed steps, until the shelf holds
// maxResourceCount. The shelf spots are the ResourcePosition slots below the counter; each layer
// uses `floors` of them, one changePerFloor above the last. The counter is bought at its construction
// site (`openObject`); the built state is stored under the counter's instance key, so a counter paid
// for stays built across restarts and opens showing its looks (`view`) instead of its site.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/container.h"
#include "platform/scene.h"
#include "platform/store.h"

namespace soiree {

class GeneratorColliderPizza;
class PlayerSettings;
class Resource;
class ResourcePosition;

class GeneratorPizza : public Component {
public:
    Template resource;  // a pizza: holds a Resource on its root
    float resourceCountInSec = 0.5f;
    float maxResourceCount = 18.0f;
    int32_t floors = 1;
    float changePerFloor = 0.3f;
    Ref<GameObject> view;        // the built counter's looks
    Ref<GameObject> openObject;  // its construction site, shown while the counter is not built

    void Construct(const PlayerSettings& playerSettings, KeyValueStore& store, Container& container);
    void Awake() override;
    void FixedUpdate() override;

    void ToggleIsBuilded(bool toggle);
    // Frees the place of `res` on the shelf.
    void DeleteResource(const Resource& res);

    bool IsBuilded() const { return _isBuilded; }
    const std::vector<Ref<Resource>>& Resources() const { return _resources; }
    bool IsGenerate() const;

private:
    void CreateResource();

    KeyValueStore* _store = nullptr;
    Container* _container = nullptr;
    std::vector<Ref<ResourcePosition>> _resourseSpawnPositions;
    Ref<GeneratorColliderPizza> _generatorCollider;
    int32_t _timer = 0;
    int32_t _compareValue = 0;
    std::string _buildKey;
    bool _isBuilded = false;
    std::vector<Ref<Resource>> _resources;
};

}  // namespace soiree
