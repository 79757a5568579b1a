#include "platform/memory_store.h"

namespace soiree {

int32_t MemoryStore::GetInt(std::string_view key, int32_t defaultValue) const {
    auto found = _values.find(key);
    return found == _values.end() ? defaultValue : found->second;
}

void MemoryStore::SetInt(std::string_view key, int32_t value) {
    _values.insert_or_assign(std::string(key), value);
    _unsaved = true;
}

bool MemoryStore::HasKey(std::string_view key) const {
    return _values.find(key) != _values.end();
}

void MemoryStore::DeleteAll() {
    _values.clear();
    _unsaved = true;
}

bool MemoryStore::Save() {
    ++_saveCount;
    _lastSaveError = _failReason;
    if (!_failReason.empty())
        return false;
    _unsaved = false;
    return true;
}

bool MemoryStore::TrySave() {
    ++_trySaveCount;
    return Save();
}

std::vector<std::pair<std::string, int32_t>> MemoryStore::Entries() const {
    return {_values.begin(), _values.end()};
}

}  // namespace soiree
