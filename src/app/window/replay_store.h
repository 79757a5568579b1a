#pragma once
// The store a replay plays on: a copy of the store it was asked for, or a fresh one, in a folder
// of its own under the system's temporary folder, removed again when the replay ends. The store
// asked for is only read, so replaying never changes anyone's progress.
#include <filesystem>
#include <memory>
#include <string>

namespace soiree {

class ReplayStore {
public:
    // A copy of `source` (with its rollback journal, when one is left), or a fresh store when
    // `source` is empty; nothing and `error` when the copy cannot be made.
    static std::unique_ptr<ReplayStore> Make(const std::string& source, std::string& error);
    ~ReplayStore();
    ReplayStore(const ReplayStore&) = delete;
    ReplayStore& operator=(const ReplayStore&) = delete;

    // The store file to open (it does not exist yet for a fresh store).
    std::filesystem::path path() const { return _folder / "replay.db"; }

private:
    explicit ReplayStore(std::filesystem::path folder) : _folder(std::move(folder)) {}
    std::filesystem::path _folder;
};

}  // namespace soiree
