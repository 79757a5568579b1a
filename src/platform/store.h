#pragma once
// The persistent key-value store: signed 32-bit integers by text key. Writes are held in memory
// and written by Save() in one transaction, so a crash or kill between SetInt and Save loses only
// the unsaved values and never leaves a half-written store. Main thread only.
//
// Keys are byte strings: a key read from a file need not be valid UTF-8, and whoever shows keys
// (a dump, a log line) escapes what is not.
#include <chrono>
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
    // the pending changes are then kept for the next try and lastSaveError() says what failed.
    virtual bool Save() = 0;
    // Like Save(), but never holds up the caller for the backing file: for saves in the middle of
    // play, which must not hold up a frame. A store may write in the background; a write that
    // failed there is then reported by a later call (false, lastSaveError() says why), and its
    // changes are kept and tried again. A store that never waits saves as Save() does.
    virtual bool TrySave() { return Save(); }
    // Every key with its current value (pending changes included), ordered by key.
    virtual std::vector<std::pair<std::string, int32_t>> Entries() const = 0;

    // Whether a Save() would write anything. A store that cannot tell answers true.
    virtual bool HasUnsavedChanges() const { return true; }
    // Why the last Save() failed; empty after a successful one.
    virtual std::string lastSaveError() const { return {}; }
};

}  // namespace soiree

namespace soiree {

// The store of the current game, like a process-wide preferences file: the front end (or a test)
// chooses it when the game's runtime is made (GameRuntimeDef::store). Using it when the current
// runtime has none is a programming error reported through the log and a debug assertion.
KeyValueStore& PlayerStore();
bool HasPlayerStore();

}  // namespace soiree

namespace soiree {

// The value stored under `key` for a reader that restores its state from it: the value when it
// lies within lowest..highest, `defaultValue` when the key is missing. A value outside makes no
// sense to the reader (a built flag of -1000, coins below zero): it is logged as an error with
// the key, the value and `where` (the reader, e.g. "MainRoom/Sofa1: Collector"), replaced in the
// store by `defaultValue`, and `defaultValue` is returned.
int32_t RestoreStoredInt(KeyValueStore& store, std::string_view key, int32_t defaultValue, int32_t lowest,
                         int32_t highest, std::string_view where);

}  // namespace soiree

namespace soiree {

// `key` for a person to read: bytes that are not part of valid UTF-8 are written as \xNN.
std::string PrintableKey(std::string_view key);

}  // namespace soiree

namespace soiree {

// `when` in UTC as it ends the name of a store kept aside because it could not be read:
// "20270101T013912Z".
std::string UtcStamp(std::chrono::system_clock::time_point when);

}  // namespace soiree
