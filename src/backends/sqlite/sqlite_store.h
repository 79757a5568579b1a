#pragma once
// The game's persistent store on an SQLite file.
//
// Every value is read into memory when the store opens; SetInt and DeleteAll change memory only,
// and reads always answer from memory. A save hands a copy of the changed values to the store's
// save worker, which owns the SQLite connection from then on and writes each batch in one
// transaction, so a crash or kill loses only the values not yet written and never leaves a
// half-written file. TrySave returns at once; Save waits until everything handed over was tried.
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

#include "backends/sqlite/sqlite_save_worker.h"
#include "platform/map_store.h"

struct sqlite3;

namespace soiree {

class SqliteStore final : public MapStore {
public:
    // How long Open waits for a store that another program or game holds, and how long a write
    // waits for another program's lock on the file.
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

    // Hands the changes to the worker and waits for its write, which waits for another program's
    // lock up to the busy timeout. Logs a failed write once.
    bool Save() override;
    // Hands the changes to the worker and returns at once, without waiting for the file or the
    // disk. Returns false (and logs it once) when the worker's last finished write failed: its
    // changes are kept and tried again with this hand-over.
    bool TrySave() override;
    // Also while the worker holds changes it has not written.
    bool HasUnsavedChanges() const override;

    // The file the store lives in (a symbolic link resolved).
    const std::filesystem::path& path() const { return _path; }

private:
    SqliteStore(sqlite3* database, int lockFile, std::filesystem::path path, Values values);

    // Gives the worker a copy of what changed since the last hand-over.
    void HandChanges();
    // Takes in how the worker's last finished write went; returns whether it wrote everything.
    bool TakeWriteOutcome();

    // A save writes the changed keys only, after emptying the table when every key was removed.
    void KeyChanged(std::string_view key) override { _changedKeys.emplace(key); }
    void AllDeleted() override {
        _changedKeys.clear();
        _clearPending = true;
    }

    std::unique_ptr<SqliteSaveWorker> _worker;  // owns the connection
    int _lockFile;                              // descriptor of the store file, holding its exclusive lock
    std::filesystem::path _path;
    std::set<std::string, std::less<>> _changedKeys;
    bool _clearPending = false;
    uint64_t _loggedFailures = 0;  // the worker's failed writes already logged
};

}  // namespace soiree
