#include "backends/sqlite/sqlite_store.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <limits>
#include <system_error>
#include <thread>

#include "platform/log.h"
#include "platform/regular_file.h"

namespace soiree {
namespace {

namespace fs = std::filesystem;

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS entries (key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL)";
// A database file is at least one page; anything shorter is a store cut off before its first
// write, which SQLite would silently treat as empty and overwrite.
constexpr off_t kSmallestDatabase = 512;
// How often Open tries again for the lock of a store that another game holds.
constexpr std::chrono::milliseconds kLockRetryPause{50};

std::string LastError(sqlite3* database) {
    return database ? sqlite3_errmsg(database) : "out of memory";
}

// What reading a file as a store found.
enum class ReadOutcome { Ok, Corrupt, Busy, Failed };

struct ReadResult {
    ReadOutcome outcome = ReadOutcome::Ok;
    std::string error;
};

// Only SQLite's own verdict makes a file corrupt; a lock or a full disk says nothing about it.
ReadResult Failure(sqlite3* database, int code) {
    ReadOutcome outcome = ReadOutcome::Failed;
    switch (code & 0xff) {
        case SQLITE_NOTADB:
        case SQLITE_CORRUPT:
        case SQLITE_FORMAT:
            outcome = ReadOutcome::Corrupt;
            break;
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            outcome = ReadOutcome::Busy;
            break;
        default:
            break;
    }
    return {outcome, LastError(database)};
}

ReadResult CorruptBecause(std::string why) {
    return {ReadOutcome::Corrupt, std::move(why)};
}

// Runs one statement without results; returns SQLITE_OK or the error code.
int Execute(sqlite3* database, const char* sql) {
    return sqlite3_exec(database, sql, nullptr, nullptr, nullptr);
}

// The first column of the first row of `sql` as text (empty when there is no row).
ReadResult QueryText(sqlite3* database, const char* sql, std::string& text) {
    sqlite3_stmt* query = nullptr;
    int code = sqlite3_prepare_v2(database, sql, -1, &query, nullptr);
    if (code == SQLITE_OK)
        code = sqlite3_step(query);
    ReadResult result;
    if (code == SQLITE_ROW) {
        const auto* bytes = static_cast<const char*>(sqlite3_column_blob(query, 0));
        text.assign(bytes ? bytes : "", static_cast<size_t>(sqlite3_column_bytes(query, 0)));
    } else if (code != SQLITE_DONE) {
        result = Failure(database, code);
    }
    sqlite3_finalize(query);
    return result;
}

// Whether the table of entries has one unique index on the key alone (its primary key does), so
// that a save replaces a key's row instead of adding another.
ReadResult HasUniqueKeys(sqlite3* database, bool& unique) {
    std::string count;
    ReadResult result = QueryText(database,
                                  "SELECT count(*) FROM pragma_index_list('entries') AS list "
                                  "WHERE list.\"unique\" = 1 "
                                  "AND (SELECT count(*) FROM pragma_index_info(list.name)) = 1 "
                                  "AND (SELECT name FROM pragma_index_info(list.name)) = 'key'",
                                  count);
    unique = count != "0";
    return result;
}

// Rewrites a table of entries made without its primary key (where every save added rows) as the
// store's own table, keeping the latest row of each key. One transaction: all or nothing.
ReadResult AddPrimaryKey(sqlite3* database) {
    constexpr const char* kMigrate =
        "BEGIN IMMEDIATE;"
        "CREATE TABLE entries_keyed (key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL);"
        "INSERT OR REPLACE INTO entries_keyed (key, value) SELECT key, value FROM entries ORDER BY rowid;"
        "DROP TABLE entries;"
        "ALTER TABLE entries_keyed RENAME TO entries;"
        "COMMIT";
    if (const int code = Execute(database, kMigrate); code != SQLITE_OK) {
        ReadResult result = Failure(database, code);
        if (!sqlite3_get_autocommit(database))
            Execute(database, "ROLLBACK");
        return result;
    }
    return {};
}

// Checks the open database and reads every entry into `values`. `name` names the store in the log.
ReadResult ReadEntries(sqlite3* database, const std::string& name, MapStore::Values& values) {
    std::string verdict;
    if (ReadResult check = QueryText(database, "PRAGMA integrity_check", verdict);
        check.outcome != ReadOutcome::Ok) {
        return check;
    }
    if (verdict != "ok")
        return CorruptBecause("it fails the integrity check: " + PrintableKey(verdict));
    std::string tableType;
    if (ReadResult found =
            QueryText(database, "SELECT type FROM sqlite_master WHERE name = 'entries'", tableType);
        found.outcome != ReadOutcome::Ok) {
        return found;
    }
    if (tableType.empty()) {
        if (const int code = Execute(database, kCreateTable); code != SQLITE_OK)
            return Failure(database, code);
    }
    sqlite3_stmt* query = nullptr;
    if (sqlite3_prepare_v2(database, "SELECT key, value FROM entries", -1, &query, nullptr) != SQLITE_OK) {
        // A table of that name with other columns belongs to something else.
        const int code = sqlite3_errcode(database);
        ReadResult result =
            code == SQLITE_ERROR ? CorruptBecause(LastError(database)) : Failure(database, code);
        sqlite3_finalize(query);
        return result;
    }
    ReadResult result;
    size_t rows = 0;
    for (;;) {
        const int step = sqlite3_step(query);
        if (step == SQLITE_DONE)
            break;
        if (step != SQLITE_ROW) {
            result = Failure(database, step);
            break;
        }
        // Keys are read as bytes: a key that is not UTF-8 is kept as it is, not refused.
        const auto* keyBytes = static_cast<const char*>(sqlite3_column_blob(query, 0));
        const int keyType = sqlite3_column_type(query, 0);
        if ((keyType != SQLITE_TEXT && keyType != SQLITE_BLOB) ||
            sqlite3_column_type(query, 1) != SQLITE_INTEGER) {
            result = CorruptBecause("an entry that is not a text key with an integer value");
            break;
        }
        std::string key(keyBytes ? keyBytes : "", static_cast<size_t>(sqlite3_column_bytes(query, 0)));
        const sqlite3_int64 value = sqlite3_column_int64(query, 1);
        if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max()) {
            result = CorruptBecause("the value of \"" + PrintableKey(key) + "\" is out of the 32-bit range");
            break;
        }
        values.insert_or_assign(std::move(key), static_cast<int32_t>(value));
        ++rows;
    }
    sqlite3_finalize(query);
    if (result.outcome != ReadOutcome::Ok || tableType != "table")
        return result;
    bool unique = true;
    if (ReadResult checked = HasUniqueKeys(database, unique); checked.outcome != ReadOutcome::Ok || unique)
        return checked;
    if (ReadResult migrated = AddPrimaryKey(database); migrated.outcome != ReadOutcome::Ok)
        return migrated;
    Log::Warning(name + ": its table of entries had no primary key (" + std::to_string(rows) + " rows for " +
                 std::to_string(values.size()) +
                 " keys); it was rewritten with one row per key, the latest value of each kept");
    values.clear();
    return ReadEntries(database, name, values);
}

// Renames an unreadable file aside under a name nothing else uses. Returns the new path, or an
// empty one with `error` set.
fs::path MoveAside(const fs::path& path, std::string& error) {
    const std::string base = path.string() + ".corrupt-" + UtcStamp(std::chrono::system_clock::now());
    fs::path target = base;
    std::error_code failure;
    for (int attempt = 2; fs::exists(fs::symlink_status(target, failure)); ++attempt) {
        target = base + "-" + std::to_string(attempt);
    }
    fs::rename(path, target, failure);
    if (failure) {
        error = "cannot rename it aside: " + failure.message();
        return {};
    }
    // The journal of the unreadable file belongs to it, not to the fresh store.
    fs::path journal = path.string() + "-journal";
    if (fs::is_regular_file(fs::symlink_status(journal, failure)))
        fs::rename(journal, target.string() + "-journal", failure);
    return target;
}

// The store file, opened without following links and checked to be a regular file, and locked.
struct StoreFile {
    int descriptor = -1;
    bool created = false;  // made by this open: empty, and nobody's progress yet
    off_t size = 0;

