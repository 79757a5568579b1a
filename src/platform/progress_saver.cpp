#include "platform/progress_saver.h"

#include <thread>

#include "platform/log.h"

namespace soiree {

void ProgressSaver::Tick(float unscaledDeltaTime) {
    _sinceSave += unscaledDeltaTime;
    if (_tutorialRunning)
        return;
    if (!_saveSoon && _sinceSave < kSaveInterval)
        return;
    // A failed try waits a whole interval before the next, so a broken disk does not cost every
    // frame a try. A failing saver asks again even without new changes: a store writing in the
    // background tells how its last write went only when asked.
    if (_store.HasUnsavedChanges() || failing())
        Finish(_store.TrySave());
    _saveSoon = false;
    _sinceSave = 0.0f;
}

bool ProgressSaver::SaveNow() {
    _sinceSave = 0.0f;
    _saveSoon = false;
    for (int attempt = 1; attempt <= kSaveAttempts; ++attempt) {
        if (_store.Save())
            return Finish(true);
        if (attempt < kSaveAttempts)
            std::this_thread::sleep_for(kRetryPause);
    }
    return Finish(false);
}

bool ProgressSaver::Finish(bool saved) {
    if (saved) {
        if (failing())
            Log::Info("The progress is saved again");
        _lastError.clear();
        return true;
    }
    const std::string reason = _store.lastSaveError();
    _lastError = reason.empty() ? "the store could not save" : reason;
    return false;
}

}  // namespace soiree
