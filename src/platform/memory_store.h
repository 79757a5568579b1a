#pragma once
// A key-value store that lives in memory only: the store of tests and of runs that ask for no
// file. Save() always succeeds and counts how often it was called.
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
    std::vector<std::pair<std::string, int32_t>> Entries() const override;

    int saveCount() const { return _saveCount; }

private:
    std::map<std::string, int32_t, std::less<>> _values;
    int _saveCount = 0;
};

}  // namespace soiree
