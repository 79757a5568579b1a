#pragma once
// A hidden button for recording clean footage: a click hides its own object, and nothing brings it
// back during the run.
#include "platform/scene.h"
#include "platform/ui.h"

namespace soiree {

class CreativeButton : public Component {
public:
    void Awake() override;
    void Set();

private:
    Ref<Button> _button;
};

}  // namespace soiree
