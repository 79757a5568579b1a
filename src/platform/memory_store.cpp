/*
 * Simulates saving: counts attempts, and marks changes saved unless a failure reason is set.
 */
#include "platform/memory_store.h"

namespace soiree {

bool MemoryStore::Save() {
    ++_saveCount;
    // An empty reason also clears the error left by an earlier failed save.
    SetSaveError(_failReason);
    if (!_failReason.empty())
        return false;
    MarkSaved();
    return true;
}

bool MemoryStore::TrySave() {
    ++_trySaveCount;
    return Save();
}

}  // namespace soiree
