#pragma once
// A key-value store that lives in memory only: the store of tests and of runs that ask for no
// file. Save() succeeds and counts how often it was called (TrySave() saves the same way and is
// counted on its own as well), unless a test made saves fail to see how the game copes with a file
// it cannot write.
#include <map>

#include "platform/store.h"

namespace soiree {

class MemoryStore final : public KeyValueStore {
public:
    int32_t GetInt(std::string_view key, int32_t defaultValue = 0) const override;
    void SetInt(std::string_view key, int32_t value) override;
    bool HasKey(std::string_view key) const override;
    void DeleteAll() override;
    bool Save() override;
    // Counted apart from Save(), so a test can tell a save during play from a waiting one.
    bool TrySave() override;
    std::vector<std::pair<std::string, int32_t>> Entries() const override;
    bool HasUnsavedChanges() const override { return _unsaved; }
    std::string lastSaveError() const override { return _lastSaveError; }

    // Every Save() from now on fails with `reason` (and keeps the changes); empty: saves work again.
    void FailSaves(std::string reason) { _failReason = std::move(reason); }
    int saveCount() const { return _saveCount; }
    int trySaveCount() const { return _trySaveCount; }

private:
    std::map<std::string, int32_t, std::less<>> _values;
    int _saveCount = 0;
    int _trySaveCount = 0;
    bool _unsaved = false;
    std::string _failReason;
    std::string _lastSaveError;
};

}  // namespace soiree
