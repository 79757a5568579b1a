/*
 * Holds the values in an ordered map, so Entries() comes out sorted by key. Both changing methods
 * update the map and the unsaved flag before calling their hook, so a backend's hook already sees
 * the new state.
 */
#include "platform/map_store.h"

namespace soiree {

int32_t MapStore::GetInt(std::string_view key, int32_t defaultValue) const {
    auto found = _values.find(key);
    return found == _values.end() ? defaultValue : found->second;
}

void MapStore::SetInt(std::string_view key, int32_t value) {
    _values.insert_or_assign(std::string(key), value);
    // Set even when the value equals the old one.
    _unsaved = true;
    KeyChanged(key);
}

bool MapStore::HasKey(std::string_view key) const {
    return _values.find(key) != _values.end();
}

void MapStore::DeleteAll() {
    _values.clear();
    _unsaved = true;
    AllDeleted();
}

std::vector<std::pair<std::string, int32_t>> MapStore::Entries() const {
    return {_values.begin(), _values.end()};
}

}  // namespace soiree
