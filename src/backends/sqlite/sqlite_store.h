#pragma once
// The game's persistent store on an SQLite file.
//
// Every value is read into memory when the store opens; SetInt and DeleteAll change memory only,
// and Save() writes the pending changes in one transaction, so a crash or kill between SetInt and
// Save loses only the unsaved values and never leaves a half-written file.
//
// A file that cannot be opened or read as a store (not a database, a foreign table, a value that
// is not a 32-bit integer) is never overwritten: it is renamed aside to "<file>.corrupt-<UTC time>",
// one error is logged, and the store starts empty in a new file at the same path.
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "platform/store.h"

struct sqlite3;

namespace soiree {

class SqliteStore final : public KeyValueStore {
public:
    // Opens or creates the store at `path`, creating missing parent folders. Returns nullptr and
    // sets `error` when no store can be made there (an unwritable folder, say). `movedAside` gets
    // the path an unreadable file was renamed to, or stays empty.
    static std::unique_ptr<SqliteStore> Open(const std::filesystem::path& path, std::string& error,
                                             std::filesystem::path* movedAside = nullptr);
    ~SqliteStore() override;
    SqliteStore(const SqliteStore&) = delete;
    SqliteStore& operator=(const SqliteStore&) = delete;

    int32_t GetInt(std::string_view key, int32_t defaultValue = 0) const override;
    void SetInt(std::string_view key, int32_t value) override;
    bool HasKey(std::string_view key) const override;
    void DeleteAll() override;
    bool Save() override;
    std::vector<std::pair<std::string, int32_t>> Entries() const override;

    const std::filesystem::path& path() const { return _path; }

private:
    SqliteStore(sqlite3* database, std::filesystem::path path, std::map<std::string, int32_t, std::less<>> values);

    sqlite3* _database;
    std::filesystem::path _path;
    std::map<std::string, int32_t, std::less<>> _values;
    std::set<std::string, std::less<>> _changedKeys;
    bool _clearPending = false;
};

}  // namespace soiree
