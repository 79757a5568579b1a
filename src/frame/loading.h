#pragma once
// The loading screen's bar: two seconds after the loading scene starts, the main scene begins to
// load in the background and the bar fills with its progress until the main scene replaces this
// one.
#include <memory>

#include "platform/routines.h"
#include "platform/scene.h"
#include "platform/scene_loading.h"
#include "platform/ui.h"

namespace soiree {

class Loading : public Component {
public:
    Ref<Image> image;

    void Start() override;

private:
    Routine WaitThenLoad();
    SteppedRoutine FillWhileLoading();

    std::shared_ptr<const SceneLoadOperation> _asyncLoad;
};

}  // namespace soiree
