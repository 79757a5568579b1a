#pragma once
// Shows an object once the main scene is loaded, checked every physics step.
#include <string_view>

#include "platform/scene.h"

namespace soiree {

class AwakeOnLoad : public Component {
public:
    static constexpr std::string_view SceneName = "MainScene";

    Ref<GameObject> obj;

    void FixedUpdate() override;
};

}  // namespace soiree
