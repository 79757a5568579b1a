#pragma once
// The game's persistent store on an SQLite file.
//
// Every value is read into memory when the store opens; SetInt and DeleteAll change memory only,
// and Save() writes the pending changes in one transaction, so a crash or kill between SetInt and
// Save loses only the unsaved values and never leaves a half-written file.
//
// What Open does with the path:
// - Only a regular file (or a missing one, which is created) can hold a store. A folder, device,
//   FIFO or socket is refused and never renamed or written; a symbolic link is followed only to a
//   regular file.
// - The store holds an exclusive lock on its file for as long as it lives, so a second game on the
//   same file is refused ("in use by another game") instead of overwriting the first one's
//   progress. A file that another program keeps locked for longer than the busy timeout is
//   refused the same way and left untouched.
// - A file that is not a database, fails SQLite's integrity check or holds something other than
//   the store's table of text keys and 32-bit integers (an empty or truncated file included) is
//   never overwritten: it is renamed aside to "<file>.corrupt-<UTC time>", one error is logged,
//   and the store starts empty in a new file at the same path.
// - A table of entries without its primary key on the key (where saves would add rows instead of
//   replacing them) is rewritten once, in one transaction, with one row per key, the latest row's
//   value kept, and one warning is logged.
// - Any other failure (a full disk, an I/O error) leaves the file as it is and is returned.
#include <chrono>
#include <filesystem>
#include <memory>
#include <set>
#include <string>

#include "platform/map_store.h"

struct sqlite3;

namespace soiree {

class SqliteStore final : public MapStore {
public:
    // How long Open waits for a store that another program or game holds, and how long a save
    // waits for a reader of the file to finish.
    static constexpr std::chrono::milliseconds kBusyTimeout{2000};

    // Opens or creates the store at `path`, creating missing parent folders. Returns nullptr and
    // sets `error` (naming the path and what is wrong) when no store can be used there.
    // `movedAside` gets the path an unreadable file was renamed to, or stays empty.
    static std::unique_ptr<SqliteStore> Open(const std::filesystem::path& path, std::string& error,
                                             std::filesystem::path* movedAside = nullptr,
                                             std::chrono::milliseconds busyTimeout = kBusyTimeout);
    ~SqliteStore() override;
    SqliteStore(const SqliteStore&) = delete;
    SqliteStore& operator=(const SqliteStore&) = delete;

    bool Save() override;
    // Does not wait for another connection's lock: SQLite's busy timeout is off for this save.
    bool TrySave() override;

    // The file the store lives in (a symbolic link resolved).
    const std::filesystem::path& path() const { return _path; }

private:
    SqliteStore(sqlite3* database, int lockFile, std::filesystem::path path, Values values,
                std::chrono::milliseconds busyTimeout);

    // A save writes the changed keys only, after emptying the table when every key was removed.
    void KeyChanged(std::string_view key) override { _changedKeys.emplace(key); }
    void AllDeleted() override {
        _changedKeys.clear();
        _clearPending = true;
    }

    sqlite3* _database;
    int _lockFile;  // descriptor of the store file, holding its exclusive lock
    std::filesystem::path _path;
    std::chrono::milliseconds _busyTimeout;
    std::set<std::string, std::less<>> _changedKeys;
    bool _clearPending = false;
};

}  // namespace soiree
