#pragma once
// A trash decoration: on its first frame a clone of `TrashPrefab` is laid at this object's place,
// turned half round about the vertical axis. The clone is a root object and lives on its own.
#include "platform/container.h"
#include "platform/scene.h"

namespace soiree {

class GarbageVisualSupport : public Component {
public:
    Template TrashPrefab;

    void Construct(Container& container) { _container = &container; }
    void Start() override;

private:
    Container* _container = nullptr;
};

}  // namespace soiree
