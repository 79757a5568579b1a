/*
 * Start launches a timed wait, which hands over to a stepped routine that begins the load and
 * copies its progress into the bar once a frame.
 */
#include "frame/loading.h"

#include <algorithm>

#include "platform/authoring.h"
#include "platform/log.h"

namespace soiree {
namespace {

constexpr int kWaitBeforeLoadMs = 2000;
constexpr const char* kMainScene = "MainScene";
// The load reports this once its data is in; only activation brings it to 1.
constexpr float kLoadedProgress = 0.9f;

}  // namespace

void Loading::Start() {
    WaitThenLoad();
}

Routine Loading::WaitThenLoad() {
    co_await Delay(kWaitBeforeLoadMs);
    StartStepped("FillWhileLoading", FillWhileLoading());
}

SteppedRoutine Loading::FillWhileLoading() {
    const SceneLoaderLink* link = scene().GetSystem<SceneLoaderLink>();
    // Without a loader no load begins and the bar stays as it is.
    if (link == nullptr) {
        Log::Error(gameObject().Path() + ": Loading finds no scene loader in its scene");
        co_return;
    }
    _asyncLoad = link->loader().LoadSceneAsync(kMainScene);
    while (_asyncLoad && !_asyncLoad->isDone()) {
        // A progress of 0.45 fills half the bar; past 0.9 the clamp keeps it at full.
        if (image)
            image->SetFillAmount(std::clamp(_asyncLoad->progress() / kLoadedProgress, 0.0f, 1.0f));
        co_await NextFrame();
    }
}

SOIREE_AUTHORED(Loading, Field("image", &Loading::image))

}  // namespace soiree
