/*
 * Builds a throwaway folder and fills it with the store to replay on. Make checks the source
 * before it creates anything, and copies only once a ReplayStore owns the folder, so a failed copy
 * returns through the destructor, which deletes the folder with whatever already reached it.
 */
#include "app/window/replay_store.h"

#include <unistd.h>

#include <system_error>

namespace soiree {

namespace fs = std::filesystem;

std::unique_ptr<ReplayStore> ReplayStore::Make(const std::string& source, std::string& error) {
    std::error_code failure;
    if (!source.empty() && !fs::is_regular_file(source, failure)) {
        error = "--store: \"" + source + "\" is not a store file to replay on";
        return nullptr;
    }
    fs::path base = fs::temp_directory_path(failure);
    if (failure) {
        error = "--replay: no temporary folder for the replay's store: " + failure.message();
        return nullptr;
    }
    fs::path folder;
    for (int attempt = 0; attempt < 100; ++attempt) {
        folder = base / ("soiree-replay-" + std::to_string(getpid()) + "-" + std::to_string(attempt));
        // This is false for a name already taken as well as for an error, so a leftover folder is
        // skipped, not reused. Clearing the path lets an empty one mean that all 100 names failed.
        if (fs::create_directory(folder, failure))
            break;
        folder.clear();
    }
    if (folder.empty()) {
        error = "--replay: cannot make a folder for the replay's store under \"" + base.string() + "\"";
        return nullptr;
    }
    auto store = std::unique_ptr<ReplayStore>(new ReplayStore(folder));
    if (source.empty())
        return store;
    if (!fs::copy_file(source, store->path(), failure)) {
        error = "--store: cannot copy \"" + source + "\" to replay on: " + failure.message();
        return nullptr;
    }
    // SQLite looks for the journal beside the database under the same name plus "-journal", so the
    // copy is renamed to match replay.db.
    const fs::path journal = source + "-journal";
    if (fs::is_regular_file(journal, failure) &&
        !fs::copy_file(journal, store->path().string() + "-journal", failure)) {
        error = "--store: cannot copy \"" + journal.string() + "\" to replay on: " + failure.message();
        return nullptr;
    }
    return store;
}

ReplayStore::~ReplayStore() {
    std::error_code failure;
    fs::remove_all(_folder, failure);
}

}  // namespace soiree
