#pragma once
// Scene holder of the item templates; the bars clone element 0 as their drink.
#include <vector>

#include "platform/scene.h"

namespace soiree {

class ResourceManager : public Component {
public:
    std::vector<Template> resources;

    const std::vector<Template>& Resources() const { return resources; }
};

}  // namespace soiree