    void Close() {
        if (descriptor >= 0)
            ::close(descriptor);
        descriptor = -1;
    }
};

// Returns an empty string or what is wrong.
std::string OpenStoreFile(const fs::path& path, std::chrono::milliseconds busyTimeout, StoreFile& file) {
    constexpr int kFlags = O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
    file.descriptor = ::open(path.c_str(), O_RDWR | kFlags);
    if (file.descriptor < 0 && (errno == EACCES || errno == EROFS))
        file.descriptor = ::open(path.c_str(), O_RDONLY | kFlags);
    if (file.descriptor < 0 && errno == ENOENT) {
        file.descriptor = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | kFlags, 0644);
        file.created = file.descriptor >= 0;
    }
    if (file.descriptor < 0)
        return std::string("cannot open it: ") + std::strerror(errno);
    struct stat info {};
    if (::fstat(file.descriptor, &info) != 0 || !S_ISREG(info.st_mode)) {
        file.Close();
        return "is not a regular file; progress is kept only in a regular file";
    }
    file.size = info.st_size;
    const auto deadline = std::chrono::steady_clock::now() + busyTimeout;
    while (::flock(file.descriptor, LOCK_EX | LOCK_NB) != 0) {
        if (errno != EWOULDBLOCK || std::chrono::steady_clock::now() >= deadline) {
            const bool busy = errno == EWOULDBLOCK;
            file.Close();
            return busy ? "the progress file is in use by another game"
                        : std::string("cannot lock it: ") + std::strerror(errno);
        }
        std::this_thread::sleep_for(kLockRetryPause);
    }
    return {};
}

