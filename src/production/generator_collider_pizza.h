#pragma once
// The pizza counter's zone: set while a character stands in it, playing its craft pose. Only
// characters (objects with an animation controller) count, so the avatar's second, wider volume
// and passing items change nothing.
#include "platform/physics.h"
#include "platform/scene.h"

namespace soiree {

class GeneratorColliderPizza : public Component {
public:
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

    bool IsGenerate() const { return _isGenerate; }

private:
    bool _isGenerate = false;
};

}  // namespace soiree
