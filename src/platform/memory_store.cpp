#include "platform/memory_store.h"

namespace soiree {

bool MemoryStore::Save() {
    ++_saveCount;
    SetSaveError(_failReason);
    if (!_failReason.empty())
        return false;
    MarkSaved();
    return true;
}

}  // namespace soiree
