#include "backends/sqlite/sqlite_store.h"

#include <sqlite3.h>

#include <chrono>
#include <ctime>
#include <limits>
#include <system_error>

#include "platform/log.h"

namespace soiree {
namespace {

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS entries (key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL)";

std::string LastError(sqlite3* database) { return database ? sqlite3_errmsg(database) : "out of memory"; }

// Runs one statement without results; returns an empty string or the error.
std::string Execute(sqlite3* database, const char* sql) {
    char* message = nullptr;
    if (sqlite3_exec(database, sql, nullptr, nullptr, &message) == SQLITE_OK) return {};
    std::string error = message ? message : LastError(database);
    sqlite3_free(message);
    return error;
}

// Opens the file and reads every entry. Returns the database, or nullptr with `error` set.
sqlite3* OpenAndRead(const std::filesystem::path& path, std::map<std::string, int32_t, std::less<>>& values,
                     std::string& error) {
    sqlite3* database = nullptr;
    if (sqlite3_open_v2(path.c_str(), &database, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        error = LastError(database);
        sqlite3_close(database);
        return nullptr;
    }
    sqlite3_busy_timeout(database, 2000);
    error = Execute(database, kCreateTable);
    sqlite3_stmt* query = nullptr;
    if (error.empty() && sqlite3_prepare_v2(database, "SELECT key, value FROM entries", -1, &query, nullptr) != SQLITE_OK) {
        error = LastError(database);
    }
    while (error.empty()) {
        const int step = sqlite3_step(query);
        if (step == SQLITE_DONE) break;
        if (step != SQLITE_ROW) {
            error = LastError(database);
            break;
        }
        const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(query, 0));
        if (sqlite3_column_type(query, 1) != SQLITE_INTEGER || key == nullptr) {
            error = "an entry that is not a text key with an integer value";
            break;
        }
        const sqlite3_int64 value = sqlite3_column_int64(query, 1);
        if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max()) {
            error = "the value of \"" + std::string(key) + "\" is out of the 32-bit range";
            break;
        }
        values.insert_or_assign(key, static_cast<int32_t>(value));
    }
    sqlite3_finalize(query);
    if (!error.empty()) {
        sqlite3_close(database);
        values.clear();
        return nullptr;
    }
    return database;
}

std::string UtcStamp() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
    return text;
}

// Renames an unreadable file aside under a name nothing else uses. Returns the new path, or an
// empty one with `error` set.
std::filesystem::path MoveAside(const std::filesystem::path& path, std::string& error) {
    const std::string base = path.string() + ".corrupt-" + UtcStamp();
    std::filesystem::path target = base;
    for (int attempt = 2; std::filesystem::exists(target); ++attempt) {
        target = base + "-" + std::to_string(attempt);
    }
    std::error_code failure;
    std::filesystem::rename(path, target, failure);
    if (failure) {
        error = "cannot rename it aside: " + failure.message();
        return {};
    }
    // The journal of the unreadable file belongs to it, not to the fresh store.
    std::filesystem::path journal = path.string() + "-journal";
    if (std::filesystem::exists(journal, failure)) std::filesystem::rename(journal, target.string() + "-journal", failure);
    return target;
}

}  // namespace

std::unique_ptr<SqliteStore> SqliteStore::Open(const std::filesystem::path& path, std::string& error,
                                               std::filesystem::path* movedAside) {
    error.clear();
    std::error_code failure;
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), failure);
    if (failure) {
        error = "store " + path.string() + ": cannot create its folder: " + failure.message();
        return nullptr;
    }
    if (std::filesystem::is_directory(path, failure)) {
        error = "store " + path.string() + ": is a folder, not a file";
        return nullptr;
    }

    std::map<std::string, int32_t, std::less<>> values;
    std::string readError;
    sqlite3* database = OpenAndRead(path, values, readError);
    if (database == nullptr && std::filesystem::exists(path, failure)) {
        std::string moveError;
        const std::filesystem::path aside = MoveAside(path, moveError);
        if (aside.empty()) {
            error = "store " + path.string() + " cannot be read (" + readError + ") and " + moveError;
            return nullptr;
        }
        Log::Error("store " + path.string() + " cannot be read (" + readError + "); it was moved to " +
                   aside.string() + " and the game starts with fresh progress");
        if (movedAside != nullptr) *movedAside = aside;
        database = OpenAndRead(path, values, readError);
    }
    if (database == nullptr) {
        error = "store " + path.string() + ": cannot be opened: " + readError;
        return nullptr;
    }
    return std::unique_ptr<SqliteStore>(new SqliteStore(database, path, std::move(values)));
}

SqliteStore::SqliteStore(sqlite3* database, std::filesystem::path path,
                         std::map<std::string, int32_t, std::less<>> values)
    : _database(database), _path(std::move(path)), _values(std::move(values)) {}

SqliteStore::~SqliteStore() { sqlite3_close(_database); }

int32_t SqliteStore::GetInt(std::string_view key, int32_t defaultValue) const {
    auto found = _values.find(key);
    return found == _values.end() ? defaultValue : found->second;
}

void SqliteStore::SetInt(std::string_view key, int32_t value) {
    _values.insert_or_assign(std::string(key), value);
    _changedKeys.emplace(key);
}

bool SqliteStore::HasKey(std::string_view key) const { return _values.find(key) != _values.end(); }

void SqliteStore::DeleteAll() {
    _values.clear();
    _changedKeys.clear();
    _clearPending = true;
}

bool SqliteStore::Save() {
    if (!_clearPending && _changedKeys.empty()) return true;
    std::string error = Execute(_database, "BEGIN IMMEDIATE");
    if (error.empty() && _clearPending) error = Execute(_database, "DELETE FROM entries");
    sqlite3_stmt* upsert = nullptr;
    if (error.empty() && sqlite3_prepare_v2(_database, "INSERT OR REPLACE INTO entries (key, value) VALUES (?, ?)", -1,
                                            &upsert, nullptr) != SQLITE_OK) {
        error = LastError(_database);
    }
    for (auto key = _changedKeys.begin(); error.empty() && key != _changedKeys.end(); ++key) {
        sqlite3_reset(upsert);
        sqlite3_bind_text(upsert, 1, key->c_str(), static_cast<int>(key->size()), SQLITE_TRANSIENT);
        sqlite3_bind_int64(upsert, 2, _values.at(*key));
        if (sqlite3_step(upsert) != SQLITE_DONE) error = LastError(_database);
    }
    sqlite3_finalize(upsert);
    if (error.empty()) error = Execute(_database, "COMMIT");
    if (!error.empty()) {
        Execute(_database, "ROLLBACK");
        Log::Error("store " + _path.string() + ": saving failed, changes kept for the next save: " + error);
        return false;
    }
    _changedKeys.clear();
    _clearPending = false;
    return true;
}

std::vector<std::pair<std::string, int32_t>> SqliteStore::Entries() const { return {_values.begin(), _values.end()}; }

}  // namespace soiree
