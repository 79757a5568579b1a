#pragma once
// The persistent key-value store: signed 32-bit integers by text key. Writes are held in memory
// and written by Save() in one transaction, so a crash or kill between SetInt and Save loses only
// the unsaved values and never leaves a half-written store. Main thread only.
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace soiree {

class KeyValueStore {
public:
    virtual ~KeyValueStore() = default;

    virtual int32_t GetInt(std::string_view key, int32_t defaultValue = 0) const = 0;
    virtual void SetInt(std::string_view key, int32_t value) = 0;
    virtual bool HasKey(std::string_view key) const = 0;
    // Removes every key; like every change it reaches the backing file at the next Save().
    virtual void DeleteAll() = 0;
    // Writes all pending changes at once. Returns false (and logs why) when the backend failed;
    // the pending changes are then kept for the next try.
    virtual bool Save() = 0;
    // Every key with its current value (pending changes included), ordered by key.
    virtual std::vector<std::pair<std::string, int32_t>> Entries() const = 0;
};

}  // namespace soiree

namespace soiree {

// The store the game reads and writes, like a process-wide preferences file: the application (or
// a test) installs one for the length of a run with ScopedPlayerStore. Using it with none
// installed is a programming error reported through the log and a debug assertion.
KeyValueStore& PlayerStore();
bool HasPlayerStore();

class ScopedPlayerStore {
public:
    explicit ScopedPlayerStore(KeyValueStore& store);
    ~ScopedPlayerStore();
    ScopedPlayerStore(const ScopedPlayerStore&) = delete;
    ScopedPlayerStore& operator=(const ScopedPlayerStore&) = delete;

private:
    KeyValueStore* _previous;
};

}  // namespace soiree
