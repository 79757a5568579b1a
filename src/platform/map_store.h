#pragma once
// What every store keeps in memory: all its values in one map, read when it opens, changed by
// SetInt and DeleteAll, and whether a Save() has anything to write. A backend adds only how it
// opens and saves, and may follow each change to write just the changed keys.
#include <map>
#include <string>

#include "platform/store.h"

namespace soiree {

class MapStore : public KeyValueStore {
public:
    using Values = std::map<std::string, int32_t, std::less<>>;

    int32_t GetInt(std::string_view key, int32_t defaultValue = 0) const final;
    void SetInt(std::string_view key, int32_t value) final;
    bool HasKey(std::string_view key) const final;
    void DeleteAll() final;
    std::vector<std::pair<std::string, int32_t>> Entries() const final;
    // Changes made since the last save that wrote (or took over) them.
    bool HasUnsavedChanges() const override { return _unsaved; }
    std::string lastSaveError() const final { return _lastSaveError; }

protected:
    explicit MapStore(Values values = {}) : _values(std::move(values)) {}

    const Values& values() const { return _values; }
    // A save wrote (or took over) every change.
    void MarkSaved() { _unsaved = false; }
    // Why the save under way failed; empty once it starts or succeeds.
    void SetSaveError(std::string error) { _lastSaveError = std::move(error); }

    // Follow the changes, for a backend that writes only what changed: `key` was set, or every
    // key was removed.
    virtual void KeyChanged(std::string_view /*key*/) {}
    virtual void AllDeleted() {}

private:
    Values _values;
    bool _unsaved = false;
    std::string _lastSaveError;
};

}  // namespace soiree
