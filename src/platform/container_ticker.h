#pragma once
// Steps a container's per-frame role (the Tick of its single services) from the scene's update
// phase. The ticker holds the container by reference: its owner keeps the container alive for as
// long as the scene runs its systems. Main thread only.
#include "platform/container.h"
#include "platform/scene.h"

namespace soiree {

class ContainerTicker : public SceneSystem {
public:
    explicit ContainerTicker(Container& container) : _container(container) {}
    void FrameUpdate(Scene&, float) override { _container.Tick(); }

private:
    Container& _container;
};

}  // namespace soiree