// Where the store really lives: the path itself, or the regular file a link leads to. Returns an
// empty path and sets `error` for anything that must not be opened.
fs::path ResolveStorePath(const fs::path& path, std::string& error) {
    if (std::string problem = RegularFileProblem(path); !problem.empty()) {
        error = problem + "; progress is kept only in a regular file";
        return {};
    }
    std::error_code failure;
    if (!fs::is_symlink(fs::symlink_status(path, failure)))
        return path;
    fs::path real = fs::canonical(path, failure);
    if (failure) {
        error = "cannot follow its link: " + failure.message();
        return {};
    }
    return real;
}

}  // namespace

std::unique_ptr<SqliteStore> SqliteStore::Open(const fs::path& path, std::string& error, fs::path* movedAside,
                                               std::chrono::milliseconds busyTimeout) {
    error.clear();
    const std::string name = "store " + path.string();
    std::error_code failure;
    if (path.has_parent_path())
        fs::create_directories(path.parent_path(), failure);
    if (failure) {
        error = name + ": cannot create its folder: " + failure.message();
        return nullptr;
    }
    const fs::path real = ResolveStorePath(path, error);
    if (real.empty()) {
        error = name + ": " + error;
        return nullptr;
    }

    // At most twice: the file as found, then the fresh one after an unreadable file was moved aside.
    for (int attempt = 0; attempt < 2; ++attempt) {
        StoreFile file;
        if (std::string fileError = OpenStoreFile(real, busyTimeout, file); !fileError.empty()) {
            error = name + ": " + fileError;
            return nullptr;
        }
        MapStore::Values values;
        sqlite3* database = nullptr;
        ReadResult read;
        if (!file.created && file.size < kSmallestDatabase) {
            read = CorruptBecause(file.size == 0 ? "it is empty" : "it is too short to be a database");
        } else if (const int code = sqlite3_open_v2(real.c_str(), &database,
                                                    SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOFOLLOW, nullptr);
                   code != SQLITE_OK) {
            read = Failure(database, code);
        } else {
            sqlite3_busy_timeout(database, static_cast<int>(busyTimeout.count()));
            read = ReadEntries(database, name, values);
        }
        if (read.outcome == ReadOutcome::Ok) {
            return std::unique_ptr<SqliteStore>(
                new SqliteStore(database, file.descriptor, real, std::move(values)));
        }
        sqlite3_close(database);
        if (read.outcome == ReadOutcome::Busy) {
            file.Close();
            error = name + ": the progress file is in use by another game (" + read.error + ")";
            return nullptr;
        }
        if (read.outcome == ReadOutcome::Failed || attempt > 0) {
            // A store this open made and could not set up (a full disk) is nobody's progress.
            if (file.created)
                fs::remove(real, failure);
            file.Close();
            error = name + ": cannot be opened: " + read.error;
            return nullptr;
        }
        std::string moveError;
        const fs::path aside = MoveAside(real, moveError);
        file.Close();
        if (aside.empty()) {
            error = name + " cannot be read (" + read.error + ") and " + moveError;
            return nullptr;
        }
        Log::Error(name + " cannot be read (" + read.error + "); it was moved to " + aside.string() +
                   " and the game starts with fresh progress");
        if (movedAside != nullptr)
            *movedAside = aside;
    }
    return nullptr;
}

SqliteStore::SqliteStore(sqlite3* database, int lockFile, fs::path path, Values values)
    : MapStore(std::move(values)),
      _worker(std::make_unique<SqliteSaveWorker>(database, "store " + path.string())),
      _lockFile(lockFile),
      _path(std::move(path)) {}

SqliteStore::~SqliteStore() {
    _worker.reset();
    // Closed after SQLite: closing any descriptor of the file drops the process's locks on it.
    ::close(_lockFile);
}

bool SqliteStore::HasUnsavedChanges() const {
    return MapStore::HasUnsavedChanges() || _worker->CurrentStatus().holdsUnwritten;
}

void SqliteStore::HandChanges() {
    StoreChanges changes;
    changes.clearFirst = _clearPending;
    for (const std::string& key : _changedKeys) changes.values.emplace(key, values().at(key));
    _changedKeys.clear();
    _clearPending = false;
    MarkSaved();
    _worker->Hand(std::move(changes));
}

bool SqliteStore::TakeWriteOutcome() {
    const SqliteSaveWorker::Status status = _worker->CurrentStatus();
    SetSaveError(status.error);
    if (status.error.empty())
        return true;
    if (status.failedWrites > _loggedFailures) {
        _loggedFailures = status.failedWrites;
        Log::Error(status.error + "; the changes are kept for the next save");
    }
    return false;
}

bool SqliteStore::Save() {
    if (!HasUnsavedChanges()) {
        SetSaveError({});
        return true;
    }
    HandChanges();
    _worker->WaitUntilTried();
    return TakeWriteOutcome();
}

bool SqliteStore::TrySave() {
    if (!HasUnsavedChanges()) {
        SetSaveError({});
        return true;
    }
    HandChanges();
    return TakeWriteOutcome();
}

}  // namespace soiree
