/*
 * Saves pass from the caller to one writer thread through a single merged queue guarded by a
 * mutex. Hand merges changes in and raises a counter; Run takes the whole queue, writes it
 * unlocked and raises a second counter to match. The gap between the two counters is the work
 * still to try, and both the writer and WaitUntilTried sleep on it through one condition variable.
 */
#include "backends/sqlite/sqlite_save_worker.h"

#include <sqlite3.h>

#include <utility>

namespace soiree {

void StoreChanges::Absorb(StoreChanges newer) {
    // A newer clear replaces everything here; otherwise an older clearFirst stays set. For
    // example, {a:1, b:2} absorbing {b:3} gives {a:1, b:3}.
    if (newer.clearFirst) {
        *this = std::move(newer);
        return;
    }
    // merge moves over only the keys `newer` lacks, so its values win.
    newer.values.merge(values);
    values.swap(newer.values);
}

SqliteSaveWorker::SqliteSaveWorker(sqlite3* database, std::string name)
    : _database(database), _name(std::move(name)), _thread([this] { Run(); }) {}

SqliteSaveWorker::~SqliteSaveWorker() {
    {
        // Set under the mutex so the writer cannot miss the wake-up between testing its condition
        // and going to sleep. The join must precede closing the connection, which a last write may
        // still use.
        std::lock_guard lock(_mutex);
        _stopping = true;
    }
    _changed.notify_all();
    _thread.join();
    sqlite3_close(_database);
}

void SqliteSaveWorker::Hand(StoreChanges changes) {
    {
        std::lock_guard lock(_mutex);
        _queued.Absorb(std::move(changes));
        // Counted even for empty changes, which is what makes the writer retry a failed save.
        ++_handed;
    }
    _changed.notify_all();
}

void SqliteSaveWorker::WaitUntilTried() {
    std::unique_lock lock(_mutex);
    // Fixed at entry, so later hand-overs do not prolong the wait.
    const uint64_t handed = _handed;
    _changed.wait(lock, [&] { return _tried >= handed; });
}

SqliteSaveWorker::Status SqliteSaveWorker::CurrentStatus() const {
    std::lock_guard lock(_mutex);
    return {.holdsUnwritten = _writing || !_queued.Empty(), .error = _error, .failedWrites = _failedWrites};
}

void SqliteSaveWorker::Run() {
    std::unique_lock lock(_mutex);
    for (;;) {
        _changed.wait(lock, [this] { return _handed > _tried || _stopping; });
        // Stopping: what was handed over is still written, nothing else is tried.
        if (_handed == _tried)
            return;
        const uint64_t taken = _handed;
        StoreChanges changes = std::exchange(_queued, {});
        // While the write runs unlocked the queue may be empty, so this flag keeps CurrentStatus
        // reporting unwritten changes.
        _writing = true;
        lock.unlock();
        std::string error = changes.Empty() ? std::string() : Write(changes);
        lock.lock();
        _writing = false;
        if (!error.empty()) {
            // Hand-overs made during the write are newer, so they are laid over the failed ones.
            changes.Absorb(std::exchange(_queued, {}));
            _queued = std::move(changes);
            ++_failedWrites;
        }
        _error = std::move(error);
        // Uses the count from before the write: if 3 were taken and a fourth arrived meanwhile, 4
        // > 3 starts another round. A failure counts as tried too, so the loop sleeps instead of
        // retrying at once.
        _tried = taken;
        _changed.notify_all();
    }
}

std::string SqliteSaveWorker::Write(const StoreChanges& changes) {
    const auto execute = [this](const char* sql) {
        return sqlite3_exec(_database, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
    };
    // IMMEDIATE takes the write lock up front, so a busy file fails here before any row changes.
    bool ok = execute("BEGIN IMMEDIATE");
    if (ok && changes.clearFirst)
        ok = execute("DELETE FROM entries");
    sqlite3_stmt* upsert = nullptr;
    if (ok) {
        ok = sqlite3_prepare_v2(_database, "INSERT OR REPLACE INTO entries (key, value) VALUES (?, ?)", -1,
                                &upsert, nullptr) == SQLITE_OK;
    }
    for (auto entry = changes.values.begin(); ok && entry != changes.values.end(); ++entry) {
        // A stepped statement must be reset before it accepts new bindings.
        sqlite3_reset(upsert);
        sqlite3_bind_text(upsert, 1, entry->first.c_str(), static_cast<int>(entry->first.size()),
                          SQLITE_TRANSIENT);
        sqlite3_bind_int64(upsert, 2, entry->second);
        ok = sqlite3_step(upsert) == SQLITE_DONE;
    }
    sqlite3_finalize(upsert);
    if (ok)
        ok = execute("COMMIT");
    if (ok)
        return {};
    // The message is read before ROLLBACK, which would overwrite it. Some errors make SQLite roll
    // back by itself, hence the autocommit test.
    std::string error = _name + ": saving failed: " + sqlite3_errmsg(_database);
    if (!sqlite3_get_autocommit(_database))
        execute("ROLLBACK");
    return error;
}

}  // namespace soiree
