#pragma once
// A key-value store that lives in memory only: the store of tests and of runs that ask for no
// file. Save() succeeds and counts how often it was called (TrySave() saves the same way and is
// counted on its own as well), unless a test made saves fail to see how the game copes with a file
// it cannot write.
#include "platform/map_store.h"

namespace soiree {

class MemoryStore final : public MapStore {
public:
    bool Save() override;
    // Counted apart from Save(), so a test can tell a save during play from a waiting one.
    bool TrySave() override;

    // Every Save() from now on fails with `reason` (and keeps the changes); empty: saves work again.
    void FailSaves(std::string reason) { _failReason = std::move(reason); }
    int saveCount() const { return _saveCount; }
    int trySaveCount() const { return _trySaveCount; }

private:
    int _saveCount = 0;
    int _trySaveCount = 0;
    std::string _failReason;
};

}  // namespace soiree
